#pragma once
#include "game/field/ChaseRunner.h"

#include <cstdint>

namespace Morrowcart
{
// A chase runner that walks up beside its linked actor, winds up, and charges at double speed until its
// charge animation has run once; a contact freezes player one's actor, and it needs three hits, each of which
// advances the achievements and the progress.
struct ChargingBody : ChaseRunner
{
    int32_t hits;
    bool charging;
    float chargeStart;
    // Seconds the body stands still winding up before it charges.
    float chargeDelay;
    OxlenEngine::AudioClip* chargeClip;
    OxlenEngine::AudioClip* goClip;
    bool goPlayed;
    // The charge animation's frame index of the last step.
    int32_t lastFrame;
    float lastHit;
    float hitCooldown;

    // The runner's construction; three hits, a wind-up of 1.5 seconds, a quarter of a second between hits.
    void Construct();

    // Logged; while live, player one's actor is frozen and the obstacle layer is steered round.
    void OnTriggerEnter(OxlenEngine::Collider* other);
    // Pinned while defeated; charging, at the chase target; otherwise at its side, starting the charge once
    // within 10 units of it.
    void Update();
    // Straight toward the target, beyond 10 units only, doubled while charging: the wind-up stands still.
    void MoveStep() override;
    // Faces the way to the target while it walks or charges, paused while it stands.
    void AnimateStep() override;
    // The charge look, still through the wind-up, or the walk; mirrored at angle 0 and below.
    void FaceByAngle(float angle) override;
    // One hit per cooldown, each advancing achievements 1 and 13 and progress entry 1; the last defeats it.
    void Defeat() override;
};

void RegisterChargingBody(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
