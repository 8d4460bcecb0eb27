// Turning meshes into cooking input, cooking them with the process's cooker, and the stream between them.
#include "MeshPhysicsFixture.h"

#include "Platform/PhysX/PxConvexMesh.h"
#include "Platform/PhysX/PxCooking.h"
#include "Platform/PhysX/PxTriangleMesh.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/physics/cooking/CollisionMeshCookData.h"
#include "Runtime/physics/cooking/CollisionMeshCooking.h"
#include "Runtime/physics/cooking/MemoryStream.h"
#include "Runtime/physics/module/PhysicsModule.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gmock/gmock.h>

#include <cstring>
#include <vector>

namespace
{
// Tail of the expected extraction texts. The tests join it on after a space, and since it opens
// with a comma the full text reads "... \"Triangles\". , Mesh asset path ...".
const char* const kProbeDescription = ", Mesh asset path \"\" Mesh name \"Probe\"";
} // namespace

// The cube has 24 mesh vertices, four for each of six faces, and remap keeps an entry for each.
// Corners at the same position are merged, which leaves 8 points, while the 12 triangles still
// need 36 indices.
TEST_F(MeshPhysicsTest, CubeCooksEightPointsAndTwelveTrianglesEitherWay)
{
    Mesh& cube = MakeCube();
    CollisionMeshCookData data;
    ASSERT_TRUE(ExtractCollisionMeshData(cube, data));
    EXPECT_EQ(data.vertices.size(), 8u);
    EXPECT_EQ(data.indices.size(), 36u);
    EXPECT_EQ(data.remap.size(), 24u);

    Matrix4x4f identity;
    identity.SetIdentity();
    // The second argument picks the kind of result: false cooks a triangle mesh, true a convex
    // hull. The handle doesn't tell which it is, so it must go through the matching converter, and
    // the test has to release it.
    PhysicsCollisionMesh* triangles = CreatePhysXMeshFromMesh(cube, false, identity, 0);
    ASSERT_NE(triangles, nullptr);
    EXPECT_EQ(ToTriangleMesh(triangles)->getNbVertices(), 8u);
    EXPECT_EQ(ToTriangleMesh(triangles)->getNbTriangles(), 12u);
    ToTriangleMesh(triangles)->release();
    PhysicsCollisionMesh* hull = CreatePhysXMeshFromMesh(cube, true, identity, 0);
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(ToConvexMesh(hull)->getNbVertices(), 8u);
    ToConvexMesh(hull)->release();
}

TEST_F(MeshPhysicsTest, StripsBecomeListsWithOddTrianglesTurnedAndDegenerateOnesLeftOut)
{
    // Windows of three over 0, 1, 2, 2, 3, 4 give (0,1,2), (1,2,2), (2,2,3) and (2,3,4). The
    // middle two repeat a vertex and drop out, but still count for parity, so the last is window
    // 3, an odd one, and comes out as 3, 2, 4.
    Mesh& strip = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 2, 0}},
                           {{{0, 1, 2, 2, 3, 4}, kPrimitiveTriangleStrip}});
    CollisionMeshCookData data;
    ASSERT_TRUE(ExtractCollisionMeshData(strip, data));
    EXPECT_THAT(std::vector<uint16_t>(data.indices.begin(), data.indices.end()),
                ::testing::ElementsAre(0, 1, 2, 3, 2, 4));
}

TEST_F(MeshPhysicsTest, UnusableSubMeshesAreRefusedWithTheirTexts)
{
    const std::vector<Vector3f> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    struct Case
    {
        PrimitiveKind topology;
        const char* text;
    };
    const Case cases[] = {
        {kPrimitiveQuads,
         "Failed to extract collision data: Submesh 1 uses unsupported primitive type \"Quads\". "
         "Please use either \"TriangleStrip\" or \"Triangles\". Please make sure you have "
         "unchecked \"Keep Quads\" on your model's Import Settings."},
        {kPrimitiveLines,
         "Failed to extract collision data: Submesh 1 uses unsupported primitive type \"Lines\". "
         "Please use either \"TriangleStrip\" or \"Triangles\"."},
        {kPrimitivePoints, "Failed to extract collision data: Submesh 1 uses unsupported primitive type "
                           "\"Points\". Please use either \"TriangleStrip\" or \"Triangles\"."},
    };
    for (const Case& test : cases)
    {
        // Submesh 0 is a valid triangle, so the report has to name index 1 and one bad submesh is
        // enough to refuse the whole mesh.
        Mesh& mesh = MakeMesh(square, {{{0, 1, 2}, kPrimitiveTriangles}, {{0, 1, 2, 3}, test.topology}});
        // A new capture for each case keeps the reports of one topology out of the next one's
        // expectation.
        ReportCapture capture;
        CollisionMeshCookData data;
        EXPECT_FALSE(ExtractCollisionMeshData(mesh, data));
        capture.ExpectTexts(::testing::ElementsAre(std::string(test.text) + " " + kProbeDescription));
    }

    // A mesh with no vertices and no submeshes is refused too, but silently: callers get false and
    // no report.
    Mesh& empty = MakeMesh({}, {});
    CollisionMeshCookData data;
    ReportCapture capture;
    EXPECT_FALSE(ExtractCollisionMeshData(empty, data));
    capture.ExpectNoReports();

    // Here vertices exist but the submesh lists no indices, which is reported. The capture from
    // the empty mesh is still in use and held nothing until now, so exactly one text is expected.
    Mesh& unindexed = MakeMesh(square, {{{}, kPrimitiveTriangles}});
    EXPECT_FALSE(ExtractCollisionMeshData(unindexed, data));
    capture.ExpectTexts(::testing::ElementsAre(
        std::string("Failed getting triangles. Submesh 0 has no indices. ") + kProbeDescription));
}

TEST_F(MeshPhysicsTest, MeshWithoutItsCpuCopyIsRefused)
{
    Mesh& mesh = MakeCube();
    // Uploading with true drops the vertex data kept in memory. The assertion after it checks that
    // precondition, since otherwise extraction would have data to read and the refusal would not
    // be tested.
    mesh.PostLoadUpload(true);
    ASSERT_EQ(mesh.GetSharedMeshData().m_VertexData.GetData(), nullptr);
    ReportCapture capture;
    CollisionMeshCookData data;
    EXPECT_FALSE(ExtractCollisionMeshData(mesh, data));
    capture.ExpectTexts(::testing::ElementsAre(
        std::string(
            "CollisionMeshData couldn't be created because the mesh has been marked as non-accessible. ") +
        kProbeDescription));
}

TEST_F(MeshPhysicsTest, MirroringFlagTurnsTheWindingAndNoFlagsIgnoreTheMatrix)
{
    Mesh& triangle = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {{{0, 1, 2}, kPrimitiveTriangles}});
    Matrix4x4f mirror;
    mirror.SetIdentity();
    // Scales x by -2, so the matrix both mirrors and stretches: vertex 1 moves from x = 1 to x =
    // -2. A mirror reverses a triangle's facing, which is why the indices 0, 1, 2 must become 0,
    // 2, 1.
    mirror.Get(0, 0) = -2.0f;
    PhysicsCollisionMesh* mirrored = CreatePhysXMeshFromMesh(triangle, false, mirror, kCookMirrors | 1);
    ASSERT_NE(mirrored, nullptr);
    const physx::PxTriangleMesh& turned = *ToTriangleMesh(mirrored);
    EXPECT_EQ(turned.getTriangles()[1], 2u);
    EXPECT_EQ(turned.getTriangles()[2], 1u);
    EXPECT_EQ(turned.getVertices()[1].x, -2.0f);
    ToTriangleMesh(mirrored)->release();

    // Same mesh and matrix with flags 0: the index order and x = 1 are unchanged, so the flags and
    // not the matrix decide whether it is applied.
    PhysicsCollisionMesh* plain = CreatePhysXMeshFromMesh(triangle, false, mirror, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(ToTriangleMesh(plain)->getTriangles()[1], 1u);
    EXPECT_EQ(ToTriangleMesh(plain)->getVertices()[1].x, 1.0f);
    ToTriangleMesh(plain)->release();
}

TEST_F(MeshPhysicsTest, CookedBytesRoundTripAndKeepTheCookersTarget)
{
    Mesh& cube = MakeCube();
    PhysicsModule module;
    ASSERT_NE(GetPhysXCooking(), nullptr) << "made at the class start-up";
    // Cooking for another platform changes a parameter of the cooker that the whole process
    // shares. The value is kept here to prove that CookMeshToBuffer puts it back; otherwise later
    // cooking would use the wrong target.
    const physx::PxPlatform::Enum before = GetPhysXCooking()->getParams().targetPlatform;
    EXPECT_EQ(before, physx::PxPlatform::eARM);
    EXPECT_FLOAT_EQ(GetPhysXCooking()->getParams().skinWidth, 0.025f);
    EXPECT_FLOAT_EQ(GetPhysXCooking()->getParams().meshSizePerformanceTradeOff, 0.55f);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    module.CookMeshToBuffer(cube, false, physx::PxPlatform::ePC, bytes);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(GetPhysXCooking()->getParams().targetPlatform, before);
    // The first argument must match the one used for cooking, because it selects which kind of
    // mesh the bytes are read as.
    PhysicsCollisionMesh* made = module.CreateMeshFromBakedData(false, bytes.data(), bytes.size());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ToTriangleMesh(made)->getNbTriangles(), 12u);
    module.ReleaseTriangleMesh(made);

    ReportCapture capture;
    // Triangle mesh bytes read as a convex mesh give null and a report.
    EXPECT_EQ(module.CreateMeshFromBakedData(true, bytes.data(), bytes.size()), nullptr);
    capture.ExpectReports({"no cooked convex mesh"});
    Mesh& empty = MakeMesh({}, {});
    // The buffer still holds the cube's bytes, so finding it empty afterwards shows that a failed
    // cook clears old content.
    module.CookMeshToBuffer(empty, true, physx::PxPlatform::eARM, bytes);
    EXPECT_TRUE(bytes.empty());
}

TEST(CookingMemoryStream, GrowsInStepsAndReadsOnlyWhatWasWritten)
{
    struct Case
    {
        uint32_t initial;
        uint32_t first;
        uint32_t second;
        uint32_t capacity;
    };
    // Growth happens once the written length would reach the capacity, not just pass it: 4086 + 10
    // = 4096 grows to 8192, while 4085 + 10 = 4095 stays at 4096. The new size is twice the need,
    // 5000 giving 10000, but at least 4096, as the 10 byte write shows.
    const Case cases[] = {
        {0, 10, 0, 4096}, {0, 5000, 0, 10000}, {4096, 4086, 10, 8192}, {4096, 4085, 10, 4096}};
    const std::vector<uint8_t> source(6000, 7);
    for (const Case& test : cases)
    {
        MemoryStream stream(nullptr, test.initial);
        EXPECT_EQ(stream.write(source.data(), test.first), test.first);
        stream.write(source.data(), test.second);
        EXPECT_EQ(stream.GetCapacity(), test.capacity)
            << test.initial << " + " << test.first << " + " << test.second;
        EXPECT_EQ(stream.GetWrittenLength(), test.first + test.second);
    }

    MemoryStream stream(nullptr, 0);
    stream.write("abcdef", 6);
    // Zeroed so that the six bytes read are followed by a terminator and can be compared as a
    // string.
    char read[16] = {};
    EXPECT_EQ(stream.read(read, sizeof(read)), 6u) << "the buffer's unwritten bytes are not handed out";
    EXPECT_STREQ(read, "abcdef");
    EXPECT_EQ(stream.read(read, 1), 0u);

    const char outside[] = "xyz";
    // Wraps existing memory, with a length that leaves out the literal's terminator. The target
    // still holds "def" from the earlier read after these three bytes, hence memcmp over 3 and no
    // string comparison.
    MemoryStream wrapped(outside, 3);
    EXPECT_EQ(wrapped.read(read, sizeof(read)), 3u);
    EXPECT_EQ(std::memcmp(read, "xyz", 3), 0);
}
