// The spot and point light culling of one camera over 1,024 lights (random positions around the view, ranges
// 1 to 6, every third a spot) with the job queue's workers (ScheduleLightCullingJob, its combine and
// CullPointSpotLights), against a single-threaded loop written here that applies the same sphere test and
// screen rectangles to plain arrays and hands the same lists to CullPointSpotLights. Built by the normal
// build, run by hand: build/Runtime/lighting/oxlen_light_culling_bench (by default 3 repetitions,
// interleaved, medians of the wall-clock times compared). The worker count is printed first; each side
// checks once that both find the same lights. Target: the jobs no slower than the loop (at most 1.0x).
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/math/PlaneCulling.h"
#include "Runtime/lighting/culling/PointSpotLightCulling.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/lighting/startup/LightingStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/culling/CullingParameters.h"
#include "Runtime/rendering/helpers/FrustumPlanes.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/Texture2D.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace
{
constexpr int32_t kBenchLightCount = 1024;

void RegisterBenchClasses(void*)
{
    RegisterObjectModelClasses();
    RegisterTextureClass();
    RegisterTexture2DClass();
    RegisterCubemapClass();
    RegisterMaterialClass();
    RegisterRenderSettingsClass();
    RegisterLightClass();
}

// A camera at the origin looking down -z: 60 degrees, clip distances 0.3 and 100.
SceneCullingParameters BenchCamera()
{
    SceneCullingParameters parameters;
    parameters.worldToClipMatrix.SetPerspective(60.0f, 1.5f, 0.3f, 100.0f);
    Plane planes[kFrustumPlaneCount];
    ExtractFrustumPlanes(parameters.worldToClipMatrix, planes);
    parameters.SetCullingPlanes(planes, kFrustumPlaneCount);
    parameters.cullingMask = 0xFFFFFFFFu;
    parameters.forward = Vector3f(0.0f, 0.0f, -1.0f);
    // These repeat the clip distances given to SetPerspective above. Change them together, or the
    // near and far tests no longer fit the matrix.
    parameters.nearClip = 0.3f;
    parameters.farClip = 100.0f;
    return parameters;
}

// The lights are made on the first call and the same gathered arrays are returned from then on.
// That first call needs the object model running; it comes from CheckBothCullAlike, before the
// timed loop starts. The arrays are never freed, so the reference stays valid until the program
// ends.
const PointSpotCullingLights& BenchLights()
{
    static const PointSpotCullingLights* lights = []
    {
        // The fixed seed gives the same lights on each run of one build, so timings of separate
        // runs can be compared.
        std::mt19937 random(265);
        std::uniform_real_distribution<float> across(-60.0f, 60.0f);
        // Some lights land behind the camera (z above 0) or beyond the far distance of 100, so the
        // sphere test has lights to turn away.
        std::uniform_real_distribution<float> depth(-110.0f, 5.0f);
        std::uniform_real_distribution<float> range(1.0f, 6.0f);
        SetManagerInSlot(kRenderSettingsSlot, Produce<RenderSettings>());
        for (int32_t index = 0; index < kBenchLightCount; ++index)
        {
            GameObject* gameObject = Produce<GameObject>();
            gameObject->Reset();
            Transform* transform = Produce<Transform>();
            transform->Reset();
            gameObject->AddComponentInternal(transform);
            transform->SetPosition(Vector3f(across(random), across(random) * 0.5f, depth(random)));
            Light* light = Produce<Light>();
            light->Reset();
            // Indices 0, 3, 6 and so on up to 1023 are spots: 342 spots and 682 points.
            light->SetType(index % 3 == 0 ? Light::kSpot : Light::kPoint);
            light->SetRange(range(random));
            gameObject->AddComponentInternal(light);
            gameObject->Activate();
            // Comes after the type, range and position are set, so that what the light derives
            // from them is current when the lights are gathered.
            light->UpdateDerivedValues();
        }
        PointSpotCullingLights* gathered = new PointSpotCullingLights();
        GatherLightsForCulling(0xFFFFFFFFu, *gathered);
        return gathered;
    }();
    return *lights;
}

void CullWithJobs(const SceneCullingParameters& parameters, const PointSpotCullingLights& lights,
                  ActiveLights& active)
{
    PointSpotCullingOutput output;
    // The default handle passed as the dependency means there is no earlier job to wait for.
    JobWaitHandle fence;
    ScheduleLightCullingJob(fence, JobWaitHandle(), parameters, lights, output);
    // The wait has to come before the output is read, and before this function returns, because
    // the jobs write into the local output.
    WaitForJobGroup(fence);
    CullPointSpotLights(parameters, lights, output, active);
}

void CullInLoop(const SceneCullingParameters& parameters, const PointSpotCullingLights& lights,
                ActiveLights& active)
{
    PointSpotCullingOutput output;
    const size_t count = lights.spheres.size();
    output.screenRects.resize(count, Rectf());
    output.hasScreenRect.resize(count, 0);
    for (size_t index = 0; index < count; ++index)
    {
        const Sphere& sphere = lights.spheres[index];
        const float outside =
            DistanceOutsidePlanes(sphere.center, parameters.cullingPlanes, parameters.cullingPlaneCount);
        // With a radius of 4, a light 3 outside the planes is visible, one 6 outside fades at 1 -
        // (6 - 4) / 4 = 0.5, and one 8 or more outside is dropped.
        if (outside < sphere.radius)
        {
            output.visible.push_back(static_cast<uint32_t>(index));
            Rectf rect;
            // A light without a rectangle stays in the visible list with its flag at 0;
            // CullPointSpotLights then treats it as offscreen.
            if (ComputeLightScreenRect(parameters, *lights.lights[index], lights.lightToWorld[index], rect))
            {
                output.screenRects[index] = rect;
                output.hasScreenRect[index] = 1;
            }
        }
        else if (outside < 2.0f * sphere.radius)
        {
            output.fading.push_back(static_cast<uint32_t>(index));
            output.fades.push_back(1.0f - (outside - sphere.radius) / sphere.radius);
        }
    }
    CullPointSpotLights(parameters, lights, output, active);
}

std::vector<int32_t> CulledLightIDs(bool jobs)
{
    ActiveLights active;
    (jobs ? CullWithJobs : CullInLoop)(BenchCamera(), BenchLights(), active);
    // The IDs keep the order of the active lights, so the comparison in CheckBothCullAlike also
    // fails when the same lights come out in another order.
    std::vector<int32_t> ids;
    for (const ActiveLight& light : active.lights)
        ids.push_back(light.lightInstanceID);
    return ids;
}

void CheckBothCullAlike()
{
    const std::vector<int32_t> jobs = CulledLightIDs(true);
    // An empty result fails as well, since two sides that find nothing would agree without proving
    // anything.
    if (jobs != CulledLightIDs(false) || jobs.empty())
    {
        std::fprintf(stderr, "the culling jobs and the loop differ\n");
        std::exit(1);
    }
}

void LightCullingJobs(benchmark::State& state)
{
    CheckBothCullAlike();
    const SceneCullingParameters parameters = BenchCamera();
    const PointSpotCullingLights& lights = BenchLights();
    for (auto _ : state)
    {
        // CullPointSpotLights appends, so each iteration needs an empty list; a reused one would
        // grow from frame to frame. Both sides pay for this alike.
        ActiveLights active;
        CullWithJobs(parameters, lights, active);
        benchmark::DoNotOptimize(active.lights.data());
    }
    state.SetItemsProcessed(state.iterations() * kBenchLightCount);
    state.counters["workers"] = GetJobWorkerCount();
}

void ScalarLightLoop(benchmark::State& state)
{
    CheckBothCullAlike();
    const SceneCullingParameters parameters = BenchCamera();
    const PointSpotCullingLights& lights = BenchLights();
    for (auto _ : state)
    {
        ActiveLights active;
        CullInLoop(parameters, lights, active);
        benchmark::DoNotOptimize(active.lights.data());
    }
    state.SetItemsProcessed(state.iterations() * kBenchLightCount);
}

// Wall-clock time is needed because the workers' share does not show in the main thread's CPU
// time. UseRealTime also adds "/real_time" to the benchmark names, which main has to spell out.
BENCHMARK(LightCullingJobs)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ScalarLightLoop)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    StartSerialization();
    StartShaders();
    StartLighting();
    StartObjectModel(&RegisterBenchClasses);
    PostInitializeAllClasses();
    // The queue has to exist before the worker count is read and before a benchmark schedules
    // jobs. It is destroyed first at the end, while the systems started before it are still up.
    CreateJobQueue();
    std::printf("job queue workers: %d\n", GetJobWorkerCount());
    bench_ratios::RunRepeatedAndPrintRatios(
        argc, argv, {{"LightCullingJobs/real_time", "ScalarLightLoop/real_time", 1.0}});
    DestroyJobQueue();
    SetManagerInSlot(kRenderSettingsSlot, nullptr);
    StopObjectModel();
    StopLighting();
    StopShaders();
    StopSerialization();
    return 0;
}
