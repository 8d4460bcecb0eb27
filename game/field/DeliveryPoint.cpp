/*
 * Turns a touch by a loaded aiming actor into a delivery; the actor keeps the counts and decides
 * whether the field is won.
 */
#include "game/field/DeliveryPoint.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/AimingActor.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/ScriptValues.h"
#include "script_api/audio/Audio.h"
#include "script_api/physics/PhysicsComponents.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void DeliveryPoint::OnTriggerEnter(api::Collider* other)
{
    auto* actor = Required(other)->GetComponent<AimingActor>();
    // Deliver empties the carried count, so touching again with nothing new stays silent.
    if (!api::Object::op_Implicit(actor) || actor->carriedCount <= 0)
        return;
    actor->Deliver();
    if (SoundPlayer::instance != nullptr)
        SoundPlayer::instance->PlayOneShot(deliverClip);
}

void DeliveryPoint::Update()
{
    // Cleared every frame, so a push lasts no longer than until the next update.
    Required(GetComponent<api::Rigidbody>())->set_velocity(api::Vector3::get_zero());
}

void RegisterDeliveryPoint(script_runtime::ImageBuilder& image)
{
    image.Class<DeliveryPoint, FieldObject>("", "DeliveryPoint")
        .Field<&DeliveryPoint::deliverClip>("deliverClip")
        .Method<&DeliveryPoint::OnTriggerEnter>("OnTriggerEnter")
        .Method<&DeliveryPoint::Update>("Update");
}
} // namespace Morrowcart
