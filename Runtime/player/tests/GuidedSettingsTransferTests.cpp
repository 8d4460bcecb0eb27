// The quality, player and graphics settings read by field name from data of other layouts (the
// type-tree-guided read).
#include "Runtime/player/settings/GraphicsSettings.h"
#include "Runtime/player/settings/PlayerSettings.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "support/PlayerClassesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr const char* kLevelNames[6] = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};

// Version 4: the levels, and the level for phones among per-platform defaults.
struct StoredQualitySettingsV4
{
    bool hasMobileQuality = true;
    int32_t mobileQuality = 1;
    std::vector<QualitySetting> levels;
    static const char* GetTypeString() { return "QualitySettings"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(4);
        transfer.Transfer(levels, "m_QualitySettings");
        if (hasMobileQuality)
            transfer.Transfer(mobileQuality, "m_DefaultMobileQuality");
        int32_t standalone = 5;
        transfer.Transfer(standalone, "m_DefaultStandaloneQuality");
    }
};

TEST(GuidedQualitySettingsTest, VersionFourTakesThePhoneLevelAndNamesSixLevels)
{
    for (size_t count : {6u, 4u})
    {
        for (bool hasMobileQuality : {true, false})
        {
            StoredQualitySettingsV4 stored;
            stored.hasMobileQuality = hasMobileQuality;
            stored.levels.resize(count);
            for (size_t index = 0; index < count; ++index)
            {
                stored.levels[index].name = "Level " + std::to_string(index);
                stored.levels[index].pixelLightCount = static_cast<int32_t>(10 + index);
            }
            StoredForm form = MakeStoredForm(stored);
            QualitySettings read(kMemBaseObject, kCreateObjectDefault);
            read.Reset();
            ReadGuided(read, form.tree, form.bytes);
            ASSERT_EQ(read.GetLevels().size(), count);
            EXPECT_EQ(read.GetCurrentIndex(), hasMobileQuality ? 1 : 2);
            for (size_t index = 0; index < count; ++index)
            {
                EXPECT_EQ(read.GetLevels()[index].pixelLightCount, static_cast<int32_t>(10 + index));
                const std::string expected =
                    count == 6 ? kLevelNames[index] : "Level " + std::to_string(index);
                EXPECT_EQ(read.GetLevels()[index].name.c_str(), expected);
            }
        }
    }
}

// Versions 3 and 2: six levels stored under their names.
struct StoredQualitySettingsNamedLevels
{
    uint16_t version = 2;
    QualitySetting levels[6];
    static const char* GetTypeString() { return "QualitySettings"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(version);
        for (int index = 0; index < 6; ++index)
            transfer.Transfer(levels[index], kLevelNames[index]);
    }
};

TEST(GuidedQualitySettingsTest, VersionsThreeAndTwoReadTheSixNamedLevels)
{
    for (uint16_t version : {3, 2})
    {
        StoredQualitySettingsNamedLevels stored;
        stored.version = version;
        for (int index = 0; index < 6; ++index)
        {
            stored.levels[index].name = "stored";
            stored.levels[index].shadowDistance = 100.0f + index;
        }
        StoredForm form = MakeStoredForm(stored);
        for (bool swapped : {false, true})
        {
            QualitySettings read(kMemBaseObject, kCreateObjectDefault);
            read.Reset();
            read.GetLevels().resize(2);
            ReadGuided(read, form.tree, swapped ? SwappedStoredBytes(form) : form.bytes,
                       swapped ? kTransferSwapEndianess : kNoTransferOptions);
            ASSERT_EQ(read.GetLevels().size(), 6u);
            EXPECT_EQ(read.GetCurrentIndex(), 2);
            for (int index = 0; index < 6; ++index)
            {
                const QualitySetting& level = read.GetLevels()[index];
                EXPECT_EQ(level.name, kLevelNames[index]);
                EXPECT_EQ(level.shadowDistance, 100.0f + index) << version << swapped;
                EXPECT_EQ(level.shadowProjection, version == 2 ? 0 : 1);
            }
        }
    }
}

// A level of version 1: the vertical sync was an on/off switch (stored or not: the tree of a list is built
// from a new element, so the choice belongs to the type).
template <bool HasSyncToVBL> struct StoredLevelV1
{
    EngineString name;
    bool syncToVBL = false;
    static const char* GetTypeString() { return "QualitySetting"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(name, "name");
        if constexpr (HasSyncToVBL)
            transfer.Transfer(syncToVBL, "syncToVBL");
    }
};

template <bool HasSyncToVBL> struct StoredQualitySettingsV5
{
    int32_t current = 0;
    std::vector<StoredLevelV1<HasSyncToVBL>> levels;
    static const char* GetTypeString() { return "QualitySettings"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(5);
        transfer.Transfer(current, "m_CurrentQuality");
        transfer.Transfer(levels, "m_QualitySettings");
    }
};

TEST(GuidedQualitySettingsTest, LevelsOfVersionOneTakeTheirSyncSwitchAndMissingFieldsKeepTheBuiltInValues)
{
    StoredQualitySettingsV5<true> stored;
    stored.current = 6;
    stored.levels = {{"a", true},  {"b", false}, {"c", false}, {"d", false},
                     {"e", false}, {"f", false}, {"g", true}};
    StoredForm form = MakeStoredForm(stored);
    QualitySettings read(kMemBaseObject, kCreateObjectDefault);
    read.Reset();
    ReadGuided(read, form.tree, form.bytes);
    ASSERT_EQ(read.GetLevels().size(), 7u);
    EXPECT_EQ(read.GetCurrentIndex(), 6);
    EXPECT_EQ(read.GetLevels()[0].vSyncCount, 1);
    EXPECT_EQ(read.GetLevels()[3].vSyncCount, 0);
    // Fields the data lacks keep the built-in values; the appended level starts as "Fastest".
    EXPECT_EQ(read.GetLevels()[4].shadowDistance, 70.0f);
    EXPECT_EQ(read.GetLevels()[6].name, "g");
    EXPECT_EQ(read.GetLevels()[6].vSyncCount, 1);
    EXPECT_EQ(read.GetLevels()[6].shadowDistance, 15.0f);

    // Without the switch the count stays.
    StoredQualitySettingsV5<false> withoutSwitch;
    withoutSwitch.levels.resize(7);
    StoredForm withoutForm = MakeStoredForm(withoutSwitch);
    QualitySettings kept(kMemBaseObject, kCreateObjectDefault);
    kept.Reset();
    ReadGuided(kept, withoutForm.tree, withoutForm.bytes);
    ASSERT_EQ(kept.GetLevels().size(), 7u);
    EXPECT_EQ(kept.GetLevels()[0].vSyncCount, 0);
    EXPECT_EQ(kept.GetLevels()[4].vSyncCount, 1);
    EXPECT_EQ(kept.GetLevels()[6].vSyncCount, 0);
}

// Player settings stored under the old names of two fields.
struct StoredOldPlayerSettings
{
    EngineString bundleIdentifier;
    bool statistics = false;
    int32_t targetResolution = 1;
    static const char* GetTypeString() { return "PlayerSettings"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(targetResolution, "targetResolution");
        transfer.Transfer(bundleIdentifier, "iPhoneBundleIdentifier");
        transfer.Transfer(statistics, "enableHWStatistics");
    }
};

// The classes started as the engine starts them: the renaming table holds the declared renamings.
class GuidedPlayerSettingsTest : public PlayerClassesTest
{
};

TEST_F(GuidedPlayerSettingsTest, OldFieldNamesFillTheNewFields)
{
    StoredOldPlayerSettings stored{"com.old.Name", false, 1};
    StoredForm form = MakeStoredForm(stored);
    PlayerSettings* read = Produce<PlayerSettings>();
    read->Reset();
    ReadGuided(*read, form.tree, form.bytes);
    EXPECT_EQ(read->GetBundleIdentifier(), "com.old.Name");
    EXPECT_FALSE(read->GetSubmitAnalytics());
    EXPECT_EQ(read->GetTargetResolution(), 6);
    // Fields the data lacks keep the defaults.
    EXPECT_EQ(read->GetBundleVersion(), "1.0");
    EXPECT_EQ(read->GetDefaultScreenOrientation(), 4);

    PlayerSettings* own = Produce<PlayerSettings>();
    own->Reset();
    StoredForm ownForm = MakeStoredForm(*own);
    PlayerSettings* again = Produce<PlayerSettings>();
    ReadGuided(*again, ownForm.tree, SwappedStoredBytes(ownForm), kTransferSwapEndianess);
    EXPECT_EQ(WriteToBytes(*again), ownForm.bytes);
}

TEST_F(GuidedPlayerSettingsTest, GraphicsSettingsReadTheirOwnLayout)
{
    GraphicsSettings* written = Produce<GraphicsSettings>();
    written->GetDeferred().m_Mode = 2;
    written->GetDeferred().m_Shader.SetInstanceID(-30);
    StoredForm form = MakeStoredForm(*written);
    for (bool swapped : {false, true})
    {
        GraphicsSettings* read = Produce<GraphicsSettings>();
        ReadGuided(*read, form.tree, swapped ? SwappedStoredBytes(form) : form.bytes,
                   swapped ? kTransferSwapEndianess : kNoTransferOptions);
        EXPECT_EQ(read->GetDeferred().m_Mode, 2);
        EXPECT_EQ(read->GetDeferred().m_Shader.GetInstanceID(), -30);
    }
}
} // namespace
