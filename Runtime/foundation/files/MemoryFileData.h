#pragma once
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/foundation/threads/ThreadSharedObject.h"

#include <cstdint>

// The largest size a memory file may reach: 1 TiB. It is far beyond the memory of any device the engine
// runs on, so no real content is refused, and far below 2^64, so offsets, ends and positions never wrap.
constexpr uint64_t kMaxMemoryFileSize = uint64_t(1) << 40;

// The contents of one memory file, shared by its node and every open file on it. Each operation holds the
// data's own recursive lock, so open files on one data may be used from different threads.
class MemoryFileData : public ThreadSharedObject
{
public:
    explicit MemoryFileData(MemoryLabel label) : ThreadSharedObject(label) {}

    // Gives one contiguous view of the whole content (null when it is empty) and keeps the lock until
    // Unlock is called with that view.
    virtual bool Lock(void*& view) = 0;
    virtual void Unlock(void* view) = 0;
    // Answer the bytes transferred.
    virtual uint64_t Read(uint64_t offset, uint64_t length, void* destination) = 0;
    virtual uint64_t Write(uint64_t offset, uint64_t length, const void* source) = 0;
    // False when the size passes kMaxMemoryFileSize or cannot be had; the content is then unchanged.
    virtual bool SetSize(uint64_t size) = 0;
    virtual uint64_t Size() = 0;

protected:
    Mutex m_Mutex;
};
