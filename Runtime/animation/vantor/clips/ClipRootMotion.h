#pragma once
#include "Runtime/animation/vantor/clips/ClipMuscleConstant.h"
#include "Runtime/animation/vantor/motion/MotionOutput.h"

#include <cstdint>

// The root motion of a clip without human data, from the previous to the current time and across loop
// wraps, and the conversion of a clip's root transforms into motion transforms when it has no motion curves.
namespace vantor
{
// A rotation whose w is exactly 0 is divided by this instead.
constexpr float kSmallestRotationW = 0.000001f;

// The motion transform of a root transform: the root's turn about the vertical axis alone, turned by the
// clip's orientation offset (after the start's turn is taken off with the rotation-from-start flag), its
// position raised by the level (less the start height with the height-from-start flag) and moved by minus
// the start's x and z (with the ground-from-start flag); then the keep flags take the converted start's
// rotation, height or ground position.
// The heights of the root and of the start are given: the roots' own heights, or for a human clip the
// heights its feet allow.
xform ConvertRootToMotionX(const ClipMuscleConstant& constant, const xform& root, float height,
                           const xform& startRoot, float startHeight);
inline xform ConvertRootToMotionX(const ClipMuscleConstant& constant, const xform& root,
                                  const xform& startRoot)
{
    return ConvertRootToMotionX(constant, root, root.t.y, startRoot, startRoot.t.y);
}

// Motion transforms composed (b in a's frame) and inverted, their scales 1; x composed with itself count
// times (the identity for 0).
xform ComposeMotionX(const xform& a, const xform& b);
xform InverseMotionX(const xform& a);
xform RepeatMotionX(xform x, uint64_t count);
// The motion from before to now: directly within one cycle, else to the loop's stop, the whole loops
// between (crossed - 1 of them) and from the loop's start.
xform LoopedMotionDelta(const xform& before, const xform& now, const xform& loopStart, const xform& loopStop,
                        float crossed);
// The delta's rotation as (x / w, y / w, z / w, 1) (w 0.000001 where it is 0), normalised; for motion
// derived from root transforms first only its turn about the vertical axis kept, and what the keep flags
// hold (height, ground position, rotation) removed.
void RestrictRootMotionDelta(const ClipMuscleConstant& constant, xform& delta, bool rootDerived);

// Velocities 0 and the motion transform identity, then, for a clip with motion or root curves: the motion,
// start and stop transforms and the step's delta from the previous to the current time (one whole loop per
// cycle crossed), as time step and velocities. A clip with root curves keeps only the turn about the
// vertical axis and drops what its keep flags hold.
void ComputeClipRootMotion(const ClipMuscleConstant& constant, const ClipEvaluationInput& input,
                           MotionOutput& motion, ClipCurveCache& cache);
} // namespace vantor
