#include "Runtime/foundation/math/BoxClippedHull.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/PolygonClipping.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const Plane kRightOfZero(Vector3f(1, 0, 0), 0.0f); // keeps x >= 0

// The corners of the box [-1, 1]^3 in ring order.
void CubeCorners(Vector3f corners[8])
{
    GetMinMaxAABBCorners(MinMaxAABB(Vector3f(-1, -1, -1), Vector3f(1, 1, 1)), corners);
}

bool Within(const Vector3f& p, const MinMaxAABB& box, float tolerance)
{
    for (int i = 0; i < 3; ++i)
    {
        if (p[i] < box.m_Min[i] - tolerance || p[i] > box.m_Max[i] + tolerance)
            return false;
    }
    return true;
}
} // namespace

TEST(GeometryClipping, ClipPolygonByPlane)
{
    Vector3f out[8];
    Vector3f created[8];
    uint8_t outCount = 99;
    uint8_t createdCount = 0;

    const Vector3f behind[3] = {Vector3f(-1, 0, 0), Vector3f(-2, 0, 0), Vector3f(-1, 1, 0)};
    EXPECT_FALSE(ClipPolygonByPlane(3, behind, kRightOfZero, outCount, out, createdCount, created));
    EXPECT_EQ(outCount, 0);

    const Vector3f inFront[3] = {Vector3f(1, 0, 0), Vector3f(2, 0, 0), Vector3f(1, 1, 0)};
    ASSERT_TRUE(ClipPolygonByPlane(3, inFront, kRightOfZero, outCount, out, createdCount, created));
    ASSERT_EQ(outCount, 3);
    EXPECT_EQ(out[0], inFront[1]);
    EXPECT_EQ(out[1], inFront[2]);
    EXPECT_EQ(out[2], inFront[0]);
    EXPECT_EQ(createdCount, 0);

    // A square straddling the plane keeps its right half; both crossings are new points.
    const Vector3f square[4] = {Vector3f(-1, -1, 0), Vector3f(1, -1, 0), Vector3f(1, 1, 0),
                                Vector3f(-1, 1, 0)};
    ASSERT_TRUE(ClipPolygonByPlane(4, square, kRightOfZero, outCount, out, createdCount, created));
    ASSERT_EQ(outCount, 4);
    EXPECT_EQ(out[0], Vector3f(0, -1, 0));
    EXPECT_EQ(out[1], Vector3f(1, -1, 0));
    EXPECT_EQ(out[2], Vector3f(1, 1, 0));
    EXPECT_EQ(out[3], Vector3f(0, 1, 0));
    ASSERT_EQ(createdCount, 2);
    EXPECT_EQ(created[0], Vector3f(0, -1, 0));
    EXPECT_EQ(created[1], Vector3f(0, 1, 0));

    const Vector3f segment[2] = {Vector3f(1, 0, 0), Vector3f(2, 0, 0)};
    outCount = 99;
    EXPECT_FALSE(ClipPolygonByPlane(2, segment, kRightOfZero, outCount, out, createdCount, created));
    EXPECT_EQ(outCount, 0);
}

TEST(GeometryClipping, ClippingStopsAtTheRoomGiven)
{
    const Vector3f square[4] = {Vector3f(-1, -1, 0), Vector3f(1, -1, 0), Vector3f(1, 1, 0),
                                Vector3f(-1, 1, 0)};
    Vector3f out[3];
    Vector3f created[1];
    uint8_t outCount = 0;
    uint8_t createdCount = 0;
    ASSERT_TRUE(
        ClipPolygonByPlaneWithin(4, square, kRightOfZero, outCount, out, 3, createdCount, created, 1));
    EXPECT_EQ(outCount, 3);
    EXPECT_EQ(createdCount, 1);
}

TEST(GeometryClipping, ProjectedBoundsOfClippedPolygons)
{
    Matrix4x4f projection;
    projection.SetPerspective(90.0f, 1.0f, 1.0f, 100.0f);
    const Plane nearPlane(Vector3f(0, 0, -1), -1.0f); // keeps z <= -1
    // A triangle reaching behind the near plane, and one far to the right and beyond the far plane.
    const Vector3f vertices[6] = {Vector3f(0, 0, -2), Vector3f(1, 0, -2), Vector3f(0, 0, 0),
                                  Vector3f(5, 0, -2), Vector3f(6, 1, -2), Vector3f(0, 0, -200)};
    const uint8_t counts[2] = {3, 3};
    MinMaxAABB bounds;
    ClipPolygonsProjectedBounds(vertices, counts, 2, nearPlane, projection, bounds);
    EXPECT_EQ(bounds.m_Min.x, 0.0f);
    EXPECT_EQ(bounds.m_Max.x, 1.0f); // 3 before the limit
    EXPECT_EQ(bounds.m_Min.y, 0.0f);
    EXPECT_NEAR(bounds.m_Max.y, 0.5f, 1e-6f);
    EXPECT_NEAR(bounds.m_Min.z, -1.0f, 1e-6f); // the crossings on the near plane
    EXPECT_GT(bounds.m_Max.z, 1.0f);           // z is not limited
}

TEST(GeometryClipping, HullOfAVolumeInsideTheBoxIsItsFacesExtruded)
{
    Vector3f corners[8];
    CubeCorners(corners);
    const MinMaxAABB box(Vector3f(-5, -5, -5), Vector3f(5, 5, 5));
    std::vector<Vector3f> points;
    CalculateBoxClippedHull(corners, Vector3f(0, -1, 0), box, points);
    // Six faces of four vertices, each vertex followed by its exit at the top of the box.
    ASSERT_EQ(points.size(), 48u);
    for (size_t i = 0; i < points.size(); i += 2)
    {
        EXPECT_TRUE(Within(points[i], MinMaxAABB(Vector3f(-1, -1, -1), Vector3f(1, 1, 1)), 0.0f));
        EXPECT_EQ(points[i + 1], Vector3f(points[i].x, 5.0f, points[i].z));
    }
}

TEST(GeometryClipping, HullKeepsOnlyThePartInsideTheBox)
{
    Vector3f corners[8];
    CubeCorners(corners);
    const MinMaxAABB box(Vector3f(0, 0, 0), Vector3f(5, 5, 5));
    std::vector<Vector3f> points;
    CalculateBoxClippedHull(corners, Vector3f(0, -1, 0), box, points);
    ASSERT_FALSE(points.empty());
    ASSERT_EQ(points.size() % 2, 0u);
    const MinMaxAABB clipped(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    bool cornerFound[8] = {};
    Vector3f clippedCorners[8];
    GetMinMaxAABBCorners(clipped, clippedCorners);
    for (size_t i = 0; i < points.size(); i += 2)
    {
        EXPECT_TRUE(Within(points[i], clipped, 1e-6f)) << i;
        EXPECT_EQ(points[i + 1].y, 5.0f);
        for (int c = 0; c < 8; ++c)
            cornerFound[c] = cornerFound[c] || points[i] == clippedCorners[c];
    }
    for (int c = 0; c < 8; ++c)
        EXPECT_TRUE(cornerFound[c]) << "corner " << c;
}

TEST(GeometryClipping, HullOfAVolumeOutsideTheBoxIsEmpty)
{
    Vector3f corners[8];
    CubeCorners(corners);
    std::vector<Vector3f> points = {Vector3f(7, 7, 7)};
    CalculateBoxClippedHull(corners, Vector3f(0, -1, 0), MinMaxAABB(Vector3f(3, 3, 3), Vector3f(5, 5, 5)),
                            points);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], Vector3f(7, 7, 7));
}
