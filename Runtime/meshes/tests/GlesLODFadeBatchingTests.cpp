#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/meshes/tests/GlesMeshesFixture.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/loop/ForwardRenderLoop.h"
#include "Runtime/rendering/loop/RenderLoopContext.h"
#include "Runtime/rendering/loop/RenderQueueBuilding.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/rendering/RenderingServiceDoubles.h"

#include <array>

namespace
{
// Two mesh renderers of one material in the forward loop, drawn through the OpenGL ES device on Mesa with the
// fixture's program, which takes positions as clip space: a quad reaches the place its world matrix gives
// only where the loop batches it, since only the dynamic batch applies the matrix on the CPU. Both quads
// cover the middle half of the target; their matrices move the red one half a target left and the green one
// right.
class GlesLODFadeBatchingTest : public GlesMeshesTest
{
protected:
    void SetUp() override
    {
        GlesMeshesTest::SetUp();
        if (!IsReady())
            return;
        MakeSmallTarget();
        device->SetDepthState(device->CreateDepthState(DepthStateDesc{0, 0}));
        // The build's settings allow dynamic batching.
        auto* settings = Produce<BuildSettings>();
        settings->Reset();
        SetManagerInSlot(kBuildSettingsSlot, settings);
        shaders.channels.Set(kShaderChannelVertex, 0);
        shaders.channels.Set(kShaderChannelColor, 1);
        shaders.materials[kMaterialID] = {"Faded", 0, -1, {}, kMaterialID};
    }
    void TearDown() override
    {
        if (IsReady())
            SetManagerInSlot(kBuildSettingsSlot, nullptr);
        GlesMeshesTest::TearDown();
    }
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        RegisterMeshClass();
        RegisterRendererClass();
        RegisterMeshRendererClass();
        RegisterBuildSettingsClass();
    }

    // A quad over the middle half of the target in the colour, drawn at the LOD fade and moved by x.
    void AddQuad(ColorRGBA32 color, float x, float lodFade)
    {
        const Vector3f positions[] = {{-0.5f, -1, 0}, {0.5f, -1, 0}, {0.5f, 1, 0}, {-0.5f, 1, 0}};
        const ColorRGBA32 colors[] = {color, color, color, color};
        Mesh* mesh = Produce<Mesh>();
        mesh->SetVertices(positions, 4);
        mesh->SetColors32(colors, 4);
        const uint32_t corners[4] = {0, 1, 2, 3};
        EXPECT_TRUE(mesh->SetTriangles(0, corners, 4, kPrimitiveQuads));
        MeshRenderer* renderer = Produce<MeshRenderer>();
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(kMaterialID, 0);
        renderer->SetSharedMesh(mesh->GetInstanceID());
        VisibleNode node;
        node.renderer = renderer;
        node.transformInfo.worldMatrix.SetIdentity();
        node.transformInfo.worldMatrix.Get(0, 3) = x;
        node.transformInfo.worldAABB = AABB(Vector3f(x, 0.0f, -3.0f), Vector3f(0.5f, 1.0f, 0.5f));
        node.transformInfo.transformType = 1;
        node.lodFade = lodFade;
        results.visibleNodes.push_back(node);
    }
    // The forward loop over the opaque queue of the visible quads, on a target cleared to blue.
    void DrawOpaque()
    {
        device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
        RenderLoopContext context{nullptr};
        context.worldToCamera.SetIdentity();
        context.cullResults = &results;
        BuildRenderQueues(context, results);
        ForwardRenderLoop(context, context.opaqueQueue, true, false, false);
    }

    static constexpr int32_t kMaterialID = 1;
    FakeShaderServices shaders;
    ScopedMaterialsAndShadersServices installedShaders{&shaders};
    CullResults results;
};

TEST_F(GlesLODFadeBatchingTest, ObjectsOfOneStateAreBatchedUnlessTheirShaderFadesLOD)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    // Fades in one sixteenth share a state; a shader without LOD fading batches them.
    AddQuad(ColorRGBA32(255, 0, 0, 255), -0.5f, 0.5f);
    AddQuad(ColorRGBA32(0, 255, 0, 255), 0.5f, 0.51f);
    DrawOpaque();
    EXPECT_EQ(PixelAt(1, 4), kMeshRed);
    EXPECT_EQ(PixelAt(6, 4), kMeshGreen);

    // A shader that fades LOD at these values draws each object by itself: no matrix moves the quads.
    shaders.shaders[0].usesLODFade = true;
    DrawOpaque();
    EXPECT_EQ(PixelAt(1, 4), kMeshBlue);
    EXPECT_EQ(PixelAt(6, 4), kMeshBlue);
    EXPECT_NE(PixelAt(4, 4), kMeshBlue);
}
} // namespace
