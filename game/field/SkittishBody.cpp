/*
 * Sends a body across the field and turns it aside when it is touched or scared. Start and Bolt
 * set where it heads, while the moving is left to the inherited Step that Update calls.
 * OnTriggerEnter and Scare share Bolt, so both give the same flight; a contact adds the damage and
 * the sound.
 */
#include "game/field/SkittishBody.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/CreatureTexts.h"
#include "game/field/FacingChoosers.h"
#include "game/field/PointerActor.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/ScriptValues.h"
#include "script_api/audio/Audio.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/random/Random.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kSkittishDamage = 15;
constexpr float kCrossingRun = 2000.0f;
constexpr float kBoltBack = 300.0f;
constexpr float kBoltAside = 800.0f;
} // namespace

void SkittishBody::Construct()
{
    // The base is constructed first, so the damage set here is the value that stands.
    FieldBody::Construct();
    damage = kSkittishDamage;
}

void SkittishBody::Start()
{
    BeginMove();
    const api::Vector3 own = GetPosition();
    target = api::Vector3{own.x - kCrossingRun, own.y, own.z};
    altLook = api::Random::get_value() > 0.5f;
}

void SkittishBody::OnTriggerEnter(api::Collider* other)
{
    auto* pointer = Required(other)->get_gameObject()->GetComponent<PointerActor>();
    if (!api::Object::op_Implicit(pointer))
        return;
    pointer->TakeDamage(damage);
    Bolt();
    if (contactClip != nullptr && SoundPlayer::instance != nullptr)
        SoundPlayer::instance->PlayOneShot(contactClip);
}

void SkittishBody::Scare()
{
    Bolt();
}

void SkittishBody::Bolt()
{
    // With the collider off, the bolting body does not hurt the actor a second time.
    Required(GetComponent<api::Collider>())->set_enabled(false);
    const api::Vector3 own = GetPosition();
    // From (100, 50) the target is (-200, 850) and from (100, -50) it is (-200, -850); a body
    // exactly on the middle line goes down.
    const float aside = own.y > 0.0f ? kBoltAside : -kBoltAside;
    target = api::Vector3{own.x - kBoltBack, own.y + aside, own.z};
    speed *= 0.5f;
}

void SkittishBody::FaceByAngle(float angle)
{
    Required(GetSprite())
        ->DoAnimName(NewString(altLook ? CreatureTexts::kAltLookAnim : CreatureTexts::kLookAnim));
    // Half a turn about the y axis shows the sprite mirrored; the angle has no other effect on the
    // look.
    get_transform()->set_eulerAngles(api::Vector3{0.0f, ChooseLookMirror(angle) ? 180.0f : 0.0f, 0.0f});
}

void RegisterSkittishBody(script_runtime::ImageBuilder& image)
{
    image.Class<SkittishBody, FieldBody>("", "SkittishBody")
        .Constructor<&SkittishBody::Construct>()
        .Field<&SkittishBody::altLook>("altLook")
        .Field<&SkittishBody::contactClip>("contactClip")
        .Field<&SkittishBody::damage>("damage")
        .Method<&SkittishBody::Start>("Start")
        .Method<&SkittishBody::Update>("Update")
        .Method<&SkittishBody::OnTriggerEnter>("OnTriggerEnter")
        .Method<&SkittishBody::Scare>("Scare")
        .VirtualMethod<&SkittishBody::FaceByAngle>("FaceByAngle");
}
} // namespace Morrowcart
