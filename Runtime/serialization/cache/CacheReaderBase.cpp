/*
 * Supplies the answer of providers that have no contiguous memory, and copies a byte range out of
 * any provider without a cursor, block by block.
 */
#include "Runtime/serialization/cache/CacheReaderBase.h"

#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>
#include <cstring>

const uint8_t* CacheReaderBase::GetAddressOfMemory() const
{
    ErrorString("GetAddressOfMemory called on CacheReaderBase which does not support it");
    return nullptr;
}

bool ReadFileCache(CacheReaderBase& provider, void* destination, size_t position, size_t size)
{
    size_t blockSize = provider.GetCacheSize();
    if (size == 0)
        return true;
    if (blockSize == 0)
        return false;
    size_t copied = 0;
    uint8_t* output = static_cast<uint8_t*>(destination);
    size_t first = position / blockSize;
    // Taken from the last byte, not the end: with 256-byte blocks, 56 bytes at 200 end at byte 255
    // and touch block 0 only.
    size_t last = (position + size - 1) / blockSize;
    for (size_t block = first; block <= last; ++block)
    {
        uint8_t* begin = nullptr;
        uint8_t* end = nullptr;
        provider.LockCacheBlock(static_cast<int32_t>(block), &begin, &end);
        size_t blockStart = block * blockSize;
        size_t from = std::max(position, blockStart);
        // A short or empty block clips the copy here; the loop still goes on, and the total at the
        // end shows the gap.
        size_t to = std::min(position + size, blockStart + static_cast<size_t>(end - begin));
        if (from < to)
        {
            std::memcpy(output + (from - position), begin + (from - blockStart), to - from);
            copied += to - from;
        }
        provider.UnlockCacheBlock(static_cast<int32_t>(block));
    }
    return copied == size;
}
