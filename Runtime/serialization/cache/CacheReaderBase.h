#pragma once
#include <cstddef>
#include <cstdint>

// A provider of fixed-size blocks for reading: over a file (through the asynchronous read manager) or over
// blocks already in memory. A cursor locks one block at a time and reads inside it.
class CacheReaderBase
{
public:
    virtual ~CacheReaderBase() = default;

    // Copies bytes at an absolute position straight into the destination, bypassing the blocks. False when
    // not every byte arrived (the range passes the data's end, or the read failed).
    virtual bool DirectRead(void* destination, size_t position, size_t size) = 0;
    // Makes a block's bytes available and answers their range (the last block may be short; a block beyond
    // the data answers an empty range).
    virtual void LockCacheBlock(int32_t block, uint8_t** begin, uint8_t** end) = 0;
    virtual void UnlockCacheBlock(int32_t block) = 0;
    virtual size_t GetCacheSize() const = 0;
    // The name of the data in messages.
    virtual const char* GetPathName() const = 0;
    virtual size_t GetFileLength() const = 0;
    // The base address of contiguous data; the base reports that it has none and answers null.
    virtual const uint8_t* GetAddressOfMemory() const;
};

// Reads a byte range through any provider, locking each block it overlaps in turn. False when not every byte
// of the range was had (bytes not had are left as they were).
bool ReadFileCache(CacheReaderBase& provider, void* destination, size_t position, size_t size);
