#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceStats.h"
#include "Runtime/gfx_device/opengles/CapsGLES.h"

#include <gtest/gtest.h>

namespace
{
TEST(GfxDeviceStatsTest, ScreenBytesFollowTheScreenParameters)
{
    GfxDeviceStats stats;
    EXPECT_EQ(stats.screenBytes, 49152);
    stats.SetScreenParams(1920, 1080, 4, 4, 4, 0);
    EXPECT_EQ(stats.screenBytes, 1920 * 1080 * 12);
    stats.SetScreenParams(1920, 1080, -1, -1, -1, 4);
    EXPECT_EQ(stats.screenBytes, 1920 * 1080 * (4 + 4 * 8));
    stats.SetScreenParams(100, 10, -1, -1, -1, -1);
    EXPECT_EQ(stats.screenBytes, 100 * 10 * (4 + 4 * 8));
}

TEST(GfxDeviceStatsTest, ResetClearsCountersButKeepsScreenAndTiming)
{
    GfxDeviceStats stats;
    stats.drawCalls = 5;
    stats.setPassCalls = 2;
    stats.reserved[7] = 9;
    stats.frameTime = 0.5f;
    stats.renderTextureBytes = 77;
    stats.ResetCounters();
    EXPECT_EQ(stats.drawCalls, 0);
    EXPECT_EQ(stats.setPassCalls, 0);
    EXPECT_EQ(stats.reserved[7], 0);
    EXPECT_EQ(stats.frameTime, 0.5f);
    EXPECT_EQ(stats.renderTextureBytes, 77);
}

TEST(GfxDeviceCreationTest, ShellApisMapToRendererKinds)
{
    EXPECT_EQ(RendererKindForShellApi(2), 8);
    EXPECT_EQ(RendererKindForShellApi(3), 11);
    EXPECT_EQ(RendererKindForShellApi(4), 16);
    EXPECT_EQ(RendererKindForShellApi(7), 4);
    // No device exists for Metal or an unknown kind on this platform.
    EXPECT_EQ(CreateRealGfxDevice(16), nullptr);
    EXPECT_EQ(CreateRealGfxDevice(4), nullptr);
}

TEST(GfxDeviceCreationTest, ApiRequirementMessages)
{
    struct Case
    {
        int32_t kind, level, major, minor;
        const char* message;
    };
    const Case cases[] = {
        {11, 2, 3, 0, ""},
        {11, 2, 2, 0,
         "OpenGL ES 3.0 is required. Your GPU (gpu) or OpenGL ES drivers only supports OpenGL 2.0"},
        {11, 2, 0, 0, "Your GPU (gpu) or driver doesn't support OpenGL ES 3"},
        {8, 1, 1, 9,
         "OpenGL ES 2.0 is required. Your GPU (gpu) or OpenGL ES drivers only supports OpenGL 1.9"},
        {8, 1, 2, 0, ""},
        {11, 3, 3, 0,
         "OpenGL ES 3.1 is required. Your GPU (gpu) or OpenGL ES drivers only supports OpenGL 3.0"},
        {17, 6, 3, 1, "OpenGL 3.2 is required. Your GPU (gpu) or OpenGL drivers only supports OpenGL 3.1"},
        {16, 0, 0, 0, ""},
    };
    for (const Case& c : cases)
    {
        GfxCaps caps;
        caps.rendererString = "gpu";
        caps.gles.apiLevel = c.level;
        caps.gles.glMajorVersion = c.major;
        caps.gles.glMinorVersion = c.minor;
        EXPECT_EQ(GetGfxApiRequirementMessage(c.kind, caps), c.message) << c.kind << " " << c.level;
    }
}

TEST(GfxCapsGLESTest, VersionStringsGiveTheVersionAndDriverTexts)
{
    VersionTextsGLES texts = ParseVersionStringGLES("OpenGL ES 3.0 Vendor  build 12");
    EXPECT_EQ(texts.versionFromString, 3);
    EXPECT_EQ(texts.driverVersionString, "Vendor  build 12");
    EXPECT_EQ(texts.fullVersionString, "OpenGL ES 3.0 Vendor  build 12");

    texts = ParseVersionStringGLES("3.0");
    EXPECT_EQ(texts.versionFromString, 0);
    EXPECT_EQ(texts.driverVersionString, "n/a");
    EXPECT_EQ(texts.fullVersionString, "OpenGL 3.0");
}

TEST(GfxCapsTest, DefaultsBeforeAnyDevice)
{
    const GfxCaps caps;
    EXPECT_EQ(caps.shaderLevel, 20);
    EXPECT_EQ(caps.maxRenderBufferSize, 128);
    EXPECT_TRUE(caps.textureFormatSupport[21]);
    EXPECT_FALSE(caps.textureFormatSupport[22]);
    EXPECT_TRUE(caps.renderTextureFormatSupport[7]);
    EXPECT_TRUE(caps.renderTextureFormatSupport[9]);
    EXPECT_FALSE(caps.renderTextureFormatSupport[0]);
    EXPECT_EQ(caps.gles.maxSamples, 1);
}
} // namespace
