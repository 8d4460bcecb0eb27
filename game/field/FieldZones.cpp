/*
 * Trigger zones react when a collider with the right component enters: one calls Startle on a
 * FieldBody, the other calls Defeat on an AimingActor, and other colliders are ignored.
 */
#include "game/field/FieldZones.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/AimingActor.h"
#include "game/field/FieldBody.h"
#include "game/state/ScriptValues.h"
#include "script_api/physics/PhysicsComponents.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void StartleZone::OnTriggerEnter(api::Collider* other)
{
    if (auto* body = Required(other)->GetComponent<FieldBody>(); api::Object::op_Implicit(body))
        body->Startle();
}

void DefeatZone::OnTriggerEnter(api::Collider* other)
{
    if (auto* actor = Required(other)->GetComponent<AimingActor>(); api::Object::op_Implicit(actor))
        actor->Defeat();
}

void RegisterFieldZones(script_runtime::ImageBuilder& image)
{
    // The quoted names are plain strings, so the compiler does not check them against the member
    // pointers beside them.
    image.Class<StartleZone, api::MonoBehaviour>("", "StartleZone")
        .Method<&StartleZone::OnTriggerEnter>("OnTriggerEnter");
    image.Class<DefeatZone, api::MonoBehaviour>("", "DefeatZone")
        .Method<&DefeatZone::OnTriggerEnter>("OnTriggerEnter");
}
} // namespace Morrowcart
