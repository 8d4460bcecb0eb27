/*
 * Writes generated texture results to cache files in a temporary folder and reads them back,
 * checking names, header, size checks and the cases where nothing is written. Result and Record
 * build the input, and the pixel bytes stay in the fixture while a test uses them. The download
 * cache decides whether there is room for a file, so its limit must be set before writing.
 */
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/serialization/downloadcache/DownloadCache.h"
#include "Runtime/shaders/procedural/SubstanceCacheFiles.h"
#include "Runtime/shaders/procedural/SubstanceMemory.h"
#include "Runtime/testsupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
class ProceduralCacheFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateFileSystem();
        // One mebibyte is ample for these files, so only a test that lowers the limit is refused.
        cache.SetMaximumBytes(1 << 20);
    }
    void TearDown() override { DestroyFileSystem(); }

    EngineString Path(const char* name) const { return folder.Join(name).c_str(); }

    // A 4 x 2 RGBA32 result of its full chain (3 levels) whose bytes count up.
    SubstanceOutputResult Result()
    {
        // Three levels of 4 bytes per pixel: 4 x 2 gives 32, 2 x 1 gives 8 and 1 x 1 gives 4,
        // together 44 bytes.
        pixels.resize(SubstanceCacheDataSize(4, 2, 0, kTexFormatRGBA32));
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = uint8_t(i);
        // The result only points into the pixels member and does not own it. The last value is the
        // level count, where 0 asks for the full chain.
        return {pixels.data(), 4, 2, 7, 1, 0};
    }

    SubstanceOutputRecord Record(int32_t uploadState = kUploadNone)
    {
        SubstanceOutputRecord record;
        record.uploadFormat = kTexFormatRGBA32;
        record.uploadState = uploadState;
        return record;
    }

    TemporaryFolder folder;
    DownloadCache cache;
    std::vector<uint8_t> pixels;
};

// The bytes are written without padding: 1, 0 and 255 give "10255", and the 13 remaining zero
// bytes add one digit each.
TEST_F(ProceduralCacheFileTest, FolderAndFileNamesAreDecimal)
{
    Hash128 hash = {};
    hash.bytes[0] = 1;
    hash.bytes[1] = 0;
    hash.bytes[2] = 255;
    EXPECT_EQ(std::string(SubstanceCacheFolderName(hash).c_str()), "10255" + std::string(13, '0'));
    // The largest 32-bit value shows that the number is written as unsigned.
    EXPECT_EQ(SubstanceCacheFileName(4294967295u), "4294967295.cache");
}

TEST_F(ProceduralCacheFileTest, AWrittenResultReadsBackWithItsHeader)
{
    const EngineString path = Path("3.cache");
    ASSERT_TRUE(WriteSubstanceCacheFile(path, Record(), Result(), cache));
    // A 12-byte header precedes the 44 bytes of pixels, so the file has 56.
    EXPECT_EQ(GetFileSize(path), 12u + pixels.size());
    SubstanceOutputResult read;
    ASSERT_TRUE(ReadSubstanceCacheFile(path, kTexFormatRGBA32, read));
    EXPECT_EQ(read.width, 4);
    EXPECT_EQ(read.height, 2);
    EXPECT_EQ(read.pixelFormat, 7);
    EXPECT_EQ(read.channelOrder, 1);
    EXPECT_EQ(read.mipCount, 0);
    EXPECT_EQ(std::memcmp(read.pixels, pixels.data(), pixels.size()), 0);
    // A successful read allocates the pixels, and the caller has to free them with this function.
    FreeSubstanceBuffer(read.pixels);
}

TEST_F(ProceduralCacheFileTest, AFileOfAnotherLengthOrDataSizeIsInvalid)
{
    const EngineString path = Path("4.cache");
    ASSERT_TRUE(WriteSubstanceCacheFile(path, Record(), Result(), cache));
    std::vector<uint8_t> bytes(size_t(GetFileSize(path)));
    ASSERT_TRUE(ReadFileRange(path, bytes.data(), 0, bytes.size()));
    SubstanceOutputResult read;
    // At 2 bytes per pixel the same chain needs 22 bytes, not the 44 in the file.
    EXPECT_FALSE(ReadSubstanceCacheFile(path, kTexFormatARGB4444, read)) << "the size of another format";
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    ASSERT_TRUE(WriteFileBytes(longer.data(), longer.size(), path));
    EXPECT_FALSE(ReadSubstanceCacheFile(path, kTexFormatRGBA32, read));
    std::vector<uint8_t> fewerLevels = bytes;
    // Byte 6 of the header holds the level count. One level would need 32 bytes, which no longer
    // agrees with the 44 stored.
    fewerLevels[6] = 1;
    ASSERT_TRUE(WriteFileBytes(fewerLevels.data(), fewerLevels.size(), path));
    EXPECT_FALSE(ReadSubstanceCacheFile(path, kTexFormatRGBA32, read)) << "n is not one level's size";
    EXPECT_FALSE(ReadSubstanceCacheFile(Path("missing.cache"), kTexFormatRGBA32, read));
}

TEST_F(ProceduralCacheFileTest, AnUploadedOutputsExistingFileIsKeptAndTheCacheMayRefuseRoom)
{
    const EngineString path = Path("5.cache");
    const uint8_t old[3] = {1, 2, 3};
    ASSERT_TRUE(WriteFileBytes(old, sizeof(old), path));
    // For an output already uploaded as generated, an existing file counts as success whatever it
    // contains.
    EXPECT_TRUE(WriteSubstanceCacheFile(path, Record(kUploadGenerated), Result(), cache));
    EXPECT_EQ(GetFileSize(path), 3u) << "nothing written";
    // A placeholder is not the real result, so the old file is replaced.
    EXPECT_TRUE(WriteSubstanceCacheFile(path, Record(kUploadPlaceholder), Result(), cache));
    EXPECT_EQ(GetFileSize(path), 12u + pixels.size());
    // Eight bytes are less than the header alone, so the write has to fail and leave no file
    // behind.
    cache.SetMaximumBytes(8);
    EXPECT_FALSE(WriteSubstanceCacheFile(Path("6.cache"), Record(), Result(), cache));
    EXPECT_FALSE(FileExists(Path("6.cache")));
}
} // namespace
