/*
 * Checks the list of quality levels, the clamping of its values and the way a level is applied to
 * the engine. The first tests work on a bare QualitySettings object with the built-in levels. The
 * apply tests add recording services, whose log shows which subsystem calls were made and in what
 * order, and a test screen that holds a pending resolution request. They share a stored user
 * preference with the rest of the process, so the fixture removes it after each test.
 */
#include "Platform/Foundation/UserDefaults.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/player/screen/ScreenPlatform.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"
#include "support/RecordingServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Gives each caller its own copy of the built-in levels, which the tests use as reference values.
QualitySettings::LevelList DefaultLevels()
{
    QualitySettings::LevelList levels(kMemTempAlloc);
    QualitySettings::MakeDefaultLevels(levels);
    return levels;
}

TEST(QualitySettingsTest, DefaultLevels)
{
    const QualitySettings::LevelList levels = DefaultLevels();
    ASSERT_EQ(levels.size(), 6u);
    const char* names[] = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
    for (size_t index = 0; index < 6; ++index)
    {
        const QualitySetting& level = levels[index];
        EXPECT_EQ(level.name, names[index]);
        // Only the fastest level skips the largest mip level.
        EXPECT_EQ(level.textureQuality, index == 0 ? 1 : 0) << index;
        EXPECT_EQ(level.shadowProjection, 1);
        EXPECT_EQ(level.shadowNearPlaneOffset, 2.0f);
        // EXPECT_EQ compares floats exactly, so these literals must round to the very same values
        // as the defaults.
        EXPECT_EQ(level.shadowCascade2Split, 0.33333334f);
        EXPECT_EQ(level.shadowCascade4Split, Vector3f(0.06666667f, 0.2f, 0.46666667f));
        EXPECT_EQ(level.maximumLODLevel, 0);
    }

    // A new record is the "Fastest" level, byte for byte once stored.
    QualitySetting fresh;
    // The cast is needed because the list is const while WriteToBytes takes an object it could
    // modify. Comparing the stored bytes covers every stored field without naming each one.
    EXPECT_EQ(WriteToBytes(fresh), WriteToBytes(const_cast<QualitySetting&>(levels[0])));

    const QualitySetting& good = levels[3];
    EXPECT_EQ(good.pixelLightCount, 2);
    EXPECT_EQ(good.shadows, 2);
    EXPECT_EQ(good.shadowResolution, 1);
    EXPECT_EQ(good.shadowCascades, 2);
    EXPECT_EQ(good.shadowDistance, 40.0f);
    EXPECT_EQ(good.blendWeights, 2);
    EXPECT_EQ(good.anisotropicTextures, 1);
    EXPECT_EQ(good.antiAliasing, 0);
    EXPECT_EQ(good.vSyncCount, 1);
    EXPECT_FALSE(good.softParticles);
    EXPECT_TRUE(good.softVegetation && good.realtimeReflectionProbes && good.billboardsFaceCameraPosition);
    EXPECT_EQ(good.lodBias, 1.0f);
    EXPECT_EQ(good.particleRaycastBudget, 256);

    const QualitySetting& fantastic = levels[5];
    EXPECT_EQ(fantastic.pixelLightCount, 4);
    EXPECT_EQ(fantastic.shadowCascades, 4);
    EXPECT_EQ(fantastic.shadowDistance, 150.0f);
    EXPECT_EQ(fantastic.blendWeights, 4);
    EXPECT_EQ(fantastic.antiAliasing, 2);
    EXPECT_TRUE(fantastic.softParticles);
    EXPECT_EQ(fantastic.lodBias, 2.0f);
    EXPECT_EQ(fantastic.particleRaycastBudget, 4096);
}

// Reset replaces the levels and the index but not the stripped floor, so a floor set beforehand is
// still 3 afterwards.
TEST(QualitySettingsTest, ResetGivesSixLevelsWithFantasticInForceAndKeepsTheStrippedFloor)
{
    QualitySettings settings(kMemBaseObject, kCreateObjectDefault);
    settings.SetStrippedMaximumLODLevel(3);
    settings.Reset();
    EXPECT_EQ(settings.GetLevels().size(), 6u);
    EXPECT_EQ(settings.GetCurrentIndex(), 5);
    EXPECT_EQ(settings.GetCurrent().name, "Fantastic");
    EXPECT_EQ(settings.GetStrippedMaximumLODLevel(), 3);
}

// Plain ranges clamp to the nearer end, as with a texture quality of 11 becoming 10. Three fields
// accept only certain steps and round down to one: shadow cascades and blend weights to 1, 2 or 4,
// so 3 becomes 2, and anti-aliasing to 0, 2, 4 or 8, so 7 becomes 4. Distances, offsets and the
// LOD bias have only their lower end checked here.
TEST(QualitySettingsTest, ConsistencyClampsEveryFieldAndTheIndex)
{
    struct Case
    {
        const char* field;
        // Values pass through float so that integer and float fields fit one table; the integers
        // used are small enough to convert exactly.
        void (*set)(QualitySetting&, float);
        float (*get)(const QualitySetting&);
        std::vector<std::pair<float, float>> values; // stored, checked
    };
    const Case cases[] = {
        {"shadowCascades",
         [](QualitySetting& l, float v) { l.shadowCascades = int32_t(v); },
         [](const QualitySetting& l) { return float(l.shadowCascades); },
         {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {9, 4}}},
        {"blendWeights",
         [](QualitySetting& l, float v) { l.blendWeights = int32_t(v); },
         [](const QualitySetting& l) { return float(l.blendWeights); },
         {{0, 1}, {3, 2}, {5, 4}}},
        {"antiAliasing",
         [](QualitySetting& l, float v) { l.antiAliasing = int32_t(v); },
         [](const QualitySetting& l) { return float(l.antiAliasing); },
         {{-2, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 4}, {6, 4}, {7, 4}, {8, 8}, {16, 8}}},
        {"pixelLightCount",
         [](QualitySetting& l, float v) { l.pixelLightCount = int32_t(v); },
         [](const QualitySetting& l) { return float(l.pixelLightCount); },
         {{-1, 0}, {40, 40}}},
        {"shadows",
         [](QualitySetting& l, float v) { l.shadows = int32_t(v); },
         [](const QualitySetting& l) { return float(l.shadows); },
         {{-1, 0}, {3, 2}}},
        {"shadowResolution",
         [](QualitySetting& l, float v) { l.shadowResolution = int32_t(v); },
         [](const QualitySetting& l) { return float(l.shadowResolution); },
         {{-1, 0}, {4, 3}}},
        {"shadowProjection",
         [](QualitySetting& l, float v) { l.shadowProjection = int32_t(v); },
         [](const QualitySetting& l) { return float(l.shadowProjection); },
         {{-1, 0}, {2, 1}}},
        {"textureQuality",
         [](QualitySetting& l, float v) { l.textureQuality = int32_t(v); },
         [](const QualitySetting& l) { return float(l.textureQuality); },
         {{-1, 0}, {11, 10}}},
        {"anisotropicTextures",
         [](QualitySetting& l, float v) { l.anisotropicTextures = int32_t(v); },
         [](const QualitySetting& l) { return float(l.anisotropicTextures); },
         {{-1, 0}, {3, 3}, {4, 3}}},
        {"vSyncCount",
         [](QualitySetting& l, float v) { l.vSyncCount = int32_t(v); },
         [](const QualitySetting& l) { return float(l.vSyncCount); },
         {{-1, 0}, {5, 2}}},
        {"maximumLODLevel",
         [](QualitySetting& l, float v) { l.maximumLODLevel = int32_t(v); },
         [](const QualitySetting& l) { return float(l.maximumLODLevel); },
         {{-1, 0}, {8, 7}}},
        {"shadowDistance",
         [](QualitySetting& l, float v) { l.shadowDistance = v; },
         [](const QualitySetting& l) { return l.shadowDistance; },
         {{-10, 0}, {12.5f, 12.5f}}},
        {"shadowNearPlaneOffset",
         [](QualitySetting& l, float v) { l.shadowNearPlaneOffset = v; },
         [](const QualitySetting& l) { return l.shadowNearPlaneOffset; },
         {{-1, 0}}},
        {"lodBias",
         [](QualitySetting& l, float v) { l.lodBias = v; },
         [](const QualitySetting& l) { return l.lodBias; },
         {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}}},
    };
    for (const Case& c : cases)
    {
        for (const auto& [stored, checked] : c.values)
        {
            QualitySettings settings(kMemBaseObject, kCreateObjectDefault);
            settings.Reset();
            // Level 2 is not the one in force, as Reset selects 5, so this also shows that the
            // check reaches levels other than the current one.
            c.set(settings.GetLevels()[2], stored);
            settings.CheckConsistency();
            EXPECT_EQ(c.get(settings.GetLevels()[2]), checked) << c.field << " " << stored;
        }
    }

    // With six levels the index is held to 0 to 5: 9 becomes 5, -3 becomes 0 and 4 stays.
    for (const auto& [stored, checked] : {std::pair{9, 5}, {-3, 0}, {4, 4}})
    {
        QualitySettings settings(kMemBaseObject, kCreateObjectDefault);
        settings.Reset();
        settings.SetCurrentIndex(stored);
        settings.CheckConsistency();
        EXPECT_EQ(settings.GetCurrentIndex(), checked);
    }
}

// No Reset here, so the list starts empty. The level has to be added before the index is clamped:
// against one level, 4 becomes 0, while an empty list has no valid index at all.
TEST(QualitySettingsTest, ConsistencyGivesAnEmptyListTheGoodLevel)
{
    QualitySettings settings(kMemBaseObject, kCreateObjectDefault);
    settings.SetCurrentIndex(4);
    settings.CheckConsistency();
    ASSERT_EQ(settings.GetLevels().size(), 1u);
    EXPECT_EQ(settings.GetCurrentIndex(), 0);
    // The temporary list lives until the end of the full expression, so its fourth level can still
    // be read here.
    EXPECT_EQ(WriteToBytes(settings.GetLevels()[0]), WriteToBytes(DefaultLevels()[3]));
}

// Quality settings with recording subsystems and a screen.
class QualitySettingsApplyTest : public ::testing::Test
{
protected:
    void SetUp() override { settings.Reset(); }
    // The preference is stored outside the fixture, so a leftover would change which level a later
    // AwakeFromLoad selects.
    void TearDown() override { UserDefaults::Standard().RemoveValue(QualitySettings::kQualityPreferenceKey); }

    // Declared before the services because they write to it while they live; members are built in
    // this order and destroyed in reverse.
    std::vector<std::string> log;
    RecordingServices services{log};
    ScopedTestScreen scopedScreen;
    TestScreenManager& screen = scopedScreen.Get();
    QualitySettings settings{kMemBaseObject, kCreateObjectDefault};
};

// A preference wins over the stored index, and the winner is then clamped to the list. A stored 1
// with a preference of 40 gives 5, a stored 4 with a preference of -1 gives 0, and a stored 9
// without a preference gives 5.
TEST_F(QualitySettingsApplyTest, AwakeFromLoadSelectsThePreferredOrStoredLevelAndAppliesIt)
{
    const struct
    {
        int32_t stored;
        bool hasPreference;
        int32_t preference;
        int32_t selected;
    } cases[] = {{1, false, 0, 1}, {9, false, 0, 5}, {-3, false, 0, 0},
                 {1, true, 2, 2},  {4, true, -1, 0}, {1, true, 40, 5}};
    for (const auto& c : cases)
    {
        if (c.hasPreference)
            UserDefaults::Standard().SetValue(QualitySettings::kQualityPreferenceKey, c.preference);
        else
            UserDefaults::Standard().RemoveValue(QualitySettings::kQualityPreferenceKey);
        settings.SetCurrentIndex(c.stored);
        // Cleared for each case, so the log checked after the loop holds the calls of the last one
        // only.
        log.clear();
        settings.AwakeFromLoad(kAwakeLoadedFromFile);
        EXPECT_EQ(settings.GetCurrentIndex(), c.selected) << c.stored << " " << c.preference;
    }
    // The last case applied "Fantastic".
    EXPECT_THAT(log, ElementsAre("SetAnisoLimit 2", "SetMasterTextureLimit 0 reload", "SetLODBias 2.000000",
                                 "SetMaximumLODLevel 0"));
}

// The level sent on is the larger of the quality level's own value and the floor: 0 against 2
// gives 2, and 5 against 2 gives 5. The floor raises low values but does not replace higher ones.
TEST_F(QualitySettingsApplyTest, TheStrippedFloorRaisesTheMaximumLODLevel)
{
    settings.SetCurrentIndex(0);
    settings.SetStrippedMaximumLODLevel(2);
    // The first argument is the index of the previous level; -1 stands for none.
    settings.ApplySettings(-1, false);
    EXPECT_THAT(log, ElementsAre("SetAnisoLimit 0", "SetMasterTextureLimit 1 reload", "SetLODBias 0.300000",
                                 "SetMaximumLODLevel 2"));
    log.clear();
    settings.GetLevels()[0].maximumLODLevel = 5;
    settings.ApplySettings(-1, false);
    EXPECT_EQ(log.back(), "SetMaximumLODLevel 5");
}

TEST_F(QualitySettingsApplyTest, VSyncChangesRequestTheScreenModeAgain)
{
    screen.refreshRate = 60;

    settings.SetCurrentIndex(3); // "Good" holds 1
    // Setting the value already held makes no request, so there is nothing pending for
    // ApplyPendingResolution to apply.
    settings.SetVSyncCount(1);
    EXPECT_FALSE(screen.ApplyPendingResolution());

    // 5 differs from 2 before it is clamped to 2.
    settings.GetLevels()[3].vSyncCount = 2;
    // The comparison uses the raw argument, so a request is made even though the level holds 2
    // both before and after. It carries the screen's present size, mode and refresh rate.
    settings.SetVSyncCount(5);
    EXPECT_EQ(settings.GetCurrent().vSyncCount, 2);
    EXPECT_EQ(screen.GetPendingWidth(), 640);
    EXPECT_EQ(screen.GetPendingFullScreen(), 0);
    EXPECT_EQ(screen.GetPendingRefreshRate(), 60);

    // A pending request keeps its values; the others come from the screen as it is.
    screen.RequestResolution(1024, -1, 1, -1);
    // In the request above -1 marks a value left open. Here the open height and refresh rate are
    // filled with the screen's 480 and 60, while the width of 1024 and the full-screen mode stay
    // as requested.
    settings.ReapplyScreenMode();
    EXPECT_EQ(screen.GetPendingWidth(), 1024);
    EXPECT_EQ(screen.GetPendingHeight(), 480);
    EXPECT_EQ(screen.GetPendingFullScreen(), 1);
    EXPECT_EQ(screen.GetPendingRefreshRate(), 60);

    // The expensive apply re-requests only when anti-aliasing or vertical sync differ from the previous
    // level.
    screen.ApplyPendingResolution();
    // The pending request has just been applied, so anything found pending below comes from
    // ApplySettings. Moving from level 4 to 5 changes neither value.
    settings.SetCurrentIndex(5);
    settings.ApplySettings(4, true);
    EXPECT_FALSE(screen.ApplyPendingResolution());
    // Level 3 has anti-aliasing 0 and level 5 has 2, which is enough for a new request.
    settings.ApplySettings(3, true);
    EXPECT_TRUE(screen.ApplyPendingResolution());
}

// The setter clamps by itself, without a call to CheckConsistency, and it has an effect at once on
// the level in force.
TEST(QualitySettingsShadowTest, NegativeShadowDistanceStoresZero)
{
    QualitySettings settings(kMemBaseObject, kCreateObjectDefault);
    settings.Reset();
    settings.SetShadowDistance(-5.0f);
    EXPECT_EQ(settings.GetShadowDistance(), 0.0f);
    settings.SetShadowDistance(33.0f);
    EXPECT_EQ(settings.GetShadowDistance(), 33.0f);
}
} // namespace
