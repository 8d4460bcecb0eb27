/*
 * Runs the boss as a three-state machine timed by SceneController::GameTime. Update moves it from
 * Roam to Attack and back by comparing the clock with the stored start times, while TakeShot can
 * throw it into Recover from outside. An attack starts coroutines that each place one projectile,
 * and the shared projectiles list keeps those of one attack apart. The sprite is driven by the
 * attack code during an attack and by FaceByAngle otherwise, so the two do not overwrite each
 * other.
 */
#include "game/field/BossBody.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/AimingActor.h"
#include "game/field/BossTexts.h"
#include "game/field/FacingChoosers.h"
#include "game/field/FieldController.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The field's obstacle layer, whose spheres the boss steers round.
constexpr int32_t kBossObstacleLayer = 14;
// An attack's waves begin this long after its start, one every wave spacing, until the end look.
constexpr float kFirstWaveDelay = 2.0f;
// Waves fall due once 2.0, 2.5 and 3.0 seconds of the attack have passed; a fourth would be due
// after 3.5, where the end look takes over. With three projectiles each, that makes nine per
// attack if attackTime leaves room for them.
constexpr float kWaveSpacing = 0.5f;
constexpr float kAttackEndLook = 3.5f;
constexpr int32_t kProjectilesPerWave = 3;
constexpr float kProjectileDelay = 0.5f;
constexpr float kProjectileSpacing = 90.0f;
// A projectile stands this far along its forward axis from its drawn point.
constexpr float kProjectileLift = 5.0f;
constexpr float kHitFlashSeconds = 0.1f;
// The facing indices of the up and down stunned looks.
constexpr int32_t kFacingUp = 0;
constexpr int32_t kFacingDown = 4;

api::WaitForSeconds* BossWait(float seconds)
{
    auto* wait = script_runtime::New<api::WaitForSeconds>();
    wait->Construct(seconds);
    return wait;
}
} // namespace

void BossBody::Construct()
{
    FieldBody::Construct();
    hitCooldown = kDefaultHitCooldown;
}

void BossBody::Start()
{
    // Without this the first roam would be measured from whatever roamStart held, not from the
    // boss's start.
    roamStart = SceneController::GameTime;
}

void BossBody::StopMoving()
{
    Required(GetComponent<api::Rigidbody>())->set_velocity(api::Vector3::get_zero());
}

void BossBody::Update()
{
    const float now = SceneController::GameTime;
    // Leaving Recover does not restart roamStart, so stunned time counts toward the roam. With a
    // roamTime of 6, a roam begun at 10 and a stun lasting until 17, the boss roams again and
    // attacks in this same Update, since 17 is past 16.
    if (state == BossState::Recover && now > recoverStart + recoverTime)
        state = BossState::Roam;
    if (state == BossState::Attack)
        Attack(now);
    else if (state == BossState::Roam)
        Roam();
    FaceByAngle(heading);
}

void BossBody::Attack(float now)
{
    StopMoving();
    // The latest deadline is tested first, since a time past attackTime may also be past the end
    // look and the next wave. Resetting waveCount here lets the next attack begin with its first
    // wave.
    if (now > attackStart + attackTime)
    {
        roamStart = now;
        state = BossState::Roam;
        waveCount = 0;
    }
    else if (now > attackStart + kAttackEndLook)
        Required(GetSprite())->DoAnimName(NewString(BossTexts::kAttackEndAnim));
    else if (now > attackStart + kFirstWaveDelay + static_cast<float>(waveCount) * kWaveSpacing)
    {
        Required(waveSprite)->PlayAnimIndex(0);
        // Raising the count moves the due time on by one spacing, which keeps a wave from firing
        // again on the next frame. One call starts at most one wave, so after a long frame overdue
        // waves follow one per Update.
        waveCount += 1;
        if (SoundPlayer::instance != nullptr)
            SoundPlayer::instance->PlayOneShot(attackClip);
        for (int32_t projectile = 0; projectile < kProjectilesPerWave; ++projectile)
            StartCoroutine_Auto(api::EnumeratorOf(BossProjectileWave()));
    }
}

void BossBody::Roam()
{
    const float now = SceneController::GameTime;
    if (now > roamStart + roamTime)
    {
        state = BossState::Attack;
        attackStart = now;
        Required(GetSprite())->PlayAnimName(NewString(BossTexts::kAttackAnim));
        // The target becomes the boss's own position, so it no longer points at the chased player
        // while the boss stands still.
        target = get_transform()->get_localPosition();
        StopMoving();
        // Clearing only empties the list used for spacing; it does not destroy the projectile
        // objects of the attack before.
        Required(projectiles)->Clear();
        return;
    }
    target = FieldController::GetChaseTarget();
    MoveStep();
}

void BossBody::FaceByAngle(float angle)
{
    if (state == BossState::Roam)
    {
        const FacingChoice choice = ChooseThreeWayFacing(angle);
        facing = choice.index;
        ShowFacing(choice);
    }
    else if (state == BossState::Recover)
    {
        // The stunned look follows the facing last chosen while roaming, because facing is not
        // changed in this state.
        const std::string_view look = facing == kFacingUp     ? BossTexts::kStunnedUpAnim
                                      : facing == kFacingDown ? BossTexts::kStunnedDownAnim
                                                              : BossTexts::kStunnedSideAnim;
        Required(GetSprite())->DoAnimName(NewString(look));
    }
}

script_runtime::ScriptIterator BossBody::BossProjectileWave()
{
    // The routines of a wave wait equally long but resume one after another. Each adds its copy to
    // the list before it ends, so the next one already keeps its distance from it.
    co_yield BossWait(kProjectileDelay);
    api::GameObject* copy = api::Object::Instantiate(Required(projectilePrefab));
    api::Transform* placed = copy->get_transform();
    placed->set_position(FindSpawnPoint(kProjectileSpacing));
    const api::Vector3 forward = api::Vector3::get_forward();
    placed->Translate(
        api::Vector3{forward.x * kProjectileLift, forward.y * kProjectileLift, forward.z * kProjectileLift});
    Required(projectiles)->Add(copy);
    placed->set_parent(Required(FieldController::get_Instance())->get_transform());
    Required(copy->GetComponent<SpriteUI::StateSpriteBase>())->PlayAnimIndex(0);
}

api::Vector3 BossBody::FindSpawnPoint(float minDistance)
{
    ScriptingList<api::GameObject*>* listed = Required(projectiles);
    api::Vector3 point{};
    for (int32_t draw = 0; draw < kMostSpawnDraws; ++draw)
    {
        point = FieldController::RandomFieldPoint();
        bool farEnough = true;
        // The scan stops at the first projectile that is too close. With an empty list no test
        // runs and the first draw is taken.
        for (int32_t index = 0; index < listed->GetCount() && farEnough; ++index)
            farEnough = api::Vector3::Distance(point, (*listed)[index]->get_transform()->get_position()) >=
                        minDistance;
        if (farEnough)
            return point;
    }
    // Bounding the draws keeps a full field from hanging the game; the price is a point that may
    // lie closer than minDistance.
    LogErrorLine(BossTexts::kCrowdedFieldError);
    return point;
}

void BossBody::TakeShot(int32_t)
{
    const float now = SceneController::GameTime;
    if (state != BossState::Attack)
    {
        // A shot during Recover passes here too and sets recoverStart anew, so repeated shots
        // prolong the stun.
        state = BossState::Recover;
        recoverStart = now;
        StopMoving();
        return;
    }
    // With a cooldown of 0.25 and a wound at 10.0, a shot at 10.25 is still ignored and one just
    // after it counts.
    if (now <= lastHitTime + hitCooldown)
        return;
    lastHitTime = now;
    hitPoints -= 1;
    Required(hitFlash)->SetActive(true);
    StartCoroutine_Auto(api::EnumeratorOf(BossHitFlash()));
    // The test is for exactly zero, so the field is ended on the step from 1 to 0 and not again by
    // later wounds.
    if (hitPoints == 0)
        FieldController::EndField(true);
}

script_runtime::ScriptIterator BossBody::BossHitFlash()
{
    co_yield BossWait(kHitFlashSeconds);
    // The flash object may have been destroyed during the wait, so it is tested again before use.
    if (api::Object::op_Implicit(hitFlash))
        hitFlash->SetActive(false);
}

void BossBody::OnTriggerEnter(api::Collider* other)
{
    api::GameObject* otherObject = Required(other)->get_gameObject();
    // The actor test comes first, so an actor is defeated whatever layer its object is on.
    if (auto* actor = otherObject->GetComponent<AimingActor>(); api::Object::op_Implicit(actor))
        actor->Defeat();
    else if (otherObject->get_layer() == kBossObstacleLayer)
        SetObstacle(otherObject->GetComponent<api::SphereCollider>());
}

void RegisterBossBody(script_runtime::ImageBuilder& image)
{
    // Roam, Attack and StopMoving are not registered; they are reached only through the methods
    // listed here.
    image.Class<BossBody, FieldBody>("", "BossBody")
        .Constructor<&BossBody::Construct>()
        .Field<&BossBody::state>("state")
        .Field<&BossBody::hitPoints>("hitPoints")
        .Field<&BossBody::waveSprite>("waveSprite")
        .Field<&BossBody::projectilePrefab>("projectilePrefab")
        .Field<&BossBody::projectiles>("projectiles")
        .Field<&BossBody::attackClip>("attackClip")
        .Field<&BossBody::hitFlash>("hitFlash")
        .Field<&BossBody::recoverTime>("recoverTime")
        .Field<&BossBody::recoverStart>("recoverStart")
        .Field<&BossBody::roamTime>("roamTime")
        .Field<&BossBody::roamStart>("roamStart")
        .Field<&BossBody::waveCount>("waveCount")
        .Field<&BossBody::attackTime>("attackTime")
        .Field<&BossBody::attackStart>("attackStart")
        .Field<&BossBody::lastHitTime>("lastHitTime")
        .Field<&BossBody::hitCooldown>("hitCooldown")
        .Method<&BossBody::Start>("Start")
        .Method<&BossBody::Update>("Update")
        .VirtualMethod<&BossBody::FaceByAngle>("FaceByAngle")
        .Method<&BossBody::TakeShot>("TakeShot")
        .Method<&BossBody::OnTriggerEnter>("OnTriggerEnter")
        .Method<&BossBody::FindSpawnPoint>("FindSpawnPoint")
        .Method<&BossBody::BossProjectileWave>("BossProjectileWave")
        .Method<&BossBody::BossHitFlash>("BossHitFlash");
}
} // namespace Morrowcart
