#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "game/field/FieldBody.h"

#include <cstdint>

namespace OxlenEngine
{
struct AudioClip;
struct Collider;
} // namespace OxlenEngine

namespace Morrowcart
{
// The boss's states on the scene clock.
enum class BossState : int32_t
{
    Roam = 0,
    Recover = 1,
    Attack = 2,
};

// A body that roams toward the chasers' point, stops to attack with waves of projectiles and stands stunned
// when shot outside an attack. Only shots during an attack wound it, at most one per cooldown; the last wound
// wins the field. A player actor that touches it is defeated.
struct BossBody : FieldBody
{
    BossState state;
    // Wounds left; the last one wins the field.
    int32_t hitPoints;
    // Plays its animation 0 at every wave.
    SpriteUI::StateSpriteBase* waveSprite;
    OxlenEngine::GameObject* projectilePrefab;
    // The current attack's projectiles; cleared when an attack starts.
    ScriptingList<OxlenEngine::GameObject*>* projectiles;
    OxlenEngine::AudioClip* attackClip;
    // Shown for 0.1 s on each wound.
    OxlenEngine::GameObject* hitFlash;
    float recoverTime;
    float recoverStart;
    float roamTime;
    float roamStart;
    int32_t waveCount;
    float attackTime;
    float attackStart;
    float lastHitTime;
    // Seconds between two wounds.
    float hitCooldown;
    static constexpr float kDefaultHitCooldown = 0.25f;
    // Draws of a spawn point before the last one is taken on a crowded field.
    static constexpr int32_t kMostSpawnDraws = 1000;

    // The body's construction and the cooldown's default.
    void Construct();

    // Roaming from now.
    void Start();
    // Recover, attack and roam in that order, then the facing of the heading.
    void Update();
    // Roaming: the three-way facing; recovering: the stunned look of the facing; attacking: nothing.
    void FaceByAngle(float angle) override;
    // Attacking, a wound once per cooldown (the last wins the field); otherwise stunned from now.
    void TakeShot(int32_t ignored);
    // An aiming actor is defeated; the obstacle layer is steered round.
    void OnTriggerEnter(OxlenEngine::Collider* other);
    // A random field point at least the distance from every projectile of this attack; on a field so crowded
    // that none is, the last of the bounded draws, reported.
    OxlenEngine::Vector3 FindSpawnPoint(float minDistance);

    script_runtime::ScriptIterator BossProjectileWave();
    script_runtime::ScriptIterator BossHitFlash();

private:
    void Roam();
    void Attack(float now);
    void StopMoving();
};

void RegisterBossBody(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
