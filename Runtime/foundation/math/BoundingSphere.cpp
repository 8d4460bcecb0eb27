/*
 * Finds a sphere around corners 0, 3, 5 and 7 of a frustum slice. It first tries spheres whose
 * diameter joins two of them, then falls back on the sphere through all four points.
 */
#include "Runtime/foundation/math/BoundingSphere.h"

#include "Runtime/foundation/math/Matrix4x4.h"

#include <cmath>

void GetFrustumSliceBoundingSphere(const Vector3f corners[8], Vector3f& center, float& radius)
{
    Vector3f farCentre = (corners[5] + corners[7]) * 0.5f;
    float farRadius2 = SqrMagnitude(corners[5] - farCentre);
    // Corner 7 is as far from the midpoint as corner 5, so only the other two need a test.
    if (SqrMagnitude(corners[0] - farCentre) <= farRadius2 &&
        SqrMagnitude(corners[3] - farCentre) <= farRadius2)
    {
        center = farCentre;
        radius = std::sqrt(farRadius2);
        return;
    }

    Vector3f nearCentre = (corners[0] + corners[3]) * 0.5f;
    float nearRadius2 = SqrMagnitude(corners[0] - nearCentre);
    if (SqrMagnitude(corners[5] - nearCentre) <= nearRadius2 &&
        SqrMagnitude(corners[7] - nearCentre) <= nearRadius2)
    {
        center = nearCentre;
        radius = std::sqrt(nearRadius2);
        return;
    }

    const Vector3f fourCorners[4] = {corners[0], corners[3], corners[5], corners[7]};
    CircumscribedSphere(fourCorners, center, radius);
}

void CircumscribedSphere(const Vector3f points[4], Vector3f& center, float& radius)
{
    // One row per point; the columns named by each determinant below.
    float sqrLengths[4];
    for (int i = 0; i < 4; ++i)
        sqrLengths[i] = SqrMagnitude(points[i]);

    auto determinant = [&](auto column0, auto column1, auto column2, auto column3)
    {
        Matrix4x4f m;
        for (int i = 0; i < 4; ++i)
        {
            m.Get(i, 0) = column0(i);
            m.Get(i, 1) = column1(i);
            m.Get(i, 2) = column2(i);
            m.Get(i, 3) = column3(i);
        }
        return m.GetDeterminant();
    };
    auto x = [&](int i) { return points[i].x; };
    auto y = [&](int i) { return points[i].y; };
    auto z = [&](int i) { return points[i].z; };
    auto sqr = [&](int i) { return sqrLengths[i]; };
    auto one = [](int) { return 1.0f; };

    // Each point satisfies |p|^2 = 2 center.p + k, where k = radius^2 - |center|^2: four linear
    // equations solved by Cramer's rule. The shared denominator a is zero for coplanar points, so
    // callers must not pass them.
    double a = determinant(x, y, z, one);
    double dx = determinant(sqr, y, z, one);
    double dy = determinant(x, sqr, z, one);
    double dz = determinant(x, y, sqr, one);
    double c = determinant(sqr, x, y, z);

    center = Vector3f(static_cast<float>(dx * 0.5 / a), static_cast<float>(dy * 0.5 / a),
                      static_cast<float>(dz * 0.5 / a));
    // With sqr as the first column instead of the last, the determinant changes sign, so c / a is
    // -k. Points (1,0,0), (-1,0,0), (0,1,0) and (0,0,1) give centre 0, c / a = -1 and radius 1.
    radius = std::sqrt(SqrMagnitude(center) - static_cast<float>(c / a));
}
