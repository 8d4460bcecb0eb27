#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Prismatica
{

// A zero-filled, 16-byte aligned buffer for the bytes of a hash: on the stack while the size plus 15 bytes of
// alignment slack fit in 1999 bytes, else from the temporary allocator.
class HashScratchBuffer
{
public:
    explicit HashScratchBuffer(size_t size)
    {
        if (size + 15 <= kStackBytes)
            m_Data = m_Stack;
        else
            m_Heap = m_Data = static_cast<uint8_t*>(OXLEN_MALLOC_ALIGNED(kMemTempAlloc, size, 16));
        std::memset(m_Data, 0, size);
    }
    ~HashScratchBuffer()
    {
        if (m_Heap != nullptr)
            OXLEN_FREE(kMemTempAlloc, m_Heap);
    }
    HashScratchBuffer(const HashScratchBuffer&) = delete;
    HashScratchBuffer& operator=(const HashScratchBuffer&) = delete;

    uint8_t* Data() { return m_Data; }

private:
    static constexpr size_t kStackBytes = 1999;

    alignas(16) uint8_t m_Stack[kStackBytes];
    uint8_t* m_Data = nullptr;
    uint8_t* m_Heap = nullptr;
};

} // namespace Prismatica
