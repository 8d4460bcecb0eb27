/*
 * Builds rows of terrain tiles across a 1024-unit screen and checks their places, their scrolling
 * and wrapping, and the animation and visibility of their tiles. Build lays the tiles out from the
 * right edge, and Scroll then moves them by the speed, the frame's delta and the run's day
 * distance before it wraps those that have left the screen. The scrolling tests call both by hand
 * and run no frames, so the number of steps is exactly the number of calls. The terrain strip
 * tests let a frame do the building and take the look from the run and GameStateStore.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/screens/TimedFade.h"
#include "game/state/RouteEntry.h"
#include "script_api/time/Time.h"
#include "support/TileStripFixture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace api = OxlenEngine;

using TileStripSupport::TileStripTest;

TEST_F(TileStripTest, BuildFillsTheWidthFromTheRightEdgeBehindThePrefab)
{
    GameObject* object = nullptr;
    auto* row = NewRow<Morrowcart::ScrollingTileRow>("ScrollingTileRow", object);
    EXPECT_FLOAT_EQ(row->Speed, 400.0f);
    EXPECT_FLOAT_EQ(row->OverlapDivisor, 1.0f);
    object->Activate();
    row->OverlapDivisor = 2.0f;
    row->OffsetY = 1.0f;
    row->OffsetZ = 2.0f;
    row->Build();
    EXPECT_FLOAT_EQ(row->TileWidth, 300.0f);
    // Four tiles of 300 already span more than the 1024 units; the fifth gives the row slack to
    // move before a tile has to wrap.
    ASSERT_EQ(row->TileCount, 5);
    ASSERT_EQ(row->Tiles->GetCount(), 5);
    for (int32_t i = 0; i < 5; ++i)
    {
        api::Transform* tile = (*row->Tiles)[i]->get_transform();
        const api::Vector3 position = tile->get_position();
        // Tile 0 ends at the right edge, so its centre is 512 - 150 = 362. Neighbours overlap by 1
        // / OverlapDivisor, here 0.5: tile 1 sits at 62.5, and its right edge at 212.5 reaches
        // past tile 0's left edge at 212.
        EXPECT_FLOAT_EQ(position.x,
                        512.0f - 150.0f - 300.0f * static_cast<float>(i) + 0.5f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(position.y, 11.0f);
        EXPECT_FLOAT_EQ(position.z, 27.0f);
        EXPECT_EQ(tile->get_parent(), row->get_transform());
        EXPECT_EQ(AnimationOf((*row->Tiles)[i]), Morrowcart::ScreenTexts::kTerrainAnimNames[0]);
    }
}

TEST_F(TileStripTest, TheRowMovesOnlyWhileTheRunWaitsOnTheRoadUnlessItAlwaysScrolls)
{
    GameObject* object = nullptr;
    auto* row = NewRow<Morrowcart::ScrollingTileRow>("ScrollingTileRow", object);
    object->Activate();
    // The wide margin keeps tile 0 from wrapping: it moves 6.5 steps in this test, and a wrap on
    // the way would spoil the sums.
    row->WrapMargin = 1000.0f;
    row->Build();
    const float first = TileXs(row)[0];
    // 400 units per second at day distance 30, half that at 15.
    const float step = 400.0f * api::Time::get_deltaTime();
    for (int32_t frame = 0; frame < 4; ++frame)
        row->Scroll();
    EXPECT_FLOAT_EQ(TileXs(row)[0], first + 4.0f * step);
    run->dayDistance = 15;
    row->Scroll();
    EXPECT_FLOAT_EQ(TileXs(row)[0], first + 4.5f * step);

    // The row moved in the scrolls above, so the state the fixture sets is none of these three.
    for (const int32_t state : {0, 1, 3})
    {
        run->state = state;
        row->Scroll();
        EXPECT_FLOAT_EQ(TileXs(row)[0], first + 4.5f * step) << state;
    }
    // AlwaysScroll overrides both conditions: the state is still 3 and the day distance 15, yet
    // the row moves a whole step and not half of one.
    row->AlwaysScroll = true;
    row->Scroll();
    EXPECT_FLOAT_EQ(TileXs(row)[0], first + 5.5f * step);
    // With no run there is no state or distance to read, and an always-scrolling row has to manage
    // without them.
    Morrowcart::RunController::instance = nullptr;
    row->Scroll();
    EXPECT_FLOAT_EQ(TileXs(row)[0], first + 6.5f * step);

    // A fade at level 0.5 halves the speed.
    GameObject* faded = NewGameObject("Faded");
    auto* fade = GameBehaviour<Morrowcart::TimedFade>(faded, "TimedFade");
    // The fade acts through the object it shares with the row, which is why the first row, on
    // another object, keeps its 400.
    auto* halved = GameBehaviour<Morrowcart::ScrollingTileRow>(faded, "ScrollingTileRow");
    fade->level = 0.5f;
    EXPECT_FLOAT_EQ(halved->GetSpeed(), 200.0f);
    EXPECT_FLOAT_EQ(row->GetSpeed(), 400.0f);
}

TEST_F(TileStripTest, ATileWrapsOnlyOnceItsEdgeLiesBeyondTheScreenAndTheMargin)
{
    GameObject* object = nullptr;
    auto* row = NewRow<Morrowcart::ScrollingTileRow>("ScrollingTileRow", object);
    object->Activate();
    row->AlwaysScroll = true;
    row->WrapMargin = 10.0f;
    row->Build();
    api::Transform* tile = (*row->Tiles)[0]->get_transform();
    const float step = 400.0f * api::Time::get_deltaTime();
    // Moving right: the left edge at 512 + 10 stays, just beyond wraps by five tiles less five units.
    const std::pair<float, float> right[] = {{672.0f - step, 672.0f}, {673.0f - step, 673.0f - 1495.0f}};
    // At 672 the left edge is 672 - 150 = 522, exactly the screen's 512 plus the margin of 10, and
    // the tile stays. At 673 it goes back by 5 × 300 less five overlaps of 1, which is 1495, to
    // -822.
    for (const auto& [before, after] : right)
    {
        tile->set_localPosition({before, 0.0f, 0.0f});
        // Scroll moves the tile first and checks its edge afterwards, so each start lies one step
        // before the place to be judged.
        row->Scroll();
        EXPECT_FLOAT_EQ(tile->get_localPosition().x, after) << before;
    }
    row->Speed = -400.0f;
    const std::pair<float, float> left[] = {{-672.0f + step, -672.0f}, {-673.0f + step, -673.0f + 1495.0f}};
    for (const auto& [before, after] : left)
    {
        tile->set_localPosition({before, 0.0f, 0.0f});
        row->Scroll();
        EXPECT_FLOAT_EQ(tile->get_localPosition().x, after) << before;
    }
    // At speed 0 nothing moves or wraps.
    row->Speed = 0.0f;
    tile->set_localPosition({5000.0f, 0.0f, 0.0f});
    // The tile is far beyond the edge, so it is the speed and not the place that holds the wrap
    // back.
    row->Scroll();
    EXPECT_FLOAT_EQ(tile->get_localPosition().x, 5000.0f);
}

TEST_F(TileStripTest, TheTilesCoverTheScreenWhicheverWayTheSpeedAndTheDayDistanceMoveThem)
{
    // A negative day distance (a turn taking the party back to a stop it passed) runs the row against its
    // speed: its tiles have to wrap at the edge they move towards, not the one the speed points to.
    const std::pair<float, int32_t> directions[] = {
        {400.0f, 30}, {400.0f, -30}, {-400.0f, 30}, {-400.0f, -30}};
    // The signs of the speed and the day distance together give the way the row moves: 400 with
    // -30 runs left, and -400 with -30 runs right.
    for (const auto& [speed, dayDistance] : directions)
    {
        GameObject* object = nullptr;
        auto* row = NewRow<Morrowcart::ScrollingTileRow>("ScrollingTileRow", object);
        object->Activate();
        row->Speed = speed;
        row->Build();
        // The day distance changes after Build, so the four rows start from the same layout and
        // differ in their movement alone.
        run->dayDistance = dayDistance;
        // 50 units a frame: 40 frames move the row further than its length, so every tile wraps.
        for (int32_t frame = 0; frame < 40; ++frame)
        {
            row->Scroll();
            std::vector<float> xs = TileXs(row);
            std::sort(xs.begin(), xs.end());
            // The tiles' spans, from the left, reach across the 1024-unit screen without a gap.
            float covered = -512.0f;
            // Goes through the sorted centres and pushes covered to a tile's right edge when its
            // left edge touches what is covered so far. Just after a build the tiles carry it from
            // -512 over -385, -86 and 213 to 512. A gap leaves it stuck, and the check below
            // fails.
            for (const float x : xs)
                if (x - 150.0f <= covered)
                    covered = std::max(covered, x + 150.0f);
            ASSERT_GE(covered, 512.0f) << speed << " " << dayDistance << " frame " << frame;
        }
    }
}

TEST_F(TileStripTest, TheTerrainStripPlaysTheTerrainOfTheRouteOrTheEndlessCode)
{
    GameObject* object = nullptr;
    auto* strip = NewRow<Morrowcart::TerrainTileStrip>("TerrainTileStrip", object);
    auto* entry = script_runtime::New<Morrowcart::RouteEntry>();
    entry->name = Morrowcart::NewString("Fort");
    entry->id = 4;
    entry->terrainIndex = 3;
    auto* start = script_runtime::New<Morrowcart::RouteEntry>();
    start->name = Morrowcart::NewString("Start");
    run->routeEntries = script_runtime::New<ScriptingList<Morrowcart::RouteEntry*>>();
    run->routeEntries->Add(start);
    run->routeEntries->Add(entry);
    // The list has two entries, so 4 cannot be a position in it: the entry is found by its id.
    Morrowcart::GameStateStore::EntryIndex = 4;
    object->Activate();
    RunFrame();
    EXPECT_EQ(AnimationOf((*strip->Tiles)[0]), Morrowcart::ScreenTexts::kTerrainAnimNames[3]);

    // Codes outside 0 to 9 keep the animation.
    for (const int32_t code : {10, -1})
    {
        // A code without a name must not be used as an index, so terrain 3 stays. Reading the last
        // tile this time shows that the whole strip kept it.
        entry->terrainIndex = code;
        strip->UpdateLook();
        EXPECT_EQ(AnimationOf((*strip->Tiles)[4]), Morrowcart::ScreenTexts::kTerrainAnimNames[3]) << code;
    }

    Morrowcart::GameStateStore::RunMode = true;
    Morrowcart::GameStateStore::ScheduledRollA = 6;
    Morrowcart::GameStateStore::ScheduledRollB = 8;
    // In RunMode the route entry, whose code is now -1, no longer counts: ScheduledRollA gives the
    // code, or ScheduledRollB with UseSecondCode set.
    strip->UpdateLook();
    EXPECT_EQ(AnimationOf((*strip->Tiles)[0]), Morrowcart::ScreenTexts::kTerrainAnimNames[6]);
    strip->UseSecondCode = true;
    strip->UpdateLook();
    EXPECT_EQ(AnimationOf((*strip->Tiles)[0]), Morrowcart::ScreenTexts::kTerrainAnimNames[8]);

    // The endless destination updates the run's strips.
    run->terrainStripA = strip;
    // Clearing the flag changes no tile by itself: they still show terrain 8, so the 6 below comes
    // from the update inside SetEndlessDestination.
    strip->UseSecondCode = false;
    Morrowcart::GameStateStore::ScheduledCountdown = 1;
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the saves' and the music's lines");
    run->SetEndlessDestination(Morrowcart::NewString("Coast"), false, 100, false, false);
    EXPECT_EQ(AnimationOf((*strip->Tiles)[0]), Morrowcart::ScreenTexts::kTerrainAnimNames[6]);
}

TEST_F(TileStripTest, InVisibilityModeTheTilesShowOnlyWhileTheRunIsBlocked)
{
    GameObject* object = nullptr;
    auto* strip = NewRow<Morrowcart::TerrainTileStrip>("TerrainTileStrip", object);
    strip->VisibilityMode = true;
    Morrowcart::GameStateStore::RunMode = true;
    object->Activate();
    RunFrame();
    const auto hidden = [&]
    {
        std::vector<bool> flags;
        for (int32_t i = 0; i < strip->Tiles->GetCount(); ++i)
            flags.push_back((*strip->Tiles)[i]->GetComponent<SpriteUI::StateSprite>()->get_IsHidden());
        return flags;
    };
    // Comparing with five values checks the number of tiles along with their flags.
    EXPECT_EQ(hidden(), std::vector<bool>(5, true));
    // The tiles follow the flag when a frame runs, so it takes the RunFrame after it to show them.
    Morrowcart::GameStateStore::ScheduledFlagB = true;
    RunFrame();
    EXPECT_EQ(hidden(), std::vector<bool>(5, false));
}
} // namespace
