// The mesh collider: the shared collision mesh under a mesh scale or a private baked copy, the refusals of
// concave triggers and concave shapes on moving bodies, rays on its triangles, bodies resting on it, a hull
// falling as the solid it is, the mesh's delete message and the stored form.
#include "MeshPhysicsFixture.h"

#include "Platform/PhysX/PxConvexMesh.h"
#include "Platform/PhysX/PxRigidActor.h"
#include "Platform/PhysX/PxTriangleMesh.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/physics/cooking/CollisionMeshCooking.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace
{
// A floor of two triangles facing up over [-1, 1] in X and Z with texture coordinates (x, z) mapped to
// [0, 1]; triangle 0 is (0, 2, 1), triangle 1 is (0, 3, 2).
Mesh& MakeFloorMesh()
{
    Mesh& floor = MeshPhysicsTest::MakeMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}},
                                            {{{0, 2, 1, 0, 3, 2}, kPrimitiveTriangles}});
    const float uvs[] = {0, 0, 1, 0, 1, 1, 0, 1};
    floor.SetUv(0, uvs, 4, 2);
    return floor;
}

physx::PxTriangleMeshGeometry TrianglesOf(const Collider& collider)
{
    physx::PxTriangleMeshGeometry geometry;
    EXPECT_TRUE(collider.GetShape()->getTriangleMeshGeometry(geometry));
    return geometry;
}

MeshCollider& AddMeshCollider(GameObject& gameObject, Mesh& mesh, bool convex = false)
{
    return ColliderTest::AddCollider<MeshCollider>(gameObject,
                                                   [&](MeshCollider& collider)
                                                   {
                                                       collider.SetSharedMesh(mesh.GetInstanceID());
                                                       collider.SetConvex(convex);
                                                   });
}
} // namespace

TEST_F(MeshPhysicsTest, PerAxisScalesUseTheSharedMeshUnderAMeshScale)
{
    Mesh& cube = MakeCube();
    for (const Vector3f& scale : {Vector3f(2.0f, 2.0f, 2.0f), Vector3f(1.0f, 2.0f, 3.0f)})
    {
        MeshCollider& collider = AddMeshCollider(NewObject(Vector3f(0, 0, 0), scale), cube);
        ASSERT_NE(collider.GetShape(), nullptr);
        EXPECT_TRUE(collider.UsesSharedMesh());
        const physx::PxTriangleMeshGeometry geometry = TrianglesOf(collider);
        EXPECT_EQ(ToCollisionMesh(geometry.triangleMesh), cube.GetSharedTriangleMesh());
        EXPECT_EQ(geometry.scale.scale, physx::PxVec3(scale.x, scale.y, scale.z));
    }
    MeshCollider& hull = AddMeshCollider(NewObject(), cube, true);
    ASSERT_NE(hull.GetShape(), nullptr);
    physx::PxConvexMeshGeometry convex;
    ASSERT_TRUE(hull.GetShape()->getConvexMeshGeometry(convex));
    EXPECT_EQ(ToCollisionMesh(convex.convexMesh), cube.GetSharedConvexMesh());
}

TEST_F(MeshPhysicsTest, TurnUnderANonUniformParentOrANegativeAxisBakesAPrivateCopy)
{
    Mesh& cube = MakeCube();
    GameObject& parent = NewObject(Vector3f(0, 0, 0), Vector3f(1.0f, 1.0f, 2.0f));
    GameObject& turned = NewObject(Vector3f(0, 0, 0), Vector3f(1, 1, 1), &parent);
    turned.GetTransformComponent()->SetLocalRotation(
        Quaternionf(0.0f, std::sin(0.3926991f), 0.0f, std::cos(0.3926991f)));
    MeshCollider& baked = AddMeshCollider(turned, cube);
    ASSERT_NE(baked.GetShape(), nullptr);
    EXPECT_FALSE(baked.UsesSharedMesh());
    const physx::PxTriangleMeshGeometry geometry = TrianglesOf(baked);
    EXPECT_NE(ToCollisionMesh(geometry.triangleMesh), cube.GetSharedTriangleMesh());
    EXPECT_EQ(geometry.scale.scale, physx::PxVec3(1.0f));
    EXPECT_EQ(geometry.triangleMesh->getReferenceCount(), 2u) << "the collider's and its shape's";
    EXPECT_NEAR(geometry.triangleMesh->getLocalBounds().maximum.z, 2.0f, 1e-4f);

    // Scaling again bakes a new copy and lets the replaced one go.
    parent.GetTransformComponent()->SetLocalScale(Vector3f(1.0f, 1.0f, 3.0f));
    baked.TransformChanged(kScaleChanged);
    const physx::PxTriangleMeshGeometry rescaled = TrianglesOf(baked);
    EXPECT_NEAR(rescaled.triangleMesh->getLocalBounds().maximum.z, 3.0f, 1e-4f);
    EXPECT_EQ(rescaled.triangleMesh->getReferenceCount(), 2u);

    MeshCollider& mirrored = AddMeshCollider(NewObject(Vector3f(0, 0, 0), Vector3f(-1.0f, 2.0f, 1.0f)), cube);
    ASSERT_NE(mirrored.GetShape(), nullptr);
    EXPECT_FALSE(mirrored.UsesSharedMesh());

    // A collider with its own non-uniform scale under a turned parent needs no copy.
    GameObject& turnedParent = NewObject();
    turnedParent.GetTransformComponent()->SetLocalRotation(
        Quaternionf(0.0f, std::sin(0.3926991f), 0.0f, std::cos(0.3926991f)));
    MeshCollider& own =
        AddMeshCollider(NewObject(Vector3f(0, 0, 0), Vector3f(1.0f, 2.0f, 3.0f), &turnedParent), cube);
    ASSERT_NE(own.GetShape(), nullptr);
    EXPECT_TRUE(own.UsesSharedMesh());
}

TEST_F(MeshPhysicsTest, ConcaveShapeOnAMovingBodyWaitsForTheNextStepToReport)
{
    StartTime();
    Mesh& floor = MakeFloorMesh();
    floor.SetName("Probe");
    GameObject& moving = NewObject();
    moving.SetName("Crate");
    AddBody(moving);
    ReportCapture capture;
    MeshCollider& refused = AddMeshCollider(moving, floor);
    EXPECT_EQ(refused.GetShape(), nullptr);
    EXPECT_TRUE(refused.GetPendingReport().node.IsLinked());
    capture.ExpectNoReports();
    manager->SimulateFixedStep();
    capture.ExpectTexts(::testing::ElementsAre(
        "Non-convex MeshCollider with non-kinematic Rigidbody is no longer supported in Oxlen 5.\nIf you "
        "want "
        "to use a non-convex mesh either make the Rigidbody kinematic or remove the Rigidbody component. "
        "Scene hierarchy path \"Crate\", Mesh asset path \"\" Mesh name \"Probe\""));
    EXPECT_FALSE(refused.GetPendingReport().node.IsLinked());

    GameObject& carried = NewObject();
    carried.SetName("Lift");
    Rigidbody& lift = AddBody(carried, [](Rigidbody& body) { body.SetIsKinematic(true); });
    MeshCollider& kinematic = AddMeshCollider(carried, floor);
    ASSERT_NE(kinematic.GetShape(), nullptr);
    EXPECT_TRUE(kinematic.GetShape()->getFlags().isSet(physx::PxShapeFlag::eSIMULATION_SHAPE));
    manager->SimulateFixedStep();
    capture.ExpectNoReports();

    // A body that stops being kinematic takes the triangles off: the shape is made again and refused.
    lift.SetIsKinematic(false);
    EXPECT_EQ(kinematic.GetShape(), nullptr);
    manager->SimulateFixedStep();
    capture.ExpectReports({"Non-convex MeshCollider with non-kinematic Rigidbody"});
}

TEST_F(MeshPhysicsTest, StoredConcaveTriggerMakesNoShapeAndReportsAtTheNextStep)
{
    StartTime();
    Mesh& cube = MakeCube();
    // Stored bytes of a concave trigger, which no setter makes: the convex flag's byte is where a convex and
    // a concave collider differ, patched in the bytes of a convex trigger.
    const auto storedBytes = [&](bool convex, bool trigger)
    {
        auto* stored = Produce<MeshCollider>();
        stored->Reset();
        stored->SetSharedMesh(cube.GetInstanceID());
        stored->SetConvex(convex);
        stored->SetIsTrigger(trigger);
        return WriteToBytes(*stored);
    };
    std::vector<uint8_t> bytes = storedBytes(true, true);
    const std::vector<uint8_t> convexBytes = storedBytes(true, false);
    const std::vector<uint8_t> concaveBytes = storedBytes(false, false);
    const auto convexFlag = std::mismatch(convexBytes.begin(), convexBytes.end(), concaveBytes.begin()).first;
    ASSERT_NE(convexFlag, convexBytes.end());
    bytes[static_cast<size_t>(convexFlag - convexBytes.begin())] = 0;

    GameObject& gate = NewObject();
    gate.SetName("Gate");
    auto* read = Produce<MeshCollider>();
    read->Reset();
    ASSERT_EQ(ReadFromBytes<StreamReadTransfer>(*read, bytes), bytes.size());
    ASSERT_TRUE(read->GetIsTrigger());
    ASSERT_FALSE(read->GetConvex());
    ReportCapture capture;
    gate.AddComponentInternal(read);
    EXPECT_EQ(read->GetShape(), nullptr);
    capture.ExpectNoReports();
    manager->SimulateFixedStep();
    capture.ExpectTexts(::testing::ElementsAre(
        "Non-convex MeshCollider cannot be used as a trigger in Oxlen 5.\nIf you want to use this mesh as a "
        "trigger you have to make the MeshCollider convex. Scene hierarchy path \"Gate\", Mesh asset path "
        "\"\" "
        "Mesh name \"Probe\""));
}

TEST_F(MeshPhysicsTest, TriggersMustBeConvex)
{
    Mesh& cube = MakeCube();
    MeshCollider& concave = AddMeshCollider(NewObject(), cube);
    ReportCapture capture;
    REJECTS(capture, concave.SetIsTrigger(true), "Triggers on concave MeshColliders are not supported",
            !concave.GetIsTrigger());
    MeshCollider& convex = AddMeshCollider(NewObject(), cube, true);
    convex.SetIsTrigger(true);
    REJECTS(capture, convex.SetConvex(false), "Triggers on concave MeshColliders are not supported",
            convex.GetConvex() && convex.GetIsTrigger());
}

TEST_F(MeshPhysicsTest, RayOnTheTrianglesNamesTheSourceTriangleAndItsBarycentricPoint)
{
    Mesh& floor = MakeFloorMesh();
    AddMeshCollider(NewObject(Vector3f(0.0f, 1.0f, 0.0f), Vector3f(2.0f, 1.0f, 2.0f)), floor);
    RaycastHit hit;
    ASSERT_TRUE(manager->Raycast(Ray(Vector3f(-1.0f, 5.0f, 1.0f), Vector3f(0.0f, -1.0f, 0.0f)), hit, ~0u, 0,
                                 INFINITY));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
    EXPECT_EQ(hit.faceIndex, 1);
    EXPECT_NEAR(hit.barycentric.x, 0.5f, 1e-5f);
    EXPECT_NEAR(hit.barycentric.y, 0.25f, 1e-5f);
}

TEST_F(MeshPhysicsTest, FallingSphereRestsOnAMeshFloorAndAHullOnAFloorOfItsOwn)
{
    StartTime();
    Mesh& floor = MakeFloorMesh();
    AddMeshCollider(NewObject(Vector3f(0, 0, 0), Vector3f(10.0f, 1.0f, 10.0f)), floor);
    GameObject& ball = NewObject(Vector3f(0.0f, 3.0f, 0.0f));
    AddCollider<SphereCollider>(ball);
    AddBody(ball);
    GameObject& crate = NewObject(Vector3f(4.0f, 3.0f, 0.0f), Vector3f(0.5f, 0.5f, 0.5f));
    AddMeshCollider(crate, MakeCube(), true);
    AddBody(crate);
    for (int step = 0; step < 200; ++step)
        manager->SimulateFixedStep();
    EXPECT_NEAR(ball.GetTransformComponent()->GetPosition().y, 0.5f, 0.05f);
    EXPECT_NEAR(crate.GetTransformComponent()->GetPosition().y, 0.5f, 0.06f);
}

TEST_F(MeshPhysicsTest, WedgeDroppedOntoItsSlopeTipsOverOntoItsBroadFace)
{
    // A wedge of section (0, 0), (3, 0), (0, 1) and depth 2: its broad face lies on y = 0 and its centre of
    // mass at x = 1, y = 1/3, in the wedge; the box around it would put the centre on the slope itself.
    std::vector<Vector3f> corners;
    for (float z : {-1.0f, 1.0f})
        corners.insert(corners.end(),
                       {Vector3f(0.0f, 0.0f, z), Vector3f(3.0f, 0.0f, z), Vector3f(0.0f, 1.0f, z)});
    Mesh& wedgeMesh = MakeMesh(
        corners,
        {{{0, 1, 2, 3, 5, 4, 0, 3, 4, 0, 4, 1, 1, 4, 5, 1, 5, 2, 2, 5, 3, 2, 3, 0}, kPrimitiveTriangles}});
    StartTime();
    GameObject& ground = NewObject(Vector3f(0.0f, -0.5f, 0.0f), Vector3f(40.0f, 1.0f, 40.0f));
    AddCollider<BoxCollider>(ground);
    // Turned 110 degrees about Z, the slope faces down-left and the wedge lands on it.
    GameObject& wedge = NewObject(Vector3f(0.0f, 2.5f, 0.0f));
    wedge.GetTransformComponent()->SetLocalRotation(
        Quaternionf(0.0f, 0.0f, std::sin(0.9599311f), std::cos(0.9599311f)));
    AddMeshCollider(wedge, wedgeMesh, true);
    AddBody(wedge);
    for (int step = 0; step < 250; ++step)
        manager->SimulateFixedStep();
    const Vector3f broadFaceNormal =
        wedge.GetTransformComponent()->TransformDirection(Vector3f(0.0f, -1.0f, 0.0f));
    EXPECT_LT(broadFaceNormal.y, -0.99f) << "the broad face lies on the ground";
    EXPECT_NEAR(wedge.GetTransformComponent()->GetPosition().y, 0.0f, 0.05f);
}

TEST_F(MeshPhysicsTest, DeletedMeshEndsTheShapeAndTheSameMeshChangesNothing)
{
    Mesh& cube = MakeCube();
    GameObject& holder = NewObject();
    MeshCollider& collider = AddMeshCollider(holder, cube);
    physx::PxShape* shape = collider.GetShape();
    ASSERT_NE(shape, nullptr);
    collider.SetSharedMesh(cube.GetInstanceID());
    EXPECT_EQ(collider.GetShape(), shape) << "the mesh in use is not made again";

    cube.NotifyObjectUsers(Messages::OnDidModifyMeshDelete);
    EXPECT_EQ(collider.GetShape(), nullptr);
    collider.TransformChanged(kPositionChanged);
    EXPECT_NE(collider.GetShape(), nullptr) << "a transform change makes it again";

    collider.SetSharedMesh(0);
    EXPECT_EQ(collider.GetShape(), nullptr);
    EXPECT_EQ(collider.GetSharedMesh(), 0);
}

TEST_F(MeshPhysicsTest, ResetTakesTheFiltersMeshAndTheStoredFormReadsBack)
{
    Mesh& cube = MakeCube();
    GameObject& holder = NewObject();
    auto* filter = Produce<MeshFilter>();
    filter->Reset();
    holder.AddComponentInternal(filter);
    filter->SetSharedMesh(cube.GetInstanceID());
    auto* collider = Produce<MeshCollider>();
    holder.AddComponentInternal(collider);
    collider->Reset();
    EXPECT_EQ(collider->GetSharedMesh(), cube.GetInstanceID());
    EXPECT_NE(collider->GetShape(), nullptr);
    collider->SetConvex(true);
    PhysicsModule module;
    EXPECT_EQ(module.GetMeshColliderSharedMesh(*collider), cube.GetInstanceID());

    TypeTree tree;
    BuildStoredTree(*collider, tree);
    EXPECT_EQ(tree.Root().GetNode().m_Version, 2);
    const std::vector<std::string> children = DescribeChildren(tree.Root());
    ASSERT_EQ(children.size(), 6u);
    EXPECT_EQ(children[4], "m_Convex bool 0x4000 1");
    EXPECT_EQ(children[5].rfind("m_Mesh PPtr<Mesh>", 0), 0u) << children[5];

    auto* read = Produce<MeshCollider>();
    read->Reset();
    const std::vector<uint8_t> bytes = WriteToBytes(*collider);
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(*read, bytes), bytes.size());
    EXPECT_TRUE(read->GetConvex());
    EXPECT_EQ(read->GetSharedMesh(), cube.GetInstanceID());
}
