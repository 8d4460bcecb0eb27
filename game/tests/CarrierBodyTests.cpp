/*
 * Runs a CarrierBody through simulated frames and checks how it chooses a prey, grabs it by
 * contact, carries it off or gives up, and how hazards, shots and runners affect it. The tests
 * build bodies on the field fixture, force a state by writing fields such as hunting, fleeing or
 * speed, run frames and read the result. Some contacts come from the physics, others from a direct
 * call of the carrier's message. Timed steps are checked to the frame, so the number of frames
 * between two checks matters.
 */
#include "game/field/CarrierBody.h"
#include "game/field/CarrierTexts.h"
#include "game/field/ChaseRunner.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldShot.h"
#include "game/field/HazardZone.h"
#include "script_api/physics/Collision.h"
#include "script_api/time/Time.h"
#include "support/FieldBodyFixture.h"

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// The carrier's animations: both facing sets, its grab and its defeat.
const std::vector<std::string>& CarrierAnimations()
{
    static const std::vector<std::string> names = {"Up",
                                                   "UpDiagonal",
                                                   "Side",
                                                   "DownDiagonal",
                                                   "Down",
                                                   "CarryUp",
                                                   "CarryUpDiagonal",
                                                   "CarrySide",
                                                   "CarryDownDiagonal",
                                                   "CarryDown",
                                                   std::string(Morrowcart::CarrierTexts::kGrabAnim),
                                                   std::string(Morrowcart::CarrierTexts::kDefeatAnim)};
    return names;
}

class CarrierBodyTest : public field_body_test::FieldBodyTest
{
protected:
    Morrowcart::CarrierBody* NewCarrier(api::Vector3 at)
    {
        auto* carrier = NewBody<Morrowcart::CarrierBody>("CarrierBody", at, CarrierAnimations());
        // Off-screen, a fleeing carrier leaves the field's list and a defeated one is destroyed.
        // Starting visible keeps both from happening until a test turns it off.
        SetBodyVisible(carrier, true);
        return carrier;
    }
};

TEST_F(CarrierBodyTest, OfTwoCarriersAfterOneTargetTheFirstGrabHidesItAndTheOtherGivesUpAndTurnsHome)
{
    Morrowcart::FieldTarget* item = NewTargetItem({0.0f, 0.0f, 0.0f});
    // The grabber walks into the item; the other stands far away, hunting it too.
    Morrowcart::CarrierBody* grabber = NewCarrier({-20.0f, 0.0f, 0.0f});
    Morrowcart::CarrierBody* other = NewCarrier({-150.0f, 100.0f, 0.0f});
    other->speed = 0.0f;
    RunFrame();
    EXPECT_EQ(grabber->prey, item);
    EXPECT_EQ(other->prey, item) << "both chose the first listed live target item";
    EXPECT_TRUE(other->hunting);
    // The prey lies at x 0, so the point half a field's width beyond it has the half width itself
    // as its x.
    EXPECT_FLOAT_EQ(other->target.x, Morrowcart::FieldController::HalfFieldWidth());
    for (int32_t frame = 0; frame < 10 && !grabber->busy; ++frame)
        RunFrame();
    ASSERT_TRUE(grabber->busy) << "the item's contact started the grab";
    EXPECT_TRUE(grabber->carrying);
    EXPECT_EQ(PlayingOn(grabber), Morrowcart::CarrierTexts::kGrabAnim);
    const api::Vector3 grabbedAt = grabber->get_transform()->get_localPosition();

    // With frames of 1/8 s this is 11 frames, and the single frame after it is the twelfth: 12 ×
    // 1/8 = 1.5 s. The prey must still show after the eleventh and be hidden after the twelfth.
    RunSeconds(1.375f);
    EXPECT_TRUE(item->get_gameObject()->get_activeSelf()) << "not taken before 1.5 s";
    RunFrame();
    EXPECT_FALSE(item->get_gameObject()->get_activeSelf()) << "taken and hidden";
    EXPECT_EQ(item->get_transform()->get_parent(), grabber->get_transform());
    EXPECT_TRUE(grabber->busy) << "it carries it off half a second later";
    EXPECT_FLOAT_EQ(grabber->get_transform()->get_localPosition().x, grabbedAt.x) << "standing while busy";
    RunFrame();
    EXPECT_TRUE(other->fleeing);
    EXPECT_EQ(other->prey, nullptr);
    EXPECT_FLOAT_EQ(other->target.x, other->home.x);
    EXPECT_FLOAT_EQ(other->target.y, other->home.y);
    // Giving up turns the heading about, reduced into [0, 360].
    other->prey = item;
    // The prey was put back because giving up had cleared it; being inactive, it still counts as
    // gone. The heading becomes 300 + 180 = 480, less 360 = 120.
    other->heading = 300.0f;
    EXPECT_TRUE(other->GiveUpIfPreyGone());
    EXPECT_FLOAT_EQ(other->heading, 120.0f);

    // Carrying, it makes for the point half a field's width beyond its prey, which it holds: off the field.
    RunSeconds(0.5f);
    EXPECT_FALSE(grabber->busy);
    RunSeconds(1.0f);
    EXPECT_GT(grabber->get_transform()->get_localPosition().x, grabbedAt.x + 20.0f);
    // The held item is a child and moves along, so the target keeps moving ahead: with the item at
    // x 30 it is 230.
    EXPECT_NEAR(grabber->target.x, item->get_transform()->get_position().x + 200.0f, 1e-3f);

    // The flee target lies 9999 out along the dominant axis of the target point's offset from the field's
    // middle.
    const float halfWidth = Morrowcart::FieldController::HalfFieldWidth();
    struct FleeCase
    {
        api::Vector3 from;
        api::Vector3 to;
    };
    // The x offsets are -50, +50 and +20 against a y of 20. The first two flee along x, away from
    // the middle; in the third x no longer outweighs y, so the flight goes up and x stays.
    const FleeCase cases[] = {{{halfWidth - 50.0f, 20.0f, 0.0f}, {halfWidth - 50.0f - 9999.0f, 20.0f, 0.0f}},
                              {{halfWidth + 50.0f, 20.0f, 0.0f}, {halfWidth + 50.0f + 9999.0f, 20.0f, 0.0f}},
                              {{halfWidth + 20.0f, 20.0f, 0.0f}, {halfWidth + 20.0f, 20.0f + 9999.0f, 0.0f}}};
    for (const FleeCase& flee : cases)
    {
        // SetFleeTarget reads its starting point from target and overwrites it with the result, so
        // each case has to write its own start first.
        grabber->target = flee.from;
        grabber->SetFleeTarget();
        EXPECT_FLOAT_EQ(grabber->target.x, flee.to.x);
        EXPECT_FLOAT_EQ(grabber->target.y, flee.to.y);
    }
}

// The defeat falls in the half second between taking the prey and carrying it off, when the grab
// still has a step to come. That step must not run, and a second defeat must not repeat the first.
TEST_F(CarrierBodyTest, ACarrierDefeatedWhileCarryingShowsItsPreyWhereItIsStillItsChildAndFallsOnce)
{
    Morrowcart::FieldTarget* item = NewTargetItem({0.0f, 0.0f, 0.0f});
    Morrowcart::CarrierBody* carrier = NewCarrier({-20.0f, 0.0f, 0.0f});
    carrier->defeatClip = NewClip("Defeat", kClipSeconds, kHitLevel);
    for (int32_t frame = 0; frame < 10 && !carrier->busy; ++frame)
        RunFrame();
    RunSeconds(1.5f);
    ASSERT_FALSE(item->get_gameObject()->get_activeSelf());
    // Kept to show later that the target no longer changes: a grab that ran on would replace it.
    const api::Vector3 aimed = carrier->target;
    Heard();

    carrier->Defeat();
    EXPECT_TRUE(carrier->defeated);
    EXPECT_TRUE(item->get_gameObject()->get_activeSelf()) << "the prey is shown again";
    EXPECT_EQ(item->get_transform()->get_parent(), carrier->get_transform());
    EXPECT_NEAR(item->get_transform()->get_position().x, 0.0f, 1e-3f) << "where the carrier holds it";
    EXPECT_EQ(PlayingOn(carrier), Morrowcart::CarrierTexts::kDefeatAnim);
    auto* box = carrier->GetComponentInChildren<api::BoxCollider>();
    EXPECT_FALSE(box->get_enabled());
    EXPECT_FALSE(box->get_isTrigger());
    EXPECT_FALSE(Listed(field->fieldObjects, carrier));
    RunFrame();
    EXPECT_NEAR(Heard(), kHitLevel, 1e-3f) << "the defeat clip";

    // The stopped grab never sets its flee target; the carrier is pinned where it fell.
    const api::Vector3 fell = carrier->heldPosition;
    carrier->get_transform()->set_localPosition({fell.x + 40.0f, fell.y, fell.z});
    // One second is longer than what was left of the grab, so a pending step would have shown by
    // now. The shift of 40 is undone because a fallen carrier is put back at heldPosition.
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(carrier->target.x, aimed.x);
    EXPECT_FLOAT_EQ(carrier->target.y, aimed.y);
    EXPECT_FLOAT_EQ(carrier->get_transform()->get_localPosition().x, fell.x);
    // A second defeat does nothing more: the prey hidden meanwhile stays hidden.
    item->get_gameObject()->SetActive(false);
    carrier->Defeat();
    EXPECT_FALSE(item->get_gameObject()->get_activeSelf());
    // Off-screen, the fallen carrier is removed.
    SetBodyVisible(carrier, false);
    RunFrame();
    RunFrame();
    EXPECT_FALSE(Alive(carrier));
}

// The two bodies stand 100 apart, so the outcome rests on the collision message called by hand,
// with a record that holds just the runner's collider.
TEST_F(CarrierBodyTest, ALiveRunnerThatCollidesDefeatsTheCarrierAndIsKnockedBackADefeatedOneDoesNot)
{
    Morrowcart::CarrierBody* carrier = NewCarrier({-100.0f, 50.0f, 0.0f});
    Morrowcart::ChaseRunner* runner = NewRunner("ChaseRunner", {-100.0f, -50.0f, 0.0f});
    RunFrame();
    auto* collision = script_runtime::New<api::Collision>();
    collision->m_Collider = runner->GetComponent<api::Collider>();
    // The flag is written directly instead of calling Defeat, so the runner can be made live again
    // and the same record used twice.
    runner->defeated = true;
    carrier->OnCollisionEnter(collision);
    EXPECT_FALSE(carrier->defeated);
    runner->defeated = false;
    carrier->OnCollisionEnter(collision);
    EXPECT_TRUE(carrier->defeated);
    EXPECT_TRUE(runner->stunned) << "knocked back";
    EXPECT_FALSE(runner->GetComponentInChildren<api::BoxCollider>()->get_enabled());
}

TEST_F(CarrierBodyTest, AShotAtALiveCarriersHitBoxDefeatsItAndUsesTheShotUpAndTheAimTurnsOnlyTowardALiveOne)
{
    Morrowcart::CarrierBody* carrier = NewCarrier({0.0f, 80.0f, 0.0f});
    // Standing still, the carrier keeps the left edge of its hit box at x -7, so the shot starting
    // at -12 has 5 to cover.
    carrier->speed = 0.0f;
    RunFrame();
    api::GameObject* hitBox = carrier->get_transform()->GetChild(0)->get_gameObject();
    EXPECT_TRUE(Morrowcart::FieldShot::IsAimTarget(hitBox));
    // Flying in from the left, the shot meets the hit box (from 7 left of the carrier) before its sphere.
    Morrowcart::FieldShot* shot = SpawnShot({-12.0f, 80.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    for (int32_t frame = 0; frame < 4 && !carrier->defeated; ++frame)
        RunFrame();
    EXPECT_TRUE(carrier->defeated);
    EXPECT_TRUE(FieldShotTest::Listed(FreeShots(), shot->get_gameObject())) << "used up";
    EXPECT_FALSE(Morrowcart::FieldShot::IsAimTarget(hitBox));
}

TEST_F(CarrierBodyTest, AHazardFlashesTheCarrierOncePerIntervalOfRealTimeEvenAtTimeScaleZeroAndNothingElse)
{
    Morrowcart::CarrierBody* carrier = NewCarrier({0.0f, 0.0f, 0.0f});
    GameObject* flash = NewGameObject("Hurt Flash", false);
    carrier->hurtFlash = Handle<api::GameObject>(flash);
    carrier->hurtInterval = 1.0f;
    // Ten seconds back is longer than the interval of 1 s, so the first contact hurts at once.
    carrier->lastHurtTime = -10.0f;
    carrier->hurtClip = NewClip("Hurt", kClipSeconds, kMissLevel);
    GameObject* zoneObject = NewBox("Zone", {300.0f, 300.0f, 0.0f}, 2.0f, 0, false);
    GameBehaviour<Morrowcart::HazardZone>(zoneObject, "HazardZone");
    auto* zone = Handle<api::Collider>(zoneObject->FindComponentExact(ClassID::BoxCollider));
    // A hazard area's child hurts too; a plain box does not.
    GameObject* areaObject = NewGameObject("Area", false);
    GameBehaviour<Morrowcart::HazardArea>(areaObject, "HazardArea");
    GameObject* childObject = NewBox("Area Child", {300.0f, -300.0f, 0.0f}, 2.0f, 0, false);
    childObject->GetTransformComponent()->SetParent(areaObject->GetTransformComponent(), true);
    auto* areaChild = Handle<api::Collider>(childObject->FindComponentExact(ClassID::BoxCollider));
    auto* plain = Handle<api::Collider>(
        NewBox("Plain", {-300.0f, 300.0f, 0.0f}, 2.0f, 0, false)->FindComponentExact(ClassID::BoxCollider));
    RunFrame();

    api::Time::set_timeScale(0.0f);
    Heard();
    std::vector<int32_t> hurtAt;
    for (int32_t frame = 0; frame < 20; ++frame)
    {
        const float before = carrier->lastHurtTime;
        carrier->OnTriggerStay(plain);
        EXPECT_FLOAT_EQ(carrier->lastHurtTime, before) << "a plain box never hurts";
        // The hurts in frames 0 and 9 come from the zone and the one in frame 18 from the area's
        // child: both sources share one interval.
        carrier->OnTriggerStay(frame < 10 ? zone : areaChild);
        if (carrier->lastHurtTime != before)
            hurtAt.push_back(frame);
        if (frame == 0)
        {
            EXPECT_TRUE(Handle<api::GameObject>(flash)->get_activeSelf());
            EXPECT_NEAR(Heard(), kMissLevel, 1e-3f) << "the hurt clip";
        }
        RunFrame();
    }
    api::Time::set_timeScale(1.0f);
    // Eight frames of 1/8 s make exactly 1 s, which is not yet past the interval; nine make 1.125
    // s. Hence the steps of nine frames.
    EXPECT_EQ(hurtAt, (std::vector<int32_t>{0, 9, 18}));
    EXPECT_FALSE(carrier->defeated);
    EXPECT_TRUE(Listed(field->fieldObjects, carrier));
    RunFrame();
    RunFrame();
    EXPECT_FALSE(Handle<api::GameObject>(flash)->get_activeSelf()) << "hidden 0.1 s later";
}

TEST_F(CarrierBodyTest, AFleeingCarrierLeavesTheScreenAndIsReleasedFacingItsCarryingSetTurnedAbout)
{
    Morrowcart::CarrierBody* carrier = NewCarrier({100.0f, 0.0f, 0.0f});
    // This test has no target item, so a carrier marked as hunting finds no prey in its first
    // frame and flees.
    carrier->hunting = true;
    RunFrame();
    EXPECT_TRUE(carrier->fleeing) << "a hunter without prey gives up";
    // Home is put far to the right so that the carrier keeps walking. The target is set with it,
    // since giving up had already pointed it at the old home.
    carrier->home = api::Vector3{100.0f + 9999.0f, 0.0f, 0.0f};
    carrier->target = carrier->home;
    RunSeconds(1.0f);
    EXPECT_GT(carrier->get_transform()->get_localPosition().x, 130.0f) << "it makes for home";
    EXPECT_TRUE(Listed(field->fieldObjects, carrier)) << "listed while on screen";
    SetBodyVisible(carrier, false);
    RunFrame();
    EXPECT_FALSE(Listed(field->fieldObjects, carrier));
    EXPECT_TRUE(Alive(carrier)) << "released, not removed";

    // A rightward heading while fleeing: the carrying set's side, index 6, mirrored.
    carrier->FaceByAngle(180.0f);
    EXPECT_EQ(carrier->facing, 6);
    EXPECT_EQ(PlayingOn(carrier), "CarrySide");
    EXPECT_FLOAT_EQ(carrier->get_transform()->get_eulerAngles().y, 180.0f);
    // The same angle now gives facing 2 without the turn about y, where fleeing gave 6 with it.
    // The choice of set goes by the fleeing flag; this carrier never held anything.
    carrier->fleeing = false;
    carrier->FaceByAngle(180.0f);
    EXPECT_EQ(carrier->facing, 2);
    EXPECT_EQ(PlayingOn(carrier), "Side");
    EXPECT_FLOAT_EQ(carrier->get_transform()->get_eulerAngles().y, 0.0f);
}
} // namespace
