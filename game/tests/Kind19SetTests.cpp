/*
 * Tests the sequence of a kind-19 field, which runs through numbered states: an opening walk and
 * lift, the turning of a rotor, a settling, and a phase of approaching targets that leads back to
 * the turning until the third knock-down wins. The fixture builds the field, its actors and the
 * set with all its parts, and helpers play the set into the turning or the approacher phase.
 * NewSet comes first, then PlayToTurning, then TurnToApproachers, as each relies on the state the
 * one before reached. The scene clock and the game state are static and shared with the code under
 * test.
 */
#include "Runtime/testsupport/sprite_ui/EngineCameras.h"
#include "game/field/ActorTexts.h"
#include "game/field/AimingActor.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/Kind19Set.h"
#include "game/field/Kind19Texts.h"
#include "game/field/KindSets.h"
#include "game/field/RisingTarget.h"
#include "game/field/SecondAimingActor.h"
#include "game/field/SideCharger.h"
#include "game/field/ThreeStageTarget.h"
#include "game/screens/SlideReveal.h"
#include "game/screens/TimedFade.h"
#include "game/screens/YawSpinner.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "script_api/cameras/Camera.h"
#include "script_api/math/Mathf.h"
#include "sprite_ui/controls/UISlider.h"
#include "support/CreatureFixture.h"
#include "support/ResultHudFixture.h"

#include <cmath>
#include <set>

namespace
{
namespace api = OxlenEngine;
using creature_test::CreatureTest;

// A kind-19 field: the controller (inactive) with player one's aiming actor and player two's pointer actor
// (both with their messages off; player two's child control a box), the partner and the helper put away,
// its banners and bars; a field three screens long. The set stands at the origin with its points, two
// scene pictures (the first with its wipe), two wipe targets, three spinners, the rotor, two hidden chargers
// (their messages off), an approacher prefab (a rising target of height 10), the hit target on a box, two
// three-stage targets and the lifted object with its cover. The scene clock moves only with the test's
// frames of 1/8 s.
class Kind19SetTest : public CreatureTest
{
protected:
    // The times are whole multiples of the 1/8 s frame, so phases end on exact frames: the
    // approach takes 8 frames, the lift 4 and the wait 4. At a speed of 40 the lifted object rises
    // 5 per frame.
    static constexpr float kApproachTime = 1.0f;
    static constexpr float kLiftTime = 0.5f;
    static constexpr float kLiftSpeed = 40.0f;
    static constexpr float kRevealWait = 0.5f;
    static constexpr float kPopAngle = 30.0f;
    static constexpr float kPopInterval = 1.0f;
    static constexpr float kSpacing = 60.0f;

    void SetUp() override
    {
        CreatureTest::SetUp();
        // The length factor gives the three screens: at a half width of 200 the field is 3 * 400 =
        // 1200 long and runs from -200 to 1000.
        field->areaKind = 19;
        field->lengthFactor = 3.0f;
        field->specialClip = NewClip("Special");
        Morrowcart::GameStateStore::StageIndex = 1;
        // The holder is never activated, so the bars below it stay inactive in the scene even
        // after their own Activate.
        barHolder = NewGameObject("Bars", false);
        field->barA = NewBar("Bar A");
        field->barB = NewBar("Bar B");
        field->conditionBar = NewBar("Condition");
        field->bannerA = Handle<api::GameObject>(NewGameObject("Banner A"))->get_transform();
        field->bannerB = Handle<api::GameObject>(NewGameObject("Banner B"))->get_transform();
        GameObject* helper = NewGameObject("Helper", false);
        field->helperObject = Handle<api::GameObject>(helper);
        GameObject* partnerObject = NewBox("Partner", {-50.0f, 0.0f, 0.0f}, 10.0f, 0, false);
        partner = GameBehaviour<Morrowcart::DirectionalActor>(partnerObject, "DirectionalActor");
        (*NewSprite(partnerObject, 1, 1)->states)[0]->name =
            Morrowcart::NewString(Morrowcart::ActorTexts::kAimFacings[0]);
        field->partnerObject = Handle<api::GameObject>(partnerObject);

        actorA = NewCreature<Morrowcart::AimingActor>("AimingActor", {0.0f, 0.0f, 0.0f},
                                                      {std::string(Morrowcart::ActorTexts::kAimFacings[0])});
        // The set picks the animation at twice the stage index. With StageIndex 1 that is list
        // index 2, "Stage1A", so the order and number of these names matter.
        actorB = NewCreature<Morrowcart::PointerActor>("PointerActor", {0.0f, -60.0f, 0.0f},
                                                       {"Stage0A", "Stage0B", "Stage1A"});
        GameObject* control = NewBox("Control", {0.0f, 0.0f, 0.0f}, 20.0f, 0, false);
        // Passing false keeps the control's local place, so it sits at player two's own position
        // and moves along with that actor.
        control->GetTransformComponent()->SetParent(
            static_cast<GameObject*>(actorB->get_gameObject()->GetCachedPtr())->GetTransformComponent(),
            false);
        control->Activate();
        childControl = Handle<api::GameObject>(control)->GetComponent<api::BoxCollider>();
        // Starts off so that the tests can see the set switch it on for the turning and off again
        // for the settling.
        childControl->set_enabled(false);
        field->playerObjectA = actorA->get_gameObject();
        field->playerObjectB = actorB->get_gameObject();
        // Player two's actor is the field's player at first. The approacher phase replaces it with
        // player one's actor, or with the partner when that is active.
        field->player = actorB;
        // The set's start has to activate this actor again, which the first test checks.
        actorA->get_gameObject()->SetActive(false);
    }

    SpriteUI::UISlider* NewBar(const char* name)
    {
        GameObject* bar = NewGameObject(name, false);
        bar->GetTransformComponent()->SetParent(barHolder->GetTransformComponent(), false);
        bar->Activate();
        return AddBehaviour<SpriteUI::UISlider>(bar, "", "UISlider", SpriteUI::kSpriteUIImageName);
    }
    // An object below the set at the local place, active unless told otherwise.
    api::GameObject* NewPart(const char* name, api::Vector3 at = {}, bool active = true)
    {
        // Needs setObject, so it can be called only once NewSet has made it. The position is set
        // before the parenting, and the false there keeps it as the place relative to the set.
        GameObject* part = NewGameObject(name, false);
        part->GetTransformComponent()->SetLocalPosition(Vector3f(at.x, at.y, at.z));
        part->GetTransformComponent()->SetParent(setObject->GetTransformComponent(), false);
        if (active)
            part->Activate();
        return Handle<api::GameObject>(part);
    }
    // A picture below the set: a sprite of the named animations, with a wipe when asked.
    SpriteUI::StateSprite* NewPicture(const char* name, const std::vector<std::string>& animations, bool wipe,
                                      bool active = true)
    {
        // Stays inactive until the sprite, its animation names and the wipe are on it, so that
        // they wake together and fully set up.
        api::GameObject* picture = NewPart(name, {}, false);
        auto* engine = static_cast<GameObject*>(picture->GetCachedPtr());
        SpriteUI::StateSprite* sprite = NewSprite(engine, static_cast<int32_t>(animations.size()), 3);
        for (size_t i = 0; i < animations.size(); ++i)
            (*sprite->states)[i]->name = Morrowcart::NewString(animations[i]);
        if (wipe)
            GameBehaviour<Morrowcart::SlideReveal>(engine, "SlideReveal");
        if (active)
            engine->Activate();
        return sprite;
    }
    // A charger on a box trigger with its messages off, so that only a launch moves it out of its idle.
    static Morrowcart::SideCharger* NewCharger(float x)
    {
        GameObject* chargerObject = NewBox("Charger", {x, 0.0f, 0.0f}, 10.0f, 0, false);
        NewSprite(chargerObject, 1, 1);
        auto* charger = GameBehaviour<Morrowcart::SideCharger>(chargerObject, "SideCharger");
        chargerObject->Activate();
        // Switched off after the activation: the charger stays in the scene but does not run by
        // itself, which lets Launched tell a launch by its state.
        charger->set_enabled(false);
        return charger;
    }
    Morrowcart::YawSpinner* NewSpinner()
    {
        GameObject* spinnerObject = NewGameObject("Spinner", false);
        // The fade sits on the same object as the spinner, and the tests reach it through
        // spinner->fade.
        GameBehaviour<Morrowcart::TimedFade>(spinnerObject, "TimedFade");
        auto* spinner = GameBehaviour<Morrowcart::YawSpinner>(spinnerObject, "YawSpinner");
        spinnerObject->Activate();
        return spinner;
    }
    Morrowcart::ThreeStageTarget* NewStageTarget()
    {
        // Left inactive, since the set is to show the stage targets when the approacher phase
        // begins. Deactivating them again is how a test marks them as down.
        SpriteUI::StateSprite* sprite = NewPicture("Stage Target", {"S0", "S1", "S2"}, true, false);
        auto* engine = static_cast<GameObject*>(sprite->get_gameObject()->GetCachedPtr());
        auto* target = GameBehaviour<Morrowcart::ThreeStageTarget>(engine, "ThreeStageTarget");
        target->stages = Morrowcart::NewArray<api::GameObject*>(3);
        for (uint64_t stage = 0; stage < 3; ++stage)
            (*target->stages)[stage] = NewPart("Stage");
        return target;
    }

    // The set, begun by its start in the next frame.
    Morrowcart::Kind19Set* NewSet()
    {
        // The set's object comes first because the parts are parented to it, and it is activated
        // last so that its start finds all references filled in. A second call replaces both
        // setObject and set.
        setObject = NewGameObject("Kind 19 Set", false);
        set = GameBehaviour<Morrowcart::Kind19Set>(setObject, "Kind19Set");
        set->startPoint = NewPart("Start", {-120.0f, 10.0f, 5.0f});
        set->approachPoint = NewPart("Approach", {40.0f, 10.0f, 5.0f});
        set->sceneSpriteA =
            NewPicture("Picture A", {std::string(Morrowcart::Kind19Texts::kRevealAnim)}, true);
        set->sceneSpriteB = NewPicture("Picture B",
                                       {std::string(Morrowcart::Kind19Texts::kRevealAnim),
                                        std::string(Morrowcart::Kind19Texts::kFinalAnim)},
                                       false);
        set->shownObjectA = NewPart("Shown A");
        set->shownObjectB = NewPart("Shown B");
        set->attachedObject = NewPart("Attached");
        set->finalObject = NewPart("Final");
        set->liftClip = NewClip("Lift");
        set->fadeA = NewSpinner();
        set->fadeB = NewSpinner();
        set->fadeC = NewSpinner();
        // No pop-ups unless a test asks for them.
        set->popAngle = 720.0f;
        set->rotor = NewPart("Rotor");
        // These chargers are not parented to the set, so destroying the set leaves them in the
        // scene.
        set->hiddenItems = Morrowcart::NewArray<Morrowcart::SideCharger*>(2);
        for (uint64_t index = 0; index < 2; ++index)
            (*set->hiddenItems)[index] = NewCharger(index == 0 ? -100.0f : 100.0f);
        set->wipeTargets = Morrowcart::NewArray<Morrowcart::SlideReveal*>(2);
        for (uint64_t index = 0; index < 2; ++index)
            (*set->wipeTargets)[index] =
                NewPicture("Wiped", {"W"}, true)->GetComponent<Morrowcart::SlideReveal>();
        GameObject* approacher = NewPrefabObject("Approacher");
        // The height belongs to the prefab, so the approachers spawned from it start out with it.
        NewSprite(approacher, 1, 1)->height = 10.0f;
        GameBehaviour<Morrowcart::RisingTarget>(approacher, "RisingTarget");
        approacher->Activate();
        set->approacherPrefab = Handle<api::GameObject>(approacher);
        set->approachers = script_runtime::New<ScriptingList<Morrowcart::RisingTarget*>>();
        GameObject* counterObject = NewBox("Hit Target", {0.0f, 80.0f, 0.0f}, 10.0f, 0, false);
        set->hitTarget = GameBehaviour<Morrowcart::HitCounter>(counterObject, "HitCounter");
        // The link through which a knock-down of the hit target reaches the set; without it the
        // hits would not move the sequence on.
        set->hitTarget->sequence = set;
        counterObject->Activate();
        set->stageObjectA = NewStageTarget();
        set->stageObjectB = NewStageTarget();
        set->popInterval = kPopInterval;
        set->approacherSpacing = kSpacing;
        set->approachTime = kApproachTime;
        set->liftTime = kLiftTime;
        set->revealWait = kRevealWait;
        set->liftSpeed = kLiftSpeed;
        set->liftedObject = NewPart("Lifted");
        set->liftCover = NewPart("Cover");
        setObject->Activate();
        field->kind19Set = set;
        return set;
    }

    // Frames of 1/8 s with the scene clock moving along.
    void Play(float seconds)
    {
        // Stopping 1e-4 short keeps a rounding error from adding a frame. Play(0.25f) runs 2
        // frames, and a rest smaller than a frame still costs a whole one.
        for (float run = 0.0f; run < seconds - 1.0e-4f;
             run += static_cast<float>(PlayerLoopFrames::kFrameTime))
        {
            // The clock moves before the frame, so the code run in that frame already sees the new
            // time.
            Morrowcart::SceneController::GameTime += static_cast<float>(PlayerLoopFrames::kFrameTime);
            RunFrame();
        }
    }
    void TurnRotor(float angle)
    {
        // Turns the rotor about the y axis alone, the angle the set measures against its
        // targetAngle.
        set->rotor->get_transform()->set_eulerAngles(api::Vector3{0.0f, angle, 0.0f});
    }
    // From the start to the turning, the rotor short of the swap angle: the approach, the lift and the wait.
    void PlayToTurning()
    {
        // At 20 degrees the first picture stays up, since the swap has not yet happened at 27.
        TurnRotor(20.0f);
        // This frame runs the set's start with the clock standing still, so the times below count
        // from the start.
        RunFrame();
        // 1 + 0.5 + 0.5 + 0.25 s makes 18 frames, two more than the three phases take together, so
        // the turning has surely begun.
        Play(kApproachTime + kLiftTime + kRevealWait + 0.25f);
        ASSERT_EQ(set->state, 3);
    }
    // From the turning through the settling into the approacher phase.
    void TurnToApproachers()
    {
        // Reads the set's current target instead of a fixed angle, as each success moves it on by
        // 180 degrees.
        TurnRotor(set->targetAngle);
        Play(0.125f);
        ASSERT_EQ(set->state, 4);
        // The settling lasts 2 s; the extra 1/8 s gives the frame in which the next phase opens.
        Play(2.125f);
        ASSERT_EQ(set->state, 5);
    }
    int32_t Launched() const
    {
        int32_t launched = 0;
        // Counts the chargers that have left their idle state, whichever of them was chosen, so
        // the tests do not depend on the order of launches.
        for (uint64_t index = 0; index < set->hiddenItems->length; ++index)
            launched += (*set->hiddenItems)[index]->state != Morrowcart::SideChargerState::Idle ? 1 : 0;
        return launched;
    }
    static bool Active(api::GameObject* gameObject) { return gameObject->get_activeSelf(); }

    GameObject* barHolder = nullptr;
    // Null until NewSet runs, as is set below; both point to the newest set.
    GameObject* setObject = nullptr;
    Morrowcart::Kind19Set* set = nullptr;
    Morrowcart::AimingActor* actorA = nullptr;
    Morrowcart::PointerActor* actorB = nullptr;
    Morrowcart::DirectionalActor* partner = nullptr;
    api::BoxCollider* childControl = nullptr;
};

TEST_F(Kind19SetTest, ItsStartWalksPlayerOneInLiftsTheObjectWaitsAndOpensTheTurning)
{
    NewSet();
    // Checked before the first frame: the first target is there before the set's start has run.
    ASSERT_FLOAT_EQ(set->targetAngle, 170.0f);
    RunFrame();
    EXPECT_EQ(set->actorA, actorA);
    EXPECT_EQ(set->actorB, actorB);
    EXPECT_EQ(actorB->GetSprite()->GetCurAnim()->listIndex, 2) << "twice the stage index";
    EXPECT_FALSE(actorB->GetSprite()->get_IsAnimating());
    EXPECT_EQ(set->state, 0);
    EXPECT_TRUE(actorA->frozen);
    EXPECT_TRUE(actorB->frozen);
    EXPECT_TRUE(Active(actorA->get_gameObject()));
    const api::Vector3 start = actorA->get_transform()->get_position();
    EXPECT_FLOAT_EQ(start.x, -120.0f);
    // The start point lies at z 5, so the actor takes only its place across the screen and keeps a
    // depth of its own.
    EXPECT_FLOAT_EQ(actorA->get_transform()->get_localPosition().z, 0.1f);
    EXPECT_FLOAT_EQ(actorA->target.x, 40.0f) << "walking to the approach point";

    // The approach, then the lift at its speed; then the cover goes and the actor walks back.
    Play(kApproachTime - 0.125f);
    // 7 frames, or 0.875 s, into the approach: one frame too early for the lift.
    EXPECT_FLOAT_EQ(set->liftedObject->get_transform()->get_localPosition().y, 0.0f);
    // Both frames lift. The first reaches the end of the approach at 1 s and already moves the
    // object, so it stands at 40 * 0.25 = 10 after them.
    Play(0.25f);
    EXPECT_NEAR(set->liftedObject->get_transform()->get_localPosition().y, kLiftSpeed * 0.25f, 1e-3f);
    EXPECT_TRUE(Active(set->liftCover));
    // Three more frames bring the clock to 1.5 s, the approach and the lift together, and the next
    // state begins in that very frame.
    Play(0.375f);
    EXPECT_EQ(set->state, 1);
    EXPECT_FALSE(Active(set->liftCover));
    EXPECT_FLOAT_EQ(actorA->target.x, -120.0f);
    EXPECT_FLOAT_EQ(actorA->get_transform()->get_localPosition().z, 0.1f);

    // After the wait the special find and the turning: banner B, the pictures' reveal, the spinners on and
    // fading in, player two free with its control, player one put away.
    Play(kRevealWait + 0.125f);
    // The wait takes 4 frames and one more is played, after which the set has reached the turning.
    ASSERT_EQ(set->state, 3);
    EXPECT_TRUE(field->specialFound);
    EXPECT_EQ(field->activeBanner, field->bannerB);
    EXPECT_TRUE(Active(field->bannerB->get_gameObject()));
    EXPECT_EQ(PlayingOnCreature(set->sceneSpriteA), Morrowcart::Kind19Texts::kRevealAnim);
    for (api::GameObject* hidden : {set->shownObjectA, set->shownObjectB, set->finalObject})
        EXPECT_FALSE(Active(hidden));
    for (Morrowcart::YawSpinner* spinner : {set->fadeA, set->fadeB, set->fadeC})
    {
        EXPECT_TRUE(spinner->spinning);
        EXPECT_TRUE(spinner->fade->rising);
        EXPECT_FLOAT_EQ(spinner->fade->duration, 2.0f);
    }
    EXPECT_FALSE(actorB->frozen);
    EXPECT_TRUE(childControl->get_enabled());
    EXPECT_FALSE(Active(actorA->get_gameObject()));
    // The partner's object is inactive here, and its collider is left on. The test with the
    // partner out shows the opposite case.
    EXPECT_TRUE(partner->GetComponent<api::BoxCollider>()->get_enabled()) << "no helper is out";
}

TEST_F(Kind19SetTest, TheTurnSucceedsWithin5DegreesOfTheTargetOrPastItAndTheNextTargetIs180On)
{
    // The difference is 170 minus the angle, wrapped to a half turn either way, and the turn
    // succeeds when it is below about 5. So 164 leaves 6 and fails, 165.5 leaves 4.5 and succeeds,
    // 349 gives -179 and counts as past the target, and 350 gives a full 180 and fails.
    struct TurnRow
    {
        float angle;
        bool succeeds;
    };
    // The signed shortest way from the rotor to 170.
    const TurnRow rows[] = {{160.0f, false}, {164.0f, false}, {165.5f, true},  {170.0f, true},
                            {200.0f, true},  {349.0f, true},  {350.0f, false}, {0.0f, false}};
    for (const TurnRow& row : rows)
    {
        // A fresh set for each row, because a success changes both the state and the target angle.
        NewSet();
        PlayToTurning();
        TurnRotor(row.angle);
        Play(0.125f);
        EXPECT_EQ(set->state, row.succeeds ? 4 : 3) << row.angle;
        EXPECT_FLOAT_EQ(set->targetAngle, row.succeeds ? 350.0f : 170.0f) << row.angle;
        // Removes the old set at once, so that it does not go on driving the same actors beside
        // the next one.
        api::Object::DestroyNow(set->get_gameObject());
    }
}

TEST_F(Kind19SetTest, HiddenChargersPopAtMostOncePerIntervalAndOnlyWhileTheRotorLagsBeyondThePopAngle)
{
    NewSet();
    PlayToTurning();
    // Lowered only now: the 720 given by NewSet is more than any lag can be, so no charger has
    // popped on the way here.
    set->popAngle = kPopAngle;
    TurnRotor(150.0f);
    Play(2.0f);
    EXPECT_EQ(Launched(), 0) << "20 degrees behind is within the pop angle";

    // 170 - 100 = 70 degrees behind, well beyond the pop angle of 30. The first charger goes in
    // the next frame without waiting for an interval.
    TurnRotor(100.0f);
    Play(0.125f);
    EXPECT_EQ(Launched(), 1);
    // 7 frames after the launch, 0.875 s, is still short of the 1 s interval.
    Play(0.875f);
    EXPECT_EQ(Launched(), 1) << "not again within the interval";
    // Two frames carry the clock past 1 s since the first launch, which frees the second charger.
    Play(0.25f);
    EXPECT_EQ(Launched(), 2);
    // Two more intervals pass while the rotor still lags, but both chargers are used up and the
    // count stays.
    Play(2.0f);
    EXPECT_EQ(Launched(), 2) << "none waits out of view";
    EXPECT_EQ(set->state, 3);
}

TEST_F(Kind19SetTest, PastTheSwapAngleTheSecondPictureTakesOverAndHoldsTheAttachedObjects)
{
    NewSet();
    PlayToTurning();
    // Still short of the swap angle, which lies somewhere between this value and the 40 below.
    TurnRotor(27.0f);
    Play(0.125f);
    EXPECT_TRUE(Active(set->sceneSpriteA->get_gameObject()));
    TurnRotor(40.0f);
    Play(0.125f);
    EXPECT_FALSE(Active(set->sceneSpriteA->get_gameObject()));
    EXPECT_TRUE(Active(set->sceneSpriteB->get_gameObject()));
    EXPECT_EQ(PlayingOnCreature(set->sceneSpriteB), Morrowcart::Kind19Texts::kRevealAnim);
    EXPECT_EQ(set->attachedObject->get_transform()->get_parent(), set->sceneSpriteA->get_transform());
    EXPECT_EQ(set->shownObjectA->get_transform()->get_parent(), set->sceneSpriteA->get_transform());
}

TEST_F(Kind19SetTest, TheApproacherPhaseHandsPlayerOneTheFieldAndSendsInSpacedApproachersAtTheirSpeeds)
{
    NewSet();
    PlayToTurning();
    TurnRotor(set->targetAngle);
    Play(0.125f);
    ASSERT_EQ(set->state, 4);
    // The settling takes the control from player two again: the actor is frozen, its box goes off
    // and it walks to the x of the start point.
    EXPECT_TRUE(actorB->frozen);
    EXPECT_FALSE(childControl->get_enabled());
    EXPECT_FLOAT_EQ(actorB->target.x, -120.0f);
    for (Morrowcart::YawSpinner* spinner : {set->fadeA, set->fadeB, set->fadeC})
        EXPECT_TRUE(spinner->fade->falling);
    // Together with the frame above this is 2 s since the rotor was turned, but the settling began
    // in that first frame and so has run for 1.875 s.
    Play(1.875f);
    EXPECT_EQ(set->state, 4) << "the settling lasts 2 seconds";
    Play(0.25f);
    ASSERT_EQ(set->state, 5);

    EXPECT_EQ(field->activeBanner, field->bannerA);
    EXPECT_TRUE(Active(set->shownObjectA));
    EXPECT_TRUE(Active(set->shownObjectB));
    EXPECT_FALSE(set->fadeA->spinning);
    EXPECT_EQ(field->player, actorA);
    EXPECT_EQ(actorA->mode, 2);
    EXPECT_FALSE(actorA->frozen);
    EXPECT_TRUE(Active(actorA->get_gameObject()));
    EXPECT_EQ(PlayingOnCreature(actorA), Morrowcart::ActorTexts::kAimFacings[0]);
    // The phase begins with the hit target's box off. It opens once both stage targets are
    // inactive, as the end of this test shows.
    EXPECT_FALSE(set->hitTarget->GetComponent<api::BoxCollider>()->get_enabled()) << "disarmed";
    EXPECT_TRUE(Active(set->stageObjectA->get_gameObject()));
    EXPECT_TRUE(Active(set->stageObjectB->get_gameObject()));
    EXPECT_FLOAT_EQ(actorA->get_transform()->get_localPosition().y, 10.0f) << "at the start point";

    // Ends the test on a wrong count, since the loop reads three entries of the list.
    ASSERT_EQ(set->approachers->GetCount(), 3);
    const float speeds[] = {40.0f, 50.0f, 70.0f};
    for (int32_t index = 0; index < 3; ++index)
    {
        Morrowcart::RisingTarget* approacher = (*set->approachers)[index];
        EXPECT_FLOAT_EQ(approacher->riseSpeed, speeds[index]);
        // Parented to the set, so the local positions compared here are measured from it.
        EXPECT_EQ(approacher->get_transform()->get_parent(), set->get_transform());
        const api::Vector3 at = approacher->get_transform()->get_localPosition();
        EXPECT_GE(std::fabs(at.x), 400.0f);
        EXPECT_FLOAT_EQ(at.z, -15.0f);
        // The fastest approacher moves 70 / 8 = 8.75 in a frame, so two of them can close in by at
        // most 17.5. That fits into the 20 taken off the spacing of 60, and a pair nearer than 40
        // was spawned too close.
        for (int32_t other = 0; other < index; ++other)
        {
            const api::Vector3 there = (*set->approachers)[other]->get_transform()->get_localPosition();
            // Each has risen for a frame since, by less than 10.
            EXPECT_GE(std::hypot(at.x - there.x, at.y - there.y), kSpacing - 20.0f) << "spaced";
        }
    }

    // With both stage targets down the hit target opens: its box, the picture's last look, the final object.
    set->stageObjectA->get_gameObject()->SetActive(false);
    Play(0.125f);
    // From the next frame player one rides 43 above player two at depth -10.
    const api::Vector3 riding = actorA->get_transform()->get_localPosition();
    // Player one follows player two, who went to this x while settling, and no longer stands at
    // the start point.
    EXPECT_FLOAT_EQ(riding.x, -120.0f);
    EXPECT_FLOAT_EQ(riding.y, actorB->get_transform()->get_localPosition().y + 43.0f);
    EXPECT_FLOAT_EQ(riding.z, -10.0f);
    // With one stage target still active the box has to stay off.
    EXPECT_FALSE(set->hitTarget->GetComponent<api::BoxCollider>()->get_enabled());
    set->stageObjectB->get_gameObject()->SetActive(false);
    Play(0.125f);
    // One frame after the second target goes, the box is on, the second picture changes its
    // animation and the object hidden since the turning is back.
    EXPECT_TRUE(set->hitTarget->GetComponent<api::BoxCollider>()->get_enabled());
    EXPECT_EQ(PlayingOnCreature(set->sceneSpriteB), Morrowcart::Kind19Texts::kFinalAnim);
    EXPECT_TRUE(Active(set->finalObject));
}

TEST_F(Kind19SetTest, EachKnockDownButTheThirdSinksTheApproachersAndTurnsAgainWithOneMoreTheThirdWins)
{
    // Static state that outlives the test, so the last line sets it back to false.
    Morrowcart::GameStateStore::ScriptedRun = true;
    // A win shows the result hud and changes the main camera's clear flags, so the hud and a main
    // camera have to exist before the third knock-down.
    field->hud = result_hud_test::NewResultHud(NewTestFontAsset("Font"));
    DestroySceneRendererList(nullptr);
    EngineCameras cameras;
    cameras.Start();
    scene->mainCamera = cameras.NewCamera("Camera", Vector3f(0.0f, 0.0f, -10.0f));

    NewSet();
    PlayToTurning();
    // The speeds repeat after three: the fourth approacher takes 40 again and the fifth 50. Five
    // entries are enough for the last round, which sends 3 + 2.
    const float speeds[] = {40.0f, 50.0f, 70.0f, 40.0f, 50.0f};
    for (int32_t round = 0; round < 3; ++round)
    {
        // The first round starts from the turning PlayToTurning reached, the later ones from the
        // turning each knock-down goes back to.
        TurnToApproachers();
        ASSERT_EQ(set->approachers->GetCount(), 3 + round) << "round " << round;
        for (int32_t index = 0; index < 3 + round; ++index)
            EXPECT_FLOAT_EQ((*set->approachers)[index]->riseSpeed, speeds[index]) << "round " << round;
        // Copied before the hits, because the knock-down empties the set's list while the
        // approachers themselves are still to be checked for sinking.
        std::vector<Morrowcart::RisingTarget*> sent;
        for (int32_t index = 0; index < set->approachers->GetCount(); ++index)
            sent.push_back((*set->approachers)[index]);
        for (int32_t hit = 0; hit < 2; ++hit)
            set->hitTarget->RegisterHit();
        EXPECT_EQ(set->knockDowns, round) << "the third hit, not the second, knocks it down";
        // Three hits are needed again in each round, so the hits of the round before, including
        // its fourth, do not carry over.
        set->hitTarget->RegisterHit();
        EXPECT_EQ(set->knockDowns, round + 1);
        // The third knock-down ends the field, so the checks for turning again do not apply to it.
        if (round == 2)
            break;
        EXPECT_EQ(set->state, 3);
        EXPECT_EQ(set->approachers->GetCount(), 0);
        for (Morrowcart::RisingTarget* approacher : sent)
            EXPECT_TRUE(approacher->sinking);
        EXPECT_FALSE(field->hud->get_gameObject()->get_activeSelf());
        // The target is already down, so this hit must not raise the set's count of knock-downs a
        // second time.
        set->hitTarget->RegisterHit();
        EXPECT_EQ(set->knockDowns, round + 1) << "a fourth hit counts on without a knock-down";
    }
    // The hud was inactive after the first two knock-downs, so its being active now comes from the
    // third.
    EXPECT_TRUE(field->hud->get_gameObject()->get_activeSelf()) << "the third knock-down wins the field";
    EXPECT_EQ(static_cast<int32_t>(scene->mainCamera->GetComponent<api::Camera>()->get_clearFlags()), 2);
    Morrowcart::GameStateStore::ScriptedRun = false;
}

TEST_F(Kind19SetTest, WithTheHelperOutThePartnerTakesThePlayersPlace)
{
    // Done before the set begins, so the partner is already out when the turning opens and its
    // collider is switched off.
    partner->get_gameObject()->SetActive(true);
    NewSet();
    PlayToTurning();
    EXPECT_FALSE(partner->GetComponent<api::BoxCollider>()->get_enabled());
    // Reaching the phase gives the partner its collider back and makes it the field's player,
    // where player one's actor would otherwise be activated.
    TurnToApproachers();
    EXPECT_EQ(field->player, partner);
    EXPECT_TRUE(partner->GetComponent<api::BoxCollider>()->get_enabled());
    EXPECT_FALSE(Active(actorA->get_gameObject())) << "player one stays put away";
}

TEST_F(Kind19SetTest, ThePartnerCapturedAsTheFieldsPlayerLosesTheField)
{
    // Played as a practice, whose loss shows the hud's practice panel in place of loading a scene.
    Morrowcart::GameStateStore::ScriptedRun = true;
    field->kind9Set =
        Handle<api::GameObject>(NewGameObject("Kind 9 Set"))->AddComponent<Morrowcart::RefPairSet>();
    field->hud = result_hud_test::NewResultHud(NewTestFontAsset("Font"));
    DestroySceneRendererList(nullptr);
    EngineCameras cameras;
    cameras.Start();
    scene->mainCamera = cameras.NewCamera("Camera", Vector3f(0.0f, 0.0f, -10.0f));
    partner->get_gameObject()->SetActive(true);
    NewSet();
    PlayToTurning();
    TurnToApproachers();
    ASSERT_EQ(field->player, partner);
    EXPECT_FALSE(field->hud->get_gameObject()->get_activeSelf());
    // The party whose health the loss changes.
    Morrowcart::GameStateStore::Members = Morrowcart::NewArray<Morrowcart::MemberRecord*>(5);
    // Fills all five slots, so the loss meets a record in each and no null.
    for (uint64_t index = 0; index < 5; ++index)
        (*Morrowcart::GameStateStore::Members)[index] = Morrowcart::NewMemberRecord();
    // An approacher reaching the partner captures it: nobody is left to shoot, and the field has no clock.
    // (The set's partner plays as a plain actor; player two's own, put away, takes its place.)
    auto* second =
        GameBehaviour<Morrowcart::SecondAimingActor>(NewGameObject("Second", false), "SecondAimingActor");
    // The actor has to be the field's player when it is defeated, as it is that player's capture
    // which loses the field.
    field->player = second;
    // Called directly in place of a collision, so no approacher has to travel to the actor first.
    second->Defeat();
    EXPECT_TRUE(second->captured);
    EXPECT_TRUE(field->hud->get_gameObject()->get_activeSelf()) << "the field is lost";
    EXPECT_TRUE(field->hud->practicePanel->get_activeSelf());
    // Set back because the flag is static and the tests after this one would still see it.
    Morrowcart::GameStateStore::ScriptedRun = false;
}

TEST_F(Kind19SetTest, AnEdgePointLiesBeyondTheLeftRightOrUpperEdgeByTheMargin)
{
    // W 200, H 150, L 1200.
    SeedGlobalRandomState(19);
    // Gathers which edges were drawn: 0 for left, 1 for right, 2 for upper.
    std::set<int32_t> sides;
    // The seed is fixed, so the 200 draws are the same in each run and the check that all three
    // edges came up cannot fail by chance.
    for (int32_t draw = 0; draw < 200; ++draw)
    {
        const api::Vector3 point = Morrowcart::Kind19Set::RandomEdgePoint(15.0f);
        EXPECT_FLOAT_EQ(point.z, -15.0f);
        // The exact comparison works because the values are whole numbers: -200 - 15 = -215 and
        // 1000 + 15 = 1015. A point on the upper edge has an x from -200 to 1000, so it cannot be
        // taken for one of these.
        if (point.x == -215.0f || point.x == 1015.0f)
        {
            sides.insert(point.x < 0.0f ? 0 : 1);
            EXPECT_GE(point.y, 0.0f);
            EXPECT_LE(point.y, 150.0f);
        }
        else
        {
            sides.insert(2);
            // The height of 150 plus the margin of 15.
            EXPECT_FLOAT_EQ(point.y, 165.0f);
            EXPECT_GE(point.x, -200.0f);
            EXPECT_LE(point.x, 1000.0f);
        }
    }
    EXPECT_EQ(sides.size(), 3u);
}

TEST_F(Kind19SetTest, AnApproacherWithoutAFreeEdgePointTakesTheLastOneDrawnWithAnError)
{
    NewSet();
    // Runs the set's start, which finds player one's actor; the approachers are turned toward it.
    RunFrame();
    // Far larger than the field, so once one approacher is out no point can be far enough away
    // from it.
    set->approacherSpacing = 1.0e6f;
    // The list is still empty, so this first one has nothing to keep its distance from. It is
    // spawned before the reports are captured.
    set->SpawnApproacher();
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the rising approachers log their speed");
    set->SpawnApproacher();
    EXPECT_TRUE(reports.ExpectReports({std::string(Morrowcart::Kind19Texts::kNoEdgePointError)}));
    // The error does not stop the spawn: the second approacher is in the list like the first.
    ASSERT_EQ(set->approachers->GetCount(), 2);
    // Turned toward player one's actor.
    Morrowcart::RisingTarget* approacher = (*set->approachers)[1];
    const api::Vector3 at = approacher->get_transform()->get_localPosition();
    const api::Vector3 actor = actorA->get_transform()->get_localPosition();
    // The direction from the approacher to the actor, turned from radians into degrees.
    const float expected = std::atan2(actor.y - at.y, actor.x - at.x) * 57.29578f;
    // Compared through DeltaAngle because the same direction can be written a full turn apart:
    // atan2 may give -10 where the Euler angle reads 350, and the difference is still 0.
    EXPECT_NEAR(api::Mathf::DeltaAngle(approacher->get_transform()->get_eulerAngles().z, expected), 0.0f,
                1e-2f);
}
} // namespace
