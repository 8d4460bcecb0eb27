/*
 * Checks how computed outputs are saved to the download cache and read back. Files are kept one
 * per package UID in a folder named after the material's hash, next to an entry info that lists
 * them with a time of last use. The tests save with Results, damage or delete files or change
 * flags, then call Load and look at the outputs read, the UIDs found and what is left on disk.
 * Pixels to be saved belong to the fixture's vectors, while pixels read by Load are buffers that
 * the fixture must free.
 */
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/serialization/downloadcache/CacheInfoFiles.h"
#include "Runtime/serialization/downloadcache/DownloadCache.h"
#include "Runtime/shaders/procedural/ProceduralMaterialData.h"
#include "Runtime/shaders/procedural/SubstanceCacheFiles.h"
#include "Runtime/shaders/procedural/SubstanceMemory.h"
#include "Runtime/shaders/procedural/SubstanceOutputCache.h"
#include "SubstanceTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// The second UID is the largest 32-bit value, which would show up as -1 if a file name or a shift
// treated it as signed.
constexpr uint32_t kPackageUIDs[] = {7, 4294967295u};

// A material of two outputs (textures 11 and 12) under behaviour 4, and a 4 x 2 RGBA32 result per texture
// whose bytes start at the texture's ID.
class ProceduralOutputCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateFileSystem();
        OpenTestDownloadCache(cache);
        material.m_LoadingBehavior = kSubstanceLoadCached;
        material.m_Hash.bytes[0] = 1;
        material.m_Hash.bytes[2] = 255;
        for (int32_t i = 0; i < 2; ++i)
        {
            SubstanceOutputRecord record;
            record.textureID = 11 + i;
            record.uploadFormat = kTexFormatRGBA32;
            // The package UID goes in the upper half and the output's own number in the lower: the
            // first output gets 0x0000000700000001. The cast must come before the shift, as a
            // 32-bit value cannot be shifted by 32.
            record.m_SubstanceTextureUID = uint64_t(kPackageUIDs[i]) << 32 | uint32_t(i + 1);
            material.outputs.push_back(record);
        }
    }
    void TearDown() override
    {
        FreeResults(computed);
        DestroyFileSystem();
    }

    // Meant for outputs read by Load only; those from Results point into the fixture's vectors.
    // Clearing the map keeps TearDown from freeing the buffers a second time after a test has
    // called this.
    static void FreeResults(SubstanceComputedOutputs& results)
    {
        for (auto& entry : results)
            FreeSubstanceBuffer(entry.second.pixels);
        results.clear();
    }

    // The bytes of texture 11 run 11, 12, 13 and those of texture 12 run 12, 13, 14, so files that
    // were mixed up would not compare equal. The vectors must outlive the returned results.
    SubstanceComputedOutputs Results()
    {
        SubstanceComputedOutputs results;
        for (int32_t textureID : {11, 12})
        {
            std::vector<uint8_t>& bytes = pixels[textureID - 11];
            bytes.resize(SubstanceCacheDataSize(4, 2, 0, kTexFormatRGBA32));
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = uint8_t(textureID + i);
            results[textureID] = {bytes.data(), 4, 2, 7, 1, 0};
        }
        return results;
    }

    EngineString Folder() const
    {
        // Asking for the path must not create the folder, since one test expects a deleted folder
        // to be absent when it asks again.
        return cache.GetFolder(SubstanceCacheFolderName(material.m_Hash).c_str(), false);
    }
    EngineString FilePath(uint32_t packageUID) const
    {
        return JoinPath(Folder(), SubstanceCacheFileName(packageUID));
    }
    // Returns what the entry info records, not what lies in the folder, so tests check the files
    // themselves separately.
    std::vector<EngineString> ListedFiles(int64_t& lastUseTime) const
    {
        std::vector<EngineString> paths;
        ReadCacheEntryInfo(Folder(), lastUseTime, &paths);
        return paths;
    }

    bool Load()
    {
        // Only the UIDs are cleared. A test that has read outputs must call FreeResults before
        // loading again, or the pointers to the earlier buffers could be overwritten.
        cachedUIDs.clear();
        return LoadSubstanceOutputsFromCache(material, cache, cachedUIDs, computed);
    }

    DownloadCache cache;
    ProceduralMaterialData material;
    std::vector<uint8_t> pixels[2];
    std::set<uint32_t> cachedUIDs;
    SubstanceComputedOutputs computed;
};

TEST_F(ProceduralOutputCacheTest, ACompleteCacheIsReadWholeAndItsTimeRenewed)
{
    EXPECT_FALSE(Load());
    SaveSubstanceOutputsToCache(material, cache, cachedUIDs, Results());
    EXPECT_TRUE(material.HasFlag(kSubstanceCacheWritten));
    // Hash bytes are printed in decimal without padding: 1, 0 and 255 give 10255, and the 13 zero
    // bytes after them give one digit each.
    EXPECT_TRUE(std::string(Folder().c_str()).ends_with("/10255" + std::string(13, '0')));
    int64_t lastUseTime = 0;
    const std::vector<EngineString> listed = ListedFiles(lastUseTime);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1], FilePath(4294967295u));

    // The time is set back to 5 so that a renewal by Load is visible without waiting.
    ASSERT_NE(WriteCacheEntryInfo(Folder(), listed, 5), 0u);
    ASSERT_TRUE(Load());
    EXPECT_EQ(cachedUIDs, (std::set<uint32_t>{7, 4294967295u}));
    ASSERT_EQ(computed.size(), 2u);
    for (int32_t textureID : {11, 12})
    {
        const SubstanceOutputResult& result = computed.at(textureID);
        EXPECT_EQ(result.width, 4);
        EXPECT_EQ(result.pixelFormat, 7);
        EXPECT_EQ(std::memcmp(result.pixels, pixels[textureID - 11].data(), pixels[0].size()), 0);
    }
    EXPECT_EQ(ListedFiles(lastUseTime).size(), 2u);
    EXPECT_GT(lastUseTime, 5);
}

TEST_F(ProceduralOutputCacheTest, AnInvalidFileIsDeletedAndItsOutputLeftToCompute)
{
    SaveSubstanceOutputsToCache(material, cache, cachedUIDs, Results());
    const std::vector<uint8_t> truncated(20, 0);
    // 20 bytes are too few for a 4 x 2 RGBA32 image, whose texels alone take 32, so the file must
    // be rejected.
    ASSERT_TRUE(WriteFileBytes(truncated.data(), truncated.size(), FilePath(7)));

    EXPECT_FALSE(Load());
    // One bad file makes the load incomplete but does not spoil the rest: texture 12 is still
    // read, and the bad file leaves both the disk and the list.
    EXPECT_EQ(cachedUIDs, (std::set<uint32_t>{4294967295u}));
    EXPECT_EQ(computed.count(11), 0u);
    EXPECT_EQ(computed.count(12), 1u);
    EXPECT_FALSE(FileExists(FilePath(7)));
    int64_t lastUseTime = 0;
    EXPECT_EQ(ListedFiles(lastUseTime), (std::vector<EngineString>{FilePath(4294967295u)}));

    // The next pass writes the computed output again; the one read from the cache is not rewritten.
    material.m_Flags &= ~kSubstanceCacheWritten;
    SubstanceComputedOutputs again = Results();
    // Texture 12 came from the cache, so a real pass would have computed only 11. Its file must
    // nevertheless stay listed, which is why the save is given cachedUIDs.
    again.erase(12);
    SaveSubstanceOutputsToCache(material, cache, cachedUIDs, again);
    EXPECT_EQ(ListedFiles(lastUseTime).size(), 2u);
    FreeResults(computed);
    EXPECT_TRUE(Load());
}

TEST_F(ProceduralOutputCacheTest, AFolderWhoseFilesAllFailIsDeleted)
{
    SaveSubstanceOutputsToCache(material, cache, cachedUIDs, Results());
    // The files go but the folder and its entry info stay, so the load starts from a list whose
    // files are all missing.
    for (uint32_t uid : kPackageUIDs)
        ASSERT_TRUE(DeletePath(FilePath(uid)));
    EXPECT_FALSE(Load());
    EXPECT_TRUE(computed.empty());
    EXPECT_FALSE(FolderExists(Folder()));
}

// cacheInvalid stops reads and writes, cacheWritten further writes, and behaviours other than 4 and 5 use no
// cache at all.
TEST_F(ProceduralOutputCacheTest, TheFlagsAndBehavioursThatKeepTheCacheUntouched)
{
    material.m_Flags |= kSubstanceCacheInvalid;
    SaveSubstanceOutputsToCache(material, cache, cachedUIDs, Results());
    EXPECT_FALSE(FileExists(FilePath(7)));
    material.m_Flags &= ~kSubstanceCacheInvalid;
    SaveSubstanceOutputsToCache(material, cache, cachedUIDs, Results());
    material.m_Flags |= kSubstanceCacheInvalid;
    EXPECT_FALSE(Load());
    EXPECT_TRUE(computed.empty());

    // Assigning instead of adding drops cacheInvalid, so that cacheWritten alone is what stops the
    // deleted file from being written again.
    material.m_Flags = kSubstanceCacheWritten;
    ASSERT_TRUE(DeletePath(FilePath(7)));
    SaveSubstanceOutputsToCache(material, cache, cachedUIDs, Results());
    EXPECT_FALSE(FileExists(FilePath(7)));

    material.m_Flags = 0;
    material.m_LoadingBehavior = kSubstanceLoadGenerate;
    SaveSubstanceOutputsToCache(material, cache, cachedUIDs, Results());
    EXPECT_FALSE(FileExists(FilePath(7)));
    // The file of the second output is still on disk, so an empty result shows that the cache was
    // not read at all, not merely that it was incomplete.
    EXPECT_FALSE(Load());
    EXPECT_TRUE(computed.empty());
}
} // namespace
