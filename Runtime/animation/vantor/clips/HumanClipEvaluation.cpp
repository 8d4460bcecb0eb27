/*
 * Turns the sampled values of a human clip into a pose, a root-motion step and a matching target,
 * in stages that feed one another. Motion transforms come first, from motion curves or through
 * DeriveMotionFromRoots. Loop blending then corrects the roots and feet, which are re-expressed
 * relative to the motion, and mirroring follows before the target is put together. The motion
 * output is read as well as written: its previous root, motion and feet must be filled before the
 * call, and the feet are replaced by their corrected form.
 */
#include "Runtime/animation/vantor/clips/HumanClipEvaluation.h"

#include "Runtime/animation/vantor/clips/ClipKernels.h"
#include "Runtime/animation/vantor/clips/ClipRootMotion.h"
#include "Runtime/animation/vantor/human/HumanPoseOperations.h"
#include "Runtime/animation/vantor/math/Quaternion.h"
#include "Runtime/animation/vantor/math/XformMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace vantor
{
namespace
{
constexpr float4 kEvaluatedScale{1.0f, 1.0f, 1.0f, 1.0f};
// Turns applied to mirrored foot and hand transforms.
constexpr float4 kFootMirrorTurn{0.0f, 1.0f, 0.0f, 0.0f};
// Read as x, y, z, w this is a half turn about z, while the one for feet is a half turn about y.
constexpr float4 kHandMirrorTurn{0.0f, 0.0f, 1.0f, 0.0f};
// Index 0 asks for the motion target alone, 1 adds the root, 2 and 3 a foot, 4 and 5 a hand.
constexpr int32_t kLastTargetIndex = 5;

xform WithUnitScale(xform x)
{
    x.s = kEvaluatedScale;
    return x;
}

// Position times w, rotation weakened towards the identity by w, scale 1.
xform Weighted(const xform& x, float w)
{
    return {w * x.t, ScaledQuaternion(x.q, w), kEvaluatedScale};
}

// Reflected across the x = 0 plane.
xform Mirrored(const xform& x)
{
    // A reflection keeps the rotation's part about x and reverses those about y and z. Applying it
    // twice gives the input back.
    return {{-x.t.x, x.t.y, x.t.z, x.t.w}, {x.q.x, -x.q.y, -x.q.z, x.q.w}, x.s};
}

float4 Turned(const float4& q, const float4& turn)
{
    return NormalizeQuaternion(QuaternionMultiply(q, turn));
}

// Whole loops as a count: none below 1, at most 2^62.
uint64_t LoopCount(float cycles)
{
    // The negated test also sends NaN to 0. A value of 2.7 gives 2 loops and -3 gives none.
    if (!(cycles >= 1.0f))
        return 0;
    // Converting a float that does not fit the integer type is undefined, so large values stop at
    // 2^62, which lies just above 4.6e18.
    return cycles < 4.6e18f ? static_cast<uint64_t>(cycles) : (uint64_t{1} << 62);
}

float LowestPoint(const xform& root, const xform& left, const xform& right)
{
    // The feet are relative to the root, so each is composed with it before the heights are
    // compared.
    return std::min({root.t.y, ComposeXform(root, left).t.y, ComposeXform(root, right).t.y});
}

struct FootSpeed
{
    float translation;
    float rotation;
};

// How fast the goal, moved by the step's delta, travels and turns away from the foot transform.
FootSpeed MeasureFootSpeed(const xform& delta, const xform& goal, const xform& foot, float dt)
{
    // The step leads from the previous motion to the current one, so this brings the current goal
    // into the previous motion's frame, where the stored foot lies.
    const xform moved = ComposeXform(delta, goal);
    const float4 inverseScale{1.0f / foot.s.x, 1.0f / foot.s.y, 1.0f / foot.s.z, 1.0f / foot.s.w};
    const float4 offset = Rotate(Conjugate(foot.q), moved.t - foot.t) * inverseScale;
    const float4 r = NormalizeQuaternion(QuaternionMultiply(Conjugate(foot.q), moved.q));
    // A half turn has w = 0, which would divide by zero below, so a constant takes its place.
    const float w = r.w == 0.0f ? kSmallestRotationW : r.w;
    // Each angle is twice the arctangent of a component over w: a quarter turn about x has x = w =
    // 0.707 and gives 2 * atan(1) = pi / 2.
    const float4 angles{2.0f * std::atan(r.x / w), 2.0f * std::atan(r.y / w), 2.0f * std::atan(r.z / w),
                        0.0f};
    // dt must not be 0 here; EvaluateHumanClip returns before the call in that case.
    return {std::sqrt(Dot(offset, offset)) / dt, std::sqrt(Dot(angles, angles)) / dt};
}
} // namespace

RootDerivedMotion DeriveMotionFromRoots(const ClipMuscleConstant& constant, const xform& stopRoot,
                                        const MotionOutput& motion, const HumanPose& pose,
                                        const xform& targetRoot, const xform& targetLeftFoot,
                                        const xform& targetRightFoot, bool targetAtStop)
{
    const HumanPose& delta = constant.m_DeltaPose;
    const xform& startRoot = constant.m_FirstReferenceX;
    // The delta leads from the stop to the start (start = stop * delta), so composing the start
    // with its inverse gives the stop.
    const xform stopLeft = ComposeXform(constant.m_SecondReferenceX, InverseXform(delta.m_GoalArray[0].m_X));
    const xform stopRight = ComposeXform(constant.m_ThirdReferenceX, InverseXform(delta.m_GoalArray[1].m_X));
    const xform& currentRoot = pose.m_RootX;
    const bool fromFeet = constant.m_HeightFromFeet;
    auto height = [fromFeet](const xform& root, const xform& left, const xform& right)
    { return fromFeet ? LowestPoint(root, left, right) : root.t.y; };

    const float startHeight = height(startRoot, constant.m_SecondReferenceX, constant.m_ThirdReferenceX);
    const xform& highLeft = targetAtStop ? stopLeft : targetLeftFoot;
    const xform& highRight = targetAtStop ? stopLeft : targetRightFoot;
    const float targetHeight =
        fromFeet ? std::min(targetRoot.t.y, std::max(ComposeXform(targetRoot, highLeft).t.y,
                                                     ComposeXform(targetRoot, highRight).t.y))
                 : targetRoot.t.y;
    // All five conversions use the start's root and height as their reference, so their results
    // can be compared with one another.
    auto convert = [&](const xform& root, float rootHeight)
    { return ConvertRootToMotionX(constant, root, rootHeight, startRoot, startHeight); };
    return {convert(startRoot, startHeight), convert(stopRoot, height(stopRoot, stopLeft, stopRight)),
            convert(motion.m_PrevRootX,
                    height(motion.m_PrevRootX, motion.m_PrevLeftFootX, motion.m_PrevRightFootX)),
            convert(currentRoot, height(currentRoot, pose.m_GoalArray[0].m_X, pose.m_GoalArray[1].m_X)),
            convert(targetRoot, targetHeight)};
}

void EvaluateHumanClip(const ClipMuscleConstant& constant, const ClipEvaluationInput& input,
                       const float* values, MotionOutput& motion, HumanPose& pose, ClipCurveCache& cache)
{
    // Times, mirroring and the root at the clip's stop.
    const float cycleOffset = constant.m_CycleOffset + input.m_CycleOffset;
    const float t0 = MapPreviousClipTime(constant, input).m_Fraction;
    const MappedClipTime current = MapCurrentClipTime(constant, input);
    const float t1 = current.m_Fraction;
    // Two mirror settings cancel out: a mirrored clip played with a mirrored input comes out
    // unmirrored.
    const bool mirror = constant.m_Mirror != input.m_Mirror;
    // The goal number is this index less 2, so the clamp also keeps the goal lookups within the
    // four goals.
    const int32_t targetIndex = std::clamp(input.m_TargetIndex, 0, kLastTargetIndex);
    const HumanPose& delta = constant.m_DeltaPose;
    const xform& startRoot = constant.m_FirstReferenceX;
    const xform stopRoot = ComposeXform(startRoot, InverseXform(delta.m_RootX));

    ClipValuesToHumanPose(constant, values, pose);

    // The target time's samples.
    const bool targetAtStop = input.m_TargetTime == 1.0f;
    // These values stand for the stop, which a target time of exactly 1 means. No time is mapped
    // then, and the cycle offset plays no part.
    float t2 = 1.0f;
    float targetClipTime = constant.m_StopTime;
    if (!targetAtStop)
    {
        const MappedClipTime target =
            MapClipTime(constant.m_LoopTime, input.m_TargetTime < 0.0f, input.m_TargetTime,
                        constant.m_StartTime, constant.m_StopTime, cycleOffset, input.m_Speed);
        t2 = target.m_Fraction;
        targetClipTime = target.m_Time;
    }
    const xform targetRoot = targetAtStop ? stopRoot : SampleRootX(constant, cache, targetClipTime);
    uint32_t targetGoal = 0;
    xform targetGoalX;
    if (targetIndex >= 2)
    {
        // The lowest bit tells left from right, so flipping it changes the side but keeps foot or
        // hand. Index 3 gives goal 1, or goal 0 when mirrored, and the sampled goal is reflected
        // further down.
        targetGoal = static_cast<uint32_t>(targetIndex - 2) ^ (mirror ? 1u : 0u);
        targetGoalX = SampleGoalX(constant, cache, targetGoal, targetClipTime);
    }

    // The motion transforms, from the motion curves or derived from the roots.
    const bool motionCurves = HasMotionCurves(constant);
    xform motionStart;
    xform motionStop;
    xform motionNow;
    xform motionTarget;
    // This is a copy because the branch without motion curves puts a derived transform in its
    // place.
    xform motionBefore = motion.m_PrevMotionX;
    if (motionCurves)
    {
        motionStart = MotionStartX(constant);
        motionStop = MotionStopX(constant);
        motionNow = SampleMotionX(constant, cache, current.m_Time);
        motionTarget = targetAtStop ? motionStop : SampleMotionX(constant, cache, targetClipTime);
    }
    else
    {
        xform targetLeft;
        xform targetRight;
        // In the other cases DeriveMotionFromRoots does not read the two feet, so the sampling is
        // left out.
        if (!targetAtStop && constant.m_HeightFromFeet)
        {
            targetLeft = SampleGoalX(constant, cache, kLeftFootGoal, targetClipTime);
            targetRight = SampleGoalX(constant, cache, kRightFootGoal, targetClipTime);
        }
        const RootDerivedMotion derived = DeriveMotionFromRoots(constant, stopRoot, motion, pose, targetRoot,
                                                                targetLeft, targetRight, targetAtStop);
        motionStart = derived.m_Start;
        motionStop = derived.m_Stop;
        motionBefore = derived.m_Previous;
        motionNow = derived.m_Current;
        motionTarget = derived.m_Target;
        motion.m_PivotWeight = constant.m_KeepOriginalPositionXZ ? 0.0f : 1.0f;
    }

    // Loop blending: the delta pose by the time, the correction that makes the end meet the start, the
    // previous feet and the target goal moved likewise, and the whole loops up to the target.
    xform correction;
    // Working copies: the scales of the stored feet are read again further down, so the originals
    // stay untouched until the end.
    xform leftBefore = motion.m_PrevLeftFootX;
    xform rightBefore = motion.m_PrevRightFootX;
    xform motionAtTarget = motionTarget;
    if (constant.m_LoopTime && constant.m_LoopBlend)
    {
        HumanPose weakened;
        // The share of the delta grows with the clip fraction, from nothing at the start to all of
        // it at the stop, which is how the last pose comes to meet the first.
        HumanPoseScale(weakened, delta, t1);
        HumanPoseAdd(pose, pose, weakened);
        const xform startOffset = ComposeMotionX(InverseMotionX(motionStart), startRoot);
        const xform stopOffset = ComposeMotionX(InverseMotionX(motionStop), stopRoot);
        // Each offset is a root as seen from its motion transform. The correction is what leads
        // from the stop's offset to the start's.
        correction = ComposeMotionX(InverseMotionX(stopOffset), startOffset);
        // Each transform takes the share of the delta that belongs to its own time: t0 for the
        // previous feet, t2 for the target goal.
        leftBefore = ComposeXform(leftBefore, Weighted(delta.m_GoalArray[0].m_X, t0));
        rightBefore = ComposeXform(rightBefore, Weighted(delta.m_GoalArray[1].m_X, t0));
        if (targetIndex >= 2)
            targetGoalX = ComposeXform(targetGoalX, Weighted(delta.m_GoalArray[targetGoal].m_X, t2));
        // Counts the whole loops between the current and the target time: from 1.25 to 3.5 without
        // an offset it is 3 - 1 = 2. LoopCount turns a negative result into 0.
        const float loops = (targetAtStop ? 0.0f : std::trunc(input.m_TargetTime + cycleOffset)) -
                            std::trunc(input.m_Time + cycleOffset);
        // One pass moves the character from the motion's start to its stop; repeating that
        // movement carries the target on by as many loops.
        const xform wholeLoop = ComposeMotionX(InverseMotionX(motionStart), motionStop);
        motionAtTarget = ComposeXform(motionTarget, RepeatMotionX(wholeLoop, LoopCount(loops)));
    }

    // The roots relative to the motion, corrected.
    const xform rootNow =
        ComposeXform(ComposeXform(InverseXform(motionNow), pose.m_RootX), Weighted(correction, t1));
    const xform rootBefore =
        ComposeXform(ComposeXform(InverseXform(motionBefore), motion.m_PrevRootX), Weighted(correction, t0));
    xform rootAtTarget =
        ComposeXform(ComposeXform(InverseXform(motionTarget), targetRoot), Weighted(correction, t0));
    pose.m_RootX = WithUnitScale(rootNow);
    // The goals change from relative to the root to relative to the motion. rootNow is used
    // because the scale of the pose's root has just been set to 1.
    for (HumanGoal& goal : pose.m_GoalArray)
        goal.m_X = ComposeXform(rootNow, goal.m_X);
    xform leftFoot = ComposeXform(rootBefore, leftBefore);
    // Composing has altered the scale, so the foot's own is put back; MeasureFootSpeed divides by
    // it.
    leftFoot.s = motion.m_PrevLeftFootX.s;
    xform rightFoot = ComposeXform(rootBefore, rightBefore);
    rightFoot.s = motion.m_PrevRightFootX.s;

    // The step's root-motion delta.
    xform step;
    if (constant.m_LoopTime)
    {
        // The number of loop ends crossed in this step: going from 0.9 to 1.1 gives 1 - 0 = 1.
        const float cycles =
            std::trunc(input.m_Time + cycleOffset) - std::trunc(input.m_PreviousTime + cycleOffset);
        // One wrap forward at speed 1 compares false with false and keeps start and stop; the same
        // wrap at speed -1 compares false with true and swaps them.
        const bool exchanged = (cycles < 0.0f) != (input.m_Speed < 0.0f);
        step = LoopedMotionDelta(motionBefore, motionNow, exchanged ? motionStop : motionStart,
                                 exchanged ? motionStart : motionStop, std::fabs(cycles));
    }
    else if (input.m_Time != input.m_PreviousTime)
        step = ComposeMotionX(InverseMotionX(motionBefore), motionNow);
    // This runs before mirroring, so the clip's settings act on the unmirrored step.
    RestrictRootMotionDelta(constant, step, !motionCurves);

    xform target = WithUnitScale(ComposeXform(InverseXform(motionNow), motionAtTarget));
    if (mirror)
    {
        HumanPoseMirror(pose);
        // The reflected right foot becomes the left one, so the two change places as well as being
        // reflected.
        std::swap(leftFoot, rightFoot);
        for (xform* foot : {&leftFoot, &rightFoot})
        {
            *foot = Mirrored(*foot);
            foot->q = Turned(foot->q, kFootMirrorTurn);
        }
        target = Mirrored(target);
        step = Mirrored(step);
        rootAtTarget = Mirrored(rootAtTarget);
        targetGoalX = Mirrored(targetGoalX);
        if (targetIndex >= 2)
            targetGoalX.q = Turned(targetGoalX.q, targetIndex <= 3 ? kFootMirrorTurn : kHandMirrorTurn);
    }
    // The transforms are chained, each relative to the one before: a hand index passes both tests
    // and gets motion, root and then goal.
    if (targetIndex >= 1)
        target = ComposeXform(target, rootAtTarget);
    if (targetIndex >= 2)
        target = ComposeXform(target, targetGoalX);
    motion.m_TargetX = target;
    motion.m_PrevLeftFootX = leftFoot;
    motion.m_PrevRightFootX = rightFoot;
    motion.m_MotionX = motionNow;

    // Time step, velocities and the feet's speeds.
    const float speed = std::fabs(input.m_Speed);
    // Input times are fractions of the clip, so its length converts them: 0.25 to 0.5 in a clip of
    // length 2 at speed 0.5 gives 0.25 * 2 / 0.5 = 1.
    const float dt = speed == 0.0f ? 0.0f
                                   : (input.m_Time - input.m_PreviousTime) *
                                         (constant.m_StopTime - constant.m_StartTime) / speed;
    // The velocity calls receive the output and the step but no separate time step, so this is
    // stored first.
    motion.m_DeltaTime = dt;
    SetMotionLinearVelocity(motion, step.t);
    SetMotionAngularVelocity(motion, step.q);
    // Without elapsed time a speed has no meaning, and MeasureFootSpeed would divide by 0.
    if (dt == 0.0f)
    {
        motion.m_LeftFootSpeedT = motion.m_LeftFootSpeedQ = 0.0f;
        motion.m_RightFootSpeedT = motion.m_RightFootSpeedQ = 0.0f;
        return;
    }
    const FootSpeed left = MeasureFootSpeed(step, pose.m_GoalArray[kLeftFootGoal].m_X, leftFoot, dt);
    const FootSpeed right = MeasureFootSpeed(step, pose.m_GoalArray[kRightFootGoal].m_X, rightFoot, dt);
    motion.m_LeftFootSpeedT = left.translation;
    motion.m_LeftFootSpeedQ = left.rotation;
    motion.m_RightFootSpeedT = right.translation;
    motion.m_RightFootSpeedQ = right.rotation;
}
} // namespace vantor
