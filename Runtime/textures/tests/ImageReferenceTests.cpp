/*
 * Tests image views over borrowed memory, images that own their memory, mip chains and border
 * padding. In the image tests Fill writes known bytes row by row, an operation runs, and Bytes
 * reads the result back without the gaps between rows. The expected bytes are worked out by hand,
 * so they pin the truncation in averages as well as the geometry. Buffers prefilled with 0xEE or 7
 * make a missing or stray write visible.
 */
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/textures/image/ImagePadding.h"
#include "Runtime/textures/image/MipMaps.h"
#include "Runtime/textures/image/PixelImage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Goes through GetRowPtr because a clipped view keeps its parent's row bytes: a view 2 wide over
// 5-byte rows must skip 3 bytes between rows.
std::vector<uint8_t> Bytes(const ImageReference& image)
{
    std::vector<uint8_t> bytes;
    const int32_t rowLength = image.GetWidth() * GetImagePixelBytes(image.GetFormat());
    for (int32_t row = 0; row < image.GetHeight(); ++row)
        bytes.insert(bytes.end(), image.GetRowPtr(row), image.GetRowPtr(row) + rowLength);
    return bytes;
}

// The bytes are packed rows and must cover the whole image; copy_n doesn't check, so a shorter
// vector would be read past its end.
void Fill(PixelImage& image, std::vector<uint8_t> bytes)
{
    const int32_t rowLength = image.GetWidth() * GetImagePixelBytes(image.GetFormat());
    for (int32_t row = 0; row < image.GetHeight(); ++row)
        std::copy_n(bytes.begin() + row * rowLength, rowLength, image.GetRowPtr(row));
}

std::vector<uint8_t> Sequence(size_t count)
{
    std::vector<uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), uint8_t{0});
    return bytes;
}
} // namespace

TEST(ImageReference, ViewsOfNoImageFormatNoSizeOrNoMemoryAreEmpty)
{
    uint8_t pixels[64] = {};
    // Size, row bytes and memory are valid in this loop, so the format alone must make the view
    // empty.
    const int32_t notImages[] = {9, 22, kTexFormatDXT1, 0, -3, 24};
    for (int32_t format : notImages)
        EXPECT_TRUE(ImageReference(2, 2, 8, format, pixels).IsEmpty()) << format;
    EXPECT_TRUE(ImageReference(0, 2, 8, kTexFormatRGBA32, pixels).IsEmpty());
    EXPECT_TRUE(ImageReference(2, 2, 8, kTexFormatRGBA32, nullptr).IsEmpty());
    EXPECT_FALSE(ImageReference(2, 2, 8, kImageFormatABGR32, pixels).IsEmpty());
    EXPECT_EQ(GetImagePixelBytes(kImageFormatABGR32), 4);
    EXPECT_EQ(GetImagePixelBytes(kTexFormatRGBFloat), 12);

    // Operations on an empty image do nothing.
    PixelImage target(2, 2, kTexFormatRGBA32);
    Fill(target, std::vector<uint8_t>(16, 7));
    target.BlitImage(ImageReference(2, 2, 8, 22, pixels), kImageBlitBilinear);
    ImageReference empty(2, 2, 8, 22, pixels);
    empty.BlitImage(target, kImageBlitCopy);
    empty.ClearImage(ColorRGBA32(1, 2, 3, 4), 3);
    EXPECT_EQ(Bytes(target), std::vector<uint8_t>(16, 7));
    EXPECT_THAT(pixels, ::testing::Each(0));

    PixelImage none(3, 0, kTexFormatRGB24);
    EXPECT_TRUE(none.IsEmpty());
    PixelImage image(3, 2, kTexFormatRGB24);
    EXPECT_FALSE(image.IsEmpty());
    EXPECT_EQ(image.GetRowBytes(), 9);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(image.GetImageData()) % 16, 0u);
}

TEST(ImageReference, ClipAndBlitAtCutToTheImage)
{
    PixelImage image(5, 4, kTexFormatAlpha8);
    Fill(image, Sequence(20));
    // A negative start moves to 0 and the asked width stays 2, so the 3 columns outside don't
    // shorten the view. The height 10 is cut to the 3 rows from row 1 down.
    const ImageReference clipped = image.ClipImage(-3, 1, 2, 10);
    EXPECT_EQ(clipped.GetWidth(), 2);
    EXPECT_EQ(clipped.GetHeight(), 3);
    EXPECT_EQ(clipped.GetRowBytes(), 5);
    EXPECT_THAT(Bytes(clipped), ElementsAre(5, 6, 10, 11, 15, 16));
    EXPECT_TRUE(image.ClipImage(6, 0, 2, 2).IsEmpty());

    PixelImage destination(4, 2, kTexFormatAlpha8);
    Fill(destination, std::vector<uint8_t>(8, 0));
    PixelImage source(3, 1, kTexFormatRGBA32);
    Fill(source, {0, 0, 0, 10, 0, 0, 0, 20, 0, 0, 0, 30});
    // Here a negative position drops source pixels, unlike in ClipImage: the pixel with alpha 10
    // would land at column -1, so 20 and 30 go to columns 0 and 1 of row 1.
    BlitImageAt(destination, -1, 1, source);
    EXPECT_THAT(Bytes(destination), ElementsAre(0, 0, 0, 0, 20, 30, 0, 0));
    BlitImageAt(destination, 4, 0, source); // entirely outside
    EXPECT_THAT(Bytes(destination), ElementsAre(0, 0, 0, 0, 20, 30, 0, 0));
}

TEST(ImageReference, ModesCopyTheOverlapOrScaleToTheDestination)
{
    PixelImage source(4, 4, kTexFormatAlpha8);
    Fill(source, {0, 2, 10, 20, 4, 6, 30, 40, 100, 100, 0, 0, 100, 101, 0, 2});
    PixelImage half(2, 2, kTexFormatAlpha8);
    half.BlitImage(source, kImageBlitCopy);
    EXPECT_THAT(Bytes(half), ElementsAre(0, 2, 4, 6));
    // Each 2x2 block is averaged across, then down, truncating both times: 100, 100 and 100, 101
    // give 100 and 100, so 100; 0, 0 and 0, 2 give 0 and 1, so 0.
    half.BlitImage(source, kImageBlitBilinear);
    EXPECT_THAT(Bytes(half), ElementsAre(3, 25, 100, 0));

    // Resampling: equal sizes copy exactly; 4444 layouts work in RGBA32 through two temporaries.
    PixelImage colors(2, 2, kTexFormatRGBA4444);
    Fill(colors, {0x4F, 0x12, 0x4F, 0x12, 0x4F, 0x12, 0x4F, 0x12});
    PixelImage resampled(4, 4, kTexFormatRGBA4444);
    resampled.BlitImage(colors, kImageBlitResample);
    for (size_t byte = 0; byte < 32; byte += 2)
        EXPECT_THAT(
            std::vector<uint8_t>(resampled.GetImageData() + byte, resampled.GetImageData() + byte + 2),
            ElementsAre(0x4F, 0x12));
    PixelImage gray(3, 3, kTexFormatAlpha8);
    Fill(gray, std::vector<uint8_t>(9, 77));
    PixelImage bigger(5, 2, kTexFormatAlpha8);
    bigger.BlitImage(gray, kImageBlitResample);
    EXPECT_EQ(Bytes(bigger), std::vector<uint8_t>(10, 77));
}

TEST(PixelImage, SizeChangesKeepMemoryThatIsLargeEnough)
{
    PixelImage image(4, 4, kTexFormatRGBA32);
    uint8_t* memory = image.GetImageData();
    image.SetImageSize(2, 2, kTexFormatRGBA32, false);
    EXPECT_EQ(image.GetImageData(), memory);
    EXPECT_EQ(image.GetRowBytes(), 8);
    image.SetImageSize(4, 4, kTexFormatRGBA32, true);
    EXPECT_EQ(image.GetRowBytes(), 16);

    Fill(image, Sequence(64));
    image.SetImage(image, false);
    EXPECT_EQ(Bytes(image), Sequence(64));
    memory = image.GetImageData();
    image.ReformatImage(4, 4, kTexFormatRGBA32, kImageBlitBilinear);
    EXPECT_EQ(image.GetImageData(), memory);

    // Point scaling samples the middle of each step: columns 1 and 3 for a step of 2, row 2 for a
    // step of 4. The first pixel starts at byte 2 * 16 + 1 * 4 = 36, and its fourth byte is
    // dropped for RGB24.
    image.ReformatImage(2, 1, kTexFormatRGB24, kImageBlitPoint);
    EXPECT_EQ(image.GetFormat(), kTexFormatRGB24);
    EXPECT_EQ(image.GetRowBytes(), 6);
    EXPECT_THAT(Bytes(image), ElementsAre(36, 37, 38, 44, 45, 46)); // pixels (1, 2) and (3, 2)

    PixelImage copy(1, 1, kTexFormatAlpha8);
    copy.SetImage(image, true);
    EXPECT_EQ(copy.GetFormat(), kTexFormatRGB24);
    EXPECT_EQ(Bytes(copy), Bytes(image));
}

TEST(MipMaps, LevelsHalveAndVolumesAverageSlicePairs)
{
    // 4x4x3 Alpha8: 48 bytes, then 2x2x1 (4 bytes), then 1x1x1.
    std::vector<uint8_t> chain(48 + 4 + 1, 0xEE);
    for (size_t index = 0; index < 16; ++index)
    {
        chain[index] = 10;      // slice 0
        chain[16 + index] = 30; // slice 1
        chain[32 + index] = 90; // slice 2, not used
    }
    CreateMipMap(chain.data(), 4, 4, 3, kTexFormatAlpha8);
    EXPECT_THAT(std::vector<uint8_t>(chain.begin() + 48, chain.end()), ElementsAre(20, 20, 20, 20, 20));

    std::vector<uint8_t> flat(16 + 4 + 1, 0xEE);
    std::copy_n(Sequence(16).begin(), 16, flat.begin());
    // In the first block 0, 1 and 4, 5 give 0 and 4, then 2. The last level is built from the one
    // before it: 2, 4 and 10, 12 give 3 and 11, then 7.
    CreateMipMap(flat.data(), 4, 4, 1, kTexFormatAlpha8);
    // Each 2x2 block averaged (two truncating steps), then those four.
    EXPECT_THAT(std::vector<uint8_t>(flat.begin() + 16, flat.end()), ElementsAre(2, 4, 10, 12, 7));
}

TEST(ImagePadding, BordersRepeatTheLastValidPixelsAndBlockRowsMove)
{
    PixelImage image(3, 3, kTexFormatAlpha8);
    Fill(image, {1, 2, 0, 3, 4, 0, 0, 0, 0});
    // The valid part is 2x2. Its last column fills column 2, and row 2 repeats row 1 with that
    // column already filled, so the corner is 4.
    PadImageBorder(image, 2, 2);
    EXPECT_THAT(Bytes(image), ElementsAre(1, 2, 2, 3, 4, 4, 3, 4, 4));
    PadImageBorder(image, 4, 2); // wider than the image: nothing
    EXPECT_THAT(Bytes(image), ElementsAre(1, 2, 2, 3, 4, 4, 3, 4, 4));

    // DXT1 4x8 (1 block across, 2 rows) into 8x12 (2 across, 3 rows).
    const std::vector<uint8_t> blocks = Sequence(16);
    std::vector<uint8_t> padded(2 * 3 * 8, 0xEE);
    PadCompressedImage(kTexFormatDXT1, blocks.data(), 4, 8, padded.data(), 8, 12, true);
    // A destination row holds 2 blocks of 8 bytes, so the second source block moves from byte 8 to
    // byte 16. The rest is expected as 0, not 0xEE: the padding blocks must be cleared.
    std::vector<uint8_t> expected(48, 0);
    std::copy_n(blocks.begin(), 8, expected.begin());
    std::copy_n(blocks.begin() + 8, 8, expected.begin() + 16);
    EXPECT_EQ(padded, expected);
}
