/*
 * Runs a helper walked by the second stick vector of player 1, which carries one item at a time
 * and hands it to an aiming actor on contact. Update moves the body, polls the throw button and
 * then sets the target for the next frame's step. The facing index stored by ShowFacing later
 * selects the row of poses for Throw. The throwing flag blocks walking, turning and further throws
 * until EndThrowLater clears it, and down, set by Defeat, stops everything in Update but the
 * pinning.
 */
#include "game/field/EightWayActor.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/ActorTexts.h"
#include "game/field/AimingActor.h"
#include "game/field/CargoItem.h"
#include "game/field/ChaseRunner.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldController.h"
#include "game/flow/SoundPlayer.h"
#include "game/input/InputHub.h"
#include "game/state/ScriptValues.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/physics/Collision.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kHelperPlayer = 1;
// A stick at or within it does not walk the helper.
constexpr float kHelperStickDeadZone = 0.25f;
// The walking target's reach per frame second: far beyond any field, so the body walks at its own speed.
constexpr float kHelperStepReach = 25000.0f;
constexpr float kHelperThrowSeconds = 0.2f;
constexpr float kHelperFullTurn = 360.0f;

// The eight facings: the upper bound of the right half's sector, and the facing index of the left half's
// sector of the same row (its bound is 360 less the right half's); a row past the last is set entry 4.
struct HelperFacingRow
{
    float bound;
    int32_t leftFacing;
};
// Angles run from 0 to 360 after FaceByAngle has shifted them. On the right half the row number is
// itself the facing, 0 to 3; the left half mirrors the same rows to facings 0, 7, 6 and 5.
constexpr HelperFacingRow kHelperFacingRows[] = {{22.5f, 0}, {67.5f, 7}, {112.5f, 6}, {157.5f, 5}};
constexpr int32_t kHelperLastRow = 4;

// The values index the effects array in Throw, so the two must keep the same order.
enum HelperEffect : int32_t
{
    kEffectA,
    kEffectB,
    kEffectC,
    kEffectD,
};

// A throw's pose by facing: the hand's local position and world z angle, and with and without an item the
// hand's pose (H1 to H4), the effect and the body's pose (T0 to T9).
struct HelperThrowRow
{
    api::Vector3 handAt;
    float handZ;
    int32_t carryHand;
    HelperEffect carryEffect;
    int32_t carryBody;
    int32_t emptyHand;
    HelperEffect emptyEffect;
    int32_t emptyBody;
};
// Indexed by facing, so the order of rows is fixed. Rows 5 to 7 repeat the hand positions and
// poses of rows 3 to 1, since ShowFacing mirrors the left facings; only the hand's angle differs.
constexpr HelperThrowRow kHelperThrows[] = {
    {{0.0f, 47.0f, 0.0f}, 90.0f, 0, kEffectC, 0, 2, kEffectA, 1},
    {{47.0f, 47.0f, 0.0f}, 0.0f, 1, kEffectD, 2, 3, kEffectB, 3},
    {{47.0f, 0.0f, 0.0f}, 0.0f, 0, kEffectC, 4, 2, kEffectA, 5},
    {{47.0f, -47.0f, 0.0f}, -90.0f, 1, kEffectD, 6, 3, kEffectB, 7},
    {{0.0f, -47.0f, 0.0f}, -90.0f, 0, kEffectC, 8, 2, kEffectA, 9},
    {{47.0f, -47.0f, 0.0f}, -180.0f, 1, kEffectD, 6, 3, kEffectB, 7},
    {{47.0f, 0.0f, 0.0f}, -180.0f, 0, kEffectC, 4, 2, kEffectA, 5},
    {{47.0f, 47.0f, 0.0f}, 90.0f, 1, kEffectD, 2, 3, kEffectB, 3},
};

float HelperSign(float value)
{
    // Zero stays zero, so an axis at rest adds no movement.
    return value > 0.0f ? 1.0f : value < 0.0f ? -1.0f : 0.0f;
}

void HelperPlay(api::AudioClip* clip)
{
    if (SoundPlayer::instance != nullptr)
        SoundPlayer::instance->PlayOneShot(clip);
}

void HelperShow(api::GameObject* object, bool shown)
{
    if (api::Object::op_Implicit(object))
        object->SetActive(shown);
}

// A carried item back under the controller where it stands, shown.
void HelperDrop(api::GameObject* item)
{
    if (!api::Object::op_Implicit(item))
        return;
    item->get_transform()->SetParent(Required(FieldController::get_Instance())->get_transform());
    item->SetActive(true);
}
} // namespace

bool EightWayActor::IsCarrying() const
{
    // At most one of the two references is set, because both Take methods refuse while either is
    // held.
    return api::Object::op_Implicit(targetItem) || api::Object::op_Implicit(cargoItem);
}

void EightWayActor::Update()
{
    // Taken before MoveStep, so it holds where the body stood before this frame's movement.
    lastPosition = GetPosition();
    api::Transform* own = get_transform();
    if (down)
    {
        // Written back every frame, so nothing can shift a defeated helper for longer than that.
        own->set_localPosition(pinnedPosition);
        return;
    }
    MoveStep();
    InputHub* hub = InputHub::get_Instance();
    // Polled before the aim input test below, so a throw works even while that input is closed.
    if (hub->ButtonFirePressed(kHelperPlayer))
        Throw();
    AnimateStep();
    // Leaves the target unchanged, so a walk already begun continues towards its last target.
    if (!FieldController::AimInputOpen)
        return;
    const api::Vector2 stick = hub->GetSecondaryVector(kHelperPlayer);
    const api::Vector3 at = own->get_localPosition();
    if (stick.get_magnitude() > kHelperStickDeadZone && !throwing)
    {
        const float reach = api::Time::get_deltaTime() * kHelperStepReach;
        // Only the signs of the stick count, which limits walking to eight directions: (0.9, 0.1)
        // walks diagonally. A frame of 0.02 seconds puts the target 500 units away on each moving
        // axis.
        target = {at.x + HelperSign(stick.x) * reach, at.y + HelperSign(stick.y) * reach, at.z};
    }
    else
        target = at;
}

void EightWayActor::ShowFacing(std::string_view animation, int32_t facingIndex, bool mirrored)
{
    facing = facingIndex;
    Required(GetSprite())->DoAnimName(NewString(animation));
    // Half a turn about y lets one set of right-hand animations serve the left side too.
    get_transform()->set_eulerAngles({0.0f, mirrored ? 180.0f : 0.0f, 0.0f});
}

void EightWayActor::FaceByAngle(float degrees)
{
    // Keeps the throw's pose on screen; EndThrowLater restores the facing afterwards.
    if (throwing)
        return;
    const bool carrying = IsCarrying();
    // The carrying set has one entry per row, while the aiming set is read at every second entry.
    const auto set = [carrying](int32_t row)
    { return carrying ? ActorTexts::kCarryFacings[row] : ActorTexts::kAimFacings[row * 2]; };
    // Shifts the angle so that a heading of 90 becomes 0, the upward facing. A heading of 135
    // gives 45, row 1 and facing 1. A heading of 45 gives -45, then 315: mirrored, it fails row
    // 0's 337.5, passes row 1's 292.5 and becomes facing 7.
    float x = degrees - 90.0f;
    while (x > kHelperFullTurn)
        x -= kHelperFullTurn;
    while (x < 0.0f)
        x += kHelperFullTurn;
    const bool mirrored = x > 180.0f;
    int32_t row = 0;
    // Running out of rows leaves row 4, the downward facing, for angles between 157.5 and 202.5;
    // those above 180 are still mirrored.
    while (row < kHelperLastRow && !(mirrored ? x >= kHelperFullTurn - kHelperFacingRows[row].bound
                                              : x <= kHelperFacingRows[row].bound))
        ++row;
    const int32_t facingIndex = row == kHelperLastRow ? kHelperLastRow
                                : mirrored            ? kHelperFacingRows[row].leftFacing
                                                      : row;
    ShowFacing(set(row), facingIndex, mirrored);
}

bool EightWayActor::TakeTargetItem(FieldTarget* item)
{
    if (IsCarrying())
        return false;
    // Only the reference is kept; the item's parent and visibility are not touched here.
    targetItem = item;
    return true;
}

bool EightWayActor::TakeCargoItem(api::GameObject* item)
{
    if (IsCarrying())
        return false;
    cargoItem = item;
    return true;
}

void EightWayActor::Throw()
{
    if (throwing)
        return;
    const bool carrying = IsCarrying();
    HelperPlay(carrying ? carryThrowClip : emptyThrowClip);
    // Set before the coroutine starts, which is what will clear it again.
    throwing = true;
    StartCoroutine_Auto(api::EnumeratorOf(EndThrowLater()));
    // A facing outside the table skips only the poses and the effect; the clip has played and the
    // throw still ends on time.
    if (facing < 0 || facing >= static_cast<int32_t>(std::size(kHelperThrows)))
        return;
    const HelperThrowRow& row = kHelperThrows[facing];
    SpriteUI::StateSpriteBase* handSprite = Required(hand);
    api::Transform* handPlace = handSprite->get_transform();
    handPlace->set_localPosition(row.handAt);
    handPlace->set_eulerAngles({0.0f, 0.0f, row.handZ});
    // The carrying state was read once at the top, so clip, hand, effect and body all come from
    // the same half of the row.
    handSprite->PlayAnimName(NewString(ActorTexts::kHandPoses[carrying ? row.carryHand : row.emptyHand]));
    api::GameObject* const effects[] = {effectA, effectB, effectC, effectD};
    HelperShow(effects[carrying ? row.carryEffect : row.emptyEffect], true);
    Required(GetSprite())
        ->PlayAnimName(NewString(ActorTexts::kThrowPoses[carrying ? row.carryBody : row.emptyBody]));
}

void EightWayActor::HideEffects()
{
    // All four are hidden, so there is no need to remember which one the throw showed.
    for (api::GameObject* effect : {effectA, effectB, effectC, effectD})
        HelperShow(effect, false);
}

script_runtime::ScriptIterator EightWayActor::EndThrowLater()
{
    auto* wait = script_runtime::New<api::WaitForSeconds>();
    wait->Construct(kHelperThrowSeconds);
    co_yield wait;
    // Must be cleared before FaceByAngle, which returns at once while a throw is on.
    throwing = false;
    HideEffects();
    FaceByAngle(heading);
}

void EightWayActor::OnCollisionEnter(api::Collision* collision)
{
    api::GameObject* other = Required(collision)->get_gameObject();
    if (auto* runner = other->GetComponent<ChaseRunner>();
        api::Object::op_Implicit(runner) && !runner->defeated)
    {
        if (defeatsCreatures)
            runner->Defeat();
        else
            Defeat();
    }
    auto* aiming = other->GetComponent<AimingActor>();
    if (!api::Object::op_Implicit(aiming))
        return;
    if (api::Object::op_Implicit(targetItem))
    {
        // Handing over a target item does not look at the actor's carried count, unlike cargo
        // below.
        targetItem->Deliver(aiming);
        targetItem = nullptr;
    }
    else if (api::Object::op_Implicit(cargoItem) && aiming->carriedCount <= 1)
    {
        if (auto* cargo = cargoItem->GetComponent<CargoItem>(); api::Object::op_Implicit(cargo))
            HelperPlay(cargo->pickupClip);
        // Raised directly instead of through PickUp, so the display has to be refreshed here as
        // well.
        aiming->carriedCount += 1;
        FieldController::RefreshCarryDisplay(aiming->carriedCount);
        Remove(cargoItem);
        cargoItem = nullptr;
    }
}

void EightWayActor::Defeat()
{
    down = true;
    Required(GetSprite())->PlayAnimName(NewString(ActorTexts::kHelperDown));
    HelperPlay(downClip);
    // Update puts the body back at this spot from now on.
    pinnedPosition = get_transform()->get_localPosition();
    Required(GetComponent<api::BoxCollider>())->set_enabled(false);
    FieldController::ReleaseObject(this);
    // The test protects the access to the item's object; HelperDrop checks only the object it is
    // given.
    if (api::Object::op_Implicit(targetItem))
        HelperDrop(targetItem->get_gameObject());
    HelperDrop(cargoItem);
    // Cleared after the drop, so the helper no longer counts as carrying what now lies on the
    // field.
    targetItem = nullptr;
    cargoItem = nullptr;
}

void EightWayActor::Stop()
{
    // The body's own position as target leaves the next step nowhere to go.
    target = GetPosition();
}

void EightWayActor::ClampIntoField()
{
    api::Transform* own = get_transform();
    own->set_localPosition(ClampToField(own->get_localPosition()));
}

void RegisterEightWayActor(script_runtime::ImageBuilder& image)
{
    image.Class<EightWayActor, FieldBody>("", "EightWayActor")
        .Constructor<&EightWayActor::Construct>()
        .Field<&EightWayActor::reservedFlag>("reservedFlag")
        .Field<&EightWayActor::defeatsCreatures>("defeatsCreatures")
        .Field<&EightWayActor::targetItem>("targetItem")
        .Field<&EightWayActor::cargoItem>("cargoItem")
        .Field<&EightWayActor::emptyThrowClip>("emptyThrowClip")
        .Field<&EightWayActor::carryThrowClip>("carryThrowClip")
        .Field<&EightWayActor::downClip>("downClip")
        .Field<&EightWayActor::down>("down")
        .Field<&EightWayActor::pinnedPosition>("pinnedPosition")
        .Field<&EightWayActor::lastPosition>("lastPosition")
        .Field<&EightWayActor::throwing>("throwing")
        .Field<&EightWayActor::hand>("hand")
        .Field<&EightWayActor::effectA>("effectA")
        .Field<&EightWayActor::effectB>("effectB")
        .Field<&EightWayActor::effectC>("effectC")
        .Field<&EightWayActor::effectD>("effectD")
        .Method<&EightWayActor::Update>("Update")
        .VirtualMethod<&EightWayActor::FaceByAngle>("FaceByAngle")
        .Method<&EightWayActor::TakeTargetItem>("TakeTargetItem")
        .Method<&EightWayActor::TakeCargoItem>("TakeCargoItem")
        .Method<&EightWayActor::Throw>("Throw")
        .Method<&EightWayActor::EndThrowLater>("EndThrowLater")
        .Method<&EightWayActor::OnCollisionEnter>("OnCollisionEnter")
        .VirtualMethod<&EightWayActor::Defeat>("Defeat")
        .Method<&EightWayActor::Stop>("Stop")
        .Method<&EightWayActor::ClampIntoField>("ClampIntoField");
}
} // namespace Morrowcart
