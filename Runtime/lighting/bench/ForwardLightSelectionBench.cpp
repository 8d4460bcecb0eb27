// SelectForwardLights for 1,000 renderers of eight point lights each (importances falling, budget 2, ambient
// harmonics given), against a loop written here that applies the same budget, boundary fades and harmonics
// additions inline to plain arrays, deciding each light's place from the same data. Built by the normal
// build, run by hand: build/Runtime/lighting/oxlen_forward_light_selection_bench (by default 3 repetitions,
// interleaved, medians compared). Target: the selection at most 1.5x the loop.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/math/SphericalHarmonics.h"
#include "Runtime/lighting/lights/ForwardLightSelection.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/lighting/startup/LightingStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/loop/ForwardLightBlock.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
// Each timed pass covers this many renderers, and both sides report the count as items, so their
// throughput reads as renderers per second.
constexpr int32_t kSelectionRendererCount = 1000;
constexpr int32_t kSelectionLightsPerRenderer = 8;
// Passed to the library as pixelLightCount and read directly by the loop, so that both sides work
// to one limit.
constexpr int32_t kSelectionBudget = 2;

// Handed to StartObjectModel as its class registration callback, whose context argument is not
// needed here. It covers the classes the scene produces: RenderSettings, GameObject, Transform and
// Light.
void RegisterSelectionBenchClasses(void*)
{
    RegisterObjectModelClasses();
    RegisterTextureClass();
    RegisterTexture2DClass();
    RegisterCubemapClass();
    RegisterMaterialClass();
    RegisterRenderSettingsClass();
    RegisterLightClass();
}

// One read-only input for both sides. The library reads active, the loop reads the parallel arrays
// below, and both share entries, bounds and ambient. One light index addresses active.lights and
// every parallel array, so all of them must be filled in the same order.
struct SelectionBenchScene
{
    ActiveLights active;
    // Flat storage: renderer r owns the eight entries from r * 8, so renderer 3 has entries 24 to
    // 31, sorted by falling importance.
    std::vector<ObjectLightEntry> entries;
    std::vector<AABB> bounds;
    // Three colour channels of nine harmonics coefficients each, one channel after the other.
    float ambient[27] = {};
    // The loop's plain copies of each light: position, final colour, range, type, render mode, off screen.
    std::vector<Vector3f> positions;
    std::vector<ColorRGBA> colors;
    std::vector<float> ranges;
    std::vector<int32_t> types;
    std::vector<int32_t> renderModes;
    // Bytes rather than bool, because std::vector<bool> packs bits and would add masking to every
    // read in the timed loop.
    std::vector<uint8_t> outsideView;
};

// Builds the scene on the first call and returns the same one afterwards. The object model must be
// running by then, since the lights are real engine objects. The scene is never freed, so
// references to it and pointers into active.lights stay valid until the process ends.
const SelectionBenchScene& GetSelectionScene()
{
    static const SelectionBenchScene* scene = []
    {
        SelectionBenchScene* made = new SelectionBenchScene();
        SetManagerInSlot(kRenderSettingsSlot, Produce<RenderSettings>());
        // The 64 lights form an 8 by 8 grid, 3 units apart in x and 1 in z, at height 2. Light 13
        // lands at (15, 2, -1).
        for (int32_t index = 0; index < 64; ++index)
        {
            GameObject* gameObject = Produce<GameObject>();
            gameObject->Reset();
            Transform* transform = Produce<Transform>();
            transform->Reset();
            gameObject->AddComponentInternal(transform);
            transform->SetPosition(
                Vector3f(static_cast<float>(index % 8) * 3.0f, 2.0f, -static_cast<float>(index / 8)));
            Light* light = Produce<Light>();
            light->Reset();
            light->SetType(Light::kPoint);
            light->SetRange(8.0f);
            gameObject->AddComponentInternal(light);
            gameObject->Activate();
            // Done before the record and the plain arrays copy the light's values, so that both
            // sides start from the same state.
            light->UpdateDerivedValues();
            // The record as culling fills it for the selection.
            ActiveLight record;
            record.lightInstanceID = light->GetInstanceID();
            record.lightType = Light::kPoint;
            record.position = light->GetWorldPosition();
            record.range = light->GetRange();
            record.finalColor = light->GetFinalColor();
            made->active.lights.push_back(record);
            made->positions.push_back(light->GetWorldPosition());
            made->colors.push_back(light->GetFinalColor());
            made->ranges.push_back(light->GetRange());
            // Type, render mode and visibility come from the record, not the light, so whatever
            // defaults the record carries apply to both sides alike.
            made->types.push_back(record.lightType);
            made->renderModes.push_back(record.renderMode);
            made->outsideView.push_back(record.outsideView ? 1 : 0);
        }
        for (int32_t renderer = 0; renderer < kSelectionRendererCount; ++renderer)
        {
            // Steps of 7 reach at most 49, so a renderer's eight lights are distinct even after
            // wrapping at 64. Renderer 60's slot 1 is light 67 % 64 = 3, with importance 9.
            // Importances run from 10 down to 3.
            for (int32_t slot = 0; slot < kSelectionLightsPerRenderer; ++slot)
                made->entries.push_back({(renderer + slot * 7) % 64, 10.0f - static_cast<float>(slot)});
            made->bounds.push_back(
                AABB(Vector3f(static_cast<float>(renderer % 20), 0.0f, 0.0f), Vector3f(0.5f, 0.5f, 0.5f)));
        }
        // Sets coefficients 0, 9 and 18, the constant term of each channel, which gives a uniform
        // grey ambient.
        for (int32_t index = 0; index < 27; index += 9)
            made->ambient[index] = 0.2f;
        return made;
    }();
    return *scene;
}

void SelectionWithTheLibrary(benchmark::State& state)
{
    const SelectionBenchScene& scene = GetSelectionScene();
    ForwardLightConfig config;
    config.pixelLightCount = kSelectionBudget;
    config.ambientProbe = scene.ambient;
    dynamic_array<const ActiveLight*> list(kMemTempAlloc);
    // Allocated outside the timed loop and overwritten on each pass, so the blocks' allocation is
    // not measured.
    std::vector<ForwardLightBlock> blocks(kSelectionRendererCount);
    for (auto _ : state)
    {
        // Cleared once per pass, so the list serves all the renderers of that pass; SidesAgree
        // clears it per renderer because it indexes from zero.
        list.clear();
        for (int32_t renderer = 0; renderer < kSelectionRendererCount; ++renderer)
            SelectForwardLights(scene.entries.data() + renderer * kSelectionLightsPerRenderer,
                                kSelectionLightsPerRenderer, scene.active, nullptr, scene.bounds[renderer], 0,
                                config, blocks[renderer], list);
        // Makes the results count as used, so the compiler cannot drop the work being timed.
        benchmark::DoNotOptimize(list.data());
        benchmark::DoNotOptimize(blocks.data());
    }
    state.SetItemsProcessed(state.iterations() * kSelectionRendererCount);
}

// The same selection written inline over plain arrays, as a user who knows the data would write it: no main
// light and no lightmaps; the lights in importance order, skipped when off the screen; directional ones into
// the harmonics, important ones per pixel, automatic ones per pixel within the budget, the rest per vertex up
// to four and then into the harmonics at their attenuation; at the budget's boundary the cross-fade, its
// light repeated first among the vertex lights (the fourth falling off), and the vertex boundary's fade.
// One renderer's answer in the loop's plain form.
struct LoopSelection
{
    // Indices into the scene's light arrays: pixelCount per-pixel lights first, then vertexCount
    // vertex lights. During a cross-fade the last per-pixel light appears again as the first
    // vertex light.
    int32_t lights[kSelectionLightsPerRenderer] = {};
    int32_t pixelCount = 0;
    int32_t vertexCount = 0;
    // 1 stands for no fade, for this and for vertexFade.
    float pixelFade = 1.0f;
    float vertexFade = 1.0f;
    float sh[27] = {};
};

// Drops off-screen lights, sorts the rest into per-pixel, vertex and harmonics, then applies the
// two boundary fades. Entries of out.lights past the two counts are not written, so readers must
// stay within the counts.
void SelectInLoop(const SelectionBenchScene& scene, int32_t renderer, LoopSelection& out)
{
    const ObjectLightEntry* entries = scene.entries.data() + renderer * kSelectionLightsPerRenderer;
    const AABB& box = scene.bounds[renderer];
    SphericalHarmonicsL2 folded;
    std::copy(scene.ambient, scene.ambient + 27, folded.sh);
    // Adds one light to the harmonics as a directional light shining from its position towards the
    // box centre. For renderer 0, light 42 at (6, 2, -5) has a squared distance of 65, so with
    // range 8 its attenuation is 1 / (1 + 25 / 64 * 65), about 0.038.
    const auto fold = [&](int32_t light, float weight)
    {
        const Vector3f toLight = scene.positions[light] - box.m_Center;
        const float distanceSquared = Dot(toLight, toLight);
        const float length = std::sqrt(distanceSquared);
        // A light at the box centre has no direction; the zero vector avoids dividing by zero.
        const Vector3f direction = length < 1e-5f ? Vector3f() : toLight * (1.0f / length);
        const float sizeSquared = Dot(box.m_Extent, box.m_Extent);
        const float range = scene.ranges[light];
        float attenuation = 1.0f / (1.0f + 25.0f / (range * range) * std::max(distanceSquared, sizeSquared));
        if (sizeSquared > range * range)
            attenuation *= range * range / sizeSquared;
        const float scale = attenuation * weight;
        const ColorRGBA& color = scene.colors[light];
        folded.AddDirectionalLight(
            direction, ColorRGBA(color.r * scale, color.g * scale, color.b * scale, color.a * scale));
    };

    int32_t kept[kSelectionLightsPerRenderer];
    float importance[kSelectionLightsPerRenderer];
    int32_t keptCount = 0;
    for (int32_t slot = 0; slot < kSelectionLightsPerRenderer; ++slot)
    {
        if (scene.outsideView[entries[slot].lightIndex])
            continue;
        kept[keptCount] = entries[slot].lightIndex;
        importance[keptCount] = entries[slot].importance;
        ++keptCount;
    }
    // Tells how far light p stands above its successor, relative to the gap between its two
    // neighbours. Importances 10, 9, 8 around p = 1 give 1 / 2.001, about 0.5. It returns -1 for
    // no fade when p lacks a neighbour.
    const auto boundaryFade = [&](int32_t p)
    {
        if (p < 1 || p + 1 >= keptCount)
            return -1.0f;
        const float span = importance[p - 1] - importance[p + 1];
        // Written as a negated comparison so that a NaN span also ends in no fade.
        if (!(span < 1000.0f))
            return -1.0f;
        // The added 0.001 keeps the divisor above zero when all three importances are equal; the
        // fade is then 0.
        return std::clamp((importance[p] - importance[p + 1]) / (span + 0.001f), 0.0f, 1.0f);
    };

    int32_t pixel[kSelectionLightsPerRenderer];
    int32_t pixelCount = 0;
    int32_t vertex[4];
    int32_t vertexCount = 0;
    int32_t boundary = -1;
    for (int32_t position = 0; position < keptCount; ++position)
    {
        const int32_t light = kept[position];
        const int32_t mode = scene.renderModes[light];
        if (scene.types[light] == kLightDirectional)
            fold(light, 1.0f);
        else if (mode == kLightRenderImportant ||
                 (mode == kLightRenderAutomatic && pixelCount < kSelectionBudget))
        {
            pixel[pixelCount++] = light;
            // Remembers where an automatic light took the last place in the budget. An important
            // light filling that place sets no boundary, so no cross-fade follows.
            if (pixelCount == kSelectionBudget && mode != kLightRenderImportant)
                boundary = position;
        }
        else if (vertexCount < 4)
            vertex[vertexCount++] = light;
        else
            fold(light, 1.0f);
    }
    // The position just after the last vertex light. With eight automatic lights, positions 0 and
    // 1 go per pixel, 2 to 5 per vertex, and 6 and 7 into the harmonics, making this 6.
    int32_t lastVertexPosition = pixelCount + vertexCount;
    const float pixelFade = boundary >= 0 ? boundaryFade(boundary) : -1.0f;
    if (pixelFade >= 0.0f)
    {
        // Makes room for the repeated light. The dropped fourth light is not folded into the
        // harmonics, and the end position steps back with it, from 6 to 5 in that example.
        if (vertexCount == 4)
        {
            --vertexCount;
            --lastVertexPosition;
        }
        // Shifts from the back so that no light is overwritten before it has moved.
        for (int32_t index = vertexCount; index > 0; --index)
            vertex[index] = vertex[index - 1];
        vertex[0] = pixel[pixelCount - 1];
        ++vertexCount;
    }
    // Measured at the last vertex light still kept, position 4 in the example, whose neighbours
    // have importances 7 and 5.
    const float vertexFade = vertexCount > 0 ? boundaryFade(lastVertexPosition - 1) : -1.0f;

    std::copy(folded.sh, folded.sh + 27, out.sh);
    std::copy(pixel, pixel + pixelCount, out.lights);
    std::copy(vertex, vertex + vertexCount, out.lights + pixelCount);
    out.pixelCount = pixelCount;
    out.vertexCount = vertexCount;
    out.pixelFade = pixelFade >= 0.0f ? pixelFade : 1.0f;
    out.vertexFade = vertexFade >= 0.0f ? vertexFade : 1.0f;
}

void SelectionInLoop(benchmark::State& state)
{
    const SelectionBenchScene& scene = GetSelectionScene();
    std::vector<LoopSelection> selections(kSelectionRendererCount);
    for (auto _ : state)
    {
        for (int32_t renderer = 0; renderer < kSelectionRendererCount; ++renderer)
            SelectInLoop(scene, renderer, selections[renderer]);
        benchmark::DoNotOptimize(selections.data());
    }
    state.SetItemsProcessed(state.iterations() * kSelectionRendererCount);
}

// Both sides give every renderer the same lights, fades and harmonics; false (printed) when they differ.
bool SidesAgree()
{
    const SelectionBenchScene& scene = GetSelectionScene();
    ForwardLightConfig config;
    config.pixelLightCount = kSelectionBudget;
    config.ambientProbe = scene.ambient;
    dynamic_array<const ActiveLight*> list(kMemTempAlloc);
    for (int32_t renderer = 0; renderer < kSelectionRendererCount; ++renderer)
    {
        ForwardLightBlock block;
        list.clear();
        SelectForwardLights(scene.entries.data() + renderer * kSelectionLightsPerRenderer,
                            kSelectionLightsPerRenderer, scene.active, nullptr, scene.bounds[renderer], 0,
                            config, block, list);
        LoopSelection loop;
        SelectInLoop(scene, renderer, loop);
        // Counts are compared first, and each loop below runs only while same holds, so the list
        // is not indexed by counts that already differ.
        bool same = block.additiveCount == loop.pixelCount && block.vertexCount == loop.vertexCount &&
                    std::fabs(block.additiveFade - loop.pixelFade) < 1e-6f &&
                    std::fabs(block.vertexFade - loop.vertexFade) < 1e-6f;
        for (int32_t index = 0; same && index < loop.pixelCount + loop.vertexCount; ++index)
            same = list[static_cast<size_t>(index)] ==
                   &scene.active.lights[static_cast<size_t>(loop.lights[index])];
        // A tolerance is needed because float sums made in a different order can differ slightly.
        for (int32_t index = 0; same && index < 27; ++index)
            same = std::fabs(block.sh[index] - loop.sh[index]) < 1e-5f;
        if (!same)
        {
            std::printf("the two sides disagree on renderer %d\n", renderer);
            return false;
        }
    }
    return true;
}

BENCHMARK(SelectionWithTheLibrary)->Unit(benchmark::kMicrosecond);
BENCHMARK(SelectionInLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    StartSerialization();
    StartShaders();
    StartLighting();
    StartObjectModel(&RegisterSelectionBenchClasses);
    PostInitializeAllClasses();
    // Runs before any timing. It also makes the first call to GetSelectionScene, which keeps
    // building the scene out of the measurements.
    if (!SidesAgree())
        return 1;
    // The names must match the registered benchmarks. The library's median may be up to 1.5 times
    // the loop's, so 300 microseconds against 200 just meets the target.
    bench_ratios::RunRepeatedAndPrintRatios(argc, argv,
                                            {{"SelectionWithTheLibrary", "SelectionInLoop", 1.5}});
    // Empties the slot that GetSelectionScene filled while the object model is still up; the stops
    // then run in the reverse order of the starts.
    SetManagerInSlot(kRenderSettingsSlot, nullptr);
    StopObjectModel();
    StopLighting();
    StopShaders();
    StopSerialization();
    return 0;
}
