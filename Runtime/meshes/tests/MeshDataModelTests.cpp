/*
 * Drives a Mesh through its CPU-side life: creation, ID assignment, edits to its shared record,
 * channel views, primitive counts, notifications and collision meshes. Most tests build a mesh
 * with MakeMesh, call a setter and read the result back through the shared record or an extract
 * method. Recording doubles stand at the far end of the mesh's outgoing calls: a component for
 * engine messages, an intermediate user for direct callbacks and a fake physics module. Their logs
 * are compared as whole sequences, so an extra, missing or reordered call fails a test.
 */
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/meshes/tests/MeshPhysicsModuleDouble.h"
#include "Runtime/meshes/tests/MeshTestFixture.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/player/loop/ModuleInterfaces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each constant is a one-channel mask, so a stream's channelMask can be compared with an OR of
// them.
constexpr uint32_t kPosition = ChannelBit(kShaderChannelVertex);
constexpr uint32_t kNormal = ChannelBit(kShaderChannelNormal);
constexpr uint32_t kColor = ChannelBit(kShaderChannelColor);
constexpr uint32_t kUV0 = ChannelBit(kShaderChannelTexCoord0);
constexpr uint32_t kTangent = ChannelBit(kShaderChannelTangent);

// A component that binds a mesh and notes the mesh messages it receives, with the mesh they carry.
class MeshUserComponent : public Component
{
    OXLEN_CLASS_WITH_ID(MeshUserComponent, Component, 312, false)

public:
    // The link is built with this component as its owner, which is how a message sent to the
    // mesh's users finds its way to HandleMessage.
    MeshUserComponent(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode), link(this) {}

    static void HandleMessage(Component* component, int32_t messageIndex, MessageData& data)
    {
        auto& self = static_cast<MeshUserComponent&>(*component);
        self.received.push_back(GetMessageName(messageIndex));
        // A null is stored when the message does not carry a mesh, so both vectors grow together
        // and entry i of each describes the same message.
        self.parameters.push_back(data.parameterKind == ClassID::Mesh ? data.GetData<Object*>() : nullptr);
    }
    // Handed to RegisterClassOf by the fixture. Without these callbacks the component could still
    // be linked to a mesh, but HandleMessage would not be registered for the three messages and
    // the log would stay empty.
    static void RegisterMessages()
    {
        for (const EngineMessage* message :
             {&Messages::OnDidModifyMesh, &Messages::OnDidModifyMeshBounds, &Messages::OnDidModifyMeshDelete})
            RegisterMessageCallback(kClassID, *message, &HandleMessage, message->parameterKind);
    }

    MeshObjectUser link;
    std::vector<std::string> received;
    std::vector<Object*> parameters;
};

class RecordingIntermediateUser final : public MeshIntermediateUser
{
public:
    void OnMeshBoundsChanged() override { calls.push_back("bounds"); }
    void OnMeshDeleted() override { calls.push_back("deleted"); }
    std::vector<std::string> calls;
};

// A physics module that hands out numbered collision meshes and notes every call.
class FakePhysics final : public MeshPhysicsModuleDouble
{
public:
    PhysicsCollisionMesh* CreateMeshFromBakedData(bool, const void*, size_t) override { return nullptr; }
    PhysicsCollisionMesh* CreateMeshFromMesh(Mesh&, bool convex, const Matrix4x4f& matrix,
                                             uint32_t flags) override
    {
        Matrix4x4f identity;
        identity.SetIdentity();
        // The text names the kind of mesh and adds a suffix for non-zero flags or for a matrix
        // that is not exactly the identity. A plain "triangles" therefore also proves that the
        // mesh was requested without flags and untransformed.
        calls.push_back(std::string(convex ? "convex" : "triangles") + (flags == 0 ? "" : " flags") +
                        (CompareApproximately(matrix, identity, 0.0f) ? "" : " moved"));
        // The handle is just a counter cast to a pointer: the first is 1, the next 2, so each is
        // distinct and non-null. It points at no object and must only be compared, never
        // dereferenced.
        return reinterpret_cast<PhysicsCollisionMesh*>(++made);
    }
    void ReleaseTriangleMesh(PhysicsCollisionMesh*) override { calls.push_back("release triangles"); }
    void ReleaseConvexMesh(PhysicsCollisionMesh*) override { calls.push_back("release convex"); }
    void SetClothSkinnedVertices(PhysicsCloth&, const void*, const void*, const void*, int32_t, int32_t,
                                 bool) override
    {
    }
    AABB GetClothWorldBounds(const PhysicsCloth&) override { return AABB(); }

    uintptr_t made = 0;
    std::vector<std::string> calls;
};

class MeshDataModelTest : public MeshTest
{
protected:
    void RegisterClasses() override
    {
        MeshTest::RegisterClasses();
        // The second argument registers the message callbacks along with the class.
        RegisterClassOf<MeshUserComponent>(&MeshUserComponent::RegisterMessages);
    }
};
} // namespace

TEST_F(MeshDataModelTest, ANewMeshHasOneEmptyTriangleSubMeshAndNoVertices)
{
    Mesh* mesh = Produce<Mesh>();
    ASSERT_EQ(mesh->GetSubMeshCount(), 1u);
    const SubMesh& subMesh = mesh->GetSubMesh(0);
    EXPECT_EQ(subMesh.topology, kPrimitiveTriangles);
    EXPECT_EQ(subMesh.firstByte, 0u);
    EXPECT_EQ(subMesh.indexCount, 0u);
    EXPECT_EQ(subMesh.vertexCount, 0u);
    EXPECT_EQ(mesh->GetVertexCount(), 0u);
    EXPECT_EQ(mesh->GetAvailableChannels(), 0u);
    EXPECT_TRUE(mesh->GetIsReadable());
    EXPECT_TRUE(mesh->AreVerticesDirty());
    EXPECT_TRUE(mesh->AreIndicesDirty());
    // With no bone weights the highest bone index is -1, which keeps it apart from a mesh that
    // uses bone 0 only.
    EXPECT_EQ(mesh->GetMaxBoneIndex(), -1);
    EXPECT_EQ(mesh->GetSharedMeshData().ReferenceCount(), 1);
    EXPECT_EQ(mesh->GetSubMeshIndexPointer(0), nullptr);
}

TEST_F(MeshDataModelTest, AnInternalIDIsTakenAtAwakeAndGivenBackAtCleanUp)
{
    Mesh* first = Produce<Mesh>();
    // Zero means that no ID has been assigned, so producing a mesh alone does not take one.
    EXPECT_EQ(first->GetInternalMeshID(), 0u);
    first->AwakeFromLoad(kAwakePlain);
    const uint32_t id = first->GetInternalMeshID();
    EXPECT_NE(id, 0u);
    // IDs have to fit in 24 bits.
    EXPECT_LE(id, 0xFFFFFFu);
    first->AwakeFromLoad(kAwakePlain);
    EXPECT_EQ(first->GetInternalMeshID(), id) << "a second awake keeps the ID";

    Mesh* second = Produce<Mesh>();
    second->AwakeFromLoad(kAwakePlain);
    EXPECT_NE(second->GetInternalMeshID(), id);
    DestroySingleObject(first);
    Mesh* third = Produce<Mesh>();
    third->AwakeFromLoad(kAwakePlain);
    // The second mesh is still alive and keeps its own ID, so the third can match only the one
    // given back by the first.
    EXPECT_EQ(third->GetInternalMeshID(), id) << "the freed ID is handed out again";
}

TEST_F(MeshDataModelTest, AnEditWhileAJobHoldsTheRecordLeavesThatRecordUnchanged)
{
    Mesh* mesh = MakeMesh(3);
    SharedMeshData* held = mesh->AcquireSharedMeshData();
    // One reference belongs to the mesh and one to this test, which plays the job. A count above
    // one is what makes the next edit move to a new record instead of writing in place.
    EXPECT_EQ(held->ReferenceCount(), 2);

    const Vector3f moved[3] = {{5, 5, 5}, {6, 6, 6}, {7, 7, 7}};
    mesh->SetVertices(moved, 3);
    EXPECT_NE(&mesh->GetSharedMeshData(), held);
    EXPECT_EQ(mesh->GetSharedMeshData().ReferenceCount(), 1);
    EXPECT_EQ(held->ReferenceCount(), 1) << "the mesh dropped its reference to the old record";
    const auto* heldPositions =
        reinterpret_cast<const Vector3f*>(held->m_VertexData.GetChannelData(kShaderChannelVertex));
    // Plain Vector3f indexing works here because this mesh has positions only, so its vertices are
    // 12 bytes apart. MakeMesh puts vertex i at x = i, hence (2, 0, 0) for the last one.
    EXPECT_EQ(heldPositions[2], Vector3f(2, 0, 0));
    std::vector<Vector3f> positions(3);
    mesh->ExtractVertexArray(positions.data());
    EXPECT_EQ(positions[2], Vector3f(7, 7, 7));
    // This is the last reference to the old record, so it must come after the reads through
    // heldPositions.
    held->Release();
}

TEST_F(MeshDataModelTest, BoneWeightsSplitAOneStreamMeshIntoTheSkinningStreams)
{
    Mesh* mesh = MakeMesh(3);
    const Vector3f normals[3] = {{0, 1, 0}, {0, 1, 0}, {0, 0, 1}};
    const ColorRGBA32 colors[3] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    const float uvs[6] = {0.5f, 1, 2, 3, 4, 5};
    const Vector4f tangents[3] = {{1, 0, 0, 1}, {1, 0, 0, -1}, {0, 1, 0, 1}};
    mesh->SetNormals(normals, 3);
    mesh->SetColors32(colors, 3);
    mesh->SetUv(0, uvs, 3, 2);
    mesh->SetTangents(tangents, 3);
    const VertexData& before = mesh->GetSharedMeshData().m_VertexData;
    // Before skinning, all five channels share stream 0. The check has to precede SetBoneWeights,
    // since the reference is to the record as it is now.
    EXPECT_EQ(before.GetStream(0).channelMask, kPosition | kNormal | kColor | kUV0 | kTangent);

    const BoneInfluence influences[3] = {};
    ASSERT_TRUE(mesh->SetBoneWeights(influences, 3));
    const VertexData& after = mesh->GetSharedMeshData().m_VertexData;
    EXPECT_EQ(after.GetStream(0).channelMask, kPosition | kNormal | kTangent);
    // Position takes 12 bytes, normal 12 and tangent 16, which gives 40 bytes per vertex for the
    // channels that skinning changes.
    EXPECT_EQ(after.GetStream(0).stride, 40u);
    EXPECT_EQ(after.GetStream(1).channelMask, kColor | kUV0);
    EXPECT_EQ(after.GetStream(1).offset, 128u) << "3 x 40 bytes rounded up to a multiple of 16";

    std::vector<ColorRGBA32> readColors(3);
    mesh->ExtractColorArray(readColors.data());
    // Reading colours, positions and texture coordinates back shows that the values moved with
    // their channels, not merely that the stream layout changed.
    EXPECT_EQ(readColors[2].r, 9);
    std::vector<Vector3f> positions(3);
    mesh->ExtractVertexArray(positions.data());
    EXPECT_EQ(positions[1], Vector3f(1, 0, 0));
    std::vector<float> readUVs(6);
    mesh->ExtractUvArray(0, 2, readUVs.data());
    EXPECT_EQ(readUVs, std::vector<float>(uvs, uvs + 6));
}

TEST_F(MeshDataModelTest, ChannelViewsAnswerOnlyForTheExactFormat)
{
    Mesh* mesh = Produce<Mesh>();
    // The stride tells two kinds of null view apart: 1 means the channel is absent, 0 means it
    // exists in another format or width.
    EXPECT_EQ(mesh->GetChannelBegin<Vector3f>(kShaderChannelVertex, kChannelFormatFloat, 3).stride, 1u)
        << "no vertex block";
    mesh = MakeMesh(4);
    const ColorRGBA32 colors[4] = {};
    mesh->SetColors32(colors, 4);

    const auto wrongFormat = mesh->GetChannelBegin<float>(kShaderChannelColor, kChannelFormatFloat, 4);
    EXPECT_EQ(wrongFormat.pointer, nullptr);
    EXPECT_EQ(wrongFormat.stride, 0u);
    // Positions hold three floats, so asking for four is a mismatch, even though the component
    // type is right.
    const auto tooWide = mesh->GetChannelBegin<float>(kShaderChannelVertex, kChannelFormatFloat, 4);
    EXPECT_EQ(tooWide.pointer, nullptr);
    EXPECT_EQ(tooWide.stride, 0u);
    const auto absent = mesh->GetChannelBegin<float>(kShaderChannelNormal, kChannelFormatFloat, 3);
    EXPECT_EQ(absent.pointer, nullptr);
    EXPECT_EQ(absent.stride, 1u);

    const auto begin = mesh->GetChannelBegin<ColorRGBA32>(kShaderChannelColor, kChannelFormatColor, 4);
    const auto end = mesh->GetChannelEnd<ColorRGBA32>(kShaderChannelColor, kChannelFormatColor, 4);
    // The stride is in bytes and spans the whole vertex: 12 bytes of position plus 4 of colour.
    // The colour view therefore starts 12 bytes into the block.
    EXPECT_EQ(begin.stride, 16u);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(begin.pointer),
              mesh->GetSharedMeshData().m_VertexData.GetData() + 12);
    // The end view lies one stride past the last vertex, 4 x 16 bytes from the beginning.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(end.pointer) - reinterpret_cast<const uint8_t*>(begin.pointer),
              64);
}

TEST_F(MeshDataModelTest, PrimitiveCountsFollowTheTopology)
{
    struct Row
    {
        PrimitiveKind topology;
        uint32_t indices;
        int32_t primitives;
    };
    // Triangle strips give n - 2 and clamp at zero for one or two indices. Quads count as
    // triangles and drop leftovers: 6 indices make one whole quad, so 2. Lines halve and round
    // down, 7 to 3, and a line strip gives n - 1.
    const Row rows[] = {{kPrimitiveTriangles, 6, 2},     {kPrimitiveTriangleStrip, 5, 3},
                        {kPrimitiveTriangleStrip, 2, 0}, {kPrimitiveTriangleStrip, 1, 0},
                        {kPrimitiveQuads, 6, 2},         {kPrimitiveLines, 7, 3},
                        {kPrimitiveLineStrip, 4, 3},     {kPrimitivePoints, 5, 5}};
    Mesh* mesh = MakeMesh(8);
    int32_t total = 0;
    for (const Row& row : rows)
    {
        // A null index pointer is accepted because kMeshIndicesOnlySize sets the count without
        // copying any indices. The single sub-mesh is replaced on each pass, so the count belongs
        // to this row alone.
        ASSERT_TRUE(mesh->SetIndices(0, nullptr, row.indices, row.topology, kMeshIndicesOnlySize));
        EXPECT_EQ(mesh->GetPrimitiveCount(), row.primitives) << row.topology << " of " << row.indices;
        total += row.primitives;
    }
    mesh->SetSubMeshCount(static_cast<uint32_t>(std::size(rows)), false);
    for (uint32_t index = 0; index < std::size(rows); ++index)
        ASSERT_TRUE(mesh->SetIndices(index, nullptr, rows[index].indices, rows[index].topology,
                                     kMeshIndicesOnlySize));
    // Across several sub-meshes of mixed topologies the counts add up, here to 18.
    EXPECT_EQ(mesh->GetPrimitiveCount(), total);
}

TEST_F(MeshDataModelTest, UsersHearOfChangesBoundsAndTheMeshsEnd)
{
    Mesh* mesh = MakeMesh(3);
    auto* user = Produce<MeshUserComponent>();
    RecordingIntermediateUser intermediate;
    mesh->AddObjectUser(user->link);
    mesh->AddIntermediateUser(intermediate);

    const uint32_t triangle[3] = {0, 1, 2};
    mesh->SetTriangles(0, triangle, 3, kPrimitiveTriangles);
    const Vector3f positions[4] = {};
    // The mesh grows from 3 to 4 vertices, so this edit changes the vertex count as well as the
    // positions.
    mesh->SetVertices(positions, 4);
    EXPECT_EQ(user->received, (std::vector<std::string>{"OnDidModifyMeshBounds", "OnDidModifyMesh",
                                                        "OnDidModifyMesh", "OnDidModifyMeshBounds"}));
    // Checked before the mesh is destroyed, while exactly four messages have arrived and the
    // stored pointers still refer to a living mesh.
    EXPECT_EQ(user->parameters, std::vector<Object*>(4, mesh)) << "every message carries the mesh";
    // Intermediate users are told of bounds changes but not of the plain modifications, so they
    // hear two calls where the component hears four.
    EXPECT_EQ(intermediate.calls, (std::vector<std::string>{"bounds", "bounds"}));

    DestroySingleObject(mesh);
    EXPECT_EQ(user->received.back(), "OnDidModifyMeshDelete");
    EXPECT_EQ(intermediate.calls.back(), "deleted");
    // Destroying the mesh also unlinks both kinds of user, leaving neither with a link to a dead
    // mesh.
    EXPECT_FALSE(user->link.IsLinked());
    EXPECT_FALSE(intermediate.IsLinked());
}

TEST_F(MeshDataModelTest, CollisionMeshesExistOnlyWithAPhysicsModule)
{
    Mesh* mesh = MakeMesh(3);
    EXPECT_EQ(mesh->GetSharedTriangleMesh(), nullptr);
    const Vector3f moved[3] = {};
    mesh->SetVertices(moved, 3);
    EXPECT_FALSE(mesh->GetCollisionMeshData().IsDirty()) << "no collision mesh exists to be dirty";

    FakePhysics physics;
    {
        // The module is installed for this block only. The fake itself is declared outside, so it
        // outlives the installation and its log can be read afterwards.
        ScopedService<IPhysics> installed(&physics);
        PhysicsCollisionMesh* triangles = mesh->GetSharedTriangleMesh();
        EXPECT_NE(triangles, nullptr);
        EXPECT_EQ(mesh->GetSharedTriangleMesh(), triangles) << "built once";
        mesh->SetVertices(moved, 3);
        // An edit marks the existing collision mesh dirty but does not release or rebuild it, as
        // the final call list shows.
        EXPECT_TRUE(mesh->GetCollisionMeshData().IsDirty());
        EXPECT_NE(mesh->GetSharedConvexMesh(), nullptr);
        // Destroyed inside the block so that both releases reach the module while it is still
        // installed.
        DestroySingleObject(mesh);
    }
    EXPECT_EQ(physics.calls,
              (std::vector<std::string>{"triangles", "convex", "release triangles", "release convex"}));
}
