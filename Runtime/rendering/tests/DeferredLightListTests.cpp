/*
 * Tests how the active lights are split into a main light and a list of other lights, and where
 * their shadows come from. Each test builds a set of active lights, passes it with the fixture's
 * default cull results and receiver bounds to the list builder, and reads back the records. A list
 * is released through the device after each build, which also makes it ready to be filled again.
 */
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/deferred/DeferredLightList.h"
#include "Runtime/rendering/shadows/ShadowMapCache.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Each pair is an instance ID and whether the light is outside the view. When hasMainLight is
// true, the first pair is the main light.
ActiveLights MakeLights(bool hasMainLight, std::vector<std::pair<int32_t, bool>> lights)
{
    ActiveLights active;
    active.hasMainLight = hasMainLight;
    for (const auto& [id, outside] : lights)
    {
        ActiveLight light;
        light.lightInstanceID = id;
        light.outsideView = outside;
        active.lights.push_back(light);
    }
    return active;
}

std::vector<int32_t> IDsOf(const DeferredLightList& list)
{
    std::vector<int32_t> ids;
    for (const DeferredLightRecord& record : list.lights)
        ids.push_back(record.light->lightInstanceID);
    return ids;
}

class DeferredLightListTest : public ::testing::Test
{
protected:
    DeferredLightListTest() { SetGfxDevice(&device); }
    // The global device pointer is cleared in the destructor body, which runs before the device
    // member is destroyed, so it never dangles.
    ~DeferredLightListTest() override { SetGfxDevice(nullptr); }

    RecordingGfxDevice device;
    CullResults results;
    MinMaxAABB receivers;
};

// The main light is kept apart to be drawn last; the other lights keep their active-light order, and those
// outside the view (kept only for their shadows and forward passes) are left out.
TEST_F(DeferredLightListTest, MainLightApartOthersInOrderWithoutOffscreenLights)
{
    // Light 1 becomes the main light and light 3 is dropped as outside the view, leaving 2 and 4.
    const ActiveLights active = MakeLights(true, {{1, false}, {2, false}, {3, true}, {4, false}});
    DeferredLightList list;
    BuildDeferredLightList(list, active, results, nullptr, receivers);
    ASSERT_NE(list.mainLight.light, nullptr);
    EXPECT_EQ(list.mainLight.light->lightInstanceID, 1);
    EXPECT_EQ(IDsOf(list), (std::vector<int32_t>{2, 4}));
    ReleaseDeferredLightList(list, device);
    EXPECT_TRUE(list.lights.empty());
    EXPECT_EQ(list.mainLight.light, nullptr);

    // With no main light flagged, the first light is not set apart: 5 stays at the head of the
    // list.
    const ActiveLights withoutMain = MakeLights(false, {{5, false}, {6, false}});
    BuildDeferredLightList(list, withoutMain, results, nullptr, receivers);
    EXPECT_EQ(list.mainLight.light, nullptr);
    EXPECT_EQ(IDsOf(list), (std::vector<int32_t>{5, 6}));
    ReleaseDeferredLightList(list, device);
}

// A light with cached shadows takes them and gets no new set-up; without quality settings nothing is set up.
TEST_F(DeferredLightListTest, CachedShadowsAreTakenInsteadOfANewMap)
{
    ShadowMapCache* cache = ShadowMapCache::Create();
    CachedShadowData data;
    data.cascadeCount = 2;
    // The key 2 is the second light's instance ID. Main light 1 has no entry, so its cached shadow
    // stays null below.
    ShadowMapCache::Insert(*cache, 2, data);
    ActiveLights active = MakeLights(true, {{1, false}, {2, false}});
    // Index 1 among the active lights becomes index 0 in the built list, because the main light is
    // held outside it.
    active.lights[1].shadowType = 1;
    DeferredLightList list;
    BuildDeferredLightList(list, active, results, cache, receivers);
    ASSERT_EQ(list.lights.size(), 1u);
    ASSERT_NE(list.lights[0].cachedShadow, nullptr);
    EXPECT_EQ(list.lights[0].cachedShadow->cascadeCount, 2);
    EXPECT_EQ(list.lights[0].shadowSetup, nullptr);
    EXPECT_EQ(list.mainLight.cachedShadow, nullptr);
    EXPECT_EQ(list.mainLight.shadowSetup, nullptr);
    // The list is released first, while the cache that supplied its shadow data still exists.
    ReleaseDeferredLightList(list, device);
    ShadowMapCache::Clear(*cache);
    ShadowMapCache::Destroy(cache);
}
} // namespace
