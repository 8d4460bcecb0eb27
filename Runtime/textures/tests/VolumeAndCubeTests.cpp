/*
 * Checks volume and cube textures on the CPU side and in the calls they make to a capturing
 * device. The tests follow a texture from InitTexture, which validates the sizes and allocates the
 * pixels, through mip rebuilding, upload and unload, to writing and reading the stored form.
 * Expected device calls are spelled out as text, with data addresses taken from the texture before
 * an upload can drop its pixels. Refusals are checked by the exact report and by the state left
 * behind, since a failed creation must not disturb a texture that already has data.
 */
#include "Texture2DTestFixture.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/Texture3D.h"
#include "Runtime/textures/image/ImageReference.h"
#include "Runtime/textures/startup/PipelineTextureServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Volume and cube textures on the capturing device of a device with volume textures.
class VolumeAndCubeTest : public Texture2DTest
{
protected:
    void SetUp() override
    {
        Texture2DTest::SetUp();
        // Set after the base SetUp, so nothing done there can override it.
        GetGfxCaps().has3DTextures = true;
    }
    void RegisterClasses() override
    {
        Texture2DTest::RegisterClasses();
        RegisterTexture3DClass();
        RegisterCubemapClass();
    }

    std::vector<std::string> CallsOf(const std::string& name) const
    {
        std::vector<std::string> found;
        for (const std::string& call : uploads.calls)
            if (call.rfind(name + " ", 0) == 0)
                found.push_back(call);
        return found;
    }
};
} // namespace

TEST_F(VolumeAndCubeTest, AVolumeHasItsLevelsBackToBackFilledWith205)
{
    Texture3D* volume = Produce<Texture3D>();
    EXPECT_EQ(volume->GetFormat(), kTexFormatARGB32);
    // The longest edge decides the number of levels: 16, 8, 4, 2, 1 makes five. The short edges
    // stop at 1, so the levels take 4*4*16 = 256, 2*2*8 = 32, 1*1*4 = 4, 2 and 1 bytes, 295 in
    // all.
    ASSERT_TRUE(volume->InitTexture(4, 4, 16, kTexFormatAlpha8, true));
    EXPECT_EQ(volume->GetMipmapCount(), 5);
    EXPECT_EQ(volume->GetDataSize(), 256u + 32u + 4u + 2u + 1u);
    EXPECT_EQ(volume->GetAllocatedMemorySize(), 295u);
    EXPECT_EQ(volume->GetData()[0], 205);
    // Byte 294 is the last one, so the fill is seen to reach the smallest level as well as the
    // first.
    EXPECT_EQ(volume->GetData()[294], 205);
    EXPECT_FLOAT_EQ(volume->GetTexelSizeX(), 0.25f);
    EXPECT_EQ(volume->GetDimension(), kTexDim3D);

    // A zero edge passes and gives zero-sized levels.
    ASSERT_TRUE(volume->InitTexture(0, 4, 4, kTexFormatRGBA32, true));
    EXPECT_EQ(volume->GetDataSize(), 0u);
    // Must get through levels that hold no bytes at all.
    volume->RebuildMipMap();
}

TEST_F(VolumeAndCubeTest, VolumeCreationRefusesWithItsTextsAndLeavesTheTextureAsItWas)
{
    const struct
    {
        int32_t width, height, depth, format;
        const char* text;
    } cases[] = {
        {3, 4, 4, kTexFormatRGBA32, "Texture3D has non-power of two size"},
        {-4, 4, 4, kTexFormatRGBA32, "Texture3D has non-power of two size"},
        {4, 4, 4, 10, "Invalid texture format for Texture3D"},
        {4, 4, 4, 0, "Invalid texture format for Texture3D"},
        {4096, 1, 1, kTexFormatRGBA32, "Texture3D has out of range width / height / depth"},
        {2048, 2048, 2048, kTexFormatRGBA32, "Texture3D is too large"},
    };
    Texture3D* volume = Produce<Texture3D>();
    // Gives the texture a valid state first, against which each refusal below is compared.
    ASSERT_TRUE(volume->InitTexture(2, 2, 2, kTexFormatRGBA32, false));
    const uint8_t* data = volume->GetData();
    // Each row gets past the checks that come before its own: 4096 is a power of two and fails
    // only on range, and 2048 passes on each edge while 2048^3 texels of 4 bytes need 2^35 bytes.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        ReportCapture reports;
        EXPECT_FALSE(volume->InitTexture(c.width, c.height, c.depth, c.format, true));
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, c.text);
        EXPECT_EQ(reports.Reports()[0].instanceID, volume->GetInstanceID());
        EXPECT_EQ(volume->GetDataWidth(), 2);
        EXPECT_EQ(volume->GetDepth(), 2);
        EXPECT_EQ(volume->GetFormat(), kTexFormatRGBA32);
        EXPECT_EQ(volume->GetMipmapCount(), 1);
        // The same address shows that the old pixels were not freed and allocated again before the
        // refusal.
        EXPECT_EQ(volume->GetData(), data);
    }
}

TEST_F(VolumeAndCubeTest, AVolumeUploadsWholeOnADeviceWithVolumeTextures)
{
    Texture3D* volume = Produce<Texture3D>();
    volume->Reset();
    volume->SetName("fog");
    // Made from code without data, it stays off the device.
    volume->AwakeFromLoad(kAwakeCloned);
    EXPECT_TRUE(CallsOf("UploadTexture3D").empty());

    ASSERT_TRUE(volume->InitTexture(4, 2, 2, kTexFormatRGBA32, false));
    // The first numbers after the address are the size in bytes, 4*2*2 texels of 4 bytes = 64, and
    // then the three edges.
    const std::string prefix = "UploadTexture3D " + std::to_string(volume->GetTextureID()) + " " +
                               RecordingGfxDevice::Text(volume->GetData()) + " 64 4 2 2 4 1 ";
    // The number before last tells the uploads apart: 2 when the texture is not yet on the device,
    // 0 for the second Apply, and 2 again for UploadToGfxDevice, although the texture is already
    // there.
    volume->Apply(false);
    volume->Apply(false);
    volume->UploadToGfxDevice();
    EXPECT_THAT(CallsOf("UploadTexture3D"),
                ::testing::ElementsAre(prefix + "2 0", prefix + "0 0", prefix + "2 0"));
    EXPECT_TRUE(volume->IsUploaded());
    EXPECT_EQ(TextureRegistry::Query(volume->GetTextureID()), volume);
    EXPECT_THAT(CallsOf("SetTextureName").back(), ::testing::EndsWith(" fog"));

    volume->UnloadFromGfxDevice(false);
    EXPECT_THAT(CallsOf("DeleteTexture"),
                ::testing::ElementsAre("DeleteTexture " + std::to_string(volume->GetTextureID())));
    EXPECT_FALSE(volume->IsUploaded());

    // Without volume support the texture stays on the CPU, without a word.
    GetGfxCaps().has3DTextures = false;
    // Drops the earlier uploads from the log, so the check for emptiness sees only what Apply does
    // without volume support.
    uploads.calls.clear();
    ReportCapture reports;
    volume->Apply(false);
    EXPECT_TRUE(CallsOf("UploadTexture3D").empty());
    reports.ExpectNoReports();
}

TEST_F(VolumeAndCubeTest, AVolumeRebuildsItsMipsAveragingSlices)
{
    Texture3D* volume = Produce<Texture3D>();
    ASSERT_TRUE(volume->InitTexture(2, 2, 2, kTexFormatAlpha8, true));
    // The first level is 8 bytes, so these two fills make one slice of 10s and one of 30s.
    std::memset(volume->GetData(), 10, 4);
    std::memset(volume->GetData() + 4, 30, 4);
    volume->RebuildMipMap();
    // Offset 8 is the single texel of the second level: (4*10 + 4*30) / 8 = 20. Averaging within
    // one slice only would give 10 or 30.
    EXPECT_EQ(volume->GetData()[8], 20);
}

TEST_F(VolumeAndCubeTest, AStoredVolumeReadsBackAndDataThatDoesNotFitIsRefused)
{
    Texture3D* volume = Produce<Texture3D>();
    ASSERT_TRUE(volume->InitTexture(2, 2, 2, kTexFormatAlpha8, true));
    volume->SetName("mist");
    for (uint32_t index = 0; index < volume->GetDataSize(); ++index)
        volume->GetData()[index] = static_cast<uint8_t>(index);
    StreamBytes expected;
    expected.AddString("mist");
    // After the name come width, height, depth, format and mip count, then the data size and the
    // sampler settings. The byte count appears a second time in front of the pixels as the length
    // of the array.
    expected.Add<int32_t>(2).Add<int32_t>(2).Add<int32_t>(2).Add<int32_t>(kTexFormatAlpha8).Add<int32_t>(2);
    expected.Add<uint32_t>(9).Add<int32_t>(1).Add<int32_t>(1).Add<float>(0.0f).Add<int32_t>(0);
    // The length 9 is given explicitly because the text begins with a zero byte, which would
    // otherwise end it at once. The last escape, \10, is octal for 8.
    expected.Add<int32_t>(9).AddRaw(std::string_view("\0\1\2\3\4\5\6\7\10", 9)).Align();
    EXPECT_EQ(WriteToBytes(*volume), expected.Bytes());

    Texture3D* copy = Produce<Texture3D>();
    // The returned count equals the input size only if the read consumed the whole stream, padding
    // included.
    ASSERT_EQ(ReadFromBytes<StreamReadTransfer>(*copy, expected.Bytes()), expected.Bytes().size());
    ASSERT_EQ(copy->GetDataSize(), 9u);
    EXPECT_EQ(copy->GetData()[8], 8);
    EXPECT_EQ(copy->GetMipmapCount(), 2);
    EXPECT_EQ(copy->GetDepth(), 2);

    // A stored data size that is not what the size, format and mips describe leaves the texture without data.
    StreamBytes damaged;
    damaged.AddString("mist");
    // Claims 64 x 64 x 64 texels with 7 levels, where the first level alone needs 1048576 bytes,
    // but stores 9.
    damaged.Add<int32_t>(64).Add<int32_t>(64).Add<int32_t>(64).Add<int32_t>(kTexFormatRGBA32).Add<int32_t>(7);
    damaged.Add<uint32_t>(9).Add<int32_t>(1).Add<int32_t>(1).Add<float>(0.0f).Add<int32_t>(0);
    damaged.Add<int32_t>(9).AddRaw(std::string_view("\0\1\2\3\4\5\6\7\10", 9)).Align();
    ReportCapture reports;
    // The damaged stream is still consumed to its end, so anything stored after it would be read
    // from the right position. Only the pixels are refused, and the 9 bytes that copy held before
    // are gone too.
    ASSERT_EQ(ReadFromBytes<StreamReadTransfer>(*copy, damaged.Bytes()), damaged.Bytes().size());
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(
        reports.Reports()[0].text,
        "Texture3D 'mist' has image data that does not fit its size, format and mip count; it is not loaded");
    EXPECT_EQ(copy->GetData(), nullptr);
    EXPECT_EQ(copy->GetDataSize(), 0u);
    // Both calls have to cope with a null data pointer.
    copy->RebuildMipMap();
    copy->Apply(true);
}

TEST_F(VolumeAndCubeTest, CubeFacesMustBeSquarePowersOfTwoAndAreSixImages)
{
    Cubemap* cube = Produce<Cubemap>();
    EXPECT_EQ(cube->GetSourceTextures().size(), 6u);
    EXPECT_EQ(cube->GetDimension(), kTexDimCube);
    // 64 x 32 has power-of-two edges and fails only for not being square, while 48 x 48 is square
    // and fails only on the power of two.
    const struct
    {
        int32_t width, height;
        const char* text;
    } refused[] = {{64, 32, "Cubemap faces must be square"}, {48, 48, "Texture has non-power of two size"}};
    for (const auto& c : refused)
    {
        ReportCapture reports;
        EXPECT_FALSE(cube->InitTexture(c.width, c.height, kTexFormatRGBA32, 0, 1, -1, 0));
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, c.text);
        // Nothing was created before, so a refusal must leave the cube without any data.
        EXPECT_EQ(cube->GetTextureData(), nullptr);
    }
    // The image count passed is 1, yet the cube allocates 6: the number of faces does not follow
    // the argument. An edge of 16 gives the five levels 16, 8, 4, 2, 1.
    ASSERT_TRUE(cube->InitTexture(16, 16, kTexFormatRGBA32, kTextureCreateMipMaps, 1, -1, 0));
    EXPECT_EQ(cube->GetTextureData()->GetImageCount(), 6);
    EXPECT_EQ(cube->GetMipmapCount(), 5);
}

TEST_F(VolumeAndCubeTest, ACubeRenderSeesACubemapsReadableFlagFormatAndWidthAndStoresItAsSRGB)
{
    CubeCaptureServices& pipeline = GetPipelineTextureServices();
    Cubemap* cube = Produce<Cubemap>();
    ASSERT_TRUE(cube->InitTexture(16, 16, kTexFormatRGB24, 0, 1, -1, 0));
    // The pipeline finds the cube by instance ID and returns its facts by value, so they have to
    // be looked up again after the readable flag changes.
    CubeTargetFacts facts = pipeline.FindCubeTarget(cube->GetInstanceID());
    EXPECT_EQ(facts.kind, CubeTargetFacts::kCubemapTexture);
    EXPECT_TRUE(facts.readable);
    EXPECT_EQ(facts.format, kTexFormatRGB24);
    EXPECT_EQ(facts.width, 16);
    cube->SetIsReadable(false);
    EXPECT_FALSE(pipeline.FindCubeTarget(cube->GetInstanceID()).readable);
    // An ID of another kind of texture is answered with a kind of its own, not with a failure.
    EXPECT_EQ(pipeline.FindCubeTarget(Produce<Texture2D>()->GetInstanceID()).kind,
              CubeTargetFacts::kNotACubeTarget);

    cube->SetIsReadable(true);
    pipeline.ApplyCubemapAsSRGB(cube->GetInstanceID());
    EXPECT_EQ(cube->GetStoredColorSpace(), 1);
}

TEST_F(VolumeAndCubeTest, ACubeUploadsItsSixFacesClampedAndANonReadableOneDropsItsPixels)
{
    Cubemap* cube = Produce<Cubemap>();
    ASSERT_TRUE(cube->InitTexture(8, 8, kTexFormatRGBA32, 0, 1, -1, 0));
    // Asks for repeat so that the clamp seen after the upload must come from the upload itself.
    cube->SetWrapMode(GLTextureSettings::kWrapRepeat);
    uploads.calls.clear();
    cube->UploadTexture(false);
    cube->UploadTexture(false);
    // The 256 is the size of one face, 8*8*4 bytes, and not of all six. The text is built here
    // because the address is gone once the pixels are dropped.
    const std::string prefix = "UploadTextureCube " + std::to_string(cube->GetTextureID()) + " " +
                               RecordingGfxDevice::Text(cube->GetTextureData()->GetData()) + " 256 8 4 1 ";
    // The first upload and the repeated one differ in the number before last, 3 against 1.
    EXPECT_THAT(CallsOf("UploadTextureCube"), ::testing::ElementsAre(prefix + "3 0", prefix + "1 0"));
    EXPECT_EQ(cube->GetWrapMode(), GLTextureSettings::kWrapClamp);
    EXPECT_EQ(TextureRegistry::Query(cube->GetTextureID()), cube);

    cube->SetIsReadable(false);
    cube->UploadTexture(true);
    // Once the pixels are on the device, a cube that is not readable frees its CPU copy.
    EXPECT_EQ(cube->GetTextureData(), nullptr);
    ReportCapture reports;
    Cubemap* mipped = Produce<Cubemap>();
    ASSERT_TRUE(mipped->InitTexture(8, 8, kTexFormatRGBA32, kTextureCreateMipMaps, 1, -1, 0));
    mipped->SetIsReadable(false);
    mipped->UploadTexture(false);
    // The upload above has already dropped the pixels, so the rebuild finds no faces and reports
    // that instead of reading freed memory. One report is expected for the whole sequence.
    mipped->RebuildMipMap();
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "Cubemap must have 6 faces");
}

TEST_F(VolumeAndCubeTest, ACubeWithoutItsFacesReportsWithoutContextAndIsNotUploaded)
{
    Cubemap* cube = Produce<Cubemap>();
    uploads.calls.clear();
    ReportCapture reports;
    // No InitTexture was called, so the cube has no images and the check before the upload stops
    // it.
    cube->UploadTexture(true);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "GetGLWidth() != GetGLHeight() || GetImageCount() != 6");
    // An ID of 0 ties the report to no object, unlike the refused volumes above, whose reports
    // carry the texture's ID.
    EXPECT_EQ(reports.Reports()[0].instanceID, 0);
    EXPECT_TRUE(CallsOf("UploadTextureCube").empty());
}

TEST_F(VolumeAndCubeTest, ACubeRebuildsTheMipsOfEveryFace)
{
    Cubemap* cube = Produce<Cubemap>();
    ASSERT_TRUE(cube->InitTexture(2, 2, kTexFormatAlpha8, kTextureCreateMipMaps, 1, -1, 0));
    // The distance in bytes from one face to the next, with its mips included, since each face is
    // stored together with its own levels.
    const int32_t faceBytes = cube->GetTextureData()->GetImageSize();
    ImageReference level;
    for (int32_t face = 0; face < 6; ++face)
    {
        ASSERT_TRUE(cube->GetWritableImage(level, face, 0));
        // Fills the four texels of the face with one value, different for each face, so their
        // average is that same value.
        std::memset(level.GetImageData(), 40 + face, 4);
    }
    cube->RebuildMipMap();
    // The 2 x 2 level takes 4 bytes, so offset 4 within a face is its 1 x 1 level. Face 2, filled
    // with 42, must have 42 there; a rebuild of the first face alone would fail from face 1 on.
    for (int32_t face = 0; face < 6; ++face)
        EXPECT_EQ(cube->GetTextureData()->GetData()[face * faceBytes + 4], 40 + face) << face;
}

TEST_F(VolumeAndCubeTest, AStoredCubeKeepsItsSourceTexturesAfterTheTextureFields)
{
    Cubemap* cube = Produce<Cubemap>();
    ASSERT_TRUE(cube->InitTexture(4, 4, kTexFormatAlpha8, 0, 6, -1, 0));
    const std::vector<uint8_t> bytes = WriteToBytes(*cube);
    Cubemap* copy = Produce<Cubemap>();
    ASSERT_EQ(ReadFromBytes<StreamReadTransfer>(*copy, bytes), bytes.size());
    ASSERT_NE(copy->GetTextureData(), nullptr);
    EXPECT_EQ(copy->GetTextureData()->GetImageCount(), 6);
    EXPECT_EQ(copy->GetSourceTextures().size(), 6u);
    // Writing the copy again must give the same bytes, which also covers stored fields that have
    // no check of their own here.
    EXPECT_EQ(WriteToBytes(*copy), bytes);
}
