/*
 * Interpolates between two rotations by weighting their components with sines of the angle between
 * them, or linearly when that angle is small.
 */
#include "Runtime/foundation/math/Quaternion.h"

Quaternionf Slerp(const Quaternionf& a, const Quaternionf& target, float t)
{
    // The target on the same hemisphere as a.
    Quaternionf b = target;
    float d = Dot(a, b);
    // q and -q are the same rotation, so negating b shortens the arc without changing the target.
    if (d < 0.0f)
    {
        b = Quaternionf(-b.x, -b.y, -b.z, -b.w);
        d = -d;
    }

    // At 0.95 the angle is about 18 degrees; nearer to 1 sinAngle tends to 0 and the divisions
    // lose precision.
    if (d < 0.95f)
    {
        float angle = std::acos(d);
        float sinAngle = std::sin(angle);
        float weightA = std::sin((1.0f - t) * angle);
        float weightB = std::sin(t * angle);
        return Quaternionf(
            (a.x * weightA + b.x * weightB) / sinAngle, (a.y * weightA + b.y * weightB) / sinAngle,
            (a.z * weightA + b.z * weightB) / sinAngle, (a.w * weightA + b.w * weightB) / sinAngle);
    }

    Quaternionf blend(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t);
    return Normalize(blend);
}
