#include "Runtime/gfx_device/opengles/DrawBufferGLES.h"
#include "Runtime/meshes/renderers/SkinnedMeshRenderer.h"
#include "Runtime/meshes/tests/GlesMeshesFixture.h"
#include "Runtime/meshes/tests/MeshTestObjects.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/settings/PlayerSettings.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"

#include <gmock/gmock.h>

#include <array>
#include <cstring>
#include <vector>

using ::testing::FloatNear;
using ::testing::Pointwise;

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

    // A red quad from (-0.5, -1) to (0.5, 1) whose lower edge follows a bone at the origin and whose upper
    // edge follows a bone at (upperBoneX, 0), skinned on the GPU or the CPU, on a cleared blue 8 x 8 target.
    SkinnedMeshRenderer* MakeBentQuad(bool gpu, float upperBoneX)
    {
        auto* settings = Produce<PlayerSettings>();
        settings->SetGPUSkinning(gpu);
        SetManagerInSlot(kPlayerSettingsSlot, settings);
        MakeSmallTarget();
        device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);

        Mesh* mesh = Produce<Mesh>();
        const Vector3f positions[4] = {{-0.5f, -1, 0}, {0.5f, -1, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}};
        mesh->SetVertices(positions, 4);
        const ColorRGBA32 colors[4] = {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(255, 0, 0, 255),
                                       ColorRGBA32(255, 0, 0, 255), ColorRGBA32(255, 0, 0, 255)};
        mesh->SetColors32(colors, 4);
        const uint32_t triangles[6] = {0, 1, 2, 2, 1, 3};
        EXPECT_TRUE(mesh->SetTriangles(0, triangles, 6, kPrimitiveTriangles));
        BindFourVerticesToTwoBones(*mesh);

        auto* renderer = Produce<SkinnedMeshRenderer>();
        NewGameObject(Vector3f(0, 0, 0)).AddComponentInternal(renderer);
        renderer->SetMaterialCount(1);
        renderer->SetQuality(1);
        renderer->SetSharedMesh(mesh);
        renderer->AwakeFromLoad(kAwakePlain);
        upperBone = NewGameObject(Vector3f(upperBoneX, 0, 0)).GetTransformComponent();
        const int32_t bones[2] = {NewGameObject(Vector3f(0, 0, 0)).GetTransformComponent()->GetInstanceID(),
                                  upperBone->GetInstanceID()};
        renderer->SetBones(bones, 2);
        return renderer;
    }

    // Draws the quad with positions taken as clip space and vertex colours.
    void Draw(SkinnedMeshRenderer& renderer)
    {
        VertexInputMap channels;
        channels.Set(kShaderChannelVertex, 0);
        channels.Set(kShaderChannelColor, 1);
        UseVertexColorProgram();
        renderer.Render(0, channels);
    }

    // The x of each vertex's position in the renderer's output buffer (positions lead each vertex).
    std::vector<float> OutputXs(const SkinnedMeshRenderer& renderer)
    {
        VertexBuffer* output = renderer.GetOutputBuffer();
        const std::vector<uint8_t> bytes = Contents<VertexBufferGLES>(output, output->size);
        const size_t stride = bytes.size() / 4;
        std::vector<float> xs(4);
        for (size_t vertex = 0; vertex < 4; ++vertex)
            std::memcpy(&xs[vertex], bytes.data() + vertex * stride, sizeof(float));
        return xs;
    }

    Transform* upperBone = nullptr;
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
        SkinnedMeshRenderer* renderer = MakeBentQuad(gpu, 0.5f);
        ASSERT_EQ(renderer->UseGPUSkinning(), gpu);
        if (gpu)
        {
            renderer->RendererBecameVisible();
            SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, nullptr);
        }
        // The transform feedback program of the GPU skinning replaces the current one.
        Draw(*renderer);

        EXPECT_EQ(PixelAt(2, 0), kRed) << "the lower edge stays";
        EXPECT_EQ(PixelAt(7, 0), kBlue);
        EXPECT_EQ(PixelAt(7, 7), kRed) << "the upper edge moved right";
        EXPECT_EQ(PixelAt(2, 7), kBlue);
        SetManagerInSlot(kPlayerSettingsSlot, nullptr);
    }
}

// CPU skinning runs as the device's asynchronous job (on a threaded device its commands cross to the worker):
// each frame's job writes that frame's positions into the output buffer, also when the request of the frame
// before is carried again at once, and a sync or a release ends the write before the draw.
TEST_F(GlesSkinnedMeshTest, CpuSkinningWritesEachFramesPositionsIntoTheOutputBuffer)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    SkinnedMeshRenderer* renderer = MakeBentQuad(false, 0.5f);
    renderer->RendererBecameVisible();
    for (const float upperX : {0.5f, 0.25f})
    {
        upperBone->SetPosition(Vector3f(upperX, 0, 0));
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, nullptr);
    }
    // The sync finishes the pending request; the draw's release of its handle then changes nothing.
    device->SyncAsyncJobs();
    EXPECT_THAT(OutputXs(*renderer), Pointwise(FloatNear(1e-6f), {-0.5f, 0.5f, -0.25f, 0.75f}));
    Draw(*renderer);
    EXPECT_EQ(PixelAt(7, 7), kBlue) << "the upper edge moved a quarter right";
    EXPECT_EQ(PixelAt(6, 7), kRed);

    upperBone->SetPosition(Vector3f(0, 0, 0));
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, nullptr);
    Draw(*renderer);
    EXPECT_THAT(OutputXs(*renderer), Pointwise(FloatNear(1e-6f), {-0.5f, 0.5f, -0.5f, 0.5f}))
        << "released by the draw";
    SetManagerInSlot(kPlayerSettingsSlot, nullptr);
}
