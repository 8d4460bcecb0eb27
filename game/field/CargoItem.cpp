/*
 * Keeps a lying item within the field's height band and hands it to whichever player's body
 * touches it. An AimingActor only counts the item, so the object is removed, while an
 * EightWayActor holds the object itself. Either way the pickup clip goes through the shared sound
 * player, and OnDestroy takes the item off the controller's list.
 */
#include "game/field/CargoItem.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/AimingActor.h"
#include "game/field/EightWayActor.h"
#include "game/field/FieldController.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/ScriptValues.h"
#include "script_api/audio/Audio.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/transforms/TransformHandle.h"

#include <algorithm>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The band of world heights an item may lie in.
constexpr float kCargoLowestY = -300.0f;
constexpr float kCargoHighestY = 275.0f;

void PlayCargoClip(api::AudioClip* clip)
{
    if (SoundPlayer::instance != nullptr)
        SoundPlayer::instance->PlayOneShot(clip);
}
} // namespace

void CargoItem::Update()
{
    api::Transform* own = get_transform();
    api::Vector3 position = own->get_position();
    // A world height of -340 becomes -300 and one of 300 becomes 275; heights in between are
    // unchanged.
    position.y = std::clamp(position.y, kCargoLowestY, kCargoHighestY);
    own->set_position(position);
}

void CargoItem::OnDestroy()
{
    FieldController::ReleaseObject(this);
}

void CargoItem::OnTriggerEnter(api::Collider* other)
{
    api::GameObject* otherObject = Required(other)->get_gameObject();
    if (auto* actor = otherObject->GetComponent<AimingActor>(); api::Object::op_Implicit(actor))
    {
        // With two carried the item stays on the field for a later touch, and the carrier branch
        // below is not tried.
        if (actor->carriedCount >= 2)
            return;
        actor->carriedCount += 1;
        FieldController::RefreshCarryDisplay(actor->carriedCount);
        Remove(get_gameObject());
        PlayCargoClip(pickupClip);
        return;
    }
    auto* carrier = otherObject->GetComponent<EightWayActor>();
    // TakeCargoItem is asked only when a carrier exists, and its refusal leaves the item lying and
    // visible.
    if (!api::Object::op_Implicit(carrier) || !carrier->TakeCargoItem(get_gameObject()))
        return;
    PlayCargoClip(pickupClip);
    // The object must live on, since the carrier was given it; hiding it also stops its Update and
    // further triggers.
    get_transform()->set_parent(carrier->get_transform());
    get_gameObject()->SetActive(false);
}

void RegisterCargoItem(script_runtime::ImageBuilder& image)
{
    image.Class<CargoItem, FieldObject>("", "CargoItem")
        .Field<&CargoItem::pickupClip>("pickupClip")
        .Method<&CargoItem::Update>("Update")
        .Method<&CargoItem::OnDestroy>("OnDestroy")
        .Method<&CargoItem::OnTriggerEnter>("OnTriggerEnter");
}
} // namespace Morrowcart
