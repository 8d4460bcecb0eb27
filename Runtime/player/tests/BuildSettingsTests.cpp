/*
 * Tests how the build settings name and find scenes, from two sources: settings read from bytes
 * laid out by hand, and settings the engine creates when the main data file holds none. ReadScenes
 * writes the whole stored form, so the order of its writes must match the order in which the
 * settings read their fields. The scene tests then go through tables of input and expected answer,
 * with indices on both sides of the valid range.
 */
#include "Runtime/foundation/strings/VersionNumber.h"
#include "Runtime/objects/managers/ManagerLoading.h"
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "support/PlayerClassesFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Settings read from a stored form holding only these scenes (empty lists, no flags, version "2.0").
class BuildSettingsScenesTest : public ::testing::Test
{
protected:
    void ReadScenes(const std::vector<std::string>& scenes)
    {
        StreamBytes bytes;
        bytes.Add<int32_t>(static_cast<int32_t>(scenes.size()));
        for (const std::string& scene : scenes)
            bytes.AddString(scene);
        bytes.Add<int32_t>(0);
        for (int flag = 0; flag < BuildSettings::kFlagCount; ++flag)
            bytes.Add<uint8_t>(0);
        bytes.AddString("2.0").AddString("").Add<int32_t>(0).Add<int32_t>(0).Add<int32_t>(0);
        // The reader must use up exactly the bytes written, or the layouts differ. The ASSERT
        // leaves only this helper, so the awake step is skipped but the calling test goes on.
        ASSERT_EQ(ReadFromBytes<StreamReadTransfer>(settings, bytes.Bytes()), bytes.Bytes().size());
        settings.AwakeFromLoad(kAwakeLoadedFromFile);
    }

    BuildSettings settings{kMemBaseObject, kCreateObjectDefault};
};

TEST_F(BuildSettingsScenesTest, TheFirstSceneIsInMainDataAndTheOthersInNumberedLevelFiles)
{
    ReadScenes({"Assets/A.unity", "Assets/B.unity", "Assets/C.unity"});
    // Scene 0 is in the main data file, so a later scene n is in "level" plus n - 1: index 2 gives
    // "level1". With three scenes, 3 and -1 are out of range.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "mainData"}, {1, "level0"}, {2, "level1"}, {3, ""}, {-1, ""},
    };
    for (const auto& [index, file] : cases)
        EXPECT_EQ(settings.GetLevelFileName(index), file) << index;
    EXPECT_EQ(settings.GetNumericVersion(), static_cast<int32_t>(VersionStringToNumber("2.0")));
}

TEST_F(BuildSettingsScenesTest, ABuildWithoutScenesHasOneUnnamedSceneInMainData)
{
    ReadScenes({});
    EXPECT_EQ(settings.GetSceneCount(), 1);
    EXPECT_EQ(settings.GetLevelFileName(0), "mainData");
    EXPECT_EQ(settings.GetSceneName(0), "");
    EXPECT_EQ(settings.GetLevelFileName(1), "");
}

TEST_F(BuildSettingsScenesTest, ScenesAreFoundByTheirBareNameInAnyLetterCaseFirstMatchFirst)
{
    ReadScenes(
        {"Assets/Scenes/Menu.unity", "Levels/Forest Path.scene", "Other/MENU.unity", "v1.2.unity", "Bare"});
    // Only the last extension is cut, so "v1.2.unity" keeps its inner dot and gives "v1.2".
    const std::pair<int32_t, const char*> names[] = {
        {0, "Menu"}, {1, "Forest Path"}, {2, "MENU"}, {3, "v1.2"}, {4, "Bare"}, {5, ""}, {-1, ""},
    };
    for (const auto& [index, name] : names)
        EXPECT_EQ(settings.GetSceneName(index), name) << index;

    // The search compares whole bare names: "menu" fits scenes 0 and 2 and gives 0, while the
    // partial name "Forest", a name with its folder or one with ".unity" gives -1.
    const std::pair<const char*, int32_t> searches[] = {
        {"menu", 0},        {"FOREST path", 1},         {"v1.2", 3},    {"bare", 4},
        {"Menu.unity", -1}, {"Assets/Scenes/Menu", -1}, {"Forest", -1}, {"", -1},
    };
    for (const auto& [name, index] : searches)
        EXPECT_EQ(settings.FindSceneIndex(name), index) << name;
}

// The settings as the engine makes them when the main data file holds none.
class BuildSettingsCreatedFromCodeTest : public PlayerClassesTest
{
};

TEST_F(BuildSettingsCreatedFromCodeTest, TheyCarryVersionOneSixAndTheThreeSwitches)
{
    EXPECT_EQ(FindBuildSettings(), nullptr);
    // The mask has only the build settings' bit set, so no other manager is asked for.
    PlayerLoadGlobalManagers("mainData", 1u << kBuildSettingsSlot);
    ASSERT_NE(FindBuildSettings(), nullptr);
    const BuildSettings& settings = GetBuildSettings();

    EXPECT_EQ(settings.GetVersion(), "1.6.0");
    EXPECT_EQ(settings.GetNumericVersion(), static_cast<int32_t>(VersionStringToNumber("1.6.0")));
    EXPECT_TRUE(settings.GetEnableDynamicBatching());
    EXPECT_TRUE(settings.GetIsDebugBuild());
    EXPECT_TRUE(settings.GetUsesOnMouseEvents());
    EXPECT_TRUE(settings.GetPreloadedPlugins().empty());
    EXPECT_TRUE(settings.GetRuntimeClassHashes().empty());
    EXPECT_TRUE(settings.GetGraphicsAPIs().empty());
    EXPECT_EQ(settings.GetLevelFileName(0), "mainData");
    EXPECT_STREQ(settings.GetName(), "BuildSettings");
}
} // namespace
