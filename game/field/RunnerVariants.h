#pragma once
#include "game/field/ChaseRunner.h"

#include <cstdint>

namespace Morrowcart
{
// A runner that freezes the aiming actor it touches and heads for the chase target; once slowed it recovers
// its speed by a factor a frame. It is never stunned or defeated by its own step.
struct FreezingRunner : ChaseRunner
{
    // The share of the base speed a slow-down leaves.
    float slowFactor;
    // Per second, the growth of the speed's factor while below the base speed.
    float recoveryRate;
    // The configured speed, remembered at start.
    float baseSpeed;

    void Construct() { ChaseRunner::Construct(); }

    void Start() { baseSpeed = speed; }
    // The contact logged; an aiming actor frozen, else the obstacle layer steered round.
    void OnTriggerEnter(OxlenEngine::Collider* other);
    void SlowDown() { speed = baseSpeed * slowFactor; }
    // The relayed event slows the runner down.
    void ReceiveRelayed(ScriptingObject* argument) override;
    // A step to the chase target; below the base speed, the speed grows by (rate × frame time + 1).
    void Update();
};

// A runner that moves only while its watched actor (the linked actor) does not face it: held still while it
// is visible and faced. Defeated, it is removed as soon as it is off-screen.
struct WatchedRunner : ChaseRunner
{
    void Construct() { ChaseRunner::Construct(); }

    void Update();
    // False exactly when the runner's facing index is opposite the other's or one step beside that; an index
    // above 7 is reported and answers true.
    bool IsNotFacedBy(int32_t otherIndex);
    // Stepping: facing the way to the target (the flag picks the set), the walk running; standing, paused.
    // The field body's own step stays callable beside it.
    using ChaseRunner::AnimateStep;
    void AnimateStep(bool normalSet);
    // Faces the direction by the five-animation rule; the flag plays the normal set restarting.
    void FaceDirection(OxlenEngine::Vector3 direction, bool normalSet);
};

void RegisterRunnerVariants(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
