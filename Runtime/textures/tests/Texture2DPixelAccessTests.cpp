/*
 * Covers access to a texture's pixels in memory: writing and reading them, rebuilding mips,
 * copying shared data before a write, and reading back from the frame buffer. The fixture's
 * recording device notes uploads and read-backs, which lets a test prove that a refused call never
 * got that far. Refusals are checked by their report texts, and several tests depend on the order
 * in which a method checks its arguments.
 */
#include "Texture2DTestFixture.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// The green channel is the index, so each colour is distinct up to 256 of them: Level(2, 9) gives
// (9, 0, 0, 255) and (9, 1, 0, 255).
std::vector<ColorRGBA32> Level(int32_t count, uint8_t red)
{
    std::vector<ColorRGBA32> colors;
    for (int32_t i = 0; i < count; ++i)
        colors.emplace_back(red, static_cast<uint8_t>(i), 0, 255);
    return colors;
}
} // namespace

TEST_F(Texture2DTest, WrittenPixelsReadBackAndRebuildTheMipChain)
{
    Texture2D* texture = MakeTexture2D(2, 2, kTexFormatRGBA32, kTextureCreateMipMaps);
    const std::vector<ColorRGBA32> colors = {
        {0, 0, 0, 255}, {100, 0, 0, 255}, {200, 0, 0, 255}, {100, 0, 0, 255}};
    texture->SetPixels32(0, colors.data(), 3); // a count that is not the level's: nothing written
    ColorRGBA read[4];
    ASSERT_TRUE(texture->GetPixels(0, 0, 2, 2, 0, read, 0));
    // The bytes of a new texture are 205 here; finding them still in place shows that the write
    // was refused as a whole and not cut to three pixels.
    EXPECT_EQ(read[0].r, 205.0f / 255.0f);

    texture->SetPixels32(0, colors.data(), 4);
    ASSERT_TRUE(texture->GetPixels(0, 0, 2, 2, 0, read, 0));
    EXPECT_THAT(read, ElementsAre(ColorRGBA(0, 0, 0, 1), ColorRGBA(100 / 255.0f, 0, 0, 1),
                                  ColorRGBA(200 / 255.0f, 0, 0, 1), ColorRGBA(100 / 255.0f, 0, 0, 1)));
    // Apply rebuilds the smaller level from the written one: (0 + 100 + 200 + 100) / 4 = 100.
    texture->Apply();
    ColorRGBA top;
    ASSERT_TRUE(texture->GetPixels(0, 0, 1, 1, 1, &top, 0));
    EXPECT_EQ(top.r, 100 / 255.0f);
    EXPECT_EQ(texture->GetPixelBilinear(0, 0.5f, 0.5f).r, 100 / 255.0f);
}

TEST_F(Texture2DTest, PixelReadsOfLevelsAndImagesTheTextureLacksAreReported)
{
    Texture2D* texture = MakeTexture2D(4, 4, kTexFormatRGBA32);
    ReportCapture reports;
    ColorRGBA colors[4];
    // An empty rectangle succeeds before the level and the image are checked, so level 5 and image
    // 9 raise no report.
    EXPECT_TRUE(texture->GetPixels(0, 0, 0, 3, 5, colors, 9)); // nothing to read
    EXPECT_FALSE(texture->GetPixels(0, 0, 1, 1, 1, colors, 0));
    EXPECT_FALSE(texture->GetPixels(0, 0, 1, 1, 0, colors, 1));
    EXPECT_FALSE(texture->GetPixels(3, 0, 2, 1, 0, colors, 0));
    // There is no failure flag to return here, so a bad image gives white along with the report.
    EXPECT_EQ(texture->GetPixelBilinear(2, 0.0f, 0.0f), ColorRGBA(1, 1, 1, 1));
    reports.ExpectTexts(ElementsAre("Invalid mip level",
                                    "GetPixels called on an undefined image (valid values are 0 - 0",
                                    "Texture rectangle is out of bounds (3 + 2 > 4)",
                                    "GetPixelBilinear called on an undefined image (valid values are 0 - 0"));
}

// Calling the rebuild directly is an error, but an apply that asks for mips simply skips that step
// and still uploads.
TEST_F(Texture2DTest, CompressedTexturesRefuseToRebuildTheirMips)
{
    Texture2D* texture = MakeTexture2D(8, 8, kTexFormatDXT5, kTextureCreateMipMaps);
    ReportCapture reports;
    texture->RebuildMipMap();
    reports.ExpectTexts(ElementsAre("Rebuilding mipmaps of compressed textures is not supported"));
    texture->ApplyWithOptions(true, false); // compressed: uploaded without rebuilding
    EXPECT_EQ(uploads.uploads.size(), 1u);
}

TEST_F(Texture2DTest, SharedPixelDataIsCopiedBeforeAWrite)
{
    Texture2D* texture = MakeTexture2D(2, 1, kTexFormatRGBA32);
    SharedTextureData* shared = const_cast<SharedTextureData*>(texture->GetTextureData());
    // Now the texture and the test each hold a reference, which is what makes the next write copy.
    shared->AddReference();
    const std::vector<ColorRGBA32> colors = Level(2, 9);
    texture->SetPixels32(0, colors.data(), 2);
    EXPECT_NE(texture->GetTextureData(), shared);
    // The texture has let go of the old data and only the test's reference remains, so the test
    // must release it at the end. The old bytes keep their 205.
    EXPECT_EQ(shared->ReferenceCount(), 1);
    EXPECT_EQ(shared->GetData()[0], 205);
    EXPECT_EQ(texture->GetTextureData()->GetData()[0], 9);
    EXPECT_EQ(texture->GetTextureData()->GetImageSize(), shared->GetImageSize());
    shared->Release();
}

// The RGBA32 texture has a format that ReadPixels does not support, yet the bounds, the negative
// size and the missing image are reported first, which fixes the order of the checks.
TEST_F(Texture2DTest, ReadPixelsChecksItsArgumentsInOrderAndClipsTheRectangle)
{
    Texture2D* texture = MakeTexture2D(4, 4, kTexFormatRGBA32);
    Texture2D* rgb = MakeTexture2D(4, 4, kTexFormatRGB24);
    ReportCapture reports;
    texture->ReadPixels(0, 0, 0, 1, 1, 4, 0, 0);
    texture->ReadPixels(0, 0, 0, -1, 1, 0, 0, 0);
    reports.ExpectTexts(
        ElementsAre("Trying to read pixels out of bounds", "Negative read pixels rectangle width|height"));

    // Inside a frame, so that the report about the frame cannot join the ones expected here.
    uploads.insideFrame = true;
    uploads.calls.clear();
    texture->ReadPixels(1, 0, 0, 1, 1, 0, 0, 0);
    texture->ReadPixels(0, 0, 0, 1, 1, 0, 0, 0);
    reports.ExpectTexts(
        ElementsAre(testing::StartsWith("ReadPixels called on undefined image 1 (valid values are 0 - 0"),
                    "Unsupported texture format for ReadPixels - needs to be ARGB32, RGB24, "
                    "RGBAFloat or RGBAHalf"));
    EXPECT_THAT(uploads.calls, IsEmpty());

    uploads.insideFrame = false;
    // Outside a frame this is reported, but the read still goes ahead. The width 4 loses 2 on the
    // left and becomes 2; the height 3 from destination row 2 would end at 5, so only 2 rows fit.
    rgb->ReadPixels(0, -2, 1, 4, 3, 1, 2, 1);
    reports.ExpectTexts(
        ElementsAre("ReadPixels was called to read pixels from system frame buffer, while not inside drawing "
                    "frame."));
    // x -2 takes 2 off the width; the destination's right and bottom edges cut it to 2 x 2.
    ASSERT_EQ(uploads.calls.size(), 1u);
    EXPECT_THAT(uploads.calls[0], ::testing::EndsWith(" 0 1 2 2 1 2"));
    // The two rows came back as 0x10 and 0x11 and were flipped.
    ColorRGBA pixels[2];
    ASSERT_TRUE(rgb->GetPixels(1, 2, 1, 2, 0, pixels, 0));
    EXPECT_EQ(pixels[0].r, 0x11 / 255.0f);
    EXPECT_EQ(pixels[1].r, 0x10 / 255.0f);
}

// The same one-pixel read is repeated for each renderer kind. A refused kind must give one report
// and no device call, an accepted one the opposite.
TEST_F(Texture2DTest, Alpha8ReadsBackOnlyOnOpenGLESAndMetalDevices)
{
    Texture2D* texture = MakeTexture2D(2, 2, kTexFormatAlpha8);
    uploads.insideFrame = true;
    for (int32_t kind : {kRendererOpenGLES2, kRendererOpenGLES3, kRendererMetal, kRendererOpenGLESAny})
    {
        uploads.rendererKind = kind;
        // Calls and reports start afresh in each round, so the counts belong to one kind alone.
        uploads.calls.clear();
        ReportCapture reports;
        texture->ReadPixels(0, 0, 0, 1, 1, 0, 0, 0);
        const bool accepted = kind != kRendererOpenGLESAny;
        EXPECT_EQ(uploads.calls.size(), accepted ? 1u : 0u) << kind;
        EXPECT_TRUE(reports.ExpectReportCount(accepted ? 0u : 1u)) << kind;
    }
}
