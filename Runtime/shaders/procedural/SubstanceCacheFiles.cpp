/*
 * Stores computed outputs as cache files and reads them back. Both directions take the expected
 * pixel size from SubstanceCacheDataSize, so a file whose size does not fit the asked upload
 * format is refused on reading. Reading fills a fresh buffer that passes to the caller with the
 * result. Writing asks the download cache for room first, copies the pixels and leaves the
 * result's buffer with its owner.
 */
#include "Runtime/shaders/procedural/SubstanceCacheFiles.h"

#include "Platform/Device/ApplicationFolders.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/serialization/downloadcache/DownloadCache.h"
#include "Runtime/shaders/procedural/SubstanceMemory.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
constexpr size_t kHeaderSize = 12;
constexpr size_t kPixelAlignment = 16;

struct CacheHeader
{
    uint16_t width;
    uint16_t height;
    uint8_t pixelFormat;
    uint8_t channelOrder;
    uint8_t mipCount;
    uint8_t reserved;
    int32_t dataSize;
};
// The fields add up to 2 + 2 + 4 * 1 + 4 = 12 bytes with no padding, which lets the struct be
// copied to and from the file as raw bytes.
static_assert(sizeof(CacheHeader) == kHeaderSize);
} // namespace

EngineString SubstanceCacheFolderName(const Hash128& hash)
{
    EngineString name;
    for (uint8_t byte : hash.bytes)
    {
        // A byte has at most three digits (255), so four characters hold it and its terminator.
        char digits[4];
        std::snprintf(digits, sizeof(digits), "%d", int(byte));
        name += digits;
    }
    return name;
}

EngineString SubstanceCacheFileName(uint32_t packageUID)
{
    // The longest id has 10 digits; with ".cache" and the terminator that makes 17 characters.
    char name[24];
    std::snprintf(name, sizeof(name), "%u.cache", packageUID);
    return name;
}

uint32_t SubstanceCacheDataSize(int32_t width, int32_t height, int32_t mipCount, int32_t uploadFormat)
{
    if (width <= 0 || height <= 0)
        return 0;
    const int32_t levels = mipCount == 0 ? CalculateMipMapCount(width, height, 1) : mipCount;
    return uint32_t(CalculateMipMapOffset(width, height, uploadFormat, levels));
}

bool ReadSubstanceCacheFile(const EngineString& path, int32_t uploadFormat, SubstanceOutputResult& result)
{
    const uint64_t length = GetFileSize(path);
    CacheHeader header = {};
    // The order matters: the length is tested before the header is read, and the sign of dataSize
    // before it is widened to unsigned. With dataSize 64 the file must be exactly 76 bytes long.
    if (length < kHeaderSize || !ReadFileRange(path, &header, 0, kHeaderSize) || header.dataSize <= 0 ||
        length != uint64_t(header.dataSize) + kHeaderSize ||
        uint32_t(header.dataSize) !=
            SubstanceCacheDataSize(header.width, header.height, header.mipCount, uploadFormat))
        return false;
    auto* pixels = static_cast<uint8_t*>(AllocateSubstanceBuffer(size_t(header.dataSize), kPixelAlignment));
    if (pixels == nullptr)
        return false;
    if (!ReadFileRange(path, pixels, kHeaderSize, uint64_t(header.dataSize)))
    {
        FreeSubstanceBuffer(pixels);
        return false;
    }
    // Assigned only after both reads succeed, so a failure leaves the caller's result as it was.
    result = {pixels, header.width, header.height, header.pixelFormat, header.channelOrder, header.mipCount};
    return true;
}

bool WriteSubstanceCacheFile(const EngineString& path, const SubstanceOutputRecord& record,
                             const SubstanceOutputResult& result, DownloadCache& cache)
{
    if (FileExists(path) && (record.uploadState == kUploadBaked || record.uploadState == kUploadGenerated))
        return true;
    const uint32_t dataSize =
        SubstanceCacheDataSize(result.width, result.height, result.mipCount, record.uploadFormat);
    // An empty size or missing pixels end the call before any room is reserved.
    if (dataSize == 0 || result.pixels == nullptr ||
        !cache.ReserveSpace(int64_t(dataSize) + int64_t(kHeaderSize)))
        return false;
    const CacheHeader header = {result.width,        result.height,   result.pixelFormat,
                                result.channelOrder, result.mipCount, 0,
                                int32_t(dataSize)};
    std::vector<uint8_t> bytes(kHeaderSize + dataSize);
    std::memcpy(bytes.data(), &header, kHeaderSize);
    std::memcpy(bytes.data() + kHeaderSize, result.pixels, dataSize);
    const bool written = WriteFileBytes(bytes.data(), bytes.size(), path);
    // Tests for the file rather than for the write's success, so a file left behind by a failed
    // write is excluded too.
    if (FileExists(path))
        SetFileExcludedFromBackup(path.c_str(), true);
    return written;
}
