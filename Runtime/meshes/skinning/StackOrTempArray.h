#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstddef>
#include <new>
#include <type_traits>

// An array of `count` value-initialised elements of a trivially destructible type: on the stack while it
// needs at most kStackBytes, else under the temporary label (freed with the array).
template <typename T, size_t kStackBytes> class StackOrTempArray
{
    static_assert(std::is_trivially_destructible_v<T>);

public:
    explicit StackOrTempArray(size_t count)
        : m_Data(count * sizeof(T) <= kStackBytes
                     ? reinterpret_cast<T*>(m_Stack)
                     : static_cast<T*>(OXLEN_MALLOC_ALIGNED(kMemTempAlloc, count * sizeof(T), alignof(T))))
    {
        for (size_t index = 0; index < count; ++index)
            new (m_Data + index) T();
    }
    ~StackOrTempArray()
    {
        if (!IsOnStack())
            OXLEN_FREE(kMemTempAlloc, m_Data);
    }
    StackOrTempArray(const StackOrTempArray&) = delete;
    StackOrTempArray& operator=(const StackOrTempArray&) = delete;

    T* data() { return m_Data; }
    T& operator[](size_t index) { return m_Data[index]; }
    bool IsOnStack() const { return reinterpret_cast<const unsigned char*>(m_Data) == m_Stack; }

private:
    alignas(T) unsigned char m_Stack[kStackBytes > 0 ? kStackBytes : 1];
    T* m_Data;
};
