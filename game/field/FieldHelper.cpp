// The field's second player: the action button sends the helper out or calls a party member in as the
// partner; in kind 11 the throwers hunt the player and the partner, and the field is lost once both are
// captured.
#include "game/field/EightWayActor.h"
#include "game/field/FieldController.h"
#include "game/field/FieldTexts.h"
#include "game/field/KindSets.h"
#include "game/field/SecondAimingActor.h"
#include "game/field/SpawnSlotHelper.h"
#include "game/input/InputHub.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

#include <algorithm>
#include <initializer_list>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kHelperButtonPlayer = 1;
// How far the sent actor stands in front of what it joins, along the engine's forward direction.
constexpr float kHelperForwardNudge = 0.01f;
constexpr float kHelperPaceFactor = 1.2f;
constexpr float kPartnerPaceFactor = 1.5f;
constexpr float kPartnerBudgetFactorKind12 = 2.0f;
constexpr int32_t kCaptureKind = 11;
constexpr int32_t kPartnerAimMode = 1;
constexpr int32_t kPartnerWalkMode = 2;
constexpr int32_t kPartnerStagedMode = 3;
constexpr int32_t kPartnerSecondStage = 1;
constexpr api::Vector3 kPartnerSecondStageShift{24.0f, 22.0f, 0.0f};
constexpr api::Vector3 kPartnerSequencePlace{0.0f, 15.5f, -0.1f};
constexpr api::Vector3 kPartnerBesidePlace{7.0f, 0.5f, -0.1f};
// The partner beside player B shows the top 70 % of its sprite.
constexpr float kPartnerBesideShown = 0.7f;
// The kind-16 escape margins taken off the half width in this order.
constexpr float kEscapeMargins[] = {138.0f, 88.0f, 92.0f};

bool KindIsOneOf(int32_t kind, std::initializer_list<int32_t> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

void NudgeForward(api::Transform* transform)
{
    const api::Vector3 at = transform->get_position();
    const api::Vector3 forward = api::Vector3::get_forward();
    transform->set_position({at.x + forward.x * kHelperForwardNudge, at.y + forward.y * kHelperForwardNudge,
                             at.z + forward.z * kHelperForwardNudge});
}
// The world point where the partner joins a kind-8 or kind-9 field.
api::Vector3 PartnerPointOf(RefPairSet* set)
{
    return Required(Required(set)->partnerPoint)->get_transform()->get_position();
}
// The partner stands at the set's point, keeping the depth its call gave it.
void StandAtPartnerPoint(api::Transform* placed, api::Vector3 point)
{
    placed->set_position(api::Vector3{point.x, point.y, placed->get_position().z});
}
} // namespace

void FieldController::RaisePace(float factor)
{
    spawnBudget = static_cast<int32_t>(static_cast<float>(spawnBudget) * factor);
    spawnInterval /= factor;
}

void FieldController::HandleActionButton()
{
    // The field's frame does not make the hub: a scene without one has no second player.
    InputHub* hub = InputHub::instance;
    if (!api::Object::op_Implicit(hub) || !hub->AnyButtonPressed(kHelperButtonPlayer))
        return;
    if (KindIsOneOf(areaKind, {0, 1, 4, 6, 7, 15, 17, 18}))
        SendHelper();
    else if (KindIsOneOf(areaKind, {8, 9, 11, 19}))
        CallPartner();
    else if (KindIsOneOf(areaKind, {5, 12, 13, 16}))
        CallPartnerBeside();
}

void FieldController::SendHelper()
{
    if (Required(helperObject)->get_activeSelf())
        return;
    api::Transform* placed = helperObject->get_transform();
    placed->set_position(Required(player)->get_transform()->get_position());
    NudgeForward(placed);
    helperObject->SetActive(true);
    RaisePace(kHelperPaceFactor);
    player->collectGoal = spawnBudget;
}

void FieldController::CallPartner()
{
    SecondAimingActor* partner = Required(Required(partnerObject)->GetComponent<SecondAimingActor>());
    if (partnerObject->get_activeSelf() || partner->captured || GameStateStore::ScriptedRun)
        return;
    MemberRecord* member = GameStateStore::FirstWellMember();
    if (member == nullptr)
    {
        LogLine(FieldTexts::kNoPartnerMember);
        return;
    }
    partner->member = member;
    api::Transform* placed = partnerObject->get_transform();
    NudgeForward(placed);
    partnerObject->SetActive(true);
    switch (static_cast<AreaKind>(areaKind))
    {
    case AreaKind::Kind8:
        partner->mode = kPartnerWalkMode;
        StandAtPartnerPoint(placed, PartnerPointOf(kind8Set));
        if (GameStateStore::get_StageIndex() == kPartnerSecondStage)
            placed->Translate(kPartnerSecondStageShift, api::Space::World);
        RaisePace(kPartnerPaceFactor);
        break;
    case AreaKind::Kind9:
    {
        partner->mode = kPartnerWalkMode;
        const api::Vector3 point = PartnerPointOf(kind9Set);
        StandAtPartnerPoint(placed, point);
        api::Transform* moved = Required(playerObjectA)->get_transform();
        const api::Vector3 at = moved->get_position();
        moved->set_position(api::Vector3{at.x - point.x, at.y, at.z});
        RaisePace(kPartnerPaceFactor);
        break;
    }
    case AreaKind::Kind11:
        partner->mode = kPartnerAimMode;
        JoinThrowersNest(partner);
        break;
    case AreaKind::Kind19:
        partner->mode = kPartnerWalkMode;
        placed->SetParent(Required(playerObjectB)->get_transform());
        placed->set_localPosition(kPartnerSequencePlace);
        Required(partnerObject->GetComponent<api::BoxCollider>())->set_enabled(false);
        break;
    default:
        break;
    }
}

void FieldController::JoinThrowersNest(SecondAimingActor* partner)
{
    SpawnSlotHelper* set = Required(kind11Set);
    const api::Vector3 point = Required(set->partnerStart)->get_transform()->get_position();
    // The partner stands at the set's point, keeping the depth its call gave it.
    api::Transform* placed = partner->get_transform();
    placed->set_position(api::Vector3{point.x, point.y, placed->get_position().z});
    api::Transform* playerA = Required(playerObjectA)->get_transform();
    const api::Vector3 at = playerA->get_position();
    playerA->set_position(api::Vector3{at.x - point.x, at.y, at.z});
    const int32_t nest = Required(set->throwers)->GetCount();
    set->SpawnThrowers(static_cast<int32_t>(static_cast<float>(nest) * 0.5f), partner);
    Required(player)->collectGoal = set->throwers->GetCount();
}

void FieldController::CallPartnerBeside()
{
    if (Required(partnerObject)->get_activeSelf() || GameStateStore::ScriptedRun)
        return;
    if (GameStateStore::FirstWellMember() == nullptr)
        return;
    partnerObject->SetActive(true);
    SecondAimingActor* partner = Required(partnerObject->GetComponent<SecondAimingActor>());
    partner->mode = kPartnerStagedMode;
    api::Transform* placed = partnerObject->get_transform();
    placed->SetParent(Required(playerObjectB)->get_transform());
    Required(partner->GetSprite())->TruncateBottom(kPartnerBesideShown);
    placed->set_localPosition(kPartnerBesidePlace);
    if (areaKind == static_cast<int32_t>(AreaKind::Kind12))
    {
        spawnBudget = static_cast<int32_t>(static_cast<float>(spawnBudget) * kPartnerBudgetFactorKind12);
        Required(player)->collectGoal = spawnBudget;
    }
    else if (areaKind == static_cast<int32_t>(AreaKind::Kind5))
        RaisePace(kPartnerPaceFactor);
}

bool FieldController::TryCapture(DirectionalActor* actor)
{
    if (areaKind != kCaptureKind || !IsHelperOut())
        return false;
    api::GameObject* own = Required(actor)->get_gameObject();
    if (own == playerObjectA)
    {
        DirectionalActor* partner = Required(Required(partnerObject)->GetComponent<DirectionalActor>());
        if (partner->captured)
        {
            EndField(false);
            return true;
        }
        actor->captured = true;
        own->SetActive(false);
        Required(kind11Set)->Retarget(partner);
        return true;
    }
    if (own == partnerObject)
    {
        DirectionalActor* playerA = Required(Required(playerObjectA)->GetComponent<DirectionalActor>());
        if (playerA->captured)
            EndField(false);
        else
            Required(kind11Set)->Retarget(playerA);
        return false;
    }
    return false;
}

api::Vector3 FieldController::GetHelperPosition()
{
    return Required(Required(Required(Instance)->helperObject)->GetComponent<EightWayActor>())->GetPosition();
}

EightWayActor* FieldController::Helper() const
{
    if (!api::Object::op_Implicit(helperObject))
        return nullptr;
    return Required(helperObject->GetComponent<EightWayActor>());
}

EightWayActor* FieldController::HelperOut() const
{
    return api::Object::op_Implicit(helperObject) && helperObject->get_activeSelf() ? Helper() : nullptr;
}

float FieldController::InnerHalfWidth()
{
    float width = HalfFieldWidth();
    for (float margin : kEscapeMargins)
        width -= margin;
    return width;
}
} // namespace Morrowcart
