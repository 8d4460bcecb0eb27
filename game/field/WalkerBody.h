#pragma once
#include "game/field/ChaseRunner.h"

#include <cstdint>

namespace Morrowcart
{
// A chasing runner that walks in strides: it moves once per cycle of its walk animation, at the change from
// frame 1 to frame 2, by its speed. Everything else (defeat, stun, removal, the choice of target) is the
// runner's.
struct WalkerBody : ChaseRunner
{
    // The walk animation's frame index the last step saw.
    int32_t lastFrame;
    // The body's velocity is kept within this speed.
    float maxSpeed;

    void Construct() { ChaseRunner::Construct(); }

    // The stride toward the target, taken only at the walk animation's change from frame 1 to 2; within
    // the square distance 10 of the target the body stays.
    void MoveStep() override;
    // Faces the target and keeps the walk animation running.
    void AnimateStep() override;
};

void RegisterWalkerBody(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
