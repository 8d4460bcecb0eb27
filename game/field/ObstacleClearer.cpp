/*
 * Plays the stage's animation at the start, then takes each touched obstacle out of play in two
 * steps, the field's list first and the collider second.
 */
#include "game/field/ObstacleClearer.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldController.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/physics/PhysicsComponents.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void ObstacleClearer::Start()
{
    auto* sprite = Required(GetComponent<SpriteUI::StateSpriteBase>());
    // The stage index serves directly as the animation number, so a sprite that has animations
    // needs one for each stage.
    if (sprite->animations != nullptr && sprite->animations->length > 0)
        sprite->PlayAnimIndex(GameStateStore::get_StageIndex());
}

void ObstacleClearer::OnTriggerEnter(api::Collider* other)
{
    auto* obstacle = Required(other)->GetComponent<FieldObstacle>();
    if (!api::Object::op_Implicit(obstacle))
        return;
    FieldController::ReleaseObject(obstacle);
    // The argument is the collider component, not its game object, which is why the obstacle
    // itself remains.
    api::Object::DestroyNow(other);
}

void RegisterObstacleClearer(script_runtime::ImageBuilder& image)
{
    image.Class<ObstacleClearer, api::MonoBehaviour>("", "ObstacleClearer")
        .Method<&ObstacleClearer::Start>("Start")
        .Method<&ObstacleClearer::OnTriggerEnter>("OnTriggerEnter");
}
} // namespace Morrowcart
