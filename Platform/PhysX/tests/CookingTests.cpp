// Cooking convex hulls and triangle meshes into the kit's format, making meshes from it, and colliding with
// them: ray casts, overlaps, resting contacts and the mass properties of hulls.
#include "KitFixture.h"

#include "Platform/PhysX/PxConvexMesh.h"
#include "Platform/PhysX/PxCooking.h"
#include "Platform/PhysX/PxGeometryQuery.h"
#include "Platform/PhysX/PxRigidBodyExt.h"
#include "Platform/PhysX/PxTriangleMesh.h"
#include "Platform/PhysX/internal/RayTriangle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

namespace kit_tests
{
namespace
{
// Bytes written, then read back from the start.
class ByteStream : public PxOutputStream, public PxInputStream
{
public:
    // Appends and reports every byte as taken. Since reading has its own position, a stream just
    // written can be handed straight to the function that makes the mesh.
    PxU32 write(const void* src, PxU32 count) override
    {
        const auto* bytes = static_cast<const unsigned char*>(src);
        data.insert(data.end(), bytes, bytes + count);
        return count;
    }
    // Returns fewer bytes than asked for once the data runs short, and 0 at its end, without
    // failing. Cooked data that was cut off shows up as such a short read.
    PxU32 read(void* dest, PxU32 count) override
    {
        const PxU32 available = static_cast<PxU32>(data.size() - position);
        const PxU32 taken = std::min(count, available);
        std::memcpy(dest, data.data() + position, taken);
        position += taken;
        return taken;
    }

    std::vector<unsigned char> data;
    // Only read moves this. A test that wants to read the same bytes twice sets it back to 0
    // itself.
    size_t position = 0;
};

// Holds the cooking object and every mesh made through the helpers below, so a test may drop its
// mesh pointers. A mesh made directly from physics has to be added to the list by hand.
class CookingTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        cooking = PxCreateCooking(PX_PHYSICS_VERSION, *foundation, PxCookingParams(PxTolerancesScale()));
        ASSERT_NE(cooking, nullptr);
    }
    // Gives up the fixture's own references before the base fixture cleans up. Shapes that are
    // still alive hold references of their own, so their meshes outlast this.
    void TearDown() override
    {
        cooking->release();
        for (PxTriangleMesh* mesh : triangleMeshes)
            mesh->release();
        for (PxConvexMesh* mesh : convexMeshes)
            mesh->release();
        KitTest::TearDown();
    }

    // Returns null both when cooking refuses the points and when no mesh can be made from the
    // bytes; the error reports tell which. Only real meshes enter the list, as TearDown releases
    // each entry without a check.
    PxConvexMesh* cookHull(const std::vector<PxVec3>& points, PxU16 vertexLimit = 256)
    {
        PxConvexMeshDesc desc;
        desc.points.count = static_cast<PxU32>(points.size());
        desc.points.stride = sizeof(PxVec3);
        desc.points.data = points.data();
        desc.flags = PxConvexFlag::eCOMPUTE_CONVEX;
        desc.vertexLimit = vertexLimit;
        ByteStream stream;
        if (!cooking->cookConvexMesh(desc, stream))
            return nullptr;
        PxConvexMesh* mesh = physics->createConvexMesh(stream);
        if (mesh != nullptr)
            convexMeshes.push_back(mesh);
        return mesh;
    }
    // The indices are 16 bits wide whatever the flags say, and the flags given replace the
    // default. A caller that passes its own has to include e16_BIT_INDICES.
    PxTriangleMesh* cookTriangles(const std::vector<PxVec3>& points, const std::vector<PxU16>& indices,
                                  PxU16 flags = PxMeshFlag::e16_BIT_INDICES)
    {
        PxTriangleMeshDesc desc;
        desc.points.count = static_cast<PxU32>(points.size());
        desc.points.stride = sizeof(PxVec3);
        desc.points.data = points.data();
        // Three indices make a triangle; a remainder of one or two would be left out without
        // notice.
        desc.triangles.count = static_cast<PxU32>(indices.size() / 3);
        desc.triangles.stride = 3 * sizeof(PxU16);
        desc.triangles.data = indices.data();
        desc.flags = flags;
        ByteStream stream;
        if (!cooking->cookTriangleMesh(desc, stream))
            return nullptr;
        PxTriangleMesh* mesh = physics->createTriangleMesh(stream);
        if (mesh != nullptr)
            triangleMeshes.push_back(mesh);
        return mesh;
    }
    // A floor of two triangles facing up over [-1, 1] in X and Z, at y = 0.
    PxTriangleMesh* cookFloor()
    {
        return cookTriangles({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 2, 1, 0, 3, 2});
    }

    InlineDispatcher dispatcher;
    PxCooking* cooking = nullptr;
    std::vector<PxTriangleMesh*> triangleMeshes;
    std::vector<PxConvexMesh*> convexMeshes;
};

// The three low bits of the counter choose the sign on X, Y and Z: corner 5 is binary 101 and
// gives (1, -1, 1). The two points added after the corners lie inside the cube and must not become
// vertices of a hull.
std::vector<PxVec3> CubeCornersAndInside()
{
    std::vector<PxVec3> points;
    for (int corner = 0; corner < 8; ++corner)
        points.emplace_back(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f);
    points.emplace_back(0.0f, 0.0f, 0.0f);
    points.emplace_back(0.5f, -0.25f, 0.5f);
    return points;
}

// Picks low or high for each axis by one bit of the counter, so corner 6, binary 110, is (low.x,
// high.y, high.z).
std::vector<PxVec3> BoxCorners(const PxVec3& low, const PxVec3& high)
{
    std::vector<PxVec3> points;
    for (int corner = 0; corner < 8; ++corner)
        points.emplace_back(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                            corner & 4 ? high.z : low.z);
    return points;
}

// A prism over a regular polygon of the given corners and circumradius in XZ, from y = 0 to y = height.
std::vector<PxVec3> PrismCorners(int corners, PxReal radius, PxReal height)
{
    std::vector<PxVec3> points;
    for (int k = 0; k < corners; ++k)
    {
        // The angle is worked out in double and rounded only once, into the coordinates. Each
        // corner adds a bottom and a top point, so 24 corners make 48 points.
        const double angle = 2.0 * 3.14159265358979 * k / corners;
        const PxReal x = static_cast<PxReal>(radius * std::cos(angle));
        const PxReal z = static_cast<PxReal>(radius * std::sin(angle));
        points.emplace_back(x, 0.0f, z);
        points.emplace_back(x, height, z);
    }
    return points;
}

// The principal moments of the body's mass-space inertia, smallest first.
std::array<PxReal, 3> SortedPrincipal(const PxRigidDynamic& body)
{
    const PxVec3 inertia = body.getMassSpaceInertiaTensor();
    std::array<PxReal, 3> moments = {inertia.x, inertia.y, inertia.z};
    // Which axis carries which moment depends on how the tensor was brought to its principal axes.
    // Sorting lets two bodies, or a body and a formula, be compared without regard to that.
    std::sort(moments.begin(), moments.end());
    return moments;
}

// The inertia tensor in the body's frame, rebuilt from the principal moments and their axes.
std::array<std::array<double, 3>, 3> BodyFrameTensor(const PxRigidDynamic& body)
{
    const PxVec3 moments = body.getMassSpaceInertiaTensor();
    const PxQuat axes = body.getCMassLocalPose().q;
    std::array<std::array<double, 3>, 3> tensor{};
    for (int k = 0; k < 3; ++k)
    {
        PxVec3 unit(0.0f);
        unit[k] = 1.0f;
        // Column k of the rotation is the principal axis k in the body's frame. Adding moment
        // times axis times its transpose over all three gives R * diag(moments) * R^T, which
        // doesn't depend on the order or the signs of the axes. With a quarter turn about Z, the
        // first moment ends up in tensor[1][1].
        const PxVec3 axis = axes.rotate(unit);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                tensor[i][j] += moments[k] * axis[i] * axis[j];
    }
    return tensor;
}

// A seeded value in [low, high), the same on every platform.
PxReal Uniform(std::mt19937& random, PxReal low, PxReal high)
{
    // Dropping 8 of the 32 bits leaves 24, which a float holds exactly, and the division by 2^24
    // is exact too. The standard fixes the numbers mt19937 gives but not those of its
    // distributions, which is why none is used here.
    return low + (high - low) * static_cast<PxReal>(random() >> 8) / static_cast<PxReal>(1u << 24);
}

// A bumpy field of columns x rows cells in XZ, two triangles a cell, heights seeded.
void BumpyField(int columns, int rows, std::vector<PxVec3>& points, std::vector<PxU16>& indices)
{
    // Lays out (columns + 1) * (rows + 1) points row by row, half a unit apart. The seed is fixed,
    // so each call gives the same heights. The point count must fit in 16 bits; 50 x 20 cells need
    // 51 * 21 = 1071.
    std::mt19937 random(20261231);
    for (int row = 0; row <= rows; ++row)
        for (int column = 0; column <= columns; ++column)
            points.emplace_back(static_cast<PxReal>(column) * 0.5f, Uniform(random, -1.0f, 1.0f),
                                static_cast<PxReal>(row) * 0.5f);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
        {
            // Rows are one point longer than they have cells: with 50 columns, the point at column
            // 3 of row 2 is 2 * 51 + 3 = 105.
            const auto corner = [columns](int c, int r) { return static_cast<PxU16>(r * (columns + 1) + c); };
            const PxU16 a = corner(column, row), b = corner(column + 1, row), c = corner(column + 1, row + 1),
                        d = corner(column, row + 1);
            // Both triangles share the diagonal from a to c and are wound to face up, so the field
            // has one consistent front side.
            indices.insert(indices.end(), {a, c, b, a, d, c});
        }
}

// Copies the value as it lies in memory, in the byte order of the machine. This suits plain
// numbers, not types that hold pointers or padding.
template <typename T> void AppendBytes(std::vector<unsigned char>& bytes, const T& value)
{
    const auto* raw = reinterpret_cast<const unsigned char*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof(T));
}

// The tolerance is one part in ten thousand of the expected value, so it shrinks to nothing at 0.
// Values expected to be zero are compared with EXPECT_NEAR and a fixed tolerance instead.
void ExpectRelative(double actual, double expected, const std::string& what)
{
    EXPECT_NEAR(actual, expected, 1e-4 * std::fabs(expected)) << what;
}
} // namespace

// The two inner points disappear, and the six square faces come out as two triangles each, 12 in
// all. The bounds are read from the mesh itself and so don't include the scale used for the rays.
TEST_F(CookingTest, HullOfACubesPointsKeepsItsEightCornersAndStopsRays)
{
    PxConvexMesh* hull = cookHull(CubeCornersAndInside());
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->getNbVertices(), 8u);
    EXPECT_EQ(hull->getNbTriangles(), 12u);
    EXPECT_EQ(hull->getLocalBounds().minimum, PxVec3(-1.0f));

    const PxConvexMeshGeometry geometry(hull, PxMeshScale(PxVec3(2.0f, 1.0f, 1.0f), PxQuat()));
    PxRaycastHit hit;
    ASSERT_EQ(PxGeometryQuery::raycast(PxVec3(-5.0f, 0.2f, 0.3f), PxVec3(1.0f, 0.0f, 0.0f), geometry,
                                       PxTransform(PxVec3(0.0f)), 10.0f, PxHitFlag::eDEFAULT, 1, &hit),
              1u);
    // Scaled by 2 along X, the hull reaches from -2 to 2, so a ray starting at -5 meets it after
    // 3.
    EXPECT_NEAR(hit.distance, 3.0f, 1e-5f) << "the scale doubles the hull along X";
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    ASSERT_EQ(PxGeometryQuery::raycast(PxVec3(0.1f, 0.0f, 0.0f), PxVec3(1.0f, 0.0f, 0.0f), geometry,
                                       PxTransform(PxVec3(0.0f)), 10.0f, PxHitFlag::eDEFAULT, 1, &hit),
              1u);
    EXPECT_EQ(hit.distance, 0.0f) << "a ray from inside hits at once";
    const PxBounds3 bounds = PxGeometryQuery::getWorldBounds(geometry, PxTransform(PxVec3(1.0f, 0, 0)), 1.0f);
    // The same extent of 2 either side of a pose at x = 1 gives -1 to 3; the last argument of 1.0
    // leaves the box uninflated.
    EXPECT_NEAR(bounds.minimum.x, -1.0f, 1e-5f);
    EXPECT_NEAR(bounds.maximum.x, 3.0f, 1e-5f);
}

// Offers 39 rings of 40 points, 1560 in all, every one on the unit sphere, so the limit of 256 has
// to leave most of them out. The poles are not among them: the highest ring lies at cos(pi / 40),
// about 0.997.
TEST_F(CookingTest, HullAboveTheVertexLimitIsReducedAndKeepsItsExtent)
{
    std::vector<PxVec3> sphere;
    for (int ring = 1; ring < 40; ++ring)
        for (int step = 0; step < 40; ++step)
        {
            const PxReal polar = 3.14159265f * ring / 40.0f, around = 6.2831853f * step / 40.0f;
            sphere.emplace_back(std::sin(polar) * std::cos(around), std::cos(polar),
                                std::sin(polar) * std::sin(around));
        }
    PxConvexMesh* hull = cookHull(sphere, 256);
    ASSERT_NE(hull, nullptr);
    EXPECT_LE(hull->getNbVertices(), 256u);
    // The lower bound keeps the reduction from passing with a far coarser hull than the limit
    // allows; the two extents below check that what is left still spans the sphere.
    EXPECT_GT(hull->getNbVertices(), 200u);
    EXPECT_GT(hull->getLocalBounds().maximum.y, 0.99f);
    EXPECT_LT(hull->getLocalBounds().minimum.x, -0.95f);
}

// Compares mass, centre and principal moments of four cooked solids with their textbook formulas.
// Every body gets the same mass of 3, so the moments depend only on the shape and its scale.
TEST_F(CookingTest, HullMassPropertiesMatchTheSolidsClosedForms)
{
    constexpr PxReal kMass = 3.0f;
    constexpr PxReal kRadius = 1.5f, kHeight = 2.0f;
    constexpr int kSides = 24;
    constexpr double kPi = 3.14159265358979;
    // A regular polygon is as many triangles from its centre as it has sides, each of area r^2 *
    // sin(2 pi / n) / 2. For 24 sides and a radius of 1.5 this gives about 6.99, a little under
    // the circle's 7.07.
    const double polygonArea = 0.5 * kSides * kRadius * kRadius * std::sin(2.0 * kPi / kSides);
    // The polygon's polar second moment of area about its centre.
    const double polar = kSides * std::pow(kRadius, 4) / 12.0 * std::sin(2.0 * kPi / kSides) *
                         (2.0 + std::cos(2.0 * kPi / kSides));
    struct Case
    {
        const char* name;
        std::vector<PxVec3> points;
        PxVec3 scale;
        PxVec3 centre;
        // Principal moments at the mass, smallest first.
        std::array<double, 3> principal;
    };
    // At mass 3 the cube has three moments of 0.5. The scaled box has 3 * (1 + 4) / 12 = 1.25, 3 *
    // (1 + 9) / 12 = 2.5 and 3 * (4 + 9) / 12 = 3.25. The prism has about 2.67 twice across its
    // axis and 3.34 along it. Each row has to list its moments in rising order, to match
    // SortedPrincipal.
    const Case cases[] = {
        {"unit cube",
         BoxCorners(PxVec3(0.0f), PxVec3(1.0f)),
         PxVec3(1.0f),
         PxVec3(0.5f),
         {kMass / 6.0, kMass / 6.0, kMass / 6.0}},
        // The corner tetrahedron: m/16 about two axes across (1, 1, 1), m/10 about that diagonal.
        {"tetrahedron",
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
         PxVec3(1.0f),
         PxVec3(0.25f),
         {kMass / 16.0, kMass / 16.0, kMass / 10.0}},
        {"box scaled 1 x 2 x 3",
         BoxCorners(PxVec3(-0.5f), PxVec3(0.5f)),
         PxVec3(1.0f, 2.0f, 3.0f),
         PxVec3(0.0f),
         {kMass * 5.0 / 12.0, kMass * 10.0 / 12.0, kMass * 13.0 / 12.0}},
        {"prism of 24 sides",
         PrismCorners(kSides, kRadius, kHeight),
         PxVec3(1.0f),
         PxVec3(0.0f, 1.0f, 0.0f),
         {kMass * (polar / (2.0 * polygonArea) + kHeight * kHeight / 12.0),
          kMass * (polar / (2.0 * polygonArea) + kHeight * kHeight / 12.0), kMass * polar / polygonArea}},
    };
    for (const Case& test : cases)
    {
        PxConvexMesh* hull = cookHull(test.points);
        ASSERT_NE(hull, nullptr) << test.name;
        PxRigidDynamic* body = physics->createRigidDynamic(PxTransform(PxVec3(0.0f)));
        actors.push_back(body);
        // The scale sits on the geometry, not in the cooked points, so the box case also checks
        // that mass properties follow the scale.
        body->createShape(PxConvexMeshGeometry(hull, PxMeshScale(test.scale, PxQuat())), *material);
        ASSERT_TRUE(PxRigidBodyExt::setMassAndUpdateInertia(*body, kMass)) << test.name;
        EXPECT_FLOAT_EQ(body->getMass(), kMass) << test.name;
        const PxVec3 centre = body->getCMassLocalPose().p;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(centre[axis], test.centre[axis], 1e-5f) << test.name << " centre " << axis;
        const std::array<PxReal, 3> principal = SortedPrincipal(*body);
        for (int k = 0; k < 3; ++k)
            ExpectRelative(principal[k], test.principal[k],
                           std::string(test.name) + " moment " + std::to_string(k));
    }
}

// The body joins a unit sphere at its origin with a box hull at x = 3. Mass is shared out by
// volume, so the moments depend on the split, on the common centre and on the turn of the box.
TEST_F(CookingTest, BodyOfASphereAndAnOffsetTurnedHullSumsThemByTheParallelAxisRule)
{
    PxConvexMesh* hull = cookHull(BoxCorners(PxVec3(-0.5f), PxVec3(0.5f)));
    ASSERT_NE(hull, nullptr);
    PxRigidDynamic* body = physics->createRigidDynamic(PxTransform(PxVec3(0.0f)));
    actors.push_back(body);
    body->createShape(PxSphereGeometry(1.0f), *material);
    // A 1 x 2 x 3 box at x = 3, turned a quarter about Z: in the body's frame its sides are 2, 1 and 3.
    PxShape* box = body->createShape(
        PxConvexMeshGeometry(hull, PxMeshScale(PxVec3(1.0f, 2.0f, 3.0f), PxQuat())), *material);
    box->setLocalPose(
        PxTransform(PxVec3(3.0f, 0.0f, 0.0f), PxQuat(0.0f, 0.0f, std::sqrt(0.5f), std::sqrt(0.5f))));
    constexpr double kMass = 10.0;
    ASSERT_TRUE(PxRigidBodyExt::setMassAndUpdateInertia(*body, static_cast<PxReal>(kMass)));

    const double sphereVolume = 4.0 / 3.0 * 3.14159265358979, boxVolume = 6.0;
    // The volumes are about 4.19 and 6, so a mass of 10 splits into about 4.11 for the sphere and
    // 5.89 for the box, and the common centre lies at 3 * 5.89 / 10, about 1.77.
    const double density = kMass / (sphereVolume + boxVolume);
    const double sphereMass = density * sphereVolume, boxMass = density * boxVolume;
    const double centreX = 3.0 * boxMass / kMass;
    ExpectRelative(body->getCMassLocalPose().p.x, centreX, "centre");
    EXPECT_NEAR(body->getCMassLocalPose().p.y, 0.0f, 1e-5f);
    // A solid sphere has 2/5 m r^2 about any axis through its centre, here with a radius of 1.
    const double sphereMoment = 0.4 * sphereMass;
    // Both centres lie on the X axis, so moving to the common centre adds m * d^2 about Y and Z
    // and nothing about X. The sum is about 21.8, and the three expected moments come to about
    // 6.55, 29.8 and 25.9.
    const double shift = sphereMass * centreX * centreX + boxMass * (3.0 - centreX) * (3.0 - centreX);
    const std::array<double, 3> expected = {sphereMoment + boxMass * (1.0 + 9.0) / 12.0,
                                            sphereMoment + boxMass * (4.0 + 9.0) / 12.0 + shift,
                                            sphereMoment + boxMass * (4.0 + 1.0) / 12.0 + shift};
    // Compared in the body's frame rather than as sorted moments, so that a box turned the wrong
    // way would show: its moments about X and Y would trade places. The entries off the diagonal
    // vanish by symmetry.
    const auto tensor = BodyFrameTensor(*body);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(tensor[i][j], i == j ? expected[i] : 0.0, 1e-4 * expected[0]) << i << ", " << j;
}

// Builds the same cube of side 2 once as a hull and once as a box. A volume of 8 at density 2
// weighs 16, with moments of 16 * (4 + 4) / 12, about 10.67, on each axis.
TEST_F(CookingTest, CubeHullHasTheMassPropertiesOfTheBoxShape)
{
    PxConvexMesh* hull = cookHull(BoxCorners(PxVec3(-1.0f), PxVec3(1.0f)));
    ASSERT_NE(hull, nullptr);
    PxRigidDynamic* hullBody = physics->createRigidDynamic(PxTransform(PxVec3(0.0f)));
    PxRigidDynamic* boxBody = physics->createRigidDynamic(PxTransform(PxVec3(0.0f)));
    actors.push_back(hullBody);
    actors.push_back(boxBody);
    hullBody->createShape(PxConvexMeshGeometry(hull), *material);
    boxBody->createShape(PxBoxGeometry(1.0f, 1.0f, 1.0f), *material);
    ASSERT_TRUE(PxRigidBodyExt::updateMassAndInertia(*hullBody, 2.0f));
    ASSERT_TRUE(PxRigidBodyExt::updateMassAndInertia(*boxBody, 2.0f));
    ExpectRelative(hullBody->getMass(), 16.0, "mass of 8 at density 2");
    ExpectRelative(hullBody->getMass(), boxBody->getMass(), "mass");
    // The length of the difference checks all three coordinates at once, with an absolute
    // tolerance because the centre is at the origin.
    EXPECT_NEAR((hullBody->getCMassLocalPose().p - boxBody->getCMassLocalPose().p).magnitude(), 0.0f, 1e-5f);
    const std::array<PxReal, 3> fromHull = SortedPrincipal(*hullBody), fromBox = SortedPrincipal(*boxBody);
    for (int k = 0; k < 3; ++k)
        ExpectRelative(fromHull[k], fromBox[k], "moment " + std::to_string(k));
}

// Refusals are seen as the null that cookHull returns. Two points can't span even a flat hull, and
// a limit of 3 lies just under the least allowed, 4.
TEST_F(CookingTest, TooFewPointsOrABadLimitAreRefusedAndFlatPointsMakeAFlatHull)
{
    EXPECT_EQ(cookHull({{0, 0, 0}, {1, 0, 0}}), nullptr);
    // A flat set of points makes a flat hull: both faces of the square, which a ray from above hits.
    PxConvexMesh* flat = cookHull({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    ASSERT_NE(flat, nullptr);
    // All four corners are kept although they lie in one plane, and the ray from y = 2 meets that
    // plane after 2.
    EXPECT_EQ(flat->getNbVertices(), 4u);
    PxRaycastHit hit;
    EXPECT_EQ(PxGeometryQuery::raycast(PxVec3(0.5f, 2.0f, 0.5f), PxVec3(0.0f, -1.0f, 0.0f),
                                       PxConvexMeshGeometry(flat), PxTransform(PxVec3(0.0f)), 10.0f,
                                       PxHitFlag::eDEFAULT, 1, &hit),
              1u);
    EXPECT_NEAR(hit.distance, 2.0f, 1e-5f);
    EXPECT_EQ(cookHull(CubeCornersAndInside(), 3), nullptr);
    EXPECT_TRUE(errors.has(PxErrorCode::eINVALID_PARAMETER, "vertex limit of 4 to 256"));
}

// Triangles without area are left out while cooking, which renumbers those after them. The remap
// table leads from a cooked triangle back to its place in the source.
TEST_F(CookingTest, TriangleCookingDropsDegenerateTrianglesAndRemapsToTheSource)
{
    const std::vector<PxVec3> points = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {2, 0, 0}};
    // Source triangles: 0 repeated corner, 1 kept, 2 no area (three points on the X axis), 3 kept.
    PxTriangleMesh* mesh = cookTriangles(points, {0, 0, 1, 0, 2, 1, 0, 1, 3, 1, 2, 3});
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->getNbTriangles(), 2u);
    // Source triangles 0 and 2 are gone, so cooked 0 is source 1 and cooked 1 is source 3.
    EXPECT_EQ(mesh->getTrianglesRemap()[0], 1u);
    EXPECT_EQ(mesh->getTrianglesRemap()[1], 3u);

    PxTriangleMesh* flipped =
        cookTriangles(points, {0, 2, 1}, PxMeshFlag::e16_BIT_INDICES | PxMeshFlag::eFLIPNORMALS);
    ASSERT_NE(flipped, nullptr);
    // Flipping swaps the second and third corner: (0, 2, 1) is stored as (0, 1, 2), which turns
    // the normal over.
    EXPECT_EQ(flipped->getTriangles()[1], 1u);
    EXPECT_EQ(flipped->getTriangles()[2], 2u);

    // A single index outside the points refuses the whole mesh; such a triangle is not dropped as
    // a degenerate one is.
    EXPECT_EQ(cookTriangles(points, {0, 1, 7}), nullptr);
    EXPECT_TRUE(errors.has(PxErrorCode::eINVALID_PARAMETER, "names a point outside the 4 given"));
    // Dropping the only triangle would leave nothing, and that is an error rather than an empty
    // mesh.
    EXPECT_EQ(cookTriangles(points, {0, 0, 1}), nullptr);
    EXPECT_TRUE(errors.has(PxErrorCode::eINVALID_PARAMETER, "every triangle is degenerate"));
}

// Cooked data has to be recognised as its own kind and be complete. Both attempts use the one
// stream of a cooked hull, first whole but read as a triangle mesh, then as a hull but short of
// its last byte.
TEST_F(CookingTest, CookedDataOfTheOtherKindOrCutShortMakesNoMesh)
{
    PxConvexMeshDesc desc;
    const std::vector<PxVec3> points = CubeCornersAndInside();
    desc.points = {static_cast<PxU32>(points.size()), sizeof(PxVec3), points.data()};
    desc.flags = PxConvexFlag::eCOMPUTE_CONVEX;
    ByteStream stream;
    ASSERT_TRUE(cooking->cookConvexMesh(desc, stream));
    EXPECT_EQ(physics->createTriangleMesh(stream), nullptr);
    // The failed attempt may have read part of the data already, so reading starts over; otherwise
    // the next failure could come from the position rather than from the missing byte.
    stream.position = 0;
    ASSERT_GT(stream.data.size(), 1u);
    stream.data.pop_back();
    EXPECT_EQ(physics->createConvexMesh(stream), nullptr);
    EXPECT_TRUE(errors.has(PxErrorCode::eINVALID_PARAMETER, "no cooked convex mesh"));
}

// Checks the face, the distance and the barycentric point under a scale and a pose. The floor is
// lifted to y = 1, so a ray from y = 5 travels 4.
TEST_F(CookingTest, RayOnATriangleMeshNamesTheSourceTriangleAndItsBarycentricPoint)
{
    PxTriangleMesh* floor = cookFloor();
    ASSERT_NE(floor, nullptr);
    const PxTriangleMeshGeometry geometry(floor, PxMeshScale(PxVec3(2.0f, 1.0f, 2.0f), PxQuat()));
    const PxTransform pose(PxVec3(0.0f, 1.0f, 0.0f));
    PxRaycastHit hit;
    // Over the second triangle (0, 3, 2): corners (-2, 1, -2), (-2, 1, 2), (2, 1, 2) after scaling.
    ASSERT_EQ(PxGeometryQuery::raycast(PxVec3(-1.0f, 5.0f, 1.0f), PxVec3(0.0f, -1.0f, 0.0f), geometry, pose,
                                       10.0f, PxHitFlag::eDEFAULT | PxHitFlag::eUV, 1, &hit),
              1u);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    EXPECT_EQ(hit.faceIndex, 1u);
    // (-1, 1) = (1 - u - v) (-2, -2) + u (-2, 2) + v (2, 2) in X and Z.
    EXPECT_NEAR(hit.u, 0.5f, 1e-5f);
    // Put back into the weights 0.25, 0.5 and 0.25, x is -0.5 - 1 + 0.5 = -1 and z is -0.5 + 1 +
    // 0.5 = 1, the point the ray goes through.
    EXPECT_NEAR(hit.v, 0.25f, 1e-5f);
    EXPECT_EQ(PxGeometryQuery::raycast(PxVec3(-1.0f, -5.0f, 1.0f), PxVec3(0.0f, 1.0f, 0.0f), geometry, pose,
                                       10.0f, PxHitFlag::eDEFAULT, 1, &hit),
              0u)
        << "a ray passes through the back face";
    // The same ray from below, now asking for both sides, does hit.
    EXPECT_EQ(PxGeometryQuery::raycast(PxVec3(-1.0f, -5.0f, 1.0f), PxVec3(0.0f, 1.0f, 0.0f), geometry, pose,
                                       10.0f, PxHitFlag::eDEFAULT | PxHitFlag::eMESH_BOTH_SIDES, 1, &hit),
              1u);
    // The normal is turned to face the ray's origin, so it points down here although the triangle
    // itself faces up.
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-5f);
}

// Casts seeded rays through PxGeometryQuery and checks each answer against a plain loop over all
// triangles. A tree that skips a triangle or picks a farther one gives a different answer.
TEST_F(CookingTest, MeshRaysThroughTheTreeAnswerAsTestingEveryTriangle)
{
    std::vector<PxVec3> points;
    std::vector<PxU16> indices;
    BumpyField(50, 20, points, indices);
    PxTriangleMesh* mesh = cookTriangles(points, indices);
    ASSERT_NE(mesh, nullptr);
    // 50 x 20 cells of two triangles each; none may have been dropped as degenerate.
    ASSERT_EQ(mesh->getNbTriangles(), 2000u);
    struct Case
    {
        const char* name;
        PxMeshScale scale;
        int rays;
    };
    const Case cases[] = {
        {"turned scale",
         PxMeshScale(PxVec3(2.0f, 0.5f, 1.5f), PxQuat(0.1f, 0.3f, -0.2f, 0.9f).getNormalized()), 10000},
        {"mirroring scale", PxMeshScale(PxVec3(-1.0f, 1.0f, 1.0f), PxQuat()), 1000},
    };
    const PxTransform pose(PxVec3(-10.0f, 2.0f, -4.0f), PxQuat(0.0f, 0.2f, 0.0f, 1.0f).getNormalized());
    // One generator serves both cases, so the rays of the second depend on how many numbers the
    // first drew. Changing its ray count changes them too.
    std::mt19937 random(7);
    for (const Case& test : cases)
    {
        const PxTriangleMeshGeometry geometry(mesh, test.scale);
        // A scale with a negative product mirrors the mesh and reverses the winding of its
        // triangles. The sign tells the triangle test which side is the front: -1 for the scale
        // (-1, 1, 1).
        const PxReal facing =
            test.scale.scale.x * test.scale.scale.y * test.scale.scale.z < 0.0f ? -1.0f : 1.0f;
        const PxBounds3 box = PxGeometryQuery::getWorldBounds(geometry, pose, 1.0f);
        int hits = 0, mismatches = 0;
        for (int ray = 0; ray < test.rays; ++ray)
        {
            // From anywhere around the mesh towards a point of its box, so that most rays meet it.
            const PxVec3 origin(Uniform(random, -50.0f, 50.0f), Uniform(random, -20.0f, 20.0f),
                                Uniform(random, -40.0f, 40.0f));
            const PxVec3 target(Uniform(random, box.minimum.x, box.maximum.x),
                                Uniform(random, box.minimum.y, box.maximum.y),
                                Uniform(random, box.minimum.z, box.maximum.z));
            const PxVec3 direction = (target - origin).getNormalized();
            // The periods 3 and 4 share no factor, so every pairing of one or both sides with a
            // bounded or unbounded reach comes up within 12 rays.
            const bool bothSides = ray % 3 == 0;
            // The constant is the largest finite float, which leaves every fourth ray practically
            // without an end. The other reaches go down to 0, so some rays stop short of the mesh.
            const PxReal reach = ray % 4 == 0 ? 3.4028235e38f : Uniform(random, 0.0f, 120.0f);
            PxHitFlags flags = PxHitFlag::eDEFAULT | PxHitFlag::eUV;
            if (bothSides)
                flags |= PxHitFlag::eMESH_BOTH_SIDES;
            PxRaycastHit hit;
            const PxU32 count =
                PxGeometryQuery::raycast(origin, direction, geometry, pose, reach, flags, 1, &hit);

            kit::RayHit every;
            // The ray is taken into the frame of the pose, while the scale is applied to the
            // corners below. A pose only turns and moves, so distances along the ray are the same
            // in both frames.
            const kit::MeshRay local{pose.transformInv(origin), pose.q.rotateInv(direction), facing,
                                     bothSides};
            for (PxU32 t = 0; t < mesh->getNbTriangles(); ++t)
            {
                const PxU32* corners = mesh->getTriangles() + size_t(t) * 3;
                kit::OfferTriangle(local, test.scale.transform(mesh->getVertices()[corners[0]]),
                                   test.scale.transform(mesh->getVertices()[corners[1]]),
                                   test.scale.transform(mesh->getVertices()[corners[2]]), t, every);
            }
            // The loop itself knows nothing of the reach, so a hit beyond it has to be counted as
            // a miss here.
            const bool expected = every.distance <= reach;
            hits += expected ? 1 : 0;
            // Compares for exact equality, so the query has to do the same arithmetic as the loop
            // and not merely come close. The triangle number goes through the remap because a hit
            // names the source triangle, and the normal is turned back into the world.
            const bool same = count == (expected ? 1u : 0u) &&
                              (!expected || (hit.distance == every.distance &&
                                             hit.position == origin + direction * every.distance &&
                                             hit.normal == pose.q.rotate(every.normal) &&
                                             hit.faceIndex == mesh->getTrianglesRemap()[every.triangle] &&
                                             hit.u == every.u && hit.v == every.v));
            // The count goes up for every mismatch, but only the first five are printed, so a
            // broken tree doesn't flood the output with thousands of rays.
            if (!same && ++mismatches <= 5)
                ADD_FAILURE() << test.name << ": ray " << ray << " answers " << count << " at "
                              << hit.distance << " on " << hit.faceIndex << ", every triangle "
                              << every.distance << " on " << every.triangle;
        }
        EXPECT_EQ(mismatches, 0) << test.name;
        // Rays that miss on both sides agree without showing much. Of 10000 rays, more than 1000
        // have to hit before the agreement counts.
        EXPECT_GT(hits, test.rays / 10) << test.name << ": the rays must meet the mesh often enough to tell";
    }
}

// Spells the data out by hand instead of cooking it, so that a change to the format that no longer
// reads these bytes fails here even if cooking and loading still agree with each other.
TEST_F(CookingTest, TriangleMeshDataWrittenBeforeLoadsAndAnswersTheSame)
{
    // The floor as the cooked format of version 1 lays it out: header, positions, triangles, source
    // triangles.
    const std::vector<PxVec3> corners = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    std::vector<unsigned char> bytes = {'O', 'X', 'C', 'M'};
    // The last two words match what follows, 4 points and 2 triangles. With the four leading
    // characters the header takes 20 bytes.
    for (const std::uint32_t word : {1u, 2u, 4u, 2u})
        AppendBytes(bytes, word);
    for (const PxVec3& corner : corners)
        for (const PxReal coordinate : {corner.x, corner.y, corner.z})
            AppendBytes(bytes, coordinate);
    // The first six numbers are the corners of the two triangles, the same as in cookFloor. The
    // last two name the source triangle of each, here unchanged.
    for (const std::uint32_t index : {0u, 2u, 1u, 0u, 3u, 2u, 0u, 1u})
        AppendBytes(bytes, index);
    ByteStream written;
    written.data = bytes;
    PxTriangleMesh* loaded = physics->createTriangleMesh(written);
    ASSERT_NE(loaded, nullptr);
    // This mesh didn't come through cookTriangles, so it has to be listed by hand for TearDown to
    // release it.
    triangleMeshes.push_back(loaded);
    PxTriangleMesh* cooked = cookFloor();
    ASSERT_NE(cooked, nullptr);

    // The first ray falls on the second triangle, where z is greater than x, the next on the first
    // triangle, and the one at x = 2 goes past the floor's edge at 1.
    for (const PxVec3& origin :
         {PxVec3(-0.5f, 3.0f, 0.5f), PxVec3(0.7f, 3.0f, -0.2f), PxVec3(2.0f, 3.0f, 0.0f)})
    {
        PxRaycastHit fromLoaded, fromCooked;
        const PxU32 loadedCount = PxGeometryQuery::raycast(
            origin, PxVec3(0.0f, -1.0f, 0.0f), PxTriangleMeshGeometry(loaded), PxTransform(PxVec3(0.0f)),
            10.0f, PxHitFlag::eDEFAULT | PxHitFlag::eUV, 1, &fromLoaded);
        const PxU32 cookedCount = PxGeometryQuery::raycast(
            origin, PxVec3(0.0f, -1.0f, 0.0f), PxTriangleMeshGeometry(cooked), PxTransform(PxVec3(0.0f)),
            10.0f, PxHitFlag::eDEFAULT | PxHitFlag::eUV, 1, &fromCooked);
        // Has to stop the test on a difference, because the fields compared below mean something
        // only if both rays hit.
        ASSERT_EQ(loadedCount, cookedCount) << origin.x;
        if (loadedCount == 0)
            continue;
        EXPECT_EQ(fromLoaded.faceIndex, fromCooked.faceIndex);
        EXPECT_EQ(fromLoaded.distance, fromCooked.distance);
        EXPECT_EQ(fromLoaded.u, fromCooked.u);
        EXPECT_EQ(fromLoaded.v, fromCooked.v);
    }
}

// Lets a ball settle on a triangle mesh and a hull on another hull, which takes both kinds of mesh
// through the simulation and not only through queries.
TEST_F(CookingTest, SphereRestsOnAStaticTriangleFloorAndBoxOnAHull)
{
    PxScene* scene = makeScene(dispatcher);
    PxTriangleMesh* floor = cookFloor();
    PxConvexMesh* hull = cookHull(CubeCornersAndInside());
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(hull, nullptr);
    PxRigidStatic* ground = physics->createRigidStatic(PxTransform(PxVec3(0.0f)));
    ASSERT_NE(
        ground->createShape(PxTriangleMeshGeometry(floor, PxMeshScale(PxVec3(10.0f, 1.0f, 10.0f), PxQuat())),
                            *material, PxShapeFlag::eSIMULATION_SHAPE | PxShapeFlag::eSCENE_QUERY_SHAPE),
        nullptr);
    scene->addActor(*ground);
    actors.insert(actors.begin(), ground);
    // The pedestal's hull reaches 1 to each side, so its top is at y = 1. It stands over x from 4
    // to 6, clear of the ball at the origin.
    PxRigidStatic* pedestal = physics->createRigidStatic(PxTransform(PxVec3(5.0f, 0.0f, 0.0f)));
    pedestal->createShape(PxConvexMeshGeometry(hull), *material);
    scene->addActor(*pedestal);
    actors.insert(actors.begin(), pedestal);

    PxRigidDynamic* ball = addDynamic(*scene, PxVec3(0.0f, 2.0f, 0.0f), PxSphereGeometry(0.5f));
    PxRigidDynamic* box = addDynamic(*scene, PxVec3(5.0f, 3.0f, 0.0f),
                                     PxConvexMeshGeometry(hull, PxMeshScale(PxVec3(0.5f), PxQuat())));
    step(*scene, 240);
    // The ball's centre comes to rest its radius above the floor. The box, scaled to a half size
    // of 0.5, stands at 1 + 0.5 = 1.5. The tolerances allow for the small gap or overlap of a
    // resting contact.
    EXPECT_NEAR(ball->getGlobalPose().p.y, 0.5f, 0.05f);
    EXPECT_NEAR(box->getGlobalPose().p.y, 1.5f, 0.06f) << "the half-size hull rests on the hull of size 2";

    PxOverlapBuffer overlap;
    // At y = 0.1 a sphere of radius 0.2 reaches down to -0.1 and cuts the floor; at 0.3 it ends
    // 0.1 above it. The spot is away from the ball, the box and the pedestal, so only the floor
    // can answer.
    EXPECT_TRUE(scene->overlap(PxSphereGeometry(0.2f), PxTransform(PxVec3(3.0f, 0.1f, -4.0f)), overlap));
    EXPECT_FALSE(scene->overlap(PxSphereGeometry(0.2f), PxTransform(PxVec3(3.0f, 0.3f, -4.0f)), overlap));
}

// Follows one body through the rule from both sides: a triangle mesh can't be put on a moving
// body, and a body that holds one can't be set moving.
TEST_F(CookingTest, ShapesHoldTheirMeshAndTrianglesStayOffMovingBodies)
{
    PxTriangleMesh* floor = cookFloor();
    ASSERT_NE(floor, nullptr);
    PxRigidDynamic* body = physics->createRigidDynamic(PxTransform(PxVec3(0.0f)));
    actors.push_back(body);
    EXPECT_EQ(body->createShape(PxTriangleMeshGeometry(floor), *material), nullptr);
    EXPECT_TRUE(errors.has(PxErrorCode::eINVALID_PARAMETER, "static or kinematic actor"));
    body->setRigidBodyFlag(PxRigidBodyFlag::eKINEMATIC, true);
    PxShape* shape = body->createShape(PxTriangleMeshGeometry(floor), *material);
    ASSERT_NE(shape, nullptr);
    // The same message was reported by the refused shape above. Without clearing, the check after
    // the flag change would find that old report and prove nothing.
    errors.reports.clear();
    body->setRigidBodyFlag(PxRigidBodyFlag::eKINEMATIC, false);
    EXPECT_TRUE(errors.has(PxErrorCode::eINVALID_PARAMETER, "static or kinematic actor"));
    EXPECT_TRUE(body->isKinematic()) << "the body that holds the mesh stays kinematic";
    // One reference belongs to the fixture, which made the mesh, and one to the shape. The shape
    // that was refused earlier has left none behind.
    EXPECT_EQ(floor->getReferenceCount(), 2u);
    PxTriangleMeshGeometry read;
    ASSERT_TRUE(shape->getTriangleMeshGeometry(read));
    EXPECT_EQ(read.triangleMesh, floor);
    shape->release();
    // Releasing the shape gives back its reference, and the fixture's own remains for TearDown to
    // release.
    EXPECT_EQ(floor->getReferenceCount(), 1u);
}
} // namespace kit_tests
