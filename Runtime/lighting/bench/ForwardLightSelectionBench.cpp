// SelectForwardLights for 1,000 renderers of eight point lights each (importances falling, budget 2, ambient
// harmonics given), against a loop written here that applies the same budget, boundary fades and harmonics
// additions inline to plain arrays. Built by the normal build, run by hand:
// build/Runtime/lighting/oxlen_forward_light_selection_bench (by default 3 repetitions, interleaved, medians
// compared). Target: the selection at most 1.5x the loop.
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
#include <vector>

namespace
{
constexpr int32_t kSelectionRendererCount = 1000;
constexpr int32_t kSelectionLightsPerRenderer = 8;
constexpr int32_t kSelectionBudget = 2;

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

struct SelectionBenchScene
{
    ActiveLights active;
    std::vector<ObjectLightEntry> entries;
    std::vector<AABB> bounds;
    float ambient[27] = {};
    // The loop's plain copies of each light: position, final colour, range.
    std::vector<Vector3f> positions;
    std::vector<ColorRGBA> colors;
    std::vector<float> ranges;
};

const SelectionBenchScene& GetSelectionScene()
{
    static const SelectionBenchScene* scene = []
    {
        SelectionBenchScene* made = new SelectionBenchScene();
        SetManagerInSlot(kRenderSettingsSlot, Produce<RenderSettings>());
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
        }
        for (int32_t renderer = 0; renderer < kSelectionRendererCount; ++renderer)
        {
            for (int32_t slot = 0; slot < kSelectionLightsPerRenderer; ++slot)
                made->entries.push_back({(renderer + slot * 7) % 64, 10.0f - static_cast<float>(slot)});
            made->bounds.push_back(
                AABB(Vector3f(static_cast<float>(renderer % 20), 0.0f, 0.0f), Vector3f(0.5f, 0.5f, 0.5f)));
        }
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
    std::vector<ForwardLightBlock> blocks(kSelectionRendererCount);
    for (auto _ : state)
    {
        list.clear();
        for (int32_t renderer = 0; renderer < kSelectionRendererCount; ++renderer)
            SelectForwardLights(scene.entries.data() + renderer * kSelectionLightsPerRenderer,
                                kSelectionLightsPerRenderer, scene.active, scene.bounds[renderer], 0, config,
                                blocks[renderer], list);
        benchmark::DoNotOptimize(list.data());
        benchmark::DoNotOptimize(blocks.data());
    }
    state.SetItemsProcessed(state.iterations() * kSelectionRendererCount);
}

// The same selection for these renderers (eight point lights of render mode 0, none off the screen, budget
// 2): the per-pixel lights, the boundary fade and its light repeated first among the vertex lights, four
// vertex lights, the rest folded into the harmonics at their attenuation, the vertex boundary fade.
void SelectionInLoop(benchmark::State& state)
{
    const SelectionBenchScene& scene = GetSelectionScene();
    std::vector<int32_t> lights(kSelectionRendererCount * 6);
    std::vector<float> harmonics(kSelectionRendererCount * 27);
    std::vector<float> fades(kSelectionRendererCount * 2);
    for (auto _ : state)
    {
        for (int32_t renderer = 0; renderer < kSelectionRendererCount; ++renderer)
        {
            const ObjectLightEntry* entries = scene.entries.data() + renderer * kSelectionLightsPerRenderer;
            float* sh = harmonics.data() + renderer * 27;
            std::copy(scene.ambient, scene.ambient + 27, sh);
            int32_t* chosen = lights.data() + renderer * 6;
            // Lights 0 and 1 per pixel, 1 again (cross-faded) and 2 to 4 per vertex (5 fell off when 1 was
            // inserted), 6 and 7 into the harmonics.
            const auto boundaryFade = [entries](int32_t p)
            {
                const float span = entries[p - 1].importance - entries[p + 1].importance;
                return std::clamp((entries[p].importance - entries[p + 1].importance) / (span + 0.001f), 0.0f,
                                  1.0f);
            };
            chosen[0] = entries[0].lightIndex;
            chosen[1] = entries[1].lightIndex;
            chosen[2] = entries[1].lightIndex;
            for (int32_t slot = 3; slot < 6; ++slot)
                chosen[slot] = entries[slot - 1].lightIndex;
            const float pixelFade = boundaryFade(kSelectionBudget - 1);
            const float vertexFade = boundaryFade(4);
            const AABB& box = scene.bounds[renderer];
            SphericalHarmonicsL2 folded;
            std::copy(sh, sh + 27, folded.sh);
            for (int32_t slot = 6; slot < kSelectionLightsPerRenderer; ++slot)
            {
                const int32_t light = entries[slot].lightIndex;
                const Vector3f toLight = scene.positions[light] - box.m_Center;
                const float distanceSquared = Dot(toLight, toLight);
                const float length = std::sqrt(distanceSquared);
                const Vector3f direction = length < 1e-5f ? Vector3f() : toLight * (1.0f / length);
                const float sizeSquared = Dot(box.m_Extent, box.m_Extent);
                const float range = scene.ranges[light];
                float attenuation =
                    1.0f / (1.0f + 25.0f / (range * range) * std::max(distanceSquared, sizeSquared));
                if (sizeSquared > range * range)
                    attenuation *= range * range / sizeSquared;
                const ColorRGBA& color = scene.colors[light];
                folded.AddDirectionalLight(direction,
                                           ColorRGBA(color.r * attenuation, color.g * attenuation,
                                                     color.b * attenuation, color.a * attenuation));
            }
            std::copy(folded.sh, folded.sh + 27, sh);
            fades[renderer * 2] = pixelFade;
            fades[renderer * 2 + 1] = vertexFade;
        }
        benchmark::DoNotOptimize(lights.data());
        benchmark::DoNotOptimize(harmonics.data());
        benchmark::DoNotOptimize(fades.data());
    }
    state.SetItemsProcessed(state.iterations() * kSelectionRendererCount);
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
    bench_ratios::RunRepeatedAndPrintRatios(argc, argv,
                                            {{"SelectionWithTheLibrary", "SelectionInLoop", 1.5}});
    SetManagerInSlot(kRenderSettingsSlot, nullptr);
    StopObjectModel();
    StopLighting();
    StopShaders();
    StopSerialization();
    return 0;
}
