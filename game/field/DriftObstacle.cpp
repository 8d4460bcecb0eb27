/*
 * Moves an obstacle steadily to the right and lets it shift the pointer actor's target instead of
 * its position, so the actor's own movement carries out the push or pull. Start measures the
 * stride that OnTriggerEnter uses. Swap exchanges the whole sprite for the broken one, and Update
 * then watches that animation to know when to remove the object. An unbroken obstacle is removed
 * once it leaves the view on the right half.
 */
#include "game/field/DriftObstacle.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/FieldController.h"
#include "game/field/PointerActor.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/ScriptValues.h"
#include "script_api/audio/Audio.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

#include <algorithm>

namespace Morrowcart
{
namespace api = OxlenEngine;

void DriftObstacle::Start()
{
    const api::Vector3 at = GetPosition();
    SetPosition(MakePosition(at.x, at.y));
    const api::Vector3 forward = api::Vector3::get_forward();
    // Comes after SetPosition, which would otherwise overwrite the lift.
    get_transform()->Translate(api::Vector3{forward.x * lift, forward.y * lift, forward.z * lift});
    // An inner half width of 300 gives a stride of 100: a push of 100 or a friendly pull of 50.
    stride = FieldController::InnerHalfWidth() / 3.0f;
}

void DriftObstacle::Update()
{
    const float step = drift * api::Time::get_deltaTime();
    const api::Vector3 right = api::Vector3::get_right();
    get_transform()->Translate(api::Vector3{right.x * step, right.y * step, right.z * step});
    // The active test comes first because the broken sprite's animation matters only once Swap has
    // shown it.
    if (Required(broken)->get_gameObject()->get_activeSelf() && !broken->get_IsAnimating())
        Remove(get_gameObject());
}

void DriftObstacle::OnBecameInvisible()
{
    // An obstacle unseen on the left half stays, since a rightward drift can still bring it into
    // view.
    if (get_transform()->get_position().x > 0.0f)
        Remove(get_gameObject());
}

void DriftObstacle::OnTriggerEnter(api::Collider* other)
{
    auto* pointer = Required(other)->get_gameObject()->GetComponent<PointerActor>();
    if (!api::Object::op_Implicit(pointer))
        return;
    if (friendly)
    {
        const float leftmost = -FieldController::InnerHalfWidth();
        // With a half width of 300 and a stride of 100, a target at -280 would go to -330 and is
        // held at -300.
        pointer->target.x = std::max(pointer->target.x - stride * 0.5f, leftmost);
        pointer->altLook = true;
        PlayObstacleClip(friendlyClip);
        return;
    }
    pointer->TakeDamage(damage);
    pointer->target.x += stride;
    pointer->altLook = false;
    PlayObstacleClip(pushClip);
}

void DriftObstacle::Swap()
{
    Required(whole)->get_gameObject()->SetActive(false);
    Required(broken)->get_gameObject()->SetActive(true);
    broken->PlayAnimIndex(0);
    // Keeps the obstacle from pushing or hurting anyone while its broken look plays out.
    Required(GetComponent<api::Collider>())->set_enabled(false);
    PlayObstacleClip(pushClip);
}

void DriftObstacle::PlayObstacleClip(api::AudioClip* clip)
{
    if (clip != nullptr && SoundPlayer::instance != nullptr)
        SoundPlayer::instance->PlayOneShot(clip);
}

void RegisterDriftObstacle(script_runtime::ImageBuilder& image)
{
    image.Class<DriftObstacle, FieldObject>("", "DriftObstacle")
        .Field<&DriftObstacle::drift>("drift")
        .Field<&DriftObstacle::lift>("lift")
        .Field<&DriftObstacle::stride>("stride")
        .Field<&DriftObstacle::pushClip>("pushClip")
        .Field<&DriftObstacle::friendlyClip>("friendlyClip")
        .Field<&DriftObstacle::damage>("damage")
        .Field<&DriftObstacle::friendly>("friendly")
        .Field<&DriftObstacle::whole>("whole")
        .Field<&DriftObstacle::broken>("broken")
        .Method<&DriftObstacle::Start>("Start")
        .Method<&DriftObstacle::Update>("Update")
        .Method<&DriftObstacle::OnBecameInvisible>("OnBecameInvisible")
        .Method<&DriftObstacle::OnTriggerEnter>("OnTriggerEnter")
        .Method<&DriftObstacle::Swap>("Swap");
}
} // namespace Morrowcart
