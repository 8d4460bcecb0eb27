#include "Runtime/animation/vantor/avatar/AvatarRootMotion.h"

#include "Runtime/animation/vantor/human/HumanBodyTables.h"
#include "Runtime/animation/vantor/math/Quaternion.h"
#include "Runtime/animation/vantor/math/XformMath.h"
#include "Runtime/animation/vantor/skeleton/MuscleConversion.h"

#include <algorithm>
#include <cmath>

namespace vantor
{
namespace
{
// Below these speeds (units and radians per second) a foot may not move at all; above the higher ones it
// may move twice as fast.
constexpr float kLeastFootTranslationSpeed = 0.1f;
constexpr float kFastFootTranslationSpeed = 1.0f;
constexpr float kLeastFootRotationSpeed = 0.17453292f;
constexpr float kFastFootRotationSpeed = 1.7453293f;
// Stands in for a rotation's w of exactly 0 in its arc-tangent angles.
constexpr float kFootTurnSmallestW = 0.000001f;

float4 Lerp(const float4& a, const float4& b, float w)
{
    return a + w * (b - a);
}

// The point through the transform: x.t + rotate (x.q, x.s p).
float4 TransformPoint(const xform& x, const float4& p)
{
    return x.t + Rotate(x.q, x.s * p);
}

// The point seen from the transform: rotate (conj (x.q), p - x.t) / x.s, a zero scale giving infinity.
float4 PointInTransform(const xform& x, const float4& p)
{
    float4 local = Rotate(Conjugate(x.q), p - x.t);
    return {local.x / x.s.x, local.y / x.s.y, local.z / x.s.z, local.w / x.s.w};
}

// (2 atan (x / w), 2 atan (y / w), 2 atan (z / w)).
float4 ArcTangentAngles(const float4& q)
{
    float w = q.w == 0.0f ? kFootTurnSmallestW : q.w;
    return {2.0f * std::atan(q.x / w), 2.0f * std::atan(q.y / w), 2.0f * std::atan(q.z / w), 0.0f};
}

// The share of the step's wanted movement (speed) that the allowed speed permits.
float AllowedShare(float allowed, float least, float fast, float speed)
{
    if (!(allowed > least))
        allowed = 0.0f;
    if (allowed > fast)
        allowed *= 2.0f;
    // Without time both speeds may be infinite, and their ratio not a number: the foot then stays.
    float share = std::min(allowed, speed) / speed;
    return share >= 0.0f ? share : 0.0f;
}

bool HasHumanOutput(const AvatarConstant& constant, const AvatarOutput& output)
{
    return IsHumanAvatar(constant) && output.m_Motion != nullptr && output.m_HumanPose != nullptr;
}
} // namespace

void ApplyFeetPivot(const AvatarConstant& constant, const AvatarInput&, AvatarMemory& memory,
                    AvatarWorkspace& workspace, AvatarOutput& output)
{
    if (!HasHumanOutput(constant, output))
        return;
    MotionOutput& motion = *output.m_Motion;
    const HumanPose& pose = *output.m_HumanPose;
    xform delta = MotionDeltaTransform(motion);
    const float dt = motion.m_DeltaTime;
    const float4 leftGoal = pose.m_GoalArray[kLeftFootGoal].m_X.t;
    const float4 rightGoal = pose.m_GoalArray[kRightFootGoal].m_X.t;

    float leftSpeed = 0.0f, rightSpeed = 0.0f;
    if (dt != 0.0f)
    {
        leftSpeed =
            VectorLength(PointInTransform(motion.m_PrevLeftFootX, TransformPoint(delta, leftGoal))) / dt;
        rightSpeed =
            VectorLength(PointInTransform(motion.m_PrevRightFootX, TransformPoint(delta, rightGoal))) / dt;
    }

    if (!memory.m_FirstEval)
    {
        float4 offset =
            memory.m_Pivot - Lerp(motion.m_PrevLeftFootX.t, motion.m_PrevRightFootX.t, memory.m_PivotWeight);
        offset.y = 0.0f;
        delta.t = delta.t + Rotate(delta.q, delta.s * offset);
        SetMotionLinearVelocity(motion, delta.t);
    }

    float share = 0.0f;
    const float speeds = leftSpeed + rightSpeed;
    if (speeds > 0.0f)
    {
        // A foot transform of zero scale gives infinite speeds, whose share is not a number: it counts as 0,
        // so that the pivot stays a point.
        float w = leftSpeed / speeds;
        if (!(w >= 0.0f))
            w = 0.0f;
        share = w > 1.0f ? 0.5f : w - 0.5f;
    }
    memory.m_PivotWeight = share * motion.m_PivotWeight + 0.5f;
    memory.m_Pivot = Lerp(leftGoal, rightGoal, memory.m_PivotWeight);

    xform scaled = delta;
    scaled.t = constant.m_Human->m_Scale * scaled.t;
    workspace.m_AvatarX = ComposeXform(memory.m_AvatarX, scaled);
}

void ApplyRootMotion(const AvatarConstant& constant, const AvatarInput&, const AvatarOutput& output,
                     AvatarMemory& memory, AvatarWorkspace&)
{
    if (output.m_Motion == nullptr)
        return;
    xform delta = MotionDeltaTransform(*output.m_Motion);
    if (IsHumanAvatar(constant))
        delta.t = constant.m_Human->m_Scale * delta.t;
    memory.m_AvatarX = ComposeXform(memory.m_AvatarX, delta);
}

void StabilizeFootGoal(bool leftSide, const AvatarConstant& constant, const AvatarInput& input,
                       AvatarMemory& memory, const AvatarWorkspace& workspace, AvatarOutput& output)
{
    if (!HasHumanOutput(constant, output))
        return;
    const Human& human = *constant.m_Human;
    const MotionOutput& motion = *output.m_Motion;
    HumanGoal& goal = output.m_HumanPose->m_GoalArray[leftSide ? kLeftFootGoal : kRightFootGoal];
    xform& foot = leftSide ? memory.m_LeftFootX : memory.m_RightFootX;
    const xform& avatar = memory.m_AvatarX;
    goal.m_WeightT = 1.0f;
    goal.m_WeightR = 1.0f;

    if (input.m_StabilizeFeet && !memory.m_FirstEval)
    {
        const float dt = input.m_DeltaTime;
        const float perSecond = 1.0f / dt;
        const float4 inverseAvatar = Conjugate(avatar.q);
        const float rootSpeedT =
            VectorLength(Rotate(inverseAvatar, workspace.m_AvatarX.t - avatar.t)) * perSecond;
        const float4 rootTurn = NormalizeQuaternion(QuaternionMultiply(inverseAvatar, workspace.m_AvatarX.q));
        const float rootSpeedQ = VectorLength(ArcTangentAngles(rootTurn)) * perSecond;

        const float4 inverseFoot = Conjugate(foot.q);
        float4 displacement = Rotate(inverseFoot, goal.m_X.t - foot.t);
        const float distance = VectorLength(displacement);
        float4 turn = NormalizeQuaternion(QuaternionMultiply(inverseFoot, goal.m_X.q));
        float4 angles = ArcTangentAngles(turn);
        const float angle = VectorLength(angles);

        if (distance > 0.0f)
        {
            float footSpeed = leftSide ? motion.m_LeftFootSpeedT : motion.m_RightFootSpeedT;
            displacement = AllowedShare(rootSpeedT + footSpeed, kLeastFootTranslationSpeed,
                                        kFastFootTranslationSpeed, distance / dt) *
                           displacement;
        }
        if (angle > 0.0f)
        {
            float footSpeed = leftSide ? motion.m_LeftFootSpeedQ : motion.m_RightFootSpeedQ;
            angles = AllowedShare(rootSpeedQ + footSpeed, kLeastFootRotationSpeed, kFastFootRotationSpeed,
                                  angle / dt) *
                     angles;
            float4 tangent = HalfAngleTangent(WrapAngle(angles));
            turn = NormalizeQuaternion({tangent.x, tangent.y, tangent.z, 1.0f});
        }
        foot.t = foot.t + Rotate(foot.q, foot.s * displacement);
        foot.q = NormalizeQuaternion(QuaternionMultiply(foot.q, turn));
        goal.m_X = foot;
    }

    const float spacing = (leftSide ? -1.0f : 1.0f) * human.m_Scale * human.m_FeetSpacing;
    float4 spread = Rotate(goal.m_X.q, {0.0f, 0.0f, spacing, 0.0f});
    spread.y = 0.0f;
    goal.m_X.t = goal.m_X.t + avatar.s * spread;
}
} // namespace vantor
