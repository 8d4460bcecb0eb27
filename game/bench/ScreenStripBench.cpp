// Four terrain rows of ten tiles scrolling with the run and ten animated route paths standing between dots
// (the scene clock still, so each checks its interval and places nothing), run by hand:
// build/game/oxlen_screen_strip_bench. The peer loop moves the same tile transforms by the same amounts
// through the same transform calls. 10,000 frames a side; the sides alternate; prints the medians of three
// runs with their spread, the ratio and the script-heap bytes the rows' and paths' frames allocated.
#include "Platform/script_runtime/GarbageCollector.h"
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "game/screens/RoutePath.h"
#include "script_api/time/Time.h"
#include "support/TileStripFixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
using namespace TileStripSupport;

constexpr int kRows = 4;
constexpr int kPaths = 10;
constexpr int kFrames = 10000;
constexpr int kRuns = 3;
// Ten tiles over 1024 units.
constexpr float kTileWidth = 114.0f;

using ScreenStripBench = TileStripTest;

TEST_F(ScreenStripBench, FourRowsAndTenPathsAgainstAPlainMoveOfTheSameTransforms)
{
    tileSprite->width = kTileWidth;
    std::vector<Morrowcart::ScrollingTileRow*> rows;
    std::vector<api::Transform*> tiles;
    for (int k = 0; k < kRows; ++k)
    {
        GameObject* object = nullptr;
        Morrowcart::ScrollingTileRow* row = NewRow<Morrowcart::ScrollingTileRow>("ScrollingTileRow", object);
        object->Activate();
        // Wide margins keep the tiles from wrapping, so both sides move them alike.
        row->WrapMargin = 1.0e9f;
        row->Build();
        ASSERT_EQ(row->TileCount, 10);
        rows.push_back(row);
        for (int32_t i = 0; i < row->Tiles->GetCount(); ++i)
            tiles.push_back((*row->Tiles)[i]->get_transform());
    }
    std::vector<Morrowcart::RoutePath*> paths;
    for (int k = 0; k < kPaths; ++k)
    {
        auto* path = GameBehaviour<Morrowcart::RoutePath>(NewGameObject("Path"), "RoutePath");
        path->points = script_runtime::New<ScriptingList<api::Vector2>>();
        path->points->Add({0.0f, 0.0f});
        path->dots = script_runtime::New<ScriptingList<api::GameObject*>>();
        path->lastDotTime = 1.0f;
        path->drawing = true;
        paths.push_back(path);
    }

    using Clock = std::chrono::steady_clock;
    const float step = rows[0]->GetSpeed() * api::Time::get_deltaTime();
    std::vector<double> stripTimes;
    std::vector<double> peerTimes;
    size_t stripBytes = 0;
    for (int run = 0; run < kRuns; ++run)
        for (int side = 0; side < 2; ++side)
        {
            const bool stripSide = (side + run) % 2 == 0;
            const size_t bytesBefore = GC_get_total_bytes();
            const Clock::time_point start = Clock::now();
            for (int frame = 0; frame < kFrames; ++frame)
            {
                if (stripSide)
                {
                    for (Morrowcart::ScrollingTileRow* row : rows)
                        row->Scroll();
                    for (Morrowcart::RoutePath* path : paths)
                        path->Update();
                    continue;
                }
                for (api::Transform* tile : tiles)
                {
                    api::Vector3 position = tile->get_localPosition();
                    position.x += step;
                    tile->set_localPosition(position);
                }
            }
            const double perFrame =
                std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kFrames;
            if (stripSide)
            {
                stripTimes.push_back(perFrame);
                stripBytes += GC_get_total_bytes() - bytesBefore;
            }
            else
                peerTimes.push_back(perFrame);
        }
    // The strips within 1.3x of the peer.
    bench_figures::PrintRatioOfMedians("screen strips / peer", stripTimes, peerTimes, 1.3);
    std::sort(stripTimes.begin(), stripTimes.end());
    std::sort(peerTimes.begin(), peerTimes.end());
    std::printf("%d rows of 10 tiles, %d paths: strips %.2f us/frame (%.2f-%.2f), peer %.2f us/frame "
                "(%.2f-%.2f), ratio %.2fx, script heap %zu bytes over %d frames\n",
                kRows, kPaths, stripTimes[1], stripTimes.front(), stripTimes.back(), peerTimes[1],
                peerTimes.front(), peerTimes.back(), stripTimes[1] / peerTimes[1], stripBytes,
                kRuns * kFrames);
    EXPECT_EQ(stripBytes, 0u);
    for (Morrowcart::RoutePath* path : paths)
        EXPECT_EQ(path->dots->GetCount(), 0);
}
} // namespace
