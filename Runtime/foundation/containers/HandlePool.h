#pragma once
#include "Runtime/foundation/containers/LabelledAllocator.h"
#include "Runtime/foundation/memory/MemoryLabels.h"

#include <cstdint>
#include <vector>

// Hands out 32-bit handles: a 24-bit index and, in the top byte, a generation that changes each time the
// index is given out again, so that a handle kept after it was freed is no longer valid. Handle 0 is never
// given out.
class HandlePool
{
public:
    static constexpr uint32_t kIndexMask = 0x00FFFFFFu;
    static constexpr uint32_t kGenerationShift = 24;

    explicit HandlePool(MemoryLabel label);

    // 0, with a report, when all 16,777,214 indices are in use.
    uint32_t Allocate();
    uint32_t AllocateIndex() { return Allocate() & kIndexMask; }

    // A handle that is not valid (already freed, or never given out) is reported and ignored.
    void Free(uint32_t handle);
    // An index that is not in use is reported and ignored.
    void FreeIndex(uint32_t index);
    void FreeAll();

    bool IsValid(uint32_t handle) const;
    // The entries so far, the reserved entry 0 included: every index given out lies below it.
    size_t GetEntryCount() const { return m_Entries.size(); }

private:
    bool IsIndexInUse(uint32_t index) const;
    void Release(uint32_t index);

    std::vector<uint32_t, LabelledAllocator<uint32_t>> m_Entries;
    uint32_t m_FreeHead;
};
