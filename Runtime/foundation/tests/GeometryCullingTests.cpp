#include "Runtime/foundation/math/PlaneCulling.h"
#include "Runtime/foundation/tests/KernelLevels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
// The inward planes of the box [-1, 1]^3: a frustum-like set of six.
const Plane kCube[6] = {
    Plane(Vector3f(1, 0, 0), 1),  Plane(Vector3f(-1, 0, 0), 1), Plane(Vector3f(0, 1, 0), 1),
    Plane(Vector3f(0, -1, 0), 1), Plane(Vector3f(0, 0, 1), 1),  Plane(Vector3f(0, 0, -1), 1),
};
} // namespace

TEST(GeometryCulling, BoxesWhollyBehindOnePlaneAreRejected)
{
    struct Case
    {
        const char* name;
        AABB box;
        bool visible;
    };
    const Case cases[] = {
        {"inside", AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f)), true},
        {"straddling", AABB(Vector3f(1.2f, 0, 0), Vector3f(0.5f, 0.5f, 0.5f)), true},
        {"touching from outside", AABB(Vector3f(1.5f, 0, 0), Vector3f(0.5f, 0.5f, 0.5f)), true},
        {"outside", AABB(Vector3f(1.6f, 0, 0), Vector3f(0.5f, 0.5f, 0.5f)), false},
        {"outside below", AABB(Vector3f(0, -3, 0), Vector3f(1, 1, 1)), false},
    };
    OptimizedPlaneGroup groups[2];
    int prepared = PrepareOptimizedPlanes(kCube, 6, groups);
    for (const Case& c : cases)
    {
        EXPECT_EQ(IntersectAABBPlaneBounds(c.box, kCube, 6), c.visible) << c.name;
        EXPECT_EQ(IntersectAABBFrustumFull(c.box, kCube), c.visible) << c.name;
        EXPECT_EQ(IntersectAABBPlaneBoundsOptimized(c.box, groups, prepared), c.visible) << c.name;
        EXPECT_EQ(IntersectAABBPlaneBoundsMasked(c.box, kCube, 0x3F), c.visible) << c.name;
    }
    EXPECT_TRUE(IntersectAABBPlaneBounds(cases[3].box, kCube, 0));
}

TEST(GeometryCulling, MaskSelectsThePlanesToTest)
{
    const AABB behindPlaneZero(Vector3f(-5, 0, 0), Vector3f(1, 1, 1));
    EXPECT_TRUE(IntersectAABBPlaneBoundsMasked(behindPlaneZero, kCube, 0));
    EXPECT_TRUE(IntersectAABBPlaneBoundsMasked(behindPlaneZero, kCube, 0x3E));
    EXPECT_FALSE(IntersectAABBPlaneBoundsMasked(behindPlaneZero, kCube, 0x01));

    // Bit 31 is the last plane of 32; the walk over the bits still ends.
    std::vector<Plane> planes(32, Plane(Vector3f(0, 1, 0), 100.0f));
    planes[31] = kCube[1];
    const AABB farRight(Vector3f(5, 0, 0), Vector3f(1, 1, 1));
    EXPECT_FALSE(IntersectAABBPlaneBoundsMasked(farRight, planes.data(), 0x80000000u));
    EXPECT_TRUE(IntersectAABBPlaneBoundsMasked(farRight, planes.data(), 0x7FFFFFFFu));
}

TEST(GeometryCulling, PreparedGroupsRepeatTheLastPlane)
{
    OptimizedPlaneGroup groups[2];
    EXPECT_EQ(PrepareOptimizedPlanes(kCube, 6, groups), 8);
    EXPECT_EQ(groups[0].x[0], 1.0f);
    EXPECT_EQ(groups[0].y[2], 1.0f);
    for (int lane = 1; lane < 4; ++lane)
    {
        EXPECT_EQ(groups[1].z[lane], -1.0f);
        EXPECT_EQ(groups[1].d[lane], 1.0f);
    }
    EXPECT_EQ(groups[1].z[0], 1.0f);
    EXPECT_EQ(PrepareOptimizedPlanes(kCube, 4, groups), 4);
}

TEST(GeometryCulling, FourPlanesAtATimeAgreeWithOneAtATime)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    std::uniform_real_distribution<float> size(0.0f, 2.0f);
    for (int trial = 0; trial < 200; ++trial)
    {
        std::vector<Plane> planes;
        int count = 1 + trial % 9;
        for (int i = 0; i < count; ++i)
            planes.push_back(Plane(Vector3f(value(random), value(random), value(random)), value(random)));
        std::vector<OptimizedPlaneGroup> groups((count + 3) / 4);
        int prepared = PrepareOptimizedPlanes(planes.data(), count, groups.data());
        AABB box(Vector3f(value(random), value(random), value(random)),
                 Vector3f(size(random), size(random), size(random)));
        EXPECT_EQ(IntersectAABBPlaneBoundsOptimized(box, groups.data(), prepared),
                  IntersectAABBPlaneBounds(box, planes.data(), count))
            << trial;

        Sphere sphere(box.m_Center, size(random));
        bool sphereVisible = true;
        for (const Plane& plane : planes)
            sphereVisible = sphereVisible && !(plane.GetDistanceToPoint(sphere.center) < -sphere.radius);
        EXPECT_EQ(IntersectSpherePlaneBoundsOptimized(sphere, groups.data(), prepared), sphereVisible)
            << trial;
    }
}

TEST(GeometryCulling, CollectingBoxesInsidePlaneGroupsKeepsTheInsideIndicesOfTheRange)
{
    // Up to 13 planes: no group, the kept-in-registers forms of one to three groups and the general form, at
    // each instruction set level the processor has.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    std::uniform_real_distribution<float> size(0.0f, 2.0f);
    std::vector<AABB> boxes;
    for (int i = 0; i < 64; ++i)
        boxes.push_back(AABB(Vector3f(value(random), value(random), value(random)),
                             Vector3f(size(random), size(random), size(random))));
    for (int count = 0; count <= 13; ++count)
    {
        std::vector<Plane> planes;
        for (int i = 0; i < count; ++i)
            planes.push_back(Plane(Vector3f(value(random), value(random), value(random)), value(random)));
        std::vector<OptimizedPlaneGroup> groups((count + 3) / 4 + 1);
        const int prepared = PrepareOptimizedPlanes(planes.data(), count, groups.data());
        // A range starting inside the array, ending before its last box.
        const int32_t start = 5;
        const int32_t length = 50;
        std::vector<int32_t> expected;
        for (int32_t index = start; index < start + length; ++index)
            if (IntersectAABBPlaneBounds(boxes[index], planes.data(), count))
                expected.push_back(index);
        std::vector<int32_t> collected(length, -1);
        const int32_t kept = CollectAABBsInsidePlaneGroups(boxes.data(), start, length, groups.data(),
                                                           prepared, collected.data());
        collected.resize(static_cast<size_t>(kept));
        EXPECT_EQ(collected, expected) << count << " planes";
    }
}

TEST(GeometryCulling, DistanceOutsidePlanesIsTheNearestViolation)
{
    const Plane planes[3] = {Plane(Vector3f(1, 0, 0), 0), Plane(Vector3f(0, 1, 0), 0),
                             Plane(Vector3f(0, 0, 1), 5)};
    // Behind the first plane by 3 and the second by 1.
    EXPECT_EQ(DistanceOutsidePlanes(Vector3f(-3, -1, 0), planes, 3), 1.0f);
    EXPECT_EQ(DistanceOutsidePlanes(Vector3f(2, 2, 2), planes, 3), 0.0f);
}
