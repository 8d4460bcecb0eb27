#include "Runtime/foundation/math/AABBTransforms.h"
#include "Runtime/foundation/math/BoundingSphere.h"
#include "Runtime/foundation/math/Frustum.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/MatrixInversion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

const Quaternionf kRotation = Normalize(Quaternionf(0.2f, -0.4f, 0.3f, 0.8f));
} // namespace

TEST(GeometryBounds, CornerOrders)
{
    Vector3f corners[8];
    GetAABBCorners(AABB(Vector3f(0, 0, 0), Vector3f(1, 2, 3)), corners);
    EXPECT_EQ(corners[0], Vector3f(-1, -2, -3));
    EXPECT_EQ(corners[1], Vector3f(1, -2, -3));
    EXPECT_EQ(corners[2], Vector3f(-1, 2, -3));
    EXPECT_EQ(corners[6], Vector3f(-1, 2, 3));

    GetMinMaxAABBCorners(MinMaxAABB(Vector3f(-1, -2, -3), Vector3f(1, 2, 3)), corners);
    EXPECT_EQ(corners[2], Vector3f(1, 2, -3));
    EXPECT_EQ(corners[3], Vector3f(-1, 2, -3));
    EXPECT_EQ(corners[7], Vector3f(-1, 2, 3));
}

TEST(GeometryBounds, BoxTransformsAgree)
{
    const AABB box(Vector3f(1, 2, 3), Vector3f(0.5f, 1, 2));
    Matrix4x4f m;
    m.SetTranslationRotation(Vector3f(-4, 5, 6), kRotation);

    AABB fast;
    TransformAABB(box, m, fast);
    AABB slow;
    TransformAABBSlow(box, m, slow);
    ExpectNear(fast.m_Center, slow.m_Center, 1e-5f);
    ExpectNear(fast.m_Extent, slow.m_Extent, 1e-5f);

    MinMaxAABB minMax;
    TransformMinMaxAABB(MinMaxAABB(box.GetMin(), box.GetMax()), m, minMax);
    ExpectNear(minMax.m_Min, slow.GetMin(), 1e-5f);
    ExpectNear(minMax.m_Max, slow.GetMax(), 1e-5f);

    AABB byPositionRotation;
    TransformAABBByPositionRotation(box, Vector3f(-4, 5, 6), kRotation, byPositionRotation);
    ExpectNear(byPositionRotation.m_Center, fast.m_Center, 1e-5f);
    ExpectNear(byPositionRotation.m_Extent, fast.m_Extent, 1e-5f);

    // The inverse brings the centre back; the extents are those of the box turned back.
    AABB back;
    InverseTransformAABBByPositionRotation(byPositionRotation, Vector3f(-4, 5, 6), kRotation, back);
    ExpectNear(back.m_Center, box.m_Center, 1e-5f);
    Matrix4x4f inverse;
    InvertMatrixGeneral(m, inverse);
    AABB expectedBack;
    TransformAABB(byPositionRotation, inverse, expectedBack);
    ExpectNear(back.m_Extent, expectedBack.m_Extent, 1e-5f);
}

TEST(GeometryBounds, FrustumCornersLieOnTheNearAndFarPlanes)
{
    Matrix4x4f projection;
    projection.SetPerspective(90.0f, 1.0f, 1.0f, 10.0f);
    Matrix4x4f inverse;
    ASSERT_TRUE(InvertMatrixGeneral(projection, inverse));
    Vector3f corners[8];
    GetFrustumCorners(inverse, corners);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(corners[i].z, -1.0f, 1e-5f) << i;
        EXPECT_NEAR(corners[i + 4].z, -10.0f, 1e-4f) << i;
    }
    ExpectNear(corners[0], Vector3f(-1, -1, -1), 1e-5f);
    ExpectNear(corners[2], Vector3f(1, 1, -1), 1e-5f);
    ExpectNear(corners[5], Vector3f(10, -10, -10), 1e-4f);

    // A corner whose w is zero becomes the origin: here w = 1 + x, zero for x = -1.
    Matrix4x4f degenerate;
    degenerate.SetIdentity();
    degenerate.Get(3, 0) = 1.0f;
    GetFrustumCorners(degenerate, corners);
    EXPECT_EQ(corners[0], Vector3f(0, 0, 0));
    ExpectNear(corners[1], Vector3f(0.5f, -0.5f, -0.5f), 1e-7f);

    // Slices interpolate from the near to the far corner.
    GetFrustumCorners(inverse, corners);
    Vector3f slice[8];
    GetFrustumSliceCorners(corners, 0.0f, 0.5f, slice);
    EXPECT_EQ(slice[0], corners[0]);
    ExpectNear(slice[6], (corners[2] + corners[6]) * 0.5f, 1e-5f);
}

TEST(GeometryBounds, SpotLightPyramid)
{
    Matrix4x4f m;
    m.SetTranslation(Vector3f(1, 2, 3));
    Vector3f pyramid[5];
    GetSpotLightPyramid(m, 4.0f, 2.0f, pyramid);
    EXPECT_EQ(pyramid[0], Vector3f(1, 2, 3));
    EXPECT_EQ(pyramid[1], Vector3f(-1, 0, 7));
    EXPECT_EQ(pyramid[2], Vector3f(3, 0, 7));
    EXPECT_EQ(pyramid[3], Vector3f(3, 4, 7));
    EXPECT_EQ(pyramid[4], Vector3f(-1, 4, 7));
}

TEST(GeometryBounds, SpheresAroundCornersAndPoints)
{
    const Vector3f centre(1, 2, 3);
    const Vector3f onSphere[4] = {centre + Vector3f(5, 0, 0), centre + Vector3f(0, 5, 0),
                                  centre + Vector3f(0, 0, 5), centre + Vector3f(-5, 0, 0)};
    Vector3f foundCentre;
    float radius = 0.0f;
    CircumscribedSphere(onSphere, foundCentre, radius);
    ExpectNear(foundCentre, centre, 1e-5f);
    EXPECT_NEAR(radius, 5.0f, 1e-5f);

    // Corners 5 and 7 close to the middle of corners 0 and 3: the sphere on 0 and 3 holds them.
    Vector3f handMade[8];
    handMade[0] = Vector3f(0, -10, 0);
    handMade[3] = Vector3f(0, 10, 0);
    handMade[5] = Vector3f(1, 0, 0);
    handMade[7] = Vector3f(-1, 0, 0);
    GetFrustumSliceBoundingSphere(handMade, foundCentre, radius);
    EXPECT_EQ(foundCentre, Vector3f(0, 0, 0));
    EXPECT_EQ(radius, 10.0f);

    // Frustum slices (the far diagonal's sphere, and for a narrow view the sphere through four corners):
    // every corner the sphere is built from lies inside it.
    Matrix4x4f projection;
    struct Case
    {
        float fieldOfView;
        float nearFraction;
        float farFraction;
    };
    const Case cases[] = {
        {60.0f, 0.0f, 0.1f}, {60.0f, 0.0f, 1.0f}, {170.0f, 0.9f, 1.0f}, {10.0f, 0.0f, 1.0f}};
    for (const Case& c : cases)
    {
        projection.SetPerspective(c.fieldOfView, 1.5f, 1.0f, 100.0f);
        Matrix4x4f inverse;
        ASSERT_TRUE(InvertMatrixGeneral(projection, inverse));
        Vector3f corners[8];
        GetFrustumCorners(inverse, corners);
        Vector3f slice[8];
        GetFrustumSliceCorners(corners, c.nearFraction, c.farFraction, slice);
        GetFrustumSliceBoundingSphere(slice, foundCentre, radius);
        for (int i : {0, 3, 5, 7})
            EXPECT_LE(Magnitude(slice[i] - foundCentre), radius * 1.0001f)
                << c.fieldOfView << " corner " << i;
    }
}
