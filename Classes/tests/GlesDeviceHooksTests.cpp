/*
 * Drives the GLES device's context hooks against a launched shell, then the blitter that draws a
 * texture into the bound framebuffer with its alpha forced to one. Both tests launch before
 * GlesDeviceInitialize, because it takes its context from the shell bridge and fails when there is
 * none.
 */
#include "Classes/DisplayManager.h"
#include "Runtime/platform_ios/CopyToScreenBlitter.h"
#include "Runtime/platform_ios/GlesDeviceHooks.h"
#include "support/ShellFixture.h"

#include <GLES3/gl3.h>

#include <array>

TEST_F(ShellTest, TheGlesDeviceTakesItsContextsFromTheShell)
{
    // Without a shell context the device is told that none exists.
    UninstallShellBridge();
    EXPECT_FALSE(GlesDeviceInitialize());
    EXPECT_EQ(GlesCurrentContext(), nullptr);
    // The bridge has to be back before the second initialisation, which looks for the shell's
    // context through it.
    InstallShellBridge();

    LaunchAndStart();
    EXPECT_TRUE(GlesDeviceInitialize());
    EXPECT_EQ(GlesDeviceShellContext(), Shell::GetShellEAGLContext());
    EXPECT_EQ(GlesCurrentContext(), Shell::GetMainDisplayGlesContext());
    GlesReleaseContext();
    EXPECT_EQ(GlesCurrentContext(), nullptr);
    EXPECT_TRUE(GlesAcquireContext());
    EXPECT_EQ(GlesCurrentContext(), Shell::GetMainDisplayGlesContext());

    EXPECT_TRUE(GlesDeviceStateValid());
    // Starts as true so that the check for false proves that the call wrote to it.
    bool resetNeeded = true;
    EXPECT_TRUE(GlesDeviceResetAfterInvalidState(&resetNeeded));
    EXPECT_FALSE(resetNeeded);
    GlesReleaseContext();

    // At shut-down the displays, and their context, go before the device: a last bind finds none (the
    // context it bound before is freed) and makes no new display manager.
    DisplayManager::Destroy();
    EXPECT_TRUE(GlesAcquireContext());
    EXPECT_EQ(GlesCurrentContext(), nullptr);
    EXPECT_EQ(DisplayManager::Existing(), nullptr);
}

TEST_F(ShellTest, TheCopyToScreenBlitterCopiesColourAndMakesItOpaque)
{
    LaunchAndStart();
    ASSERT_TRUE(GlesDeviceInitialize());

    // A 2 x 1 source: half-transparent red and fully transparent blue.
    const std::array<uint8_t, 8> source{200, 0, 0, 128, 0, 0, 255, 0};
    GLuint sourceTexture = 0;
    glGenTextures(1, &sourceTexture);
    glBindTexture(GL_TEXTURE_2D, sourceTexture);
    // The texture has no mipmaps, so with GL's default minifying filter it would be incomplete and
    // sample as black. Nearest filtering also keeps the two texels from mixing.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, source.data());

    GLuint targetTexture = 0;
    glGenTextures(1, &targetTexture);
    glBindTexture(GL_TEXTURE_2D, targetTexture);
    // Null data reserves storage only; the contents are undefined until the blit writes them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetTexture, 0);

    CopyToScreenBlitter& blitter = GetCopyToScreenBlitter();
    EXPECT_TRUE(blitter.IsPrepared());
    EXPECT_STREQ(CopyToScreenBlitter::ColorExpression(), "vec4(c.rgb, 1.0)");
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    blitter.Blit(sourceTexture, 2, 1);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    std::array<uint8_t, 8> pixels{};
    glReadPixels(0, 0, 2, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Red (200, 0, 0, 128) becomes (200, 0, 0, 255), and blue (0, 0, 255, 0) becomes (0, 0, 255,
    // 255): the colour is neither blended nor scaled by the source's alpha.
    EXPECT_EQ(pixels, (std::array<uint8_t, 8>{200, 0, 0, 255, 0, 0, 255, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // GL objects can only be deleted while their context is current, so the context is released
    // last.
    ReleaseCopyToScreenBlitter();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &targetTexture);
    glDeleteTextures(1, &sourceTexture);
    GlesReleaseContext();
}
