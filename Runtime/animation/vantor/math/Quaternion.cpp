/*
 * Aligns, normalises and weights quaternions; weighting relies on the normalisation's fallback to
 * the identity.
 */
#include "Runtime/animation/vantor/math/Quaternion.h"

#include "Runtime/animation/vantor/math/FastMath.h"

#include <cmath>

namespace vantor
{
float4 SignAligned(const float4& q, const float4& r)
{
    return std::signbit(Dot(q, r)) ? -q : q;
}

float4 NormalizeQuaternion(const float4& q)
{
    float squared = Dot(q, q);
    // The negated test also catches NaN, and a squared length that overflowed takes the identity
    // too.
    if (!(squared > 0.0f) || std::isinf(squared))
        return kIdentityQuaternion;
    return ReciprocalSquareRootEstimate(squared) * q;
}

float4 ScaledQuaternion(const float4& q, float w)
{
    return NormalizeQuaternion({w * q.x, w * q.y, w * q.z, q.w});
}
} // namespace vantor
