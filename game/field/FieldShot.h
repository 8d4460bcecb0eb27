#pragma once
#include "game/field/FieldBody.h"
#include "script_api/audio/Audio.h"
#include "script_api/math/Vector3.h"

namespace OxlenEngine
{
struct Collider;
}

namespace Morrowcart
{
// The projectile the aiming actors fire, pooled as kind 0 of the shot pool. At launch it may turn its
// direction by a few degrees toward the nearest target a ray meets; it flies straight by itself (not by the
// body's movement step) and, on entering a trigger, acts by the kind of object it met: it is used up on a
// target it acts on, flies on through the kinds it passes, and goes back to the pool as a miss on anything
// else or once it is well off the screen.
struct FieldShot : FieldBody
{
    // The flight direction (z 0).
    OxlenEngine::Vector3 direction;
    // Units per second (the body's own speed is not used).
    float flightSpeed;
    float savedSpeed;
    OxlenEngine::AudioClip* launchClip;
    OxlenEngine::AudioClip* hitClip;
    OxlenEngine::AudioClip* missClip;
    // Not read by the shot.
    OxlenEngine::Object* spareReference;

    // The body's construction.
    void Construct() { FieldBody::Construct(); }

    // Sets the direction, turned toward the nearest aim target when the platform corrects aim and the shot
    // mode is not the spread.
    void Launch(float dx, float dy);
    // At start: the launch clip (with a sound player, in a game scene); twice the speed with the named flag
    // set.
    void Arm();
    void SaveSpeed() { savedSpeed = flightSpeed; }
    void RestoreSpeed() { flightSpeed = savedSpeed; }
    // Flies on; more than 32 units beyond the screen's edge it missed.
    void Update();
    void OnTriggerEnter(OxlenEngine::Collider* other);

    // The unit direction turned from (x, y) by the degrees (angles measured from -x toward +y).
    static OxlenEngine::Vector3 DirectionAtOffset(float x, float y, float degrees);
    // Whether a shot's aim may turn toward the object: a hit box whose parent carries a live runner, else a
    // live carrier, else a boss; a thrower, a tough, skittish or crossing body, a wandering target or a drift
    // obstacle.
    static bool IsAimTarget(OxlenEngine::GameObject* candidate);

private:
    // The hit box's owner: a live runner (else a live carrier) is defeated, or a boss takes the shot. Whether
    // the shot acted.
    static bool HitCreature(OxlenEngine::GameObject* owner);
    // The creatures a shot acts on: a winding-up thrower, a tough, crossing or skittish body, a wandering
    // target, a drift obstacle (all use the shot up); at an idle thrower the shot is lost with the miss clip.
    // Whether the other object was one of them.
    bool HitShootable(OxlenEngine::GameObject* otherObject);
    // Hit clip, then back to the pool.
    void UseUp();
    // The hit-streak achievement reset.
    static void ResetHitStreak();
    static void PlayClip(OxlenEngine::AudioClip* clip);
};

// The launch direction (dx, dy), or the one of the candidates turned by 2i - (candidates - 1) degrees whose
// ray from the origin meets the nearest aim target: a hit point, or the hit object's position, strictly
// nearer than the best so far makes that candidate the choice (and the hit point the best). Every layer but
// layer 2 is cast, up to 2000 units.
OxlenEngine::Vector3 CorrectedAim(OxlenEngine::Vector3 origin, float dx, float dy, int32_t candidates,
                                  bool (*isTarget)(OxlenEngine::GameObject*));

void RegisterFieldShot(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
