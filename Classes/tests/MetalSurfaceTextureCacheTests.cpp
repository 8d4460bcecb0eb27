/*
 * Exercises the Metal display surface on a launched application. The fixture installs a Metal
 * framework, launches, starts the main display's rendering and keeps that display's surface. The
 * test then rebuilds and releases the target, using process-wide live counts to show that nothing
 * is made twice or released twice.
 */
#include "Classes/MetalSurfaces.h"
#include "Platform/CoreVideo/CVMetalTextureCache.h"
#include "Platform/Metal/Metal.h"
#include "support/ShellFixture.h"

namespace
{
// Load reports success without loading anything; the device comes straight from the Metal
// function.
class DefaultMetal : public MetalFramework
{
public:
    bool Load() override { return true; }
    void* CreateSystemDefaultDevice() override { return MTLCreateSystemDefaultDevice(); }
    void Unload() override {}
};

class MetalSurfaceTextureCacheTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        SetMetalFramework(&metal);
        // Entry 16 makes the shell select Metal, which the assertion after the launch confirms.
        graphicsApis = {16};
        MakeApplication();
        QuietStandardOutput([] { UIApplication::SharedApplication()->Launch({}); });
        ASSERT_EQ(ShellSelectedRenderingAPI(), apiMetal);
        display = GetAppController()->mainDisplay();
        display->initRendering();
        GetAppController()->callbackGfxInited();
        surface = display->surfaceMTL();
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        // The installed pointer refers to a fixture member, so it is cleared before the fixture is
        // destroyed.
        SetMetalFramework(nullptr);
    }

    DefaultMetal metal;
    DisplayConnection* display = nullptr;
    OxlenDisplaySurfaceMTL* surface = nullptr;
};
} // namespace

TEST_F(MetalSurfaceTextureCacheTest, TheTargetColourIsTheCacheTexturesReleasedOnce)
{
    const int buffersBefore = CVPixelBuffer::LiveCount();
    display->recreateSurface({0, -1, -1, 0, 0, 1});
    ASSERT_NE(surface->cvTextureCacheTexture, nullptr);
    EXPECT_EQ(surface->targetColorRT,
              CVMetalTextureGetTexture(static_cast<CVMetalTexture*>(surface->cvTextureCacheTexture)));
    EXPECT_EQ(surface->targetColorRT->Label(), "targetColorRT");
    EXPECT_EQ(CVPixelBuffer::LiveCount(), buffersBefore + 1);

    const int texturesBuilt = MTLTexture::LiveCount();
    BuildTargetSurfaceMTL(surface);
    // A repeated build must reuse the existing textures, so the live count stays put.
    BuildTargetSurfaceMTL(surface);
    EXPECT_EQ(MTLTexture::LiveCount(), texturesBuilt);
    ReleaseTargetSurfaceMTL(surface);
    // The second release finds nothing left, and the count ends at buffersBefore, not below it.
    ReleaseTargetSurfaceMTL(surface);
    EXPECT_EQ(CVPixelBuffer::LiveCount(), buffersBefore);
    EXPECT_EQ(surface->targetColorRT, nullptr);
    EXPECT_EQ(surface->cvTextureCache, nullptr);
}
