/*
 * Checks how the lights touching one object are divided into a main light, additive per-pixel
 * lights, vertex lights and spherical harmonics. Each test fills a SelectionScene with lights and
 * importances, runs the selection with a pixel light budget and flags, and reads the counts, fades
 * and light list of the resulting block. Additive lights come first in the list and vertex lights
 * follow.
 */
#include "LightingFixture.h"

#include "Runtime/lighting/lights/ForwardLightSelection.h"
#include "Runtime/lighting/lights/MainLight.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/loop/ForwardLightBlock.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Active lights of point lights at the origin (one light each) with the render modes, and a main directional
// light first when `withMain`.
struct SelectionScene
{
    ActiveLights active;
    std::vector<ObjectLightEntry> entries;
    ForwardLightBlock block;
    dynamic_array<const ActiveLight*> list = dynamic_array<const ActiveLight*>(kMemTempAlloc);

    void AddLight(Light& light, int32_t renderMode, float importance, int32_t bakeKind = 0)
    {
        ActiveLight record = MakeMainLightCandidate(light);
        record.position = light.GetWorldPosition();
        record.range = light.GetRange();
        record.renderMode = renderMode;
        record.bakeKind = bakeKind;
        // The entry names the light by index, so it must be made before the push, while the size
        // is still the new light's index.
        entries.push_back({static_cast<int32_t>(active.lights.size()), importance});
        active.lights.push_back(record);
    }
    void Select(int32_t budget, uint8_t flags = 0)
    {
        ForwardLightConfig config;
        config.flags = flags;
        config.pixelLightCount = budget;
        // No baked or culling data is needed for these cases; the box is a small one around the
        // origin and the results go to `block` and `list`.
        SelectForwardLights(entries.data(), entries.size(), active, nullptr,
                            AABB(Vector3f(), Vector3f(0.5f, 0.5f, 0.5f)), 0, config, block, list);
    }
    std::vector<const ActiveLight*> Lights() const
    {
        // The block's lights start at firstLight in the list and, with one object selected, run to
        // its end.
        return std::vector<const ActiveLight*>(list.begin() + static_cast<ptrdiff_t>(block.firstLight),
                                               list.end());
    }
    // Compared by address with the selection's results, so call it after the last AddLight: a push
    // may move the elements.
    const ActiveLight* At(size_t index) const { return &active.lights[index]; }
};

bool SelectionHarmonicsAreZero(const ForwardLightBlock& block)
{
    for (float value : block.sh)
        if (value != 0.0f)
            return false;
    return true;
}

using ForwardLightSelectionTest = LightingTest;
} // namespace

TEST_F(ForwardLightSelectionTest, TheBudgetBoundaryCrossFadesIntoTheFirstVertexLight)
{
    SelectionScene scene;
    for (float importance : {10.0f, 6.0f, 5.0f})
        scene.AddLight(NewLight(Light::kPoint, Vector3f(0.0f, 3.0f, 0.0f)), kLightRenderAutomatic,
                       importance);
    // With a budget of 2, lights 0 and 1 are additive. Light 1 stands on the boundary and is
    // listed again as a vertex light before light 2, so that its two parts can fade into each
    // other: the additive fade is 1 / 5.001, about 0.2.
    scene.Select(2);
    EXPECT_EQ(scene.block.additiveCount, 2);
    EXPECT_EQ(scene.block.vertexCount, 2);
    EXPECT_FLOAT_EQ(scene.block.additiveFade, (6.0f - 5.0f) / (10.0f - 5.0f + 0.001f));
    EXPECT_EQ(scene.block.vertexFade, 1.0f);
    EXPECT_EQ(scene.Lights(),
              (std::vector<const ActiveLight*>{scene.At(0), scene.At(1), scene.At(1), scene.At(2)}));

    SelectionScene important;
    important.AddLight(NewLight(Light::kPoint), kLightRenderImportant, 1010.0f);
    important.AddLight(NewLight(Light::kPoint), kLightRenderAutomatic, 6.0f);
    important.AddLight(NewLight(Light::kPoint), kLightRenderAutomatic, 5.0f);
    // With an important light in front there is no cross-fade: the additive fade stays 1 and the
    // boundary light is not repeated, which leaves light 2 as the one vertex light.
    important.Select(2);
    EXPECT_EQ(important.block.additiveFade, 1.0f);
    EXPECT_EQ(important.block.additiveCount, 2);
    EXPECT_EQ(important.block.vertexCount, 1);
}

TEST_F(ForwardLightSelectionTest, DirectionalLightsBecomeTheMainLightOrFoldIntoTheHarmonics)
{
    SelectionScene scene;
    scene.active.hasMainLight = true;
    scene.AddLight(NewLight(Light::kDirectional), kLightRenderAutomatic, 20.0f);
    scene.AddLight(NewLight(Light::kDirectional), kLightRenderNotImportant, 1.0f);
    scene.AddLight(NewLight(Light::kPoint), kLightRenderNotImportant, 0.5f);
    // The first directional light becomes the main light and takes no additive place. The second
    // goes into the harmonics and the point light into the vertex list, although the budget of 4
    // still has room, because both are marked not important.
    scene.Select(4);
    EXPECT_EQ(scene.block.mainLight, scene.At(0));
    EXPECT_EQ(scene.block.additiveCount, 0);
    EXPECT_EQ(scene.Lights(), (std::vector<const ActiveLight*>{scene.At(2)}));
    EXPECT_FALSE(SelectionHarmonicsAreZero(scene.block));

    // Render mode 2 is never the main light, even alone.
    SelectionScene dim;
    dim.AddLight(NewLight(Light::kDirectional), kLightRenderNotImportant, 1.0f);
    dim.Select(4);
    EXPECT_EQ(dim.block.mainLight, nullptr);
}

TEST_F(ForwardLightSelectionTest, LightmappedRenderersKeepOnlyPerPixelCandidatesAndVertexLitOnesTakeEight)
{
    SelectionScene scene;
    scene.AddLight(NewLight(Light::kDirectional), kLightRenderAutomatic, 20.0f, 0);
    scene.AddLight(NewLight(Light::kPoint), kLightRenderNotImportant, 2.0f, 1);
    scene.AddLight(NewLight(Light::kDirectional), kLightRenderNotImportant, 1.0f, 1);
    // With a lightmapped renderer and no budget nothing is left: no main light, no vertex light
    // and no harmonics, whichever bake kind the lights have.
    scene.Select(0, ForwardLightConfig::kLightmapped);
    EXPECT_EQ(scene.block.mainLight, nullptr);
    EXPECT_EQ(scene.block.vertexCount, 0);
    EXPECT_TRUE(SelectionHarmonicsAreZero(scene.block));

    SelectionScene candidate;
    candidate.AddLight(NewLight(Light::kDirectional), kLightRenderImportant, 1020.0f, 0);
    // An important light within the budget still lights a lightmapped renderer per pixel.
    candidate.Select(1, ForwardLightConfig::kLightmapped);
    EXPECT_EQ(candidate.block.additiveCount, 1);

    SelectionScene vertexLit;
    for (int32_t index = 0; index < 10; ++index)
        vertexLit.AddLight(NewLight(Light::kPoint), kLightRenderAutomatic, 10.0f - static_cast<float>(index));
    // Set on the stored record after it was added, since AddLight fills the record from the light.
    // The nine other lights still exceed the limit of eight.
    vertexLit.active.lights[9].outsideView = true;
    // The vertex-lit flag overrides the budget of 2: no light becomes additive and eight go to the
    // vertices.
    vertexLit.Select(2, ForwardLightConfig::kVertexLitSubShader);
    EXPECT_EQ(vertexLit.block.vertexCount, 8);
    EXPECT_EQ(vertexLit.block.additiveCount, 0);

    // Lights off the screen do not light forward renderers.
    SelectionScene offscreen;
    offscreen.AddLight(NewLight(Light::kPoint), kLightRenderAutomatic, 5.0f);
    offscreen.active.lights[0].outsideView = true;
    offscreen.Select(2);
    EXPECT_TRUE(offscreen.Lights().empty());
}
