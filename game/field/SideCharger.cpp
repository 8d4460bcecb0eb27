/*
 * Runs a creature through one pass in from the side as a state machine. Start works out three x
 * places, Launch puts the creature at the outer one, and Update moves it through approach, pause,
 * charge, pause and retreat until it is idle again. Advance, IsPast and IsOutside hide the side it
 * comes from, so the states are written once for both. Start has to run before Launch, which
 * relies on offX.
 */
#include "game/field/SideCharger.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/PointerActor.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/ScriptValues.h"
#include "script_api/audio/Audio.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/SpriteBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr float kChargerMargin = 10.0f;
constexpr float kChargerApproachShare = 0.25f;
constexpr float kChargerRetreatShare = 0.5f;
// The sprite's frame rates: walking, charging and retreating.
constexpr float kChargerWalkRate = 3.0f;
constexpr float kChargerChargeRate = 12.0f;
constexpr float kChargerRetreatRate = 4.0f;

// Without a sound player the clip is skipped and the run goes on.
void PlayChargerClip(api::AudioClip* clip)
{
    if (SoundPlayer::instance != nullptr)
        SoundPlayer::instance->PlayOneShot(clip);
}
} // namespace

void SideCharger::Start()
{
    api::Transform* own = get_transform();
    const float x = own->get_localPosition().x;
    fromLeft = x < 0.0f;
    homeX = x;
    const float extent = SceneController::ScreenExtent.x;
    const float width = Required(GetComponent<SpriteUI::SpriteBase>())->width * own->get_localScale().y;
    // Half the screen plus half the sprite puts the sprite's edge at the screen's edge, and the
    // margin moves it clear. With an extent of 1000, a width of 100, an approach of 100 and a
    // placement at -300, offX is -560 and nearX -460; placed at 300 they are 560 and 460.
    const float off = 0.5f * extent + 0.5f * width + kChargerMargin;
    offX = fromLeft ? -off : off;
    nearX = fromLeft ? offX + approach : offX - approach;
    api::Vector3 position = own->get_localPosition();
    position.x = offX;
    own->set_localPosition(position);
}

void SideCharger::Launch()
{
    api::Transform* own = get_transform();
    api::Vector3 position = own->get_localPosition();
    position.x = offX;
    own->set_localPosition(position);
    Enter(SideChargerState::Approach, kChargerWalkRate);
    // A hit turns the collider off, so a new launch has to turn it on again.
    Required(GetComponent<api::Collider>())->set_enabled(true);
    PlayChargerClip(launchClip);
}

void SideCharger::Update()
{
    const float now = SceneController::get_GameTime();
    // The states scale this step: at speed 400 the charger creeps at 100 units a second, charges
    // at 400 and retreats at 200.
    const float step = speed * api::Time::get_deltaTime();
    switch (state)
    {
    case SideChargerState::Approach:
        Advance(step * kChargerApproachShare);
        // The move comes before the test, so the charger can stop up to one step beyond the place.
        if (IsPast(nearX))
        {
            Enter(SideChargerState::FirstPause, kChargerWalkRate);
            stamp = now;
        }
        return;
    case SideChargerState::FirstPause:
        if (now > stamp + pause1)
        {
            Enter(SideChargerState::Charge, kChargerChargeRate);
            PlayChargerClip(chargeClip);
        }
        return;
    case SideChargerState::Charge:
        Advance(step);
        if (IsPast(homeX))
        {
            Enter(SideChargerState::SecondPause, kChargerWalkRate);
            stamp = now;
        }
        return;
    case SideChargerState::SecondPause:
        if (now > stamp + pause2)
            Enter(SideChargerState::Retreat, kChargerRetreatRate);
        return;
    case SideChargerState::Retreat:
        Advance(-step * kChargerRetreatShare);
        // Launch sets x to offX again, so an overshoot here does not carry over into the next run.
        if (IsOutside(offX))
            Enter(SideChargerState::Idle, kChargerWalkRate);
        return;
    case SideChargerState::Idle:
        return;
    }
}

void SideCharger::OnTriggerEnter(api::Collider* other)
{
    auto* actor = Required(other)->GetComponent<PointerActor>();
    if (!api::Object::op_Implicit(actor))
        return;
    actor->TakeDamage(damage);
    // With the collider off, the retreating charger does not hurt the actor again. The state is
    // not looked at, so a contact cuts the run short from a pause or the charge alike.
    Required(GetComponent<api::Collider>())->set_enabled(false);
    PlayChargerClip(hitClip);
    Enter(SideChargerState::Retreat, kChargerRetreatRate);
}

void SideCharger::Advance(float amount)
{
    api::Transform* own = get_transform();
    api::Vector3 position = own->get_localPosition();
    position.x += fromLeft ? amount : -amount;
    own->set_localPosition(position);
}

// Standing exactly on the place does not count as past it.
bool SideCharger::IsPast(float place)
{
    const float x = get_transform()->get_localPosition().x;
    return fromLeft ? x > place : x < place;
}

bool SideCharger::IsOutside(float place)
{
    const float x = get_transform()->get_localPosition().x;
    return fromLeft ? x < place : x > place;
}

// Sets the state and its frame rate together so that they match. The stamp is left to the caller,
// since only the two pauses are timed.
void SideCharger::Enter(SideChargerState next, float frameRate)
{
    state = next;
    Required(GetComponent<SpriteUI::SpriteBase>())->SetFramerate(frameRate);
}

void RegisterSideCharger(script_runtime::ImageBuilder& image)
{
    image.Enum<SideChargerState>("", "SideChargerState");
    image.Class<SideCharger, api::MonoBehaviour>("", "SideCharger")
        .Field<&SideCharger::damage>("damage")
        .Field<&SideCharger::launchClip>("launchClip")
        .Field<&SideCharger::chargeClip>("chargeClip")
        .Field<&SideCharger::hitClip>("hitClip")
        .Field<&SideCharger::speed>("speed")
        .Field<&SideCharger::pause1>("pause1")
        .Field<&SideCharger::approach>("approach")
        .Field<&SideCharger::pause2>("pause2")
        .Field<&SideCharger::fromLeft>("fromLeft")
        .Field<&SideCharger::homeX>("homeX")
        .Field<&SideCharger::offX>("offX")
        .Field<&SideCharger::nearX>("nearX")
        .Field<&SideCharger::state>("state")
        .Field<&SideCharger::stamp>("stamp")
        .Method<&SideCharger::Start>("Start")
        .Method<&SideCharger::Launch>("Launch")
        .Method<&SideCharger::Update>("Update")
        .Method<&SideCharger::OnTriggerEnter>("OnTriggerEnter");
}
} // namespace Morrowcart
