/*
 * Checks that a PreloadData object survives writing, a manager restart and reading back, and that
 * its asset IDs pass through the reference visit. The fixture adds the PreloadData class to those
 * of PersistentManagerTest, so Produce and the file reader can create it. Objects go to files
 * under path IDs, the manager is restarted, and the expected instance IDs are then looked up again
 * by file and path ID.
 */
#include "Runtime/serialization/resources/PreloadData.h"
#include "Runtime/serialization/transfer/GenerateIDFunctor.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "support/PersistentManagerFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class PreloadDataTest : public PersistentManagerTest
{
protected:
    void RegisterFixtureClasses() override
    {
        PersistentManagerTest::RegisterFixtureClasses();
        RegisterPreloadDataClass();
    }
};

TEST_F(PreloadDataTest, EmptyDataIsTheNameAndTwoZeroCounts)
{
    auto* preload = Produce<PreloadData>();
    // An empty name is written as its length alone, so the whole object is three zero 32-bit
    // values: name length, asset count, dependency count.
    std::vector<uint8_t> expected =
        StreamBytes(false).Add<int32_t>(0).Add<int32_t>(0).Add<int32_t>(0).Bytes();
    EXPECT_EQ(WriteToBytes(*preload), expected);
    EXPECT_TRUE(preload->IgnoreInUnusedAssetScan());
}

TEST_F(PreloadDataTest, AssetsAndDependenciesRoundTripThroughAFileAndTheReferenceVisit)
{
    CountingAsset* first = NewAsset("first");
    CountingAsset* second = NewAsset("second");
    Write("level0", {{1, first}, {2, second}});
    auto* preload = Produce<PreloadData>();
    // The second asset goes in first, so the expected path IDs 2, 1 show that the stored order is
    // kept and not sorted.
    preload->GetAssets().push_back(second->GetInstanceID());
    preload->GetAssets().push_back(first->GetInstanceID());
    for (const char* name : {"ui", "shared"})
    {
        preload->GetDependencies().emplace_back();
        preload->GetDependencies().back().Set(name, kMemString);
    }
    Write("sharedassets0.assets", {{1, preload}});
    RestartManager();

    auto* read = dynamic_cast<PreloadData*>(
        DereferencePPtr(Manager().InstanceIDForPathAndPathID(Path("sharedassets0.assets").c_str(), 1)));
    ASSERT_NE(read, nullptr);
    // A copy taken before the remap, since the visit overwrites the IDs in place and the last
    // checks need the old values.
    const std::vector<int32_t> assets(read->GetAssets().begin(), read->GetAssets().end());
    EXPECT_EQ(assets,
              (std::vector<int32_t>{Manager().InstanceIDForPathAndPathID(Path("level0").c_str(), 2),
                                    Manager().InstanceIDForPathAndPathID(Path("level0").c_str(), 1)}));
    ASSERT_EQ(read->GetDependencies().size(), 2u);
    EXPECT_STREQ(read->GetDependencies()[1].c_str(), "shared");

    // The reference visit sees every asset and writes back what it answers.
    struct Doubling : GenerateIDFunctor
    {
        int32_t GenerateInstanceID(int32_t id, TransferMetaFlags) override { return id * 2; }
    } doubling;
    // The last argument, true, asks for the functor's answers to be written back.
    ReferenceRemapTransfer remap(kNoTransferOptions, doubling, true);
    read->RemapObjectReferences(remap);
    EXPECT_EQ(read->GetAssets()[0], assets[0] * 2);
    EXPECT_EQ(read->GetAssets()[1], assets[1] * 2);
}
} // namespace
