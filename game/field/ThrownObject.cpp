/*
 * Flies a pooled object in a straight line and settles what happens when it touches something. The
 * launcher sets velocity and target after taking it from the pool; Update then moves it each frame
 * and returns it once it is well off the screen. OnTriggerEnter tests the touched object's
 * components in a fixed order, and the outcome for the target depends on whether that actor is
 * aiming at that moment. BackToPool is the common way out of both paths.
 */
#include "game/field/ThrownObject.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/AimingActor.h"
#include "game/field/CrossingWalker.h"
#include "game/field/FieldMarkers.h"
#include "game/field/FieldPools.h"
#include "game/field/FieldShot.h"
#include "game/field/PointerActor.h"
#include "game/field/Thrower.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/ScriptValues.h"
#include "script_api/audio/Audio.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/SpriteControlBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The shot pool's kind of the thrown objects.
constexpr int32_t kThrownKind = 1;
// How far beyond the screen's edge an object may fly before it is pooled.
constexpr float kThrownScreenMargin = 32.0f;
// The damage a thrown object does to the pointer-steered actor.
constexpr int32_t kPointerDamage = 15;

// True when the game object carries a component of type T.
template <typename T> bool ThrownMeets(api::GameObject* gameObject)
{
    return api::Object::op_Implicit(gameObject->GetComponent<T>());
}
} // namespace

void ThrownObject::Start()
{
    // Silent unless both the sound player and the app lifecycle exist and pausing is possible at
    // that moment.
    if (SoundPlayer::instance != nullptr && AppLifecycle::Instance != nullptr &&
        AppLifecycle::Instance->CanPause())
        SoundPlayer::instance->PlayOneShot(launchClip);
}

void ThrownObject::Update()
{
    api::Transform* transform = get_transform();
    // Scaling by the frame time makes the speed independent of the frame rate: a unit velocity
    // with a factor of 300 covers 300 units per second.
    const float step = api::Time::get_deltaTime() * speedFactor;
    api::Vector3 position = transform->get_position();
    position = api::Vector3{position.x + velocity.x * step, position.y + velocity.y * step,
                            position.z + velocity.z * step};
    transform->set_position(position);
    const api::Vector2 extent = SceneController::get_ScreenExtent();
    // The bounds are centred on the origin. A screen of 640 by 480 gives limits of 352 and 272; an
    // object exactly on a limit keeps flying, and depth is not checked.
    const float halfWidth = 0.5f * extent.x + kThrownScreenMargin;
    const float halfHeight = 0.5f * extent.y + kThrownScreenMargin;
    if (position.x < -halfWidth || position.x > halfWidth || position.y < -halfHeight ||
        position.y > halfHeight)
        BackToPool();
}

void ThrownObject::OnTriggerEnter(api::Collider* other)
{
    api::GameObject* otherObject = Required(other)->get_gameObject();
    // Read before Defeat is called, so the clip and the marker test below use the state at the
    // moment of contact. Without a target it is false.
    const bool targetAims = api::Object::op_Implicit(target) && target->aimShown;
    // Another aiming actor than the intended one does not match here.
    if (auto* actor = otherObject->GetComponent<AimingActor>();
        api::Object::op_Implicit(actor) && actor == target)
    {
        if (targetAims)
            target->Defeat();
        PlayThrownClip(targetAims ? hitClip : missClip);
        BackToPool();
    }
    if (auto* pointer = otherObject->GetComponent<PointerActor>(); api::Object::op_Implicit(pointer))
    {
        pointer->TakeDamage(kPointerDamage);
        PlayThrownClip(hitClip);
        BackToPool();
    }
    // An aiming target lets the object fly on through the marker; with a target that is not
    // aiming, or none, the marker stops it as a miss.
    bool ignored = false;
    if (ThrownMeets<FieldMarkerB>(otherObject))
    {
        if (targetAims)
            ignored = true;
        else
        {
            PlayThrownClip(missClip);
            BackToPool();
        }
    }
    // Returning here leaves the object in flight. Throwers are on the list because it starts right
    // in front of one and could otherwise end at its own launcher.
    if (ignored || ThrownMeets<FieldShot>(otherObject) || ThrownMeets<CrossingWalker>(otherObject) ||
        ThrownMeets<SpriteUI::SpriteControlBase>(otherObject) || ThrownMeets<Thrower>(otherObject))
        return;
    PlayThrownClip(missClip);
    BackToPool();
}

void ThrownObject::PlayThrownClip(api::AudioClip* clip)
{
    if (SoundPlayer::instance != nullptr)
        SoundPlayer::instance->PlayOneShot(clip);
}

void ThrownObject::BackToPool()
{
    // The kind has to match the one used for spawning, so the object goes back to the pool it came
    // from.
    ShotPool::Despawn(kThrownKind, get_gameObject());
}

void RegisterThrownObject(script_runtime::ImageBuilder& image)
{
    image.Class<ThrownObject, FieldBody>("", "ThrownObject")
        .Constructor<&ThrownObject::Construct>()
        .Field<&ThrownObject::velocity>("velocity")
        .Field<&ThrownObject::speedFactor>("speedFactor")
        .Field<&ThrownObject::target>("target")
        .Field<&ThrownObject::launchClip>("launchClip")
        .Field<&ThrownObject::hitClip>("hitClip")
        .Field<&ThrownObject::missClip>("missClip")
        .Method<&ThrownObject::Start>("Start")
        .Method<&ThrownObject::Update>("Update")
        .Method<&ThrownObject::OnTriggerEnter>("OnTriggerEnter");
}
} // namespace Morrowcart
