// CullScene over 10,000 scene renderers (random bounds, layers 0 to 7, a camera frustum of 6 planes, layer
// cull distances in the spherical and the planar mode) with the job queue's workers, against a
// single-threaded scalar loop written here that applies the same candidate, plane and distance tests to the
// same arrays. Built by the normal build, run by hand: build/Runtime/rendering/oxlen_culling_bench (by
// default 3 repetitions, interleaved, medians of the wall-clock times compared: the calling thread's
// processor time would leave out the time it waits for the workers). Each loop checks once that both find the
// same nodes. Target: CullScene at least 2x faster than the loop.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/rendering/culling/CullScene.h"
#include "Runtime/rendering/helpers/FrustumPlanes.h"
#include "Runtime/testsupport/rendering/FixedBoundsRenderer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int32_t kRendererCount = 10000;
constexpr int32_t kLayers = 8;

struct Scene
{
    std::vector<std::unique_ptr<FixedBoundsRenderer>> renderers;
    std::vector<SceneNode> nodes;
    std::vector<AABB> bounds;
};

const Scene& GetScene()
{
    static const Scene scene = []
    {
        Scene made;
        std::mt19937 random(104);
        std::uniform_real_distribution<float> position(-200.0f, 200.0f);
        std::uniform_real_distribution<float> size(0.2f, 4.0f);
        for (int32_t i = 0; i < kRendererCount; ++i)
        {
            const AABB box(Vector3f(position(random), position(random) * 0.1f, position(random)),
                           Vector3f(size(random), size(random), size(random)));
            const int32_t layer = static_cast<int32_t>(random() % kLayers);
            made.renderers.push_back(std::make_unique<FixedBoundsRenderer>(box, layer));
            SceneNode node;
            node.renderer = made.renderers.back().get();
            node.layer = layer;
            made.nodes.push_back(node);
            made.bounds.push_back(box);
        }
        return made;
    }();
    return scene;
}

// A perspective camera at the origin looking down +z, 60 degrees, far plane 300; layers 0..7 with distances
// 0 (no limit), 50, 100, ... in the mode (planar: the camera puts a layer without a limit at the far plane).
SceneCullingParameters MakeParameters(int32_t distanceMode)
{
    SceneCullingParameters parameters;
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.5f, 0.3f, 300.0f);
    Matrix4x4f view;
    view.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    Matrix4x4f worldToClip;
    MultiplyMatrices4x4(&projection, &view, &worldToClip);
    Plane planes[kFrustumPlaneCount];
    ExtractFrustumPlanes(worldToClip, planes);
    parameters.SetCullingPlanes(planes, kFrustumPlaneCount);
    parameters.worldToClipMatrix = worldToClip;
    parameters.cullingMask = 0xFFFFFFFFu & ~(1u << 5);
    parameters.cullDistanceMode = distanceMode;
    for (int32_t layer = 0; layer < kLayers; ++layer)
        parameters.layerCullDistances[layer] = 50.0f * static_cast<float>(layer);
    if (distanceMode == kCullDistancePlanar)
        parameters.layerCullDistances[0] = 300.0f;
    const Scene& scene = GetScene();
    parameters.renderers[kDynamicRenderers] = {scene.bounds.data(), scene.nodes.data(), scene.nodes.size()};
    return parameters;
}

// A box's farthest reach along a plane's normal from the plane, summed in the order of the engine's plane
// test.
float BoxDistance(const Vector3f& normal, float distance, const AABB& box)
{
    return normal.x * box.m_Center.x + normal.y * box.m_Center.y + normal.z * box.m_Center.z + distance +
           std::fabs(normal.x) * box.m_Extent.x + std::fabs(normal.y) * box.m_Extent.y +
           std::fabs(normal.z) * box.m_Extent.z;
}

// The same tests node by node, one plane at a time.
bool LoopVisible(const SceneCullingParameters& parameters, const SceneNode& node, const AABB& box)
{
    if (node.renderer == nullptr || node.pendingRemoval != 0 ||
        (parameters.cullingMask & (1u << node.layer)) == 0)
        return false;
    for (int32_t p = 0; p < parameters.cullingPlaneCount; ++p)
    {
        const Plane& plane = parameters.cullingPlanes[p];
        if (BoxDistance(plane.normal, plane.distance, box) < 0.0f)
            return false;
    }
    const float distance = parameters.layerCullDistances[node.layer];
    if (parameters.cullDistanceMode == kCullDistanceSpherical)
        return distance == 0.0f || SqrMagnitude(box.m_Center - parameters.position) <= distance * distance;
    if (parameters.cullDistanceMode == kCullDistancePlanar)
        return BoxDistance(parameters.cullingPlanes[kFrustumPlaneFar].normal, distance, box) >= 0.0f;
    return true;
}

void Loop(const SceneCullingParameters& parameters, std::vector<int32_t>& visible)
{
    visible.clear();
    const RendererList& list = parameters.renderers[kDynamicRenderers];
    for (size_t i = 0; i < list.count; ++i)
        if (LoopVisible(parameters, list.nodes[i], list.bounds[i]))
            visible.push_back(static_cast<int32_t>(i));
}

std::vector<int32_t> CullOnce(const SceneCullingParameters& parameters)
{
    CullResults results;
    results.parameters = parameters;
    results.AllocateVisibleLists();
    CullScene(nullptr, results);
    const IndexList& list = results.cullingOutput.visible[kDynamicRenderers];
    return std::vector<int32_t>(list.indices, list.indices + list.size);
}

void CheckSame(int32_t distanceMode)
{
    const SceneCullingParameters parameters = MakeParameters(distanceMode);
    std::vector<int32_t> loop;
    Loop(parameters, loop);
    if (CullOnce(parameters) != loop || loop.empty())
    {
        std::fprintf(stderr, "CullScene and the loop differ (mode %d)\n", distanceMode);
        std::exit(1);
    }
}

void CullSceneWithWorkers(benchmark::State& state, int32_t distanceMode)
{
    CheckSame(distanceMode);
    const SceneCullingParameters parameters = MakeParameters(distanceMode);
    for (auto _ : state)
    {
        CullResults results;
        results.parameters = parameters;
        results.AllocateVisibleLists();
        CullScene(nullptr, results);
        benchmark::DoNotOptimize(results.visibleNodes.data());
    }
    state.SetItemsProcessed(state.iterations() * kRendererCount);
    state.counters["workers"] = GetJobWorkerCount();
}

void ScalarLoop(benchmark::State& state, int32_t distanceMode)
{
    const SceneCullingParameters parameters = MakeParameters(distanceMode);
    std::vector<int32_t> visible;
    visible.reserve(kRendererCount);
    for (auto _ : state)
    {
        Loop(parameters, visible);
        benchmark::DoNotOptimize(visible.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}

BENCHMARK_CAPTURE(CullSceneWithWorkers, Spherical, kCullDistanceSpherical)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ScalarLoop, Spherical, kCullDistanceSpherical)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(CullSceneWithWorkers, Planar, kCullDistancePlanar)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ScalarLoop, Planar, kCullDistancePlanar)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    CreateJobQueue();
    std::printf("job queue workers: %d\n", GetJobWorkerCount());
    bench_ratios::RunRepeatedAndPrintRatios(
        argc, argv,
        {{"CullSceneWithWorkers/Spherical/real_time", "ScalarLoop/Spherical/real_time", 0.5},
         {"CullSceneWithWorkers/Planar/real_time", "ScalarLoop/Planar/real_time", 0.5}});
    DestroyJobQueue();
    return 0;
}
