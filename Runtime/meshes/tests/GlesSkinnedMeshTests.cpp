#include "Runtime/meshes/renderers/SkinnedMeshRenderer.h"
#include "Runtime/meshes/tests/GlesMeshesFixture.h"
#include "Runtime/meshes/tests/MeshTestObjects.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/settings/PlayerSettings.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"

#include <array>

namespace
{
// Skinned meshes drawn through the OpenGL ES device on Mesa with a program that takes positions as clip space
// and writes vertex colours.
class GlesSkinnedMeshTest : public GlesMeshesTest
{
protected:
    void RegisterClasses() override { RegisterSkinningClasses(); }

    static GameObject& NewGameObject(const Vector3f& position)
    {
        GameObject& gameObject = NewActiveGameObject();
        gameObject.GetTransformComponent()->SetPosition(position);
        return gameObject;
    }
};

constexpr std::array<uint8_t, 4> kRed = {255, 0, 0, 255};
constexpr std::array<uint8_t, 4> kBlue = {0, 0, 255, 255};
} // namespace

// A red quad whose lower edge follows a bone at the origin and whose upper edge follows a bone moved right by
// half the target: its top leans right, on the CPU and, where the device skins with transform feedback, on
// the GPU.
TEST_F(GlesSkinnedMeshTest, AQuadBentByTwoBonesIsDrawnLeaning)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    for (const bool gpu : {false, true})
    {
        SCOPED_TRACE(gpu ? "GPU" : "CPU");
        if (gpu && !GetGfxCaps().hasTransformFeedback)
            continue;
        auto* settings = Produce<PlayerSettings>();
        settings->SetGPUSkinning(gpu);
        SetManagerInSlot(kPlayerSettingsSlot, settings);
        MakeRenderTarget(8, 8);
        device->SetViewport({0, 0, 8, 8});
        device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
        device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);

        Mesh* mesh = Produce<Mesh>();
        const Vector3f positions[4] = {{-0.5f, -1, 0}, {0.5f, -1, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}};
        mesh->SetVertices(positions, 4);
        const ColorRGBA32 colors[4] = {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(255, 0, 0, 255),
                                       ColorRGBA32(255, 0, 0, 255), ColorRGBA32(255, 0, 0, 255)};
        mesh->SetColors32(colors, 4);
        const uint32_t triangles[6] = {0, 1, 2, 2, 1, 3};
        ASSERT_TRUE(mesh->SetTriangles(0, triangles, 6, kPrimitiveTriangles));
        BindFourVerticesToTwoBones(*mesh);

        auto* renderer = Produce<SkinnedMeshRenderer>();
        NewGameObject(Vector3f(0, 0, 0)).AddComponentInternal(renderer);
        renderer->SetMaterialCount(1);
        renderer->SetQuality(1);
        renderer->SetSharedMesh(mesh);
        renderer->AwakeFromLoad(kAwakePlain);
        const int32_t bones[2] = {
            NewGameObject(Vector3f(0, 0, 0)).GetTransformComponent()->GetInstanceID(),
            NewGameObject(Vector3f(0.5f, 0, 0)).GetTransformComponent()->GetInstanceID()};
        renderer->SetBones(bones, 2);
        ASSERT_EQ(renderer->UseGPUSkinning(), gpu);
        if (gpu)
        {
            renderer->RendererBecameVisible();
            SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, nullptr);
        }
        // The transform feedback program of the GPU skinning replaces the current one.

        VertexInputMap channels;
        channels.Set(kShaderChannelVertex, 0);
        channels.Set(kShaderChannelColor, 1);
        UseVertexColorProgram();
        renderer->Render(0, channels);

        EXPECT_EQ(PixelAt(2, 0), kRed) << "the lower edge stays";
        EXPECT_EQ(PixelAt(7, 0), kBlue);
        EXPECT_EQ(PixelAt(7, 7), kRed) << "the upper edge moved right";
        EXPECT_EQ(PixelAt(2, 7), kBlue);
        SetManagerInSlot(kPlayerSettingsSlot, nullptr);
    }
}
