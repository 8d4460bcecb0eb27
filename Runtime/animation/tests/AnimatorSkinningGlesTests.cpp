// A quad skinned to two bones of a generic Animator's hierarchy, drawn on Mesa: its top leans as the
// Animator's clip moves the upper bone.
#include "AnimationTestFixture.h"
#include "AnimatorClipSupport.h"

#include "Runtime/animation/animator/Animator.h"
#include "Runtime/animation/animator/AnimatorCurveBindings.h"
#include "Runtime/animation/animator/AnimatorFrameUpdate.h"
#include "Runtime/animation/avatar/Avatar.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/director/player/DirectorPlayer.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/SkinnedMeshRenderer.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/meshes/tests/MeshTestObjects.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/player/settings/PlayerSettings.h"
#include "Runtime/testsupport/RequireDisplay.h"
#include "Runtime/testsupport/gfx_device/GlesDeviceFixture.h"
#include "Runtime/testsupport/gfx_device/VertexColorProgramGLES.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
using Pixel = std::array<uint8_t, 4>;
// The quad's colour and the clear colour. Pixels are compared on all four bytes, alpha included,
// so a blended or half covered pixel would match neither.
constexpr Pixel kRed = {255, 0, 0, 255};
constexpr Pixel kBlue = {0, 0, 255, 255};
// OneClipController wants a trigger ID. This test fires no trigger, so the clip's state simply
// plays on.
constexpr uint32_t kNoTrigger = 31;

// The OpenGL ES device on Mesa current with an 8 x 8 target, the meshes and animation libraries and the
// object model started with the Animator's and the skinned mesh's classes, a job queue, and a program that
// takes positions as clip space and writes vertex colours.
class AnimatorSkinningGlesTest : public GlesDeviceTest
{
protected:
    void SetUp() override
    {
        GlesDeviceTest::SetUp();
        // Without a display nothing below is started, so the test body has to begin with
        // OXLEN_REQUIRE_DISPLAY.
        if (!IsReady())
            return;
        SetGfxDevice(device.get());
        StartSerialization();
        StartMeshes();
        StartObjectModel(&RegisterClasses);
        PostInitializeAllClasses();
        StartAnimation();
        // Produced after the object model has its classes, and put in the manager slot before a
        // renderer is made.
        settings = Produce<PlayerSettings>();
        // The program takes positions as they come, so the vertices have to be deformed on the CPU
        // before they are drawn.
        settings->SetGPUSkinning(false);
        SetManagerInSlot(kPlayerSettingsSlot, settings);
        CreateJobQueue();
        program = MakeVertexColorProgram(device->GetCallLayer());
        ASSERT_NE(program, 0u);
        MakeRenderTarget(8, 8);
        device->SetViewport({0, 0, 8, 8});
        device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
    }
    // The job queue goes first. The object model stops before the animation and mesh libraries,
    // whose classes its objects belong to. The program is deleted last, while the device that made
    // it still exists.
    void TearDown() override
    {
        if (device != nullptr)
        {
            DestroyJobQueue();
            SetManagerInSlot(kPlayerSettingsSlot, nullptr);
            StopObjectModel();
            StopAnimation();
            StopMeshes();
            StopSerialization();
            SetGfxDevice(nullptr);
            device->GetCallLayer().DeleteProgram(program);
        }
        GlesDeviceTest::TearDown();
    }
    static void RegisterClasses(void*)
    {
        RegisterLegacyAnimationTestClasses();
        RegisterAnimatorControllerTestClasses();
        RegisterAvatarClass();
        RegisterDirectorPlayerClass();
        RegisterAnimatorClass();
        RegisterMeshClass();
        RegisterSkinnedMeshRendererClass();
        RegisterPlayerSettingsClass();
    }
    static GameObject& MakeGameObject(const char* name, GameObject* parent = nullptr)
    {
        GameObject& gameObject = NewActiveGameObject();
        gameObject.SetName(name);
        if (parent != nullptr)
            gameObject.GetTransformComponent()->SetParent(parent->GetTransformComponent(), 0);
        return gameObject;
    }
    // The frame's skinning, then the renderer drawn on a blue target with the vertex colour program.
    void Draw(SkinnedMeshRenderer& renderer)
    {
        // Deforms the vertices by where the bones are now. A render without it would show an
        // earlier pose.
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, nullptr);
        device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
        VertexInputMap channels;
        // Positions go to input 0 and colours to input 1, where the program expects them.
        channels.Set(kShaderChannelVertex, 0);
        channels.Set(kShaderChannelColor, 1);
        device->GetCallLayer().UseProgram(program, false);
        renderer.Render(0, channels);
    }
    Pixel PixelAt(int32_t x, int32_t y)
    {
        // Starts as four zeros, so a capture that writes nothing matches neither kRed nor kBlue.
        Pixel pixel = {};
        device->CaptureScreenshot(x, y, 1, 1, pixel.data());
        return pixel;
    }

    PlayerSettings* settings = nullptr;
    uint32_t program = 0;
    vantor::memory::ChainedAllocator chain{4096};
};

// A red quad a unit wide, its lower edge on the bone "Low" and its upper edge on "High"; the clip slides
// "High" right by 0.5 over its second.
TEST_F(AnimatorSkinningGlesTest, AQuadSkinnedToAGenericAnimatorsBonesLeansAsItsClipSays)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    Mesh* mesh = Produce<Mesh>();
    // On the 8 pixel target an x of -0.5 to 0.5 covers columns 2 to 5: (-0.5 + 1) * 4 = 2 and (0.5
    // + 1) * 4 = 6.
    const Vector3f positions[4] = {{-0.5f, -1, 0}, {0.5f, -1, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}};
    mesh->SetVertices(positions, 4);
    const ColorRGBA32 red(255, 0, 0, 255);
    const ColorRGBA32 colors[4] = {red, red, red, red};
    mesh->SetColors32(colors, 4);
    const uint32_t triangles[6] = {0, 1, 2, 2, 1, 3};
    ASSERT_TRUE(mesh->SetTriangles(0, triangles, 6, kPrimitiveTriangles));
    BindFourVerticesToTwoBones(*mesh);

    // Low and High are siblings, so moving High does not carry Low along.
    GameObject& rig = MakeGameObject("Rig");
    GameObject& low = MakeGameObject("Low", &rig);
    GameObject& high = MakeGameObject("High", &rig);
    auto* animator = Produce<Animator>();
    animator->Reset();
    rig.AddComponentInternal(animator);
    animator->SetRuntimeAnimatorController(
        MakeStoredController(MakeDenseClip({0, 0, 0}, {0.5f, 0, 0},
                                           {TransformChannel(PathHash("High"), kAnimatorChannelPosition)}),
                             OneClipController(kNoTrigger), chain));
    ASSERT_TRUE(animator->EnsureBound());

    auto* renderer = Produce<SkinnedMeshRenderer>();
    MakeGameObject("Skin").AddComponentInternal(renderer);
    renderer->SetMaterialCount(1);
    renderer->SetQuality(1);
    renderer->SetSharedMesh(mesh);
    renderer->AwakeFromLoad(kAwakePlain);
    // The order has to agree with the bone indices in the mesh: 0 is Low, the lower edge, and 1 is
    // High, the upper edge.
    const int32_t bones[2] = {low.GetTransformComponent()->GetInstanceID(),
                              high.GetTransformComponent()->GetInstanceID()};
    renderer->SetBones(bones, 2);
    renderer->RendererBecameVisible();

    Animator* const batch[] = {animator};
    const struct
    {
        float delta;
        bool leans;
    } frames[] = {{0.0f, false}, {0.9f, true}};
    for (const auto& frame : frames)
    {
        SCOPED_TRACE(frame.leans ? "at 0.9 s" : "at the start");
        // Evaluate, write the bones, then skin and draw: each step reads what the one before it
        // left.
        PrepareAndEvaluate(batch, frame.delta, true);
        WriteAndIK(batch, frame.delta, true);
        Draw(*renderer);
        // The lowest row lies 1/16 up the quad and shifts by about 0.03, too little to uncover the
        // centre of column 2.
        EXPECT_EQ(PixelAt(2, 0), kRed) << "the lower edge stays";
        EXPECT_EQ(PixelAt(7, 0), kBlue);
        EXPECT_EQ(PixelAt(7, 7), frame.leans ? kRed : kBlue) << "the upper edge";
        EXPECT_EQ(PixelAt(2, 7), frame.leans ? kBlue : kRed);
    }
}
} // namespace
