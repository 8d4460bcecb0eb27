/*
 * Drives the arcade vehicle and its run manager through whole engine frames of 1/8 s and compares
 * their fields, sounds and labels with worked values. Input arrives as held keys, as direct press
 * requests or through the touch table, and RunFrame lets the engine act on it. The manager's tests
 * set the reserve first and then call StartManager, since the reserve display and the segment
 * window are set up by that start. A large reserve keeps starvation out of tests that count health
 * or watch messages.
 */
#include "game/screens/TouchInput.h"
#include "script_api/audio/Audio.h"
#include "script_api/math/Quaternion.h"
#include "support/ArcadeFixture.h"
#include "support/SetupScreenSprites.h"

#include <cmath>
#include <limits>

namespace
{
using arcade_test::ArcadeTest;
namespace api = OxlenEngine;
namespace texts = Morrowcart::ArcadeTexts;

constexpr int32_t kArcadeLeftKey = 97;
constexpr int32_t kArcadeRightKey = 100;

// Holds the vehicle in the air without gravity, at rest.
class AirborneVehicleTest : public ArcadeTest
{
protected:
    void SetUp() override
    {
        ArcadeTest::SetUp();
        // Gravity goes first, so that the vehicle does not begin to fall from its new height
        // during the frame below.
        EngineBody().SetUseGravity(false);
        vehicle->get_transform()->set_position({0.0f, 50.0f, 0.0f});
        // The flags and speeds a test reads are updated by a frame, so one passes here; without it
        // the vehicle could still count as grounded from its starting place.
        RunFrame();
    }
};

TEST_F(ArcadeTest, OnTheGroundLeftWinsOverRightAndAPendingRightRequestWaitsForAFrameWithoutLeft)
{
    Settle();
    EXPECT_TRUE(vehicle->groundSensor->contact);
    EXPECT_TRUE(vehicle->grounded);
    EXPECT_EQ(vehicle->forceFactor, 10.0f);
    EXPECT_FLOAT_EQ(vehicle->torqueFactor, 0.2f);
    EXPECT_EQ(Morrowcart::SteeringBody::get_Instance(), vehicle);
    EXPECT_EQ(vehicle->engineSource->get_clip(), vehicle->engineClip);
    EXPECT_TRUE(vehicle->engineSource->get_isPlaying());

    // Both keys held: the vehicle drives left and its follower keeps level with it.
    HoldKey(kArcadeLeftKey, true);
    HoldKey(kArcadeRightKey, true);
    for (int frame = 0; frame < 4; ++frame)
        RunFrame();
    EXPECT_LT(Velocity().x, -0.5f);
    // Only x is taken from the vehicle. The height of 5 and the depth of -10 are fixed, so bumps
    // do not move the rig.
    const api::Vector3 rig = vehicle->follower->get_position();
    EXPECT_EQ(rig.x, vehicle->get_transform()->get_position().x);
    EXPECT_EQ(rig.y, 5.0f);
    EXPECT_EQ(rig.z, -10.0f);
    EXPECT_LT(vehicle->speedRatio, 0.0f);
    // The ratio keeps its sign, negative for left, which is why the wheels and the engine sound
    // below work from its absolute value.
    EXPECT_FLOAT_EQ(vehicle->speedRatio, vehicle->lastVelocity.x / kMaxSpeed);
    // Grounded: the wheels turn at ten frames a second per unit of the speed ratio.
    EXPECT_FLOAT_EQ(wheels->frameInterval, 1.0f / (std::fabs(vehicle->speedRatio) * 10.0f));

    // A right request under left input stays pending; the first frame without left input takes it.
    HoldKey(kArcadeRightKey, false);
    // The request takes the place of the released key. The left key is still held and wins, so the
    // frame must neither act on the request nor drop it.
    vehicle->PressRight();
    RunFrame();
    EXPECT_TRUE(vehicle->rightRequested);
    HoldKey(kArcadeLeftKey, false);
    // Read before the frame, because the easing checked below starts from these values.
    const float volume = vehicle->engineSource->get_volume();
    const float pitch = vehicle->engineSource->get_pitch();
    RunFrame();
    EXPECT_FALSE(vehicle->rightRequested);
    // The engine moves a tenth of the way toward the speed's volume and pitch.
    const float ratio = std::fabs(vehicle->speedRatio);
    // The target volume is 0.4 times the ratio plus 0.1, the target pitch the ratio plus 0.5. At a
    // ratio of 0.5 they are 0.3 and 1.0, so a volume of 0.1 would move to 0.12 in this frame.
    EXPECT_NEAR(vehicle->engineSource->get_volume(), volume + (ratio * 0.4f + 0.1f - volume) * 0.1f, 1e-6f);
    EXPECT_NEAR(vehicle->engineSource->get_pitch(), pitch + (ratio + 0.5f - pitch) * 0.1f, 1e-6f);

    // A request drives for one frame only.
    vehicle->PressLeft();
    RunFrame();
    EXPECT_FALSE(vehicle->leftRequested);
}

TEST_F(AirborneVehicleTest, TheSpeedIsCappedButNotWhenFallingAndAChangeOfMoreThan40PlaysTheImpact)
{
    EXPECT_FALSE(vehicle->grounded);
    struct Case
    {
        api::Vector3 given;
        api::Vector3 kept;
    };
    // Sideways speed is limited both ways and upward speed too, while a fall of 500 is kept whole.
    // The first case also gives a z of 5, which must come back as 0: the vehicle stays in its
    // plane.
    const Case cases[] = {{{500.0f, 0.0f, 5.0f}, {kMaxSpeed, 0.0f, 0.0f}},
                          {{-500.0f, 3.0f, 0.0f}, {-kMaxSpeed, 3.0f, 0.0f}},
                          {{0.0f, 500.0f, 0.0f}, {0.0f, kMaxSpeed, 0.0f}},
                          {{0.0f, -500.0f, 0.0f}, {0.0f, -500.0f, 0.0f}}};
    for (const Case& c : cases)
    {
        // A case can carry the vehicle far within one frame: 500 a second for 1/8 s is 62.5 units,
        // more than its height of 50. Each case therefore starts from the same place.
        vehicle->get_transform()->set_position({0.0f, 50.0f, 0.0f});
        vehicle->body->set_velocity(c.given);
        RunFrame();
        const api::Vector3 v = Velocity();
        EXPECT_NEAR(v.x, c.kept.x, 1e-3f) << c.given.x << ", " << c.given.y;
        EXPECT_NEAR(v.y, c.kept.y, 1e-3f) << c.given.x << ", " << c.given.y;
        EXPECT_EQ(v.z, 0.0f);
    }

    // From rest: a change of exactly 40 is silent, 41 plays at 41 / 80 × 0.5 with a pitch near 1.
    struct Impact
    {
        float fall;
        bool plays;
    };
    for (const Impact impact : {Impact{40.0f, false}, Impact{41.0f, true}})
    {
        vehicle->get_transform()->set_position({0.0f, 50.0f, 0.0f});
        vehicle->body->set_velocity({0.0f, 0.0f, 0.0f});
        // A frame at rest makes zero the speed that the next one is compared with, so that the
        // change is exactly 40 or 41 and owes nothing to the case before.
        RunFrame();
        Silence();
        // A marker value: an impact that plays overwrites the volume, so finding 1 afterwards
        // means that none did.
        vehicle->impactSource->set_volume(1.0f);
        vehicle->body->set_velocity({0.0f, -impact.fall, 0.0f});
        RunFrame();
        const float heard = Heard();
        if (!impact.plays)
        {
            EXPECT_EQ(vehicle->impactSource->get_volume(), 1.0f);
            EXPECT_EQ(heard, 0.0f);
            continue;
        }
        // The volume grows with the change of speed: 41 / 80 is 0.5125, and half of that is
        // 0.25625.
        EXPECT_EQ(vehicle->impactSource->get_volume(), 41.0f / 80.0f * 0.5f);
        EXPECT_GE(vehicle->impactSource->get_pitch(), 0.9f);
        EXPECT_LE(vehicle->impactSource->get_pitch(), 1.1f);
        // What is heard is the clip's own level scaled by that volume, which shows that the sound
        // really reached the output.
        EXPECT_NEAR(heard, kImpactLevel * 41.0f / 80.0f * 0.5f, 0.02f);
    }
}

TEST_F(AirborneVehicleTest, InTheAirKeysOnlySpinTheWheelsHoldTheirFrameAndTheEngineSettles)
{
    vehicle->body->set_velocity({3.0f, 0.0f, 0.0f});
    RunFrame();
    HoldKey(kArcadeLeftKey, true);
    RunFrame();
    RunFrame();
    HoldKey(kArcadeLeftKey, false);
    EXPECT_NEAR(Velocity().x, 3.0f, 1e-4f) << "no drive force in the air";
    EXPECT_GT(vehicle->get_transform()->get_rotation().z, 0.0f) << "left spins it counter-clockwise";
    // An infinite interval means that the next wheel frame never falls due, so the wheels hold the
    // picture they have.
    EXPECT_EQ(wheels->frameInterval, std::numeric_limits<float>::infinity());

    // Each frame closes a tenth of the gap, so 80 frames leave 0.9 to the power of 80, about
    // 0.0002 of it, well within the tolerance. The targets are those of a speed ratio of zero, a
    // volume of 0.1 and a pitch of 0.5.
    for (int frame = 0; frame < 80; ++frame)
        RunFrame();
    EXPECT_NEAR(vehicle->engineSource->get_volume(), 0.1f, 1e-3f);
    EXPECT_NEAR(vehicle->engineSource->get_pitch(), 0.5f, 1e-3f);
}

TEST_F(ArcadeTest, OnItsRoofTheVehicleIsRightedOnceAfterTwoStillSecondsButNotWhileSliding)
{
    // Far more than the test can use up, so that nobody starves and the health total below changes
    // through the injury alone.
    manager->reserve = 1.0e6f;
    StartManager();
    Settle();
    api::Transform* pose = vehicle->get_transform();
    pose->set_rotation(api::Quaternion::Euler(0.0f, 0.0f, 180.0f));
    // Sliding on its roof: the time never adds up.
    for (int frame = 0; frame < 24; ++frame)
    {
        vehicle->body->set_velocity({6.0f, 0.0f, 0.0f});
        RunFrame();
        ASSERT_EQ(roof->stillTime, 0.0f) << frame;
    }
    vehicle->body->set_velocity({0.0f, 0.0f, 0.0f});
    int still = 0;
    // On its roof the rotation's z is about 1 in size and upright it is 0, so crossing 0.5 marks
    // the righting. The limit of 20 frames ends the loop if that never comes.
    while (still < 20 && std::fabs(pose->get_rotation().z) > 0.5f)
    {
        RunFrame();
        ++still;
    }
    const api::Vector3 righted = pose->get_position();
    // Two seconds are 16 frames of 1/8 s; one more is allowed for the frame in which the stillness
    // begins.
    EXPECT_GE(still, 16);
    EXPECT_LE(still, 17);
    EXPECT_EQ(pose->get_rotation().w, 1.0f);
    // Righting also lifts the vehicle well clear of the ground, and does not just turn it in
    // place.
    EXPECT_GT(righted.y, 79.0f);
    EXPECT_EQ(roof->stillTime, 0.0f);
    EXPECT_NEAR(Heard(), kRightingLevel, 0.02f);
    int32_t total = 0;
    int32_t hurt = 0;
    for (int32_t member = 0; member < 5; ++member)
    {
        total += Health(member);
        hurt += Label(member) == texts::kInjuryLabel ? 1 : 0;
    }
    // Five members start at 100 each. One injury takes 20, leaving 480, and a second righting
    // would have taken more.
    EXPECT_EQ(total, 480);
    EXPECT_EQ(hurt, 1);
    EXPECT_FALSE(roof->contact) << "cleared after every frame";
}

TEST_F(ArcadeTest, TheLeftZoneIsTheLeftHalfOfTheFirstThreeHeldTouchesAndPassesOverZeroes)
{
    Morrowcart::TouchInput::InitializeStatics();
    // Created inactive, with Start and Update called by hand, so that each case below gets exactly
    // one update of the zone.
    GameObject* zonesObject = NewGameObject("Zones", false);
    auto* relay = GameBehaviour<Morrowcart::SteeringRelay>(zonesObject, "SteeringRelay");
    // The relay stands between the zone and the vehicle: a press of the zone must arrive as the
    // vehicle's leftRequested. Its target is set before Start.
    relay->target = vehicle->get_gameObject();
    relay->Start();
    auto* left = GameBehaviour<Morrowcart::LeftTouchZone>(zonesObject, "LeftTouchZone");
    left->relay = relay;
    // The table as a poll leaves it: the touch under test in the slot, the slots before it ended.
    struct Case
    {
        int32_t slot;
        float x, y;
        int32_t phase;
        bool pressed;
    };
    // The bounds are exclusive: 319.5 presses and 320 does not, 479.5 presses and 480 does not,
    // and 0 is outside on both axes. Phases 0 to 2 count as held and 3 as ended. The touch in slot
    // 3 lies in the zone but comes after the first three, so it is ignored.
    const Case cases[] = {{0, 100.0f, 100.0f, 0, true},  {1, 319.5f, 479.5f, 1, true},
                          {2, 10.0f, 10.0f, 2, true},    {3, 10.0f, 10.0f, 0, false},
                          {0, 10.0f, 10.0f, 3, false},   {0, 320.0f, 100.0f, 0, false},
                          {0, 0.0f, 100.0f, 0, false},   {0, 100.0f, 0.0f, 1, false},
                          {0, 100.0f, 480.0f, 0, false}, {0, -0.5f, 100.0f, 0, false}};
    for (const Case& c : cases)
    {
        // The filler touches lie inside the zone but have ended, so a zone that looked at
        // positions without the phase would press in the cases that expect nothing.
        for (int32_t slot = 0; slot < Morrowcart::TouchInput::kSlots; ++slot)
            (*Morrowcart::TouchInput::table)[slot] = {{50.0f, 50.0f}, {0.0f, 0.0f}, 3};
        (*Morrowcart::TouchInput::table)[c.slot] = {{c.x, c.y}, {0.0f, 0.0f}, c.phase};
        // The count reaches just past the slot under test. For slot 2 it is 3, and the zone must
        // pass over two ended touches to find the held one.
        Morrowcart::TouchInput::count = c.slot + 1;
        // No vehicle frame runs in this loop to use the request up, so one left by the previous
        // case would hide a missing press.
        vehicle->leftRequested = false;
        left->Update();
        EXPECT_EQ(left->pressed, c.pressed)
            << c.slot << ": " << c.x << ", " << c.y << " in phase " << c.phase;
        EXPECT_EQ(vehicle->leftRequested, c.pressed) << c.slot << ": " << c.x << ", " << c.y;
    }
}

TEST_F(ArcadeTest, TheWindowShowsTheSegmentsAroundItsIndexAndLeavesTheFarOnesAsTheyAre)
{
    StartManager();
    EXPECT_EQ(Morrowcart::ArcadeRunManager::get_Instance(), manager);
    EXPECT_EQ(manager->cameraSize, 240.0f);
    EXPECT_FALSE(manager->endPanel->get_activeSelf());
    EXPECT_EQ(manager->blinkInterval, 0.25f);
    struct Step
    {
        int32_t index;
        std::vector<int32_t> on;
        std::vector<int32_t> off;
    };
    // The window reaches from two before the index to one after it: 8 to 11 for index 10, and from
    // 17 on for 19. The steps build on each other, so 0 and 1 stay on from the first step and 8 to
    // 11 from the second, since moving the window does not switch off what lies far from it.
    const Step steps[] = {{0, {0, 1}, {2, 3, 10, 19}},
                          {10, {0, 1, 8, 9, 10, 11}, {2, 7, 12, 19}},
                          {19, {0, 1, 8, 9, 10, 11, 17, 18, 19}, {2, 7, 12, 16}}};
    for (const Step& step : steps)
    {
        // Index 0 is the window that starting the manager already shows, so the first step checks
        // that state without a call.
        if (step.index != 0)
            manager->ShowSegmentsAround(step.index);
        for (int32_t segment : step.on)
            EXPECT_TRUE(SegmentOn(segment)) << step.index << ": " << segment;
        for (int32_t segment : step.off)
            EXPECT_FALSE(SegmentOn(segment)) << step.index << ": " << segment;
    }
}

TEST_F(ArcadeTest, SicknessAndAilmentDrainOnTheSharedBlinkAndHealingCapsAndCures)
{
    manager->reserve = 1.0e6f;
    StartManager();
    // Strikes pick a random member among those not marked dead. Leaving a single one unmarked
    // makes the pick certain; health and timers are not touched, but the living member's label is
    // emptied.
    const auto onlyLiving = [&](int32_t living)
    {
        for (int32_t member = 0; member < 5; ++member)
            (*manager->statusLabels)[member]->set_Text(
                Morrowcart::NewString(member == living ? "" : std::string(texts::kDeadMarker)));
    };
    // Sick for 10 s: 1 health every 0.25 s, then the status ends with the normal looks.
    onlyLiving(0);
    manager->StrikeSickness();
    EXPECT_EQ(Label(0), texts::kSicknessLabel);
    EXPECT_EQ(Morrowcart::Utf8(manager->messageText->get_Text()), "M0" + std::string(texts::kSicknessSuffix));
    auto* portrait = static_cast<SpriteUI::StateSprite*>((*manager->portraits)[0]);
    EXPECT_EQ(CurrentAnimationName(portrait), texts::kAfflictedAnimation);
    // 80 frames of 1/8 s are 10 s, or 40 blinks of 0.25 s at 1 health each: 100 falls to 60.
    for (int frame = 0; frame < 80; ++frame)
        RunFrame();
    EXPECT_EQ(Health(0), 60);
    EXPECT_EQ((*manager->statusTimers)[0], 0.0f);
    EXPECT_EQ(Label(0), "");
    EXPECT_TRUE((*manager->statusLabels)[0]->get_gameObject()->get_activeSelf());
    EXPECT_EQ(CurrentAnimationName(portrait), texts::kNormalAnimation);

    // Ailing for 5 s: 20.
    manager->StrikeAilment();
    EXPECT_EQ(Label(0), texts::kAilmentLabel);
    // 40 frames are 5 s, or 20 blinks, which take the 60 left by the sickness down to 40.
    for (int frame = 0; frame < 40; ++frame)
        RunFrame();
    EXPECT_EQ(Health(0), 40);

    // Two sick members run the shared countdown down twice a frame: in frames of 1/8 s the second of them
    // drains every frame, 80 in 10 s, together twice what one loses alone.
    onlyLiving(1);
    (*manager->health)[1] = 100;
    // Member 1 is struck while it is the only candidate, then marked dead so that the second
    // strike must fall on member 0. Putting the sickness label back on member 1 leaves both sick
    // with their timers running.
    manager->StrikeSickness();
    onlyLiving(0);
    manager->StrikeSickness();
    (*manager->statusLabels)[1]->set_Text(Morrowcart::NewString(texts::kSicknessLabel));
    (*manager->health)[0] = 100;
    for (int frame = 0; frame < 40; ++frame)
        RunFrame();
    // In each frame member 0 takes the shared countdown from 1/4 to 1/8 s, then member 1 takes it
    // to zero and pays. After 40 frames the whole loss of 40 is member 1's. Only half of the
    // sickness has passed, so both timers still run when the healing comes.
    EXPECT_EQ(Health(0) + Health(1), 160);
    EXPECT_EQ(Health(1), 60);

    // Healing: +30 capped at 100, the status cured at once without the normal looks.
    manager->HealAll();
    // 100 + 30 is cut to 100, while 60 + 30 gives 90 and shows the full amount.
    EXPECT_EQ(Health(0), 100);
    EXPECT_EQ(Health(1), 90);
    EXPECT_EQ((*manager->statusTimers)[0], 0.0f);
    EXPECT_EQ((*manager->statusTimers)[1], 0.0f);
    EXPECT_EQ(CurrentAnimationName(static_cast<SpriteUI::StateSprite*>((*manager->portraits)[1])),
              texts::kAfflictedAnimation);
    EXPECT_EQ(Morrowcart::Utf8(manager->messageText->get_Text()), texts::kHealText);
}

TEST_F(ArcadeTest, TheReserveShowsRoundedUpAndOnceEmptyStarvesTheLivingAndBlinks)
{
    // A reserve of 0.3 is displayed as 1: rounding up keeps the display above 0 for as long as
    // something is left.
    manager->reserve = 0.3f;
    manager->reserveRate = 1.0f;
    StartManager();
    const auto shown = [&] { return Morrowcart::Utf8(manager->reserveDisplay->get_Text()); };
    EXPECT_EQ(shown(), std::string(texts::kReservePrefix) + "1");
    int frames = 0;
    // At most eight frames, so a reserve that does not drain fails the check below and does not
    // hang the test.
    while (manager->reserve > 0.0f && frames++ < 8)
        RunFrame();
    // Rounding a small negative reserve such as -0.05 upward gives a negative zero, which would
    // print with its sign.
    EXPECT_EQ(shown(), std::string(texts::kReservePrefix) + "0") << "not -0";
    // Empty: every living member loses 1 per blink, 4 a second, and the display blinks.
    RunFrame();
    EXPECT_FALSE(manager->reserveDisplay->get_gameObject()->get_activeSelf());
    // Counts from 1 because the first empty frame has already run above. The eight together are 1
    // s, or four blinks, taking each member from 100 to 96.
    for (int frame = 1; frame < 8; ++frame)
        RunFrame();
    for (int32_t member = 0; member < 5; ++member)
        EXPECT_EQ(Health(member), 96) << member;
}

TEST_F(ArcadeTest, TheFifthDeathEndsTheRunInItsFrameOnceAndLatePicksDoNothing)
{
    manager->reserve = 1.0e6f;
    StartManager();
    // Only the health is set. Noticing the deaths, labelling the members and ending the run is
    // left to the one frame that follows.
    for (int32_t member = 0; member < 5; ++member)
        (*manager->health)[member] = 0;
    RunFrame();
    // The count stands one above the five members once the run has ended, and the second frame
    // below must leave it there.
    EXPECT_EQ(manager->deadCount, 6);
    for (int32_t member = 0; member < 5; ++member)
        EXPECT_EQ(Label(member), texts::kDeadMarker) << member;
    EXPECT_EQ(Morrowcart::Utf8(manager->messageText->get_Text()), texts::kRunLostText);
    EXPECT_FALSE(vehicle->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(manager->endPanel->get_activeSelf());
    EXPECT_TRUE(manager->endPanel2->get_activeSelf());
    RunFrame();
    EXPECT_EQ(manager->deadCount, 6);
    // Ending the run sets the message timer to 10, and the second frame takes 0.125 off. A second
    // ending would have set it back to 10.
    EXPECT_EQ(manager->messageTimer, 10.0f - 0.125f) << "the run ended once";

    // Nobody lives: the picks draw nothing and change nothing.
    manager->StrikeSickness();
    manager->InjureRandomMember();
    EXPECT_EQ(Morrowcart::Utf8(manager->messageText->get_Text()), texts::kRunLostText);
}

TEST_F(ArcadeTest, TheTracksTriggersActForTheVehicleOnlyAndAGoalBeforeBonusModeStaysArmed)
{
    manager->reserve = 1.0e6f;
    // Without gravity the vehicle stays at the height of 20 where it is set down, level with the
    // triggers.
    EngineBody().SetUseGravity(false);
    // The boxes are 4 wide and stand 40 apart, so a visit to one cannot touch its neighbour.
    const auto trigger = [&](const char* name, float x) {
        return NewBox(name, {x, 20.0f, 0.0f}, {4.0f, 4.0f, 4.0f}, true);
    };
    auto* segment =
        GameBehaviour<Morrowcart::SegmentTrigger>(trigger("Segment Mark", -40.0f), "SegmentTrigger");
    segment->index = 10;
    auto* goal = GameBehaviour<Morrowcart::PickupTrigger>(trigger("Goal Pickup", -80.0f), "PickupTrigger");
    goal->goal = true;
    auto* bonus = GameBehaviour<Morrowcart::PickupTrigger>(trigger("Bonus Pickup", -120.0f), "PickupTrigger");
    bonus->bonus = true;
    GameBehaviour<Morrowcart::HazardTrigger>(trigger("Hazard", -160.0f), "HazardTrigger");
    // Bonus mode re-arms the pickups in this list. The bonus pickup is in it as well, so finding
    // it used afterwards shows that the re-arming does not undo its own use.
    manager->pickupTriggers = Morrowcart::NewArray<Morrowcart::PickupTrigger*>(2);
    (*manager->pickupTriggers)[0] = goal;
    (*manager->pickupTriggers)[1] = bonus;
    StartManager();
    const auto visit = [&](float x)
    {
        vehicle->get_transform()->set_position({x, 20.0f, 0.0f});
        RunFrame();
        RunFrame();
    };

    // A box that is not the vehicle moves nothing; the vehicle in the segment mark moves the window, its
    // ground sensor not in contact with the mark.
    GameObject* crate = NewBox("Crate", {-40.0f, 21.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    // With a body of its own and no gravity the crate stays where it is, between 21 and 22 in
    // height and so inside the mark, which reaches from 18 to 22. The overlap is real, and the
    // window stays put only because the crate is not the vehicle.
    auto* crateBody = Produce<Rigidbody>();
    crateBody->Reset();
    crateBody->SetUseGravity(false);
    crate->AddComponentInternal(crateBody);
    RunFrame();
    EXPECT_FALSE(SegmentOn(10));
    visit(-40.0f);
    EXPECT_TRUE(SegmentOn(10));
    EXPECT_FALSE(vehicle->groundSensor->contact);

    // The goal before bonus mode: nothing, and it stays armed.
    visit(-80.0f);
    EXPECT_FALSE(goal->used);
    EXPECT_FALSE(manager->goalObject->get_activeSelf());

    // The bonus pickup: bonus mode, the reserve topped up, the pickups re-armed but the bonus itself used.
    const float reserve = manager->reserve;
    visit(-120.0f);
    EXPECT_TRUE(Morrowcart::ChaserSpawner::get_Instance()->bonusMode);
    EXPECT_TRUE(manager->bonusObject->get_activeSelf());
    EXPECT_FALSE(manager->preBonusObject->get_activeSelf());
    EXPECT_TRUE(bonus->used);
    const float added = manager->reserve - reserve;
    EXPECT_GE(added, 190.0f);
    EXPECT_LE(added, 400.0f);
    EXPECT_EQ(Morrowcart::Utf8(manager->messageText->get_Text()), texts::kBonusModeText);

    // A hazard strikes a member and counts as ground.
    visit(-160.0f);
    // The hazard's victim is random, so the labels of the five members are counted and exactly one
    // must be sick.
    int32_t sick = 0;
    for (int32_t member = 0; member < 5; ++member)
        sick += Label(member) == texts::kSicknessLabel ? 1 : 0;
    EXPECT_EQ(sick, 1);
    EXPECT_TRUE(vehicle->grounded);
}
} // namespace
