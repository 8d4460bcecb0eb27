#include "RenderTextureTestFixture.h"
#include "Runtime/testsupport/textures/GlesTextureFixture.h"

#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/gfx_device/ScopedRenderTarget.h"

#include <gtest/gtest.h>

namespace
{
// Render textures on the OpenGL ES device over Mesa.
class GlesRenderTextureTest : public GlesTextureTest<RenderTextureTest>
{
protected:
    void ReleaseDeviceObjects() override { RenderTexture::SetActive(nullptr, 0, -1, 0); }

    // The texture's texels as the blit program samples them, at a pixel of a target of its size.
    Pixel Sampled(const RenderTexture& texture, int32_t x, int32_t y)
    {
        ScopedRenderTarget target(*gles, texture.GetWidth(), texture.GetHeight());
        gles->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
        BlitOntoTarget(texture.GetTextureID());
        return At(x, y);
    }
};

constexpr Pixel kRed = {255, 0, 0, 255};
constexpr Pixel kGreen = {0, 255, 0, 255};
} // namespace

TEST_F(GlesRenderTextureTest, ATextureMadeActiveIsDrawnIntoAndSampledAfterwards)
{
    RenderTexture* texture = MakeRenderTexture(64, 64);
    ASSERT_TRUE(RenderTexture::SetActive(texture, 0, -1, 0));
    EXPECT_TRUE(texture->IsCreated());
    EXPECT_EQ(gles->GetActiveRenderColorSurface(0), texture->GetColorSurface());
    const RectInt viewport = gles->GetViewport();
    EXPECT_EQ(viewport.width, 64);
    EXPECT_EQ(viewport.height, 64);
    gles->Clear(kClearColor | kClearDepth, ClearColor{1.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(63, 63), kRed);

    ASSERT_TRUE(RenderTexture::SetActive(nullptr, 0, -1, 0));
    EXPECT_EQ(Sampled(*texture, 32, 32), kRed);
}

TEST_F(GlesRenderTextureTest, AMultisampledTextureIsResolvedIntoItsTextureWhenItLeavesTheBinding)
{
    if (GetGfxCaps().gles.maxSamples < 4 || !GetGfxCaps().hasMultisampleRenderTargets)
        GTEST_SKIP() << "the GL implementation has no 4-sample render targets";
    RenderTexture* texture = MakeRenderTexture(64, 64);
    texture->SetAntiAliasing(4);
    ASSERT_TRUE(RenderTexture::SetActive(texture, 0, -1, 0));
    ASSERT_NE(texture->GetResolveSurface(), nullptr);
    EXPECT_EQ(texture->GetColorSurface()->samples, 4);
    gles->Clear(kClearColor | kClearDepth, ClearColor{0.0f, 1.0f, 0.0f, 1.0f}, 1.0f, 0);

    ASSERT_TRUE(RenderTexture::SetActive(nullptr, 0, -1, 0));
    EXPECT_EQ(Sampled(*texture, 0, 0), kGreen);
    EXPECT_EQ(Sampled(*texture, 40, 20), kGreen);
}

TEST_F(GlesRenderTextureTest, ReleasingTheActiveTextureReportsAndClearsTheActiveList)
{
    RenderTexture* texture = MakeRenderTexture(32, 32);
    ASSERT_TRUE(RenderTexture::SetActive(texture, 0, -1, 0));
    ReportCapture reports;
    texture->Release();
    // The device then warns that the surface it renders into goes, and binds the back buffer (a threaded
    // device once its worker has carried the release out).
    gles->FinishRendering();
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[0].text, "Releasing render texture that is set to be RenderTexture.active!");
    EXPECT_EQ(reports.Reports()[1].text,
              "RenderTexture warning: Destroying active render texture. Switching to main context.");
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_EQ(gles->frameStats.renderTextureBytes, 0);
    // It is made again on its next use.
    ASSERT_TRUE(RenderTexture::SetActive(texture, 0, -1, 0));
    gles->Clear(kClearColor, ClearColor{0.0f, 1.0f, 0.0f, 1.0f}, 1.0f, 0);
    EXPECT_EQ(At(5, 5), kGreen);
}
