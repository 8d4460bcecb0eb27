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
    {
        slot.buffer = static_cast<uint8_t*>(OXLEN_MALLOC_ALIGNED(kMemFile, cacheSize, kBlockBufferAlignment));
        slot.command.path = m_Path;
        slot.command.buffer = slot.buffer;
    }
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

    // Prefetch the next block into the other slot while this one is read.
    Slot& other = m_Slots[1 - chosen];
    if (!IsPending(other) && !other.locked && !Holds(other, int64_t(block) + 1))
        StartLoad(other, int64_t(block) + 1);

    Wait(slot.command);
    // The read failed (or the slot has no buffer): the block has no bytes, and a later lock tries again.
    if (slot.block != block || slot.command.Status() != kAsyncReadDone)
    {
        slot.block = -1;
        return;
    }
    slot.locked = true;
    *begin = slot.buffer;
    *end = slot.buffer + slot.command.size;
}

void FileCacherRead::UnlockCacheBlock(int32_t block)
{
    for (Slot& slot : m_Slots)
    {
        if (slot.block == block && slot.locked)
        {
            slot.locked = false;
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
    return slot.block == block && slot.command.Status() != kAsyncReadFailed;
}

// The slot that holds (or is loading) the block; else the highest-numbered slot that is neither loading nor
// held by the caller; else, after waiting for its load, slot 0 (slot 1 when slot 0 is held).
int FileCacherRead::ChooseSlot(int32_t block)
{
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        if (Holds(m_Slots[slot], block))
            return slot;
    }
    for (int slot = kSlotCount - 1; slot >= 0; --slot)
    {
        if (!IsPending(m_Slots[slot]) && !m_Slots[slot].locked)
            return slot;
    }
    const int slot = m_Slots[0].locked && !m_Slots[1].locked ? 1 : 0;
    Wait(m_Slots[slot].command);
    return slot;
}

void FileCacherRead::StartLoad(Slot& slot, int64_t block)
{
    if (!IsInFile(block) || slot.buffer == nullptr)
        return;
    const uint64_t offset = static_cast<uint64_t>(block) * m_CacheSize;
    slot.command.size = std::min<uint64_t>(m_CacheSize, m_FileSize - offset);
    slot.command.offset = offset;
    slot.block = static_cast<int32_t>(block);
    GetAsyncReadManager()->Request(slot.command);
}

void FileCacherRead::Wait(AsyncReadRequest& command)
{
    GetAsyncReadManager()->WaitForRequest(command);
}
