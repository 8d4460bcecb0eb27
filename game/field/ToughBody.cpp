/*
 * Drives a body that heads for the chase target, turns at the screen edges and runs a repeating
 * two-part effect until its hits are used up. The unit heading is the shared state: ReAim, Bounce
 * and TakeHit change it, and Update turns it into a target a short way ahead for the next step.
 * RunEffect is a small state machine over two flags and the game clock. The defeat ends the
 * effect, stores the position and sets a flag that makes Update do nothing but hold the body
 * there.
 */
#include "game/field/ToughBody.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/CreatureTexts.h"
#include "game/field/DirectionalActor.h"
#include "game/field/FieldController.h"
#include "game/flow/SceneController.h"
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
constexpr int32_t kToughHits = 3;
// Seconds after a counted hit during which further hits are ignored.
constexpr float kToughHitCooldown = 0.25f;
constexpr float kEffectWaitLow = 0.9f;
constexpr float kEffectWaitHigh = 1.1f;
// The effect sprite's animation of the first part.
constexpr int32_t kEffectAnimation = 1;

// The point at the given distance from a start along a direction; the direction must have length 1
// for the distance to hold.
api::Vector3 ToughAhead(api::Vector3 from, api::Vector3 direction, float distance)
{
    return api::Vector3{from.x + direction.x * distance, from.y + direction.y * distance,
                        from.z + direction.z * distance};
}

// Both the clip and the sound player may be missing; the call then does nothing.
void PlayToughClip(api::AudioClip* clip)
{
    if (clip != nullptr && SoundPlayer::instance != nullptr)
        SoundPlayer::instance->PlayOneShot(clip);
}
} // namespace

void ToughBody::Construct()
{
    FieldBody::Construct();
    hits = kToughHits;
    hitCooldown = kToughHitCooldown;
}

void ToughBody::ReAim()
{
    const api::Vector3 chase = FieldController::GetChaseTarget();
    const api::Vector3 own = GetPosition();
    // Depth is part of the heading, so the body also closes in on the chase target along z.
    direction = api::Vector3::NormalizeValue(api::Vector3{chase.x - own.x, chase.y - own.y, chase.z - own.z});
}

void ToughBody::Start()
{
    BeginMove();
    ReAim();
    // The target depends on the heading, so ReAim has to come first.
    target = ToughAhead(GetPosition(), direction, speed);
    Required(GetSprite())->DoAnimIndex(0);
    // Scaled in place, so a second call of Start would scale the wait again.
    effectWait *= api::Random::Range(kEffectWaitLow, kEffectWaitHigh);
    // The random head start is added to the full wait that RunEffect applies: with a wait of 10
    // seconds, the first effect comes 10 to 20 seconds after the start. Bodies started together
    // therefore do not puff in step.
    nextEffectBase = SceneController::GameTime + api::Random::Range(0.0f, effectWait);
}

void ToughBody::Bounce(float coordinate, float limit, bool& inside, bool horizontal)
{
    // The flag allows one turn per visit to an edge. With a limit of 160, reaching 160 turns the
    // body and clears the flag; it cannot turn again on this axis until it has been back within
    // the limits, say at 159. Without it, a body outside would turn every frame.
    if (inside && (coordinate <= -limit || coordinate >= limit))
    {
        // A roll above 0 heads for the chase target again; a roll of 0 mirrors the heading on the
        // axis that was crossed.
        if (api::Random::get_value() > 0.0f)
            ReAim();
        else if (horizontal)
            direction.x = -direction.x;
        else
            direction.y = -direction.y;
        inside = false;
    }
    else if (!inside && coordinate > -limit && coordinate < limit)
        inside = true;
}

void ToughBody::Update()
{
    if (defeated)
    {
        // Written every frame, so nothing else that moves the body can carry it away from where it
        // fell.
        get_transform()->set_localPosition(heldPosition);
        return;
    }
    const api::Vector3 world = get_transform()->get_position();
    // Each axis has its own flag, so a body in a corner can turn for both in one frame.
    Bounce(world.x, FieldController::HalfFieldWidth(), insideX, true);
    Bounce(world.y, FieldController::HalfFieldHeight(), insideY, false);
    MoveStep();
    // A body that did not move gets no push, so it does not drift in depth while standing. The
    // push is in world space, whatever way the body is turned.
    if (stepSq != 0.0f)
    {
        const api::Vector3 forward = api::Vector3::get_forward();
        get_transform()->Translate(
            api::Vector3{forward.x * depthPush, forward.y * depthPush, forward.z * depthPush},
            api::Space::World);
    }
    // Set anew after the step, so the target keeps running ahead of the body. A heading changed by
    // a bounce in this frame enters the target here.
    target = ToughAhead(GetPosition(), direction, speed);
    RunEffect();
}

void ToughBody::RunEffect()
{
    const float now = SceneController::GameTime;
    if (!effectShowing && !effectSecondPart)
    {
        // Idle until the wait has passed since the base.
        if (now <= nextEffectBase + effectWait)
            return;
        effectShowing = true;
        // The object is switched on before its animation is started.
        Required(effectSprite)->get_gameObject()->SetActive(true);
        effectSprite->PlayAnimIndex(kEffectAnimation);
        PlayToughClip(effectClip);
    }
    else if (effectShowing)
    {
        // The first part has no time of its own; it lasts as long as the sprite's animation. Its
        // sprite object stays active until EndEffect.
        if (Required(effectSprite)->get_IsAnimating())
            return;
        effectShowing = false;
        effectSecondPart = true;
        Required(effectObject)->SetActive(true);
        secondPartStart = now;
        PlayToughClip(secondClip);
    }
    else if (now > secondPartStart + effectTime)
    {
        EndEffect();
        // The next wait counts from the end of the effect, so a full cycle is the wait, the
        // animation and effectTime added together.
        nextEffectBase = now;
    }
}

// Ends the effect from whichever part it is in, so the defeat can call it at any time. Both flags
// cleared means idle.
void ToughBody::EndEffect()
{
    effectShowing = false;
    effectSecondPart = false;
    Required(effectSprite)->StopAnim();
    Required(effectObject)->SetActive(false);
    effectSprite->get_gameObject()->SetActive(false);
}

void ToughBody::TakeHit(api::Vector3 shotDirection)
{
    const float now = SceneController::GameTime;
    // After a hit at 10.0, one at 10.2 is ignored entirely, heading included, while one at 10.3
    // counts.
    if (now <= lastHit + hitCooldown)
        return;
    lastHit = now;
    direction = api::Vector3::NormalizeValue(shotDirection);
    hits -= 1;
    // Only the hit that brings the count to exactly 0 goes on, so the defeat runs once; a later
    // one would make it -1 and return here.
    if (hits != 0)
        return;
    defeated = true;
    EndEffect();
    PlayToughClip(defeatClip);
    Required(GetSprite())->PlayAnimName(NewString(CreatureTexts::kDefeatAnim));
    // Stored in local space, the same space in which Update writes it back.
    heldPosition = get_transform()->get_localPosition();
    // With the box off, the fallen body no longer takes part in contacts through it.
    Required(GetComponentInChildren<api::BoxCollider>())->set_enabled(false);
    Required(Required(FieldController::get_Instance())->player)->CountCollected();
    FieldController::ReleaseObject(this);
}

// Bounce, ReAim and EndEffect are internal steps and are not registered.
void RegisterToughBody(script_runtime::ImageBuilder& image)
{
    image.Class<ToughBody, FieldBody>("", "ToughBody")
        .Constructor<&ToughBody::Construct>()
        .Field<&ToughBody::depthPush>("depthPush")
        .Field<&ToughBody::hits>("hits")
        .Field<&ToughBody::direction>("direction")
        .Field<&ToughBody::insideX>("insideX")
        .Field<&ToughBody::insideY>("insideY")
        .Field<&ToughBody::defeated>("defeated")
        .Field<&ToughBody::heldPosition>("heldPosition")
        .Field<&ToughBody::effectWait>("effectWait")
        .Field<&ToughBody::effectTime>("effectTime")
        .Field<&ToughBody::effectShowing>("effectShowing")
        .Field<&ToughBody::effectSecondPart>("effectSecondPart")
        .Field<&ToughBody::nextEffectBase>("nextEffectBase")
        .Field<&ToughBody::secondPartStart>("secondPartStart")
        .Field<&ToughBody::effectSprite>("effectSprite")
        .Field<&ToughBody::effectObject>("effectObject")
        .Field<&ToughBody::effectClip>("effectClip")
        .Field<&ToughBody::secondClip>("secondClip")
        .Field<&ToughBody::defeatClip>("defeatClip")
        .Field<&ToughBody::lastHit>("lastHit")
        .Field<&ToughBody::hitCooldown>("hitCooldown")
        .Method<&ToughBody::Start>("Start")
        .Method<&ToughBody::Update>("Update")
        .Method<&ToughBody::RunEffect>("RunEffect")
        .Method<&ToughBody::TakeHit>("TakeHit");
}
} // namespace Morrowcart
