/*
 * Picks the stream class from the header's compression flag and from whether a cache key URL was
 * given; the caller owns the result.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/serialization/webstream/CompressedFileStream.h"
#include "Runtime/serialization/webstream/UncompressedFileStream.h"
#include "Runtime/serialization/webstream/WebStreamHeader.h"

#include <algorithm>

FileStream* CreateFileStream(const WebStreamHeader& header, const EngineString& cacheKeyURL,
                             const Hash128& versionHash)
{
    const bool toDisk = !cacheKeyURL.empty();
    if (header.compressed)
    {
        if (toDisk)
            return OXLEN_NEW(CompressedFileStreamDiskCache, kMemFile, cacheKeyURL, versionHash);
        return OXLEN_NEW(CompressedFileStreamMemory, kMemFile);
    }
    // Versions without a complete size would give a negative number: 0 less a 60-byte header is
    // -60, which becomes 0.
    int64_t expected = std::max<int64_t>(int64_t(header.completeFileSize) - header.headerSize, 0);
    if (toDisk)
        return OXLEN_NEW(UncompressedFileStreamDiskCache, kMemFile, expected, cacheKeyURL, versionHash);
    return OXLEN_NEW(UncompressedFileStream, kMemFile, expected);
}
