/*
 * Links packages through PackSubstances and checks the ids, indices and flags it writes back into
 * the snapshots. A test builds snapshots with Snapshot, Pack queues all of them in order of
 * creation, and ComputeFirstOutput runs the resulting handle. The kit delivers the pixels to
 * Computed, which keeps the first texel for comparison with Rule. Snapshots from one run can share
 * one linked record, so several tests look at owner counts and at whether the pointers match.
 */
#include "Platform/Substance/AssemblyFormat.h"
#include "Platform/Substance/SubstanceKitFailures.h"
#include "Platform/Substance/startup/SubstanceStartup.h"
#include "ProceduralTestFixture.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/shaders/procedural/SubstanceLinkedData.h"
#include "Runtime/shaders/procedural/SubstanceLinking.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// Packages linked with the kit: prototype "stone" (inputs 1 "level" = 5, 2 "$outputsize" = (1, 1), 3
// "$randomseed"; outputs 10 and 11) and "moss" (input 4 "tint"; output 12), computed 2 x 2.
class ProceduralLinkingTest : public ProceduralTest
{
protected:
    void SetUp() override
    {
        ProceduralTest::SetUp();
        StartSubstance();
        SubstanceKit::Assembly assembly;
        assembly.prototypes.push_back({"stone",
                                       {{1, kSubstanceInputInteger, "level", {5, 0, 0, 0}},
                                        {2, kSubstanceInputInteger2, "$outputsize", {1, 1, 0, 0}},
                                        {3, kSubstanceInputInteger, "$randomseed", {}}},
                                       {{10, "diffuse"}, {11, "normal"}}});
        assembly.prototypes.push_back({"moss", {{4, kSubstanceInputInteger, "tint", {}}}, {{12, "albedo"}}});
        // The fixture holds its own reference to the package, which lets the package outlive the
        // snapshots when a test clears them.
        stonePackage = OXLEN_NEW(SubstancePackageData, kMemSubstance, SubstanceKit::WriteAssembly(assembly));
        ASSERT_EQ(SubstanceKit::CreateEngineContext(&engine, {this, &Allocate, &Computed, nullptr}), 0);
    }
    // The snapshots go first because they hold references to the package and to handles made with
    // the engine context; the rest follows in reverse order of SetUp.
    void TearDown() override
    {
        snapshots.clear();
        stonePackage->Release();
        SubstanceKit::ReleaseEngineContext(engine);
        StopSubstance();
        ProceduralTest::TearDown();
    }

    static void* Allocate(void*, size_t size, size_t) { return std::malloc(size); }
    static void Computed(void* user, SubstanceKit::Handle*, const SubstanceKit::ComputedOutput& output)
    {
        const uint8_t* pixels = static_cast<const uint8_t*>(output.pixels);
        // Copies one four-byte texel before the pixels are freed below.
        static_cast<ProceduralLinkingTest*>(user)->texel.assign(pixels, pixels + 4);
        std::free(output.pixels);
    }

    // A snapshot of the prototype with one output of the package id and its known input ids.
    ProceduralMaterialData& Snapshot(const char* prototype, uint32_t outputUID,
                                     std::vector<SubstanceInput> inputs)
    {
        auto snapshot = std::make_unique<ProceduralMaterialData>();
        // Numbers the materials 100, 101 and so on, starting at 100 again once the snapshots are
        // cleared.
        snapshot->materialID = int32_t(100 + snapshots.size());
        snapshot->m_PrototypeName = prototype;
        snapshot->SetPackageData(stonePackage);
        SubstanceOutputRecord record;
        // Only the package id in the upper half is filled in. The lower half, the linked id, is
        // written when the snapshot is linked.
        record.m_SubstanceTextureUID = uint64_t(outputUID) << 32;
        record.uploadFormat = kTexFormatRGBA32;
        snapshot->outputs.push_back(record);
        snapshot->m_Inputs = std::move(inputs);
        // The vector holds pointers, so references returned earlier stay valid as it grows.
        // Clearing it ends them all.
        snapshots.push_back(std::move(snapshot));
        return *snapshots.back();
    }

    // An identifier of 0 stands for one not known yet, which packing then looks up by the index.
    static SubstanceInput Input(const char* name, uint32_t identifier, uint32_t index = 0)
    {
        SubstanceInput input;
        input.name = name;
        input.internalType = kSubstanceInputInteger;
        input.internalIdentifier = identifier;
        input.internalIndex = index;
        return input;
    }

    void Pack()
    {
        std::vector<ProceduralMaterialData*> queue;
        for (const auto& snapshot : snapshots)
            queue.push_back(snapshot.get());
        PackSubstances(queue, engine);
    }

    // The first texel of the snapshot's first output, computed.
    std::vector<uint8_t> ComputeFirstOutput(const ProceduralMaterialData& snapshot)
    {
        // Needs a linked snapshot, as linkedData is dereferenced, so tests assert that it is not
        // null first. The id must be the linked one, since the handle knows the shuffled output
        // and not the package's.
        const uint32_t id = snapshot.outputs[0].GetLinkedUID();
        SubstanceKit::Handle* handle = snapshot.linkedData->handle;
        EXPECT_EQ(SubstanceKit::PushOutputs(handle, kSubstancePushOutputs, &id, 1, 0), 0);
        EXPECT_EQ(SubstanceKit::Run(handle, 0), 0);
        return texel;
    }

    // The kit's texel rule at texel (0, 0).
    static uint8_t Rule(uint32_t sum, uint32_t key, uint32_t channel)
    {
        // The cast wraps at 256. With sum 5 and key 10 the channels are 15, 79, 143 and 207.
        return uint8_t(sum + key + 64 * channel);
    }

    SubstancePackageData* stonePackage = nullptr;
    SubstanceKit::EngineContext* engine = nullptr;
    std::vector<std::unique_ptr<ProceduralMaterialData>> snapshots;
    std::vector<uint8_t> texel;
};

// The shuffled output gets id 13, the first after the package's 10, 11 and 12. Its texel still
// follows key 10, because its channels are read from that output.
TEST_F(ProceduralLinkingTest, ALinkedSnapshotFindsItsInputsAndComputesItsOutputThroughItsShuffle)
{
    ProceduralMaterialData& snapshot = Snapshot("stone", 10, {Input("level", 1)});
    Pack();
    ASSERT_NE(snapshot.linkedData, nullptr);
    EXPECT_TRUE(snapshot.HasFlag(kSubstanceNewlyLinked));
    EXPECT_EQ(snapshot.linkedData->ownerCount.load(), 1);
    EXPECT_EQ(snapshot.linkedData->pendingCount.load(), 1);
    EXPECT_EQ(snapshot.m_Inputs[0].internalIndex, 0u);
    EXPECT_EQ(snapshot.outputs[0].selectionID, 10u);
    EXPECT_EQ(snapshot.outputs[0].GetLinkedUID(), 13u) << "the shuffled output's id";
    EXPECT_EQ(snapshot.outputs[0].GetPackageUID(), 10u);
    EXPECT_FALSE(stonePackage->pushed) << "the run's pushed state ends with it";
    // Only the level of 5 counts: the size of (1, 1) adds nothing to the sum, and the seed is 0.
    const uint32_t sum = 5;
    EXPECT_EQ(ComputeFirstOutput(snapshot),
              (std::vector<uint8_t>{Rule(sum, 10, 0), Rule(sum, 10, 1), Rule(sum, 10, 2), Rule(sum, 10, 0)}))
        << "a grayscale alpha reads the red channel";
}

// One push of the package serves each prototype once. The second stone needs inputs of its own and
// so a second push, while moss finds its prototype still unused in the first.
TEST_F(ProceduralLinkingTest, OnePrototypeTwicePushesTwiceAndAnotherPrototypeOfThePackageAddsNoPush)
{
    ProceduralMaterialData& first = Snapshot("stone", 10, {Input("level", 1)});
    ProceduralMaterialData& second = Snapshot("stone", 10, {Input("level", 1)});
    ProceduralMaterialData& moss = Snapshot("moss", 12, {Input("tint", 4)});
    Pack();
    ASSERT_NE(first.linkedData, nullptr);
    EXPECT_EQ(second.linkedData, first.linkedData);
    EXPECT_EQ(moss.linkedData, first.linkedData);
    EXPECT_EQ(first.linkedData->ownerCount.load(), 3);
    EXPECT_EQ(first.m_Inputs[0].linkedIdentifier, 1u);
    // The first push takes the input ids 1 to 4 (three of stone, one of moss), so the level of the
    // second push becomes 5.
    EXPECT_EQ(second.m_Inputs[0].linkedIdentifier, 5u) << "the second push renumbered the input";
    EXPECT_EQ(moss.m_Inputs[0].linkedIdentifier, 4u) << "no third push";
    // Indices start at 0 and the first push fills 0 to 3.
    EXPECT_EQ(second.m_Inputs[0].internalIndex, 4u);
}

TEST_F(ProceduralLinkingTest, UnknownIdentifiersAreDiscoveredAndFixedSizeAndSeedMayBeAbsent)
{
    // The inputs are listed in reverse, so the right ids can only come from the index: 2, 1 and 0
    // must give 3, 2 and 1.
    ProceduralMaterialData& snapshot =
        Snapshot("stone", 10, {Input("$randomseed", 0, 2), Input("$outputsize", 0, 1), Input("level", 0, 0)});
    snapshot.m_Flags |= kSubstanceFixedSizeAndSeed;
    Pack();
    EXPECT_EQ(snapshot.m_Inputs[0].internalIdentifier, 3u);
    EXPECT_EQ(snapshot.m_Inputs[1].internalIdentifier, 2u);
    EXPECT_EQ(snapshot.m_Inputs[2].internalIdentifier, 1u);
    ASSERT_NE(snapshot.linkedData, nullptr) << "the fixed inputs are not in the linked package";
    // Marks an input that the linked package does not contain. For the seed and size this is
    // accepted under kSubstanceFixedSizeAndSeed and does not break the material.
    EXPECT_EQ(snapshot.m_Inputs[0].internalIndex, 0xFFFFFFFFu);
    EXPECT_EQ(snapshot.m_Inputs[2].internalIndex, 0u);
}

TEST_F(ProceduralLinkingTest, APackagesSavedLinkedDataIsReusedWithoutLinking)
{
    ProceduralMaterialData& first = Snapshot("stone", 10, {Input("level", 1)});
    first.m_Flags |= kSubstancePackageLinkedData;
    Pack();
    ASSERT_NE(first.linkedData, nullptr);
    EXPECT_TRUE(first.linkedData->packageOwned);
    EXPECT_TRUE(stonePackage->HasLinkedData("stone"));
    // Drops the first snapshot's hold on the linked record. The bytes remain with the package,
    // which the fixture still owns.
    snapshots.clear();
    ProceduralMaterialData& again = Snapshot("stone", 10, {Input("level", 1)});
    again.m_Flags |= kSubstancePackageLinkedData;
    // Makes any link fail, so the second run can only succeed with the saved data.
    SubstanceKit::SetFailure(SubstanceKitOperation::Link, 9);
    Pack();
    ASSERT_NE(again.linkedData, nullptr) << "no link was made";
    // The same address means that the saved bytes are used in place and not copied.
    EXPECT_EQ(again.linkedData->bytes, stonePackage->GetLinkedData("stone"));
    EXPECT_EQ(ComputeFirstOutput(again)[0], Rule(5, 10, 0));
}

TEST_F(ProceduralLinkingTest, AnInvertedARGBOutputHasItsAlphaEntryFirstWithInvertedLevels)
{
    ProceduralMaterialData& snapshot = Snapshot("stone", 10, {Input("level", 1)});
    SubstanceOutputRecord& record = snapshot.outputs[0];
    record.uploadFormat = kTexFormatARGB32;
    record.m_AlphaSourceIsInverted = true;
    // The alpha is now read from the source's own alpha channel, not from its red one as in the
    // first test.
    record.AlphaSourceIsGrayscale = false;
    record.AlphaSource = 2;
    // The alpha comes from output 11, whose package id sits in the upper half as in the output's
    // own UID.
    record.m_AlphaSourceUID = uint64_t(11) << 32;
    Pack();
    ASSERT_NE(snapshot.linkedData, nullptr);
    const std::vector<uint8_t> argb = ComputeFirstOutput(snapshot);
    // Alpha is the first byte in ARGB. The source gives 5 + 11 + 192 = 208, which inverts to 47;
    // the red after it stays at 15.
    EXPECT_EQ(argb[0], uint8_t(255 - Rule(5, 11, 3))) << "the alpha source's alpha, inverted";
    EXPECT_EQ(argb[1], Rule(5, 10, 0));
}

// Fails at three stages: adding a shuffled output, finding an input and creating the linker. Each
// must mark the material broken and post its own report.
TEST_F(ProceduralLinkingTest, ARunWhereEveryMaterialFailsLeavesNoLinkedData)
{
    ProceduralMaterialData& shuffled = Snapshot("stone", 10, {Input("level", 1)});
    ReportCapture reports;
    SubstanceKit::SetFailure(SubstanceKitOperation::AddShuffledOutput, 9);
    Pack();
    EXPECT_TRUE(reports.ExpectReports({"Failed to pack substance (ShuffleOutputs, 9)"}));
    EXPECT_TRUE(shuffled.HasFlag(kSubstanceBroken));
    EXPECT_EQ(shuffled.linkedData, nullptr);
    // Removes the failure set above, so that the next part fails through its missing input alone.
    SubstanceKit::ClearFailures();

    // Pack queues every snapshot in the list, so the broken one has to go first. The reference to
    // it is dead from here on.
    snapshots.clear();
    // No input of the package has the identifier 99, so the failure comes from the data and not
    // from the kit.
    ProceduralMaterialData& missing = Snapshot("stone", 10, {Input("gone", 99)});
    Pack();
    EXPECT_TRUE(reports.ExpectReports({"Failed to pack substances (SubstanceInputDesc)"}));
    EXPECT_TRUE(missing.HasFlag(kSubstanceBroken));
    EXPECT_EQ(missing.linkedData, nullptr);

    snapshots.clear();
    ProceduralMaterialData& unlinked = Snapshot("stone", 10, {Input("level", 1)});
    SubstanceKit::SetFailure(SubstanceKitOperation::CreateLinker, 3);
    Pack();
    // Unlike the shuffle report, this one does not carry the kit's error code.
    EXPECT_TRUE(reports.ExpectReports({"Failed to initialize substance linker"}));
    EXPECT_TRUE(unlinked.HasFlag(kSubstanceBroken));
}
} // namespace
