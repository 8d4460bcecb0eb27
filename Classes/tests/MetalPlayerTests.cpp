#include "Classes/ShellRendering.h"
#include "Platform/Metal/Metal.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/startup/RenderingStartup.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/objects/ObjectWithTransform.h"
#include "support/ShellFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace
{
class SystemMetalFramework : public MetalFramework
{
public:
    bool Load() override { return true; }
    void* CreateSystemDefaultDevice() override { return MTLCreateSystemDefaultDevice(); }
    void Unload() override {}
};

// The player launched with Metal selected and the framework offered: its graphics start makes the Metal
// device.
class MetalPlayerTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        SetMetalFramework(&metal);
        graphicsApis = {16};
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        SetMetalFramework(nullptr);
    }

    SystemMetalFramework metal;
};

// The shell's player with cameras: the camera class, the rendering library, whose camera list the player
// loop renders, and the shaders library, without whose passes the render loop neither draws nor clears.
void RegisterShellPlayerAndCameraClasses(void* userData)
{
    RegisterShellPlayerClasses(userData);
    RegisterCameraClass();
}

class MetalCameraPlayerTest : public MetalPlayerTest
{
protected:
    MetalCameraPlayerTest()
    {
        playerTables.registerClasses = &RegisterShellPlayerAndCameraClasses;
        playerTables.startLibrariesAbove = []
        {
            StartRendering();
            StartShaders();
        };
        playerTables.stopLibrariesAbove = []
        {
            StopShaders();
            StopRendering();
        };
    }

    // A camera clearing to a solid colour, on an active game object of the started player's scene.
    static void AddSolidColorCamera(const ColorRGBA& color)
    {
        GameObject* gameObject = NewInactiveObjectWithTransform("Camera");
        Camera* camera = Produce<Camera>();
        camera->Reset();
        gameObject->AddComponentInternal(camera);
        camera->SetClearFlags(kSolidColorClearFlags);
        camera->SetBackgroundColor(color);
        gameObject->Activate();
    }

    static constexpr int32_t kSolidColorClearFlags = 2;
};
} // namespace

// The scene has no camera, so the frames encode no pass; each frame's buffer is committed with the drawable
// the shell presents on it.
TEST_F(MetalPlayerTest, ThePlayerStartsOnMetalAndCommitsEachFrameWithItsDrawable)
{
    std::vector<size_t> drawables;
    MTLCommandBuffer::SetCommitObserver([&](const MTLCommandBuffer& buffer)
                                        { drawables.push_back(buffer.PresentedDrawables().size()); });
    LaunchAndStart();
    ASSERT_TRUE(IsGfxDeviceCreated());
    EXPECT_EQ(GetGfxDevice().rendererKind, kRendererMetal);
    EXPECT_EQ(&GetRealGfxDevice(), &GetGfxDevice()) << "no client";
    const size_t before = drawables.size();
    RunFrames(3);
    MTLCommandBuffer::SetCommitObserver(nullptr);
    EXPECT_GE(PlayerFrames(), 3);
    ASSERT_GE(drawables.size(), before + 3);
    for (size_t index = before; index < drawables.size(); ++index)
        EXPECT_EQ(drawables[index], 1u) << "buffer " << index;
}

// A camera's solid colour clear is the Clear load of the frame's pass on the drawable's texture, which the
// layer executes at the commit.
TEST_F(MetalCameraPlayerTest, TheCameraClearsTheDrawableToItsBackgroundColour)
{
    std::vector<std::array<uint8_t, 4>> corners;
    std::vector<MTLPixelFormat> formats;
    MTLCommandBuffer::SetCommitObserver(
        [&](const MTLCommandBuffer& buffer)
        {
            for (const CAMetalDrawable* drawable : buffer.PresentedDrawables())
            {
                std::array<uint8_t, 4> pixel{};
                drawable->Texture()->GetBytes(pixel.data(), 4 * drawable->Texture()->Descriptor().width,
                                              MTLRegionMake2D(0, 0, 1, 1), 0);
                corners.push_back(pixel);
                formats.push_back(drawable->Texture()->PixelFormat());
            }
        });
    LaunchAndStart();
    ASSERT_TRUE(IsGfxDeviceCreated());
    AddSolidColorCamera(ColorRGBA(1.0f, 0.5f, 0.0f, 1.0f));
    const size_t before = corners.size();
    RunFrames(2);
    MTLCommandBuffer::SetCommitObserver(nullptr);
    ASSERT_GE(corners.size(), before + 2);
    for (size_t index = before; index < corners.size(); ++index)
    {
        ASSERT_EQ(formats[index], MTLPixelFormatBGRA8Unorm);
        EXPECT_EQ(corners[index][0], 0) << "blue of buffer " << index;
        EXPECT_NEAR(corners[index][1], 128, 1) << "green of buffer " << index;
        EXPECT_EQ(corners[index][2], 255) << "red of buffer " << index;
        EXPECT_EQ(corners[index][3], 255) << "alpha of buffer " << index;
    }
}
