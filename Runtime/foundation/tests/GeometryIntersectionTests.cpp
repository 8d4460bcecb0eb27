#include "Runtime/foundation/math/Barycentric.h"
#include "Runtime/foundation/math/BoundsIntersection.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/RayIntersection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const AABB kUnitBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
} // namespace

TEST(GeometryIntersection, BoxTestsTreatTouchingAsEachSays)
{
    // Touching along the face x = 1.
    const AABB touching(Vector3f(2, 0.5f, 0), Vector3f(1, 1, 1));
    const AABB apart(Vector3f(2.5f, 0, 0), Vector3f(1, 1, 1));
    const AABB overlapping(Vector3f(1.5f, 0, 0), Vector3f(1, 1, 1));
    struct Case
    {
        const char* name;
        const AABB& other;
        bool strict;
        bool inclusive;
    };
    const Case cases[] = {
        {"touching", touching, false, true},
        {"apart", apart, false, false},
        {"overlapping", overlapping, true, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IntersectAABBAABBStrict(kUnitBox, c.other), c.strict) << c.name;
        EXPECT_EQ(IntersectAABBAABB(kUnitBox, c.other), c.inclusive) << c.name;
        MinMaxAABB a(kUnitBox.GetMin(), kUnitBox.GetMax());
        MinMaxAABB b(c.other.GetMin(), c.other.GetMax());
        EXPECT_EQ(IntersectMinMaxAABB(a, b), c.inclusive) << c.name;
    }

    EXPECT_TRUE(kUnitBox.Contains(Vector3f(1, -1, 0.5f)));
    EXPECT_FALSE(kUnitBox.Contains(Vector3f(1.0001f, 0, 0)));
    EXPECT_TRUE(IsContainedInAABB(kUnitBox, kUnitBox));
    EXPECT_TRUE(IsContainedInAABB(AABB(Vector3f(0.5f, 0, 0), Vector3f(0.5f, 1, 1)), kUnitBox));
    EXPECT_FALSE(IsContainedInAABB(overlapping, kUnitBox));
}

TEST(GeometryIntersection, IntersectionOfMinMaxBoxesWritesOnlyOnOverlap)
{
    MinMaxAABB a(Vector3f(0, 0, 0), Vector3f(2, 2, 2));
    MinMaxAABB b(Vector3f(1, -1, 1), Vector3f(3, 1, 5));
    MinMaxAABB out;
    ASSERT_TRUE(IntersectionMinMaxAABB(a, b, out));
    EXPECT_EQ(out.m_Min, Vector3f(1, 0, 1));
    EXPECT_EQ(out.m_Max, Vector3f(2, 1, 2));

    MinMaxAABB untouched(Vector3f(7, 7, 7), Vector3f(8, 8, 8));
    EXPECT_FALSE(IntersectionMinMaxAABB(a, MinMaxAABB(Vector3f(3, 0, 0), Vector3f(4, 1, 1)), untouched));
    EXPECT_EQ(untouched.m_Min, Vector3f(7, 7, 7));
}

TEST(GeometryIntersection, PointToBoxDistances)
{
    Vector3f closest;
    float sqrDistance = -1.0f;
    ClosestPointAABB(Vector3f(3, 0.5f, -4), kUnitBox, closest, sqrDistance);
    EXPECT_EQ(closest, Vector3f(1, 0.5f, -1));
    EXPECT_EQ(sqrDistance, 13.0f);
    EXPECT_EQ(SqrDistancePointAABB(Vector3f(3, 0.5f, -4), kUnitBox), 13.0f);

    for (const Vector3f& inside : {Vector3f(0.25f, -0.5f, 0.75f), Vector3f(1, 1, -1)})
    {
        ClosestPointAABB(inside, kUnitBox, closest, sqrDistance);
        EXPECT_EQ(closest, inside);
        EXPECT_EQ(sqrDistance, 0.0f);
        EXPECT_EQ(SqrDistancePointAABB(inside, kUnitBox), 0.0f);
    }

    // A sphere that only touches the box does not intersect it.
    EXPECT_FALSE(IntersectSphereAABB(Sphere(Vector3f(3, 0, 0), 2.0f), kUnitBox));
    EXPECT_TRUE(IntersectSphereAABB(Sphere(Vector3f(3, 0, 0), 2.001f), kUnitBox));
}

TEST(GeometryIntersection, SphereAgainstTransformedBox)
{
    struct Case
    {
        const char* name;
        Matrix4x4f m;
        TransformType type;
        Sphere sphere;
        bool expected;
    };
    Matrix4x4f uniform;
    uniform.SetTranslationRotationScale(Vector3f(10, 0, 0), Quaternionf(0, 0, 0, 1), Vector3f(2, 2, 2));
    Matrix4x4f moved;
    moved.SetTranslation(Vector3f(0, 5, 0));
    Matrix4x4f stretched;
    stretched.SetScale(Vector3f(1, 4, 1));
    // A shear: the box's faces y = +-1 stay, its sides lean along x.
    Matrix4x4f sheared;
    sheared.SetBasis(Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(0, 0, 1));
    const Case cases[] = {
        // World box: centre (10, 0, 0), half size 2.
        {"uniform, near", uniform, TransformType::UniformScale, Sphere(Vector3f(13, 0, 0), 1.1f), true},
        {"uniform, far", uniform, TransformType::UniformScale, Sphere(Vector3f(13, 0, 0), 0.9f), false},
        {"no scale, near", moved, TransformType::NoScale, Sphere(Vector3f(0, 7, 0), 1.1f), true},
        {"no scale, far", moved, TransformType::NoScale, Sphere(Vector3f(0, 7, 0), 0.9f), false},
        // World box: half sizes (1, 4, 1).
        {"stretched, near", stretched, TransformType::NonUniformScale, Sphere(Vector3f(0, 4.5f, 0), 0.6f),
         true},
        {"stretched, far", stretched, TransformType::NonUniformScale, Sphere(Vector3f(0, 4.5f, 0), 0.4f),
         false},
        {"stretched, centre inside", stretched, TransformType::NonUniformScale,
         Sphere(Vector3f(0, 3, 0), 0.1f), true},
        // The top face y = 1 is 2 away from (0, 3, 0).
        {"sheared, near", sheared, TransformType::NonUniformScale, Sphere(Vector3f(0, 3, 0), 2.1f), true},
        {"sheared, far", sheared, TransformType::NonUniformScale, Sphere(Vector3f(0, 3, 0), 1.9f), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntersectSphereTransformedAABB(kUnitBox, c.m, c.type, c.sphere), c.expected) << c.name;
}

TEST(GeometryIntersection, RayAgainstBox)
{
    float tNear = 0.0f;
    float tFar = 0.0f;
    ASSERT_TRUE(IntersectRayAABB(Ray(Vector3f(-5, 0, 0), Vector3f(1, 0, 0)), kUnitBox, tNear, tFar));
    EXPECT_EQ(tNear, 4.0f);
    EXPECT_EQ(tFar, 6.0f);

    // From inside: a negative near distance.
    ASSERT_TRUE(IntersectRayAABB(Ray(Vector3f(0.5f, 0, 0), Vector3f(1, 0, 0)), kUnitBox, tNear, tFar));
    EXPECT_EQ(tNear, -1.5f);
    EXPECT_EQ(tFar, 0.5f);

    tNear = tFar = 42.0f;
    EXPECT_FALSE(IntersectRayAABB(Ray(Vector3f(5, 0, 0), Vector3f(1, 0, 0)), kUnitBox, tNear, tFar));
    EXPECT_FALSE(IntersectRayAABB(Ray(Vector3f(-5, 2, 0), Vector3f(1, 0, 0)), kUnitBox, tNear, tFar));
    EXPECT_EQ(tNear, 42.0f);
}

TEST(GeometryIntersection, RayAgainstTriangleHitsBothSides)
{
    const Vector3f a(0, 0, 0);
    const Vector3f b(1, 0, 0);
    const Vector3f c(0, 1, 0);
    float t = -1.0f;
    ASSERT_TRUE(IntersectRayTriangle(Ray(Vector3f(0.25f, 0.25f, 2), Vector3f(0, 0, -1)), a, b, c, t));
    EXPECT_EQ(t, 2.0f);
    ASSERT_TRUE(IntersectRayTriangle(Ray(Vector3f(0.25f, 0.25f, -3), Vector3f(0, 0, 1)), a, b, c, t));
    EXPECT_EQ(t, 3.0f);

    t = 42.0f;
    EXPECT_FALSE(IntersectRayTriangle(Ray(Vector3f(0.25f, 0.25f, 2), Vector3f(0, 0, 1)), a, b, c, t));
    EXPECT_FALSE(IntersectRayTriangle(Ray(Vector3f(0.75f, 0.75f, 2), Vector3f(0, 0, -1)), a, b, c, t));
    EXPECT_FALSE(IntersectRayTriangle(Ray(Vector3f(0.25f, 0.25f, 2), Vector3f(1, 0, 0)), a, b, c, t));
    EXPECT_EQ(t, 42.0f);
}

TEST(GeometryIntersection, RayAndSegmentAgainstPlane)
{
    const Plane floor(Vector3f(0, 1, 0), -1.0f); // y = 1
    float t = 42.0f;
    EXPECT_FALSE(IntersectRayPlane(Ray(Vector3f(0, 3, 0), Vector3f(1, 0, 0)), floor, t));
    EXPECT_EQ(t, 42.0f);

    ASSERT_TRUE(IntersectRayPlane(Ray(Vector3f(0, 3, 0), Vector3f(0, -1, 0)), floor, t));
    EXPECT_EQ(t, 2.0f);
    // The plane behind the origin: false, but t is written.
    EXPECT_FALSE(IntersectRayPlane(Ray(Vector3f(0, 3, 0), Vector3f(0, 1, 0)), floor, t));
    EXPECT_EQ(t, -2.0f);

    Vector3f crossing;
    ASSERT_TRUE(IntersectSegmentPlane(Vector3f(0, 0, 0), Vector3f(2, 4, 0), floor, crossing));
    EXPECT_EQ(crossing, Vector3f(0.5f, 1, 0));
    crossing = Vector3f(7, 7, 7);
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(0, 2, 0), Vector3f(0, 4, 0), floor, crossing));
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(0, 0, 0), Vector3f(5, 0, 0), floor, crossing));
    EXPECT_EQ(crossing, Vector3f(7, 7, 7));
}

TEST(GeometryIntersection, BarycentricCoordinatesInEachProjectionPlane)
{
    // Triangles facing x, y and z, so that each drops a different axis.
    const Vector3f triangles[3][3] = {
        {Vector3f(0, 0, 0), Vector3f(0, 2, 0), Vector3f(0, 0, 2)},
        {Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(0, 0, 2)},
        {Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(0, 2, 0)},
    };
    for (const auto& triangle : triangles)
    {
        for (const Vector3f& weights : {Vector3f(1, 0, 0), Vector3f(0.2f, 0.3f, 0.5f), Vector3f(0, 0, 1)})
        {
            Vector3f p = triangle[0] * weights.x + triangle[1] * weights.y + triangle[2] * weights.z;
            Vector4f result = BarycentricCoordinates3DTriangle(triangle, p);
            EXPECT_NEAR(result.x, weights.x, 1e-6f);
            EXPECT_NEAR(result.y, weights.y, 1e-6f);
            EXPECT_NEAR(result.z, weights.z, 1e-6f);
            EXPECT_EQ(std::fabs(result.w), 0.25f);
        }
    }
}
