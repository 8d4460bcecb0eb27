/*
 * Drives an actor that walks to a chosen point in mode 0, stands still in other modes, and aims by
 * touch, stick or keys. Each frame Update turns input into drag: past the dead zone Aim turns the
 * actor and its dots along it, and a release or the fire button makes it the direction given to
 * Shoot. SetHome does the walking in the fixed step, toward the target that Update and Aim set.
 * Contacts arrive apart from this and lead to a timed freeze, hazard damage, defeat or the end of
 * the field.
 */
#include "game/field/AimingActor.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/ActorTexts.h"
#include "game/field/ChaseRunner.h"
#include "game/field/FieldController.h"
#include "game/field/FieldMarkers.h"
#include "game/field/FieldPools.h"
#include "game/field/FieldShot.h"
#include "game/field/FieldTexts.h"
#include "game/field/HazardZone.h"
#include "game/field/LivesHud.h"
#include "game/field/ObstacleClearer.h"
#include "game/field/RisingTarget.h"
#include "game/field/SceneJumpButton.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/input/FieldAimInput.h"
#include "game/input/InputHub.h"
#include "game/input/StickIndicator.h"
#include "game/screens/TouchInput.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/cameras/Camera.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/input/Input.h"
#include "script_api/math/Quaternion.h"
#include "script_api/physics/Collision.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/random/Random.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitCameras.h"

#include <algorithm>
#include <cmath>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr float kAimQuickStepFactor = 1.05f;
constexpr float kAimRadiansPerDegree = 0.017453292f;
constexpr float kAimFullTurn = 360.0f;
constexpr float kActorAimRootDepth = -80.0f;
constexpr float kAimFirstDotDistance = 64.0f;
constexpr float kAimDotSpacing = 32.0f;
constexpr int32_t kAimPlacedDots = 3;
constexpr float kAimFlashSeconds = 0.1f;
// A saver's draw at or below it keeps the ammunition.
constexpr float kAimSaverChance = 0.1f;
constexpr float kAimSpreadDegrees = 5.0f;
constexpr int32_t kAimShotKind = 0;
constexpr int32_t kAimUnlimitedAmmoKind = 19;
constexpr int32_t kAimLivesKind = 1;
constexpr int32_t kAimSpreadMode = 2;
constexpr int32_t kAimLastFacing = 8;
constexpr int32_t kAimHubPlayer = 0;

// Phases with other values match no branch in ReadTouch, so a finger resting on the screen keeps
// its drag as it is.
enum AimTouchPhase : int32_t
{
    kAimBegan = 0,
    kAimMoved = 1,
    kAimEnded = 3,
};

// The sixteen aim facings: the upper bound of each row's right-half angle, with its facing index on the
// right and on the left; the left half's bound is 360 less it (a row below the last is A8, facing 4).
struct AimFacingRow
{
    float bound;
    int32_t rightFacing;
    int32_t leftFacing;
};
// FaceByAngle takes the first row that fits. An angle of 50 passes 11.25 and 33.75 and stops at
// 56.25, giving facing 1; its mirror image 310 stops at the same row, as 360 - 56.25 = 303.75, and
// gives facing 7.
constexpr AimFacingRow kActorAimRows[] = {{11.25f, 0, 0},  {33.75f, 0, 0},  {56.25f, 1, 7},  {78.75f, 1, 7},
                                          {101.25f, 2, 6}, {123.75f, 2, 6}, {146.25f, 3, 5}, {168.75f, 3, 5}};
constexpr int32_t kAimDownFacing = 4;
// The guided practice ends at its goal: it goes on at step 9 with these supplies of kinds 2 and 1.
constexpr int32_t kGuidedPracticeStep = 81;
constexpr int32_t kPracticeAfterGuideStep = 9;
constexpr int32_t kPracticeAfterGuideSupply2 = 60;
constexpr float kPracticeAfterGuideSupply1 = 0.75f;
// How long a runner that reaches the actor holds it frozen, in seconds of the scene clock.
constexpr float kRunnerHoldSeconds = 1.5f;

// The object is tested before its component is asked for, so a missing object counts as not
// carrying it.
template <typename Component> bool ActorCarries(api::GameObject* object)
{
    return api::Object::op_Implicit(object) && api::Object::op_Implicit(object->GetComponent<Component>());
}

void ShowObject(api::GameObject* object, bool shown)
{
    if (api::Object::op_Implicit(object))
        object->SetActive(shown);
}

api::Vector2 AimNormalised(api::Vector2 v)
{
    return v.get_normalized();
}

api::Vector2 AimNegated(api::Vector2 v)
{
    return {-v.x, -v.y};
}

// The position starts at (0, 0), which is what the caller gets if nothing is written to it.
api::Vector2 AimTouchPosition()
{
    api::Vector2 position{};
    TouchInput::GetPosition(0, position);
    return position;
}
} // namespace

bool AimingActor::IsFieldFlagA()
{
    return FieldController::BarAFull;
}

void AimingActor::RefreshAmmoText()
{
    FieldController::RefreshSupplyText();
}

// ApplySkin comes last because it can raise on a skin index out of range; the flags and the aim
// are set by then.
void AimingActor::Start()
{
    ApplyFlags();
    ResetAim();
    ApplySkin();
}

void AimingActor::ApplyFlags()
{
    NamedFlagList* flags = NamedFlagList::get_Instance();
    if (!api::Object::op_Implicit(flags))
        return;
    NamedFlag* quickStep = flags->Find(NewString(ActorTexts::kQuickStepFlag));
    if (quickStep == nullptr)
        return;
    // The factor multiplies the current speed, so a second call would add to the first: 100
    // becomes 105, then 110.25.
    if (quickStep->isSet)
        speed *= kAimQuickStepFactor;
    NamedFlag* saver = flags->Find(NewString(ActorTexts::kSaverFlag));
    if (saver == nullptr)
        return;
    if (saver->isSet)
        ammoSaver = true;
    ShowObject(hitFlash, false);
}

void AimingActor::HideIndicators()
{
    ShowObject(aimRoot, false);
    if (api::Object::op_Implicit(stickIndicator))
        stickIndicator->get_gameObject()->SetActive(false);
}

void AimingActor::ResetAim()
{
    drag = {0.0f, 0.0f};
    // A target equal to the actor's own position means that no walk is pending; FaceByAngle relies
    // on the same comparison.
    target = GetPosition();
    HideIndicators();
    EmptyHook1();
}

// Copies the look of one template sprite onto the actor's own sprite, then leaves it paused in the
// downward facing. The lives display is asked for only on the lives field, since the area test
// comes first.
void AimingActor::ApplySkin()
{
    ScriptingArrayOf<SpriteUI::StateSprite*>* templates = Required(skinTemplates);
    // The lives field with more than one life left wears the last skin.
    const bool guarded = Required(FieldController::get_Instance())->areaKind == kAimLivesKind &&
                         FieldController::GetLivesHud()->lives > 1;
    const int32_t index =
        guarded ? static_cast<int32_t>(templates->length) - 1 : GameStateStore::get_StoreIntA();
    // This also catches an empty array: the guarded choice is then 0 - 1 = -1. Any other index
    // comes from the store and may not fit the number of templates.
    if (index < 0 || static_cast<uint64_t>(index) >= templates->length || templates->length == 0)
        script_runtime::RaiseCoreException("System", "IndexOutOfRangeException",
                                           "Index was outside the bounds of the array.");
    SpriteUI::StateSpriteBase* own = Required(GetSprite());
    own->CopyAll(Required((*templates)[static_cast<uint64_t>(index)]));
    // The first template's parent is switched off, and every template beneath it disappears with
    // it. This waits until the chosen one has been copied.
    if (api::Transform* holder = Required((*templates)[0])->get_transform()->get_parent())
        holder->get_gameObject()->SetActive(false);
    own->PlayAnimName(NewString(ActorTexts::kAimFacings[kAimLastFacing]));
    own->PauseAnim();
}

// Gives a screen point relative to the field controller, the frame in which target is kept. Only
// the controller's position is taken off: world (300, 50) with the controller at (100, 0) gives
// (200, 50).
api::Vector3 AimingActor::FieldPointOf(api::Vector3 screenPoint)
{
    api::Camera* camera = Required(SpriteUI::CameraOf(Required(SceneController::get_MainObject())));
    const api::Vector3 world = camera->ScreenToWorldPoint(screenPoint);
    const api::Vector3 field = FieldController::GetControllerPosition();
    return {world.x - field.x, world.y - field.y, world.z - field.z};
}

void AimingActor::Update()
{
    if (drag.get_magnitude() == 0.0f && mode == 1)
        Required(GetSprite())->DoAnimName(NewString(ActorTexts::kIdleAim));
    if (mode == 0)
        AnimateStep();
    // A caughtUntil above 0 marks a freeze made by a runner; a freeze from SetFrozen alone has no
    // end time and is not lifted here. Caught at 10, the actor is released at 11.5 and cannot be
    // caught again before 13.
    if (frozen && caughtUntil > 0.0f && SceneController::GameTime >= caughtUntil)
    {
        caughtUntil = 0.0f;
        heldAgainAfter = SceneController::GameTime + kRunnerHoldSeconds;
        Release();
    }
    if (frozen)
        return;
    bool clicked = false;
    // The click is read ahead of the hold test, so it sets target even under a field hold; in mode
    // 0 SetHome then puts target back to the actor's position.
    if (api::Input::GetButtonDown(NewString(ActorTexts::kWalkButton)))
    {
        target = FieldPointOf(api::Input::get_mousePosition());
        clicked = true;
    }
    if (SceneController::IsFieldHold() || !FieldController::AimInputOpen)
        return;
    bool keyAim = false;
    int32_t phase = 0;
    // Touch goes first, and the hub is read only when there is no touch and FieldAimInput does not
    // use it to walk this actor. Only the hub can set keyAim, which tells Aim where to take its
    // reference point from.
    if (TouchInput::GetPhase(0, phase))
        ReadTouch(phase, clicked);
    else if (!FieldAimInput::WalksActor(this))
        keyAim = ReadHub();
    // Clears the mark when no finger is left, even if the ended phase was never read, for example
    // during a freeze.
    if (TouchInput::get_Count() == 0)
        touching = false;
    // The readers set drag back to zero after a release, so no aim follows the shot in the same
    // frame.
    if (drag.get_magnitude() > deadZone)
        Aim(keyAim);
}

// Follows one finger from press to release. The touching mark makes sure that movement and release
// count only if the press was read here too.
void AimingActor::ReadTouch(int32_t phase, bool clicked)
{
    if (phase == kAimBegan)
    {
        anchor = AimTouchPosition();
        touching = true;
    }
    else if (phase == kAimMoved && touching)
    {
        api::Vector2 delta{};
        TouchInput::GetDelta(0, delta);
        if (invertDrag)
            delta = AimNegated(delta);
        // The movement of each frame is added up, so drag is the whole way the finger has gone
        // since the press, reversed if invertDrag is set.
        drag = {drag.x + delta.x, drag.y + delta.y};
        if (api::Object::op_Implicit(stickIndicator))
            stickIndicator->Show(drag.x, drag.y);
    }
    else if (phase == kAimEnded && touching)
    {
        touching = false;
        aimShown = false;
        // Past the dead zone the release is a shot, and drag is cut to length 1 as its direction.
        // Below it the release is a tap that sends a walking actor to that point, unless a click
        // has already set the target in this frame.
        if (drag.get_magnitude() > deadZone)
        {
            drag = AimNormalised(drag);
            Shoot(drag.x, drag.y);
        }
        else if (!clicked && mode == 0)
        {
            const api::Vector2 at = AimTouchPosition();
            target = FieldPointOf({at.x, at.y, 0.0f});
        }
        if (mode == 1)
            Required(GetSprite())->DoAnimName(NewString(ActorTexts::kIdleAim));
        drag = {0.0f, 0.0f};
    }
}

// Reads keys and sticks for the first player and returns true while they steer the aim. An anchor
// request takes the whole frame: the anchor moves to the actor and drag stays as it was.
bool AimingActor::ReadHub()
{
    InputHub* hub = InputHub::get_Instance();
    if (hub->GetAnchorRequest(kAimHubPlayer))
    {
        const api::Vector3 at = get_transform()->get_position();
        anchor = {at.x, at.y};
        return true;
    }
    if (hub->IsMoveActive(kAimHubPlayer))
    {
        const api::Vector2 move = hub->GetPrimaryVector(kAimHubPlayer);
        // Doubling the dead zone puts the threshold at half a push: with a dead zone of 20, a push
        // of 0.5 gives 20, which does not pass, and a full push gives 40, which does.
        drag = {move.x * 2.0f * deadZone, move.y * 2.0f * deadZone};
        if (invertDrag)
            drag = AimNegated(drag);
        if (api::Object::op_Implicit(stickIndicator))
            stickIndicator->Show(drag.x, drag.y);
        // In scheme 0 the fire button shoots while the stick aims; in the other schemes letting go
        // of the stick shoots, further down.
        if (GameStateStore::InputSchemeA == 0)
        {
            // The latch allows one shot for each press; without it a held button would shoot again
            // every frame.
            if (drag.get_magnitude() > deadZone && hub->ButtonFireHeld(kAimHubPlayer) && !fireLatch)
            {
                const api::Vector2 direction = AimNormalised(drag);
                Shoot(direction.x, direction.y);
                fireLatch = true;
            }
            // The second condition frees the latch when the button is simply up, in case the frame
            // of its release was not read.
            if (hub->ButtonFireReleased(kAimHubPlayer) ||
                (!hub->ButtonFirePressed(kAimHubPlayer) && !hub->ButtonFireHeld(kAimHubPlayer)))
                fireLatch = false;
        }
        return true;
    }
    // drag still holds the last push from an earlier frame, so it can serve as the direction of
    // the shot before it is cleared.
    if (hub->IsMoveReleased(kAimHubPlayer))
    {
        if (GameStateStore::InputSchemeA != 0 && drag.get_magnitude() > deadZone)
        {
            drag = AimNormalised(drag);
            Shoot(drag.x, drag.y);
        }
        drag = {0.0f, 0.0f};
        aimShown = false;
        HideIndicators();
    }
    return false;
}

// Turns the actor and its dots toward the drag. Setting target to the present position ends any
// walk and also makes FaceByAngle take its aiming branch instead of the walking one.
void AimingActor::Aim(bool keyAim)
{
    target = get_transform()->get_localPosition();
    if (!aimShown)
        ShowObject(aimRoot, true);
    api::Vector2 direction = drag;
    if (!rawAim)
    {
        // Keys and sticks: the point the drag would reach from the anchor, pulled back or pushed on, so
        // that the facing and the dots point where the shot goes.
        const api::Vector2 reference = !keyAim      ? AimTouchPosition()
                                       : invertDrag ? api::Vector2{anchor.x - drag.x, anchor.y - drag.y}
                                                    : api::Vector2{anchor.x + drag.x, anchor.y + drag.y};
        // For keys the two inversions cancel out and the direction is drag itself. With the anchor
        // at (100, 0) and drag (0, 40), the reference is (100, 40), or (100, -40) when inverted,
        // and both give (0, 40). For touch it is the line between the anchor and the finger.
        direction = invertDrag ? api::Vector2{anchor.x - reference.x, anchor.y - reference.y}
                               : api::Vector2{reference.x - anchor.x, reference.y - anchor.y};
    }
    FaceToward(direction.x, direction.y);
    aimShown = true;
}

// The nine animations cover the upward, right and downward directions; turning the actor half way
// round its vertical axis makes the left ones. The facing index counts eight directions, the
// animation index nine steps.
void AimingActor::ShowFacing(int32_t facingIndex, int32_t animation, bool mirrored)
{
    facing = facingIndex;
    Required(GetSprite())->DoAnimName(NewString(ActorTexts::kAimFacings[animation]));
    get_transform()->set_eulerAngles({0.0f, mirrored ? 180.0f : 0.0f, 0.0f});
}

// While a walk is pending the base class chooses the facing. Otherwise the angle is turned so that
// 0 is up and 90 is right: 140 degrees becomes 50, shown unmirrored, and 40 degrees becomes -50,
// then 310, shown mirrored. Exactly 180 stays unmirrored and takes the downward animation.
void AimingActor::FaceByAngle(float degrees)
{
    if (api::Vector3::op_Inequality(target, get_transform()->get_localPosition()))
    {
        FieldBody::FaceByAngle(degrees);
        return;
    }
    float x = degrees - 90.0f;
    while (x > kAimFullTurn)
        x -= kAimFullTurn;
    while (x < 0.0f)
        x += kAimFullTurn;
    const bool mirrored = x > 180.0f;
    int32_t row = 0;
    // The bounds rise on the right half and fall on the left, so the first match is the closest
    // row to upward. Passing all eight leaves row 8, the downward facing.
    while (row < kAimLastFacing &&
           !(mirrored ? x >= kAimFullTurn - kActorAimRows[row].bound : x <= kActorAimRows[row].bound))
        ++row;
    const int32_t facingIndex = row == kAimLastFacing ? kAimDownFacing
                                : mirrored            ? kActorAimRows[row].leftFacing
                                                      : kActorAimRows[row].rightFacing;
    ShowFacing(facingIndex, row, mirrored);
    if (api::Object::op_Implicit(aimRoot) && aimRoot->get_activeInHierarchy())
        ShowAim(x);
    if (mode != 0)
        Required(GetSprite())->PauseAnim();
}

void AimingActor::ShowAim(float x)
{
    // Undoes the quarter turn of FaceByAngle to get a direction: x = 0 gives (0, 1), up, and x =
    // 90 gives (1, 0), right.
    const float angle = (x + 90.0f) * kAimRadiansPerDegree;
    PlaceAimDots({-std::cos(angle), std::sin(angle), 0.0f});
}

void AimingActor::PlaceAimDots(api::Vector3 direction)
{
    api::Transform* root = Required(aimRoot)->get_transform();
    // The world rotation is cleared so that the half turn ShowFacing gives a mirrored actor does
    // not flip the dots.
    root->set_rotation(api::Quaternion::get_identity());
    const api::Vector3 at = root->get_position();
    root->set_position({at.x, at.y, kActorAimRootDepth});
    // The dots stand at distances 64, 96 and 128 along the direction. The first one missing ends
    // the placing, so the array has to be filled from the front.
    for (int32_t i = 0; i < kAimPlacedDots; ++i)
    {
        if (aimDots == nullptr || static_cast<uint64_t>(i) >= aimDots->length)
            return;
        api::GameObject* dot = (*aimDots)[static_cast<uint64_t>(i)];
        if (!api::Object::op_Implicit(dot))
            return;
        const float distance = kAimFirstDotDistance + kAimDotSpacing * static_cast<float>(i);
        dot->get_transform()->set_localPosition({direction.x * distance, direction.y * distance, 0.0f});
    }
}

// Takes a shot from the pool at the actor's position and puts it under the field before launching
// it. If the pool gives none, nothing is launched.
void AimingActor::LaunchShot(float dx, float dy)
{
    api::GameObject* shotObject =
        ShotPool::Spawn(kAimShotKind, get_transform()->get_position(), api::Quaternion::get_identity());
    if (!api::Object::op_Implicit(shotObject))
        return;
    shotObject->get_transform()->SetParent(Required(FieldController::get_Instance())->get_transform());
    Required(shotObject->GetComponent<FieldShot>())->Launch(dx, dy);
}

// Fires one shot or a fan of three and pays for it from supply 8. The area with unlimited
// ammunition lets the actor fire at supply 0, where the payment stops at 0 too. CanShoot has to
// agree in either case; a refusal for any of these reasons plays the empty sound.
void AimingActor::Shoot(float dx, float dy)
{
    FieldController* field = FieldController::get_Instance();
    const bool unlimited = api::Object::op_Implicit(field) && field->areaKind == kAimUnlimitedAmmoKind;
    if ((GameStateStore::get_Supply8() > 0 || unlimited) && CanShoot())
    {
        if (SceneController::ShotMode == 0 || SceneController::ShotMode == 1)
        {
            LaunchShot(dx, dy);
            // The draw is made only for a saver, and one at or below 0.1 leaves the supply as it
            // is.
            if (!(ammoSaver && api::Random::get_value() <= kAimSaverChance))
                GameStateStore::set_Supply8(std::max(GameStateStore::get_Supply8() - 1, 0));
        }
        else if (SceneController::ShotMode == kAimSpreadMode)
        {
            // The outer shots are turned 5 degrees to either side of the aim, so the fan spans 10
            // degrees.
            const api::Vector2 left = Rotate2D(dx, dy, kAimSpreadDegrees);
            const api::Vector2 right = Rotate2D(dx, dy, -kAimSpreadDegrees);
            LaunchShot(dx, dy);
            LaunchShot(left.x, left.y);
            LaunchShot(right.x, right.y);
            // One unit is enough to fire all three shots: a supply of 2 goes to 0, not to -1. A
            // saver draws for each shot on its own and so pays between 0 and 3.
            if (!ammoSaver)
                GameStateStore::set_Supply8(std::max(GameStateStore::get_Supply8() - 3, 0));
            else
                for (int32_t draw = 0; draw < 3; ++draw)
                    if (api::Random::get_value() > kAimSaverChance)
                        GameStateStore::set_Supply8(std::max(GameStateStore::get_Supply8() - 1, 0));
        }
        AfterShot();
    }
    else if (SoundPlayer::instance != nullptr)
        SoundPlayer::instance->PlayOneShot(emptyClip);
    if (InputHub::instance != nullptr)
        HideIndicators();
}

// A runner that is not yet beaten is defeated by an armoured actor and freezes any other. An actor
// already frozen is not held longer by a second runner, and heldAgainAfter gives it time to get
// away after a release.
void AimingActor::OnCollisionEnter(api::Collision* collision)
{
    auto* runner = Required(collision)->get_gameObject()->GetComponent<ChaseRunner>();
    if (!api::Object::op_Implicit(runner) || runner->defeated)
        return;
    if (armoured)
        runner->Defeat();
    else if (!frozen && SceneController::GameTime >= heldAgainAfter)
    {
        SetFrozen(true);
        // This end time is what lets Update lift the freeze again.
        caughtUntil = SceneController::GameTime + kRunnerHoldSeconds;
    }
}

// The three kinds of contact are tested one after another, not as alternatives, so an object
// carrying several of these components sets off each of them.
void AimingActor::OnTriggerEnter(api::Collider* other)
{
    api::GameObject* otherObject = Required(other)->get_gameObject();
    if (auto* rising = otherObject->GetComponent<RisingTarget>(); api::Object::op_Implicit(rising))
    {
        if (armoured)
            rising->Push();
        else
            Defeat();
    }
    // The guided practice is tested first, so its own ending takes the place of the goal reveal
    // and of the plain end of the field.
    if (ActorCarries<ObstacleClearer>(otherObject))
    {
        if (GameStateStore::ScriptedStep == kGuidedPracticeStep)
            EndGuidedPractice();
        else if (Utf8(GameStateStore::StoreTextC) == FieldTexts::kGoalRevealAreaText)
            Required(FieldController::get_Instance())->OnGoalReached();
        else
            FieldController::EndField(true);
    }
    if (ActorCarries<FieldMarkerC>(otherObject))
        FieldController::EndField(true);
}

// Writes the state in which the game goes on after the practice, saves it and loads the next
// scene. Saving comes after all the changes, so that the saved game holds them.
void AimingActor::EndGuidedPractice()
{
    GameStateStore::ScriptedStep = kPracticeAfterGuideStep;
    GameStateStore::Supply2 = kPracticeAfterGuideSupply2;
    GameStateStore::Supply1 = kPracticeAfterGuideSupply1;
    GameStateStore::TravelLevel = 1;
    GameStateStore::ConsumptionLevel = 1;
    GameStateStore::StoreIntB = -3 * GameStateStore::TravelAdvance();
    MemberRecord* guide = GameStateStore::MemberInSlot(1);
    // The name is kept before the next line overwrites it; in the other order the member's earlier
    // name would be lost.
    GameStateStore::SavedMemberName = guide->Name;
    guide->Name = NewString(FieldTexts::kPracticeGuideName);
    for (uint64_t slot = 2; slot <= 4; ++slot)
        GameStateStore::MemberInSlot(slot)->Kill();
    GameStateStore::Save(true, true);
    Required(GetSprite())->Hide(true);
    SceneController::LoadLevelSimple(NewString(FieldTexts::kPracticeGuideEndScene));
}

// A hazard can be marked on the touched object itself or, for an area, on its direct parent. The
// limit runs on real time, not on the scene clock, and is shared by all hazards, so standing in
// two at once still hurts once per interval.
void AimingActor::OnTriggerStay(api::Collider* other)
{
    api::GameObject* otherObject = Required(other)->get_gameObject();
    if (!ActorCarries<HazardZone>(otherObject) && !ActorCarries<HazardArea>(otherObject))
    {
        api::Transform* parent = otherObject->get_transform()->get_parent();
        if (parent == nullptr || !ActorCarries<HazardArea>(parent->get_gameObject()))
            return;
    }
    const float now = api::Time::get_realtimeSinceStartup();
    if (now > lastHazardTime + hazardInterval)
    {
        lastHazardTime = now;
        ApplyHazard();
    }
}

// Shows the flash, applies the field's hazardChange to the second meter of the first member and
// plays the sound. Unlike in ShowObject, hitFlash has to be set here.
void AimingActor::ApplyHazard()
{
    Required(hitFlash)->SetActive(true);
    StartCoroutine_Auto(api::EnumeratorOf(HideFlashLater()));
    Required((*Required(GameStateStore::Members))[0])
        ->ChangeSecondMeter(Required(FieldController::get_Instance())->hazardChange);
    if (SoundPlayer::instance != nullptr)
        SoundPlayer::instance->PlayOneShot(hazardClip);
}

script_runtime::ScriptIterator AimingActor::HideFlashLater()
{
    auto* wait = script_runtime::New<api::WaitForSeconds>();
    wait->Construct(kAimFlashSeconds);
    co_yield wait;
    // The object is tested again here, as it may have gone during the wait.
    ShowObject(hitFlash, false);
}

// One fixed step of movement. home takes the position from before the step, so it marks where the
// step began.
void AimingActor::SetHome()
{
    // A standing actor keeps still: a contact's push would otherwise carry its body off for good.
    if (mode != 0)
    {
        HoldStepMotion();
        return;
    }
    home = GetPosition();
    MoveStep();
    // Under a field hold any walk still pending is dropped, so the actor does not set off again
    // once the hold ends.
    if (SceneController::IsFieldHold())
        target = get_transform()->get_localPosition();
}

void AimingActor::ClampIntoField()
{
    api::Transform* own = get_transform();
    own->set_localPosition(ClampToField(own->get_localPosition()));
}

// Freezing puts the actor in the paused upward pose with facing 0 to match. Unfreezing only clears
// the mark, and the pose stays until another animation is chosen.
void AimingActor::SetFrozen(bool value)
{
    frozen = value;
    if (!value)
        return;
    SpriteUI::StateSpriteBase* own = Required(GetSprite());
    own->PlayAnimName(NewString(ActorTexts::kAimFacings[0]));
    facing = 0;
    own->PauseAnim();
}

// The field gets the first say: if TryCapture takes the actor, the field does not fail.
void AimingActor::Defeat()
{
    if (Required(FieldController::get_Instance())->TryCapture(this))
        return;
    FailField(false);
}

// SetHome is registered under a second name, FixedUpdate, and so runs as the engine's fixed-step
// message as well as by its own name.
void RegisterAimingActor(script_runtime::ImageBuilder& image)
{
    image.Class<AimingActor, DirectionalActor>("", "AimingActor")
        .Constructor<&AimingActor::Construct>()
        .Field<&AimingActor::drag>("drag")
        .Field<&AimingActor::home>("home")
        .Field<&AimingActor::deadZone>("deadZone")
        .Field<&AimingActor::aimRoot>("aimRoot")
        .Field<&AimingActor::aimDots>("aimDots")
        .Field<&AimingActor::skinTemplates>("skinTemplates")
        .Field<&AimingActor::ammoSaver>("ammoSaver")
        .Field<&AimingActor::emptyClip>("emptyClip")
        .Field<&AimingActor::hazardClip>("hazardClip")
        .Field<&AimingActor::stickIndicator>("stickIndicator")
        .Field<&AimingActor::anchor>("anchor")
        .Field<&AimingActor::fireLatch>("fireLatch")
        .Field<&AimingActor::touching>("touching")
        .Field<&AimingActor::hazardInterval>("hazardInterval")
        .Field<&AimingActor::lastHazardTime>("lastHazardTime")
        .Field<&AimingActor::hitFlash>("hitFlash")
        .Field<&AimingActor::caughtUntil>("caughtUntil")
        .Field<&AimingActor::heldAgainAfter>("heldAgainAfter")
        .Method<&AimingActor::Start>("Start")
        .Method<&AimingActor::ApplyFlags>("ApplyFlags")
        .Method<&AimingActor::ResetAim>("ResetAim")
        .Method<&AimingActor::ApplySkin>("ApplySkin")
        .Method<&AimingActor::Update>("Update")
        .Method<&AimingActor::ShowAim>("ShowAim")
        .Method<&AimingActor::PlaceAimDots>("PlaceAimDots")
        .VirtualMethod<&AimingActor::Shoot>("Shoot")
        .VirtualMethod<&AimingActor::CanShoot>("CanShoot")
        .Method<&AimingActor::OnCollisionEnter>("OnCollisionEnter")
        .Method<&AimingActor::OnTriggerEnter>("OnTriggerEnter")
        .Method<&AimingActor::OnTriggerStay>("OnTriggerStay")
        .Method<&AimingActor::ApplyHazard>("ApplyHazard")
        .Method<&AimingActor::HideFlashLater>("HideFlashLater")
        .Method<&AimingActor::SetHome>("SetHome")
        .Method<&AimingActor::SetHome>("FixedUpdate")
        .Method<&AimingActor::ClampIntoField>("ClampIntoField")
        .VirtualMethod<&AimingActor::FaceByAngle>("FaceByAngle")
        .VirtualMethod<&AimingActor::SetFrozen>("SetFrozen")
        .VirtualMethod<&AimingActor::Defeat>("Defeat")
        .Method<&AimingActor::IsFieldFlagA>("IsFieldFlagA")
        .VirtualMethod<&AimingActor::AfterShot>("AfterShot")
        .Method<&AimingActor::RefreshAmmoText>("RefreshAmmoText");
}
} // namespace Morrowcart
