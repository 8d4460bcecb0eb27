#pragma once
#include <cstddef>
#include <cstdint>

// A sink of fixed-size blocks for writing. A cursor locks one block at a time and writes inside it.
class CacheWriterBase
{
public:
    virtual ~CacheWriterBase() = default;

    // Called once with the final byte count; answers whether the data was kept.
    virtual bool CompleteWriting(size_t byteCount) = 0;
    virtual void LockCacheBlock(int32_t block, uint8_t** begin, uint8_t** end) = 0;
    virtual void UnlockCacheBlock(int32_t block) = 0;
    virtual size_t GetCacheSize() const = 0;
    virtual const char* GetPathName() const = 0;
    virtual size_t GetFileLength() const = 0;
    // The base address of contiguous data; the base reports that it has none and answers null.
    virtual const uint8_t* GetAddressOfMemory() const;
};
