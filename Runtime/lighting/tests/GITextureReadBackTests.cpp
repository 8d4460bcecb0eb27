/*
 * Checks the two helpers behind GI texture read-back that need no running manager: the key that
 * tells whether a fetched texture is out of date, and the count of a system's input points.
 */
#include "Platform/Enlighten/KitHeaders.h"
#include "Platform/Enlighten/KitObjects.h"
#include "Runtime/lighting/gi/GITextureReadBack.h"
#include "Runtime/lighting/gi/RadiosityData.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
Hash128 System(uint8_t first)
{
    Hash128 guid = {};
    guid.bytes[0] = first;
    return guid;
}

bool SameKey(const Hash128& a, const Hash128& b)
{
    return std::memcmp(a.bytes, b.bytes, sizeof(a.bytes)) == 0;
}

// An albedo issue moves the albedo counter, an atlas upload the output counter: each changes only the keys
// of the textures that follow it.
TEST(GITextureReadBackTest, EachCounterChangesOnlyTheKeysOfTheTexturesThatFollowIt)
{
    // Each type follows one of the two counters, so a row's flag settles both checks: what must
    // change with one counter must stay with the other.
    const struct
    {
        int32_t type;
        bool followsAlbedo;
    } cases[] = {{kGITextureAlbedo, true},
                 {kGITextureEmission, true},
                 {kGITextureIrradiance, false},
                 {kGITextureDirectionality, false},
                 {kGITextureInputLighting, false}};
    for (const auto& entry : cases)
    {
        // The starting point is albedo counter 5 and output counter 9; each check below moves one
        // input.
        const Hash128 before = GetGITextureKey(System(3), entry.type, 5, 9);
        EXPECT_EQ(!SameKey(before, GetGITextureKey(System(3), entry.type, 6, 9)), entry.followsAlbedo)
            << entry.type;
        EXPECT_EQ(!SameKey(before, GetGITextureKey(System(3), entry.type, 5, 10)), !entry.followsAlbedo)
            << entry.type;
        EXPECT_TRUE(SameKey(before, GetGITextureKey(System(3), entry.type, 5, 9))) << entry.type;
        EXPECT_FALSE(SameKey(before, GetGITextureKey(System(4), entry.type, 5, 9))) << entry.type;
    }
    // Both follow the albedo counter, so the type itself has to be part of the key.
    EXPECT_FALSE(SameKey(GetGITextureKey(System(3), kGITextureAlbedo, 5, 9),
                         GetGITextureKey(System(3), kGITextureEmission, 5, 9)));
}

TEST(GITextureReadBackTest, InputPointsAreCountedOnlyForASystemWithItsWorkspace)
{
    // -1 means no data, for a missing system and for one without a workspace alike.
    EXPECT_EQ(GetInputPointCount(nullptr), -1);
    SystemRadiosityData system;
    EXPECT_EQ(GetInputPointCount(&system), -1);
    Enlighten::InputWorkspace workspace = {};
    Enlighten::InputWorkspaceDebugPoint points[10] = {};
    // The block gives its size in bytes, and 10 comes from dividing that by the size of one point.
    workspace.blocks[0] = {points, sizeof(points), 1, 0};
    system.inputWorkspace = &workspace;
    EXPECT_EQ(GetInputPointCount(&system), 10);
}
} // namespace
