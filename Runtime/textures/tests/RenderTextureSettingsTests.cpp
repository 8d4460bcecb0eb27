/*
 * These tests cover the settings of a render texture: what the setters accept, correct or refuse,
 * how the stored form is laid out, and what waking does to values read from it. Setters act only
 * while the texture has no surfaces, and Release makes them usable again. Several rules depend on
 * other state, namely the colour space, the device capabilities, the depth buffer and the
 * dimension, so the order of calls within a test matters. Reading stores the values as they are,
 * and the clamping follows in AwakeFromLoad.
 */
#include "RenderTextureTestFixture.h"

#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

// Each case asks for a value other than the current one, so the unchanged check would notice a
// setter that reported and still stored it. One texture serves all cases, which works because
// every call is refused.
TEST_F(RenderTextureTest, EverySetterOfACreatedTextureReportsItsTextAndKeepsTheValue)
{
    struct Case
    {
        std::function<void(RenderTexture&)> set;
        std::function<bool(const RenderTexture&)> unchanged;
        const char* text;
    };
    const Case cases[] = {
        {[](RenderTexture& t) { t.SetWidth(32); }, [](const RenderTexture& t) { return t.GetWidth() == 64; },
         "Setting width of already created render texture is not supported!"},
        {[](RenderTexture& t) { t.SetHeight(32); },
         [](const RenderTexture& t) { return t.GetHeight() == 64; },
         "Setting height of already created render texture is not supported!"},
        {[](RenderTexture& t) { t.SetDimension(kTexDimCube); },
         [](const RenderTexture& t) { return t.GetDimension() == kTexDim2D; },
         "Setting dimension of already created render texture is not supported!"},
        {[](RenderTexture& t) { t.SetAntiAliasing(4); },
         [](const RenderTexture& t) { return t.GetAntiAliasing() == 1; },
         "Setting anti-aliasing of already created render texture is not supported!"},
        {[](RenderTexture& t) { t.SetColorFormat(kRTFormatARGBHalf); },
         [](const RenderTexture& t) { return t.GetColorFormat() == kRTFormatARGB32; },
         "Setting color format of already created render texture is not supported!"},
        {[](RenderTexture& t) { t.SetDepthFormat(kDepthFormatNone); },
         [](const RenderTexture& t) { return t.GetDepthFormat() == kDepthFormat24; },
         "Setting depth format of already created render texture is not supported!"},
        {[](RenderTexture& t) { t.SetMipMap(true); }, [](const RenderTexture& t) { return !t.GetMipMap(); },
         "Setting mipmap mode of already created render texture is not supported!"},
        {[](RenderTexture& t) { t.SetGenerateMips(false); },
         [](const RenderTexture& t) { return t.GetGenerateMips(); },
         "Setting mipmap generation of already created render texture is not supported!"},
        {[](RenderTexture& t) { t.SetSRGB(true); }, [](const RenderTexture& t) { return !t.GetSRGB(); },
         "Setting sRGB mode of already created render texture is not supported!"},
    };
    RenderTexture* texture = MakeRenderTexture(64, 64);
    ASSERT_TRUE(texture->Create());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A fresh capture for each case keeps the expected count at one.
        ReportCapture reports;
        c.set(*texture);
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, c.text);
        EXPECT_EQ(reports.Reports()[0].instanceID, texture->GetInstanceID());
        EXPECT_TRUE(c.unchanged(*texture));
    }
    // Released, the texture takes settings again.
    texture->Release();
    texture->SetWidth(32);
    EXPECT_EQ(texture->GetWidth(), 32);
}

// A refused value leaves the old one in place. The values lie around the accepted ones: depth
// formats 0 to 2 are taken, so 3 and -1 fail, and 3 samples fail although they lie below the
// maximum of 8.
TEST_F(RenderTextureTest, InvalidSettingsAreRefusedWithTheirTexts)
{
    struct Case
    {
        std::function<void(RenderTexture&)> set;
        const char* text;
        // The anti-aliasing report names the texture, while the two format reports carry instance
        // ID 0.
        bool withContext;
    };
    const Case cases[] = {
        {[](RenderTexture& t) { t.SetAntiAliasing(3); }, "Invalid antiAliasing value (must be 1, 2, 4 or 8)",
         true},
        {[](RenderTexture& t) { t.SetAntiAliasing(16); }, "Invalid antiAliasing value (must be 1, 2, 4 or 8)",
         true},
        {[](RenderTexture& t) { t.SetDepthFormat(3); }, "Invalid DepthBufferFormat!", false},
        {[](RenderTexture& t) { t.SetDepthFormat(-1); }, "Invalid DepthBufferFormat!", false},
        {[](RenderTexture& t) { t.SetColorFormat(22); }, "Invalid RenderTextureFormat!", false},
        {[](RenderTexture& t) { t.SetColorFormat(-2); }, "Invalid RenderTextureFormat!", false},
    };
    RenderTexture* texture = MakeRenderTexture(64, 64);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        ReportCapture reports;
        c.set(*texture);
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, c.text);
        EXPECT_EQ(reports.Reports()[0].instanceID, c.withContext ? texture->GetInstanceID() : 0);
    }
    EXPECT_EQ(texture->GetAntiAliasing(), 1);
    EXPECT_EQ(texture->GetDepthFormat(), kDepthFormat24);
    EXPECT_EQ(texture->GetColorFormat(), kRTFormatARGB32);
}

// The steps share one texture and build on each other, so moving one changes what the next starts
// from.
TEST_F(RenderTextureTest, SettersApplyTheirRules)
{
    RenderTexture* texture = MakeRenderTexture(64, 64);
    // The default format is the device's; a depth format samples without anisotropy.
    texture->SetColorFormat(kRTFormatDefault);
    // The getter returns the device's actual format, not the placeholder that was passed in.
    EXPECT_EQ(texture->GetColorFormat(), device.GetDefaultRenderTextureFormat());
    texture->SetColorFormat(kRTFormatShadowMap);
    EXPECT_EQ(texture->GetSettings().m_Aniso, 0);
    texture->SetColorFormat(kRTFormatARGB32);

    // sRGB only in linear colour space and not for the default HDR format.
    colorSpace.colorSpace = kGammaColorSpace;
    // In gamma colour space the request is dropped without being kept for later, so it is made
    // again after the switch to linear.
    texture->SetSRGB(true);
    EXPECT_FALSE(texture->GetSRGB());
    colorSpace.colorSpace = kLinearColorSpace;
    texture->SetSRGB(true);
    EXPECT_TRUE(texture->GetSRGB());
    texture->SetColorFormat(device.GetDefaultHDRRenderTextureFormat());
    texture->SetSRGB(true);
    EXPECT_FALSE(texture->GetSRGB());
    texture->SetColorFormat(kRTFormatARGB32);

    // Mip maps as the device allows them, with the mip count of the size.
    texture->SetMipMap(true);
    EXPECT_TRUE(texture->GetMipMap());
    // A side of 64 gives the levels 64, 32, 16, 8, 4, 2 and 1, which makes 7.
    EXPECT_EQ(texture->GetMipmapCount(), 7);
    GetGfxCaps().cubeRenderTextureMipsForbidden = true;
    texture->SetDimension(kTexDimCube);
    // The capability forbids mip maps on cubes only. The request turns them off and the count
    // falls to 1, so they have to be requested again once the texture is back to two dimensions.
    texture->SetMipMap(true);
    EXPECT_FALSE(texture->GetMipMap());
    EXPECT_EQ(texture->GetMipmapCount(), 1);
    texture->SetDimension(kTexDim2D);
    texture->SetMipMap(true);

    // Manual generation of a mip-mapped texture with a depth buffer is refused with a warning.
    {
        ReportCapture reports;
        texture->SetGenerateMips(false);
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text,
                  "Mipmapped RenderTextures with manual mip generation can't have depth buffer");
        EXPECT_TRUE(texture->GetGenerateMips());
    }
    // With the depth buffer gone, the same call that was just refused succeeds.
    texture->SetDepthFormat(kDepthFormatNone);
    texture->SetGenerateMips(false);
    EXPECT_FALSE(texture->GetGenerateMips());

    // The size sets the texel size.
    texture->SetWidth(128);
    EXPECT_FLOAT_EQ(texture->GetTexelSizeX(), 1.0f / 128.0f);
    // The larger side decides the count: 128 x 64 has 8 levels, one more than 64 x 64.
    EXPECT_EQ(texture->GetMipmapCount(), 8);
}

// The stored values are out of range on purpose. Width 0 and height -3 both become 1, and 12
// samples become 8.
TEST_F(RenderTextureTest, WakingAfterLoadingClampsWhatWasRead)
{
    RenderTexture* texture = Produce<RenderTexture>();
    texture->Reset();
    StreamBytes stored;
    stored.AddString("read");
    // In order, these are width, height, anti-aliasing, depth format and colour format.
    stored.Add<int32_t>(0).Add<int32_t>(-3).Add<int32_t>(12).Add<int32_t>(1).Add<int32_t>(kRTFormatDepth);
    stored.Add<uint8_t>(1).Add<uint8_t>(1).Add<uint8_t>(0).Align();
    // The last value is the wrap mode: 0 reads as repeat, which waking then changes to clamp for a
    // depth format.
    stored.Add<int32_t>(1).Add<int32_t>(1).Add<float>(0.0f).Add<int32_t>(0);
    // The read must consume exactly the bytes supplied; a field missing or added in the transfer
    // would change that number.
    ASSERT_EQ(ReadFromBytes<StreamReadTransfer>(*texture, stored.Bytes()), stored.Bytes().size());
    EXPECT_EQ(texture->GetDepthFormat(), kDepthFormat16);
    EXPECT_EQ(texture->GetWrapMode(), GLTextureSettings::kWrapRepeat);
    texture->AwakeFromLoad(kAwakeLoadedFromFile);
    EXPECT_EQ(texture->GetWidth(), 1);
    EXPECT_EQ(texture->GetHeight(), 1);
    EXPECT_EQ(texture->GetAntiAliasing(), 8);
    // A depth format has no mip maps and clamps.
    EXPECT_FALSE(texture->GetMipMap());
    EXPECT_EQ(texture->GetWrapMode(), GLTextureSettings::kWrapClamp);

    RenderTexture* cube = MakeRenderTexture(32, 16);
    cube->SetDimension(kTexDimCube);
    cube->AwakeFromLoad(kAwakeLoadedFromFile);
    // Waking makes a cube square by taking the width for the height, so 32 x 16 becomes 32 x 32.
    // Create would refuse the unequal sides.
    EXPECT_EQ(cube->GetHeight(), 32);
}

// The layout is checked in both directions: the written bytes must match a buffer built by hand,
// and that same buffer must read back into a second texture.
TEST_F(RenderTextureTest, TheStoredFormHasItsFieldsInOrderWithTheAlignmentAfterSRGB)
{
    RenderTexture* texture = MakeRenderTexture(128, 64);
    texture->SetName("target");
    texture->SetAntiAliasing(4);
    texture->SetColorFormat(kRTFormatARGBHalf);
    texture->SetMipMap(true);
    StreamBytes expected;
    expected.AddString("target");
    expected.Add<int32_t>(128).Add<int32_t>(64).Add<int32_t>(4).Add<int32_t>(kDepthFormat24);
    // The three single bytes are mip maps, mip generation and sRGB. Align pads after them, before
    // the sampler settings begin.
    expected.Add<int32_t>(kRTFormatARGBHalf).Add<uint8_t>(1).Add<uint8_t>(1).Add<uint8_t>(0).Align();
    expected.Add<int32_t>(1).Add<int32_t>(1).Add<float>(0.0f).Add<int32_t>(1);
    EXPECT_EQ(WriteToBytes(*texture), expected.Bytes());

    // The copy is neither reset nor woken, so the values checked below come from the bytes alone.
    RenderTexture* copy = Produce<RenderTexture>();
    ASSERT_EQ(ReadFromBytes<StreamReadTransfer>(*copy, expected.Bytes()), expected.Bytes().size());
    EXPECT_EQ(copy->GetWidth(), 128);
    EXPECT_EQ(copy->GetAntiAliasing(), 4);
    EXPECT_EQ(copy->GetColorFormat(), kRTFormatARGBHalf);
    EXPECT_TRUE(copy->GetMipMap());
}

// Creation changes the filter mode of a half-float texture when the device cannot filter that
// format. The texture with the ordinary format keeps bilinear filtering under the same
// capabilities, so the change depends on the format.
TEST_F(RenderTextureTest, OnOpenGLESUnfilterableFormatsFallToPointSampling)
{
    device.rendererKind = kRendererOpenGLES3;
    GetGfxCaps().gles.hasHalfFloatFilter = false;
    RenderTexture* half = MakeRenderTexture(16, 16);
    half->SetColorFormat(kRTFormatARGBHalf);
    ASSERT_TRUE(half->Create());
    EXPECT_EQ(half->GetFilterMode(), GLTextureSettings::kFilterPoint);
    RenderTexture* plain = MakeRenderTexture(16, 16);
    ASSERT_TRUE(plain->Create());
    EXPECT_EQ(plain->GetFilterMode(), GLTextureSettings::kFilterBilinear);
    // The renderer kind is put back before the fixture tears down.
    device.rendererKind = kRendererNone;
}
