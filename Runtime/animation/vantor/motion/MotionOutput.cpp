/*
 * Resets, copies, sums and blends records of root motion, and converts between velocities and the
 * movement of one time step. The full and human flags and the pose mask become one selection,
 * which decides the transforms and scalars an operation touches. A weighted mix needs an order of
 * calls: MotionOutputClear, MotionOutputAddWeighted for each source, then MotionOutputNormalize
 * with the sum of the weights and the same flags and mask. MotionOutputBlend instead moves one
 * record towards another in a single call and leaves its selected rotations normalised.
 */
#include "Runtime/animation/vantor/motion/MotionOutput.h"

#include "Runtime/animation/vantor/human/HumanPoseOperations.h"
#include "Runtime/animation/vantor/math/FastMath.h"
#include "Runtime/animation/vantor/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace vantor
{
namespace
{
constexpr float4 kNoMotion{0.0f, 0.0f, 0.0f, 0.0f};
constexpr float4 kMotionUnitScale{1.0f, 1.0f, 1.0f, 1.0f};

// The groups an operation touches.
struct MotionSelection
{
    bool rootGroup;
    bool motionGroup;
    bool humanRoot;
    bool leftFoot;
    bool rightFoot;
    bool human;
};

MotionSelection SelectMotionGroups(bool full, bool human, const HumanPoseMask& mask)
{
    // The mask counts only for human motion. With full off and the root bit clear, the velocities
    // and the gravity weight are left alone, while the pivot weight and foot speeds still follow
    // the human flag.
    const bool root = human && mask.Test(kMaskRootBit);
    return {full || root,
            full,
            root,
            human && HumanPoseMaskHasLeftFootGoal(mask),
            human && HumanPoseMaskHasRightFootGoal(mask),
            human};
}

// Calls the function with each selected transform of the destination and the same one of the source.
template <typename Function>
void ForSelectedTransforms(MotionOutput& destination, const MotionOutput& source,
                           const MotionSelection& selection, Function&& function)
{
    if (selection.motionGroup)
    {
        function(destination.m_MotionX, source.m_MotionX);
        function(destination.m_MotionStartX, source.m_MotionStartX);
        function(destination.m_MotionStopX, source.m_MotionStopX);
    }
    if (selection.humanRoot)
    {
        function(destination.m_PrevRootX, source.m_PrevRootX);
        function(destination.m_TargetX, source.m_TargetX);
    }
    if (selection.leftFoot)
        function(destination.m_PrevLeftFootX, source.m_PrevLeftFootX);
    if (selection.rightFoot)
        function(destination.m_PrevRightFootX, source.m_PrevRightFootX);
}

// The seven transforms from the motion transform to the target transform.
template <typename Function> void ForEveryTransform(MotionOutput& out, Function&& function)
{
    for (xform* x : {&out.m_MotionX, &out.m_MotionStartX, &out.m_MotionStopX, &out.m_PrevRootX,
                     &out.m_PrevLeftFootX, &out.m_PrevRightFootX, &out.m_TargetX})
        function(*x);
}

// The source rotation on the side of the reference: negated when their dot product is below 0.
float4 AlignedTo(const float4& q, const float4& reference)
{
    // Both signs describe the same rotation, but adding opposite ones would cancel them out.
    // Against the all-zero rotation of a cleared accumulator the dot product is 0, so the first
    // source keeps its own sign.
    return Dot(reference, q) < 0.0f ? -q : q;
}

float4 LerpMotion(const float4& a, const float4& b, float w)
{
    return a + w * (b - a);
}

float LerpMotion(float a, float b, float w)
{
    return a + w * (b - a);
}

// The maximum ignores the blend weight: speeds of 0.2 and 1.5 give 1.5 even when the faster source
// weighs 0.1.
void TakeFasterFeet(MotionOutput& destination, const MotionOutput& source)
{
    destination.m_LeftFootSpeedT = std::max(destination.m_LeftFootSpeedT, source.m_LeftFootSpeedT);
    destination.m_LeftFootSpeedQ = std::max(destination.m_LeftFootSpeedQ, source.m_LeftFootSpeedQ);
    destination.m_RightFootSpeedT = std::max(destination.m_RightFootSpeedT, source.m_RightFootSpeedT);
    destination.m_RightFootSpeedQ = std::max(destination.m_RightFootSpeedQ, source.m_RightFootSpeedQ);
}
} // namespace

// Leaves a record at rest whose identity rotations can be used directly. The foot speeds keep
// their values.
void MotionOutputReset(MotionOutput& out)
{
    out.m_DeltaTime = 0.0f;
    out.m_Velocity = kNoMotion;
    out.m_AngularVelocity = kNoMotion;
    ForEveryTransform(out, [](xform& x) { x = xform(); });
    out.m_GravityWeight = 0.0f;
    out.m_PivotWeight = 0.0f;
}

// Prepares an accumulator for weighted sums. The rotations become all zero rather than the
// identity, which would otherwise count as an extra source, so they are not usable rotations until
// MotionOutputNormalize has run. The delta time is kept.
void MotionOutputClear(MotionOutput& out)
{
    out.m_Velocity = kNoMotion;
    out.m_AngularVelocity = kNoMotion;
    // The scales start at 1 because the weighted sum does not add to them.
    ForEveryTransform(out, [](xform& x) { x = xform{kNoMotion, kNoMotion, kMotionUnitScale}; });
    out.m_GravityWeight = 0.0f;
    out.m_PivotWeight = 0.0f;
    out.m_LeftFootSpeedT = out.m_LeftFootSpeedQ = out.m_RightFootSpeedT = out.m_RightFootSpeedQ = 0.0f;
}

// The destination keeps its own delta time and everything in the groups not selected.
void MotionOutputCopy(MotionOutput& destination, const MotionOutput& source, bool full, bool human,
                      const HumanPoseMask& mask)
{
    // With both flags off no group is selected, so returning here only saves the work.
    if (!full && !human)
        return;
    const MotionSelection selection = SelectMotionGroups(full, human, mask);
    if (selection.rootGroup)
    {
        destination.m_Velocity = source.m_Velocity;
        destination.m_AngularVelocity = source.m_AngularVelocity;
        destination.m_GravityWeight = source.m_GravityWeight;
    }
    ForSelectedTransforms(destination, source, selection, [](xform& to, const xform& from) { to = from; });
    if (human)
    {
        destination.m_PivotWeight = source.m_PivotWeight;
        destination.m_LeftFootSpeedT = source.m_LeftFootSpeedT;
        destination.m_LeftFootSpeedQ = source.m_LeftFootSpeedQ;
        destination.m_RightFootSpeedT = source.m_RightFootSpeedT;
        destination.m_RightFootSpeedQ = source.m_RightFootSpeedQ;
    }
}

void MotionOutputAddWeighted(MotionOutput& accumulator, const MotionOutput& source, bool full, bool human,
                             const HumanPoseMask& mask, float w)
{
    if (!full && !human)
        return;
    const MotionSelection selection = SelectMotionGroups(full, human, mask);
    if (selection.rootGroup)
    {
        accumulator.m_Velocity = accumulator.m_Velocity + w * source.m_Velocity;
        accumulator.m_AngularVelocity = accumulator.m_AngularVelocity + w * source.m_AngularVelocity;
        accumulator.m_GravityWeight += w * source.m_GravityWeight;
    }
    ForSelectedTransforms(accumulator, source, selection,
                          [w](xform& sum, const xform& from)
                          {
                              sum.t = sum.t + w * from.t;
                              // Aligned to the running sum, not to the previous source, so the
                              // order of the sources can decide the signs.
                              sum.q = sum.q + w * AlignedTo(from.q, sum.q);
                          });
    if (human)
    {
        accumulator.m_PivotWeight += w * source.m_PivotWeight;
        TakeFasterFeet(accumulator, source);
    }
}

// Divides the gravity and pivot weights by the weight sum, making them averages. Velocities and
// translations are not divided, so a weight sum of 0.5 leaves them at half strength.
void MotionOutputNormalize(MotionOutput& accumulator, bool full, bool human, const HumanPoseMask& mask,
                           float weightSum)
{
    const MotionSelection selection = SelectMotionGroups(full, human, mask);
    // A weight sum of 0 would divide by zero; the accumulated value is then left as it is.
    if (selection.rootGroup && weightSum > 0.0f)
        accumulator.m_GravityWeight /= weightSum;
    // The share the sources did not fill counts as identity rotation: a sum of 0.4 adds 0.6 to w,
    // and a sum of 1 or more adds nothing.
    const float missing = std::clamp(1.0f - weightSum, 0.0f, 1.0f);
    // The accumulator stands in as its own source, since the function ignores that argument.
    ForSelectedTransforms(accumulator, accumulator, selection,
                          [missing](xform& sum, const xform&)
                          {
                              sum.q.w += missing;
                              // Normalising has to come after the addition, because it discards
                              // the length that shows how much weight was gathered. An untouched
                              // zero rotation becomes (0, 0, 0, 1).
                              sum.q = NormalizeQuaternion(sum.q);
                          });
    if (human && weightSum > 0.0f)
        accumulator.m_PivotWeight /= weightSum;
}

void MotionOutputBlend(MotionOutput& destination, const MotionOutput& source, bool full, bool human,
                       const HumanPoseMask& mask, float w)
{
    // Full weight copies exactly, without rounding, and replaces the foot speeds, where the blend
    // below keeps the faster ones.
    if (w >= 1.0f)
    {
        MotionOutputCopy(destination, source, full, human, mask);
        return;
    }
    if (!full && !human)
        return;
    const MotionSelection selection = SelectMotionGroups(full, human, mask);
    if (selection.rootGroup)
    {
        destination.m_Velocity = LerpMotion(destination.m_Velocity, source.m_Velocity, w);
        destination.m_AngularVelocity =
            LerpMotion(destination.m_AngularVelocity, source.m_AngularVelocity, w);
        destination.m_GravityWeight = LerpMotion(destination.m_GravityWeight, source.m_GravityWeight, w);
    }
    ForSelectedTransforms(destination, source, selection,
                          [w](xform& to, const xform& from)
                          {
                              to.t = LerpMotion(to.t, from.t, w);
                              to.s = LerpMotion(to.s, from.s, w);
                              // Interpolates along the chord and normalises back to unit length.
                              // Halfway from no turn to a 90 degree turn gives 45 degrees; in
                              // between, the angle is only roughly proportional to w.
                              to.q = NormalizeQuaternion(to.q + w * (AlignedTo(from.q, to.q) - to.q));
                          });
    if (human)
    {
        destination.m_PivotWeight = LerpMotion(destination.m_PivotWeight, source.m_PivotWeight, w);
        TakeFasterFeet(destination, source);
    }
}

float4 MotionDeltaPosition(const MotionOutput& motion)
{
    return motion.m_DeltaTime * motion.m_Velocity;
}

float4 MotionDeltaRotation(const MotionOutput& motion)
{
    // A rotation vector: its direction is the axis and its length the angle in radians. A rate of
    // 2 about y over 0.5 gives an angle of 1, so the result has y = sin 0.5, about 0.479, and w =
    // cos 0.5, about 0.878.
    const float4 v = motion.m_DeltaTime * motion.m_AngularVelocity;
    const float angle = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Without an angle there is no axis, and the scale below would be 0 / 0.
    if (angle == 0.0f)
        return kIdentityQuaternion;
    // The half angle's sine and cosine from the runtime's polynomial over the phase in turns.
    const float halfAngle = angle * 0.5f;
    // One factor both makes v a unit axis and multiplies it by the sine.
    const float scale = FastSin(halfAngle) / angle;
    return {v.x * scale, v.y * scale, v.z * scale, FastCos(halfAngle)};
}

xform MotionDeltaTransform(const MotionOutput& motion)
{
    return xform{MotionDeltaPosition(motion), MotionDeltaRotation(motion), kMotionUnitScale};
}

void SetMotionLinearVelocity(MotionOutput& motion, const float4& translation)
{
    // The inverse of MotionDeltaPosition: a translation of 0.1 over 0.05 gives 2. A step without
    // duration gets velocity 0 instead of a division by zero.
    motion.m_Velocity = motion.m_DeltaTime == 0.0f ? kNoMotion : (1.0f / motion.m_DeltaTime) * translation;
}

void SetMotionAngularVelocity(MotionOutput& motion, const float4& rotation)
{
    const float4 q = NormalizeQuaternion(rotation);
    // The vector part of a unit quaternion is as long as the sine of half the angle, so a length
    // of 0.5 means a half angle of pi/6 and a turn of pi/3.
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // The identity has no axis and an empty step no rate; either would divide by zero below.
    if (length == 0.0f || motion.m_DeltaTime == 0.0f)
    {
        motion.m_AngularVelocity = kNoMotion;
        return;
    }
    // The normalised estimate may stand a hair above 1, where the arc sine has no value.
    const float angle = 2.0f * FastAsin(std::min(length, 1.0f));
    // Dividing by the length gives the unit axis, and dividing by the delta time turns the angle
    // into a rate.
    const float scale = angle / length / motion.m_DeltaTime;
    motion.m_AngularVelocity = {q.x * scale, q.y * scale, q.z * scale, 0.0f};
}

// The motion's delta time must be set beforehand, since both conversions divide by it. The scale
// of the delta is not read.
void SetMotionVelocities(MotionOutput& motion, const xform& delta)
{
    SetMotionLinearVelocity(motion, delta.t);
    SetMotionAngularVelocity(motion, delta.q);
}
} // namespace vantor
