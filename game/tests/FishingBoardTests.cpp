/*
 * Drives a fishing board by hand through GoogleTest fixtures and checks what a catch, a strike, a
 * miss, a sinking hook and a full cast leave behind. Tests write the board's fields directly, call
 * one method or Step, then read back positions, flags and two records: `entered`, the states the
 * board has gone into, and Heard(), the sound level since it was last called. Both records build
 * up, so a test empties them just before the action it measures. The last test instead plays a
 * whole round frame by frame with simulated presses, from charging to landing.
 */
#include "game/field/FishSpecies.h"
#include "game/field/FishingGameBase.h"
#include "game/field/PondFish.h"
#include "game/flow/RunController.h"
#include "game/state/GameStateStore.h"
#include "script_api/meshes/MeshComponents.h"
#include "support/FishingFixture.h"
#include "support/OneLegEntry.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using fishing_test::FishingBoardTest;

// A board holding a fish of the species on its hook at (0, -40), its bar 200 long.
class HeldFishTest : public FishingBoardTest
{
protected:
    // The order matters: the hook is placed first and the fish spawned near it, then TryCatch
    // takes the fish. The bar is overwritten last because the catch sets its own length from the
    // fish's distance. Callers can therefore count on a bar of 200 whatever the position. A
    // refused catch is reported by EXPECT_TRUE but does not stop the helper.
    Morrowcart::PondFish* HoldFish(int32_t id)
    {
        PutHook({0.0f, -40.0f, 0.0f});
        Morrowcart::PondFish* fish = SpawnFish(id, api::Vector3{-10.0f, -52.0f, 0.0f});
        EXPECT_TRUE(board->TryCatch(fish));
        fish->OnHooked(board->hook);
        board->tensionBar->get_transform()->set_localScale({1.0f, 200.0f, 1.0f});
        return fish;
    }
};

TEST_F(HeldFishTest, AStrikeHitsOnlyStrictlyInsideTheBarAndTheFourthMissLosesTheLine)
{
    HoldFish(0);
    board->state = 3;
    // Discards the sound of the catch made in HoldFish, so the first strike's reading holds the
    // strike alone.
    Heard();
    // Half the bar's world length is 100: its ends count as misses.
    struct Case
    {
        float markerY;
        bool hit;
    };
    // With a bar of 200 the half length is 100: 99.9 is inside and hits, while exactly 100 misses,
    // on both sides of the centre.
    for (const Case& c : {Case{99.9f, true}, Case{-99.9f, true}, Case{100.0f, false}, Case{-100.0f, false}})
    {
        // Each case starts afresh, since a miss leaves the count at 1 and the bar 30 shorter, 170
        // instead of 200.
        entered.clear();
        board->missCount = 0;
        board->tensionBar->get_transform()->set_localScale({1.0f, 200.0f, 1.0f});
        SetMarkerY(c.markerY);
        board->Strike();
        EXPECT_EQ(entered, c.hit ? std::vector<int32_t>{4} : std::vector<int32_t>{}) << c.markerY;
        EXPECT_EQ(board->missCount, c.hit ? 0 : 1) << c.markerY;
        EXPECT_EQ(BarLength(), c.hit ? 200.0f : 170.0f) << c.markerY;
        EXPECT_NEAR(Heard(), c.hit ? kStrikeLevel : kFishMissLevel, 0.01f) << c.markerY;
    }

    // Misses shorten the bar down to its minimum; the flash shows for 0.1 s of the scene clock.
    board->missCount = 0;
    board->missFlash->SetActive(false);
    SetMarkerY(150.0f);
    // A miss takes 30 off, which would leave 70 at 40. The minimum stops it at 50.
    board->tensionBar->get_transform()->set_localScale({1.0f, 70.0f, 1.0f});
    board->Strike();
    EXPECT_EQ(BarLength(), 50.0f);
    EXPECT_TRUE(board->missFlash->get_activeSelf());
    EXPECT_EQ(board->missFlashStart, Morrowcart::SceneController::GameTime);
    board->StepMissFlash();
    EXPECT_TRUE(board->missFlash->get_activeSelf());
    // The clock has not moved since the strike, so the step above kept the flash. Now 0.125 s have
    // passed, more than the 0.1 s it lasts, and the next step hides it.
    Morrowcart::SceneController::GameTime += 0.125f;
    board->StepMissFlash();
    EXPECT_FALSE(board->missFlash->get_activeSelf());

    // The strike on the 70 bar was the first miss after the reset. These two bring the count to 3
    // with the line still held, and the next one loses it and sets the count back to 0. The marker
    // stays at 150, far outside the bar.
    board->Strike();
    board->Strike();
    EXPECT_FALSE(board->lineLost);
    EXPECT_EQ(board->missCount, 3);
    board->Strike();
    EXPECT_TRUE(board->lineLost);
    EXPECT_EQ(board->missCount, 0);
    EXPECT_EQ(PlaceOf(board->hook).x, 0.0f) << "a swimming species keeps the hook where it is";

    // With the line lost a strike changes nothing.
    entered.clear();
    // The marker is now at the centre, where a strike would hit if the line were held, so an empty
    // `entered` shows the strike was ignored.
    SetMarkerY(0.0f);
    board->Strike();
    EXPECT_EQ(board->missCount, 0);
    EXPECT_TRUE(entered.empty());
}

TEST_F(HeldFishTest, ALostSpeciesOfSpeedZeroSendsTheHookAwayAndItsLeavingTheScreenEndsTheLine)
{
    Morrowcart::PondFish* fish = HoldFish(2);
    board->state = 3;
    SetMarkerY(150.0f);
    for (int32_t miss = 0; miss < 4; ++miss)
        board->Strike();
    EXPECT_TRUE(board->lineLost);
    EXPECT_EQ(PlaceOf(board->hook).x, 999.0f);

    // The fish off the screen: the board loses the line (state 6, the hook hidden).
    entered.clear();
    // GetCachedPtr gives the native object behind the script component, cast here to the test's
    // own Renderer type. It is made visible first so that the second call is a real change from
    // visible to hidden.
    auto* renderer = static_cast<Renderer*>(fish->GetComponent<api::Renderer>()->GetCachedPtr());
    renderer->BecameVisible();
    renderer->BecameInvisible();
    EXPECT_EQ(entered, std::vector<int32_t>{6});
    EXPECT_FALSE(board->hook->get_activeSelf());
}

TEST_F(HeldFishTest, ABarShrunkToNothingLosesTheLineWithoutAMiss)
{
    for (const int32_t species : {0, 2})
    {
        SCOPED_TRACE(species);
        // Both species use the same board. The first round leaves a fish held and the line lost,
        // and a board that still holds a fish refuses the next catch.
        board->heldFish = nullptr;
        board->lineLost = false;
        HoldFish(species);
        board->state = 3;
        // With the minimum at zero, one step can shrink a bar of 2 to nothing. No strike is made,
        // so the miss count stays 0.
        board->minimumBarLength = 0.0f;
        board->tensionBar->get_transform()->set_localScale({1.0f, 2.0f, 1.0f});
        board->StepHeldFish();
        EXPECT_EQ(BarLength(), 0.0f);
        EXPECT_TRUE(board->lineLost);
        EXPECT_EQ(board->missCount, 0);
        // Checks both directions at once: species 2 must send the hook to 999 or beyond, and
        // species 0 must not.
        EXPECT_EQ(PlaceOf(board->hook).x >= 999.0f, species == 2);
    }
}

TEST_F(HeldFishTest, TheCatchSetsTheBarByTheFishsDistanceAndASecondCatchChangesNothing)
{
    Heard();
    // A level other than zero, so that reading 0 after the catch proves the catch reset it.
    board->cast->level = 0.7f;
    Morrowcart::PondFish* fish = HoldFish(0);
    EXPECT_NEAR(Heard(), kCatchLevel, 0.01f);
    EXPECT_EQ(board->heldFish, fish);
    EXPECT_EQ(fish->get_transform()->get_parent(), board->hook->get_transform());
    EXPECT_TRUE(board->tensionPanel->get_activeSelf());
    EXPECT_EQ(board->cast->level, 0.0f);
    EXPECT_EQ(board->markerSwing->level, 0.5f);
    EXPECT_TRUE(board->markerSwing->pingPong && board->markerSwing->rising);

    // The bar's length was set from the fish's place at the catch, (-10, -52), against (-170, 0, 0).
    board->tensionBar->get_transform()->set_localScale({1.0f, 1.0f, 1.0f});
    fish->get_transform()->set_parent(board->get_transform());
    board->heldFish = nullptr;
    fish->get_transform()->set_position({-10.0f, -52.0f, 0.0f});
    ASSERT_TRUE(board->TryCatch(fish));
    const float distance = api::Vector3::Distance({-170.0f, 0.0f, 0.0f}, {-10.0f, -52.0f, 0.0f});
    // The distance is the root of 160² + 52², about 168.2. Divided by 460, times 300, plus 100, it
    // gives a bar of about 209.7. The comparison is exact, so regrouping the terms could fail it
    // through rounding alone.
    EXPECT_EQ(BarLength(), distance / (170.0f + 170.0f + 120.0f) * 300.0f + 100.0f);

    Morrowcart::PondFish* other = SpawnFish(5, api::Vector3{50.0f, -60.0f, 0.0f});
    // These values differ from what a successful catch leaves, such as a cast level of 0, so a
    // refused catch that still touched them would show.
    board->linePhase = 2;
    board->cast->level = 0.4f;
    const float bar = BarLength();
    Heard();
    EXPECT_FALSE(board->TryCatch(other));
    EXPECT_EQ(board->heldFish, fish);
    EXPECT_EQ(board->linePhase, 2);
    EXPECT_EQ(board->cast->level, 0.4f);
    EXPECT_EQ(BarLength(), bar);
    EXPECT_EQ(other->get_transform()->get_parent(), board->get_transform());
    EXPECT_EQ(Heard(), 0.0f);
}

TEST_F(FishingBoardTest, ABarrenBoardNeitherSplashesNorSinksItsHook)
{
    // Start reads the run's entry at EntryIndex to decide whether the board is barren, so the list
    // needs entries up to index 4 and the instance must be set before Start is called.
    auto* run = GameBehaviour<Morrowcart::RunController>(NewGameObject("Run", false), "RunController");
    run->routeEntries = script_runtime::New<ScriptingList<Morrowcart::RouteEntry*>>();
    for (int32_t id = 0; id <= 4; ++id)
        run->routeEntries->Add(
            Morrowcart::OneLegEntry(("Stop " + std::to_string(id)).c_str(), id, id + 1, 100));
    Morrowcart::RunController::instance = run;
    for (const int32_t kind : {3, 4})
    {
        SCOPED_TRACE(kind);
        Morrowcart::GameStateStore::EntryIndex = kind;
        board->barren = false;
        board->Start();
        EXPECT_EQ(board->barren, kind == 4);

        PutHook({0.0f, 10.0f, 0.0f});
        board->splash->get_transform()->set_position({0.0f, 0.0f, 0.0f});
        board->power->level = 1.0f;
        board->state = 3;
        board->linePhase = 0;
        Heard();
        Step();
        // 40 a second for 1/8 s: the hook crosses the surface and splashes unless barren.
        EXPECT_EQ(PlaceOf(board->hook).y, kind == 4 ? 10.0f : 5.0f);
        // The first step went from 10 to 5 and stayed above the surface. From 2 the same 5 units
        // end at -3, so this step makes the crossing.
        PutHook({0.0f, 2.0f, 0.0f});
        Step();
        EXPECT_EQ(PlaceOf(board->hook).y, kind == 4 ? 2.0f : -3.0f);
        EXPECT_EQ(PlaceOf(board->splash).y, kind == 4 ? 0.0f : 6.0f);
        EXPECT_EQ(PlaceOf(board->splash).z, kind == 4 ? 0.0f : -21.0f);
        EXPECT_NEAR(Heard(), kind == 4 ? 0.0f : kSplashLevel, 0.01f);
    }
    // The instance is static and would otherwise reach later tests. An ASSERT added above would
    // return early and skip this line.
    Morrowcart::RunController::instance = nullptr;
}

TEST_F(FishingBoardTest, TheFarSideFollowsTheScreenAndTheReelPullsNothingNearTheShore)
{
    EXPECT_EQ(board->rightX, 170.0f);
    EXPECT_EQ(board->bookIndex, -1);
    EXPECT_EQ(board->missFlashTime, 0.1f);
    EXPECT_EQ(board->inputDelay, 1.0f);
    EXPECT_EQ(board->lastStateTime, -1.0f);
    // The two places lie on either side of the limit: at -139 the reel pulls nothing, one unit
    // further from the shore it pulls 60.
    for (const auto& [x, pull] : std::vector<std::pair<float, float>>{{-139.0f, 0.0f}, {-138.0f, 60.0f}})
    {
        PutHook({x, -10.0f, 0.0f});
        EXPECT_EQ(board->GetReelPull(), pull) << x;
    }
    entered.clear();
    // The qualified name calls the base class's version directly, bypassing any override.
    board->Morrowcart::FishingGameBase::LoseLine();
    EXPECT_EQ(entered, std::vector<int32_t>{6});
    EXPECT_FALSE(board->hook->get_activeSelf());
}
} // namespace

namespace
{
TEST_F(FishingBoardTest, AFishApproachesBitesIsKeptByStrikesAndReeledToTheShoreWhereItLeapsAndLands)
{
    const std::string script = "p";
    // The board is given the address of the local string, which must stay alive while Step reads
    // it.
    board->script = &script;
    board->scriptStep = 0;
    Step();
    ASSERT_EQ(board->state, 1) << "the first press charges";

    // The second press casts at about three quarters of the power.
    int32_t frames = 0;
    // The frame limit ends the loop if the power never rises; the checks below then fail instead
    // of the test hanging.
    while (board->power->level < 0.7f && frames++ < 20)
        Step();
    board->pressNext = true;
    Step();
    ASSERT_EQ(board->state, 2);
    // Power runs from 0 to 120 across the 340 between the shores: 90 would land at -170 + 255 =
    // 85.
    const float landingX = -170.0f + 340.0f * board->castPower / 120.0f;
    EXPECT_GT(board->castPower, 80.0f);
    EXPECT_EQ(board->castTo.x, landingX);
    EXPECT_EQ(board->castFrom.y, board->rodLine->endObject->get_transform()->get_position().y);

    // A fish below the landing point, facing it with its mouth.
    Morrowcart::PondFish* fish = SpawnFish(5, api::Vector3{landingX - 6.0f, -60.0f, 0.0f});
    fish->facingLeft = false;
    fish->ApplyFacing();

    // The flight ends on the water with the splash.
    float splashHeard = 0.0f;
    for (frames = 0; board->state == 2 && frames < 40; ++frames)
    {
        // Emptied before each step, so the level kept below comes from the very step that reached
        // state 3.
        Heard();
        Step();
        if (board->state == 3)
            splashHeard = Heard();
    }
    ASSERT_EQ(board->state, 3);
    EXPECT_NEAR(splashHeard, kSplashLevel, 0.01f);
    EXPECT_EQ(PlaceOf(board->splash).x, landingX);
    EXPECT_EQ(PlaceOf(board->splash).y, 6.0f);
    EXPECT_EQ(PlaceOf(board->hook).y, 0.0f);

    // The hook sinks; the fish comes to it and takes it.
    bool approached = false;
    for (frames = 0; board->heldFish == nullptr && frames < 80; ++frames)
    {
        Step();
        // Latched, because the fish has left the approaching state by the time the loop ends.
        approached = approached || fish->state == Morrowcart::PondFish::kApproaching;
    }
    ASSERT_EQ(board->heldFish, fish);
    EXPECT_TRUE(approached);
    EXPECT_LT(PlaceOf(board->hook).y, -30.0f);
    EXPECT_TRUE(board->tensionPanel->get_activeSelf());

    // Strikes whenever the marker is inside the bar: each one reels on at full power, the hook rising fast
    // enough for the fish to come to the surface far from the shore, where it leaps and falls back; at the
    // shore it is landed.
    board->reelSpeed = 240.0f;
    std::vector<int32_t> phases;
    int32_t strikes = 0;
    for (frames = 0; board->state != 6 && frames < 400; ++frames)
    {
        const float markerY = board->marker->get_transform()->get_localPosition().y;
        const float halfBar = BarLength() / 2.0f;
        // The same strict test as the strike's own, so a press is made just when it should hit.
        // This is what lets the miss count be 0 at the end.
        if ((board->state == 3 || board->state == 4) && std::fabs(markerY) < halfBar)
        {
            board->pressNext = true;
            strikes += 1;
        }
        Step();
        // Records a phase only when it changes, so a long stay in one phase gives a single entry.
        if (phases.empty() || phases.back() != board->linePhase)
            phases.push_back(board->linePhase);
    }
    ASSERT_EQ(board->state, 6);
    EXPECT_GT(strikes, 1);
    EXPECT_EQ(board->missCount, 0);
    EXPECT_FALSE(board->lineLost);
    EXPECT_THAT(phases, testing::IsSupersetOf({1, 2, 3}));
    // The number of strikes decides how many states lie in the middle, so only the first four and
    // last two are fixed. The size check keeps the iterator arithmetic below within the vector.
    ASSERT_GE(entered.size(), 5u);
    EXPECT_THAT(std::vector<int32_t>(entered.begin(), entered.begin() + 4), testing::ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(std::vector<int32_t>(entered.end() - 2, entered.end()), testing::ElementsAre(5, 6));
    EXPECT_EQ(fish->state, Morrowcart::PondFish::kLanded);
    EXPECT_FALSE(fish->GetComponent<api::Renderer>()->get_enabled());
    EXPECT_FALSE(board->tensionPanel->get_activeSelf());
    EXPECT_GE(PlaceOf(board->hook).y, 100.0f) << "lifted 100 above the surface";
    EXPECT_EQ(PlaceOf(board->hook).x, -138.0f);
}
} // namespace
