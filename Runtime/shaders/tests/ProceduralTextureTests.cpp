/*
 * Checks what a procedural texture uploads to the device, what it keeps in memory and what it
 * stores. A texture starts with a placeholder on the device and moves on to baked or generated
 * texels, and its output record tracks the state. The tests feed it through SetBakedData or
 * UploadGenerated and read the device calls recorded in programs, so those that count calls after
 * setup clear the record first. Tests that need readability or property binding put the texture
 * under a material, as the texture looks to its owner for these.
 */
#include "ProceduralTestFixture.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/textures/TextureUsageMode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ProceduralTextureTest : public ProceduralTest
{
protected:
    // The recorded calls whose line starts with the text.
    std::vector<std::string> Calls(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& call : programs.calls)
            if (call.rfind(prefix, 0) == 0)
                found.push_back(call);
        return found;
    }

    // The argument of a recorded call, counted from its last (0).
    static std::string Argument(const std::string& call, size_t fromLast)
    {
        // Splits the line at single spaces and counts from the end, so the leading words do not
        // matter: for the words a, b, c an index of 1 gives b. The index must be below the number
        // of words.
        std::vector<std::string> words;
        size_t start = 0;
        for (size_t space = call.find(' '); space != std::string::npos; space = call.find(' ', start))
        {
            words.push_back(call.substr(start, space - start));
            start = space + 1;
        }
        words.push_back(call.substr(start));
        return words[words.size() - 1 - fromLast];
    }

    // A generated result of the size and mip count over pixels the test keeps.
    SubstanceOutputResult Result(uint16_t width, uint16_t height, uint8_t mipCount)
    {
        // Eight bytes per texel are twice what an RGBA32 level 0 needs, which leaves room for
        // smaller levels too. The result points into this vector, so it has to be uploaded before
        // the next call refills it.
        pixels.assign(size_t(width) * height * 8, 7);
        return {pixels.data(), width, height, 0, 0, mipCount};
    }

    std::vector<uint8_t> pixels;
};

TEST_F(ProceduralTextureTest, AFreshTextureHasThePlaceholderAndNoDataSize)
{
    ProceduralTexture* texture = MakeProceduralTexture();
    EXPECT_EQ(texture->GetOutputRecord().uploadState, kUploadPlaceholder);
    // The device holds a 1 x 1 placeholder, but the data size, mip count and uploaded format
    // describe real output, of which there is none yet.
    EXPECT_EQ(texture->GetDataWidth(), 0);
    EXPECT_EQ(texture->GetDataHeight(), 0);
    EXPECT_EQ(texture->GetMipmapCount(), 0);
    EXPECT_EQ(texture->GetUploadedFormat(), kNoTextureFormat);
    EXPECT_EQ(texture->GetOutputRecord().textureID, texture->GetInstanceID());
    const std::vector<std::string> uploads = Calls("UploadTexture2D");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_NE(uploads[0].find(" 4 1 1 5 1 1 0"), std::string::npos) << uploads[0];
}

TEST_F(ProceduralTextureTest, OutputFormatsOutsideTheirRangeReadAsTheFirst)
{
    ProceduralTexture* texture = MakeProceduralTexture();
    // A format outside 0 to 3 falls back to 0 and is not clamped to the nearest end: 7 gives 0 and
    // not 3, and -1 gives 0 as well.
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {0, kTexFormatPVRTC_RGBA4}, {1, kTexFormatRGBA32},      {2, kTexFormatPVRTC_RGB4},
        {3, kTexFormatRGBA32},      {7, kTexFormatPVRTC_RGBA4}, {-1, kTexFormatPVRTC_RGBA4}};
    for (const auto& [format, uploadFormat] : cases)
    {
        // The record is written with the bad value as it stands, so the correction is seen on the
        // texture that reads it. The upload format is looked at after awaking, once it has been
        // derived from the format.
        texture->GetOutputRecord().Format = format;
        const std::vector<uint8_t> bytes = WriteToBytes(*texture);
        ProceduralTexture* read = Produce<ProceduralTexture>();
        ReadFromBytes<StreamReadTransfer>(*read, bytes);
        read->AwakeFromLoadThreaded();
        EXPECT_EQ(read->GetOutputRecord().Format, format >= 0 && format <= 3 ? format : 0) << format;
        EXPECT_EQ(read->GetOutputRecord().uploadFormat, uploadFormat) << format;
    }
}

TEST_F(ProceduralTextureTest, AUsageModeOfThreeReadsBackAsFour)
{
    ProceduralTexture* texture = MakeProceduralTexture();
    // The mode is set without being applied, so the value 3 goes into the bytes. Both the texture
    // and its output record must hold the replaced mode afterwards.
    texture->SetUsageModeNoApply(3);
    ProceduralTexture* read = Produce<ProceduralTexture>();
    ReadFromBytes<StreamReadTransfer>(*read, WriteToBytes(*texture));
    read->AwakeFromLoadThreaded();
    EXPECT_EQ(read->GetUsageMode(), kTexUsageNormalmapPlain);
    EXPECT_EQ(read->GetOutputRecord().usageMode, kTexUsageNormalmapPlain);
}

TEST_F(ProceduralTextureTest, EqualGeneratedUploadsReuseTheDeviceTextureAndASizeChangeMakesItAgain)
{
    ProceduralTexture* texture = MakeProceduralTexture();
    // The upload format is set by hand because this texture was never read and awoken with a raw
    // format.
    texture->GetOutputRecord().uploadFormat = kTexFormatRGBA32;
    programs.calls.clear();
    SubstanceOutputResult first = Result(8, 8, 1);
    texture->UploadGenerated(first);
    SubstanceOutputResult same = Result(8, 8, 1);
    texture->UploadGenerated(same);
    SubstanceOutputResult larger = Result(16, 8, 1);
    texture->UploadGenerated(larger);
    const std::vector<std::string> uploads = Calls("UploadTexture2D");
    ASSERT_EQ(uploads.size(), 3u);
    // The last argument but one tells a new device texture (2) from an update in place (0). The
    // second result has the size of the first and reuses its texture; the change from 8 to 16 in
    // width does not.
    EXPECT_EQ(Argument(uploads[0], 1), "2") << "the placeholder is replaced";
    EXPECT_EQ(Argument(uploads[1], 1), "0");
    EXPECT_EQ(Argument(uploads[2], 1), "2");
    // Two textures are dropped: the placeholder at the first upload and the 8 x 8 one at the
    // third.
    EXPECT_EQ(Calls("DeleteTexture").size(), 2u);
    EXPECT_EQ(texture->GetOutputRecord().uploadState, kUploadGenerated);
    EXPECT_EQ(texture->GetDataWidth(), 16);
}

TEST_F(ProceduralTextureTest, AMipCountOfZeroUploadsTheFullChain)
{
    ProceduralTexture* texture = MakeProceduralTexture();
    texture->GetOutputRecord().uploadFormat = kTexFormatRGBA32;
    // From 256 x 128 down to 1 x 1 there are nine levels, and the offset of a tenth level is the
    // size of those nine together.
    pixels.assign(size_t(CalculateMipMapOffset(256, 128, kTexFormatRGBA32, 9)), 1);
    SubstanceOutputResult result = {pixels.data(), 256, 128, 0, 0, 0};
    programs.calls.clear();
    texture->UploadGenerated(result);
    // The upload replaces the 0 in the caller's result with the count it worked out, so the result
    // cannot be passed as a constant.
    EXPECT_EQ(result.mipCount, 9);
    EXPECT_EQ(texture->GetMipmapCount(), 9);
    EXPECT_TRUE(texture->HasMipMap());
    const std::vector<std::string> uploads = Calls("UploadTexture2D");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(Argument(uploads[0], 2), "9") << uploads[0];
}

TEST_F(ProceduralTextureTest, AReadableRawOutputKeepsLevelZeroAsOneLevelAndExtractsThroughAScaledCopy)
{
    ProceduralMaterial* material = MakeProceduralMaterial(kSubstanceLoadBaked, 1);
    material->GetData().m_Flags |= kSubstanceIsReadable;
    ProceduralTexture* texture = TextureOf(*material, 0);
    texture->GetOutputRecord().Format = 1;
    texture->GetOutputRecord().uploadFormat = kTexFormatRGBA32;
    // Three levels of 4 x 2, 2 x 1 and 1 x 1 take 32 + 8 + 4 bytes. Only level 0 gets values,
    // running from 0 to 248, so the smaller levels would be recognised by their zeros.
    std::vector<uint8_t> levels(size_t(CalculateMipMapOffset(4, 2, kTexFormatRGBA32, 3)), 0);
    for (size_t i = 0; i < 32; ++i)
        levels[i] = uint8_t(i * 8);
    SubstanceOutputResult result = {levels.data(), 4, 2, 0, 0, 3};
    texture->UploadGenerated(result);
    EXPECT_EQ(texture->GetBakedData(), std::vector<uint8_t>(levels.begin(), levels.begin() + 32));
    EXPECT_EQ(texture->GetBakedParameters().mipLevels, 1) << "the copy holds level 0 only";

    uint8_t same[32] = {};
    // Same size and format as the kept copy, with rows of 4 x 4 = 16 bytes, so byte 17 must arrive
    // unchanged as 136.
    ImageView direct = {4, 2, 16, uint32_t(kTexFormatRGBA32), same};
    ASSERT_TRUE(texture->ExtractImage(direct, 0));
    EXPECT_EQ(same[17], 17 * 8);
    // Half the size and three bytes per texel, so the texels must be scaled and converted before
    // they fit.
    uint8_t smaller[2 * 1 * 3] = {};
    ImageView scaled = {2, 1, 6, uint32_t(kTexFormatRGB24), smaller};
    ASSERT_TRUE(texture->ExtractImage(scaled, 0));
    // The first texel's red is 0 and its neighbours' are 32, 128 and 160, so a nonzero value
    // cannot come from that texel alone.
    EXPECT_NE(smaller[0], 0) << "the scaled copy holds the texels' colours";

    programs.calls.clear();
    texture->UploadToGfxDevice();
    const std::vector<std::string> uploads = Calls("UploadTexture2D");
    ASSERT_EQ(uploads.size(), 1u) << "the copy uploads its one level";
    // The kept copy is given up once it has been uploaded.
    EXPECT_TRUE(texture->GetBakedData().empty());
}

TEST_F(ProceduralTextureTest, ExtractingANonRawOutputWarnsThenFails)
{
    ProceduralMaterial* material = MakeProceduralMaterial(kSubstanceLoadBaked, 1);
    material->SetName("Stone");
    ProceduralTexture* texture = TextureOf(*material, 0);
    texture->SetBakedData({1, 2, 3, 4}, {1, 1, 1, kTexFormatRGBA32});
    uint8_t pixel[4] = {};
    ImageView image = {1, 1, 4, uint32_t(kTexFormatRGBA32), pixel};
    ReportCapture reports;
    // Three stages follow. The format is tested before the readable flag, so the first refusal
    // speaks of RAW although the material is not readable either, and each refusal ends with the
    // general report.
    EXPECT_FALSE(texture->ExtractImage(image, 0));
    EXPECT_TRUE(reports.ExpectReports(
        {"Substance Stone should be set to RAW in order to use GetPixels32 on its texture outputs.",
         "Texture data not accessible."}));
    texture->GetOutputRecord().Format = 1;
    EXPECT_FALSE(texture->ExtractImage(image, 0));
    EXPECT_TRUE(reports.ExpectReports({"The isReadable property of Substance Stone should be set to true",
                                       "Texture data not accessible."}));
    material->GetData().m_Flags |= kSubstanceIsReadable;
    // With a raw format and a readable material the same baked bytes come through, so the earlier
    // failures were not for want of data.
    EXPECT_TRUE(texture->ExtractImage(image, 0));
    EXPECT_EQ(pixel[2], 3);
}

TEST_F(ProceduralTextureTest, AnUploadAfterABakedOneReadsTheTextureAgainFromItsFile)
{
    ProceduralTexture* texture = MakeProceduralTexture();
    texture->SetBakedData(std::vector<uint8_t>(4 * 4 * 4, 9), {4, 4, 1, kTexFormatRGBA32});
    texture->UploadBaked();
    EXPECT_EQ(texture->GetOutputRecord().uploadState, kUploadBaked);
    EXPECT_TRUE(texture->GetBakedData().empty());
    EXPECT_EQ(texture->GetDataWidth(), 4);
    // The baked texels are gone after their upload, so another upload has to ask the persistent
    // manager for the texture's file. This texture has none, and the report shows that this path
    // was taken.
    CreatePersistentManager();
    {
        // The inner scope ends the capture before the manager is destroyed.
        ReportCapture reports;
        texture->UploadToGfxDevice();
        EXPECT_TRUE(reports.ExpectReports({"Trying to reload asset from disk that is not stored on disk"}));
    }
    DestroyPersistentManager();
}

TEST_F(ProceduralTextureTest, AClonedTextureRebindsTheMaterialsPropertiesAtItsFirstGeneratedUpload)
{
    Shader* shader = MakeShader("Procedural", "_MainTex (\"T\", 2D) = \"white\" {}");
    ProceduralMaterial* material = MakeProceduralMaterial(kSubstanceLoadBaked, 1);
    material->SetShader(shader);
    ProceduralTexture* source = TextureOf(*material, 0);
    // The property names the source texture, which is what the clone's first generated upload must
    // find and replace.
    material->SetTexture(ID("_MainTex"), source);
    source->SetName("Albedo");
    ProceduralTexture* clone = ProceduralTexture::CloneForMaterial(*source, material);
    EXPECT_EQ(clone->GetName(), std::string("Albedo"));
    EXPECT_EQ(clone->GetSourceTextureID(), source->GetTextureID());
    EXPECT_EQ(clone->GetOutputRecord().textureID, clone->GetInstanceID());
    EXPECT_EQ(clone->GetSubstanceMaterialID(), material->GetInstanceID());
    // The clone is only marked here; the property is switched later, when the clone has texels of
    // its own to show.
    EXPECT_NE(clone->GetOutputRecord().flags & kOutputRebindMaterial, 0u);
    clone->GetOutputRecord().uploadFormat = kTexFormatRGBA32;
    SubstanceOutputResult result = Result(2, 2, 1);
    clone->UploadGenerated(result);
    EXPECT_EQ(material->GetTexture(ID("_MainTex")), clone);
    // Clearing the flag makes the rebinding happen once, so later uploads leave the material's
    // properties alone.
    EXPECT_EQ(clone->GetOutputRecord().flags & kOutputRebindMaterial, 0u);
}

TEST_F(ProceduralTextureTest, TakingAMaterialsRecordKeepsTheTexturesFlagsAndUploadState)
{
    ProceduralTexture* texture = MakeProceduralTexture();
    SubstanceOutputRecord record;
    record.Type = 5;
    // Flags and upload state describe the texture's own device object, so the empty ones given
    // here must not overwrite them; Type is taken over.
    record.flags = 0;
    record.uploadState = kUploadNone;
    record.m_SubstanceTextureUID = 0x0000000700000003ull;
    texture->TakeRecord(record);
    EXPECT_EQ(texture->GetOutputRecord().Type, 5);
    EXPECT_EQ(texture->GetOutputRecord().flags, uint32_t(kOutputDeviceTextureExists));
    EXPECT_EQ(texture->GetOutputRecord().uploadState, kUploadPlaceholder);
    // Only the lower half is replaced: 3 becomes 9 while the package half stays 7. The call acts
    // on the local record, not on the texture.
    record.SetLinkedID(9);
    EXPECT_EQ(record.m_SubstanceTextureUID, 0x0000000700000009ull);
    // A null texture is allowed and gives a record without device pixels.
    const SubstanceOutputRecord none = SubstanceOutputRecord::FromTexture(nullptr);
    EXPECT_FALSE(none.hasDevicePixels);
    EXPECT_TRUE(none.AlphaSourceIsGrayscale);
}
} // namespace
