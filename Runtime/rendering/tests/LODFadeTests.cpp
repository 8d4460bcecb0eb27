/*
 * Covers how a renderer's fade follows from the levels it is in and the levels its group shows,
 * and the upkeep of the renderer lists behind that. Level sets are bit masks throughout, with bit
 * n for level n.
 */
#include "Runtime/rendering/lod/LODFade.h"
#include "Runtime/rendering/lod/LODGroupRenderers.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ComputeLODFade, Cases)
{
    struct Case
    {
        uint32_t rendererLevels;
        uint8_t mask;
        float fade;
        float expected;
    };
    // With one level shown, a positive fade comes back negated and a negative one as 0, whichever
    // level the renderer is in. In a cross-fade the result keeps away from 0, 0.5 and 1 by 0.0001.
    // Mask 12 is levels 2 and 3, so a renderer in level 3 at fade 0.75 gets 1 - 0.75 = 0.25.
    const Case cases[] = {
        // In no LOD group.
        {0, 1, 0.3f, 0.0f},
        // One level shown.
        {1, 1, 0.3f, -0.3f},
        {1, 1, -0.2f, 0.0f},
        {2, 1, 0.3f, -0.3f},
        // In both levels of a cross-fade, or in every level shown.
        {3, 3, 0.3f, 0.0f},
        {7, 6, 0.3f, 0.0f},
        // Levels 0 and 1 cross-fading: the coarser level's renderers take 1 - fade.
        {2, 3, 0.3f, 0.7f},
        {1, 3, 0.3f, 0.3f},
        {1, 3, 0.0f, 0.0001f},
        {1, 3, 0.5f, 0.4999f},
        {1, 3, 0.50001f, 0.5001f},
        {1, 3, 1.0f, 0.9999f},
        {4, 12, 0.0f, 0.0001f},
        {8, 12, 0.75f, 0.25f},
    };
    for (const Case& test : cases)
    {
        // The group asked for is index 1, so the tested values go in the second place and entry 0
        // is filler.
        const uint8_t masks[] = {0, test.mask};
        const float fades[] = {0.0f, test.fade};
        EXPECT_FLOAT_EQ(ComputeLODFade(1, test.rendererLevels, masks, fades), test.expected)
            << "levels " << test.rendererLevels << ", mask " << int(test.mask) << ", fade " << test.fade;
    }
}

TEST(LODGroupRenderers, RemovalMovesTheLastRendererIntoPlace)
{
    LODRendererList renderers{10, 20, 30, 40};
    // The order is not kept: 40 takes the place of 20. Removing the last entry just shortens the
    // list, and an index past the end, 7 here, changes nothing.
    RemoveLODRenderer(renderers, 1);
    EXPECT_EQ(std::vector<int32_t>(renderers.begin(), renderers.end()), (std::vector<int32_t>{10, 40, 30}));
    RemoveLODRenderer(renderers, 2);
    RemoveLODRenderer(renderers, 7);
    EXPECT_EQ(std::vector<int32_t>(renderers.begin(), renderers.end()), (std::vector<int32_t>{10, 40}));
}

TEST(LODGroupRenderers, MembershipHasABitPerLevelHoldingTheRenderer)
{
    const LODRendererList levels[] = {{10, 20}, {20}, {30}, {20, 40}};
    struct Case
    {
        int32_t renderer;
        uint32_t levels;
    };
    // Renderer 20 is in levels 0, 1 and 3, giving 0b1011. Renderer 50 is in none and gets 0, yet
    // the group index is still filled in.
    const Case cases[] = {{10, 0b0001}, {20, 0b1011}, {30, 0b0100}, {50, 0}};
    for (const Case& test : cases)
    {
        const LODMembership membership = ComputeLODMembership(3, levels, 4, test.renderer);
        EXPECT_EQ(membership.groupIndex, 3u);
        EXPECT_EQ(membership.levels, test.levels) << test.renderer;
    }
}
