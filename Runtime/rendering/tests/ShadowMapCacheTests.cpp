/*
 * Checks how the shadow map cache stores data per light and which calls destroy the maps, by
 * counting the surface destructions that a recording device logs. The fixture installs that device
 * globally, and WithMap supplies entries with real surfaces.
 */
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/shadows/ShadowMapCache.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
class ShadowMapCacheTest : public ::testing::Test
{
protected:
    ShadowMapCacheTest() { SetGfxDevice(&device); }
    ~ShadowMapCacheTest() override
    {
        // Done while the device is still installed. A test that destroys the cache itself must set
        // the pointer to null, or it would be destroyed twice.
        ShadowMapCache::Destroy(cache);
        SetGfxDevice(nullptr);
    }

    size_t SurfacesDestroyed() const
    {
        // Finding the text at position 0 means the logged call starts with it, whatever arguments
        // follow.
        return static_cast<size_t>(std::count_if(device.calls.begin(), device.calls.end(),
                                                 [](const std::string& call)
                                                 { return call.rfind("DestroyRenderSurface", 0) == 0; }));
    }
    // Data whose map is a real target of the device.
    CachedShadowData WithMap()
    {
        CachedShadowData data;
        EXPECT_TRUE(CreateShadowMapTarget(device, 8, 8, data.shadowMap));
        // Drops the calls that made the map, so a test sees only what happens afterwards.
        device.calls.clear();
        return data;
    }

    RecordingGfxDevice device;
    ShadowMapCache* cache = ShadowMapCache::Create();
};
} // namespace

TEST_F(ShadowMapCacheTest, ALightKeepsItsFirstDataAndLightZeroIsAnEntryLikeAnyOther)
{
    CachedShadowData first;
    first.cascadeCount = 2;
    CachedShadowData second;
    second.cascadeCount = 4;
    EXPECT_EQ(ShadowMapCache::Find(*cache, 0), nullptr);
    EXPECT_TRUE(ShadowMapCache::Insert(*cache, 0, first));
    // The second insert is refused and changes nothing, so the count read back below is still 2.
    EXPECT_FALSE(ShadowMapCache::Insert(*cache, 0, second));
    EXPECT_TRUE(ShadowMapCache::Insert(*cache, 12, second));
    ASSERT_NE(ShadowMapCache::Find(*cache, 0), nullptr);
    EXPECT_EQ(ShadowMapCache::Find(*cache, 0)->cascadeCount, 2);
    EXPECT_EQ(ShadowMapCache::Find(*cache, 12)->cascadeCount, 4);
    EXPECT_EQ(ShadowMapCache::Find(*cache, 13), nullptr);
}

TEST_F(ShadowMapCacheTest, ClearingDestroysOnlyTheMapsThatExistAndEmptiesTheCache)
{
    // These entries have no surfaces, so clearing them must not reach the device.
    ShadowMapCache::Insert(*cache, 1, CachedShadowData{});
    ShadowMapCache::Insert(*cache, 2, CachedShadowData{});
    ShadowMapCache::Clear(*cache);
    EXPECT_EQ(SurfacesDestroyed(), 0u);
    EXPECT_EQ(cache->Size(), 0u);

    ShadowMapCache::Insert(*cache, 1, WithMap());
    ShadowMapCache::Insert(*cache, 2, CachedShadowData{});
    ShadowMapCache::Clear(*cache);
    EXPECT_EQ(SurfacesDestroyed(), 2u) << "the map's colour and depth surfaces";
    EXPECT_EQ(ShadowMapCache::Find(*cache, 1), nullptr);
}

TEST_F(ShadowMapCacheTest, DestroyingTheCacheLeavesTheMapsOfItsEntriesAndAcceptsNull)
{
    CachedShadowData data = WithMap();
    ShadowMapCache::Insert(*cache, 5, data);
    ShadowMapCache::Destroy(cache);
    cache = nullptr;
    ShadowMapCache::Destroy(nullptr);
    EXPECT_EQ(SurfacesDestroyed(), 0u);
    // The cache held a copy of the data and left the surfaces alone, so the test destroys them
    // through its own copy.
    DestroyShadowMapTarget(device, data.shadowMap);
}
