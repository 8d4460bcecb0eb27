#pragma once
#include "Runtime/animation/vantor/clips/ClipMuscleConstant.h"
#include "Runtime/animation/vantor/motion/MotionOutput.h"

// The root motion of a clip without human data, from the previous to the current time and across loop
// wraps, and the conversion of a clip's root transforms into motion transforms when it has no motion curves.
namespace vantor
{
// The motion transform of a root transform: the root's turn about the vertical axis alone, turned by the
// clip's orientation offset (after the start's turn is taken off with the rotation-from-start flag), its
// position raised by the level (less the start height with the height-from-start flag) and moved by minus
// the start's x and z (with the ground-from-start flag); then the keep flags take the converted start's
// rotation, height or ground position.
xform ConvertRootToMotionX(const ClipMuscleConstant& constant, const xform& root, const xform& startRoot);

// Velocities 0 and the motion transform identity, then, for a clip with motion or root curves: the motion,
// start and stop transforms and the step's delta from the previous to the current time (one whole loop per
// cycle crossed), as time step and velocities. A clip with root curves keeps only the turn about the
// vertical axis and drops what its keep flags hold.
void ComputeClipRootMotion(const ClipMuscleConstant& constant, const ClipEvaluationInput& input,
                           MotionOutput& motion, ClipCurveCache& cache);
} // namespace vantor
