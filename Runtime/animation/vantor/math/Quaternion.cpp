#include "Runtime/animation/vantor/math/Quaternion.h"

#include <cmath>
#include <xmmintrin.h>

namespace vantor
{
float4 SignAligned(const float4& q, const float4& r)
{
    return std::signbit(Dot(q, r)) ? -q : q;
}

float4 NormalizeQuaternion(const float4& q)
{
    float squared = Dot(q, q);
    if (!(squared > 0.0f) || std::isinf(squared))
        return kIdentityQuaternion;
    float estimate = _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(squared)));
    for (int step = 0; step < 2; ++step)
        estimate = estimate * (3.0f - squared * estimate * estimate) * 0.5f;
    return estimate * q;
}

float4 ScaledQuaternion(const float4& q, float w)
{
    return NormalizeQuaternion({w * q.x, w * q.y, w * q.z, q.w});
}
} // namespace vantor
