#pragma once
#include "Runtime/animation/vantor/clips/ClipMuscleConstant.h"
#include "Runtime/animation/vantor/human/HumanPose.h"
#include "Runtime/animation/vantor/motion/MotionOutput.h"

// The evaluation of a human clip once its curves are sampled at the current time and the motion output holds
// its previous-time motion, root and foot transforms: the pose's root and goals relative to the clip's motion
// at the current time, the loop blending of a looping clip, the frame's root-motion delta across loop wraps
// with its time step and velocities, the target of target matching, mirroring and the feet's speeds. A clip
// without motion curves takes its motion from its root transforms.
namespace vantor
{
// Writes the pose (its root and goals, with loop blending all of it) and, of the motion output, the time
// step, both velocities, the motion transform, the previous foot transforms, the target transform, the four
// foot speeds and, without motion curves, the pivot factor. No allocation, no report.
void EvaluateHumanClip(const ClipMuscleConstant& constant, const ClipEvaluationInput& input,
                       const float* values, MotionOutput& motion, HumanPose& pose, ClipCurveCache& cache);

// The motion transforms of a human clip without motion curves, from its root transforms at the start, the
// stop, the previous, the current and the target time.
struct RootDerivedMotion
{
    xform m_Start;
    xform m_Stop;
    xform m_Previous;
    xform m_Current;
    xform m_Target;
};

// The roots with their foot goals (relative to the root): the start's from the reference transforms, the
// stop's from them less the delta pose, the previous ones from the motion output, the current ones from the
// pose; the target's sampled feet are not read when the target lies at the stop, where both target feet are
// the stop's left foot. The heights are the roots' own, or with the lowest-point flag the lowest of root and
// feet (for the target the higher foot).
RootDerivedMotion DeriveMotionFromRoots(const ClipMuscleConstant& constant, const xform& stopRoot,
                                        const MotionOutput& motion, const HumanPose& pose,
                                        const xform& targetRoot, const xform& targetLeftFoot,
                                        const xform& targetRightFoot, bool targetAtStop);
} // namespace vantor
