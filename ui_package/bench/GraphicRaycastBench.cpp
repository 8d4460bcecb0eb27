// The event system's raycast over a canvas of graphics against a plain loop over the same rect transforms,
// run by hand: build/ui_package/oxlen_ui_raycast_bench. An overlay canvas of 500 raycast-target graphics in
// an overlapping grid (25 x 20, 64 pixels wide at a spacing of 20, so about 10 under the pointer) with one
// graphic raycaster; the engine side is EventSystem.RaycastAll, the peer loop calls
// RectTransformUtility.RectangleContainsScreenPoint for each of the 500 rect transforms and sorts the hits by
// their renderers' depths. Both walk the same pointer positions, 10,000 raycasts a run, alternated in one
// process over three runs; prints the medians with their spread, the ratio and the script-heap bytes the
// engine's raycasts allocated.
#include "Platform/script_runtime/GarbageCollector.h"
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "script_api/canvas/CanvasRenderer.h"
#include "script_api/canvas/RectTransformUtility.h"
#include "support/GraphicFixture.h"
#include "ui_package/core/GraphicRaycaster.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/EventSystem.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
namespace api = OxlenEngine;

constexpr int kColumns = 25;
constexpr int kRows = 20;
constexpr float kSpacing = 20.0f;
constexpr float kSize = 64.0f;
constexpr int kRaycastsPerRun = 10000;
constexpr int kRuns = 3;
// The pointer positions both sides walk: a lattice inside the grid, away from its border.
constexpr int kPointsAcross = 16;
constexpr int kPointsDown = 12;

class GraphicRaycastBench : public CanvasGraphicTest
{
protected:
    struct PeerEntry
    {
        api::RectTransform* rect;
        api::CanvasRenderer* renderer;
    };

    void MakeGrid()
    {
        canvas = NewCanvas("Canvas");
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
            {
                const float x = (static_cast<float>(column) - (kColumns - 1) / 2.0f) * kSpacing;
                const float y = (static_cast<float>(row) - (kRows - 1) / 2.0f) * kSpacing;
                TestGraphic* graphic = NewGraphic("Cell", canvas->get_gameObject(), kSize, kSize, x, y);
                peers.push_back({graphic->get_rectTransform(), graphic->get_canvasRenderer()});
            }
        RebuildAndDraw({canvas});
        system = Add<UIPackage::EventSystem>(NewObject("EventSystem"), "EventSystem");
        Add<UIPackage::GraphicRaycaster>(canvas->get_gameObject(), "GraphicRaycaster");
        for (int i = 0; i < kPointsAcross; ++i)
            for (int j = 0; j < kPointsDown; ++j)
                points.push_back(api::Vector2{400.0f + (static_cast<float>(i) - kPointsAcross / 2.0f) * 23.0f,
                                              300.0f + (static_cast<float>(j) - kPointsDown / 2.0f) * 23.0f});
        pointer = script_runtime::New<UIPackage::PointerEventData>();
        pointer->Construct(system);
        results = script_runtime::New<ScriptingList<UIPackage::RaycastResult>>();
    }

    // One run of the engine's raycasts; answers the hits found, to keep the work observable.
    size_t EngineRun()
    {
        size_t hits = 0;
        for (int index = 0; index < kRaycastsPerRun; ++index)
        {
            pointer->position = points[static_cast<size_t>(index) % points.size()];
            system->RaycastAll(pointer, results);
            hits += static_cast<size_t>(results->GetCount());
        }
        return hits;
    }

    size_t PeerRun()
    {
        size_t hits = 0;
        for (int index = 0; index < kRaycastsPerRun; ++index)
        {
            const api::Vector2 point = points[static_cast<size_t>(index) % points.size()];
            peerHits.clear();
            for (const PeerEntry& entry : peers)
                if (api::RectTransformUtility::RectangleContainsScreenPoint(entry.rect, point, nullptr))
                    peerHits.push_back({entry.renderer->get_absoluteDepth(), entry.rect});
            std::sort(peerHits.begin(), peerHits.end(),
                      [](const auto& lhs, const auto& rhs) { return rhs.first < lhs.first; });
            hits += peerHits.size();
        }
        return hits;
    }

    api::Canvas* canvas = nullptr;
    UIPackage::EventSystem* system = nullptr;
    UIPackage::PointerEventData* pointer = nullptr;
    ScriptingList<UIPackage::RaycastResult>* results = nullptr;
    std::vector<PeerEntry> peers;
    std::vector<std::pair<int32_t, api::RectTransform*>> peerHits;
    std::vector<api::Vector2> points;
};

TEST_F(GraphicRaycastBench, RaycastAllOverFiveHundredGraphics)
{
    MakeGrid();
    size_t engineHits = 0;
    size_t peerHitsTotal = 0;
    size_t managedBytes = 0;
    const std::vector<std::vector<double>> figures = bench_figures::Alternate(
        kRuns,
        {[&]
         {
             const size_t bytesBefore = GC_get_total_bytes();
             const double seconds = bench_figures::SecondsOf([&] { engineHits = EngineRun(); });
             managedBytes = GC_get_total_bytes() - bytesBefore;
             return seconds / kRaycastsPerRun;
         },
         [&] { return bench_figures::SecondsOf([&] { peerHitsTotal = PeerRun(); }) / kRaycastsPerRun; }});
    // The event system's raycast within 1.5x of the plain loop.
    bench_figures::PrintRatioFigure("graphic raycast, RaycastAll / plain loop", figures[0], figures[1], 1e6,
                                    " us", 1.5);
    std::printf("hits per raycast: engine %.2f, peer %.2f; script heap %.2f bytes per raycast (last run)\n",
                static_cast<double>(engineHits) / kRaycastsPerRun,
                static_cast<double>(peerHitsTotal) / kRaycastsPerRun,
                static_cast<double>(managedBytes) / kRaycastsPerRun);
    EXPECT_EQ(engineHits, peerHitsTotal);
    EXPECT_EQ(managedBytes, 0u);
}
} // namespace
