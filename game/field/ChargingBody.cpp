/*
 * Runs a cycle: walk to a point beside the chase target, wind up there, then rush at the target
 * until the charge animation wraps round. Update picks the target and starts the charge, then
 * MoveStep must run before AnimateStep, which reads the stepSq it leaves. The fields charging and
 * chargeStart tie the parts together: MoveStep holds the body until the delay is over and later
 * ends the charge, while FaceByAngle hands both to the facing chooser. Defeat stands apart from
 * the cycle and counts hits against a cooldown.
 */
#include "game/field/ChargingBody.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/AimingActor.h"
#include "game/field/CreatureTexts.h"
#include "game/field/FacingChoosers.h"
#include "game/field/FieldController.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/audio/Audio.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/sprites/UVAnimation.h"

#include <cmath>
#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kChargerHits = 3;
constexpr float kChargerDelay = 1.5f;
constexpr float kChargerHitCooldown = 0.25f;
constexpr int32_t kChargerObstacleLayer = 14;
// The body walks up to this far beside its linked actor.
constexpr float kChargerSideOffset = 120.0f;
// Closer to its target than this, the body neither moves nor, beside the actor, waits any longer.
constexpr float kChargerReach = 10.0f;
constexpr float kChargerWalkingStep = 0.4f;
// The charge animation's last and first frames: a step from one to the other ends the charge.
constexpr int32_t kChargeLastFrame = 4;
constexpr int32_t kChargeFirstFrame = 0;
constexpr int32_t kChargerAchievements[] = {1, 13};
constexpr int32_t kChargerProgressEntry = 1;

// Leaves out z, so a difference in depth affects neither the reach nor the start of a charge.
float ChargerPlanarDistance(api::Vector3 a, api::Vector3 b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

void PlayChargerClip(api::AudioClip* clip)
{
    if (clip != nullptr && SoundPlayer::instance != nullptr)
        SoundPlayer::instance->PlayOneShot(clip);
}
} // namespace

void ChargingBody::Construct()
{
    ChaseRunner::Construct();
    hits = kChargerHits;
    chargeDelay = kChargerDelay;
    hitCooldown = kChargerHitCooldown;
}

void ChargingBody::OnTriggerEnter(api::Collider* other)
{
    api::GameObject* otherObject = Required(other)->get_gameObject();
    // Logged ahead of the defeated test, so contacts with a defeated body appear in the log too.
    LogLine(std::string(CreatureTexts::kChargerContactLog) + Utf8(otherObject->get_name()));
    if (defeated)
        return;
    // An aiming actor is frozen whatever its layer; only other objects are considered as
    // obstacles.
    if (auto* actor = otherObject->GetComponent<AimingActor>(); api::Object::op_Implicit(actor))
        actor->SetFrozen(true);
    else if (otherObject->get_layer() == kChargerObstacleLayer)
        SetObstacle(otherObject->GetComponent<api::SphereCollider>());
}

void ChargingBody::Update()
{
    if (defeated)
    {
        get_transform()->set_localPosition(heldPosition);
        return;
    }
    const api::Vector3 chase = FieldController::GetChaseTarget();
    if (charging)
        target = chase;
    else
    {
        // The body keeps to the side it is already on. With the chase target at x 500, it makes
        // for x 380 if the actor is to its right, and for x 620 otherwise.
        const bool actorRight = Required(linkedActor)->GetPosition().x > GetPosition().x;
        const float side = actorRight ? -kChargerSideOffset : kChargerSideOffset;
        target = api::Vector3{chase.x + side, chase.y, chase.z};
        if (ChargerPlanarDistance(GetPosition(), target) < kChargerReach)
        {
            // The target remains the side point for this update, and that is within reach, so
            // MoveStep takes no step. The next update aims at the chase target itself.
            charging = true;
            PlayChargerClip(chargeClip);
            chargeStart = SceneController::GameTime;
        }
    }
    MoveStep();
    AnimateStep();
}

void ChargingBody::MoveStep()
{
    if (auto* rigid = GetComponent<api::Rigidbody>(); api::Object::op_Implicit(rigid))
        rigid->set_velocity(api::Vector3::get_zero());
    // Cleared first, so a body already within reach reports no movement to AnimateStep.
    stepSq = 0.0f;
    const api::Vector3 own = GetPosition();
    if (ChargerPlanarDistance(own, target) > kChargerReach)
    {
        api::Vector3 step = StepToward(target);
        if (charging)
            step = api::Vector3{step.x * 2.0f, step.y * 2.0f, step.z * 2.0f};
        const api::Vector3 next = MakePosition(own.x + step.x, own.y + step.y);
        // Recorded during the wind-up as well, although the position is left alone then.
        lastStep = step;
        stepSq = api::Vector3::SqrMagnitude(step);
        // Walking moves at once, a charge waits: with chargeStart 20 and a delay of 1.5, the body
        // first moves when GameTime has passed 21.5. The go clip sounds on that first step and not
        // on later ones.
        if (!charging)
            SetPosition(next);
        else if (SceneController::GameTime > chargeStart + chargeDelay)
        {
            SetPosition(next);
            if (!goPlayed)
            {
                PlayChargerClip(goClip);
                goPlayed = true;
            }
        }
    }
    SpriteUI::StateSpriteBase* ownSprite = GetSprite();
    if (!charging || !api::Object::op_Implicit(ownSprite) || !ownSprite->get_IsAnimating() ||
        ownSprite->GetCurAnim() == nullptr)
        return;
    const int32_t frame = ownSprite->GetCurAnim()->get_CurrentFrame();
    // The wrap from the last frame to the first marks one full run: frames 3, 4, 4, 0 end the
    // charge at the 0. A repeated 0 does not, because lastFrame must be 4.
    if (lastFrame == kChargeLastFrame && frame == kChargeFirstFrame)
    {
        charging = false;
        // Cleared with the charge so that the next one sounds its go clip again.
        goPlayed = false;
    }
    lastFrame = frame;
}

void ChargingBody::AnimateStep()
{
    SpriteUI::StateSpriteBase* own = Required(GetSprite());
    // The threshold scales with the frame time: at a deltaTime of 0.02 a step must be longer than
    // 0.008 units. A charging body is faced even while it stands.
    if (std::sqrt(stepSq) > kChargerWalkingStep * api::Time::get_deltaTime() || charging)
    {
        const api::Vector3 position = GetPosition();
        FaceToward(target.x - position.x, target.y - position.y);
        // Left out while charging, because FaceByAngle then decides whether the animation runs,
        // and resuming it here would undo its pause.
        if (!own->get_IsAnimating() && !charging)
            own->UnpauseAnim();
    }
    else
        own->PauseAnim();
}

void ChargingBody::FaceByAngle(float angle)
{
    const ChargeFacing choice =
        ChooseChargeFacing(angle, charging, SceneController::GameTime, chargeStart, chargeDelay);
    SpriteUI::StateSpriteBase* own = Required(GetSprite());
    own->DoAnimName(NewString(FacingRoleName(choice.role)));
    // The pause comes after the animation is chosen, so it applies to the new look. Outside a
    // charge, resuming is left to AnimateStep.
    if (choice.paused)
        own->PauseAnim();
    else if (charging)
        own->UnpauseAnim();
    get_transform()->set_eulerAngles(api::Vector3{0.0f, choice.mirrored ? 180.0f : 0.0f, 0.0f});
}

void ChargingBody::Defeat()
{
    const float now = SceneController::GameTime;
    // The limit is inclusive: after a hit at 10.0 with a cooldown of 0.25, one at 10.25 is dropped
    // and one at 10.3 counts. A dropped hit does not extend the cooldown, as lastHit is set only
    // below.
    if (now <= lastHit + hitCooldown)
        return;
    lastHit = now;
    hits -= 1;
    // Matches only the hit that brings the count to exactly zero, so the actor is credited and the
    // body released once.
    if (hits == 0)
    {
        defeated = true;
        Required(GetSprite())->PlayAnimName(NewString(CreatureTexts::kDefeatAnim));
        heldPosition = get_transform()->get_localPosition();
        Required(GetComponentInChildren<api::BoxCollider>())->set_isTrigger(false);
        Required(linkedActor)->CountCollected();
        FieldController::ReleaseObject(this);
    }
    if (AppLifecycle* lifecycle = AppLifecycle::get_Instance())
        for (const int32_t key : kChargerAchievements)
            lifecycle->AdvanceAchievement(key);
    if (ProgressTracker* tracker = ProgressTracker::get_Instance())
        tracker->AdvanceByOne(kChargerProgressEntry, true);
}

void RegisterChargingBody(script_runtime::ImageBuilder& image)
{
    image.Class<ChargingBody, ChaseRunner>("", "ChargingBody")
        .Constructor<&ChargingBody::Construct>()
        .Field<&ChargingBody::hits>("hits")
        .Field<&ChargingBody::charging>("charging")
        .Field<&ChargingBody::chargeStart>("chargeStart")
        .Field<&ChargingBody::chargeDelay>("chargeDelay")
        .Field<&ChargingBody::chargeClip>("chargeClip")
        .Field<&ChargingBody::goClip>("goClip")
        .Field<&ChargingBody::goPlayed>("goPlayed")
        .Field<&ChargingBody::lastFrame>("lastFrame")
        .Field<&ChargingBody::lastHit>("lastHit")
        .Field<&ChargingBody::hitCooldown>("hitCooldown")
        .Method<&ChargingBody::OnTriggerEnter>("OnTriggerEnter")
        .Method<&ChargingBody::Update>("Update")
        .VirtualMethod<&ChargingBody::MoveStep>("MoveStep")
        .VirtualMethod<&ChargingBody::AnimateStep>("AnimateStep")
        .VirtualMethod<&ChargingBody::FaceByAngle>("FaceByAngle")
        .VirtualMethod<&ChargingBody::Defeat>("Defeat");
}
} // namespace Morrowcart
