#include "Classes/GlesSurfaces.h"
#include "Classes/MetalSurfaces.h"
#include "Classes/ShellAssertion.h"
#include "Platform/Metal/Metal.h"
#include "support/ShellFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
class SystemMetal : public MetalFramework
{
public:
    bool Load() override { return true; }
    void* CreateSystemDefaultDevice() override { return MTLCreateSystemDefaultDevice(); }
    void Unload() override {}
};

class MetalSurfaceTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        SetMetalFramework(&metal);
        graphicsApis = {16};
        glesDevice.metalCommandBuffer = commandBuffer;
        texturesBeforeLaunch = MTLTexture::LiveCount();
        MakeApplication();
        QuietStandardOutput([] { UIApplication::SharedApplication()->Launch({}); });
        ASSERT_EQ(ShellSelectedRenderingAPI(), apiMetal);
        display = GetAppController()->mainDisplay();
        display->initRendering();
        GetAppController()->callbackGfxInited();
        surface = display->surfaceMTL();
        engine.log.calls.clear();
    }

    void TearDown() override
    {
        ShellTest::TearDown();
        SetMetalFramework(nullptr);
        commandBuffer->Release();
    }

    SystemMetal metal;
    MTLCommandBuffer* commandBuffer = new MTLCommandBuffer();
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
    EXPECT_THAT(engine.log.Matching("CreateDisplayRenderSurface"),
                ElementsAre(HasSubstr("color tex 0 rb 0 mtl+mtl 640x360x4"),
                            HasSubstr("depth tex 0 rb 0 mtl+mtl 640x360x4"),
                            HasSubstr("color tex 0 rb 0 1280x720x1"),
                            HasSubstr("depth tex 0 rb 0 1280x720x1")));

    // A frame: the drawable's texture becomes the system colour buffer; present goes on the command buffer.
    engine.log.calls.clear();
    DisplayManager::Instance().startFrameRendering();
    EXPECT_THAT(engine.log.Matching("CreateDisplayRenderSurface"),
                ElementsAre(HasSubstr("color tex 0 rb 0 mtl 1280x720x1")));
    DisplayManager::Instance().present(nullptr);
    EXPECT_THAT(engine.log.Matching("PrepareBackbuffer"), ::testing::SizeIs(1));
    EXPECT_EQ(commandBuffer->PresentedDrawables().size(), 1u);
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

    for (int frame = 0; frame < 2; ++frame)
    {
        engine.log.calls.clear();
        DisplayManager::Instance().startFrameRendering();
        EXPECT_THAT(
            engine.log.calls,
            ElementsAre(HasSubstr("CreateDisplayRenderSurface 1 color tex 0 rb 0 mtl+mtl 1280x720x4")));
        DisplayManager::Instance().present(nullptr);
        DisplayManager::Instance().endFrameRendering();
    }
    EXPECT_EQ(commandBuffer->PresentedDrawables().size(), 2u);
    EXPECT_TRUE(engine.log.Matching("PrepareBackbuffer").empty());

    // The textures made for the surface go with its connection; the command buffer still holds the two
    // presented drawables with their textures.
    DisplayManager::Destroy();
    UIApplication::Destroy();
    EXPECT_EQ(MTLTexture::LiveCount(), texturesBeforeLaunch + 2);
}

TEST_F(MetalSurfaceTest, WithoutADrawableNothingIsPresentedAndTheBuffersStay)
{
    display->recreateSurface({0, -1, -1, 0, 0, 0});
    surface->layer->SetOffersDrawables(false, false);
    engine.log.calls.clear();
    DisplayManager::Instance().startFrameRendering();
    DisplayManager::Instance().present(nullptr);
    DisplayManager::Instance().endFrameRendering();
    EXPECT_TRUE(engine.log.calls.empty());
    EXPECT_TRUE(commandBuffer->PresentedDrawables().empty());

    // A drawable without texture: the buffers stay, and Metal waits for no GPU work.
    surface->layer->SetOffersDrawables(true, false);
    RenderSurfaceBase* const color = surface->colorBuffer;
    DisplayManager::Instance().startFrameRendering();
    EXPECT_TRUE(engine.log.calls.empty());
    EXPECT_EQ(surface->colorBuffer, color);
    DisplayManager::Instance().endFrameRendering();
}
