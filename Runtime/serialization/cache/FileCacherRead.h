#pragma once
#include "Runtime/foundation/files/AsyncReadRequest.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/serialization/cache/CacheReaderBase.h"

#include <cstddef>
#include <cstdint>

// Reads a file in fixed-size blocks through the asynchronous read manager. It keeps two blocks: the one a
// cursor locks and the next one, loaded in the background while the first is read. Whole blocks of large
// reads bypass both with a direct read.
//
// The file size is taken once, when the cacher is made. A block the reader cannot give (the file shrank or
// vanished, a read failed) locks as an empty range, which the cursor reports as corrupted data and reads as
// zeros. The asynchronous read manager must exist for the cacher's whole life.
class FileCacherRead : public CacheReaderBase
{
public:
    static constexpr int kSlotCount = 2;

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
    struct Slot
    {
        uint8_t* buffer = nullptr;
        int32_t block = -1;
        bool locked = false;
        AsyncReadRequest command;
    };

    // Whether the block has bytes of the file.
    bool IsInFile(int64_t block) const;
    int ChooseSlot(int32_t block);
    void StartLoad(Slot& slot, int64_t block);
    // The slot holds the block, loaded or loading (a failed load holds nothing).
    static bool Holds(const Slot& slot, int64_t block);
    static bool IsPending(const Slot& slot) { return slot.command.Status() == kAsyncReadQueued; }
    static void Wait(AsyncReadRequest& command);

    size_t m_CacheSize;
    size_t m_FileSize;
    EngineString m_Path;
    Slot m_Slots[kSlotCount];
    AsyncReadRequest m_DirectCommand;
};
