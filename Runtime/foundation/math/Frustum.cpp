/*
 * Computes the corners of frustums, of slices between their near and far planes, and of spot light
 * pyramids, with each ring of four in the same order.
 */
#include "Runtime/foundation/math/Frustum.h"

#include "Runtime/foundation/math/Matrix4x4.h"

#include <cmath>

void GetFrustumCorners(const Matrix4x4f& inverseViewProjection, Vector3f out[8])
{
    static const float kRingX[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
    static const float kRingY[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
    const Matrix4x4f& m = inverseViewProjection;
    for (int i = 0; i < 8; ++i)
    {
        Vector3f ndc(kRingX[i % 4], kRingY[i % 4], i < 4 ? -1.0f : 1.0f);
        Vector3f p = m.MultiplyPoint3(ndc);
        // The w row of the product, needed to undo the perspective by division.
        float w = m.Get(3, 0) * ndc.x + m.Get(3, 1) * ndc.y + m.Get(3, 2) * ndc.z + m.Get(3, 3);
        out[i] = std::fabs(w) > 1e-7f ? p / w : Vector3f(0.0f, 0.0f, 0.0f);
    }
}

void GetFrustumSliceCorners(const Vector3f corners[8], float a, float b, Vector3f out[8])
{
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f& nearCorner = corners[i];
        const Vector3f& farCorner = corners[i + 4];
        // With depths 1 and 101, a = 0.25 gives 26. out must not be the corners array, since this
        // write would change nearCorner before the next line reads it.
        out[i] = farCorner * a + nearCorner * (1.0f - a);
        out[i + 4] = farCorner * b + nearCorner * (1.0f - b);
    }
}

void GetSpotLightPyramid(const Matrix4x4f& m, float range, float k, Vector3f out[5])
{
    static const float kSignX[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
    static const float kSignY[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
    // Range 10 with k = 2 spreads the base by 5; k must not be 0.
    float spread = range / k;
    Vector3f apex = m.GetPosition();
    Vector3f baseCentre = apex + m.GetAxisZ() * range;
    out[0] = apex;
    for (int i = 0; i < 4; ++i)
        out[i + 1] = baseCentre + (m.GetAxisX() * kSignX[i] + m.GetAxisY() * kSignY[i]) * spread;
}
