/*
 * Checks that the GLES render target can live in a texture of a CoreVideo cache, and that cache,
 * texture and pixel buffer are built and released together. The fixture launches the application
 * with graphics, and the tests then rebuild or release the target of its main display. Leaks and
 * double releases show in the count of live pixel buffers.
 */
#include "Classes/GlesSurfaces.h"
#include "Classes/Video/VideoTextureCache.h"
#include "Platform/CoreVideo/CVOpenGLESTextureCache.h"

#include "support/ShellFixture.h"

#include <GLES3/gl3.h>

namespace
{
class SurfaceTextureCacheTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Has to be set before the launch, which picks the graphics API.
        graphicsApis = {kGraphicsApiOpenGLES3};
        LaunchWithGraphics();
        display = GetAppController()->mainDisplay();
        surface = display->surfaceGLES();
        // The tests make GL calls of their own, so the surface's context must be current on this
        // thread.
        ASSERT_TRUE(EAGLContext::SetCurrentContext(surface->context));
    }
    void TearDown() override
    {
        EAGLContext::SetCurrentContext(nullptr);
        ShellTest::TearDown();
    }

    // Both are borrowed from the running application and are not freed here.
    DisplayConnection* display = nullptr;
    OxlenDisplaySurfaceGLES* surface = nullptr;
};
} // namespace

TEST_F(SurfaceTextureCacheTest, TheTargetRendersIntoACacheTextureReleasedOnceHoweverOftenRebuilt)
{
    // Other buffers may already exist, so the later counts are compared with this one.
    const int buffersBefore = CVPixelBuffer::LiveCount();
    display->recreateSurface({0, -1, -1, 0, 0, 1});
    ASSERT_NE(surface->cvTextureCache, nullptr);
    ASSERT_NE(surface->cvTextureCacheTexture, nullptr);
    ASSERT_NE(surface->cvPixelBuffer, nullptr);
    EXPECT_EQ(surface->targetRT,
              CVOpenGLESTextureGetName(static_cast<CVOpenGLESTexture*>(surface->cvTextureCacheTexture)));
    EXPECT_NE(surface->targetFB, 0u);
    GLint attached = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, surface->targetFB);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
    EXPECT_EQ(static_cast<uint32_t>(attached), surface->targetRT);
    EXPECT_EQ(CVPixelBuffer::LiveCount(), buffersBefore + 1);

    // Building again must let go of the previous buffer: after two more builds there is still one
    // more than before.
    BuildTargetSurfaceGLES(surface);
    BuildTargetSurfaceGLES(surface);
    EXPECT_EQ(CVPixelBuffer::LiveCount(), buffersBefore + 1);
    ReleaseTargetSurfaceGLES(surface);
    // The second release finds everything cleared and must change nothing, or the count would fall
    // below its starting value.
    ReleaseTargetSurfaceGLES(surface);
    EXPECT_EQ(CVPixelBuffer::LiveCount(), buffersBefore);
    EXPECT_EQ(surface->cvTextureCache, nullptr);
    EXPECT_EQ(surface->cvTextureCacheTexture, nullptr);
    EXPECT_EQ(surface->cvPixelBuffer, nullptr);
    EXPECT_EQ(surface->targetRT, 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SurfaceTextureCacheTest, WithoutACacheTextureNoPlainTextureIsMade)
{
    display->recreateSurface({0, -1, -1, 0, 0, 1});
    // A size no pixel buffer can have: the cache stays, no texture of any kind is made.
    surface->targetW = 0;
    // Pixel buffer creation fails for width 0, and the build must then leave targetRT at 0 instead
    // of falling back to an ordinary texture.
    BuildTargetSurfaceGLES(surface);
    EXPECT_NE(surface->cvTextureCache, nullptr);
    EXPECT_EQ(surface->cvTextureCacheTexture, nullptr);
    EXPECT_EQ(surface->targetRT, 0u);
    ReleaseTargetSurfaceGLES(surface);
}
