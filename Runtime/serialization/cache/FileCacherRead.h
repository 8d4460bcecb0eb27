#pragma once
#include "Runtime/foundation/files/AsyncReadRequest.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/serialization/cache/CacheReaderBase.h"

#include <cstddef>
#include <cstdint>

// Reads a file in fixed-size blocks through the asynchronous read manager. Blocks are filled a window of
// consecutive blocks at a time, one request each: a window starts at the block a cursor locks and, while the
// cursor reads on through the file, each next window is twice the last (up to kMaxWindowBytes), so that a
// sequential read of a whole file takes a few large requests instead of one round trip to the reader per
// block. A lock anywhere else starts over with a window of one block. The cacher keeps two windows: the one
// a cursor locks in and the next one, loaded in the background while the first is read. Whole blocks of
// large reads bypass both with a direct read.
//
// The file size is taken once, when the cacher is made. A block the reader cannot give (the file shrank or
// vanished, a read failed) locks as an empty range, which the cursor reports as corrupted data and reads as
// zeros; its window holds nothing, so a later lock loads it again. The asynchronous read manager must exist
// for the cacher's whole life.
class FileCacherRead : public CacheReaderBase
{
public:
    static constexpr int kSlotCount = 2;
    // The largest window, rounded down to whole blocks (at least one).
    static constexpr size_t kMaxWindowBytes = 1024 * 1024;

    FileCacherRead(const char* path, size_t cacheSize);
    // Waits for the loads in flight, then has the read manager close the file.
    ~FileCacherRead() override;

    FileCacherRead(const FileCacherRead&) = delete;
    FileCacherRead& operator=(const FileCacherRead&) = delete;

    bool DirectRead(void* destination, size_t position, size_t size) override;
    void LockCacheBlock(int32_t block, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(int32_t block) override;
    size_t GetCacheSize() const override { return m_CacheSize; }
    const char* GetPathName() const override { return m_Path.c_str(); }
    size_t GetFileLength() const override { return m_FileSize; }

private:
    // A window of consecutive blocks [first, first + count) and the buffer they are read into.
    struct Slot
    {
        uint8_t* buffer = nullptr;
        size_t capacity = 0;
        int64_t first = -1;
        int64_t count = 0;
        int32_t locks = 0;
        AsyncReadRequest command;
    };

    // Whether the block has bytes of the file.
    bool IsInFile(int64_t block) const;
    int ChooseSlot(int64_t block);
    // Loads the window that starts at the block, of the size the reading pattern gives.
    void StartLoad(Slot& slot, int64_t block);
    // The slot's window holds the block, loaded or loading (a failed load holds nothing).
    static bool Holds(const Slot& slot, int64_t block);
    static bool IsPending(const Slot& slot) { return slot.command.Status() == kAsyncReadQueued; }
    static void Wait(AsyncReadRequest& command);

    size_t m_CacheSize;
    size_t m_FileSize;
    EngineString m_Path;
    Slot m_Slots[kSlotCount];
    // The block after the last window requested, and the size in blocks of the next window from there.
    int64_t m_SequentialBlock = -1;
    int64_t m_WindowBlocks = 1;
    AsyncReadRequest m_DirectCommand;
};
