/*
 * Checks how a requested texture size turns into the size the device gets, and what pixel memory
 * comes with it. The tests write the global capability record first and create or measure
 * afterwards, because the device size is worked out from that record. The requested size stays
 * readable as the data size, while device width, texel size and mip count follow the device size.
 * The fixture resets the record after each test, so the tests here change it without restoring it.
 */
#include "Texture2DTestFixture.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/textures/TextureDeviceSize.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

TEST_F(Texture2DTest, DeviceSizesFollowTheNonPowerOfTwoSupportTheMipsAndTheFormat)
{
    struct Case
    {
        int32_t npot;
        bool compressedPowerOfTwo;
        int32_t size;
        bool mips;
        int32_t format;
        int32_t expected;
    };
    // Support 2 keeps 100 as it is, 1 keeps it when there are no mips, and 0 rounds it up to 128.
    // DXT1 sizes go up to whole 4-pixel blocks, so 5 and 6 become 8. With the compressed switch
    // set, 12 becomes 16 at support 1 but stays 12 at support 2. Size 0 yields 1.
    const Case cases[] = {
        {2, false, 100, true, kTexFormatRGBA32, 100}, {1, false, 100, false, kTexFormatRGBA32, 100},
        {1, false, 100, true, kTexFormatRGBA32, 128}, {0, false, 100, false, kTexFormatRGBA32, 128},
        {2, false, 6, false, kTexFormatDXT1, 8},      {2, false, 5, true, kTexFormatDXT1, 8},
        {2, true, 12, true, kTexFormatDXT1, 12},      {1, true, 12, false, kTexFormatDXT1, 16},
        {1, false, 12, false, kTexFormatDXT1, 12},    {0, false, 0, false, kTexFormatRGBA32, 1},
    };
    for (const Case& c : cases)
    {
        GetGfxCaps().npotSupport = c.npot;
        GetGfxCaps().textureFormatSupport[kTexFormatPVRTC_RGB2] = c.compressedPowerOfTwo;
        EXPECT_EQ(GetDeviceSize(c.size, c.mips, c.format), c.expected)
            << "npot " << c.npot << " size " << c.size << " format " << c.format;
    }
}

TEST_F(Texture2DTest, ATextureIsSizedTexelledAndClampedAsTheDeviceTakesIt)
{
    GetGfxCaps().npotSupport = 1;
    Texture2D* plain = MakeTexture2D(100, 60, kTexFormatRGBA32);
    EXPECT_EQ(plain->GetGLWidth(), 100);
    EXPECT_EQ(plain->GetGLHeight(), 60);
    EXPECT_EQ(plain->GetWrapMode(), GLTextureSettings::kWrapClamp);
    EXPECT_FALSE(plain->IsPowerOfTwo());
    EXPECT_TRUE(plain->CanUseNPOTSize());

    // At support 1 the mip chain forces powers of two, 100 x 60 to 128 x 64, while the data keeps
    // the requested size.
    Texture2D* mipped = MakeTexture2D(100, 60, kTexFormatRGBA32, kTextureCreateMipMaps);
    EXPECT_EQ(mipped->GetDataWidth(), 100);
    EXPECT_EQ(mipped->GetDataHeight(), 60);
    EXPECT_EQ(mipped->GetGLWidth(), 128);
    EXPECT_EQ(mipped->GetGLHeight(), 64);
    EXPECT_EQ(mipped->GetTexelSizeX(), 1.0f / 128.0f);
    EXPECT_EQ(mipped->GetTexelSizeY(), 1.0f / 64.0f);
    // The count follows the device width: 128 down to 1 takes 8 levels, where 100 would take 7.
    EXPECT_EQ(mipped->GetMipmapCount(), 8);
    EXPECT_EQ(mipped->GetWrapMode(), GLTextureSettings::kWrapRepeat);
    EXPECT_FALSE(mipped->CanUseNPOTSize());
    EXPECT_EQ(mipped->GetDimension(), kTexDim2D);

    GetGfxCaps().npotSupport = 2;
    Texture2D* block = MakeTexture2D(6, 6, kTexFormatDXT1);
    EXPECT_EQ(block->GetGLWidth(), 8);
    EXPECT_EQ(block->GetGLHeight(), 8);
    EXPECT_EQ(block->GetTexelSizeX(), 0.125f);
}

TEST_F(Texture2DTest, InitTextureRefusesOutOfRangeSizesInvalidFormatsAndOverflowingData)
{
    Texture2D* texture = MakeTexture2D(4, 4, kTexFormatRGBA32);
    {
        ReportCapture reports;
        // One above the largest side accepted: 16384 passes at the end of this test, although the
        // fixture sets the device maximum to 4096.
        EXPECT_FALSE(texture->InitTexture(16385, 4, kTexFormatAlpha8, 0, 1, -1, 0));
        EXPECT_FALSE(texture->InitTexture(4, -1, kTexFormatAlpha8, 0, 1, -1, 0));
        EXPECT_FALSE(texture->InitTexture(4, 4, 26, 0, 1, -1, 0));
        ASSERT_TRUE(reports.ExpectReportCount(3));
        EXPECT_EQ(reports.Reports()[0].text, "Texture has out of range width / height");
        EXPECT_EQ(reports.Reports()[1].text, "Texture has out of range width / height");
        EXPECT_EQ(reports.Reports()[2].text, "TextureFormat is invalid!");
        EXPECT_EQ(reports.Reports()[2].instanceID, texture->GetInstanceID());
    }
    {
        ReportCapture reports;
        // 16384 x 16384 pixels of 16 bytes are 4 GiB: refused without a word.
        EXPECT_FALSE(texture->InitTexture(16384, 16384, kTexFormatRGBAFloat, 0, 1, -1, 0));
        reports.ExpectNoReports();
    }
    // A refused call leaves the earlier size and pixel data of the texture in place.
    EXPECT_EQ(texture->GetDataWidth(), 4);
    ASSERT_NE(texture->GetTextureData(), nullptr);
    EXPECT_EQ(texture->GetTextureData()->GetWidth(), 4);

    EXPECT_TRUE(texture->InitTexture(16384, 1, kTexFormatAlpha8, kTextureCreateNoFill, 1, -1, 0));
    EXPECT_EQ(texture->GetDataWidth(), 16384);
}

TEST_F(Texture2DTest, NewPixelDataHoldsEveryLevelAndIsFilledUnlessAsked)
{
    Texture2D* texture = MakeTexture2D(4, 2, kTexFormatRGBA32, kTextureCreateMipMaps);
    const SharedTextureData* data = texture->GetTextureData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetMipCount(), 3);
    EXPECT_EQ(data->GetImageSize(), (8 + 2 + 1) * 4);
    EXPECT_EQ(data->GetImageCount(), 1);
    for (size_t i = 0; i < data->GetDataSize(); ++i)
        ASSERT_EQ(data->GetData()[i], 205) << i;

    // A chain of the device size one level longer than the data's: its last level still lies in the data.
    GetGfxCaps().npotSupport = 0;
    Texture2D* block = MakeTexture2D(6, 6, kTexFormatDXT1, kTextureCreateMipMaps);
    // The device side of 8 gives levels 8, 4, 2 and 1, against 6, 3 and 1 for the data.
    EXPECT_EQ(block->GetMipmapCount(), 4);
    EXPECT_EQ(block->GetTextureData()->GetImageSize(), CalculateMipMapOffset(6, 6, kTexFormatDXT1, 4));

    // MakeTexture2D passes 0 as the last argument, so a native ID has to be given directly. With
    // one, no CPU pixel data is allocated and the creation flags read native although 0 was
    // passed.
    Texture2D* native = Produce<Texture2D>();
    ASSERT_TRUE(native->InitTexture(8, 8, kTexFormatRGBA32, 0, 1, -1, 1234));
    EXPECT_EQ(native->GetTextureData(), nullptr);
    EXPECT_EQ(native->GetCreationFlags(), kTextureCreateNative);
    EXPECT_EQ(native->GetGLWidth(), 8);
}
