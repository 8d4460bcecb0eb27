#include "Runtime/serialization/cache/FileCacherRead.h"

#include "Runtime/foundation/files/AsyncReadManager.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr uint32_t kBlockBufferAlignment = 16;
} // namespace

FileCacherRead::FileCacherRead(const char* path, size_t cacheSize)
    : m_CacheSize(cacheSize), m_FileSize(0), m_Path(MakeAbsolutePath(path))
{
    m_FileSize = GetFileSize(m_Path);
    for (Slot& slot : m_Slots)
        slot.command.path = m_Path;
    m_DirectCommand.path = m_Path;
}

FileCacherRead::~FileCacherRead()
{
    for (Slot& slot : m_Slots)
    {
        Wait(slot.command);
        OXLEN_FREE(kMemFile, slot.buffer);
    }
    GetAsyncReadManager()->CloseCachedFile(m_Path.c_str());
}

bool FileCacherRead::DirectRead(void* destination, size_t position, size_t size)
{
    if (position > m_FileSize || m_FileSize - position < size)
        ReportString("m_FileSize - position < size", kReportCritical);
    m_DirectCommand.buffer = destination;
    m_DirectCommand.size = size;
    m_DirectCommand.offset = position;
    GetAsyncReadManager()->Request(m_DirectCommand);
    Wait(m_DirectCommand);
    return m_DirectCommand.Status() == kAsyncReadDone;
}

void FileCacherRead::LockCacheBlock(int32_t block, uint8_t** begin, uint8_t** end)
{
    *begin = *end = nullptr;
    if (!IsInFile(block))
        return;
    const int chosen = ChooseSlot(block);
    Slot& slot = m_Slots[chosen];
    if (!Holds(slot, block))
        StartLoad(slot, block);

    // Prefetch the window after this one into the other slot while this one is read.
    Slot& other = m_Slots[1 - chosen];
    const int64_t next = slot.first + slot.count;
    if (Holds(slot, block) && !IsPending(other) && other.locks == 0 && !Holds(other, next))
        StartLoad(other, next);

    if (IsPending(slot))
        Wait(slot.command);
    // A window of several blocks can fail only because the file was cut inside it; the block alone may still
    // be whole, so it is read again on its own.
    if (slot.command.Status() == kAsyncReadFailed && slot.first <= block && block < slot.first + slot.count &&
        slot.count > 1)
    {
        m_SequentialBlock = -1;
        StartLoad(slot, block);
        Wait(slot.command);
    }
    // The read failed (or the slot has no buffer): the window has no bytes, and a later lock tries again.
    if (!Holds(slot, block) || slot.command.Status() != kAsyncReadDone)
    {
        slot.first = -1;
        slot.count = 0;
        return;
    }
    ++slot.locks;
    const size_t offset = static_cast<size_t>(block - slot.first) * m_CacheSize;
    *begin = slot.buffer + offset;
    *end = *begin + std::min<uint64_t>(m_CacheSize, slot.command.size - offset);
}

void FileCacherRead::UnlockCacheBlock(int32_t block)
{
    for (Slot& slot : m_Slots)
    {
        if (slot.locks > 0 && block >= slot.first && block < slot.first + slot.count)
        {
            --slot.locks;
            return;
        }
    }
}

bool FileCacherRead::IsInFile(int64_t block) const
{
    return block >= 0 && block <= std::numeric_limits<int32_t>::max() && m_CacheSize != 0 &&
           static_cast<uint64_t>(block) * m_CacheSize < m_FileSize;
}

bool FileCacherRead::Holds(const Slot& slot, int64_t block)
{
    return block >= slot.first && block < slot.first + slot.count &&
           slot.command.Status() != kAsyncReadFailed;
}

// The slot that holds (or is loading) the block; else the highest-numbered slot that is neither loading nor
// held by the caller; else, after waiting for its load, slot 0 (slot 1 when slot 0 is held).
int FileCacherRead::ChooseSlot(int64_t block)
{
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        if (Holds(m_Slots[slot], block))
            return slot;
    }
    for (int slot = kSlotCount - 1; slot >= 0; --slot)
    {
        if (!IsPending(m_Slots[slot]) && m_Slots[slot].locks == 0)
            return slot;
    }
    const int slot = m_Slots[0].locks > 0 && m_Slots[1].locks == 0 ? 1 : 0;
    Wait(m_Slots[slot].command);
    return slot;
}

// A window that continues the last one is twice its size; any other starts over at one block. The buffer
// follows the window's size (a slot a caller holds is never refilled).
void FileCacherRead::StartLoad(Slot& slot, int64_t block)
{
    if (!IsInFile(block) || slot.locks > 0)
        return;
    const int64_t largest = std::max<int64_t>(1, static_cast<int64_t>(kMaxWindowBytes / m_CacheSize));
    m_WindowBlocks = block == m_SequentialBlock ? std::min(m_WindowBlocks * 2, largest) : 1;
    const uint64_t offset = static_cast<uint64_t>(block) * m_CacheSize;
    const uint64_t size = std::min<uint64_t>(uint64_t(m_WindowBlocks) * m_CacheSize, m_FileSize - offset);
    if (slot.capacity < size || size * 8 <= slot.capacity)
    {
        OXLEN_FREE(kMemFile, slot.buffer);
        slot.buffer = static_cast<uint8_t*>(OXLEN_MALLOC_ALIGNED(kMemFile, size, kBlockBufferAlignment));
        slot.capacity = slot.buffer != nullptr ? size : 0;
    }
    slot.first = -1;
    slot.count = 0;
    if (slot.buffer == nullptr)
        return;
    slot.command.buffer = slot.buffer;
    slot.command.size = size;
    slot.command.offset = offset;
    slot.first = block;
    slot.count = static_cast<int64_t>((size + m_CacheSize - 1) / m_CacheSize);
    m_SequentialBlock = block + slot.count;
    GetAsyncReadManager()->Request(slot.command);
}

void FileCacherRead::Wait(AsyncReadRequest& command)
{
    GetAsyncReadManager()->WaitForRequest(command);
}
