#include "Classes/GlesSurfaces.h"
#include "Classes/MetalSurfaces.h"
#include "Classes/ShellAssertion.h"
#include "Platform/Metal/Metal.h"
#include "support/ShellFixture.h"

namespace
{
class SystemMetal : public MetalFramework
{
public:
    bool Load() override { return true; }
    void* CreateSystemDefaultDevice() override { return MTLCreateSystemDefaultDevice(); }
    void Unload() override {}
};

// The main display of a launched shell on Metal without the player's graphics start: no Metal device exists,
// so the engine makes no handle over the display's textures, owns no command buffer and presents no drawable;
// the shell's own Metal objects are made and released all the same.
class MetalSurfaceTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        SetMetalFramework(&metal);
        graphicsApis = {16};
        texturesBeforeLaunch = MTLTexture::LiveCount();
        MakeApplication();
        QuietStandardOutput([] { UIApplication::SharedApplication()->Launch({}); });
        ASSERT_EQ(ShellSelectedRenderingAPI(), apiMetal);
        display = GetAppController()->mainDisplay();
        display->initRendering();
        GetAppController()->callbackGfxInited();
        surface = display->surfaceMTL();
    }

    // The engine's handles over the display's textures: none without a Metal device.
    bool NoEngineHandles() const
    {
        return surface->colorBuffer == nullptr && surface->depthBuffer == nullptr &&
               surface->systemColorBuffer == nullptr && surface->systemDepthBuffer == nullptr;
    }

    void TearDown() override
    {
        ShellTest::TearDown();
        SetMetalFramework(nullptr);
    }

    SystemMetal metal;
    DisplayConnection* display = nullptr;
    OxlenDisplaySurfaceMTL* surface = nullptr;
    int texturesBeforeLaunch = 0;
};
} // namespace

TEST_F(MetalSurfaceTest, SrgbFormatsLabelsAndDepthDespiteTheDisableFlag)
{
    EXPECT_TRUE(GetSurfaceCapabilities().msaaSupported);
    EXPECT_EQ(GetMainDisplayCommandQueue(), surface->commandQueue);
    EXPECT_THROW(display->surfaceGLES(), ShellException);
    display->recreateSurface({4, 640, 360, 1, 1, 0});

    CAMetalLayer* layer = surface->layer;
    EXPECT_EQ(layer->PixelFormat(), MTLPixelFormatBGRA8Unorm_sRGB);
    EXPECT_EQ(layer->Device(), surface->device);
    EXPECT_FALSE(layer->PresentsWithTransaction());
    EXPECT_TRUE(layer->DrawsAsynchronously());
    EXPECT_FALSE(layer->FramebufferOnly());
    EXPECT_EQ(layer->BackgroundColor().alpha, 1.0);
    ASSERT_NE(surface->targetColorRT, nullptr);
    ASSERT_NE(surface->targetAAColorRT, nullptr);
    EXPECT_EQ(surface->targetColorRT->Label(), "targetColorRT");
    EXPECT_EQ(surface->targetAAColorRT->Label(), "targetAAColorRT");
    EXPECT_EQ(surface->targetColorRT->Descriptor().pixelFormat, MTLPixelFormatBGRA8Unorm_sRGB);
    EXPECT_EQ(surface->targetAAColorRT->Descriptor().pixelFormat, MTLPixelFormatBGRA8Unorm_sRGB);
    EXPECT_EQ(surface->targetColorRT->Descriptor().textureType, MTLTextureType2D);
    EXPECT_EQ(surface->targetAAColorRT->Descriptor().textureType, MTLTextureType2DMultisample);
    EXPECT_EQ(surface->targetAAColorRT->Descriptor().sampleCount, 4u);
    EXPECT_EQ(surface->targetColorRT->Descriptor().width, 640u);
    ASSERT_NE(surface->depthRB, nullptr);
    ASSERT_NE(surface->stencilRB, nullptr);
    EXPECT_EQ(surface->depthRB->Descriptor().pixelFormat, MTLPixelFormatDepth32Float);
    EXPECT_EQ(surface->stencilRB->Descriptor().pixelFormat, MTLPixelFormatStencil8);
    EXPECT_EQ(surface->depthRB->Descriptor().textureType, MTLTextureType2DMultisample);
    EXPECT_TRUE(NoEngineHandles());

    // A frame holds the layer's drawable and its texture, and lets them go at its end.
    DisplayManager::Instance().startFrameRendering();
    ASSERT_NE(surface->drawable, nullptr);
    ASSERT_NE(surface->drawableTex, nullptr);
    EXPECT_EQ(surface->drawableTex->Descriptor().width, 1280u);
    EXPECT_TRUE(NoEngineHandles());
    DisplayManager::Instance().endFrameRendering();
    EXPECT_EQ(surface->drawable, nullptr);
    EXPECT_EQ(surface->drawableTex, nullptr);
}

TEST_F(MetalSurfaceTest, MultisamplingWithoutTargetResolvesIntoEachFramesDrawable)
{
    display->recreateSurface({4, -1, -1, 0, 0, 0});
    EXPECT_EQ(surface->targetColorRT, nullptr);
    ASSERT_NE(surface->targetAAColorRT, nullptr);
    EXPECT_EQ(surface->systemColorBuffer, nullptr);
    EXPECT_EQ(surface->colorFormat, static_cast<uint32_t>(MTLPixelFormatBGRA8Unorm));

    // Each frame takes a drawable and lets it go; with no command buffer of a Metal device nothing holds it.
    for (int frame = 0; frame < 2; ++frame)
    {
        DisplayManager::Instance().startFrameRendering();
        EXPECT_NE(surface->drawableTex, nullptr);
        DisplayManager::Instance().present(nullptr);
        DisplayManager::Instance().endFrameRendering();
        EXPECT_EQ(surface->drawableTex, nullptr);
    }
    EXPECT_TRUE(NoEngineHandles());
    EXPECT_EQ(PlayerCurrentMetalCommandBuffer(), nullptr);

    // The textures made for the surface go with its connection, the drawables' with their frames.
    DisplayManager::Destroy();
    UIApplication::Destroy();
    EXPECT_EQ(MTLTexture::LiveCount(), texturesBeforeLaunch);
}

TEST_F(MetalSurfaceTest, WithoutADrawableNothingIsPresentedAndTheBuffersStay)
{
    display->recreateSurface({0, -1, -1, 0, 0, 0});
    surface->layer->SetOffersDrawables(false, false);
    DisplayManager::Instance().startFrameRendering();
    EXPECT_EQ(surface->drawable, nullptr);
    DisplayManager::Instance().present(nullptr);
    DisplayManager::Instance().endFrameRendering();

    // A drawable without texture: the buffers stay, and Metal waits for no GPU work.
    surface->layer->SetOffersDrawables(true, false);
    RenderSurfaceBase* const color = surface->colorBuffer;
    DisplayManager::Instance().startFrameRendering();
    EXPECT_NE(surface->drawable, nullptr);
    EXPECT_EQ(surface->drawableTex, nullptr);
    EXPECT_EQ(surface->colorBuffer, color);
    DisplayManager::Instance().endFrameRendering();
}
