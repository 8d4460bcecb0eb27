#include "Texture2DTestFixture.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/RequireDisplay.h"
#include "Runtime/testsupport/textures/PictureFiles.h"
#include "Runtime/textures/codecs/ImageLoading.h"
#include "Runtime/textures/codecs/JpegDecoder.h"
#include "Runtime/textures/codecs/PngDecoder.h"
#include "Runtime/textures/codecs/PngEncoder.h"
#include "Runtime/textures/image/PixelImage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using PictureFiles::MakeColorPng;
using PictureFiles::MakeJpeg;
using PictureFiles::MakePng;
using PictureFiles::PngLayout;
using ::testing::ElementsAreArray;

namespace
{
const char* const kLoadError =
    "Could not load the image: the data is not a PNG or JPEG picture, or it is damaged";

// A picture whose every pixel differs: red from x, green from y, blue and alpha from both; top row first.
std::vector<uint8_t> Gradient(int32_t width, int32_t height, int32_t channels)
{
    std::vector<uint8_t> pixels;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            const uint8_t values[4] = {uint8_t(x * 255 / std::max(width - 1, 1)),
                                       uint8_t(y * 255 / std::max(height - 1, 1)),
                                       uint8_t((x * 7 + y * 13) & 0xFF), uint8_t(255 - ((x + y) & 0x7F))};
            pixels.insert(pixels.end(), values, values + channels);
        }
    return pixels;
}

// Level 0 of the texture as bytes, row 0 first.
std::vector<uint8_t> Level0(const Texture2D& texture)
{
    const SharedTextureData* data = texture.GetTextureData();
    const uint8_t* bytes = data->GetImageData(0);
    return std::vector<uint8_t>(
        bytes, bytes + CalculateImageSize(data->GetWidth(), data->GetHeight(), data->GetFormat()));
}

// The pixels (top row first) of a decoded texture of 4-byte pixels, in the bottom-up order it holds them.
std::vector<uint8_t> FlipRows(const std::vector<uint8_t>& pixels, int32_t width, int32_t height,
                              int32_t pixelBytes)
{
    std::vector<uint8_t> flipped;
    const size_t rowBytes = static_cast<size_t>(width) * pixelBytes;
    for (int32_t y = height - 1; y >= 0; --y)
        flipped.insert(flipped.end(), pixels.begin() + y * rowBytes, pixels.begin() + (y + 1) * rowBytes);
    return flipped;
}

// The 8 x 8 error picture's red pixels as (x, y), row 0 at the bottom.
std::vector<std::pair<int32_t, int32_t>> RedPixels(const Texture2D& texture)
{
    std::vector<std::pair<int32_t, int32_t>> red;
    const std::vector<uint8_t> bytes = Level0(texture);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
        {
            const uint8_t* pixel = &bytes[(y * 8 + x) * 3];
            if (pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 0)
                red.emplace_back(x, y);
            else
                EXPECT_TRUE(pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255) << x << ", " << y;
        }
    return red;
}

// A progressive grey JPEG of the picture (top row first) in the given number of scans (3 to 128): the DC
// coefficients in two scans of one bit and then the rest, each AC coefficient alone at its high bits, then
// each again at its last bit.
std::vector<uint8_t> MakeProgressiveJpeg(int32_t width, int32_t height, const std::vector<uint8_t>& grey,
                                         int32_t scans)
{
    std::vector<jpeg_scan_info> script = {{1, {0}, 0, 0, 0, 1}, {1, {0}, 0, 0, 1, 0}};
    for (int32_t k = 1; k < 64; ++k)
        script.push_back({1, {0}, k, k, 0, 1});
    for (int32_t k = 1; k < 64; ++k)
        script.push_back({1, {0}, k, k, 1, 0});
    script.resize(static_cast<size_t>(scans));
    jpeg_compress_struct compress{};
    jpeg_error_mgr error{};
    compress.err = jpeg_std_error(&error);
    jpeg_create_compress(&compress);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compress, &buffer, &size);
    compress.image_width = static_cast<JDIMENSION>(width);
    compress.image_height = static_cast<JDIMENSION>(height);
    compress.input_components = 1;
    compress.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&compress);
    compress.scan_info = script.data();
    compress.num_scans = scans;
    jpeg_start_compress(&compress, TRUE);
    while (compress.next_scanline < compress.image_height)
    {
        JSAMPROW row =
            const_cast<JSAMPROW>(grey.data() + static_cast<size_t>(compress.next_scanline) * width);
        jpeg_write_scanlines(&compress, &row, 1);
    }
    jpeg_finish_compress(&compress);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&compress);
    free(buffer);
    return bytes;
}

class ImageCodecTest : public Texture2DTest
{
protected:
    // Loads the bytes into a new texture and expects the picture.
    Texture2D* Loaded(const std::vector<uint8_t>& bytes)
    {
        Texture2D* texture = MakeTexture2D(2, 2, kTexFormatARGB32);
        EXPECT_TRUE(LoadImageIntoTexture(*texture, bytes.data(), bytes.size(), false, false));
        return texture;
    }
};
} // namespace

TEST_F(ImageCodecTest, PngDecodesIntoARGB32BottomRowFirst)
{
    const std::vector<uint8_t> rgba = Gradient(5, 3, 4);
    Texture2D* texture = Loaded(MakeColorPng(5, 3, true, rgba));
    ASSERT_EQ(texture->GetTextureFormat(), kTexFormatARGB32);
    ASSERT_EQ(texture->GetDataWidth(), 5);
    ASSERT_EQ(texture->GetDataHeight(), 3);
    std::vector<uint8_t> argb;
    for (size_t i = 0; i < rgba.size(); i += 4)
        argb.insert(argb.end(), {rgba[i + 3], rgba[i], rgba[i + 1], rgba[i + 2]});
    EXPECT_EQ(Level0(*texture), FlipRows(argb, 5, 3, 4));
}

TEST_F(ImageCodecTest, PngColorTypesBecomeColourWithAlpha)
{
    struct Case
    {
        const char* name;
        PngLayout layout;
        std::vector<uint8_t> argb; // the decoded pixels, top row first
    };
    PngLayout palette{2,   1,    PNG_COLOR_TYPE_PALETTE, 8, {{0, 1}}, {{10, 20, 30}, {40, 50, 60}}, {128},
                      0.0, false};
    PngLayout grey1{8, 1, PNG_COLOR_TYPE_GRAY, 1, {{0b10100000}}, {}, {}, 0.0, false};
    // 16-bit samples little-endian: 0xFF80 red, 0x1234 green, 0x0000 blue.
    PngLayout rgb16{1, 1, PNG_COLOR_TYPE_RGB, 16, {{0x80, 0xFF, 0x34, 0x12, 0x00, 0x00}}, {}, {}, 0.0, false};
    PngLayout greyAlpha{1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{77, 99}}, {}, {}, 0.0, false};
    const Case cases[] = {
        {"palette with transparency", palette, {128, 10, 20, 30, 255, 40, 50, 60}},
        {"grey 1-bit", grey1, {255, 255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0,
                               255, 0,   0,   0,   255, 0, 0, 0, 255, 0,   0,   0,   255, 0, 0, 0}},
        {"RGB 16-bit", rgb16, {255, 0xFF, 0x12, 0x00}},
        {"grey with alpha", greyAlpha, {99, 77, 77, 77}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Texture2D* texture = Loaded(MakePng(c.layout));
        EXPECT_EQ(Level0(*texture), c.argb);
    }
}

TEST_F(ImageCodecTest, PngGammaIsCorrectedToScreenGamma2AndInterlacingDecodesTheSame)
{
    PngLayout plain{16, 16, PNG_COLOR_TYPE_RGB, 8, {}, {}, {}, 0.0, false};
    const std::vector<uint8_t> rgb = Gradient(16, 16, 3);
    for (int32_t y = 0; y < 16; ++y)
        plain.rows.emplace_back(rgb.begin() + y * 48, rgb.begin() + (y + 1) * 48);
    PngLayout interlaced = plain;
    interlaced.interlaced = true;
    PngLayout gamma = plain;
    gamma.gamma = 1.0 / 2.2;

    const std::vector<uint8_t> expected = Level0(*Loaded(MakePng(plain)));
    EXPECT_EQ(Level0(*Loaded(MakePng(interlaced))), expected);

    // Each sample becomes (s / 255) ^ (1 / (file gamma x 2.0)), as libpng's tables round it.
    const std::vector<uint8_t> corrected = Level0(*Loaded(MakePng(gamma)));
    ASSERT_EQ(corrected.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        if (i % 4 == 0)
        {
            EXPECT_EQ(corrected[i], 255);
            continue;
        }
        const double value = 255.0 * std::pow(expected[i] / 255.0, 1.0 / (2.0 / 2.2));
        EXPECT_NEAR(corrected[i], value, 1.0) << i;
    }
}

TEST_F(ImageCodecTest, DecodersProduceEveryFormatTheyOffer)
{
    // One pixel, red 200, green 100, blue 50 (PNG with alpha 25).
    const std::vector<uint8_t> png = MakeColorPng(1, 1, true, {200, 100, 50, 25});
    const std::vector<uint8_t> jpeg = MakeJpeg(8, 8, std::vector<uint8_t>(8 * 8 * 3, 0), 100);
    struct Case
    {
        bool isPng;
        int32_t format;
        std::vector<uint8_t> pixel; // nothing: the decoder refuses the format
    };
    const Case cases[] = {
        {true, kTexFormatRGBA32, {200, 100, 50, 25}}, {true, kTexFormatARGB32, {25, 200, 100, 50}},
        {true, kTexFormatBGRA32, {50, 100, 200, 25}}, {true, kTexFormatRGB24, {}},
        {false, kTexFormatRGB24, {0, 0, 0}},          {false, kTexFormatRGBA32, {0, 0, 0, 255}},
        {false, kTexFormatARGB32, {255, 0, 0, 0}},    {false, kTexFormatBGR24, {0, 0, 0}},
        {false, kTexFormatBGRA32, {0, 0, 0, 255}},    {false, kTexFormatRGB565, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.isPng ? "PNG " : "JPEG ") + std::to_string(c.format));
        PngDecoder pngDecoder;
        JpegDecoder jpegDecoder;
        ImageDecoder& decoder = c.isPng ? static_cast<ImageDecoder&>(pngDecoder) : jpegDecoder;
        const std::vector<uint8_t>& bytes = c.isPng ? png : jpeg;
        decoder.SetMemorySource(bytes.data(), bytes.size());
        ASSERT_FALSE(decoder.HasFailed());
        std::vector<uint8_t> pixels(static_cast<size_t>(decoder.GetWidth()) * decoder.GetHeight() * 4, 0xEE);
        decoder.Decode(pixels.data(), decoder.GetWidth() * 4, false, c.format);
        EXPECT_EQ(decoder.HasFailed(), c.pixel.empty());
        if (!c.pixel.empty())
            EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + c.pixel.size()), c.pixel);
        else
            EXPECT_EQ(decoder.GetWidth(), 0);
    }
}

TEST_F(ImageCodecTest, JpegDecodesIntoRGB24AndATruncatedOneKeepsItsSizeAndRows)
{
    // Flat colour bands of 16 rows (whole blocks after chroma subsampling), which the codec keeps within a
    // few steps.
    constexpr int32_t kWidth = 128;
    constexpr int32_t kHeight = 256;
    constexpr int32_t kRowBytes = kWidth * 3;
    std::vector<uint8_t> rgb;
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            rgb.insert(rgb.end(), {uint8_t(y / 16 * 15), 128, uint8_t(255 - y / 16 * 15)});
    const std::vector<uint8_t> jpeg = MakeJpeg(kWidth, kHeight, rgb, 95);
    // Rows counted from the top of the picture, which the texture holds last.
    const auto expectRowsNear = [&](const Texture2D& texture, int32_t count)
    {
        const std::vector<uint8_t> bytes = Level0(texture);
        for (int32_t y = 0; y < count; ++y)
            for (int32_t i = 0; i < kRowBytes; ++i)
                ASSERT_NEAR(bytes[(kHeight - 1 - y) * kRowBytes + i], rgb[y * kRowBytes + i], 8)
                    << "row " << y;
    };

    Texture2D* whole = Loaded(jpeg);
    ASSERT_EQ(whole->GetTextureFormat(), kTexFormatRGB24);
    expectRowsNear(*whole, kHeight);

    Texture2D* truncated = Loaded(std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() * 3 / 4));
    EXPECT_EQ(truncated->GetDataWidth(), kWidth);
    EXPECT_EQ(truncated->GetDataHeight(), kHeight);
    expectRowsNear(*truncated, kHeight / 4);
}

TEST_F(ImageCodecTest, UndecodableDataLeavesTheErrorPictureAndFails)
{
    const std::vector<uint8_t> png = MakeColorPng(4, 4, false, Gradient(4, 4, 3));
    const std::vector<uint8_t> jpeg = MakeJpeg(16, 16, Gradient(16, 16, 3), 90);
    std::vector<uint8_t> damagedPng = png;
    // The compressed stream of the image data is overwritten (the checksum no longer matters, the data does).
    for (size_t i = 45; i < damagedPng.size() - 20; ++i)
        damagedPng[i] = 0xA5;
    // The frame header's height (after the start-of-frame marker, its length and precision) set to 0.
    std::vector<uint8_t> damagedJpeg = jpeg;
    for (size_t i = 0; i + 6 < damagedJpeg.size(); ++i)
        if (damagedJpeg[i] == 0xFF && damagedJpeg[i + 1] == 0xC0)
        {
            damagedJpeg[i + 5] = 0;
            damagedJpeg[i + 6] = 0;
            break;
        }
    // After the signature and the header chunk, a text chunk whose length claims 2 GB (libpng would take
    // and clear that much memory were such chunks read).
    std::vector<uint8_t> hugeText(png.begin(), png.begin() + 33);
    hugeText.insert(hugeText.end(), {0x7F, 0xFF, 0xFF, 0x00, 'i', 'T', 'X', 't', 'T', 'i', 't', 'l', 'e', 0});
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"0xFF and nothing else", {0xFF, 0x00, 0x12}},
        {"0x89 and nothing else", {0x89, 'P', 'N'}},
        {"truncated PNG", std::vector<uint8_t>(png.begin(), png.begin() + png.size() - 30)},
        {"damaged PNG data", damagedPng},
        {"PNG header only", std::vector<uint8_t>(png.begin(), png.begin() + 33)},
        {"PNG text chunk of 2 GB", hugeText},
        {"JPEG of height 0", damagedJpeg},
        {"JPEG without frame", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 20)},
    };
    const std::vector<std::pair<int32_t, int32_t>> questionMark = {
        {3, 0}, {4, 0}, {3, 1}, {4, 1}, {3, 3}, {4, 3}, {4, 4}, {5, 4}, {1, 5}, {2, 5},
        {5, 5}, {6, 5}, {1, 6}, {2, 6}, {5, 6}, {6, 6}, {2, 7}, {3, 7}, {4, 7}, {5, 7}};
    for (const auto& [name, bytes] : cases)
    {
        SCOPED_TRACE(name);
        Texture2D* texture = MakeTexture2D(16, 16, kTexFormatARGB32);
        ReportCapture reports;
        EXPECT_FALSE(LoadImageIntoTexture(*texture, bytes.empty() ? nullptr : bytes.data(), bytes.size(),
                                          false, false));
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, kLoadError);
        EXPECT_EQ(reports.Reports()[0].instanceID, texture->GetInstanceID());
        ASSERT_EQ(texture->GetTextureFormat(), kTexFormatRGB24);
        ASSERT_EQ(texture->GetDataWidth(), 8);
        EXPECT_EQ(RedPixels(*texture), questionMark);
    }
}

// Every scan of a progressive file passes over the whole picture: a file of more scans than any encoder
// writes is refused while its input is read, with the error picture and the reason.
TEST_F(ImageCodecTest, AJpegOfMoreThanAHundredScansIsRefused)
{
    const std::vector<uint8_t> grey = Gradient(16, 16, 1);
    for (int32_t scans : {10, 100, 101, 128})
    {
        SCOPED_TRACE(scans);
        const std::vector<uint8_t> jpeg = MakeProgressiveJpeg(16, 16, grey, scans);
        Texture2D* texture = MakeTexture2D(16, 16, kTexFormatARGB32);
        ReportCapture reports;
        const bool loaded = LoadImageIntoTexture(*texture, jpeg.data(), jpeg.size(), false, false);
        EXPECT_EQ(loaded, scans <= JpegDecoder::kMaxInputScans);
        if (loaded)
        {
            EXPECT_EQ(texture->GetDataWidth(), 16);
            EXPECT_NEAR(Level0(*texture)[3 * (15 * 16 + 15)], grey[15], 4) << "the top row's last pixel";
            continue;
        }
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text,
                  "Could not load the image: the JPEG picture has more than 100 scans");
        EXPECT_EQ(reports.Reports()[0].instanceID, texture->GetInstanceID());
        ASSERT_EQ(texture->GetDataWidth(), 8);
        EXPECT_FALSE(RedPixels(*texture).empty()) << "the error picture";
    }
}

// A header naming a picture its file is far too small to hold is refused before its pixels are allocated
// (16384 x 16384 would take 1 GB in ARGB32, 768 MB in RGB24); a flat picture, the densest a file packs,
// loads.
TEST_F(ImageCodecTest, AHeaderNamingMorePixelsThanItsFileCanHoldIsRefused)
{
    const auto patched =
        [](std::vector<uint8_t> bytes, size_t at, uint32_t width, uint32_t height, bool bigEndianWords)
    {
        const uint8_t sizes[8] = {uint8_t(width >> 24), uint8_t(width >> 16),  uint8_t(width >> 8),
                                  uint8_t(width),       uint8_t(height >> 24), uint8_t(height >> 16),
                                  uint8_t(height >> 8), uint8_t(height)};
        if (bigEndianWords)
            std::copy(sizes, sizes + 8, bytes.begin() + static_cast<ptrdiff_t>(at));
        else
        {
            // A JPEG frame header: height, then width, in 16 bits each.
            const uint8_t frame[4] = {sizes[6], sizes[7], sizes[2], sizes[3]};
            std::copy(frame, frame + 4, bytes.begin() + static_cast<ptrdiff_t>(at));
        }
        return bytes;
    };
    // The PNG header chunk's width and height, its checksum made again over its type and data.
    std::vector<uint8_t> png = patched(MakeColorPng(4, 4, true, Gradient(4, 4, 4)), 16, 16384, 16384, true);
    const uLong checksum = crc32(0, png.data() + 12, 17);
    for (int32_t i = 0; i < 4; ++i)
        png[29 + static_cast<size_t>(i)] = static_cast<uint8_t>(checksum >> (24 - 8 * i));
    const std::vector<uint8_t> smallJpeg = MakeJpeg(16, 16, Gradient(16, 16, 3), 90);
    size_t frame = 0;
    while (frame + 1 < smallJpeg.size() && !(smallJpeg[frame] == 0xFF && smallJpeg[frame + 1] == 0xC0))
        ++frame;
    ASSERT_LT(frame + 9, smallJpeg.size());
    const std::vector<uint8_t> jpeg = patched(smallJpeg, frame + 5, 16384, 16384, false);
    for (const auto& [name, bytes] : {std::pair("PNG", png), std::pair("JPEG", jpeg)})
    {
        SCOPED_TRACE(name);
        Texture2D* texture = MakeTexture2D(16, 16, kTexFormatARGB32);
        ReportCapture reports;
        EXPECT_FALSE(LoadImageIntoTexture(*texture, bytes.data(), bytes.size(), false, false));
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text,
                  "Could not load the image: the picture's header names more pixels than its file can hold");
        EXPECT_EQ(texture->GetDataWidth(), 8) << "the error picture";
    }

    const std::vector<uint8_t> flatGrey(1024 * 1024, 77);
    PictureFiles::PngLayout flat;
    flat.width = flat.height = 1024;
    flat.colorType = PNG_COLOR_TYPE_GRAY;
    for (int32_t y = 0; y < 1024; ++y)
        flat.rows.emplace_back(flatGrey.begin() + y * 1024, flatGrey.begin() + (y + 1) * 1024);
    const std::vector<uint8_t> flatPng = PictureFiles::MakePng(flat);
    EXPECT_EQ(Loaded(flatPng)->GetDataWidth(), 1024) << flatPng.size() << " bytes";
    const std::vector<uint8_t> flatJpeg = MakeJpeg(1024, 1024, std::vector<uint8_t>(1024 * 1024 * 3, 77), 50);
    EXPECT_EQ(Loaded(flatJpeg)->GetDataWidth(), 1024) << flatJpeg.size() << " bytes";
}

TEST_F(ImageCodecTest, LoadImageUploadsThePictureAndCanDropTheCPUCopy)
{
    const std::vector<uint8_t> png = MakeColorPng(4, 4, true, Gradient(4, 4, 4));
    Texture2D* texture = MakeTexture2D(4, 4, kTexFormatARGB32, kTextureCreateMipMaps);
    uploads.uploads.clear();
    ASSERT_TRUE(texture->LoadImage(png.data(), png.size(), false, true));
    ASSERT_EQ(uploads.uploads.size(), 1u);
    EXPECT_EQ(uploads.uploads[0].format, kTexFormatARGB32);
    EXPECT_EQ(uploads.uploads[0].mipCount, 3);
    EXPECT_FALSE(texture->IsReadable());
    EXPECT_EQ(texture->GetTextureData(), nullptr);

    // A broken picture is uploaded as the error picture.
    Texture2D* broken = MakeTexture2D(4, 4, kTexFormatARGB32);
    uploads.uploads.clear();
    ReportCapture reports;
    const uint8_t text[] = {'n', 'o'};
    EXPECT_FALSE(broken->LoadImage(text, sizeof(text), false, false));
    EXPECT_TRUE(reports.ExpectReportCount(1));
    ASSERT_EQ(uploads.uploads.size(), 1u);
    EXPECT_EQ(uploads.uploads[0].width, 8);
    EXPECT_EQ(uploads.uploads[0].format, kTexFormatRGB24);
}

TEST_F(ImageCodecTest, CompressedLoadGivesDXT5LevelsOnADeviceWithDXT)
{
    GetGfxCaps().hasS3TCCompression = true;
    const std::vector<uint8_t> rgba(6 * 5 * 4, 0);
    const std::vector<uint8_t> png = MakeColorPng(6, 5, true, rgba);
    Texture2D* texture = MakeTexture2D(2, 2, kTexFormatARGB32, kTextureCreateMipMaps);
    ASSERT_TRUE(LoadImageIntoTexture(*texture, png.data(), png.size(), true, false));
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatDXT5);
    EXPECT_TRUE(texture->HasMipMap());
    // Black, transparent blocks (2 x 2 of them): both alpha endpoints 0 and both colour endpoints black.
    const std::vector<uint8_t> level0 = Level0(*texture);
    ASSERT_EQ(level0.size(), 4u * 16u);
    for (size_t block = 0; block < 4; ++block)
    {
        const uint8_t* bytes = &level0[block * 16];
        EXPECT_THAT(std::vector<uint8_t>({bytes[0], bytes[1], bytes[8], bytes[9], bytes[10], bytes[11]}),
                    ElementsAreArray({0, 0, 0, 0, 0, 0}));
    }

    GetGfxCaps().hasS3TCCompression = false;
    ASSERT_TRUE(LoadImageIntoTexture(*texture, png.data(), png.size(), true, false));
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatARGB32);
}

TEST_F(ImageCodecTest, EncodeToPNGWritesRGBAOrRGBBottomRowLastAndRoundTrips)
{
    struct Case
    {
        int32_t format;
        int colorType;
    };
    const Case cases[] = {{kTexFormatRGBA4444, PNG_COLOR_TYPE_RGB_ALPHA},
                          {kTexFormatRGB565, PNG_COLOR_TYPE_RGB},
                          {kTexFormatRGBA32, PNG_COLOR_TYPE_RGB_ALPHA},
                          {kTexFormatRGB24, PNG_COLOR_TYPE_RGB},
                          {kTexFormatARGB32, PNG_COLOR_TYPE_RGB_ALPHA}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        PixelImage source(7, 3, kTexFormatRGBA32);
        const std::vector<uint8_t> gradient = Gradient(7, 3, 4);
        std::copy(gradient.begin(), gradient.end(), source.GetImageData());
        PixelImage image(7, 3, c.format);
        image.BlitImage(source, kImageBlitCopy);

        dynamic_array<uint8_t> png(kMemTempAlloc);
        ASSERT_TRUE(EncodeToPNG(image, png));
        EXPECT_EQ(png[25], c.colorType); // the IHDR colour type
        EXPECT_EQ(png[24], 8);           // and bit depth

        // Decoded without the flip, the file's first row is the image's last.
        PngDecoder decoder;
        decoder.SetMemorySource(png.data(), png.size());
        std::vector<uint8_t> decoded(7 * 3 * 4);
        decoder.Decode(decoded.data(), 7 * 4, false, kTexFormatRGBA32);
        ASSERT_FALSE(decoder.HasFailed());
        PixelImage expected(7, 3, kTexFormatRGBA32);
        expected.BlitImage(image, kImageBlitCopy);
        expected.FlipImageY();
        EXPECT_EQ(decoded,
                  std::vector<uint8_t>(expected.GetImageData(), expected.GetImageData() + decoded.size()));
    }
}

TEST_F(ImageCodecTest, EncodingRefusesWhatItCannotWrite)
{
    dynamic_array<uint8_t> png(kMemTempAlloc);
    EXPECT_FALSE(EncodeToPNG(ImageReference(), png));
    EXPECT_TRUE(png.empty());
    const uint8_t pixels[8] = {};
    EXPECT_FALSE(EncodePNGImage(pixels, 1, 1, 4, kTexFormatARGB32, &png, nullptr));
}

#ifdef OXLEN_PICTURE_CORPORA
namespace
{
// The pictures of the extension in the corpus folder, sorted; a missing folder fails the test (the listing
// throws), and so does an empty one.
std::vector<std::string> FilesIn(const std::string& folder, const char* extension)
{
    std::vector<std::string> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(OXLEN_PICTURE_CORPORA) + "/" + folder))
        if (entry.path().extension() == extension)
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    // A corpus that lost its pictures would otherwise pass without decoding any.
    EXPECT_FALSE(files.empty()) << "no " << extension << " pictures in " << folder;
    return files;
}

// Whether the load decoded the picture; a refusal must be reported with the error picture.
bool LoadsPicture(Texture2D& texture, const std::vector<uint8_t>& bytes)
{
    ReportCapture reports;
    const bool loaded = LoadImageIntoTexture(texture, bytes.data(), bytes.size(), false, false);
    EXPECT_TRUE(reports.ExpectReportCount(loaded ? 0u : 1u));
    if (!loaded)
    {
        EXPECT_EQ(texture.GetDataWidth(), 8);
    }
    return loaded;
}
} // namespace

TEST_F(ImageCodecTest, PublicTestPicturesDecodeOrAreRefused)
{
    // Damage the decoder accepts: a wrong checksum of the image data (a wrong one of the header is met before
    // checksum errors are accepted).
    const std::vector<std::string> acceptedDamage = {"xcsn0g01.png"};
    Texture2D* texture = MakeTexture2D(2, 2, kTexFormatARGB32);
    for (const std::string& file : FilesIn("pngsuite/valid", ".png"))
        EXPECT_TRUE(LoadsPicture(*texture, PictureFiles::ReadFile(file))) << file;
    for (const std::string& file : FilesIn("pngsuite/corrupt", ".png"))
    {
        const bool accepted = std::find(acceptedDamage.begin(), acceptedDamage.end(),
                                        std::filesystem::path(file).filename()) != acceptedDamage.end();
        EXPECT_EQ(LoadsPicture(*texture, PictureFiles::ReadFile(file)), accepted) << file;
    }
    for (const std::string& file : FilesIn("pngsuite/iphone", ".png"))
        EXPECT_FALSE(LoadsPicture(*texture, PictureFiles::ReadFile(file))) << file;
    for (const char* file : {"testorig.jpg", "testimgint.jpg", "testimgari.jpg"})
        EXPECT_TRUE(LoadsPicture(
            *texture, PictureFiles::ReadFile(std::string(OXLEN_PICTURE_CORPORA) + "/jpeg/" + file)))
            << file;
    EXPECT_FALSE(LoadsPicture(
        *texture, PictureFiles::ReadFile(std::string(OXLEN_PICTURE_CORPORA) + "/jpeg/monkey12.jpg")));

    // The baseline picture matches the set's reference picture (a binary PPM, top row first) within the
    // rounding of the reference's decoder.
    ASSERT_TRUE(LoadsPicture(
        *texture, PictureFiles::ReadFile(std::string(OXLEN_PICTURE_CORPORA) + "/jpeg/testorig.jpg")));
    const std::vector<uint8_t> ppm =
        PictureFiles::ReadFile(std::string(OXLEN_PICTURE_CORPORA) + "/jpeg/testorig.ppm");
    const size_t pixelBytes = static_cast<size_t>(texture->GetDataWidth()) * texture->GetDataHeight() * 3;
    ASSERT_GE(ppm.size(), pixelBytes);
    const std::vector<uint8_t> reference(ppm.end() - pixelBytes, ppm.end());
    const std::vector<uint8_t> decoded = Level0(*texture);
    const std::vector<uint8_t> expected =
        FlipRows(reference, texture->GetDataWidth(), texture->GetDataHeight(), 3);
    int32_t largest = 0;
    for (size_t i = 0; i < decoded.size(); ++i)
        largest = std::max(largest, std::abs(decoded[i] - expected[i]));
    EXPECT_LE(largest, 3);
}
#endif
#ifndef OXLEN_PICTURE_CORPORA
TEST_F(ImageCodecTest, PublicTestPicturesDecodeOrAreRefused)
{
    if (RunningOnCI())
        FAIL() << "the public test pictures (shared/corpora beside the checkout) are missing";
    GTEST_SKIP() << "no public test pictures beside this checkout";
}
#endif
