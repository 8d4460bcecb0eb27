/*
 * Drives render textures and 2D textures through their script objects while a recording device
 * stands in for real graphics hardware. A test usually acts on the script handle and then looks at
 * the engine object behind it, or the other way round, to show that both agree. Capabilities,
 * device and colour space are global state, which the fixture installs before the base setup and
 * removes after the base teardown. Refused input shows up in two ways: as a captured report with
 * the old value kept, or as a raised script exception whose text is compared in full.
 */
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/testsupport/FakeColorSpaceSources.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/Texture2D.h"
#include "script_api/textures/Textures.h"
#include "support/EngineObjectFixture.h"

#include <gtest/gtest.h>

namespace
{
namespace api = OxlenEngine;

// The recording device with 565 colour as its default render texture format and native textures that
// carry bits above the low 32.
class TextureDevice : public RecordingGfxDevice
{
public:
    int32_t GetDefaultRenderTextureFormat() const override { return 4; }
    // The ID is placed in the low half below fixed high bits, so ID 5 becomes 0x7F0000000005. A
    // binding that passed the pointer through a 32-bit integer would lose the upper part and fail
    // the comparison.
    intptr_t GetNativeTexturePointer(int32_t textureID) override
    {
        return static_cast<intptr_t>(0x7F0000000000) | textureID;
    }
};

// Textures and render textures from scripts on the recording device, which makes render textures of formats
// 0 and 4 up to 4096 texels.
class TextureApiTest : public EngineObjectTest
{
protected:
    // The capabilities are reset first so that nothing set by an earlier test remains. The device
    // and the colour space are in place before the base setup runs, so whatever it does already
    // sees them.
    void SetUp() override
    {
        ResetGfxCaps();
        GetGfxCaps().hasRenderTextures = true;
        GetGfxCaps().maxRenderBufferSize = 4096;
        GetGfxCaps().renderTextureFormatSupport[0] = true;
        GetGfxCaps().renderTextureFormatSupport[4] = true;
        SetGfxDevice(&device);
        ServiceSlot<const ColorSpaceSources>::Install(&colorSpace);
        EngineObjectTest::SetUp();
    }
    // The exact reverse of SetUp. The engine objects go while the device is still installed, and
    // only then are the global slots emptied; both point at members of this fixture, which would
    // dangle once it is destroyed.
    void TearDown() override
    {
        EngineObjectTest::TearDown();
        ServiceSlot<const ColorSpaceSources>::Install(nullptr);
        SetGfxDevice(nullptr);
        ResetGfxCaps();
    }
    void RegisterFurtherClasses() override
    {
        RegisterTextureClass();
        RegisterTexture2DClass();
        RegisterRenderTextureClass();
    }

    // The format is a plain number so that tests can pass values freely; the cast takes place
    // here.
    api::RenderTexture* NewRenderTexture(int32_t width, int32_t height, int32_t depth, int32_t format = 0)
    {
        auto* handle =
            static_cast<api::RenderTexture*>(ScriptingObjectNew(ApiClass("OxlenEngine", "RenderTexture")));
        handle->ConstructWithSize(width, height, depth, static_cast<api::RenderTextureFormat>(format));
        return handle;
    }
    // The cached pointer is dereferenced without a check, so the handle must still have its engine
    // object. Do not call this after the object is destroyed.
    static RenderTexture& Engine(api::RenderTexture* handle)
    {
        return *static_cast<RenderTexture*>(ScriptingObjectGetCachedPtr(handle));
    }

    TextureDevice device;
    FakeColorSpaceSources colorSpace;
};
} // namespace

TEST_F(TextureApiTest, ANewRenderTextureHasTheSizeDepthAndFormatAndSRGBExactlyInLinearColourSpace)
{
    for (int32_t space : {kLinearColorSpace, kGammaColorSpace})
    {
        SCOPED_TRACE(space);
        // The colour space is set before the texture is made, because the expected sRGB flag
        // depends on the space in force at construction.
        colorSpace.colorSpace = space;
        api::RenderTexture* handle = NewRenderTexture(64, 32, 16, 4);
        RenderTexture& texture = Engine(handle);
        EXPECT_EQ(texture.GetWidth(), 64);
        EXPECT_EQ(texture.GetHeight(), 32);
        EXPECT_EQ(texture.GetDepthFormat(), kDepthFormat16);
        EXPECT_EQ(texture.GetColorFormat(), 4);
        EXPECT_EQ(texture.GetSRGB(), space == kLinearColorSpace);
        EXPECT_TRUE(texture.IsCreatedFromScript());
        // The link runs both ways: the handle leads to the engine texture, and the texture leads
        // back to this same handle.
        EXPECT_EQ(texture.GetCachedScriptObject(), handle);
        // Construction only records the description. The texture counts as created only after
        // Create, which another test calls.
        EXPECT_FALSE(texture.IsCreated());
        EXPECT_EQ(handle->get_width(), 64);
        // The cast selects the accessor of the base class, which must give the render texture's
        // size as well.
        EXPECT_EQ(static_cast<api::Texture*>(handle)->get_height(), 32);
    }
}

// Bits are rounded up to the next format: 1 to 16 give the 16-bit one, 17 already gives the 24-bit
// one, and zero or a negative number gives none.
TEST_F(TextureApiTest, DepthBitsChooseTheDepthBufferFormat)
{
    const struct
    {
        int32_t bits;
        int32_t format;
    } cases[] = {{24, kDepthFormat24},   {16, kDepthFormat16}, {0, kDepthFormatNone},
                 {-8, kDepthFormatNone}, {1, kDepthFormat16},  {17, kDepthFormat24}};
    api::RenderTexture* handle = NewRenderTexture(16, 16, 0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bits);
        handle->set_depth(c.bits);
        EXPECT_EQ(Engine(handle).GetDepthFormat(), c.format);
    }
}

TEST_F(TextureApiTest, SettersReportWhatTheRenderTextureRefuses)
{
    api::RenderTexture* handle = NewRenderTexture(16, 16, 24);
    handle->set_format(static_cast<api::RenderTextureFormat>(7));
    // Format 7 is not stored as such. It is replaced by the device's default format, which
    // TextureDevice gives as 4.
    EXPECT_EQ(Engine(handle).GetColorFormat(), 4);
    {
        // The block limits this capture to two calls. The second capture further down then starts
        // empty and its indices begin at 0 again.
        ReportCapture reports;
        handle->set_antiAliasing(3);
        handle->set_format(static_cast<api::RenderTextureFormat>(30));
        ASSERT_TRUE(reports.ExpectReportCount(2));
        EXPECT_EQ(reports.Reports()[0].text, "Invalid antiAliasing value (must be 1, 2, 4 or 8)");
        EXPECT_EQ(reports.Reports()[1].text, "Invalid RenderTextureFormat!");
        // The refused value leaves the earlier one in place: 3 is not among the allowed counts, so
        // the texture stays at 1.
        EXPECT_EQ(Engine(handle).GetAntiAliasing(), 1);
    }
    EXPECT_FALSE(handle->IsCreated());
    EXPECT_TRUE(handle->Create());
    EXPECT_TRUE(handle->IsCreated());
    // Creating a texture that is already created succeeds again and is not an error.
    EXPECT_TRUE(handle->Create());
    {
        ReportCapture reports;
        // Both values would be acceptable before creation, 4 being one of the allowed counts. They
        // are refused here only because the texture already exists on the device.
        handle->set_antiAliasing(4);
        handle->set_width(32);
        ASSERT_TRUE(reports.ExpectReportCount(2));
        EXPECT_EQ(reports.Reports()[0].text,
                  "Setting anti-aliasing of already created render texture is not supported!");
        EXPECT_EQ(reports.Reports()[0].instanceID, Engine(handle).GetInstanceID());
        EXPECT_EQ(reports.Reports()[1].text,
                  "Setting width of already created render texture is not supported!");
        EXPECT_EQ(handle->get_width(), 16);
    }
}

TEST_F(TextureApiTest, ATexturesSizeCannotBeSetFromScriptsAndItsNativeTextureIsTheDevices)
{
    api::RenderTexture* handle = NewRenderTexture(16, 8, 0);
    // RenderTexture has size setters of its own that do work, so the base type is needed to reach
    // the ones that raise.
    auto* texture = static_cast<api::Texture*>(handle);
    const std::string raised = std::string("System.Exception: ") + api::Texture::kSizeSetterMessage;
    EXPECT_EQ(RaisedBy([&] { texture->set_width(4); }), raised);
    EXPECT_EQ(RaisedBy([&] { texture->set_height(4); }), raised);
    EXPECT_EQ(texture->get_width(), 16);
    EXPECT_EQ(texture->get_height(), 8);

    const int32_t textureID = Engine(handle).GetTextureID();
    // The pointer carries the device's high bits as well as the ID, whereas the ID getter returns
    // the 32-bit number alone.
    EXPECT_EQ(reinterpret_cast<intptr_t>(texture->GetNativeTexturePtr()), 0x7F0000000000 | textureID);
    EXPECT_EQ(texture->GetNativeTextureID(), textureID);
}

TEST_F(TextureApiTest, ADestroyedRenderTextureRaisesANullReference)
{
    api::RenderTexture* handle = NewRenderTexture(16, 8, 0);
    // The script object outlives its engine object. The call below therefore goes through a valid
    // handle, and the exception comes from finding nothing behind it.
    api::Object::DestroyImmediate(handle, false);
    EXPECT_EQ(RaisedBy([&] { handle->Create(); }), "System.NullReferenceException: ");
}

TEST_F(TextureApiTest, ANewTexture2DHasThirtyTwoBitColourMipsAndSRGBData)
{
    MakeAwakeManager();
    auto* handle = static_cast<api::Texture2D*>(ScriptingObjectNew(ApiClass("OxlenEngine", "Texture2D")));
    handle->ConstructWithSize(16, 8);
    auto* texture = static_cast<::Texture2D*>(ScriptingObjectGetCachedPtr(handle));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetTextureFormat(), 5);
    // The chain runs down to one texel: 16x8, 8x4, 4x2, 2x1 and 1x1 make 5 levels.
    EXPECT_EQ(texture->GetMipmapCount(), 5);
    EXPECT_EQ(texture->GetStoredColorSpace(), 1);
    EXPECT_EQ(handle->get_width(), 16);
    EXPECT_EQ(handle->get_height(), 8);

    // A readable texture is sampled; one that is not raises.
    ColorRGBA32 red[16 * 8];
    // All 128 texels get the same red, so the bilinear blend gives pure red whichever neighbours
    // it mixes.
    for (ColorRGBA32& texel : red)
        texel = ColorRGBA32(255, 0, 0, 255);
    texture->SetPixels32(0, red, 16 * 8);
    const api::Color sampled = handle->GetPixelBilinear(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(sampled.r, 1.0f);
    EXPECT_FLOAT_EQ(sampled.g, 0.0f);
    // The name is set because the exception's text quotes it.
    texture->SetName("stone");
    texture->SetIsReadable(false);
    EXPECT_EQ(
        RaisedBy([&] { handle->GetPixelBilinear(0.5f, 0.5f); }),
        "OxlenEngine.OxlenException: Texture 'stone' is not readable, the texture memory can not be accessed "
        "from scripts. You can make the texture readable in the Texture Import Settings.");
}

TEST_F(TextureApiTest, ATexture2DOfInvalidParametersRaisesAndLeavesNothing)
{
    MakeAwakeManager();
    auto* handle = static_cast<api::Texture2D*>(ScriptingObjectNew(ApiClass("OxlenEngine", "Texture2D")));
    ReportCapture reports;
    dynamic_array<::Object*> textures;
    FindObjectsOfClass(ClassID::Texture2D, textures, false);
    // The count is taken before the failing construction, so textures that exist for other reasons
    // do not disturb the comparison.
    const size_t before = textures.size();
    EXPECT_EQ(RaisedBy([&] { handle->ConstructWithSize(20000, 4); }),
              "OxlenEngine.OxlenException: Failed to create texture because of invalid parameters.");
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "Texture has out of range width / height");
    // The failed handle is left without an engine object, and the search below shows that no
    // half-made texture stays behind.
    EXPECT_EQ(ScriptingObjectGetCachedPtr(handle), nullptr);
    // Emptied so that the second search is counted by itself.
    textures.clear();
    FindObjectsOfClass(ClassID::Texture2D, textures, false);
    EXPECT_EQ(textures.size(), before);
}

TEST_F(TextureApiTest, TheWhiteTextureIsTheBuiltInOne)
{
    MakeAwakeManager();
    // Before the built-in textures exist the getter returns null and does not raise.
    EXPECT_EQ(api::Texture2D::get_whiteTexture(), nullptr);
    CreateBuiltinTextures();
    api::Texture2D* white = api::Texture2D::get_whiteTexture();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(white), GetWhiteTexture());
    EXPECT_EQ(white->get_width(), 4);
    // Asking again gives the same script object, so scripts can compare the white texture by
    // reference.
    EXPECT_EQ(api::Texture2D::get_whiteTexture(), white);
    // The built-in textures are global. Dropping them keeps them from reaching later tests, as the
    // null check at the start of this one depends on their absence.
    ForgetBuiltinTextures();
}
