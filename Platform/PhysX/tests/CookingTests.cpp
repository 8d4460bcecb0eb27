// Cooking convex hulls and triangle meshes into the kit's format, making meshes from it, and colliding with
// them: ray casts, overlaps and resting contacts.
#include "KitFixture.h"

#include "Platform/PhysX/PxConvexMesh.h"
#include "Platform/PhysX/PxCooking.h"
#include "Platform/PhysX/PxGeometryQuery.h"
#include "Platform/PhysX/PxTriangleMesh.h"

#include <cmath>
#include <cstring>

namespace kit_tests
{
namespace
{
// Bytes written, then read back from the start.
class ByteStream : public PxOutputStream, public PxInputStream
{
public:
    PxU32 write(const void* src, PxU32 count) override
    {
        const auto* bytes = static_cast<const unsigned char*>(src);
        data.insert(data.end(), bytes, bytes + count);
        return count;
    }
    PxU32 read(void* dest, PxU32 count) override
    {
        const PxU32 available = static_cast<PxU32>(data.size() - position);
        const PxU32 taken = std::min(count, available);
        std::memcpy(dest, data.data() + position, taken);
        position += taken;
        return taken;
    }

    std::vector<unsigned char> data;
    size_t position = 0;
};

class CookingTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        cooking = PxCreateCooking(PX_PHYSICS_VERSION, *foundation, PxCookingParams(PxTolerancesScale()));
        ASSERT_NE(cooking, nullptr);
    }
    void TearDown() override
    {
        cooking->release();
        for (PxTriangleMesh* mesh : triangleMeshes)
            mesh->release();
        for (PxConvexMesh* mesh : convexMeshes)
            mesh->release();
        KitTest::TearDown();
    }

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
    PxTriangleMesh* cookTriangles(const std::vector<PxVec3>& points, const std::vector<PxU16>& indices,
                                  PxU16 flags = PxMeshFlag::e16_BIT_INDICES)
    {
        PxTriangleMeshDesc desc;
        desc.points.count = static_cast<PxU32>(points.size());
        desc.points.stride = sizeof(PxVec3);
        desc.points.data = points.data();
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

std::vector<PxVec3> CubeCornersAndInside()
{
    std::vector<PxVec3> points;
    for (int corner = 0; corner < 8; ++corner)
        points.emplace_back(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f);
    points.emplace_back(0.0f, 0.0f, 0.0f);
    points.emplace_back(0.5f, -0.25f, 0.5f);
    return points;
}
} // namespace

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
    EXPECT_NEAR(hit.distance, 3.0f, 1e-5f) << "the scale doubles the hull along X";
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    ASSERT_EQ(PxGeometryQuery::raycast(PxVec3(0.1f, 0.0f, 0.0f), PxVec3(1.0f, 0.0f, 0.0f), geometry,
                                       PxTransform(PxVec3(0.0f)), 10.0f, PxHitFlag::eDEFAULT, 1, &hit),
              1u);
    EXPECT_EQ(hit.distance, 0.0f) << "a ray from inside hits at once";
    const PxBounds3 bounds = PxGeometryQuery::getWorldBounds(geometry, PxTransform(PxVec3(1.0f, 0, 0)), 1.0f);
    EXPECT_NEAR(bounds.minimum.x, -1.0f, 1e-5f);
    EXPECT_NEAR(bounds.maximum.x, 3.0f, 1e-5f);
}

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
    EXPECT_GT(hull->getNbVertices(), 200u);
    EXPECT_GT(hull->getLocalBounds().maximum.y, 0.99f);
    EXPECT_LT(hull->getLocalBounds().minimum.x, -0.95f);
}

TEST_F(CookingTest, TooFewPointsOrABadLimitAreRefusedAndFlatPointsMakeAFlatHull)
{
    EXPECT_EQ(cookHull({{0, 0, 0}, {1, 0, 0}}), nullptr);
    // A flat set of points makes a flat hull: both faces of the square, which a ray from above hits.
    PxConvexMesh* flat = cookHull({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    ASSERT_NE(flat, nullptr);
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

TEST_F(CookingTest, TriangleCookingDropsDegenerateTrianglesAndRemapsToTheSource)
{
    const std::vector<PxVec3> points = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {2, 0, 0}};
    // Source triangles: 0 repeated corner, 1 kept, 2 no area (three points on the X axis), 3 kept.
    PxTriangleMesh* mesh = cookTriangles(points, {0, 0, 1, 0, 2, 1, 0, 1, 3, 1, 2, 3});
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->getNbTriangles(), 2u);
    EXPECT_EQ(mesh->getTrianglesRemap()[0], 1u);
    EXPECT_EQ(mesh->getTrianglesRemap()[1], 3u);

    PxTriangleMesh* flipped =
        cookTriangles(points, {0, 2, 1}, PxMeshFlag::e16_BIT_INDICES | PxMeshFlag::eFLIPNORMALS);
    ASSERT_NE(flipped, nullptr);
    EXPECT_EQ(flipped->getTriangles()[1], 1u);
    EXPECT_EQ(flipped->getTriangles()[2], 2u);

    EXPECT_EQ(cookTriangles(points, {0, 1, 7}), nullptr);
    EXPECT_TRUE(errors.has(PxErrorCode::eINVALID_PARAMETER, "names a point outside the 4 given"));
    EXPECT_EQ(cookTriangles(points, {0, 0, 1}), nullptr);
    EXPECT_TRUE(errors.has(PxErrorCode::eINVALID_PARAMETER, "every triangle is degenerate"));
}

TEST_F(CookingTest, CookedDataOfTheOtherKindOrCutShortMakesNoMesh)
{
    PxConvexMeshDesc desc;
    const std::vector<PxVec3> points = CubeCornersAndInside();
    desc.points = {static_cast<PxU32>(points.size()), sizeof(PxVec3), points.data()};
    desc.flags = PxConvexFlag::eCOMPUTE_CONVEX;
    ByteStream stream;
    ASSERT_TRUE(cooking->cookConvexMesh(desc, stream));
    EXPECT_EQ(physics->createTriangleMesh(stream), nullptr);
    stream.position = 0;
    ASSERT_GT(stream.data.size(), 1u);
    stream.data.pop_back();
    EXPECT_EQ(physics->createConvexMesh(stream), nullptr);
    EXPECT_TRUE(errors.has(PxErrorCode::eINVALID_PARAMETER, "no cooked convex mesh"));
}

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
    EXPECT_NEAR(hit.v, 0.25f, 1e-5f);
    EXPECT_EQ(PxGeometryQuery::raycast(PxVec3(-1.0f, -5.0f, 1.0f), PxVec3(0.0f, 1.0f, 0.0f), geometry, pose,
                                       10.0f, PxHitFlag::eDEFAULT, 1, &hit),
              0u)
        << "a ray passes through the back face";
    EXPECT_EQ(PxGeometryQuery::raycast(PxVec3(-1.0f, -5.0f, 1.0f), PxVec3(0.0f, 1.0f, 0.0f), geometry, pose,
                                       10.0f, PxHitFlag::eDEFAULT | PxHitFlag::eMESH_BOTH_SIDES, 1, &hit),
              1u);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-5f);
}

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
    PxRigidStatic* pedestal = physics->createRigidStatic(PxTransform(PxVec3(5.0f, 0.0f, 0.0f)));
    pedestal->createShape(PxConvexMeshGeometry(hull), *material);
    scene->addActor(*pedestal);
    actors.insert(actors.begin(), pedestal);

    PxRigidDynamic* ball = addDynamic(*scene, PxVec3(0.0f, 2.0f, 0.0f), PxSphereGeometry(0.5f));
    PxRigidDynamic* box = addDynamic(*scene, PxVec3(5.0f, 3.0f, 0.0f),
                                     PxConvexMeshGeometry(hull, PxMeshScale(PxVec3(0.5f), PxQuat())));
    step(*scene, 240);
    EXPECT_NEAR(ball->getGlobalPose().p.y, 0.5f, 0.05f);
    EXPECT_NEAR(box->getGlobalPose().p.y, 1.5f, 0.06f) << "the half-size hull rests on the hull of size 2";

    PxOverlapBuffer overlap;
    EXPECT_TRUE(scene->overlap(PxSphereGeometry(0.2f), PxTransform(PxVec3(3.0f, 0.1f, -4.0f)), overlap));
    EXPECT_FALSE(scene->overlap(PxSphereGeometry(0.2f), PxTransform(PxVec3(3.0f, 0.3f, -4.0f)), overlap));
}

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
    EXPECT_EQ(floor->getReferenceCount(), 2u);
    PxTriangleMeshGeometry read;
    ASSERT_TRUE(shape->getTriangleMeshGeometry(read));
    EXPECT_EQ(read.triangleMesh, floor);
    shape->release();
    EXPECT_EQ(floor->getReferenceCount(), 1u);
}
} // namespace kit_tests
