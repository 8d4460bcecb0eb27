// The field's geometry, its object list and the position queries the field's objects call.
#include "game/field/ChaseRunner.h"
#include "game/field/ClimbRace.h"
#include "game/field/DirectionalActor.h"
#include "game/field/FieldController.h"
#include "game/field/FieldObject.h"
#include "game/field/FieldTexts.h"
#include "game/field/LivesHud.h"
#include "game/field/NamedToggleList.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Quaternion.h"
#include "script_api/transforms/TransformHandle.h"

namespace Morrowcart
{
float FieldController::HalfFieldWidth()
{
    return SceneController::get_ScreenExtent().x * 0.5f;
}

float FieldController::HalfFieldHeight()
{
    return SceneController::get_ScreenExtent().y * 0.5f;
}

float FieldController::FieldLength()
{
    return HalfFieldWidth() * 2.0f * Required(Instance)->lengthFactor;
}

void FieldController::ReleaseObject(FieldObject* object)
{
    Required(Required(Instance)->fieldObjects)->Remove(object);
}

void FieldController::OnObjectGone()
{
    Required(Instance)->activeCount -= 1;
}

void FieldController::AddToTally(int32_t kind, int32_t amount)
{
    FieldTallies& tallies = Required(Instance)->tallies;
    int32_t* const counts[] = {&tallies.kind0, &tallies.kind1, &tallies.kind2, &tallies.kind3};
    if (kind >= 0 && kind < 4)
        *counts[kind] += amount;
}

OxlenEngine::Vector3 FieldController::GetControllerPosition()
{
    return Required(Instance)->get_transform()->get_position();
}

OxlenEngine::Vector3 FieldController::GetPlayerPosition()
{
    if (player != nullptr)
        return player->GetPosition();
    if (areaKind == static_cast<int32_t>(AreaKind::Kind20))
        return Required(Required(kind20Runner)->climber)->get_transform()->get_localPosition();
    LogErrorLine(FieldTexts::kNoPlayerError);
    return OxlenEngine::Vector3{0.0f, 0.0f, 0.0f};
}

OxlenEngine::Vector3 FieldController::GetChaseTarget()
{
    FieldController* field = Required(Instance);
    const OxlenEngine::Vector3 player = field->GetPlayerPosition();
    if (!SceneController::FieldFlag)
        return player;
    // The runners chase the flag object as the player stands to player A.
    const OxlenEngine::Vector3 flag = Required(GetLivesHud()->flagObject)->get_transform()->get_position();
    const OxlenEngine::Vector3 actor = Required(field->playerObjectA)->get_transform()->get_position();
    return OxlenEngine::Vector3{flag.x + player.x - actor.x, flag.y + player.y - actor.y,
                                flag.z + player.z - actor.z};
}

float FieldController::LevelSpeedFactor()
{
    switch (GameStateStore::EffectiveStartOption())
    {
    case 1:
        return 0.8f;
    case 2:
        return 0.9f;
    case 3:
        return 1.0f;
    default:
        return 1.1f;
    }
}

float FieldController::RunnerSpeed(float speed) const
{
    if (GameStateStore::ScriptedRun)
        return 30.0f;
    speed *= LevelSpeedFactor();
    if (Required(NamedToggleList::get_Instance())->IsOn(FieldTexts::kSlowRunnersToggle))
        speed *= 0.9f;
    if (areaKind == 8 || areaKind == 9)
        speed /= 1.75f;
    return speed;
}

OxlenEngine::GameObject* FieldController::SpawnAt(OxlenEngine::GameObject* prefab,
                                                  OxlenEngine::Vector3 position)
{
    ChaseRunner* prefabRunner = Required(Required(prefab)->GetComponent<ChaseRunner>());
    if (OxlenEngine::Vector3::op_Equality(position, NoPosition()))
        position = FindEntrySpot(prefabRunner->GetRadius());
    auto* copy = OxlenEngine::CastTo<OxlenEngine::GameObject>(
        OxlenEngine::Object::InstantiatePlaced(prefab, position, OxlenEngine::Quaternion::get_identity()));
    copy->get_transform()->SetParent(Required(spawnParent)->get_transform());
    auto* runner = copy->GetComponent<ChaseRunner>();
    runner->linkedActor = player;
    runner->speed = RunnerSpeed(runner->speed);
    Required(fieldObjects)->Add(runner);
    activeCount += 1;
    return copy;
}
} // namespace Morrowcart
