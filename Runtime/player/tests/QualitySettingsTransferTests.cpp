/*
 * Checks that quality settings survive serialization: bytes built by hand are read into a settings
 * object, compared field by field and written back. SettingsBytes and ExpectStoredLevel spell out
 * the same level values, so a change to the stored layout has to be made in both, and in the type
 * tree the last test expects. Each test calls Reset before it reads into the object or describes
 * it. After a read comes AwakeFromLoad, the step that fills in a level when the stored list was
 * empty.
 */
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// One stored level: the vertical sync count comes after the four bools.
void AddLevel(StreamBytes& bytes, const std::string& name, int32_t cascades, int32_t vSyncCount)
{
    bytes.AddString(name);
    bytes.Add<int32_t>(3).Add<int32_t>(2).Add<int32_t>(1).Add<int32_t>(0).Add<int32_t>(cascades);
    // Six floats fill four fields: the last three are the components of the single Vector3f
    // shadowCascade4Split.
    bytes.Add(55.0f).Add(1.5f).Add(0.25f).Add(0.1f).Add(0.3f).Add(0.6f);
    bytes.Add<int32_t>(2).Add<int32_t>(0).Add<int32_t>(1).Add<int32_t>(4);
    // The bools alternate 1, 0, 1, 0, so two neighbours read in the wrong order are noticed.
    // Together they take four bytes, the size of one int, so the vertical sync count follows
    // without padding.
    bytes.Add<uint8_t>(1).Add<uint8_t>(0).Add<uint8_t>(1).Add<uint8_t>(0);
    bytes.Add<int32_t>(vSyncCount).Add(1.25f).Add<int32_t>(1).Add<int32_t>(512);
}

std::vector<uint8_t> SettingsBytes(int32_t current, bool bigEndian = false)
{
    StreamBytes bytes(bigEndian);
    // The current index comes first, then the number of levels, which has to match the AddLevel
    // calls below.
    bytes.Add<int32_t>(current).Add<int32_t>(2);
    AddLevel(bytes, "Low", 3, 2);
    AddLevel(bytes, "Custom!", 4, 0);
    bytes.Add<int32_t>(1);
    return bytes.Bytes();
}

void ExpectStoredLevel(const QualitySetting& level, const char* name, int32_t cascades, int32_t vSyncCount)
{
    EXPECT_EQ(level.name, name);
    EXPECT_EQ(level.pixelLightCount, 3);
    EXPECT_EQ(level.shadows, 2);
    EXPECT_EQ(level.shadowResolution, 1);
    EXPECT_EQ(level.shadowProjection, 0);
    EXPECT_EQ(level.shadowCascades, cascades);
    // Exact comparison is right for the floats here: their bits are stored and read back with no
    // arithmetic in between.
    EXPECT_EQ(level.shadowDistance, 55.0f);
    EXPECT_EQ(level.shadowNearPlaneOffset, 1.5f);
    EXPECT_EQ(level.shadowCascade2Split, 0.25f);
    EXPECT_EQ(level.shadowCascade4Split, Vector3f(0.1f, 0.3f, 0.6f));
    EXPECT_EQ(level.blendWeights, 2);
    EXPECT_EQ(level.textureQuality, 0);
    EXPECT_EQ(level.anisotropicTextures, 1);
    EXPECT_EQ(level.antiAliasing, 4);
    EXPECT_TRUE(level.softParticles);
    EXPECT_FALSE(level.softVegetation);
    EXPECT_TRUE(level.realtimeReflectionProbes);
    EXPECT_FALSE(level.billboardsFaceCameraPosition);
    EXPECT_EQ(level.vSyncCount, vSyncCount);
    EXPECT_EQ(level.lodBias, 1.25f);
    EXPECT_EQ(level.maximumLODLevel, 1);
    EXPECT_EQ(level.particleRaycastBudget, 512);
}

TEST(QualitySettingsTransferTest, ReadInBothByteOrdersAndWrittenBackUnchanged)
{
    for (bool bigEndian : {false, true})
    {
        QualitySettings settings(kMemBaseObject, kCreateObjectDefault);
        settings.Reset();
        const std::vector<uint8_t> stored = SettingsBytes(1, bigEndian);
        const size_t end = bigEndian ? ReadFromBytes<SwappedStreamReadTransfer>(settings, stored, 64)
                                     : ReadFromBytes<StreamReadTransfer>(settings, stored, 64);
        // The read answers the position it reached. Equality with the stored size shows that no
        // byte was left over and none was read past the end, which would happen if one field were
        // missing or had the wrong width.
        EXPECT_EQ(end, stored.size());
        // An assertion rather than an expectation, because the lines below index both levels.
        ASSERT_EQ(settings.GetLevels().size(), 2u);
        ExpectStoredLevel(settings.GetLevels()[0], "Low", 3, 2);
        ExpectStoredLevel(settings.GetLevels()[1], "Custom!", 4, 0);
        EXPECT_EQ(settings.GetCurrentIndex(), 1);
        EXPECT_EQ(settings.GetStrippedMaximumLODLevel(), 1);

        // Loading keeps stored values as stored: three cascades stay three.
        settings.AwakeFromLoad(kAwakeLoadedFromFile);
        EXPECT_EQ(settings.GetLevels()[0].shadowCascades, 3);
        // Both passes compare with the bytes built for bigEndian false: the byte order of the
        // input leaves no trace in the object, and writing does not go back to it.
        EXPECT_EQ(WriteToBytes(settings), SettingsBytes(1));
    }
}

TEST(QualitySettingsTransferTest, AStoredEmptyListIsGivenTheGoodLevelWithAWarning)
{
    QualitySettings settings(kMemBaseObject, kCreateObjectDefault);
    settings.Reset();
    StreamBytes bytes;
    // A current index of 3, a level count of 0 and a stripped maximum LOD level of 0. The index
    // points at nothing, so it has to become 0 once the one default level has been added.
    bytes.Add<int32_t>(3).Add<int32_t>(0).Add<int32_t>(0);
    ReadFromBytes<StreamReadTransfer>(settings, bytes.Bytes());
    // Capturing starts after the read, so the warning found below must come from AwakeFromLoad.
    ConsoleCapture console;
    settings.AwakeFromLoad(kAwakeLoadedFromFile);
    ASSERT_EQ(settings.GetLevels().size(), 1u);
    EXPECT_EQ(settings.GetCurrentIndex(), 0);
    EXPECT_EQ(settings.GetCurrent().name, "Good");
    EXPECT_TRUE(console.Contains("The stored quality settings hold no level")) << console.All();
}

TEST(QualitySettingsTransferTest, TheTreeCarriesTheStoredFlags)
{
    QualitySettings settings(kMemBaseObject, kCreateObjectDefault);
    settings.Reset();
    TypeTree tree;
    TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, &settings, sizeof(settings));
    settings.BuildObjectTypeTree(transfer);

    EXPECT_STREQ(tree.Root().GetType(), "QualitySettings");
    EXPECT_EQ(tree.Root().GetNode().m_Version, 5);
    // Each description is name, type, flags and byte size. The size is -1 where the length depends
    // on the content, as for the vector, a string, or a level that contains a string.
    EXPECT_THAT(DescribeChildren(tree.Root()),
                ElementsAre("m_CurrentQuality int 0x800 4", "m_QualitySettings vector 0x8800 -1",
                            "m_StrippedMaximumLODLevel int 0x0 4"));
    EXPECT_THAT(DescribeChildren(FindTypeTreeNodeByPath(tree.Root(), "m_QualitySettings.Array")),
                ElementsAre("size int 0x800 4", "data QualitySetting v2 0x8800 -1"));
    // The children appear in the order in which AddLevel stores them, with the Vector3f as one
    // entry of 12 bytes, three floats of 4.
    EXPECT_THAT(DescribeChildren(FindTypeTreeNodeByPath(tree.Root(), "m_QualitySettings.Array.data")),
                ElementsAre("name string 0xC800 -1", "pixelLightCount int 0x800 4", "shadows int 0x800 4",
                            "shadowResolution int 0x800 4", "shadowProjection int 0x800 4",
                            "shadowCascades int 0x800 4", "shadowDistance float 0x800 4",
                            "shadowNearPlaneOffset float 0x800 4", "shadowCascade2Split float 0x800 4",
                            "shadowCascade4Split Vector3f 0x200800 12", "blendWeights int 0x800 4",
                            "textureQuality int 0x800 4", "anisotropicTextures int 0x800 4",
                            "antiAliasing int 0x800 4", "softParticles bool 0x800 1",
                            "softVegetation bool 0x801 1", "realtimeReflectionProbes bool 0x800 1",
                            "billboardsFaceCameraPosition bool 0x4800 1", "vSyncCount int 0x800 4",
                            "lodBias float 0x800 4", "maximumLODLevel int 0x800 4",
                            "particleRaycastBudget int 0x4800 4"));
}
} // namespace
