// The field's geometry, its object list and the position queries the field's objects call.
#include "game/field/DirectionalActor.h"
#include "game/field/FieldController.h"
#include "game/field/FieldObject.h"
#include "game/field/FieldTexts.h"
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
    LogErrorLine(FieldTexts::kNoPlayerError);
    return OxlenEngine::Vector3{0.0f, 0.0f, 0.0f};
}

OxlenEngine::Vector3 FieldController::GetChaseTarget()
{
    return Required(Instance)->GetPlayerPosition();
}

float FieldController::RunnerSpeed(float speed) const
{
    if (GameStateStore::ScriptedRun)
        return 30.0f;
    switch (GameStateStore::EffectiveStartOption())
    {
    case 1:
        speed *= 0.8f;
        break;
    case 2:
        speed *= 0.9f;
        break;
    case 3:
        break;
    default:
        speed *= 1.1f;
        break;
    }
    if (Required(NamedToggleList::get_Instance())->IsOn(FieldTexts::kSlowRunnersToggle))
        speed *= 0.9f;
    if (areaKind == 8 || areaKind == 9)
        speed /= 1.75f;
    return speed;
}

OxlenEngine::GameObject* FieldController::SpawnAt(OxlenEngine::GameObject* prefab,
                                                  OxlenEngine::Vector3 position)
{
    auto* copy = OxlenEngine::CastTo<OxlenEngine::GameObject>(OxlenEngine::Object::InstantiatePlaced(
        Required(prefab), position, OxlenEngine::Quaternion::get_identity()));
    copy->get_transform()->SetParent(Required(spawnParent)->get_transform());
    FieldObject* runner = copy->GetComponent<FieldObject>();
    Required(fieldObjects)->Add(runner);
    activeCount += 1;
    return copy;
}
} // namespace Morrowcart
