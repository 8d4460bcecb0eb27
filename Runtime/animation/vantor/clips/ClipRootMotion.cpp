/*
 * Turns a clip's transforms at the previous and current time into a displacement, a time step and
 * velocities. Motion curves are used directly when there are any; otherwise root transforms are
 * first converted relative to the clip's start. The two ends are joined across any loop wraps, and
 * the resulting delta is restricted before the velocities are set from it. Transforms are composed
 * as rigid motions, so their scales play no part.
 */
#include "Runtime/animation/vantor/clips/ClipRootMotion.h"

#include "Runtime/animation/vantor/clips/ClipKernels.h"
#include "Runtime/animation/vantor/math/FastMath.h"
#include "Runtime/animation/vantor/math/Quaternion.h"
#include "Runtime/animation/vantor/math/XformMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vantor
{
namespace
{
constexpr float4 kVerticalAxis{0.0f, 1.0f, 0.0f, 0.0f};
constexpr float4 kRootMotionScale{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kRadiansPerDegree = 0.017453292f;
// Just below pi / 2, so a half angle stays short of a quarter turn.
constexpr float kLargestHalfTurn = 1.5707954f;

// The rotation that turns the unit vector a onto the unit vector b by the shortest arc.
float4 ShortestArc(const float4& a, const float4& b)
{
    // The cross product has length sin(angle) and w is 1 + cos(angle), which is in proportion to
    // the sine and cosine of the half angle, so normalising gives the rotation without
    // trigonometry.
    const float4 axis = Cross(a, b);
    return NormalizeQuaternion({axis.x, axis.y, axis.z, 1.0f + (a.x * b.x + a.y * b.y + a.z * b.z)});
}

// The rotation's turn about the vertical axis: the swing that tilts the vertical axis taken off.
float4 VerticalTwist(const float4& q)
{
    // Undoing the swing leaves a rotation that maps the vertical axis to itself; its x and z are
    // then only rounding error and are cleared below.
    const float4 twist =
        QuaternionMultiply(Conjugate(ShortestArc(kVerticalAxis, Rotate(q, kVerticalAxis))), q);
    return NormalizeQuaternion({0.0f, twist.y, 0.0f, twist.w});
}

// The clip's orientation offset as a turn about the vertical axis: wrapped into [-pi, pi], halved and held
// within a quarter turn.
float4 OrientationOffset(float degrees)
{
    const float angle = degrees * kRadiansPerDegree;
    // The wrap works on the magnitude because fmod keeps the sign of its dividend. For 270
    // degrees, (180 + 270) mod 360 - 180 gives -90, the same heading by the shorter way, and the
    // half angle is -45.
    const float magnitude = std::fmod(kPi + std::fabs(angle), kTwoPi) - kPi;
    const float wrapped = angle < 0.0f ? -magnitude : magnitude;
    const float half = std::clamp(wrapped * 0.5f, -kLargestHalfTurn, kLargestHalfTurn);
    return NormalizeQuaternion({0.0f, FastSin(half), 0.0f, FastCos(half)});
}

xform ConvertUnkept(const ClipMuscleConstant& constant, const xform& root, float height,
                    const xform& startRoot, float startHeight)
{
    float4 offset = OrientationOffset(constant.m_OrientationOffsetY);
    // With a start turn of 30 degrees, a current turn of 50 and an offset of 10, the result is 50
    // - 30 + 10 = 30; at the start itself exactly the offset remains.
    if (constant.m_OrientationFromStart)
        offset = QuaternionMultiply(Conjugate(VerticalTwist(startRoot.q)), offset);
    const float lift = constant.m_Level - (constant.m_HeightFromStart ? startHeight : 0.0f);
    const float offsetX = constant.m_PositionXZFromStart ? -startRoot.t.x : 0.0f;
    const float offsetZ = constant.m_PositionXZFromStart ? -startRoot.t.z : 0.0f;
    return xform{{root.t.x + offsetX, height + lift, root.t.z + offsetZ, root.t.w},
                 NormalizeQuaternion(QuaternionMultiply(VerticalTwist(root.q), offset)),
                 root.s};
}

} // namespace

xform ConvertRootToMotionX(const ClipMuscleConstant& constant, const xform& root, float height,
                           const xform& startRoot, float startHeight)
{
    xform motion = ConvertUnkept(constant, root, height, startRoot, startHeight);
    // The start goes through the same conversion, so a kept component is pinned to a value in the
    // same frame as the rest of the motion.
    const xform start = ConvertUnkept(constant, startRoot, startHeight, startRoot, startHeight);
    if (constant.m_KeepOriginalOrientation)
        motion.q = start.q;
    if (constant.m_KeepOriginalPositionY)
        motion.t.y = start.t.y;
    if (constant.m_KeepOriginalPositionXZ)
    {
        motion.t.x = start.t.x;
        motion.t.z = start.t.z;
    }
    return motion;
}

xform ComposeMotionX(const xform& a, const xform& b)
{
    return xform{a.t + Rotate(a.q, b.t), NormalizeQuaternion(QuaternionMultiply(a.q, b.q)), kRootMotionScale};
}

xform InverseMotionX(const xform& a)
{
    // The conjugate is the inverse only for a unit rotation, so the input must be normalised.
    const float4 q = Conjugate(a.q);
    return xform{Rotate(q, -a.t), q, kRootMotionScale};
}

xform LoopedMotionDelta(const xform& before, const xform& now, const xform& loopStart, const xform& loopStop,
                        float crossed)
{
    // Written as a negation so that a NaN count takes the direct path too.
    if (!(crossed >= 1.0f))
        return ComposeMotionX(InverseMotionX(before), now);
    // Whole loops between the partial ones at either end; a count past 2^62 is as many as matter.
    const float between = crossed - 1.0f;
    // The bound is tested before the cast because converting a float outside the integer's range
    // is undefined.
    const uint64_t loops = between < 4.6e18f ? static_cast<uint64_t>(between) : (uint64_t{1} << 62);
    const xform loop = ComposeMotionX(InverseMotionX(loopStart), loopStop);
    // From 0.9 to 2.2 cycles two wraps are crossed: 0.1 of a loop to the stop, one whole loop,
    // then 0.2 from the start, 1.3 loops in all.
    return ComposeMotionX(
        ComposeMotionX(ComposeMotionX(InverseMotionX(before), loopStop), RepeatMotionX(loop, loops)),
        ComposeMotionX(InverseMotionX(loopStart), now));
}

// Repeated squaring, one round per bit of the count: for 5 (binary 101) the result takes x, skips
// x^2 and takes x^4. Powers of one transform commute, so the order does not matter, and even 2^62
// loops need only 63 rounds.
xform RepeatMotionX(xform x, uint64_t count)
{
    xform result;
    result.s = kRootMotionScale;
    while (count != 0)
    {
        if ((count & 1u) != 0)
            result = ComposeMotionX(result, x);
        count >>= 1;
        if (count != 0)
            x = ComposeMotionX(x, x);
    }
    return result;
}

void RestrictRootMotionDelta(const ClipMuscleConstant& constant, xform& delta, bool rootDerived)
{
    const float w = delta.q.w == 0.0f ? kSmallestRotationW : delta.q.w;
    // Dividing by w gives the axis times the tangent of the half angle, the same for q and -q.
    // Clearing x and z then leaves the turn about the vertical axis once normalised.
    float4 form{delta.q.x / w, delta.q.y / w, delta.q.z / w, 1.0f};
    if (rootDerived)
    {
        form.x = 0.0f;
        form.z = 0.0f;
        if (constant.m_KeepOriginalOrientation)
            form.y = 0.0f;
        if (constant.m_KeepOriginalPositionY)
            delta.t.y = 0.0f;
        if (constant.m_KeepOriginalPositionXZ)
        {
            delta.t.x = 0.0f;
            delta.t.z = 0.0f;
        }
    }
    delta.q = NormalizeQuaternion(form);
}

void ComputeClipRootMotion(const ClipMuscleConstant& constant, const ClipEvaluationInput& input,
                           MotionOutput& motion, ClipCurveCache& cache)
{
    motion.m_Velocity = float4();
    motion.m_AngularVelocity = float4();
    motion.m_MotionX = xform();
    const bool motionCurves = HasMotionCurves(constant);
    const bool rootCurves = HasRootCurves(constant);
    // Leaving here keeps the start and stop transforms and the time step that the output already
    // held.
    if (!motionCurves && !rootCurves)
        return;
    const MappedClipTime previous = MapPreviousClipTime(constant, input);
    const MappedClipTime current = MapCurrentClipTime(constant, input);

    xform start;
    xform stop;
    xform before;
    xform now;
    if (motionCurves)
    {
        start = MotionStartX(constant);
        stop = MotionStopX(constant);
        // The previous time is sampled first, so forward playback walks on through the key stream
        // instead of replaying it.
        before = SampleMotionX(constant, cache, previous.m_Time);
        now = SampleMotionX(constant, cache, current.m_Time);
    }
    else
    {
        const xform startRoot = RootStartX(constant);
        start = ConvertRootToMotionX(constant, startRoot, startRoot);
        stop = ConvertRootToMotionX(constant, RootStopX(constant), startRoot);
        before = ConvertRootToMotionX(constant, SampleRootX(constant, cache, previous.m_Time), startRoot);
        now = ConvertRootToMotionX(constant, SampleRootX(constant, cache, current.m_Time), startRoot);
    }
    motion.m_MotionX = now;
    motion.m_MotionStartX = start;
    motion.m_MotionStopX = stop;

    xform delta;
    if (!constant.m_LoopTime)
    {
        if (input.m_Time != input.m_PreviousTime)
            delta = ComposeMotionX(InverseMotionX(before), now);
    }
    else
    {
        const float cycles = current.m_Cycle - previous.m_Cycle;
        // Clip time runs backward when exactly one of the cycle change and the speed is negative;
        // the motion then leaves through the loop's start and re-enters at its stop. If both are
        // negative it runs forward again.
        const bool exchanged = (cycles < 0.0f) != (input.m_Speed < 0.0f);
        delta = LoopedMotionDelta(before, now, exchanged ? stop : start, exchanged ? start : stop,
                                  std::fabs(cycles));
    }
    // This depends on root curves being present, not on the branch taken above, so a clip with
    // both kinds uses its motion curves and is still restricted.
    RestrictRootMotionDelta(constant, delta, rootCurves);

    const float speed = std::fabs(input.m_Speed);
    // A 2 s clip that advances 0.25 in normalized time at speed 0.5 took 2 * 0.25 / 0.5 = 1 s.
    // Speed 0 gives a step of 0 instead of a division by zero.
    motion.m_DeltaTime = speed == 0.0f ? 0.0f
                                       : (constant.m_StopTime - constant.m_StartTime) *
                                             (input.m_Time - input.m_PreviousTime) / speed;
    SetMotionLinearVelocity(motion, delta.t);
    SetMotionAngularVelocity(motion, delta.q);
}
} // namespace vantor
