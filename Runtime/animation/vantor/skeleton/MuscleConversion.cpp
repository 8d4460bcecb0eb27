#include "Runtime/animation/vantor/skeleton/MuscleConversion.h"

#include "Runtime/animation/vantor/math/FastMath.h"
#include "Runtime/animation/vantor/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace vantor
{
namespace
{
// Axes types: how a joint-frame rotation splits into three angles.
constexpr uint32_t kSwingAfterTwist = 1;
constexpr uint32_t kTwistAfterSwing = 2;
constexpr uint32_t kEulerZYX = 3;

// A half angle a little under pi/2, where the fast cosine is still above 0.
constexpr float kHalfAngleLimit = 1.57079542f;
// Stands in for a joint-frame w of exactly 0 so that the tangents stay finite.
constexpr float kSmallestW = 0.000001f;
// |x z - y w| at or above this is the gimbal lock of the Euler split (y at -+pi/2).
constexpr float kEulerPoleTest = 0.4999989867f;

template <typename PerAxis> float4 ForEachAxis(const float4& a, const float4& b, const float4& c, PerAxis f)
{
    return {f(a.x, b.x, c.x), f(a.y, b.y, c.y), f(a.z, b.z, c.z), 0.0f};
}

float AxisAngleToMuscle(float angle, float min, float max)
{
    if (angle < 0.0f)
        return min < 0.0f ? -angle / min : (min > 0.0f ? angle : 0.0f);
    return max > 0.0f ? angle / max : (max < 0.0f ? angle : 0.0f);
}

float AxisMuscleToAngle(float muscle, float min, float max)
{
    if (muscle < 0.0f)
        return min < 0.0f ? -muscle * min : (min > 0.0f ? muscle : 0.0f);
    return max > 0.0f ? muscle * max : (max < 0.0f ? muscle : 0.0f);
}

float AxisWrapAngle(float angle)
{
    float size = std::fabs(angle);
    float turns = std::trunc(size / kTwoPi + 0.5f);
    float wrapped = size - kTwoPi * turns;
    return angle < 0.0f ? -wrapped : wrapped;
}

float AxisHalfAngleTangent(float angle)
{
    float half = std::clamp(angle * 0.5f, -kHalfAngleLimit, kHalfAngleLimit);
    return FastSin(half) / FastCos(half);
}

// The tangents with their signs flipped where the sign bit of the axes' sign is set (-0 included).
float4 ApplyAxesSign(const float4& tangent, const float4& sign)
{
    return {std::signbit(sign.x) ? -tangent.x : tangent.x, std::signbit(sign.y) ? -tangent.y : tangent.y,
            std::signbit(sign.z) ? -tangent.z : tangent.z, 0.0f};
}

// w, or a tiny positive stand-in for a w of exactly 0.
float NonZeroW(float w)
{
    return w == 0.0f ? kSmallestW : w;
}

// The three angles of a joint-frame rotation (x applied first, then y, then z), with the fast atan2 and asin.
float4 EulerAnglesOf(const float4& q)
{
    float x = q.x, y = q.y, z = q.z, w = q.w;
    float test = x * z - y * w;
    if (test >= kEulerPoleTest)
        return {FastAtan2(x * w - y * z, -x * z - y * w), -kHalfPi, 0.0f, 0.0f};
    if (test <= -kEulerPoleTest)
        return {FastAtan2(x * y - z * w, y * y + w * w - 0.5f), kHalfPi, 0.0f, 0.0f};
    return {FastAtan2(x * w + y * z, z * z + w * w - 0.5f), FastAsin(2.0f * (y * w - x * z)),
            FastAtan2(x * y + z * w, x * x + w * w - 0.5f), 0.0f};
}

// Rz (z) Ry (y) Rx (x).
float4 EulerRotation(const float4& angle)
{
    float4 rx{FastSin(angle.x * 0.5f), 0.0f, 0.0f, FastCos(angle.x * 0.5f)};
    float4 ry{0.0f, FastSin(angle.y * 0.5f), 0.0f, FastCos(angle.y * 0.5f)};
    float4 rz{0.0f, 0.0f, FastSin(angle.z * 0.5f), FastCos(angle.z * 0.5f)};
    return QuaternionMultiply(rz, QuaternionMultiply(ry, rx));
}

// The joint-frame rotation of half-angle tangents: swing after twist, twist after swing, or both at once.
float4 RotationOfTangents(const float4& t, uint32_t type)
{
    float4 twist{t.x, 0.0f, 0.0f, 1.0f};
    float4 swing{0.0f, t.y, t.z, 1.0f};
    if (type == kSwingAfterTwist)
        return NormalizeQuaternion(QuaternionMultiply(swing, twist));
    if (type == kTwistAfterSwing)
        return NormalizeQuaternion(QuaternionMultiply(twist, swing));
    return NormalizeQuaternion({t.x, t.y, t.z, 1.0f});
}

float TwiceAtan(float tangent)
{
    return 2.0f * std::atan(tangent);
}
} // namespace

float4 JointFrameTangents(const float4& q, uint32_t type)
{
    float w = NonZeroW(q.w);
    float a = q.x / w, b = q.y / w, c = q.z / w;
    float denominator = 1.0f + a * a;
    if (type == kSwingAfterTwist)
        return {a, (b - a * c) / denominator, (c + a * b) / denominator, 0.0f};
    if (type == kTwistAfterSwing)
        return {a, (b + a * c) / denominator, (c - a * b) / denominator, 0.0f};
    return {a, b, c, 0.0f};
}

float4 AngleToMuscle(const float4& angle, const float4& min, const float4& max)
{
    return ForEachAxis(angle, min, max, AxisAngleToMuscle);
}

float4 MuscleToAngle(const float4& muscle, const float4& min, const float4& max)
{
    return ForEachAxis(muscle, min, max, AxisMuscleToAngle);
}

float4 WrapAngle(const float4& angle)
{
    return {AxisWrapAngle(angle.x), AxisWrapAngle(angle.y), AxisWrapAngle(angle.z), 0.0f};
}

float4 HalfAngleTangent(const float4& angle)
{
    return {AxisHalfAngleTangent(angle.x), AxisHalfAngleTangent(angle.y), AxisHalfAngleTangent(angle.z),
            0.0f};
}

float4 AxesRotationToMuscles(const Axes& axes, const float4& q)
{
    float4 joint =
        NormalizeQuaternion(QuaternionMultiply(QuaternionMultiply(Conjugate(axes.m_PreQ), q), axes.m_PostQ));
    if (axes.m_Type == kEulerZYX)
        return AngleToMuscle(EulerAnglesOf(joint), axes.m_Limit.m_Min, axes.m_Limit.m_Max);
    float4 tangent = ApplyAxesSign(JointFrameTangents(joint, axes.m_Type), axes.m_Sgn);
    float4 angle{TwiceAtan(tangent.x), TwiceAtan(tangent.y), TwiceAtan(tangent.z), 0.0f};
    return AngleToMuscle(angle, axes.m_Limit.m_Min, axes.m_Limit.m_Max);
}

float4 AxesMusclesToRotation(const Axes& axes, const float4& muscles)
{
    float4 angle = MuscleToAngle(muscles, axes.m_Limit.m_Min, axes.m_Limit.m_Max);
    float4 joint;
    if (axes.m_Type == kEulerZYX)
        joint = EulerRotation(angle);
    else
        joint =
            RotationOfTangents(ApplyAxesSign(HalfAngleTangent(WrapAngle(angle)), axes.m_Sgn), axes.m_Type);
    return NormalizeQuaternion(
        QuaternionMultiply(QuaternionMultiply(axes.m_PreQ, joint), Conjugate(axes.m_PostQ)));
}

float4 RotationToMuscles(const Skeleton& skeleton, const SkeletonPose& pose, int32_t node)
{
    const float4& q = pose.m_X[node].q;
    int32_t axesId = skeleton.m_Node[node].m_AxesId;
    if (axesId < 0)
    {
        float w = NonZeroW(q.w);
        return {q.x / w, q.y / w, q.z / w, 0.0f};
    }
    return AxesRotationToMuscles(skeleton.m_AxesArray[axesId], q);
}

void MusclesToRotation(const Skeleton& skeleton, SkeletonPose& pose, const float4& muscles, int32_t node)
{
    int32_t axesId = skeleton.m_Node[node].m_AxesId;
    pose.m_X[node].q = axesId < 0 ? NormalizeQuaternion({muscles.x, muscles.y, muscles.z, 1.0f})
                                  : AxesMusclesToRotation(skeleton.m_AxesArray[axesId], muscles);
}
} // namespace vantor
