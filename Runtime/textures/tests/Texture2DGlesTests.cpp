/*
 * Sends 2D textures through an OpenGL ES driver and compares what is really sampled with the
 * pixels put in. Most tests fill a texture, upload it with Apply or LoadImage, and pass it to one
 * helper that draws it over an equally sized target and reads the target into a second, readable
 * texture. Rows run from the bottom up in textures and read-backs but from the top down in picture
 * files, which decides the order of the expected bytes. The last test goes from a cleared target
 * through the screenshot writer and back through the image loader.
 */
#include "Runtime/testsupport/textures/GlesTextureFixture.h"
#include "Texture2DTestFixture.h"

#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/player/pvrtc/TextureImageDecompression.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "Runtime/testsupport/gfx_device/GlesTestContext.h"
#include "Runtime/testsupport/gfx_device/GlesTestShell.h"
#include "Runtime/testsupport/gfx_device/ScopedRenderTarget.h"
#include "Runtime/testsupport/textures/PictureFiles.h"
#include "Runtime/textures/codecs/ImageLoading.h"
#include "Runtime/textures/screenshots/ScreenshotCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

using ::testing::ElementsAreArray;

namespace
{
// 2D textures on the OpenGL ES device over Mesa: uploaded, drawn into a framebuffer of their size by the blit
// program with point sampling, and read back through a readable texture.
class GlesTexture2DTest : public GlesTextureTest<Texture2DTest>
{
protected:
    // The target holds objects of the device, so it is dropped while the device is there and not
    // left to the fixture's destructor.
    void ReleaseDeviceObjects() override { target.reset(); }

    // The texture drawn over a target of its size and read back into an RGBA32-readable ARGB32 texture;
    // the pixels as red, green, blue, alpha bytes.
    std::vector<uint8_t> DrawAndReadBack(Texture2D& texture, int32_t width, int32_t height)
    {
        target.reset();
        target.emplace(*gles, width, height);
        // The viewport covers the whole target, so each target pixel is drawn from one place of
        // the texture.
        gles->SetViewport({0, 0, width, height});
        // The clear binds the target: the device binds its render target lazily, before its own draws.
        gles->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
        BlitOntoTarget(texture.GetTextureID());

        Texture2D* readable = MakeTexture2D(width, height, kTexFormatARGB32);
        // Reading the frame buffer outside a drawing frame is reported, so the frame is marked as
        // open just for the read.
        gles->insideFrame = true;
        readable->ReadPixels(0, 0, 0, width, height, 0, 0, 0);
        gles->insideFrame = false;
        std::vector<uint8_t> bytes;
        ColorRGBA color[1];
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
            {
                // Reads the copy in memory that ReadPixels filled; this texture needs no upload.
                // Going through GetPixels also hides the byte order of ARGB32, so the result is
                // red first.
                EXPECT_TRUE(readable->GetPixels(x, y, 1, 1, 0, color, 0));
                const ColorRGBA32 pixel(color[0]);
                bytes.insert(bytes.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
            }
        return bytes;
    }

    // Without filtering, a drawn pixel is exactly one texel, which the exact comparisons below
    // need.
    Texture2D* PointSampled(int32_t width, int32_t height, int32_t format)
    {
        Texture2D* texture = MakeTexture2D(width, height, format);
        texture->SetFilterMode(GLTextureSettings::kFilterPoint);
        return texture;
    }

    std::optional<ScopedRenderTarget> target;
};
} // namespace

// Four different texels, so a swapped row, column or channel would show. Texels and read-back both
// begin at the bottom row, so the order stays the same.
TEST_F(GlesTexture2DTest, AnUploadedTextureIsSampledAsItsTexels)
{
    Texture2D* texture = PointSampled(2, 2, kTexFormatRGBA32);
    const std::vector<ColorRGBA32> texels = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {9, 99, 199, 255}};
    texture->SetPixels32(0, texels.data(), 4);
    texture->Apply();
    EXPECT_THAT(DrawAndReadBack(*texture, 2, 2),
                ElementsAreArray({255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 99, 199, 255}));
}

// The driver does not sample PVRTC, so the upload has to decompress it. The expected pixels come
// from running the software decoder on the same bytes.
TEST_F(GlesTexture2DTest, APVRTCTextureUploadsDecompressed)
{
    Texture2D* texture = PointSampled(8, 8, kTexFormatPVRTC_RGBA4);
    const SharedTextureData* data = texture->GetTextureData();
    // Writes the blocks directly with a varied pattern: 7, 60, 113 and so on, wrapping at 256.
    for (size_t i = 0; i < data->GetDataSize(); ++i)
        data->GetData()[i] = static_cast<uint8_t>(i * 53 + 7);
    std::vector<uint8_t> decoded(8 * 8 * 4);
    ASSERT_TRUE(DecompressTextureImage(kTexFormatPVRTC_RGBA4, 8, 8, data->GetData(), 8, 8, decoded.data()));
    ConsoleCapture console;
    // Set before Apply, because the upload is what triggers the warning.
    console.Ignore("PVRTC", "Mesa samples no PVRTC: the device warns that it decompresses");
    texture->Apply();
    EXPECT_EQ(DrawAndReadBack(*texture, 8, 8), decoded);
}

// A size can be refused when the texture is set up, or only when it is uploaded to a device with a
// smaller limit.
TEST_F(GlesTexture2DTest, TooLargeTexturesAreRefusedOrStandInAsThePlaceholder)
{
    {
        ReportCapture reports;
        Texture2D* refused = Produce<Texture2D>();
        EXPECT_FALSE(refused->InitTexture(16385, 1, kTexFormatRGBA32, 0, 1, -1, 0));
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, "Texture has out of range width / height");
    }
    Texture2D* texture = PointSampled(8, 8, kTexFormatRGBA32);
    // Lowered after the 8 x 8 texture exists, so only the upload meets the limit. It is raised
    // again before the helper creates and uploads more textures.
    GetGfxCaps().maxTextureSize = 4;
    texture->Apply();
    GetGfxCaps().maxTextureSize = 4096;
    EXPECT_THAT(DrawAndReadBack(*texture, 2, 2), ElementsAreArray({128, 128, 255, 255, 128, 128, 255, 255,
                                                                   128, 128, 255, 255, 128, 128, 255, 255}));
}

// The texture starts as 1 x 1 and takes the size of the picture. The expected bytes begin with the
// file's second row, and the alpha of 128 must come through the draw unblended.
TEST_F(GlesTexture2DTest, ADecodedPngIsSampledAsItsPixels)
{
    // Top row first, as the file holds it; the texture and the read-back start at the bottom row.
    const std::vector<uint8_t> png = PictureFiles::MakeColorPng(
        2, 2, true, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 99, 199, 128});
    Texture2D* texture = PointSampled(1, 1, kTexFormatRGBA32);
    ASSERT_TRUE(texture->LoadImage(png.data(), png.size(), false, false));
    EXPECT_THAT(DrawAndReadBack(*texture, 2, 2),
                ElementsAreArray({0, 0, 255, 255, 9, 99, 199, 128, 255, 0, 0, 255, 0, 255, 0, 255}));
}

TEST_F(GlesTexture2DTest, ACompressedLoadIsSampledWithinTheBlockFormatsError)
{
    if (!GetGfxCaps().hasS3TCCompression)
        GTEST_SKIP() << "this OpenGL ES driver samples no DXT textures";
    // A smooth picture: every 4 x 4 block spans a small range, which DXT5 keeps within a few steps.
    std::vector<uint8_t> rgba;
    // Within a block red and green each span 12 steps, such as 100 to 112, alpha spans 6 and blue
    // is constant.
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
            rgba.insert(rgba.end(), {uint8_t(100 + x * 4), uint8_t(60 + y * 4), 200, uint8_t(255 - x * 2)});
    const std::vector<uint8_t> png = PictureFiles::MakeColorPng(8, 8, true, rgba);
    Texture2D* texture = PointSampled(8, 8, kTexFormatRGBA32);
    ASSERT_TRUE(texture->LoadImage(png.data(), png.size(), true, false));
    // Makes sure that the load really compressed; uncompressed pixels would pass the tolerance
    // below without testing anything.
    ASSERT_EQ(texture->GetTextureFormat(), kTexFormatDXT5);
    const std::vector<uint8_t> sampled = DrawAndReadBack(*texture, 8, 8);
    // The inner loop runs over bytes, 8 pixels of 4 channels; 7 - y turns the file's row order
    // into the texture's.
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 32; ++x)
            EXPECT_NEAR(sampled[y * 32 + x], rgba[(7 - y) * 32 + x], 12) << x / 4 << ", " << y;
}

// The screen is given the size of the target, 8 x 4, so the screenshot covers the cleared area
// exactly.
TEST_F(GlesTexture2DTest, AScreenshotOfAClearedTargetIsWrittenWithItsColour)
{
    CreateFileSystem();
    ScopedTestScreen screen;
    screen.Get().width = 8;
    screen.Get().height = 4;
    target.reset();
    target.emplace(*gles, 8, 4);
    gles->SetViewport({0, 0, 8, 4});
    gles->Clear(kClearColor, ClearColor{0.2f, 0.4f, 0.6f, 1.0f}, 1.0f, 0);
    TemporaryFolder folder;
    const std::string path = folder.Join("cleared.png");
    RequestScreenshot(path.c_str(), 1);
    CaptureScreenshotNow();
    // The file is complete only when the writer thread has ended, and the thread must also be gone
    // before the file system is destroyed.
    StopScreenshotWriterThread();
    const std::vector<uint8_t> bytes = PictureFiles::ReadFile(path);
    Texture2D* written = MakeTexture2D(1, 1, kTexFormatARGB32);
    ASSERT_TRUE(LoadImageIntoTexture(*written, bytes.data(), bytes.size(), false, false));
    ASSERT_EQ(written->GetDataWidth(), 8);
    ASSERT_EQ(written->GetDataHeight(), 4);
    const uint8_t* pixels = written->GetTextureData()->GetImageData(0);
    std::vector<uint8_t> expected;
    // ARGB32 keeps alpha first: 255, then 0.2, 0.4 and 0.6 times 255, which are 51, 102 and 153.
    // With one colour throughout, the row order does not matter.
    for (int32_t i = 0; i < 8 * 4; ++i)
        expected.insert(expected.end(), {255, 51, 102, 153});
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + expected.size()), expected);
    DestroyFileSystem();
}
