/*
 * Keeps a free list inside the array of entries, so giving out or returning one handle needs no
 * search. An entry in use holds its own handle, whose low 24 bits equal its index; a free entry
 * holds the next free index there instead, with its last generation in the top byte. Allocate pops
 * the head of the list, and the freeing methods check an entry before Release pushes it back.
 */
#include "Runtime/foundation/containers/HandlePool.h"

#include "Runtime/foundation/logging/Logging.h"

namespace
{
constexpr uint32_t kReservedEntry = 0x00FFFFFFu;
constexpr uint32_t kGenerationMask = 0xFF000000u;
} // namespace

HandlePool::HandlePool(MemoryLabel label) : m_Entries(LabelledAllocator<uint32_t>(label)), m_FreeHead(1)
{
    m_Entries.push_back(kReservedEntry);
}

uint32_t HandlePool::Allocate()
{
    // The last free entry links to the array size, so this means that the list is empty.
    if (m_FreeHead == m_Entries.size())
    {
        // The link of a new entry is the next index, which must still fit in 24 bits.
        if (m_FreeHead >= kIndexMask)
        {
            ErrorString("The handle pool is full");
            return 0;
        }
        m_Entries.push_back(m_FreeHead + 1);
    }
    const uint32_t index = m_FreeHead;
    const uint32_t entry = m_Entries[index];
    m_FreeHead = entry & kIndexMask;
    // Wraps from 255 to 0. The first handle for index 1 is 0x01000001.
    const uint32_t generation = ((entry >> kGenerationShift) + 1) & 0xFF;
    const uint32_t handle = index | (generation << kGenerationShift);
    m_Entries[index] = handle;
    return handle;
}

void HandlePool::Free(uint32_t handle)
{
    if (!IsValid(handle))
    {
        ErrorString("Freeing a handle that is not in use");
        return;
    }
    Release(handle & kIndexMask);
}

void HandlePool::FreeIndex(uint32_t index)
{
    if (!IsIndexInUse(index))
    {
        ErrorString("Freeing a handle that is not in use");
        return;
    }
    Release(index);
}

void HandlePool::FreeAll()
{
    for (uint32_t index = 1; index < m_Entries.size(); ++index)
    {
        if (IsIndexInUse(index))
            Release(index);
    }
}

bool HandlePool::IsValid(uint32_t handle) const
{
    const uint32_t index = handle & kIndexMask;
    return index != 0 && index < m_Entries.size() && m_Entries[index] == handle;
}

bool HandlePool::IsIndexInUse(uint32_t index) const
{
    return index != 0 && index < m_Entries.size() && (m_Entries[index] & kIndexMask) == index;
}

void HandlePool::Release(uint32_t index)
{
    // Keeping the old generation here lets the next Allocate of this index raise it.
    m_Entries[index] = (m_Entries[index] & kGenerationMask) | m_FreeHead;
    m_FreeHead = index;
}
