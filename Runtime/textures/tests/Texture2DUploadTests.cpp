/*
 * Follows textures from CPU pixel data to the device and back off it, using a device that keeps a
 * copy of every 2D upload and a list of calls. The tests set capabilities, usage mode or
 * readability first, then upload, and check which sizes, levels, flags and bytes arrived. A
 * texture may own two device textures, a scaled and an unscaled one, and both have to be
 * configured, deleted and unregistered together. Several tests clear the call list midway so that
 * the next check sees just the calls of one step.
 */
#include "Texture2DTestFixture.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/startup/StartupCallbacks.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/textures/TextureRegistry.h"
#include "Runtime/textures/TextureUsageMode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Writes pixel (x, y) of level 0 of an RGBA32 texture as (x, y, 7, 255).
void NumberPixels(Texture2D& texture)
{
    const int32_t width = texture.GetDataWidth();
    const int32_t height = texture.GetDataHeight();
    std::vector<ColorRGBA32> colors;
    // Rows are filled one after another, the order PixelOf counts in. The casts keep coordinates
    // exact up to 255; the 100 x 60 textures used here stay below that.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            colors.emplace_back(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 255);
    texture.SetPixels32(0, colors.data(), static_cast<int32_t>(colors.size()));
}

// Finds a pixel in level 0 of a four-byte format. The row length is the uploaded width, not that
// of the source: in a 128 x 64 upload, pixel (127, 63) is number 63 * 128 + 127 = 8191, at byte
// 32764. Coordinates are not checked against the size.
const uint8_t* PixelOf(const UploadCapturingDevice::Upload& upload, int32_t x, int32_t y)
{
    return upload.bytes.data() + (y * upload.width + x) * 4;
}
} // namespace

TEST_F(Texture2DTest, ATextureThatSuitsTheDeviceUploadsItsOwnPixelData)
{
    Texture2D* texture =
        MakeTexture2D(16, 8, kTexFormatRGBA32, kTextureCreateMipMaps | kTextureCreateDeviceFlag);
    texture->SetName("crate");
    texture->UploadTexture(false);
    ASSERT_EQ(uploads.uploads.size(), 1u);
    // Good until the next upload, because adding to the vector may move its elements. The later
    // checks index the vector again.
    const UploadCapturingDevice::Upload& upload = uploads.uploads[0];
    // The same address proves that no intermediate copy was made; the count of 1 below shows that
    // the upload gave up any hold on the data.
    EXPECT_EQ(upload.data, texture->GetTextureData()->GetData());
    EXPECT_EQ(upload.textureID, texture->GetTextureID());
    // Levels of width 16, 8, 4, 2 and 1.
    EXPECT_EQ(upload.mipCount, 5);
    EXPECT_EQ(upload.flags, 1u + 2u + 4u + 16u);
    EXPECT_EQ(texture->GetTextureData()->ReferenceCount(), 1);
    EXPECT_EQ(TextureRegistry::Query(texture->GetTextureID()), texture);
    EXPECT_TRUE(texture->IsUploaded());
    EXPECT_FALSE(texture->IsUnscaledUploaded());
    EXPECT_THAT(uploads.calls,
                Contains("SetTextureName " + std::to_string(texture->GetTextureID()) + " crate"));

    // The value 2 in the flags is there on the first upload, gone on a repeated one, and back when
    // true is passed.
    texture->UploadTexture(false);
    EXPECT_EQ(uploads.uploads[1].flags, 1u + 4u + 16u);
    texture->UploadTexture(true);
    EXPECT_EQ(uploads.uploads[2].flags, 1u + 2u + 4u + 16u);
}

TEST_F(Texture2DTest, ANonPowerOfTwoTextureWithMipsOnARestrictedDeviceUploadsAScaledAndAnUnscaledCopy)
{
    GetGfxCaps().npotSupport = 1;
    Texture2D* texture = MakeTexture2D(100, 60, kTexFormatRGBA32, kTextureCreateMipMaps);
    NumberPixels(*texture);
    texture->UploadTexture(false);

    ASSERT_EQ(uploads.uploads.size(), 2u);
    const UploadCapturingDevice::Upload& scaled = uploads.uploads[0];
    const UploadCapturingDevice::Upload& unscaled = uploads.uploads[1];
    // The qualified call reaches the base class ID. Plain GetTextureID on this texture returns the
    // unscaled ID once that copy is uploaded, as checked further down.
    EXPECT_EQ(scaled.textureID, texture->Texture::GetTextureID());
    EXPECT_EQ(unscaled.textureID, texture->GetUnscaledTextureID());
    for (const UploadCapturingDevice::Upload* upload : {&scaled, &unscaled})
    {
        EXPECT_EQ(upload->width, 128);
        EXPECT_EQ(upload->height, 64);
        EXPECT_EQ(upload->mipCount, 8);
        // Neither upload may point at the texture's own data, which is 100 x 60 and would be too
        // small for a 128 x 64 upload.
        EXPECT_NE(upload->data, texture->GetTextureData()->GetData());
    }
    EXPECT_EQ(scaled.flags, 1u + 2u + 16u);
    EXPECT_EQ(unscaled.flags, 1u + 2u);
    // The scaled copy stretches the image over the device size; the unscaled one keeps it at the top left
    // and repeats its last column and row.
    EXPECT_GT(PixelOf(scaled, 127, 0)[0], 90);
    // Pixel (99, 59) is the last one of the source and keeps its place. Everything right of it and
    // below repeats it, so the corner (127, 63) reads 99 and 59 as well.
    EXPECT_EQ(PixelOf(unscaled, 99, 59)[0], 99);
    EXPECT_EQ(PixelOf(unscaled, 99, 59)[1], 59);
    EXPECT_EQ(PixelOf(unscaled, 127, 63)[0], 99);
    EXPECT_EQ(PixelOf(unscaled, 127, 63)[1], 59);
    EXPECT_EQ(PixelOf(unscaled, 40, 10)[0], 40);

    EXPECT_TRUE(texture->IsUnscaledUploaded());
    EXPECT_EQ(texture->GetTextureID(), texture->GetUnscaledTextureID());
    EXPECT_EQ(TextureRegistry::Query(texture->GetUnscaledTextureID()), texture);
    EXPECT_EQ(TextureRegistry::Query(texture->Texture::GetTextureID()), texture);

    uploads.calls.clear();
    texture->ApplySettings();
    // One call for each of the two device textures.
    EXPECT_EQ(uploads.calls.size(), 2u);

    uploads.calls.clear();
    texture->UnloadFromGfxDevice(false);
    EXPECT_THAT(uploads.calls,
                ElementsAre("DeleteTexture " + std::to_string(texture->Texture::GetTextureID()),
                            "DeleteTexture " + std::to_string(texture->GetUnscaledTextureID())));
    // With the unscaled copy gone, GetTextureID falls back to the base class ID.
    EXPECT_EQ(texture->GetTextureID(), texture->Texture::GetTextureID());
}

TEST_F(Texture2DTest, PaddedOnlyTexturesUploadTheirPaddedCopyAndTakeItsSize)
{
    GetGfxCaps().npotSupport = 0;
    Texture2D* texture = MakeTexture2D(100, 60, kTexFormatRGBA32);
    // Has to come before the upload, which picks the copies to make by this mode: here the padded
    // one alone instead of a scaled and an unscaled one.
    texture->SetUsageMode(kTexUsageAlwaysPadded);
    NumberPixels(*texture);
    texture->UploadTexture(false);
    ASSERT_EQ(uploads.uploads.size(), 1u);
    EXPECT_EQ(uploads.uploads[0].width, 128);
    // Column 120 lies in the padding right of the 100 source columns and so repeats column 99.
    EXPECT_EQ(PixelOf(uploads.uploads[0], 120, 62)[0], 99);
    EXPECT_EQ(texture->GetGLWidth(), 128);
    EXPECT_EQ(texture->GetTexelSizeY(), 1.0f / 64.0f);
    EXPECT_FALSE(texture->IsUnscaledUploaded());
    EXPECT_EQ(texture->GetTextureData()->ReferenceCount(), 1);
}

TEST_F(Texture2DTest, TheMasterLimitSkipsLevelsOnlyWhileTheFirstStaysAboveSevenPixels)
{
    // A limit of 2 takes 32 down to 16 and then 8. The 16 x 16 texture loses one level and stops
    // at 8 as well, since a second step would leave 4. Both keep the levels 8, 4, 2 and 1.
    Texture::SetMasterTextureLimit(2, false);
    MakeTexture2D(32, 32, kTexFormatRGBA32, kTextureCreateMipMaps)->UploadTexture(false);
    MakeTexture2D(16, 16, kTexFormatRGBA32, kTextureCreateMipMaps)->UploadTexture(false);
    ASSERT_EQ(uploads.uploads.size(), 2u);
    EXPECT_EQ(uploads.uploads[0].width, 8);
    EXPECT_EQ(uploads.uploads[0].mipCount, 4);
    EXPECT_EQ(uploads.uploads[0].bytes.size(), static_cast<size_t>(CalculateImageMipMapSize(8, 8, 4)));
    EXPECT_EQ(uploads.uploads[1].width, 8);
    EXPECT_EQ(uploads.uploads[1].mipCount, 4);
}

TEST_F(Texture2DTest, LevelsAboveTheMaximumSizeAreSkippedAndATooLargeTextureBecomesAPlaceholder)
{
    GetGfxCaps().maxTextureSize = 16;
    // The chain drops 64 x 32 and 32 x 16 and starts at 16 x 8, which leaves 5 of its 7 levels.
    MakeTexture2D(64, 32, kTexFormatRGBA32, kTextureCreateMipMaps)->UploadTexture(false);
    // Without mips there is no smaller level to fall back on, so a single ARGB32 pixel is uploaded
    // in its place.
    MakeTexture2D(64, 32, kTexFormatRGBA32)->UploadTexture(false);
    ASSERT_EQ(uploads.uploads.size(), 2u);
    EXPECT_EQ(uploads.uploads[0].width, 16);
    EXPECT_EQ(uploads.uploads[0].height, 8);
    EXPECT_EQ(uploads.uploads[0].mipCount, 5);
    EXPECT_EQ(uploads.uploads[1].width, 1);
    EXPECT_EQ(uploads.uploads[1].format, kTexFormatARGB32);
    EXPECT_THAT(uploads.uploads[1].bytes, ElementsAre(255, 128, 128, 255));
}

TEST_F(Texture2DTest, ANonReadableTextureLosesItsCopyAfterUploadAndReportsReadsOnce)
{
    Texture2D* texture = MakeTexture2D(4, 4, kTexFormatRGBA32);
    texture->SetName("secret");
    // Being unreadable does not drop the pixel data by itself here; the upload needs it first and
    // releases it afterwards.
    texture->SetIsReadable(false);
    texture->UploadTexture(false);
    EXPECT_EQ(uploads.uploads[0].flags, 3u);
    EXPECT_EQ(texture->GetTextureData(), nullptr);

    // The once-set lives from the start-up callbacks on.
    RunStartupCallbacks();
    // Forgets messages already given, since an earlier report of the same text would keep this one
    // from being counted.
    ClearLogMessagesOnce();
    ReportCapture reports;
    ColorRGBA colors[4];
    EXPECT_FALSE(texture->GetPixels(0, 0, 2, 2, 0, colors, 0));
    // A failed bilinear read returns white. It adds no second report, because the failed GetPixels
    // above already used up the message.
    EXPECT_EQ(texture->GetPixelBilinear(0, 0.5f, 0.5f), ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f));
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(
        reports.Reports()[0].text,
        "Texture 'secret' is not readable, the texture memory can not be accessed from scripts. You can make "
        "the texture readable in the Texture Import Settings.");
    EXPECT_EQ(reports.Reports()[0].instanceID, texture->GetInstanceID());

    // A readable texture without data gets its own wording. The upload and the read each add a
    // report, which brings the total from 1 to 3.
    Texture2D* empty = Produce<Texture2D>();
    empty->UploadTexture(false);
    EXPECT_FALSE(empty->GetPixels(0, 0, 1, 1, 0, colors, 0));
    ASSERT_TRUE(reports.ExpectReportCount(3));
    EXPECT_EQ(reports.Reports()[1].text, "No texture data available to upload");
    EXPECT_EQ(reports.Reports()[2].text, "Texture '' has no data");
    ClearLogMessagesOnce();
}

TEST_F(Texture2DTest, UploadOnlyTexturesStayOnTheDeviceUnlessForced)
{
    Texture2D* texture = MakeTexture2D(8, 8, kTexFormatRGBA32, kTextureCreateMipMaps);
    // Uploads and then drops the CPU copy, so the device holds the only pixels left.
    texture->ApplyWithOptions(true, true);
    EXPECT_EQ(texture->GetTextureData(), nullptr);
    uploads.calls.clear();
    // An unforced unload is ignored, as there would be nothing to upload from again. The upload
    // request that follows has no data to send and makes no call either.
    texture->UnloadFromGfxDevice(false);
    texture->UploadToGfxDevice();
    EXPECT_THAT(uploads.calls, IsEmpty());
    texture->UnloadFromGfxDevice(true);
    EXPECT_THAT(uploads.calls, ElementsAre("DeleteTexture " + std::to_string(texture->GetTextureID())));
    EXPECT_FALSE(texture->IsUploaded());
}

// A device-managed texture keeps its CPU copy but is uploaded once only: later uploads, reloads and unloads
// would overwrite or drop what its owner wrote to the device. A forced unload lets it upload anew.
TEST_F(Texture2DTest, DeviceManagedTexturesUploadOnceAndStayOnTheDeviceUnlessForced)
{
    Texture2D* texture = MakeTexture2D(8, 8, kTexFormatAlpha8);
    texture->MarkDeviceManaged();
    texture->Apply();
    ASSERT_EQ(uploads.uploads.size(), 1u);
    EXPECT_NE(texture->GetTextureData(), nullptr);
    uploads.calls.clear();
    texture->Apply();
    // Even true, which elsewhere asks for a full upload, does not get past the device-managed
    // mark.
    texture->UploadTexture(true);
    Texture::ReloadAllTextures(true, true);
    EXPECT_THAT(uploads.calls, IsEmpty());
    EXPECT_TRUE(texture->IsUploaded());
    texture->UnloadFromGfxDevice(true);
    EXPECT_FALSE(texture->IsUploaded());
    // The kept CPU copy is what makes this second upload possible after the forced unload.
    texture->Apply();
    EXPECT_EQ(uploads.uploads.size(), 2u);
}

TEST_F(Texture2DTest, DestroyingATextureDeletesBothDeviceTexturesAndForgetsItsIDs)
{
    GetGfxCaps().npotSupport = 1;
    Texture2D* texture = MakeTexture2D(100, 60, kTexFormatRGBA32, kTextureCreateMipMaps);
    texture->UploadTexture(false);
    // Both IDs are taken now, because the texture may not be touched once it has been destroyed.
    const int32_t mainID = texture->Texture::GetTextureID();
    const int32_t unscaledID = texture->GetUnscaledTextureID();
    uploads.calls.clear();
    DestroyObjectByInstanceID(texture->GetInstanceID());
    EXPECT_THAT(uploads.calls, ElementsAre("DeleteTexture " + std::to_string(mainID),
                                           "DeleteTexture " + std::to_string(unscaledID)));
    // A registry entry left behind would hand out a pointer to the destroyed texture.
    EXPECT_EQ(TextureRegistry::Query(mainID), nullptr);
    EXPECT_EQ(TextureRegistry::Query(unscaledID), nullptr);
}

TEST_F(Texture2DTest, AwakeningUploadsUnlessTheModeHoldsItBackOrItIsUploadedFromAFile)
{
    Texture2D* texture = MakeTexture2D(4, 4, kTexFormatRGBA32);
    texture->AwakeFromLoad(static_cast<AwakeFromLoadMode>(32));
    EXPECT_THAT(uploads.uploads, IsEmpty());
    // The first awakening from a file uploads; the second finds the texture uploaded already and
    // does nothing. A plain awakening uploads again regardless.
    texture->AwakeFromLoad(kAwakeLoadedFromFile);
    texture->AwakeFromLoad(kAwakeLoadedFromFile);
    EXPECT_EQ(uploads.uploads.size(), 1u);
    texture->AwakeFromLoad(kAwakePlain);
    EXPECT_EQ(uploads.uploads.size(), 2u);
}

TEST_F(Texture2DTest, PaddedCopiesCopyBlockRowsOnlyForFourByFourBlockFormats)
{
    GetGfxCaps().npotSupport = 0;
    Texture2D* dxt = MakeTexture2D(4, 12, kTexFormatDXT1);
    const SharedTextureData* data = dxt->GetTextureData();
    // The 24 bytes get the values 0 to 23, none of which can be taken for the fill byte 205.
    for (size_t i = 0; i < data->GetDataSize(); ++i)
        data->GetData()[i] = static_cast<uint8_t>(i);
    dxt->UploadTexture(false);
    ASSERT_EQ(uploads.uploads.size(), 2u);
    // The scaled copy comes first, so the padded one has index 1. Its height goes from 12 to 16,
    // that is from three block rows of 8 bytes to four.
    const UploadCapturingDevice::Upload& blocks = uploads.uploads[1];
    EXPECT_EQ(blocks.height, 16);
    ASSERT_EQ(blocks.bytes.size(), 32u);
    for (size_t i = 0; i < 24; ++i)
        EXPECT_EQ(blocks.bytes[i], i);
    // The fourth block row lies beyond the source and keeps the fill byte; block formats do not
    // get their last row repeated.
    EXPECT_EQ(blocks.bytes[24], 205);

    // PVRTC blocks are not laid out in rows: its padded copy keeps its fill bytes.
    Texture2D* pvrtc = MakeTexture2D(8, 6, kTexFormatPVRTC_RGB4);
    pvrtc->UploadTexture(false);
    ASSERT_EQ(uploads.uploads.size(), 4u);
    // Index 3 is the padded copy of the second texture, after the two uploads of the DXT1 one and
    // its own scaled copy.
    EXPECT_EQ(uploads.uploads[3].height, 8);
    EXPECT_THAT(uploads.uploads[3].bytes, ::testing::Each(205));
}
