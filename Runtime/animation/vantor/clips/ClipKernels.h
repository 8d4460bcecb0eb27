#pragma once
#include "Runtime/animation/vantor/clips/ClipMuscleConstant.h"
#include "Runtime/animation/vantor/motion/MotionOutput.h"

// The small steps the clip playable and the clip evaluation build on: a normalized time mapped to clip time,
// the motion, root and goal transforms read from a clip's curves or from its start and stop values, human
// poses filled from sampled values, and the previous-time transforms of a human clip. A transform read from
// seven channels takes 0 for each channel without a curve, 1 for a missing rotation w, and normalises its
// rotation; its scale is 1.
namespace vantor
{
struct MappedClipTime
{
    // Seconds within the clip.
    float m_Time;
    // Stop minus start.
    float m_Length;
    // Where in [start, stop] the time falls, 0 to 1 (beyond 1 for a looping clip whose time runs negative).
    float m_Fraction;
    // The whole cycles of t + c, truncated toward zero.
    float m_Cycle;
};

// The fraction of t + c (sign kept) for a looping clip, one more when the current time is negative; t
// clamped to [0, 1] without the offset for a clip that does not loop; reversed by the sign bit of the
// direction.
MappedClipTime MapClipTime(bool loop, bool currentTimeNegative, float t, float startTime, float stopTime,
                           float cycleOffset, float direction);
// The time of the evaluation's current (or previous) normalized time, with the clip's and the input's cycle
// offsets and the current time's sign.
MappedClipTime MapCurrentClipTime(const ClipMuscleConstant& constant, const ClipEvaluationInput& input);
MappedClipTime MapPreviousClipTime(const ClipMuscleConstant& constant, const ClipEvaluationInput& input);

xform SampleMotionX(const ClipMuscleConstant& constant, ClipCurveCache& cache, float time);
xform SampleRootX(const ClipMuscleConstant& constant, ClipCurveCache& cache, float time);
xform SampleGoalX(const ClipMuscleConstant& constant, ClipCurveCache& cache, uint32_t goal, float time);
xform MotionStartX(const ClipMuscleConstant& constant);
xform MotionStopX(const ClipMuscleConstant& constant);
xform RootStartX(const ClipMuscleConstant& constant);
xform RootStopX(const ClipMuscleConstant& constant);

// The root, the goals' positions and rotations, muscles, fingers and translations from the values indexed by
// curve index; goal scales, weights and hints stay.
void ClipValuesToHumanPose(const ClipMuscleConstant& constant, const float* values, HumanPose& pose);
void ClipStartValuesToHumanPose(const ClipMuscleConstant& constant, const ValueDelta* deltas,
                                HumanPose& pose);

// The previous motion, root and foot transforms of a human clip at the previous time.
void SampleHumanPreviousX(const ClipMuscleConstant& constant, const ClipEvaluationInput& input,
                          MotionOutput& motion, ClipCurveCache& cache);
} // namespace vantor
