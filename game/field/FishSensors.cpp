/*
 * Trigger sensors steer a fish by the hooks that touch it. The lure sensor starts an approach and
 * calls it off, the bite sensor offers the fish to the hook's board, and the escape sensor makes
 * it flee. What links them is the fish's state, which each handler tests before it looks for a
 * hook tag, so a reaction runs only from the states it suits.
 */
#include "game/field/FishSensors.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/FishingGameBase.h"
#include "game/field/HookTag.h"
#include "game/field/PondFish.h"
#include "game/state/ScriptValues.h"
#include "script_api/physics/PhysicsComponents.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The hook's tag on the collider's object, or none.
HookTag* SensedHookTag(api::Collider* other)
{
    auto* tag = Required(other)->GetComponent<HookTag>();
    return api::Object::op_Implicit(tag) ? tag : nullptr;
}
} // namespace

void FishBiteSensor::OnTriggerEnter(api::Collider* other)
{
    const int32_t state = Required(fish)->state;
    if (state == PondFish::kHooked || state == PondFish::kEscaping)
        return;
    HookTag* tag = SensedHookTag(other);
    // TryCatch goes first because a board that already holds a fish refuses. OnHooked then runs
    // only for a fish the board has taken as its heldFish.
    if (tag != nullptr && Required(tag->board)->TryCatch(fish))
        fish->OnHooked(other->get_gameObject());
}

void FishLureSensor::OnTriggerEnter(api::Collider* other)
{
    if (Required(fish)->state == PondFish::kSwimming && SensedHookTag(other) != nullptr)
        fish->Approach(other->get_gameObject());
}

void FishLureSensor::OnTriggerStay(api::Collider* other)
{
    if (Required(fish)->state != PondFish::kApproaching)
        return;
    HookTag* tag = SensedHookTag(other);
    if (tag == nullptr)
        return;
    // Two fish can approach the same hook. Once the board holds one of them, the other goes back
    // to swimming here, without waiting for the hook to leave.
    PondFish* held = Required(tag->board)->heldFish;
    if (api::Object::op_Implicit(held) && held != fish)
        fish->state = PondFish::kSwimming;
}

void FishLureSensor::OnTriggerExit(api::Collider* other)
{
    // Only an approaching fish is reset, so a hooked one keeps its state when the hook's collider
    // leaves.
    if (Required(fish)->state == PondFish::kApproaching && SensedHookTag(other) != nullptr)
        fish->state = PondFish::kSwimming;
}

void FishEscapeSensor::OnTriggerEnter(api::Collider* other)
{
    const int32_t state = Required(fish)->state;
    if (state == PondFish::kHooked || state == PondFish::kLanded)
        return;
    if (SensedHookTag(other) != nullptr)
        fish->Escape();
}

void RegisterFishSensors(script_runtime::ImageBuilder& image)
{
    image.Class<FishBiteSensor, api::MonoBehaviour>("", "FishBiteSensor")
        .Field<&FishBiteSensor::fish>("fish")
        .Method<&FishBiteSensor::OnTriggerEnter>("OnTriggerEnter");
    image.Class<FishLureSensor, api::MonoBehaviour>("", "FishLureSensor")
        .Field<&FishLureSensor::fish>("fish")
        .Method<&FishLureSensor::OnTriggerEnter>("OnTriggerEnter")
        .Method<&FishLureSensor::OnTriggerStay>("OnTriggerStay")
        .Method<&FishLureSensor::OnTriggerExit>("OnTriggerExit");
    image.Class<FishEscapeSensor, api::MonoBehaviour>("", "FishEscapeSensor")
        .Field<&FishEscapeSensor::fish>("fish")
        .Method<&FishEscapeSensor::OnTriggerEnter>("OnTriggerEnter");
}
} // namespace Morrowcart
