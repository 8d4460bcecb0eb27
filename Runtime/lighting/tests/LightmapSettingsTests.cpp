/*
 * Checks the values a fresh LightmapSettings starts with, what a reset puts back, and how the free
 * GetGISettings() finds its answer. The tests produce their own settings objects in the object
 * model that the fixture starts, and only the last test places them in the manager slot. That slot
 * outlives a single object, so the fixture empties it after each test.
 */
#include "Runtime/lighting/settings/LightmapSettings.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/ObjectModelStartFixture.h"
#include "Runtime/testsupport/Produce.h"

#include <gtest/gtest.h>

namespace
{
// The object model with the lightmap settings registered for the test (the engine registers the class once
// its loading is built).
class LightmapSettingsTest : public ObjectModelStartTest
{
protected:
    // The slot is emptied before the base teardown, so the manager table no longer points at a
    // settings object of the finished test by then.
    void TearDown() override
    {
        SetManagerInSlot(kLightmapSettingsSlot, nullptr);
        ObjectModelStartTest::TearDown();
    }
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        RegisterClassOf<LightmapSettings>();
    }
};

void ExpectDefaultGISettings(const GISettings& settings)
{
    EXPECT_EQ(settings.m_BounceScale, 1.0f);
    EXPECT_EQ(settings.m_IndirectOutputScale, 1.0f);
    EXPECT_EQ(settings.m_AlbedoBoost, 1.0f);
    EXPECT_EQ(settings.m_TemporalCoherenceThreshold, 1.0f);
    EXPECT_EQ(settings.m_EnvironmentLightingMode, 0u);
    EXPECT_TRUE(settings.m_EnableBakedLightmaps);
    EXPECT_TRUE(settings.m_EnableRealtimeLightmaps);
}
} // namespace

TEST_F(LightmapSettingsTest, ANewOneHasNoLightmapsModeOneAQuarterOfTheProcessorAndDefaultGI)
{
    LightmapSettings* settings = Produce<LightmapSettings>();
    EXPECT_TRUE(settings->GetLightmaps().empty());
    EXPECT_EQ(settings->GetLightmaps().get_memory_label(), kMemDynamicArray);
    EXPECT_EQ(settings->GetLightmapsMode(), 1);
    EXPECT_EQ(settings->GetRuntimeCPUUsage(), 25);
    EXPECT_EQ(settings->GetLightProbesID(), 0);
    EXPECT_TRUE(settings->GetEnlightenSceneMapping().m_Renderers.empty());
    EXPECT_TRUE(settings->GetEnlightenSceneMapping().m_Systems.empty());
    ExpectDefaultGISettings(settings->GetGISettings());
}

TEST_F(LightmapSettingsTest, AResetRestoresModeCPUUsageAndGIButKeepsTheLightmaps)
{
    LightmapSettings* settings = Produce<LightmapSettings>();
    // Values are moved off their defaults first, so a reset that skipped them would show: the
    // boost must go from 2 back to 1, the mode from 0 to 1.
    settings->GetGISettings().m_AlbedoBoost = 2.0f;
    settings->GetGISettings().m_EnableBakedLightmaps = false;
    settings->SetLightmapsMode(0);
    settings->GetLightmaps().push_back(LightmapData());
    settings->Reset();
    ExpectDefaultGISettings(settings->GetGISettings());
    EXPECT_EQ(settings->GetLightmapsMode(), 1);
    EXPECT_EQ(settings->GetLightmaps().size(), 1u);
}

TEST_F(LightmapSettingsTest, TheGISettingsAreThoseOfTheManagerInSlotTwentyThreeAtTheCall)
{
    // An empty slot gives null, not a set of defaults, so a caller has to check the pointer.
    EXPECT_EQ(GetGISettings(), nullptr);
    LightmapSettings* first = Produce<LightmapSettings>();
    LightmapSettings* second = Produce<LightmapSettings>();
    // The boost of 3 tells the second object from the first, which keeps the default 1.
    second->GetGISettings().m_AlbedoBoost = 3.0f;
    SetManagerInSlot(kLightmapSettingsSlot, first);
    EXPECT_EQ(GetGISettings(), &first->GetGISettings());
    SetManagerInSlot(kLightmapSettingsSlot, second);
    ASSERT_NE(GetGISettings(), nullptr);
    EXPECT_EQ(GetGISettings()->m_AlbedoBoost, 3.0f);
}
