/*
 * Runs pond fish through placement, swimming, biting, struggling, landing and escape on the
 * fixture's board. SpawnFish sets a fish up, at a drawn place or at a given one, and PutHook moves
 * the hook. Some cases then call the fish's methods directly, others let Step carry the hook into
 * the fish's sensors, which change its state. The board is shared by the fish of a case: it holds
 * the hook, the fish caught, the number of escapes and the lost line, so the order of the checks
 * within a case matters. Drawn values are checked against ranges.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/field/FishSensors.h"
#include "game/field/FishSpecies.h"
#include "game/field/FishingGameBase.h"
#include "game/field/PondFish.h"
#include "script_api/math/Quaternion.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/physics/PhysicsComponents.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/sprites/UVAnimation.h"
#include "support/FishingFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using fishing_test::FishingBoardTest;
using Fish = Morrowcart::PondFish;

class PondFishTest : public FishingBoardTest
{
protected:
    // Gives -1 when the look has no animation, a value apart from the frames checked here, which
    // start at 0.
    static int32_t LookFrame(Fish* fish)
    {
        SpriteUI::UVAnimation* shown = fish->lookSprite->GetCurAnim();
        return shown != nullptr ? shown->get_CurrentFrame() : -1;
    }
    // Looks only at the fish's direct children and takes the first of that name. The answer is
    // null when no child matches, and the callers use it unchecked, so a renamed sensor object
    // stops the run instead of failing an expectation.
    static api::BoxCollider* Sensor(Fish* fish, const char* name)
    {
        api::Transform* own = fish->get_transform();
        for (int32_t i = 0; i < own->get_childCount(); ++i)
            if (Morrowcart::Utf8(own->GetChild(i)->get_gameObject()->get_name()) == name)
                return own->GetChild(i)->GetComponent<api::BoxCollider>();
        return nullptr;
    }
};

TEST_F(PondFishTest, InitPlacesTheFishInThePondApartFromTheOthersWithTheSpeciesLook)
{
    ReportCapture reports;
    std::vector<Fish*> placed;
    // Two rounds of three species give six fish, so the second round has to find places among
    // those of the first.
    for (int32_t round = 0; round < 2; ++round)
        for (const int32_t id : {0, 1, 5})
        {
            Fish* fish = SpawnFish(id);
            const api::Vector3 at = PlaceOf(fish);
            SCOPED_TRACE(std::to_string(id) + " at " + std::to_string(at.x) + ", " + std::to_string(at.y));
            EXPECT_GE(fish->speed, 15.0f);
            EXPECT_LE(fish->speed, 45.0f);
            // The pond runs from -170 over a width of 340, so the near end lies between 30 in from
            // the left side, -140, and 60% across, 34.
            EXPECT_GE(fish->patrolMinX, -140.0f);
            EXPECT_LE(fish->patrolMinX, -170.0f + 340.0f * 0.6f);
            // The far end is drawn between the near end plus 40% of the pond and the far side less 30, in
            // either order.
            EXPECT_GE(fish->patrolMaxX, std::min(fish->patrolMinX + 340.0f * 0.4f, 140.0f));
            // The two bounds swap places once the near end is past 4. From -140 the far end lies
            // between -4 and 140; from 34 it lies between 140 and 170, hence the min and max.
            EXPECT_LE(fish->patrolMaxX, std::max(fish->patrolMinX + 340.0f * 0.4f, 140.0f));
            EXPECT_GE(at.x, fish->patrolMinX);
            EXPECT_LE(at.x, fish->patrolMaxX);
            if (id == 1)
                EXPECT_EQ(at.y, -134.0f) << "a bottom species lies 14 below the floor's line";
            else
            {
                EXPECT_GE(at.y, -90.0f);
                EXPECT_LE(at.y, -30.0f);
            }
            // The fish is compared with the earlier ones only and joins the list at the end of the
            // round, so it is not measured against itself.
            for (Fish* other : placed)
                EXPECT_GE(api::Vector3::Distance(PlaceOf(other), at), 75.0f);
            EXPECT_EQ(fish->halfWidth, 10.0f);
            // The facing shows in the sign of the x scale, negative for left, and has to agree
            // with the flag from the set-up on.
            EXPECT_EQ(fish->get_transform()->get_localScale().x, fish->facingLeft ? -1.0f : 1.0f);
            EXPECT_EQ(fish->speciesId, id);
            EXPECT_EQ(LookFrame(fish), id);
            EXPECT_FALSE(fish->lookSprite->hidden);
            placed.push_back(fish);
        }
    reports.ExpectNoReports();

    // A species that does not swim: no lure, a mouth twice as large around the fish.
    Fish* still = SpawnFish(2);
    EXPECT_FALSE(Sensor(still, "Lure")->GetComponent<Morrowcart::FishLureSensor>()->get_enabled());
    api::BoxCollider* mouth = Sensor(still, "Bite");
    EXPECT_EQ(mouth->get_center().x, 0.0f);
    EXPECT_EQ(mouth->get_size().x, 16.0f);
    EXPECT_TRUE(Sensor(placed[0], "Lure")->GetComponent<Morrowcart::FishLureSensor>()->get_enabled());
    EXPECT_EQ(Sensor(placed[0], "Bite")->get_center().x, 6.0f);
    reports.Ignore("keeps the last one drawn", "the pond is full by now");

    // An id without a species: the error, and the fish is not set up further.
    Fish* unknown = SpawnFish(9);
    reports.ExpectReports({std::string(Morrowcart::FishingTexts::kMissingSpeciesError)});
    // The id asked for, 9, is not kept: speed, species and look frame still have their values from
    // before the set-up.
    EXPECT_EQ(unknown->speed, 0.0f);
    EXPECT_EQ(unknown->speciesId, 0);
    EXPECT_EQ(LookFrame(unknown), 0);
}

TEST_F(PondFishTest, PlacementInACrowdedPondEndsAfterAThousandDrawsWithTheLastOne)
{
    // Makes a place impossible to find. A bottom species lies at -60 - 14 = -74, the same height
    // as the fish already there, so only x can part them. The new x is between 30 and 100, at most
    // 50 from the first fish at 50, and a free place needs 75.
    board->leftX = 0.0f;
    board->rightX = 100.0f;
    board->bottomY = -60.0f;
    SpawnFish(1, api::Vector3{50.0f, -74.0f, 0.0f});
    ReportCapture reports;
    Fish* crowded = SpawnFish(1);
    reports.ExpectReports({std::string(Morrowcart::FishingTexts::kCrowdedPondError)});
    const api::Vector3 at = PlaceOf(crowded);
    EXPECT_EQ(at.y, -74.0f);
    // The bounds follow from the narrowed pond: the near end is at least 0 + 30, and the far end
    // at most 60% plus 40% of the width, 100.
    EXPECT_GE(at.x, 30.0f);
    EXPECT_LE(at.x, 100.0f);
    EXPECT_EQ(LookFrame(crowded), 1) << "the set-up goes on";
}

TEST_F(PondFishTest, TheVariantsShowTheirFramesAndTheLandedFishLiesBesideTheHook)
{
    Fish* fish = SpawnFish(5, api::Vector3{0.0f, -50.0f, 0.0f});
    // A variant from 1 to 7 shows frame 20 plus its number. 0 and 8 lie outside that range: the
    // number is stored but the frame stays. They have to come right after 7, whose frame 27 is the
    // one they leave in place.
    for (const auto& [variant, frame] :
         std::vector<std::pair<int32_t, int32_t>>{{1, 21}, {7, 27}, {0, 27}, {8, 27}, {3, 23}})
    {
        fish->SetVariant(variant);
        EXPECT_EQ(fish->variant, variant);
        EXPECT_EQ(LookFrame(fish), frame) << variant;
    }

    PutHook({-138.0f, 20.0f, 0.0f});
    fish->hookObject = board->hook;
    // Turned left first, so that the x scale of 1 after landing shows that Land undoes the
    // mirroring.
    fish->facingLeft = true;
    fish->ApplyFacing();
    fish->Land();
    EXPECT_EQ(fish->state, Fish::kLanded);
    EXPECT_EQ(fish->get_transform()->get_localScale().x, 1.0f);
    EXPECT_NEAR(fish->get_transform()->get_eulerAngles().z, 90.0f, 0.001f);
    EXPECT_EQ(PlaceOf(fish).x, -141.0f);
    // 12 below the hook, as for a hooked fish, and 10 more for the landed one: 20 - 12 - 10 = -2.
    EXPECT_EQ(PlaceOf(fish).y, 20.0f - 12.0f - 10.0f);
    Step();
    EXPECT_FALSE(fish->GetComponent<api::Renderer>()->get_enabled());
}

TEST_F(PondFishTest, AHookedFishChangesItsStruggleSideOnlyAtTheEndsOfItsMotion)
{
    PutHook({0.0f, -40.0f, 0.0f});
    Fish* fish = SpawnFish(0, api::Vector3{-10.0f, -52.0f, 0.0f});
    fish->OnHooked(board->hook);
    EXPECT_EQ(fish->state, Fish::kHooked);
    EXPECT_EQ(fish->board, board);
    EXPECT_FALSE(fish->struggleSide);
    // On the clear side the fish hangs 10 to the left of the hook, and its height of -52 is 12
    // below the hook's -40.
    EXPECT_THAT(PlaceOf(fish).x, -10.0f);
    EXPECT_TRUE(fish->motion->falling);

    // One Update from a given motion level and side. Level 1 with the side set clears it and puts
    // the fish 10 to the right, facing left; level 0 with the side clear sets it and puts the fish
    // 10 to the left, facing right. The other four combinations change nothing.
    struct Case
    {
        float motion;
        bool sideBefore;
        bool sideAfter;
        float x;
        float scaleX;
    };
    for (const Case& c : {Case{0.5f, true, true, 33.0f, 7.0f}, Case{0.5f, false, false, 33.0f, 7.0f},
                          Case{1.0f, false, false, 33.0f, 7.0f}, Case{0.0f, true, true, 33.0f, 7.0f},
                          Case{1.0f, true, false, 10.0f, -7.0f}, Case{0.0f, false, true, -10.0f, 7.0f}})
    {
        SCOPED_TRACE(std::to_string(c.motion) + (c.sideBefore ? " set" : " clear"));
        // 33 and 7 are values that a side change does not produce for the place and the facing: an
        // x still at 33 means the fish was not moved, and a scale of -7 means that only the sign
        // was written, with the size kept.
        fish->get_transform()->set_position({33.0f, -52.0f, 0.0f});
        fish->get_transform()->set_localScale({7.0f, 1.0f, 1.0f});
        fish->struggleSide = c.sideBefore;
        // With neither direction flag set, what happens depends on the level and the side alone.
        fish->motion->rising = false;
        fish->motion->falling = false;
        fish->motion->level = c.motion;
        fish->Update();
        EXPECT_EQ(fish->struggleSide, c.sideAfter);
        EXPECT_EQ(PlaceOf(fish).x, c.x);
        EXPECT_EQ(fish->get_transform()->get_localScale().x, c.scaleX);
        EXPECT_EQ(PlaceOf(fish).y, -52.0f) << "12 below the hook, as it was put";
    }

    // Half above the water line at the surface: the top half is cut away; with the line lost the fish faces
    // away beside the hook.
    fish->get_transform()->set_position({0.0f, 0.0f, 0.0f});
    fish->ClipAtWaterLine();
    EXPECT_EQ(fish->bodySprite->truncTopLeft.y, 0.5f);
    board->lineLost = true;
    fish->facingLeft = true;
    fish->Update();
    EXPECT_EQ(PlaceOf(fish).x, -10.0f);
    // The scale is positive although the facing flag was set to left just before, and its size is
    // still 7.
    EXPECT_EQ(fish->get_transform()->get_localScale().x, 7.0f);
}

TEST_F(PondFishTest, TheSensorsKnowTheHookByItsTagAndABoardHoldingAFishCatchesNoOther)
{
    // Two fish holding still facing right, their mouths 6 units ahead: the first at (0, -60), the second at
    // (100, -60) with an escape sensor 6 units behind.
    Fish* first = SpawnFish(0, api::Vector3{0.0f, -60.0f, 0.0f});
    Fish* second = SpawnFish(5, api::Vector3{100.0f, -60.0f, 0.0f});
    for (Fish* fish : {first, second})
    {
        fish->facingLeft = false;
        fish->ApplyFacing();
        fish->motion->level = 1.0f;
    }
    GameObject* escapeObject = NewTrigger(static_cast<GameObject*>(second->get_gameObject()->GetCachedPtr()),
                                          "Escape", 4.0f, {-6.0f, 0.0f, 0.0f});
    // The sensor is given its fish before its object is activated, so it is complete when the
    // first contact comes.
    GameBehaviour<Morrowcart::FishEscapeSensor>(escapeObject, "FishEscapeSensor")->fish = second;
    escapeObject->Activate();
    Step();

    // A body without the tag in the first fish's mouth and lure: nothing.
    GameObject* ball = NewBall("Ball", {6.0f, -60.0f, 0.0f}, 3.0f);
    auto* ballBody = Produce<Rigidbody>();
    ballBody->Reset();
    // Without gravity the ball stays in the mouth for both steps.
    ballBody->SetUseGravity(false);
    ball->AddComponentInternal(ballBody);
    Step();
    Step();
    EXPECT_EQ(first->state, Fish::kSwimming);
    // Nor in the second fish's escape sensor.
    Handle<api::GameObject>(ball)->get_transform()->set_position({94.0f, -60.0f, 0.0f});
    Step();
    Step();
    EXPECT_EQ(second->state, Fish::kSwimming);
    EXPECT_EQ(board->escapeCount, 0);
    Handle<api::GameObject>(ball)->SetActive(false);

    // The hook in the lure's range: the first fish approaches; out again, it gives up.
    PutHook({25.0f, -40.0f, 0.0f});
    Step();
    EXPECT_EQ(first->state, Fish::kApproaching);
    EXPECT_EQ(first->hookObject, board->hook);
    PutHook({0.0f, 60.0f, 0.0f});
    Step();
    Step();
    EXPECT_EQ(first->state, Fish::kSwimming);

    // Into its mouth: hooked and held. The second fish, approaching, meets the same hook and gives up, as the
    // board already holds the first; its mouth takes nothing.
    first->get_transform()->set_position({0.0f, -60.0f, 0.0f});
    PutHook({6.0f, -60.0f, 0.0f});
    Step();
    Step();
    EXPECT_EQ(first->state, Fish::kHooked);
    EXPECT_EQ(board->heldFish, first);
    // The approach is set by hand with the hook and the starting place that go with it. The hook
    // then goes to 100 + 6, the second fish's mouth.
    second->state = Fish::kApproaching;
    second->hookObject = board->hook;
    second->approachFrom = PlaceOf(second);
    PutHook({106.0f, -60.0f, 0.0f});
    Step();
    Step();
    EXPECT_EQ(second->state, Fish::kSwimming);
    EXPECT_EQ(board->heldFish, first);
    EXPECT_EQ(first->state, Fish::kHooked);

    // The escape sensor: nothing while hooked or landed, else the fish breaks away and swims off at ten times
    // its speed.
    for (const int32_t state : {Fish::kHooked, Fish::kLanded, Fish::kSwimming})
    {
        SCOPED_TRACE(state);
        // The hook is taken far out and two steps are run, so that its return to 94 is a new entry
        // into the sensor and not a contact that still lasts.
        PutHook({0.0f, 100.0f, 0.0f});
        Step();
        Step();
        second->state = state;
        second->get_transform()->set_position({100.0f, -60.0f, 0.0f});
        PutHook({94.0f, -60.0f, 0.0f});
        Step();
        EXPECT_EQ(second->state, state == Fish::kSwimming ? Fish::kEscaping : state);
        EXPECT_EQ(board->escapeCount, state == Fish::kSwimming ? 1 : 0);
    }
    second->speed = 8.0f;
    const float x = PlaceOf(second).x;
    Step();
    // Ten times the speed of 8 is 80 a second; the 10 units moved are one step of 0.125 s.
    EXPECT_EQ(PlaceOf(second).x, x + 10.0f);
    EXPECT_EQ(second->get_transform()->get_localScale().x, 1.0f);
}

TEST_F(PondFishTest, ASwimmingFishTurnsSlowlyAtTheEndsOfItsPatrol)
{
    Fish* fish = SpawnFish(0, api::Vector3{0.0f, -60.0f, 0.0f});
    fish->speed = 16.0f;
    fish->patrolMinX = -100.0f;
    fish->patrolMaxX = 8.0f;
    fish->facingLeft = false;
    fish->ApplyFacing();
    fish->motion->level = 1.0f;
    // At level 1 the fish moves at its full speed: 16 a second over a step of 0.125 s is 2 units.
    Step();
    EXPECT_EQ(PlaceOf(fish).x, 2.0f);
    EXPECT_TRUE(fish->turning) << "past the patrol's end less the margin";
    EXPECT_TRUE(fish->motion->falling);
    // The turn lasts until the motion has run down. The limit of 17 steps ends the loop if it does
    // not, and the next line then fails.
    for (int32_t frame = 0; frame < 17 && fish->turning; ++frame)
        Step();
    EXPECT_FALSE(fish->turning);
    // The facing changes at the end of the turn, together with the scale's sign, and only then
    // does the motion rise again.
    EXPECT_TRUE(fish->facingLeft);
    EXPECT_EQ(fish->get_transform()->get_localScale().x, -1.0f);
    EXPECT_TRUE(fish->motion->rising);
    const float x = PlaceOf(fish).x;
    Step();
    Step();
    EXPECT_LT(PlaceOf(fish).x, x) << "speeding up again to the left";
}
} // namespace
