/*
 * Pins the byte layout in which a texture is stored and what reading it back accepts. Expected
 * streams are built by hand, field by field, and compared with what the texture writes, or fed to
 * the plain, byte-swapping and guided readers. A read has to end exactly at the end of the stream,
 * even when the pixel data is refused, and a refusal shows as missing texture data plus one
 * report. The order, width and alignment of the hand-built fields must therefore change together
 * with the texture's own transfer code.
 */
#include "Texture2DTestFixture.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
// The stored form of version 2 after the name, in the stream's byte order.
StreamBytes StoredTexture(bool bigEndian, int32_t width, int32_t height, int32_t imageSize, int32_t format,
                          int32_t mipCount, int32_t imageCount, const std::vector<uint8_t>& pixels)
{
    // The order of these calls is the layout itself. The reading tests rely on the constants here:
    // dimension 2, filter mode 2, wrap mode 1, usage mode 5 and colour space 1 come back through
    // the getters.
    StreamBytes stored(bigEndian);
    stored.AddString("stone");
    stored.Add<int32_t>(width).Add<int32_t>(height).Add<int32_t>(imageSize).Add<int32_t>(format);
    // The two one-byte switches are padded to the next 4-byte boundary before the image count
    // follows.
    stored.Add<int32_t>(mipCount).Add<uint8_t>(1).Add<uint8_t>(1).Align();
    stored.Add<int32_t>(imageCount).Add<int32_t>(2);
    stored.Add<int32_t>(2).Add<int32_t>(4).Add<float>(0.25f).Add<int32_t>(1); // sampler settings
    stored.Add<int32_t>(5).Add<int32_t>(1);                                   // usage mode, colour space
    stored.Add<int32_t>(static_cast<int32_t>(pixels.size()));
    // Pixels go in as raw bytes whatever the byte order of the stream, so a big-endian stream
    // holds them in the order given and the reader has to do the swapping.
    stored.AddRaw(std::string_view(reinterpret_cast<const char*>(pixels.data()), pixels.size())).Align();
    return stored;
}

// The stored form of version 1: a mip map switch where version 2 stores the mip count.
struct StoredTexture2DVersion1
{
    static const char* GetTypeString() { return "Texture2D"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(width, "m_Width");
        transfer.Transfer(height, "m_Height");
        transfer.Transfer(imageSize, "m_CompleteImageSize");
        transfer.Transfer(format, "m_TextureFormat");
        // One byte, where version 2 has a four-byte count. Three switches in a row thus precede
        // the alignment instead of two.
        transfer.Transfer(mipMap, "m_MipMap");
        transfer.Transfer(readable, "m_IsReadable");
        // Both stored switches share one member, as the tests need no differing values; the usage
        // member below serves two fields in the same way.
        transfer.Transfer(readable, "m_ReadAllowed");
        transfer.Align();
        transfer.Transfer(imageCount, "m_ImageCount");
        transfer.Transfer(dimension, "m_TextureDimension");
        transfer.Transfer(settings, "m_TextureSettings");
        transfer.Transfer(usage, "m_LightmapFormat");
        transfer.Transfer(usage, "m_ColorSpace");
        int32_t size = static_cast<int32_t>(pixels.size());
        // The byte count goes first and the bare bytes follow, matching the end of the version 2
        // layout.
        transfer.TransferTypelessSize(size, "image data");
        transfer.TransferTypelessBytes(size, pixels.data());
    }

    EngineString name;
    // A 4 x 4 chain has levels of 16, 4 and 1 pixels, so the image takes 21 * 4 = 84 bytes. The
    // pixel vector below must keep that length, or the stored sizes no longer agree.
    int32_t width = 4, height = 4, imageSize = (16 + 4 + 1) * 4, format = kTexFormatRGBA32;
    bool mipMap = true, readable = true;
    int32_t imageCount = 1, dimension = 2, usage = 0;
    GLTextureSettings settings;
    std::vector<uint8_t> pixels = std::vector<uint8_t>((16 + 4 + 1) * 4, 3);
};
} // namespace

TEST_F(Texture2DTest, ATextureWithoutDataIsStoredAsAnEmptyOneLevelImage)
{
    Texture2D* texture = Produce<Texture2D>();
    StreamBytes expected;
    expected.AddString("");
    // Width, height, image size and format are 0, yet the mip count is 1 even without pixel data.
    expected.Add<int32_t>(0).Add<int32_t>(0).Add<int32_t>(0).Add<int32_t>(0).Add<int32_t>(1);
    expected.Add<uint8_t>(1).Add<uint8_t>(1).Align();
    expected.Add<int32_t>(0).Add<int32_t>(0);
    expected.Add<int32_t>(1).Add<int32_t>(1).Add<float>(0.0f).Add<int32_t>(0);
    // Usage mode, colour space and a pixel byte count of 0, after which no bytes follow.
    expected.Add<int32_t>(0).Add<int32_t>(0).Add<int32_t>(0);
    EXPECT_EQ(WriteToBytes(*texture), expected.Bytes());

    // Read back: still no pixel data, and nothing reported.
    Texture2D* copy = Produce<Texture2D>();
    ReportCapture reports;
    ASSERT_EQ(ReadFromBytes<StreamReadTransfer>(*copy, expected.Bytes()), expected.Bytes().size());
    EXPECT_EQ(copy->GetTextureData(), nullptr);
    reports.ExpectNoReports();
}

TEST_F(Texture2DTest, StoredTexturesReadTheirFieldsAndPixelsInEitherByteOrder)
{
    // Four RGB565 pixels of two bytes each, which fill the 2 x 2 image of 8 bytes. Every byte
    // differs, so a swap of the wrong width would show.
    const std::vector<uint8_t> pixels = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0};
    for (bool bigEndian : {false, true})
    {
        StreamBytes stored = StoredTexture(bigEndian, 2, 2, 8, kTexFormatRGB565, 1, 1, pixels);
        Texture2D* texture = Produce<Texture2D>();
        const size_t end = bigEndian ? ReadFromBytes<SwappedStreamReadTransfer>(*texture, stored.Bytes())
                                     : ReadFromBytes<StreamReadTransfer>(*texture, stored.Bytes());
        ASSERT_EQ(end, stored.Bytes().size());
        ASSERT_NE(texture->GetTextureData(), nullptr);
        EXPECT_STREQ(texture->GetName(), "stone");
        EXPECT_EQ(texture->GetDataWidth(), 2);
        EXPECT_EQ(texture->GetTextureFormat(), kTexFormatRGB565);
        EXPECT_EQ(texture->GetDimension(), 2);
        EXPECT_EQ(texture->GetFilterMode(), 2);
        EXPECT_EQ(texture->GetWrapMode(), 1);
        EXPECT_EQ(texture->GetUsageMode(), 5);
        EXPECT_EQ(texture->GetStoredColorSpace(), 1);
        const uint8_t* data = texture->GetTextureData()->GetData();
        // A file of the other byte order has its 16-bit pixel words swapped back.
        const std::vector<uint8_t> read(data, data + 8);
        if (bigEndian)
            EXPECT_THAT(read, ElementsAre(0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A, 0xF0, 0xDE));
        else
            EXPECT_EQ(read, pixels);
    }
}

TEST_F(Texture2DTest, AWrittenTextureReadsBackAsItWas)
{
    Texture2D* texture = MakeTexture2D(4, 2, kTexFormatRGBA32, kTextureCreateMipMaps);
    texture->SetName("bricks");
    std::vector<ColorRGBA32> colors;
    for (uint8_t i = 0; i < 8; ++i)
        colors.emplace_back(i, 2 * i, 3 * i, 255);
    texture->SetPixels32(0, colors.data(), 8);
    // SetPixels32 wrote level 0; this derives the lower levels from it, so the comparison covers
    // meaningful bytes in all three.
    texture->RebuildMipMap();
    const std::vector<uint8_t> bytes = WriteToBytes(*texture);

    Texture2D* copy = Produce<Texture2D>();
    ASSERT_EQ(ReadFromBytes<StreamReadTransfer>(*copy, bytes), bytes.size());
    ASSERT_NE(copy->GetTextureData(), nullptr);
    EXPECT_EQ(copy->GetMipmapCount(), 3);
    EXPECT_EQ(copy->GetGLWidth(), 4);
    const SharedTextureData& original = *texture->GetTextureData();
    EXPECT_EQ(std::vector<uint8_t>(copy->GetTextureData()->GetData(),
                                   copy->GetTextureData()->GetData() + copy->GetTextureData()->GetDataSize()),
              std::vector<uint8_t>(original.GetData(), original.GetData() + original.GetDataSize()));
    // Writing the copy again also compares stored fields that no getter above looks at, such as
    // the name and the sampler settings.
    EXPECT_EQ(WriteToBytes(*copy), bytes);
}

TEST_F(Texture2DTest, StoredSizesThatDoNotFitThePixelDataAreRefused)
{
    struct Case
    {
        int32_t width, height, imageSize, format, mipCount, imageCount;
        size_t pixels;
    };
    // A 2 x 2 RGBA32 level needs 16 bytes and a 4 x 4 one 64. Three levels of 2 x 2 would already
    // need 20 bytes for the first two, so an image size of 16 is too small.
    const Case cases[] = {
        {2, 2, 16, kTexFormatRGBA32, 1, 1, 12},     // fewer bytes than the image count needs
        {4, 4, 16, kTexFormatRGBA32, 1, 1, 16},     // an image size below its level
        {2, 2, 16, kTexFormatRGBA32, 3, 1, 16},     // below its mip levels
        {2, 2, 16, 26, 1, 1, 16},                   // no texture format
        {16385, 1, 16, kTexFormatAlpha8, 1, 1, 16}, // out of range
        {2, 2, 16, kTexFormatRGBA32, 0, 1, 16},     // no level
        {2, 2, 8, kTexFormatRGBA32, 1, -2, 16},     // a negative image count
    };
    for (const Case& c : cases)
    {
        StreamBytes stored = StoredTexture(false, c.width, c.height, c.imageSize, c.format, c.mipCount,
                                           c.imageCount, std::vector<uint8_t>(c.pixels, 1));
        Texture2D* texture = Produce<Texture2D>();
        // Created anew for each case, so the count of one below belongs to this case alone.
        ReportCapture reports;
        // A refused texture still consumes its whole stream; stopping early would leave the reader
        // in the middle of the pixel bytes.
        ASSERT_EQ(ReadFromBytes<StreamReadTransfer>(*texture, stored.Bytes()), stored.Bytes().size());
        EXPECT_EQ(texture->GetTextureData(), nullptr) << c.width << " " << c.format;
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(
            reports.Reports()[0].text,
            "Texture 'stone' has image data that does not fit its size, format and mip count; it is not "
            "loaded");
    }
}

TEST_F(Texture2DTest, GuidedReadsTakeTheCurrentFormAndTheMipMapSwitchOfVersionOne)
{
    StoredTexture2DVersion1 old;
    // The form pairs the bytes with a type tree, and the guided read finds the fields through that
    // tree rather than by the current layout.
    StoredForm oldForm = MakeStoredForm(old);
    Texture2D* fromVersion1 = Produce<Texture2D>();
    ASSERT_EQ(ReadGuided(*fromVersion1, oldForm.tree, oldForm.bytes), oldForm.bytes.size());
    ASSERT_NE(fromVersion1->GetTextureData(), nullptr);
    // A set mip map switch becomes the full chain of the size: 4, 2 and 1 make three levels. Byte
    // 83 is the last of the 84 stored.
    EXPECT_EQ(fromVersion1->GetMipmapCount(), 3);
    EXPECT_EQ(fromVersion1->GetTextureData()->GetData()[83], 3);

    // Pixel data of a length divisible by 4: the guided read does not align after the last field's bytes.
    Texture2D* texture = MakeTexture2D(8, 4, kTexFormatRGBA32, kTextureCreateMipMaps);
    // 8 x 4 with mips has 32 + 8 + 2 + 1 = 43 pixels, which are 172 bytes.
    StoredForm form = MakeStoredForm(*texture);
    for (bool swapped : {false, true})
    {
        Texture2D* copy = Produce<Texture2D>();
        const std::vector<uint8_t> bytes = swapped ? SwappedStoredBytes(form) : form.bytes;
        ASSERT_EQ(ReadGuided(*copy, form.tree, bytes, swapped ? kTransferSwapEndianess : kNoTransferOptions),
                  bytes.size());
        ASSERT_NE(copy->GetTextureData(), nullptr);
        EXPECT_EQ(copy->GetMipmapCount(), 4);
        // The copy is written in the unswapped order in both rounds, so a swapped read has to
        // arrive at the same values as a plain one.
        EXPECT_EQ(WriteToBytes(*copy), form.bytes) << swapped;
    }
}
