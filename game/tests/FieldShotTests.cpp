/*
 * Exercises the shot from its direction arithmetic up to its return to the pool. The first test
 * calls the turning function alone; the second passes colliders and a predicate to the aim
 * correction; the rest spawn shots and step frames, because start, flight and contact take effect
 * while a frame runs. The tests steer the shot through state shared by the game, such as the shot
 * mode, the platform service, the named flag list and the hit streak, so the order of assignments
 * and frames matters. Results are read back from the shot's direction, its pool, the sound heard
 * and the log.
 */
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldMarkers.h"
#include "game/field/HazardZone.h"
#include "game/field/LivesHud.h"
#include "game/field/ShotTexts.h"
#include "game/flow/NamedFlagList.h"
#include "game/services/SocialPlatformService.h"
#include "support/FieldShotFixture.h"
#include "support/LivesHudFixture.h"

#include <cmath>
#include <string>

namespace
{
using field_shot_test::FieldShotTest;
namespace api = OxlenEngine;

// Absorbs the rounding of sine and cosine where the expected value was worked out by hand.
// Directions that should be passed through or picked unchanged are compared exactly instead.
constexpr float kTolerance = 1e-5f;

// Stands in for the game's own choice of aim targets. The name prefix alone decides, so "Target
// ignored" passes here and must be kept out by its layer, while "Other" fails here whatever its
// layer.
bool IsTestTarget(api::GameObject* candidate)
{
    return Morrowcart::Utf8(candidate->get_name()).starts_with("Target");
}

// The point at the distance along the direction at the degrees from +x (toward -y for positive degrees, as
// the candidates turn).
api::Vector3 Along(float degrees, float distance)
{
    // Starting from the unit +x direction, the result has length 1, so scaling it gives the
    // distance directly: 90 degrees and 10 units give (0, -10).
    const api::Vector3 d = Morrowcart::FieldShot::DirectionAtOffset(1.0f, 0.0f, degrees);
    return api::Vector3{d.x * distance, d.y * distance, 0.0f};
}

void MoveTo(GameObject* gameObject, api::Vector3 at)
{
    // Sets the local position, which is the world position for the parentless balls moved here.
    // Each move is followed by a frame before the next aim query, so that the query meets the
    // collider at its new place.
    gameObject->GetTransformComponent()->SetLocalPosition(Vector3f(at.x, at.y, at.z));
}

// Positive degrees turn clockwise with y up: (0, 3) turned by 45 leans toward +x and gives (0.707,
// 0.707), and (-2, -2) turned by -45 goes the other way, to (0, -1).
TEST(FieldShotDirectionTest, AnOffsetTurnsTheDirectionByThatManyDegreesFromMinusXTowardPlusY)
{
    struct Case
    {
        float x, y, degrees;
        api::Vector3 expected;
    };
    const float half = std::sqrt(0.5f);
    // The inputs of length 3 and 2.83 still expect results of length 1, so the turned direction is
    // normalised whatever length goes in.
    const Case cases[] = {
        {1.0f, 0.0f, 90.0f, {0.0f, -1.0f, 0.0f}},    {1.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f}},
        {-1.0f, 0.0f, 90.0f, {0.0f, 1.0f, 0.0f}},    {0.0f, 3.0f, 45.0f, {half, half, 0.0f}},
        {-2.0f, -2.0f, -45.0f, {0.0f, -1.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        const api::Vector3 d = Morrowcart::FieldShot::DirectionAtOffset(c.x, c.y, c.degrees);
        EXPECT_NEAR(d.x, c.expected.x, kTolerance) << c.x << ", " << c.y << " by " << c.degrees;
        EXPECT_NEAR(d.y, c.expected.y, kTolerance) << c.x << ", " << c.y << " by " << c.degrees;
        EXPECT_EQ(d.z, 0.0f);
    }
}

// The candidates lie 2 degrees apart, centred on the launch direction: five of them are -4, -2, 0,
// +2 and +4, and seven reach from -6 to +6.
TEST_F(FieldShotTest, TheAimTurnsToTheCandidateWhoseRayMeetsTheNearestTargetAndAnEqualOneKeepsTheEarlier)
{
    const api::Vector3 origin{0.0f, 0.0f, 0.0f};
    // Nothing met: the launch direction as given, not normalised.
    api::Vector3 aim = Morrowcart::CorrectedAim(origin, 3.0f, 0.0f, 5, &IsTestTarget);
    EXPECT_EQ(aim.x, 3.0f);
    EXPECT_EQ(aim.y, 0.0f);

    // Targets on the -2 and +4 degree candidates (the second and the fifth): the nearer hit point wins,
    // whichever candidate comes first. Closer still on the straight ray lie a box on layer 2 and an object
    // that is no target.
    GameObject* near = NewBall("Target near", Along(-2.0f, 100.0f));
    GameObject* far = NewBall("Target far", Along(4.0f, 150.0f));
    NewBall("Target ignored", Along(0.0f, 50.0f), 1.0f, 2);
    NewBall("Other", Along(0.0f, 60.0f));
    RunFrame();
    aim = Morrowcart::CorrectedAim(origin, 1.0f, 0.0f, 5, &IsTestTarget);
    const api::Vector3 minusTwo = Morrowcart::FieldShot::DirectionAtOffset(1.0f, 0.0f, -2.0f);
    const api::Vector3 plusFour = Morrowcart::FieldShot::DirectionAtOffset(1.0f, 0.0f, 4.0f);
    // Exact equality requires the aim to be the candidate direction itself. A vector pointed at
    // the target's centre or hit point could differ in the last bits.
    EXPECT_EQ(aim.x, minusTwo.x);
    EXPECT_EQ(aim.y, minusTwo.y);
    // Now 200 away against 150 for the other ball, so the later candidate has to replace the
    // earlier one. With the first arrangement this shows that distance decides and not order.
    MoveTo(near, Along(-2.0f, 200.0f));
    RunFrame();
    aim = Morrowcart::CorrectedAim(origin, 1.0f, 0.0f, 5, &IsTestTarget);
    EXPECT_EQ(aim.x, plusFour.x);
    EXPECT_EQ(aim.y, plusFour.y);

    // At equal distances (mirrored about the launch line) the earlier candidate stays.
    MoveTo(far, Along(2.0f, 200.0f));
    RunFrame();
    aim = Morrowcart::CorrectedAim(origin, 1.0f, 0.0f, 5, &IsTestTarget);
    // Both balls are 200 away, on the second and the fourth candidate. A later candidate must be
    // strictly nearer to take over; accepting equal distances would give the +2 direction here.
    EXPECT_EQ(aim.x, minusTwo.x);
    EXPECT_EQ(aim.y, minusTwo.y);

    // A target whose position is nearer than the best hit point so far wins by its position, though its
    // hit point is farther: on the +6 degree ray of seven candidates, its position at 50 and its sphere
    // around 250.
    GameObject* wide = NewBall("Target wide", Along(6.0f, 50.0f));
    // The collider's centre is an offset from its object, so 50 + 200 puts the sphere around 250
    // while the object stays at 50. That separates the two distances, which nearly agree for an
    // ordinary ball.
    const api::Vector3 offset = Along(6.0f, 200.0f);
    static_cast<SphereCollider*>(wide->FindComponentExact(ClassID::SphereCollider))
        ->SetCenter(Vector3f(offset.x, offset.y, 0.0f));
    RunFrame();
    const api::Vector3 plusSix = Morrowcart::FieldShot::DirectionAtOffset(1.0f, 0.0f, 6.0f);
    aim = Morrowcart::CorrectedAim(origin, 1.0f, 0.0f, 7, &IsTestTarget);
    EXPECT_EQ(aim.x, plusSix.x);
    EXPECT_EQ(aim.y, plusSix.y);
    aim = Morrowcart::CorrectedAim(origin, 1.0f, 0.0f, 5, &IsTestTarget);
    EXPECT_EQ(aim.x, minusTwo.x) << "five candidates reach +4 degrees at most";
}

TEST_F(FieldShotTest, WithoutAimAssistOrInTheSpreadModeTheShotKeepsExactlyItsLaunchDirection)
{
    NewBall("Target", Along(-2.0f, 100.0f));
    RunFrame();
    // One shot is launched three times. Each launch replaces the whole direction, so nothing of
    // the previous one may remain in it.
    Morrowcart::FieldShot* shot = SpawnShot({0.0f, 0.0f, 0.0f});
    // The length of this direction is about 0.61, and the exact comparisons below require it to
    // survive: without a correction the launch does not normalise.
    shot->Launch(0.6f, 0.1f);
    EXPECT_EQ(shot->direction.x, 0.6f) << "no class of the game is an aim target yet";
    EXPECT_EQ(shot->direction.y, 0.1f);

    Morrowcart::SceneController::ShotMode = 2;
    shot->Launch(0.5f, -0.25f);
    EXPECT_EQ(shot->direction.x, 0.5f);
    EXPECT_EQ(shot->direction.y, -0.25f);
    EXPECT_EQ(shot->direction.z, 0.0f);

    // The mode is shared by all shots, so it goes back to 0 first; otherwise the spread mode would
    // still be in force and the launch below would say nothing about the platform service.
    Morrowcart::SceneController::ShotMode = 0;
    Morrowcart::PlatformServices::service =
        Morrowcart::AsPlatformService(script_runtime::New<Morrowcart::SocialPlatformService>());
    shot->Launch(-1.0f, 0.0f);
    EXPECT_EQ(shot->direction.x, -1.0f);
    EXPECT_EQ(shot->direction.y, 0.0f);
}

TEST_F(FieldShotTest, AtStartTheLaunchClipPlaysInAGameSceneAndTheNamedFlagDoublesTheSpeed)
{
    // Not ready: no game scene, no sound; no flag list: the speed stays.
    Morrowcart::FieldShot* first = SpawnShot({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    RunFrame();
    EXPECT_EQ(Heard(), 0.0f);
    EXPECT_FLOAT_EQ(first->flightSpeed, 8.0f);

    // Only this switches the launch sound on. The first shot, started before it, stayed silent.
    lifecycle->ready = true;
    GameObject* flagsObject = NewGameObject("Flags", false);
    auto* flags = GameBehaviour<Morrowcart::NamedFlagList>(flagsObject, "NamedFlagList");
    flags->entries = Morrowcart::NewArray<Morrowcart::NamedFlag*>(1);
    auto* fast = script_runtime::New<Morrowcart::NamedFlag>();
    fast->name = Morrowcart::NewString(Morrowcart::ShotTexts::kFastShotsFlag);
    fast->isSet = true;
    (*flags->entries)[0] = fast;
    // The flag object is never activated, so the list is published by hand. It must be in place
    // before the frame in which the second shot starts, since the doubling from 8 to 16 happens at
    // start.
    Morrowcart::NamedFlagList::Instance = flags;
    Morrowcart::FieldShot* second = SpawnShot({0.0f, 50.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    RunFrame();
    EXPECT_NEAR(Heard(), kLaunchLevel, 1e-3f);
    EXPECT_FLOAT_EQ(second->flightSpeed, 16.0f);
    second->SaveSpeed();
    // Overwriting the speed shows that restoring brings back the saved 16, the doubled speed, and
    // not the default of 8.
    second->flightSpeed = 1.0f;
    second->RestoreSpeed();
    EXPECT_FLOAT_EQ(second->flightSpeed, 16.0f);

    // In the title scene outside a scripted run there is no game scene.
    scene->loadedLevelName = Morrowcart::NewString("Menu");
    // The lifecycle is still ready here, so the silence comes from the scene's name alone.
    SpawnShot({0.0f, -50.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    RunFrame();
    EXPECT_EQ(Heard(), 0.0f);
}

// At speed 8 and 1/8 s a frame, a shot moves exactly 1 unit: from 231 to 232, which is 200 + 32
// and still allowed, then to 233, which is a miss. These steps are exact in floating point, so the
// limit can be tested without a tolerance.
TEST_F(FieldShotTest, AShotFliesOnAtExactly32UnitsBeyondTheEdgeAndOneUnitFurtherMissesBackIntoItsPool)
{
    struct Case
    {
        api::Vector3 start;
        api::Vector3 direction;
    };
    // The screen's edges are at x ±200 and y ±150.
    const Case cases[] = {{{231.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
                          {{-231.0f, 10.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
                          {{0.0f, 181.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
                          {{5.0f, -181.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}};
    // Each case begins by restoring the streak, because the miss in the case before it left 0
    // behind.
    for (const Case& c : cases)
    {
        (*lifecycle->achievements->counts)[13] = kStartingStreak;
        Morrowcart::FieldShot* shot = SpawnShot(c.start, c.direction);
        api::GameObject* shotObject = shot->get_gameObject();
        ReportCapture reports;
        RunFrame();
        EXPECT_TRUE(shotObject->get_activeSelf()) << c.start.x << ", " << c.start.y;
        EXPECT_FALSE(Listed(FreeShots(), shotObject));
        EXPECT_EQ(HitStreak(), kStartingStreak);
        RunFrame();
        EXPECT_FALSE(shotObject->get_activeSelf());
        EXPECT_TRUE(Listed(FreeShots(), shotObject));
        EXPECT_EQ(shotObject->get_transform()->get_parent(), shotPool->get_transform());
        EXPECT_EQ(HitStreak(), 0);
        EXPECT_TRUE(reports.ExpectTexts(testing::ElementsAre(testing::HasSubstr(" reset to 0"))));
        RunFrame();
        EXPECT_TRUE(reports.ExpectNoReports()) << "the pooled shot is inactive";
    }
}

// The shots have a zero direction, so they rest on the object they are spawned over and contact
// alone decides their fate. The scene is not made ready, which keeps the launch clip silent: sound
// heard here comes from a hit or a miss. The crate comes last because its miss clears the streak
// that the earlier checks compare.
TEST_F(FieldShotTest, ATargetItActsOnUsesTheShotUpThePassingKindsLetItFlyOnAndAnythingElseIsAMiss)
{
    // A sprite-reset target, showing its second animation.
    GameObject* resetObject = NewBox("Reset Target", {0.0f, 100.0f, 0.0f}, 10.0f, 0, false);
    SpriteUI::StateSprite* sprite = NewSprite(resetObject, 2, 2);
    auto* reset = GameBehaviour<Morrowcart::SpriteResetTarget>(resetObject, "SpriteResetTarget");
    reset->sprite = sprite;
    resetObject->Activate();
    RunFrame();
    // Moves off the first animation, so that finding "A0" afterwards shows the hit reset the
    // sprite.
    sprite->PlayAnimIndex(1);
    Morrowcart::FieldShot* shot = SpawnShot({0.0f, 100.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    api::GameObject* shotObject = shot->get_gameObject();
    RunFrame();
    EXPECT_EQ(Morrowcart::Utf8(sprite->GetCurAnim()->name), "A0");
    EXPECT_FALSE(shotObject->get_activeSelf());
    EXPECT_TRUE(Listed(FreeShots(), shotObject));
    EXPECT_NEAR(Heard(), kHitLevel, 1e-3f);
    EXPECT_EQ(HitStreak(), kStartingStreak);

    // The passing kinds, each met by a shot of its own: it flies on, nothing plays.
    const auto passing = [&](GameObject* passed, const char* kind)
    {
        // The world position is needed because one of these objects has a parent, and its local
        // position would put the shot elsewhere.
        const api::Vector3 at = Handle<api::GameObject>(passed)->get_transform()->get_position();
        Morrowcart::FieldShot* passer = SpawnShot(at, {0.0f, 0.0f, 0.0f});
        RunFrame();
        RunFrame();
        EXPECT_TRUE(passer->get_gameObject()->get_activeSelf()) << kind;
        EXPECT_EQ(Heard(), 0.0f) << kind;
        EXPECT_EQ(HitStreak(), kStartingStreak) << kind;
        // A shot that passes is still in flight, so it is handed back to its pool here and cannot
        // disturb the following cases.
        Morrowcart::ShotPool::Despawn(0, passer->get_gameObject());
    };
    GameObject* markerB = NewBox("Marker B", {-150.0f, 0.0f, 0.0f}, 10.0f);
    GameBehaviour<Morrowcart::FieldMarkerB>(markerB, "FieldMarkerB");
    passing(markerB, "FieldMarkerB");
    GameObject* hazard = NewBox("Hazard", {-100.0f, 0.0f, 0.0f}, 10.0f, 0, false);
    NewSprite(hazard, 1, 12);
    auto* zone = GameBehaviour<Morrowcart::HazardZone>(hazard, "HazardZone");
    hazard->Activate();
    RunFrame();
    zone->OnBecameVisible();
    passing(hazard, "HazardZone");
    // This box has no game component, just like the crate that counts as a miss at the end. The
    // layer is the whole difference.
    passing(NewBox("Obstacle", {-50.0f, 0.0f, 0.0f}, 10.0f, 14), "layer 14");
    GameObject* marker = NewBox("Shot Marker", {50.0f, 0.0f, 0.0f}, 10.0f);
    GameBehaviour<Morrowcart::ShotMarker>(marker, "ShotMarker");
    passing(marker, "ShotMarker");
    GameObject* markerA = NewBox("Marker A", {100.0f, 0.0f, 0.0f}, 10.0f);
    GameBehaviour<Morrowcart::FieldMarkerA>(markerA, "FieldMarkerA");
    passing(markerA, "FieldMarkerA");
    lives_hud_test::SetMembers({0, 0, 0, 0, 0});
    Morrowcart::LivesHud* livesHud = lives_hud_test::NewLivesHud();
    livesHud->get_transform()->set_position({100.0f, 50.0f, 0.0f});
    livesHud->get_gameObject()->AddComponent<api::BoxCollider>();
    livesHud->get_gameObject()->SetActive(true);
    passing(static_cast<GameObject*>(livesHud->get_gameObject()->GetCachedPtr()), "LivesHud");
    GameObject* hitBox = NewBox("Hit Box", {150.0f, 0.0f, 0.0f}, 10.0f);
    GameBehaviour<Morrowcart::CreatureHitBox>(hitBox, "CreatureHitBox");
    passing(hitBox, "a hit box whose parent carries no creature");
    // An obstacle that lets shots pass, met on itself and on a child box.
    GameObject* passable = NewBox("Passable", {-150.0f, 100.0f, 0.0f}, 10.0f, 0, false);
    GameBehaviour<Morrowcart::FieldObstacle>(passable, "FieldObstacle")->shotsPass = true;
    passable->Activate();
    passing(passable, "FieldObstacle letting shots pass");
    // The child carries no obstacle component of its own, so the shot has to find the setting on
    // the parent; otherwise this plain box would be a miss.
    GameObject* passableChild = NewBox("Passable Child", {-100.0f, 100.0f, 0.0f}, 10.0f);
    Handle<api::GameObject>(passableChild)
        ->get_transform()
        ->set_parent(Handle<api::GameObject>(passable)->get_transform());
    passing(passableChild, "a child of such an obstacle");

    // A hit counter counts the hit and uses the shot up.
    GameObject* counterObject = NewBox("Counter", {150.0f, 100.0f, 0.0f}, 10.0f, 0, false);
    auto* counter = GameBehaviour<Morrowcart::HitCounter>(counterObject, "HitCounter");
    counterObject->Activate();
    Morrowcart::FieldShot* counted = SpawnShot({150.0f, 100.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    RunFrame();
    RunFrame();
    // Two frames have run but the count is 1: the shot went back to its pool on contact and did
    // not count again while resting there.
    EXPECT_EQ(counter->hits, 1);
    EXPECT_FALSE(counted->get_gameObject()->get_activeSelf());
    EXPECT_NEAR(Heard(), kHitLevel, 1e-3f);
    // Two shots that meet each other both fly on.
    Morrowcart::FieldShot* one = SpawnShot({0.0f, -100.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    Morrowcart::FieldShot* other = SpawnShot({2.0f, -100.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    RunFrame();
    RunFrame();
    EXPECT_TRUE(one->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(other->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Heard(), 0.0f);
    Morrowcart::ShotPool::Despawn(0, one->get_gameObject());
    Morrowcart::ShotPool::Despawn(0, other->get_gameObject());

    // Anything else: the streak reset, the object named in the log, the miss clip, back to the pool.
    NewBox("Crate", {0.0f, -50.0f, 0.0f}, 10.0f);
    Morrowcart::FieldShot* missed = SpawnShot({0.0f, -50.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    ReportCapture reports;
    RunFrame();
    EXPECT_FALSE(missed->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(Listed(FreeShots(), missed->get_gameObject()));
    EXPECT_EQ(HitStreak(), 0);
    EXPECT_NEAR(Heard(), kMissLevel, 1e-3f);
    // The matcher also fixes the order: the streak's report comes before the line naming the
    // object.
    EXPECT_TRUE(reports.ExpectTexts(testing::ElementsAre(
        testing::HasSubstr(" reset to 0"), std::string(Morrowcart::ShotTexts::kMissLog) + "Crate")));
}
} // namespace
