/*
 * Gives ammunition to the actor that touches the pick-up: the contact is filtered by component,
 * the supply is raised, then the object is removed and its sound played through the shared player.
 */
#include "game/field/SupplyPickup.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/AimingActor.h"
#include "game/field/FieldController.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/ScriptValues.h"
#include "script_api/audio/Audio.h"
#include "script_api/physics/PhysicsComponents.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The ammunition's supply kind.
constexpr int32_t kPickupSupplyKind = 8;
} // namespace

void SupplyPickup::OnTriggerEnter(api::Collider* other)
{
    if (!api::Object::op_Implicit(Required(other)->GetComponent<AimingActor>()))
        return;
    OutcomeRoller::ApplySupplyChange(kPickupSupplyKind, false, static_cast<float>(amount));
    // This has to follow the supply change, or the count shown would be the one from before the
    // pick-up.
    FieldController::ShowSupplyCount();
    // The pick-up's clean-up lets go of the clip, and the removal may run it at once.
    api::AudioClip* collected = clip;
    Remove(get_gameObject());
    // Collecting does not depend on sound: without a player, the supply has already been raised
    // and the removal requested.
    if (SoundPlayer::instance != nullptr)
        SoundPlayer::instance->PlayOneShot(collected);
}

void RegisterSupplyPickup(script_runtime::ImageBuilder& image)
{
    image.Class<SupplyPickup, FieldObject>("", "SupplyPickup")
        .Field<&SupplyPickup::clip>("clip")
        .Field<&SupplyPickup::amount>("amount")
        .Method<&SupplyPickup::OnTriggerEnter>("OnTriggerEnter")
        .Method<&SupplyPickup::OnDestroy>("OnDestroy");
}
} // namespace Morrowcart
