/*
 * Checks the renderers that draw a mesh submitted for a short time, from submission to the list
 * that owns them, through drawing, to their deletion. Submit places a mesh 10 units along x and
 * the new renderer lands in the scene's global list, where the tests read its bounds. The device
 * and the shader double write into one log, so the order of property and draw calls can be
 * compared. Mesh and renderer can go in either order: a destroyed mesh is cleared from its
 * renderers, and a deleted renderer no longer hears from its mesh.
 */
#include "Runtime/meshes/tests/MeshTestFixture.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/meshes/renderers/MeshIntermediateRenderer.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/testsupport/rendering/RenderingServiceDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Notes each draw of buffers (topology, first index byte, index count) in a log it shares.
class DrawLoggingDevice final : public BufferKeepingDevice
{
public:
    // Keeps a reference, so the log must outlive the device. The fixture owns the log as a member
    // and deletes the device in TearDown, before members are destroyed.
    explicit DrawLoggingDevice(std::vector<std::string>& log) : m_Log(log) {}

    void DrawBuffers(IndexBuffer*, const VertexStream*, int32_t, const DrawRange* ranges, int32_t rangeCount,
                     VertexDeclaration*, const VertexInputMap&) override
    {
        ASSERT_EQ(rangeCount, 1);
        m_Log.push_back("DrawBuffers " + std::to_string(ranges[0].topology) + " " +
                        std::to_string(ranges[0].firstIndexByte) + " " +
                        std::to_string(ranges[0].indexCount));
    }

private:
    std::vector<std::string>& m_Log;
};

// The object model with the mesh class, the logging device current, the meshes library started (with the
// renderers' pool) and the renderer scene made; the shader seam's double logs into the device's log.
class MeshIntermediateRendererTest : public ObjectModelStartTest
{
protected:
    void SetUp() override
    {
        ResetGfxCaps();
        // The device is made current before the scene list, the meshes library and the object
        // model start, so it is there for whatever they ask of it.
        device = OXLEN_NEW(DrawLoggingDevice, kMemGfxDevice, shaders.calls);
        SetGfxDevice(device);
        CreateSceneRendererList(nullptr);
        StartMeshes();
        ObjectModelStartTest::SetUp();
    }
    void TearDown() override
    {
        // The objects go first, while the meshes library and the device they may still need exist.
        // The device goes last, and it stops being the current one before it is deleted.
        ObjectModelStartTest::TearDown();
        StopMeshes();
        DestroySceneRendererList(nullptr);
        SetGfxDevice(nullptr);
        OXLEN_DELETE(device, kMemGfxDevice);
        ResetGfxCaps();
    }
    void RegisterClasses() override { RegisterMeshClass(); }

    // Six vertices from (0, 0, 0) to (5, 2, 0) and two triangle sub-meshes: 0 1 2 and 3 4 5.
    static Mesh* MakeTwoTriangleMesh()
    {
        Mesh* mesh = Produce<Mesh>();
        // The box runs from 0 to 5 in x and 0 to 2 in y, which gives centre (2.5, 1, 0) and extent
        // (2.5, 1, 0).
        const Vector3f positions[6] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {3, 0, 0}, {5, 0, 0}, {3, 2, 0}};
        mesh->SetVertices(positions, 6);
        mesh->SetSubMeshCount(2, false);
        const uint32_t first[3] = {0, 1, 2};
        const uint32_t second[3] = {3, 4, 5};
        EXPECT_TRUE(mesh->SetTriangles(0, first, 3, kPrimitiveTriangles));
        EXPECT_TRUE(mesh->SetTriangles(1, second, 3, kPrimitiveTriangles));
        return mesh;
    }
    static Matrix4x4f Translation(const Vector3f& offset)
    {
        Matrix4x4f matrix;
        matrix.SetIdentity();
        matrix.Translate(offset);
        return matrix;
    }
    // The matrix is a pure move, so a submitted box changes its centre and not its extent. The 7
    // is the material ID that GetMaterialID gives back.
    static MeshIntermediateRenderer* Submit(Mesh* mesh, int32_t subMesh, int32_t layer = 0)
    {
        return MeshIntermediateRenderer::Create(Translation(Vector3f(10.0f, 0.0f, 0.0f)), mesh, 7, layer, 1,
                                                true, subMesh, nullptr);
    }
    static IntermediateRendererList& Global() { return GetSceneRendererList()->GetIntermediateRenderers(); }

    FakeShaderServices shaders;
    // Declared after the double it points to, so it is destroyed first and does not outlive it.
    ScopedMaterialsAndShadersServices installedShaders{&shaders};
    DrawLoggingDevice* device = nullptr;
};

TEST_F(MeshIntermediateRendererTest, ASubmissionTakesTheMeshBoundsAndAValidSubMesh)
{
    Mesh* mesh = MakeTwoTriangleMesh();
    // Asks for layer 40, which is not kept: the renderer reports layer 0.
    MeshIntermediateRenderer* renderer = Submit(mesh, 1, 40);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetMesh(), mesh);
    EXPECT_EQ(renderer->GetLayer(), 0);
    EXPECT_EQ(renderer->GetMaterialID(0), 7);
    EXPECT_TRUE(renderer->SupportsRenderMultiple());
    ASSERT_EQ(Global().GetCount(), 1u);
    EXPECT_EQ(Global().GetNodes()[0].renderer, renderer);
    // The mesh's bounds (centre (2.5, 1, 0)) placed by the matrix.
    EXPECT_EQ(Global().GetBounds()[0].m_Center, Vector3f(12.5f, 1.0f, 0.0f));
    EXPECT_EQ(Global().GetBounds()[0].m_Extent, mesh->GetLocalAABB().m_Extent);

    // The sub-mesh is kept while it is one of the mesh's, else it is 0; the slot asked for does not matter.
    const std::pair<int32_t, int32_t> subMeshes[] = {{1, 1}, {0, 0}, {2, 0}, {5, 0}, {-1, 0}};
    // An index the mesh does not have, such as 2, 5 or -1, falls back to sub-mesh 0, unlike
    // ClampSubMeshIndex, which goes to the last one.
    for (const auto& [requested, kept] : subMeshes)
        EXPECT_EQ(Submit(mesh, requested)->GetSubsetIndex(3), kept) << requested;
}

TEST_F(MeshIntermediateRendererTest, WithoutAMeshTheBoundsAreZeroAndNothingIsDrawn)
{
    MeshIntermediateRenderer* renderer = Submit(nullptr, 4);
    ASSERT_NE(renderer, nullptr);
    // Without a mesh there is no count to check against, so the requested 4 stays as it is.
    EXPECT_EQ(renderer->GetSubsetIndex(0), 4);
    EXPECT_FALSE(renderer->SupportsRenderMultiple());
    EXPECT_EQ(renderer->GetTransformInfo().localAABB.m_Extent, Vector3f(0.0f, 0.0f, 0.0f));
    // An empty box at the origin, moved by the matrix, so its centre is the translation itself.
    EXPECT_EQ(Global().GetBounds()[0].m_Center, Vector3f(10.0f, 0.0f, 0.0f));
    renderer->Render(0, VertexInputMap());
    EXPECT_TRUE(shaders.calls.empty());
}

TEST_F(MeshIntermediateRendererTest, RenderHandsTheCustomPropertiesToTheDeviceThenDrawsItsOwnSubMesh)
{
    Mesh* mesh = MakeTwoTriangleMesh();
    MeshIntermediateRenderer* plain = Submit(mesh, 0);
    MeshIntermediateRenderer* withProperties = Submit(mesh, 1);
    // Asking for the properties creates them. The other renderer has none, and its draw must come
    // without a property call.
    ASSERT_NE(withProperties->GetOrCreateProperties(), nullptr);
    VertexInputMap channels;
    channels.Set(kShaderChannelVertex, 0);

    // The first argument does not choose the sub-mesh. This renderer gets 1 and draws sub-mesh 0
    // from byte 0, the other gets 0 and draws sub-mesh 1 from byte 6.
    plain->Render(1, channels);
    withProperties->Render(0, channels);
    EXPECT_THAT(shaders.calls,
                ElementsAre("DrawBuffers 0 0 3", "SetPropertyBlockOnDevice 0", "DrawBuffers 0 6 3"));
}

TEST_F(MeshIntermediateRendererTest, AMeshDestroyedAfterSubmissionDrawsNothingAndItsRendererGoesWithTheList)
{
    Mesh* mesh = MakeTwoTriangleMesh();
    MeshIntermediateRenderer* renderer = Submit(mesh, 1);
    Submit(mesh, 0);
    // The renderer must see its mesh as null from here on, since a pointer to the destroyed object
    // could not be used. Render then returns without a draw.
    DestroySingleObject(mesh);
    EXPECT_EQ(renderer->GetMesh(), nullptr);
    EXPECT_FALSE(renderer->SupportsRenderMultiple());
    renderer->Render(0, VertexInputMap());
    EXPECT_TRUE(shaders.calls.empty());

    // The frame's end deletes both renderers from the pool.
    ASSERT_EQ(Global().GetCount(), 2u);
    // Destroying the mesh took neither renderer off the list; this call does, and the renderer
    // pointer above must not be used after it.
    SceneRendererList::ClearIntermediateRenderers(Global(), 0);
    EXPECT_EQ(Global().GetCount(), 0u);
}

TEST_F(MeshIntermediateRendererTest, ARendererDeletedBeforeItsMeshLeavesTheMeshUserList)
{
    Mesh* mesh = MakeTwoTriangleMesh();
    Submit(mesh, 0);
    // The renderer is deleted while its mesh lives on, so it has to take itself off the mesh's
    // list of users.
    SceneRendererList::ClearIntermediateRenderers(Global(), 0);
    // Telling the users of a destroyed mesh would reach the deleted renderer.
    mesh->NotifyBoundsChanged();
    // A second way to reach the users: destroying a mesh tells its renderers to forget it, as in
    // the test before.
    DestroySingleObject(mesh);
    EXPECT_TRUE(shaders.calls.empty());
}
} // namespace
