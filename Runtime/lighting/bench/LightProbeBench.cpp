// The light probe lookup of 10,000 probe-lit renderers drifting a little each frame inside a grid of probes
// (7 x 6 x 4 cubes, each split into six tetrahedra: 1,008 cells, neighbours across shared faces): the walk
// from each renderer's cached cell, as the render loops run it, against the same lookup started at cell 0
// every time. One iteration is one frame of all renderers; both sides move the same points the same way.
// Built by the normal build, run by hand: build/Runtime/lighting/oxlen_light_probe_bench (by default 3
// repetitions, interleaved, medians compared). Target: the cached walk at least 10x faster (at most 0.1x).
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/math/SphericalHarmonics.h"
#include "Runtime/lighting/probes/LightProbes.h"
#include "Runtime/lighting/startup/LightingStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/lighting/ProbeCellGrid.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace
{
constexpr int32_t kRendererCount = 10000;
constexpr float kCubeSide = 1.0f;
constexpr int32_t kCubes[3] = {7, 6, 4};
// Each renderer drifts this far per frame along its own direction, turning back at the grid's sides.
constexpr float kDrift = 0.02f;

void RegisterProbeBenchClasses(void*)
{
    RegisterObjectModelClasses();
    RegisterLightProbesClass();
}

struct ProbeBenchScene
{
    LightProbes* probes = nullptr;
    std::vector<Vector3f> places;
    std::vector<Vector3f> steps;
};

ProbeBenchScene& Scene()
{
    static ProbeBenchScene scene;
    return scene;
}

void MakeScene()
{
    ProbeBenchScene& scene = Scene();
    const ProbeCellGrid grid = MakeProbeCellGrid(kCubes[0], kCubes[1], kCubes[2], kCubeSide);
    scene.probes = Produce<LightProbes>();
    LightProbeData& data = scene.probes->GetData();
    data.m_Positions.assign(grid.positions.data(), grid.positions.data() + grid.positions.size());
    data.m_Tetrahedralization.m_Tetrahedra.assign(grid.cells.data(), grid.cells.data() + grid.cells.size());
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (size_t k = 0; k < grid.positions.size(); ++k)
    {
        SphericalHarmonicsL2 record;
        for (float& coefficient : record.sh)
            coefficient = unit(random);
        scene.probes->GetBakedCoefficients().push_back(record);
    }
    for (int32_t k = 0; k < kRendererCount; ++k)
    {
        Vector3f place;
        Vector3f step;
        for (int axis = 0; axis < 3; ++axis)
        {
            place[axis] = unit(random) * kCubes[axis] * kCubeSide;
            step[axis] = unit(random) - 0.5f;
        }
        scene.places.push_back(place);
        scene.steps.push_back(step * (kDrift / Magnitude(step)));
    }
    std::printf("%zu cells, %d renderers\n", grid.cells.size(), kRendererCount);
}

// The renderers' points of one side, each drifting along its own direction and turning back at the grid's
// sides.
struct DriftingPoints
{
    std::vector<Vector3f> points = Scene().places;
    std::vector<Vector3f> steps = Scene().steps;

    void Advance()
    {
        for (size_t k = 0; k < points.size(); ++k)
            for (int axis = 0; axis < 3; ++axis)
            {
                float& coordinate = points[k][axis];
                coordinate += steps[k][axis];
                const float side = kCubes[axis] * kCubeSide;
                if (coordinate < 0.0f || coordinate > side)
                {
                    steps[k][axis] = -steps[k][axis];
                    coordinate += 2.0f * steps[k][axis];
                }
            }
    }
};

// One frame: the points drift, then each is looked up; the cached side keeps each renderer's cell, the other
// starts every lookup at cell 0.
float LookUpFrame(DriftingPoints& drifting, std::vector<int32_t>& cells, bool cached)
{
    const LightProbes& probes = *Scene().probes;
    drifting.Advance();
    float sum = 0.0f;
    SphericalHarmonicsL2 result;
    float weights[4];
    float rayParameter = 0.0f;
    for (int32_t k = 0; k < kRendererCount; ++k)
    {
        int32_t& cell = cells[static_cast<size_t>(k)];
        if (!cached)
            cell = 0;
        probes.GetInterpolatedProbe(drifting.points[static_cast<size_t>(k)], cell, weights, rayParameter,
                                    result, 1.0f);
        sum += result.sh[0];
    }
    return sum;
}

void RunLookups(benchmark::State& state, bool cached)
{
    DriftingPoints drifting;
    std::vector<int32_t> cells(kRendererCount, -1);
    LookUpFrame(drifting, cells, cached);
    for (auto _ : state)
        benchmark::DoNotOptimize(LookUpFrame(drifting, cells, cached));
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}

void CachedWalk(benchmark::State& state)
{
    RunLookups(state, true);
}
void WalkFromCellZero(benchmark::State& state)
{
    RunLookups(state, false);
}

// Both sides find the same lighting for every renderer over a few frames.
bool SidesAgree()
{
    DriftingPoints cachedPoints;
    DriftingPoints fromZeroPoints;
    std::vector<int32_t> cached(kRendererCount, -1);
    std::vector<int32_t> fromZero(kRendererCount, 0);
    for (int frame = 0; frame < 5; ++frame)
    {
        const float a = LookUpFrame(cachedPoints, cached, true);
        const float b = LookUpFrame(fromZeroPoints, fromZero, false);
        if (std::fabs(a - b) > 1e-3f * std::fabs(b))
        {
            std::printf("the two sides disagree in frame %d: %g and %g\n", frame, a, b);
            return false;
        }
    }
    return true;
}

BENCHMARK(CachedWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(WalkFromCellZero)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    StartSerialization();
    StartLighting();
    StartObjectModel(&RegisterProbeBenchClasses);
    PostInitializeAllClasses();
    MakeScene();
    if (!SidesAgree())
        return 1;
    bench_ratios::RunRepeatedAndPrintRatios(argc, argv, {{"CachedWalk", "WalkFromCellZero", 0.1}});
    StopObjectModel();
    StopLighting();
    StopSerialization();
    return 0;
}
