/*
 * Drives player two's actor frame by frame: Update first writes any fixed place, then chooses the
 * animation, then reads the input hub and aims. The hub reading leaves its result in drag, which
 * Update compares with deadZone and which also gives the direction of a shot. A shot comes either
 * from the fire button while the stick is held or from letting go of the stick, depending on the
 * two input schemes. Being beaten leads to Capture, which can hide the actor and end the field.
 */
#include "game/field/SecondAimingActor.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/ActorTexts.h"
#include "game/field/FieldController.h"
#include "game/field/Kind19Set.h"
#include "game/input/InputHub.h"
#include "game/input/StickIndicator.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/sprites/UVAnimation.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kSecondPlayer = 1;
constexpr int32_t kStagedMode = 3;
constexpr int32_t kSecondAimMode = 1;
constexpr int32_t kSecondSequenceKind = 19;
// The sequence's state in which player two plays.
constexpr int32_t kSecondOpenState = 5;
constexpr int32_t kSecondSharedPadScheme = 3;
constexpr int32_t kSecondLiftFrame = 1;
constexpr api::Vector3 kSecondLift{0.0f, 3.0f, 0.0f};
constexpr api::Vector3 kSecondSequencePlace{0.0f, 15.5f, -0.1f};
constexpr int32_t kSecondLastAimFacing = 8;

// Mode 3's places by stage index 0 to 5.
constexpr api::Vector3 kSecondStagePlaces[] = {{7.0f, 1.3f, -0.1f},  {7.0f, 4.3f, -0.1f},
                                               {7.0f, -0.7f, -0.1f}, {2.0f, 0.3f, -0.1f},
                                               {7.0f, -0.7f, -0.1f}, {13.0f, 4.3f, -0.1f}};

// Guards the index into the six places: stage 5 is the last known one, and for -1 or 6 the callers
// skip the placement.
bool SecondKnownStage(int32_t stage)
{
    return stage >= 0 && stage < static_cast<int32_t>(std::size(kSecondStagePlaces));
}
} // namespace

bool SecondAimingActor::IsFieldFlagB()
{
    return FieldController::BarBFull;
}

void SecondAimingActor::RefreshAmmoTextB()
{
    FieldController::RefreshSupplyTextB();
}

// Translate adds to the current position, so Update calls this right after writing the fixed
// place. That write takes back the last frame's lift; without it the lifts would add up. A parent
// with no current animation gives no lift.
void SecondAimingActor::ApplyLift()
{
    api::Transform* parent = Required(get_transform()->get_parent());
    SpriteUI::UVAnimation* animation =
        Required(parent->get_gameObject()->GetComponent<SpriteUI::StateSpriteBase>())->GetCurAnim();
    if (animation != nullptr && animation->get_CurrentFrame() == kSecondLiftFrame)
        get_transform()->Translate(kSecondLift);
}

void SecondAimingActor::Update()
{
    const int32_t stage = GameStateStore::get_StageIndex();
    api::Transform* own = get_transform();
    if (mode == kStagedMode)
    {
        if (SecondKnownStage(stage))
            own->set_localPosition(kSecondStagePlaces[stage]);
        ApplyLift();
    }
    // Tested after mode 3, so when both hold this place overwrites the other one together with its
    // lift. The stage only decides whether to place at all; the place is the same for stages 0 to
    // 5.
    if (Required(FieldController::get_Instance())->areaKind == kSecondSequenceKind)
    {
        if (SecondKnownStage(stage))
            own->set_localPosition(kSecondSequencePlace);
        ApplyLift();
        // Player two's input opens with the sequence's approacher phase.
        if (Required(FieldController::get_Instance()->kind19Set)->state != kSecondOpenState)
        {
            Required(GetSprite())->DoAnimName(NewString(ActorTexts::kIdleAim));
            return;
        }
    }
    if (drag.get_magnitude() == 0.0f && mode == kSecondAimMode)
        Required(GetSprite())->DoAnimName(NewString(ActorTexts::kIdleAim));
    if (mode == 0)
        AnimateStep();
    // A frozen actor is still placed and animated above; its input and aiming stop here.
    if (frozen)
        return;
    ReadSecondHub();
    if (drag.get_magnitude() > deadZone)
        Aim(true);
}

void SecondAimingActor::ReadSecondHub()
{
    InputHub* hub = InputHub::get_Instance();
    // Player two holds to fire unless it has a key map of its own or shares player one's pad.
    const bool holdToFire =
        GameStateStore::InputSchemeB == 0 && GameStateStore::InputSchemeA != kSecondSharedPadScheme;
    // An anchor request takes up the whole reading: the current position becomes the anchor and
    // drag keeps its last value.
    if (hub->GetAnchorRequest(kSecondPlayer))
    {
        const api::Vector3 at = get_transform()->get_position();
        anchor = {at.x, at.y};
        return;
    }
    if (hub->IsMoveActive(kSecondPlayer))
    {
        const api::Vector2 move = hub->GetPrimaryVector(kSecondPlayer);
        // Scaled so that half a tilt just reaches the dead zone: a move of length 0.5 gives a drag
        // equal to deadZone, which does not count as past it, while 0.6 gives 1.2 times deadZone
        // and does.
        drag = {move.x * 2.0f * deadZone, move.y * 2.0f * deadZone};
        if (invertDrag)
            drag = {-drag.x, -drag.y};
        if (api::Object::op_Implicit(stickIndicator))
            stickIndicator->Show(drag.x, drag.y);
        if (!holdToFire)
            return;
        // fireLatch allows one shot per press: it is set with the shot and cleared below once the
        // button is released or is neither pressed nor held.
        if (drag.get_magnitude() > deadZone && hub->ButtonFireHeld(kSecondPlayer) && !fireLatch)
        {
            const api::Vector2 direction = drag.get_normalized();
            Shoot(direction.x, direction.y);
            fireLatch = true;
        }
        if (hub->ButtonFireReleased(kSecondPlayer) ||
            (!hub->ButtonFirePressed(kSecondPlayer) && !hub->ButtonFireHeld(kSecondPlayer)))
            fireLatch = false;
        return;
    }
    if (!hub->IsMoveReleased(kSecondPlayer))
        return;
    // Without hold-to-fire, letting go of the stick is the shot, so it has to come before drag is
    // cleared. Update then finds a drag of zero and does not aim.
    if (!holdToFire && drag.get_magnitude() > deadZone)
    {
        drag = drag.get_normalized();
        Shoot(drag.x, drag.y);
    }
    drag = {0.0f, 0.0f};
    aimShown = false;
    HideIndicators();
}

void SecondAimingActor::MoveStep()
{
    // In mode 3 Update writes the place itself, so a step here would work against it.
    if (mode != kStagedMode)
        FieldBody::MoveStep();
}

void SecondAimingActor::Release()
{
    SetFrozen(false);
}

void SecondAimingActor::Capture()
{
    FieldController* field = Required(FieldController::get_Instance());
    // On true the actor's own capture is skipped, the health change included.
    if (field->TryCapture(this))
        return;
    captured = true;
    get_gameObject()->SetActive(false);
    if (mode == kSecondAimMode)
        Required(member)->ChangeHealth(field->healthChange);
    // The field's player taken leaves the field with nobody to play it (the kind-19 partner that took player
    // one's place, which has no clock): the field is lost.
    if (field->player == this)
        FieldController::EndField(false);
}

void SecondAimingActor::TriggerLinked()
{
    Required(linkedActor)->CountCollected();
}

void SecondAimingActor::PlayRestPose()
{
    SpriteUI::StateSpriteBase* own = Required(GetSprite());
    own->PlayAnimName(NewString(ActorTexts::kAimFacings[kSecondLastAimFacing]));
    own->PauseAnim();
}

void RegisterSecondAimingActor(script_runtime::ImageBuilder& image)
{
    image.Class<SecondAimingActor, AimingActor>("", "SecondAimingActor")
        .Constructor<&SecondAimingActor::Construct>()
        .Field<&SecondAimingActor::linkedActor>("linkedActor")
        .Field<&SecondAimingActor::member>("member")
        .Method<&SecondAimingActor::Update>("Update")
        .VirtualMethod<&SecondAimingActor::MoveStep>("MoveStep")
        .Method<&SecondAimingActor::Release>("Release")
        .Method<&SecondAimingActor::Capture>("Capture")
        .VirtualMethod<&SecondAimingActor::Defeat>("Defeat")
        .Method<&SecondAimingActor::TriggerLinked>("TriggerLinked")
        .Method<&SecondAimingActor::PlayRestPose>("PlayRestPose")
        .VirtualMethod<&SecondAimingActor::CanShoot>("CanShoot")
        .VirtualMethod<&SecondAimingActor::AfterShot>("AfterShot")
        .Method<&SecondAimingActor::IsFieldFlagB>("IsFieldFlagB")
        .Method<&SecondAimingActor::RefreshAmmoTextB>("RefreshAmmoTextB");
}
} // namespace Morrowcart
