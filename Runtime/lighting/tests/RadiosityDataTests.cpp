/*
 * Follows radiosity systems and probe sets through the RadiosityData store, from files on disk to
 * removal. The tests write the files under names made from a hash, load them by that hash and then
 * look at the record and at two sets: the new entries and all committed ones. CommitNew moves
 * entries from the first set to the second, and removal by a wanted set works on the second. The
 * last test covers the texture buffers that are made on first request.
 */
#include "GIDataFixture.h"

#include "Platform/Enlighten/KitObjectWriter.h"
#include "Runtime/lighting/gi/GIDataFiles.h"
#include "Runtime/lighting/gi/RadiosityData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Owns the store in an optional so that TearDown can destroy it before the base class shuts down.
// Googletest builds a new fixture for each test, so every test starts with an empty store.
class RadiosityDataTest : public GIDataTest
{
protected:
    static std::string FilePath(const Hash128& hash, const char* extension)
    {
        // The file name is copied into the returned string within this one expression, so the
        // pointer from c_str() is not used after its owner is gone.
        return std::string(kDataFolder) + "/" + GetGIDataFileName(hash, extension).c_str();
    }

    // Every file of a system with a 4 x 2 albedo texture, but the one with the extension left out.
    static void WriteSystem(const Hash128& hash, const std::string& leftOut = "")
    {
        // The sizes and the grid value are checked again further down: 4 x 2 gives 8 albedo
        // texels, and the 7 must come back from the loaded grid.
        Enlighten::SystemFilesContent content;
        content.outputWidth = 2;
        content.outputHeight = 2;
        content.albedoWidth = 4;
        content.albedoHeight = 2;
        content.visibilityData = {1, 2, 3, 4};
        content.gridValue = 7;
        for (const auto& [extension, bytes] : Enlighten::WriteSystemFiles(content))
            if (leftOut != extension)
                WriteFile(FilePath(hash, extension), bytes);
    }

    static bool Holds(const HashedSortedSet<Hash128>& set, const Hash128& hash)
    {
        // Compares every element instead of using the set's own lookup, so the check does not lean
        // on the set's hashing or order.
        return std::any_of(set.begin(), set.end(),
                           [&](const Hash128& held) { return Hash128Equal(held, hash); });
    }

    // The store releases its records through the layer's allocator, so it goes before the layer stops.
    void TearDown() override
    {
        held.reset();
        GIDataTest::TearDown();
    }

    // Must stay declared above the reference, since members are initialised in order of
    // declaration. After TearDown has reset the optional, the reference must not be used.
    std::optional<RadiosityData> held{std::in_place};
    RadiosityData& store = *held;
    const Hash128 first = HashStarting(1, 0);
    const Hash128 second = HashStarting(2, 0);
};

TEST_F(RadiosityDataTest, AMissingPartLeavesNoRecordAndNoSetEntry)
{
    const char* const leftOutFiles[] = {"rnt", "ecm", "taw", "iws.neo", "vis"};
    uint8_t index = 10;
    for (const char* leftOut : leftOutFiles)
    {
        // Each round takes a new hash, starting with 11 to 15, so a file written in an earlier
        // round cannot stand in for the one left out now.
        const Hash128 hash = HashStarting(++index, 0);
        WriteSystem(hash, leftOut);
        EXPECT_FALSE(store.LoadSystem(kDataFolder, hash)) << leftOut;
        EXPECT_EQ(store.GetSystemRecordCount(), 0u) << leftOut;
        EXPECT_TRUE(store.GetNewSystems().empty()) << leftOut;
        EXPECT_TRUE(reports.ExpectReports({"Failed opening GI file"})) << leftOut;
    }
    // The core group can be loaded by itself and has to fail as cleanly as the whole system when
    // one of its files is missing.
    WriteSystem(first, "rnt");
    EXPECT_FALSE(store.LoadSystemCoreGroup(kDataFolder, first));
    EXPECT_EQ(store.GetSystemRecordCount(), 0u);
    EXPECT_TRUE(store.GetNewSystems().empty());
    EXPECT_TRUE(reports.ExpectReports({"Failed opening GI file"}));
}

TEST_F(RadiosityDataTest, CommitsRemovalsAndWantedSetsMoveOnlyWhatTheyShould)
{
    WriteSystem(first);
    WriteSystem(second);
    ASSERT_TRUE(store.LoadSystem(kDataFolder, first));
    SystemRadiosityData* loaded = store.FindSystem(first);
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded->inputWorkspace, nullptr);
    EXPECT_NE(loaded->visibilityData, nullptr);
    EXPECT_NE(loaded->albedoMaterialData, nullptr);
    // The 7 written by WriteSystem shows that the grid holds the file's content and was not merely
    // allocated.
    EXPECT_EQ(loaded->grid->values[0], 7);
    EXPECT_TRUE(Holds(store.GetNewSystems(), first));

    store.CommitNew();
    EXPECT_TRUE(store.GetNewSystems().empty());
    EXPECT_EQ(store.GetAllSystems().size(), 1u);
    // A second commit with nothing new must neither add the system again nor drop it.
    store.CommitNew();
    EXPECT_EQ(store.GetAllSystems().size(), 1u);

    // Removing a hash that was never loaded leaves the record and the set as they are, and the
    // last line of the test shows that it is not reported either.
    store.RemoveSystem(HashStarting(9, 9));
    EXPECT_EQ(store.GetSystemRecordCount(), 1u);
    EXPECT_EQ(store.GetAllSystems().size(), 1u);

    ASSERT_TRUE(store.LoadSystem(kDataFolder, second));
    HashedSortedSet<Hash128> wanted;
    // Nothing is wanted, yet only the first system goes: it is committed, while the second is
    // still new and therefore out of reach of this removal. The pointer taken to the first record
    // above is dead from here on.
    store.RemoveSystemsNotIn(wanted);
    EXPECT_EQ(store.FindSystem(first), nullptr);
    EXPECT_TRUE(store.GetAllSystems().empty());
    EXPECT_NE(store.FindSystem(second), nullptr);
    EXPECT_TRUE(Holds(store.GetNewSystems(), second));

    store.CommitNew();
    wanted.Append(second);
    // The second system is committed by now and could be removed, so it is the wanted set that
    // keeps it.
    store.RemoveSystemsNotIn(wanted);
    EXPECT_NE(store.FindSystem(second), nullptr);
    EXPECT_TRUE(reports.ExpectNoReports());
}

TEST_F(RadiosityDataTest, ProbeSetsLoadCommitAndGo)
{
    WriteFile(FilePath(first, "rpc.neo"),
              Enlighten::WriteRadProbeSetCoreFile(
                  {}, {{1, 0, {}}, {2, 0, {}}, {3, 0, {}}, {4, 0, {}}, {5, 0, {}}}));
    ASSERT_TRUE(store.LoadProbeSet(kDataFolder, first));
    // No file was written for this hash. The failed load must leave no record of its own and must
    // not disturb the probe set loaded before it.
    EXPECT_FALSE(store.LoadProbeSet(kDataFolder, second));
    EXPECT_TRUE(reports.ExpectReports({"Failed opening GI file"}));
    EXPECT_NE(store.FindProbeSet(first), nullptr);
    EXPECT_EQ(store.FindProbeSet(second), nullptr);
    store.CommitNew();
    EXPECT_EQ(store.GetAllProbeSets().size(), 1u);
    HashedSortedSet<Hash128> wanted;
    store.RemoveProbeSetsNotIn(wanted);
    EXPECT_EQ(store.FindProbeSet(first), nullptr);
    EXPECT_TRUE(store.GetAllProbeSets().empty());
}

TEST_F(RadiosityDataTest, TheFirstBufferRequestMakesBothZeroedAtTheAlbedoSize)
{
    // A record that nothing was loaded into has no albedo size to allocate by, so the request
    // yields null.
    SystemRadiosityData withoutCore;
    EXPECT_EQ(RadiosityData::GetOrCreateEmissiveTextureData(withoutCore), nullptr);

    WriteSystem(first);
    ASSERT_TRUE(store.LoadSystem(kDataFolder, first));
    SystemRadiosityData& system = *store.FindSystem(first);
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(RadiosityData::GetAlbedoTextureSize(system, width, height));
    EXPECT_EQ(width * height, 8);
    uint8_t* emissive = RadiosityData::GetOrCreateEmissiveTextureData(system);
    ASSERT_NE(emissive, nullptr);
    // Only the emissive buffer was asked for, but the albedo buffer has to exist as well.
    ASSERT_NE(system.albedoTextureData, nullptr);
    // 32 bytes are 8 texels of 4 bytes each.
    EXPECT_TRUE(std::all_of(emissive, emissive + 32, [](uint8_t byte) { return byte == 0; }));
    EXPECT_TRUE(std::all_of(system.albedoTextureData, system.albedoTextureData + 32,
                            [](uint8_t byte) { return byte == 0; }));
    // The mark shows that a later request returns the same memory without clearing it again.
    emissive[0] = 5;
    EXPECT_EQ(RadiosityData::GetOrCreateEmissiveTextureData(system), emissive);
    EXPECT_EQ(RadiosityData::GetOrCreateAlbedoTextureData(system), system.albedoTextureData);
    EXPECT_EQ(emissive[0], 5);
}
} // namespace
