/*
 * These tests drive RenderTexture::Create and Release against a recording device and compare the
 * calls it logs, the reports raised and the texture's own state. A typical test makes a texture
 * through the fixture, adjusts its settings or the global capability record, creates it, then
 * reads the logged calls back as text. Settings have to be in place before Create, since a created
 * texture refuses them. The capability record is shared by everything in a test, so the table of
 * refusals restores it after each case. The last tests swap in a device that fails, switch render
 * textures off, and look up colour formats through the service the texture module installs.
 */
#include "RenderTextureTestFixture.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/TextureRenderFormats.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/textures/startup/TexturesStartup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using ::testing::ElementsAre;

// Waking a texture makes no surfaces, so these are the values Create would start from. Both IDs
// are already handed out at this point, and they differ, although nothing has been created.
TEST_F(RenderTextureTest, ANewRenderTextureHasItsInitialValues)
{
    RenderTexture* texture = MakeRenderTexture(256, 256);
    EXPECT_EQ(texture->GetAntiAliasing(), 1);
    EXPECT_EQ(texture->GetDepthFormat(), kDepthFormat24);
    EXPECT_EQ(texture->GetColorFormat(), kRTFormatARGB32);
    EXPECT_EQ(texture->GetDimension(), kTexDim2D);
    EXPECT_FALSE(texture->GetMipMap());
    EXPECT_TRUE(texture->GetGenerateMips());
    EXPECT_EQ(texture->GetWrapMode(), GLTextureSettings::kWrapClamp);
    EXPECT_NE(texture->GetDepthTextureID(), 0);
    EXPECT_NE(texture->GetDepthTextureID(), texture->GetTextureID());
    EXPECT_FLOAT_EQ(texture->GetTexelSizeX(), 1.0f / 256.0f);
    EXPECT_FALSE(texture->IsCreated());
}

// Each refusal must give exactly one report, carry the texture's instance ID, and leave the size
// as requested with no colour surface made.
TEST_F(RenderTextureTest, CreationRefusesWhatTheDeviceCannotMakeAndLeavesTheTextureWithoutSurfaces)
{
    struct Case
    {
        const char* name;
        int32_t width, height;
        // Receives the live capability record, so a case can change the texture, the device limits
        // or both.
        std::function<void(RenderTexture&, GfxCaps&)> setUp;
        const char* text;
    };
    // A size over the limit is refused outright when it is not a power of two: 300 x 200 against
    // 256 fails, while 2048 x 2048 against 1024 is shrunk in the next test. Format 16 passes the
    // setter's range check and is refused only at creation, because the fixture does not mark it
    // as supported. A cube with a depth format gives the same text as a device without cube
    // targets, even though the fixture allows cube targets.
    const Case cases[] = {
        {"no height", 64, 0, [](RenderTexture& t, GfxCaps&) { t.SetHeight(0); },
         "RenderTexture.Create failed: width & height must be larger than 0"},
        {"cube not square", 64, 32, [](RenderTexture& t, GfxCaps&) { t.SetDimension(kTexDimCube); },
         "RenderTexture.Create failed: cube maps must be power of two and width must match height"},
        {"cube not a power of two", 48, 48, [](RenderTexture& t, GfxCaps&) { t.SetDimension(kTexDimCube); },
         "RenderTexture.Create failed: cube maps must be power of two and width must match height"},
        {"too large", 300, 200, [](RenderTexture&, GfxCaps& caps) { caps.maxRenderBufferSize = 256; },
         "RenderTexture.Create failed: requested size is too large."},
        {"tiny maximum", 64, 64, [](RenderTexture&, GfxCaps& caps) { caps.maxRenderBufferSize = 3; },
         "RenderTexture.Create failed: maxRenderTextureSize is too small"},
        {"format", 64, 64, [](RenderTexture& t, GfxCaps&) { t.SetColorFormat(16); },
         "RenderTexture.Create failed: format unsupported."},
        {"non-power-of-two", 100, 60,
         [](RenderTexture&, GfxCaps& caps) { caps.npotRenderTextureSupport = 0; },
         "RenderTexture.Create failed: non-power-of-two sizes not supported."},
        {"cube of depth", 64, 64,
         [](RenderTexture& t, GfxCaps&)
         {
             t.SetDimension(kTexDimCube);
             t.SetColorFormat(kRTFormatDepth);
         },
         "RenderTexture.Create failed: cubemap not supported."},
        {"no cube targets", 64, 64,
         [](RenderTexture& t, GfxCaps& caps)
         {
             t.SetDimension(kTexDimCube);
             caps.hasRenderToCubemap = false;
         },
         "RenderTexture.Create failed: cubemap not supported."},
        {"no volume targets", 64, 64,
         [](RenderTexture& t, GfxCaps& caps)
         {
             t.SetDimension(kTexDim3D);
             caps.hasRenderTo3DTextures = false;
         },
         "RenderTexture.Create failed: volume texture not supported."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RenderTexture* texture = MakeRenderTexture(c.width, c.height);
        // This is a full copy taken before the case changes anything, so the limits of one case
        // cannot cause the refusal expected in the next.
        GfxCaps saved = GetGfxCaps();
        c.setUp(*texture, GetGfxCaps());
        // Capturing starts after setUp, so the count covers only what Create reports.
        ReportCapture reports;
        EXPECT_FALSE(texture->Create());
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, c.text);
        EXPECT_EQ(reports.Reports()[0].instanceID, texture->GetInstanceID());
        EXPECT_FALSE(texture->IsCreated());
        // A refused creation writes no adjusted size back: the 64 x 64 texture under a maximum of
        // 3 still measures 64 x 64.
        EXPECT_EQ(texture->GetWidth(), c.width);
        EXPECT_EQ(texture->GetHeight(), c.height);
        EXPECT_TRUE(CallsOf("CreateRenderColorSurface").empty());
        // An ASSERT that fails above returns before this line; the fixture's TearDown then resets
        // the record.
        GetGfxCaps() = saved;
    }
}

// One halving brings 2048 down to the limit of 1024. The new size is stored in the texture itself,
// so later readers of the width and height see 1024 and not the size that was asked for.
TEST_F(RenderTextureTest, APowerOfTwoTextureTooLargeForTheDeviceIsHalvedAndKeepsTheSmallerSize)
{
    GetGfxCaps().maxRenderBufferSize = 1024;
    RenderTexture* texture = MakeRenderTexture(2048, 2048);
    EXPECT_TRUE(texture->Create());
    EXPECT_EQ(texture->GetWidth(), 1024);
    EXPECT_EQ(texture->GetHeight(), 1024);
    // The logged numbers are the texture ID, width, height and sample count, then a 1, the
    // dimension, the colour format and the flags. ElementsAre compares the whole list, so a second
    // colour surface would fail the test too.
    EXPECT_THAT(CallsOf("CreateRenderColorSurface"),
                ElementsAre("CreateRenderColorSurface " + std::to_string(texture->GetTextureID()) +
                            " 1024 1024 1 1 2 0 128"));
}

// The sample count falls to the largest supported count that is not above the request, and to 1 if
// there is none. SampleMaskOf({4, 2}) sets bits 4 and 2, giving 20, so a request for 8 ends at 4.
// A request for 2 with only bit 4 set ends at 1, because the count is never raised. A cube gets 1
// although its mask allows 4.
TEST_F(RenderTextureTest, SamplesFallToWhatBothMasksHoldAndOnlyTwoDimensionalTexturesKeepThem)
{
    struct Case
    {
        const char* name;
        int32_t antiAliasing;
        uint32_t formatMask;
        int32_t dimension;
        int32_t samples;
    };
    const Case cases[] = {
        {"8 of {4, 2}", 8, SampleMaskOf({4, 2}), kTexDim2D, 4},
        {"2 unsupported", 2, SampleMaskOf({4}), kTexDim2D, 1},
        {"4 of {2}", 4, SampleMaskOf({2}), kTexDim2D, 2},
        {"all", 8, SampleMaskOf({2, 4, 8}), kTexDim2D, 8},
        {"cube", 4, SampleMaskOf({2, 4, 8}), kTexDimCube, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Entry 0 is the mask of the colour format a new texture has. The fixture leaves the depth
        // masks at 1, 2, 4 and 8, so this mask alone decides the result here.
        GetGfxCaps().renderTextureSampleMasks[0] = c.formatMask;
        RenderTexture* texture = MakeRenderTexture(64, 64);
        texture->SetAntiAliasing(c.antiAliasing);
        texture->SetDimension(c.dimension);
        ASSERT_TRUE(texture->Create());
        const std::vector<std::string> colors = CallsOf("CreateRenderColorSurface");
        ASSERT_FALSE(colors.empty());
        const std::string samples =
            " 64 64 " + std::to_string(c.samples) + " 1 " + std::to_string(c.dimension);
        // Searching for a part of the call leaves out the ID, which is 0 for a multisampled colour
        // surface and the texture's own ID otherwise.
        EXPECT_NE(colors[0].find(samples), std::string::npos) << colors[0];
        // A multisampled texture renders into a colour surface without texture and resolves into its texture.
        if (c.samples > 1)
        {
            EXPECT_THAT(
                colors,
                ElementsAre("CreateRenderColorSurface 0 64 64 " + std::to_string(c.samples) + " 1 2 0 128",
                            "CreateRenderColorSurface " + std::to_string(texture->GetTextureID()) +
                                " 64 64 1 1 2 0 640"));
        }
    }
}

// The three masks are chosen so that a wrong lookup shows. An sRGB texture takes {2, 4} from the
// sRGB table, which shares only 2 with the depth mask, so a request for 8 gives 2. The plain
// table's {8} shares nothing with the depth mask and would give 1.
TEST_F(RenderTextureTest, TheDepthMaskAndTheSRGBTableLimitTheSamplesToo)
{
    GetGfxCaps().depthFormatSampleMasks[kDepthFormat24] = SampleMaskOf({2});
    GetGfxCaps().renderTextureSRGBSampleMasks[0] = SampleMaskOf({2, 4});
    GetGfxCaps().renderTextureSampleMasks[0] = SampleMaskOf({8});
    // This has to come before SetSRGB, which has no effect in gamma colour space.
    colorSpace.colorSpace = kLinearColorSpace;
    RenderTexture* texture = MakeRenderTexture(64, 64);
    texture->SetSRGB(true);
    texture->SetAntiAliasing(8);
    ASSERT_TRUE(texture->Create());
    // After the ID and size come the sample count, the dimension, the depth format and the flags.
    EXPECT_THAT(CallsOf("CreateRenderDepthSurface"), ElementsAre("CreateRenderDepthSurface 0 64 64 2 2 2 0"));
}

// Creation goes on after the warning, and the replacement depth format is stored in the texture,
// so it is still there afterwards.
TEST_F(RenderTextureTest, ADepthTextureWithoutDepthBufferWarnsAndUsesASixteenBitOne)
{
    RenderTexture* texture = MakeRenderTexture(64, 64);
    texture->SetColorFormat(kRTFormatDepth);
    texture->SetDepthFormat(kDepthFormatNone);
    ReportCapture reports;
    ASSERT_TRUE(texture->Create());
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text,
              "RenderTexture.Create: Depth|ShadowMap RenderTexture requested without a "
              "depth buffer. Changing to a 16 bit depth buffer.");
    EXPECT_EQ(reports.Reports()[0].instanceID, texture->GetInstanceID());
    EXPECT_EQ(texture->GetDepthFormat(), kDepthFormat16);
    // The colour surface has neither texture nor storage; the depth surface is the texture.
    EXPECT_THAT(CallsOf("CreateRenderColorSurface"),
                ElementsAre("CreateRenderColorSurface 0 64 64 1 1 2 1 192"));
    // The depth format here is 1, for 16 bits, where a new texture's 24-bit buffer logs 2.
    EXPECT_THAT(CallsOf("CreateRenderDepthSurface"),
                ElementsAre("CreateRenderDepthSurface " + std::to_string(texture->GetTextureID()) +
                            " 64 64 1 2 1 0"));
    // Depth textures sample without anisotropy.
    EXPECT_EQ(texture->GetSettings().m_Aniso, 0);
}

// Each case lists only the end of the expected calls. For colour that is the 1, the dimension, the
// format and the flags; for depth it is the format and the flags.
TEST_F(RenderTextureTest, SurfaceFlagsFollowTheTextureSettings)
{
    struct Case
    {
        const char* name;
        std::function<void(RenderTexture&)> setUp;
        const char* color;
        const char* depth;
    };
    // Turning mip maps on changes the colour flags from 128 to 130, and turning their generation
    // off as well leaves 2. Random write leaves the colour flags at 128 and shows up in the depth
    // flags as 32. Even without a depth buffer a depth surface is requested, with format 0 and
    // flags 64.
    const Case cases[] = {
        {"mip-mapped power of two", [](RenderTexture& t) { t.SetMipMap(true); }, "1 2 0 130", "2 0"},
        {"manual mips without depth",
         [](RenderTexture& t)
         {
             t.SetMipMap(true);
             // The depth buffer has to go first, because a mip-mapped texture that has one refuses
             // manual generation.
             t.SetDepthFormat(kDepthFormatNone);
             t.SetGenerateMips(false);
         },
         "1 2 0 2", "0 64"},
        {"shadow map", [](RenderTexture& t) { t.SetColorFormat(kRTFormatShadowMap); }, "1 2 3 192", "2 8"},
        {"random write", [](RenderTexture& t) { t.SetRandomWrite(true); }, "1 2 0 128", "2 32"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RenderTexture* texture = MakeRenderTexture(64, 64);
        c.setUp(*texture);
        device.calls.clear();
        ASSERT_TRUE(texture->Create());
        const std::vector<std::string> colors = CallsOf("CreateRenderColorSurface");
        const std::vector<std::string> depths = CallsOf("CreateRenderDepthSurface");
        ASSERT_EQ(colors.size(), 1u);
        ASSERT_EQ(depths.size(), 1u);
        // The shared prefix pins the size and a single sample, and the ID before it is left
        // unchecked. The first case therefore accepts any ID followed by " 64 64 1 1 2 0 130".
        EXPECT_TRUE(colors[0].ends_with(std::string(" 64 64 1 ") + c.color)) << colors[0];
        EXPECT_TRUE(depths[0].ends_with(std::string(" 64 64 1 2 ") + c.depth)) << depths[0];
    }
}

// With sampled depth buffers the depth surface is created under the texture's second ID, and the
// registry leads from either ID to the same object.
TEST_F(RenderTextureTest, ASampledDepthBufferGetsTheDepthTextureID)
{
    GetGfxCaps().hasSampledDepthBuffers = true;
    RenderTexture* texture = MakeRenderTexture(64, 64);
    ASSERT_TRUE(texture->Create());
    EXPECT_TRUE(texture->IsDepthTextureRegistered());
    EXPECT_THAT(CallsOf("CreateRenderDepthSurface"),
                ElementsAre("CreateRenderDepthSurface " + std::to_string(texture->GetDepthTextureID()) +
                            " 64 64 1 2 2 0"));
    EXPECT_EQ(TextureRegistry::Query(texture->GetDepthTextureID()), texture);
    EXPECT_EQ(TextureRegistry::Query(texture->GetTextureID()), texture);
    // Both IDs get the sampler settings, without anisotropy.
    EXPECT_EQ(CallsOf("SetTextureParams").size(), 2u);
    EXPECT_EQ(texture->GetSettings().m_Aniso, 0);
    // Destroying the texture forgets both IDs.
    const int32_t depthID = texture->GetDepthTextureID();
    // The depth ID was copied beforehand because the texture must not be touched after this call.
    DestroyObjectInternal(texture);
    EXPECT_EQ(TextureRegistry::Query(depthID), nullptr);
}

// The estimate has to be the same in three places: the texture's byte count, its allocated memory
// size and the growth of the device counter. Release must then bring the counter back to exactly
// where it was.
TEST_F(RenderTextureTest, TheMemoryEstimateIsAddedToTheDeviceCounterAndTakenBackOnRelease)
{
    struct Case
    {
        const char* name;
        std::function<void(RenderTexture&)> setUp;
        int64_t bytes;
    };
    // The texture has 64 * 32 = 2048 pixels. Colour and 24-bit depth take 4 bytes each, giving
    // 16384, and four samples multiply both to 65536. Mip maps add 8192 / 3 = 2730 in integer
    // division to the colour part only, so that total is 8192 + 2730 + 8192 = 19114.
    const Case cases[] = {
        {"colour and 24-bit depth", [](RenderTexture&) {}, 64 * 32 * (4 + 4)},
        {"half float, no depth",
         [](RenderTexture& t)
         {
             t.SetColorFormat(kRTFormatARGBHalf);
             t.SetDepthFormat(kDepthFormatNone);
         },
         64 * 32 * 8},
        {"four samples", [](RenderTexture& t) { t.SetAntiAliasing(4); }, 64 * 32 * 8 * 4},
        {"mip maps add a third of the colour", [](RenderTexture& t) { t.SetMipMap(true); },
         64 * 32 * 4 + 64 * 32 * 4 / 3 + 64 * 32 * 4},
        {"native depth has no colour bytes", [](RenderTexture& t) { t.SetColorFormat(kRTFormatDepth); },
         64 * 32 * 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RenderTexture* texture = MakeRenderTexture(64, 32);
        c.setUp(*texture);
        // The counter is compared as a difference, so the case does not depend on what it held
        // before.
        const int64_t before = device.frameStats.renderTextureBytes;
        ASSERT_TRUE(texture->Create());
        EXPECT_EQ(texture->GetAllocatedBytes(), c.bytes);
        EXPECT_EQ(texture->GetAllocatedMemorySize(), static_cast<size_t>(c.bytes));
        EXPECT_EQ(device.frameStats.renderTextureBytes - before, c.bytes);
        texture->Release();
        EXPECT_FALSE(texture->IsCreated());
        EXPECT_EQ(device.frameStats.renderTextureBytes, before);
    }
    GetGfxCaps().hasRenderTextureMipMaps = true;
    RenderTexture* cube = MakeRenderTexture(16, 16);
    cube->SetDimension(kTexDimCube);
    ASSERT_TRUE(cube->Create());
    // Colour counts six faces, 6144 bytes, while depth counts once, 1024 bytes, for a total of
    // 7168.
    EXPECT_EQ(cube->GetAllocatedBytes(), 16 * 16 * 4 * 6 + 16 * 16 * 4);
}

// After creation the texture can be found by its ID, and both surfaces have received the same flag
// values, colour first.
TEST_F(RenderTextureTest, ACreatedTextureIsNamedFiledAndSetUpOnTheDevice)
{
    RenderTexture* texture = MakeRenderTexture(64, 64);
    texture->SetName("target");
    texture->SetContentsNotNeeded(true);
    device.calls.clear();
    ASSERT_TRUE(texture->Create());
    EXPECT_TRUE(texture->IsCreated());
    EXPECT_EQ(TextureRegistry::Query(texture->GetTextureID()), texture);
    // The surfaces exist only after Create, so the expected text has to be built from their
    // pointers here.
    const std::string color = Text(texture->GetColorSurface());
    const std::string depth = Text(texture->GetDepthSurface());
    EXPECT_THAT(CallsOf("SetRenderSurfaceFlags"), ElementsAre("SetRenderSurfaceFlags " + color + " 2 -4",
                                                              "SetRenderSurfaceFlags " + depth + " 2 -4"));
    EXPECT_THAT(
        CallsOf("SetTextureParams"),
        ElementsAre("SetTextureParams " + std::to_string(texture->GetTextureID()) + " 2 1 1 1 0 0 0"));
    // A second creation finds the surfaces and makes nothing.
    device.calls.clear();
    EXPECT_TRUE(texture->Create());
    EXPECT_TRUE(device.calls.empty());
}

TEST_F(RenderTextureTest, AFailingSurfaceReportsAndReleasesWhatWasMade)
{
    // Only depth creation fails. The colour surface still comes from the recording base class, so
    // there is something to release when Create gives up.
    class FailingDepthDevice : public RecordingGfxDevice
    {
    public:
        RenderSurfaceBase* CreateRenderDepthSurface(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                                    uint32_t) override
        {
            return nullptr;
        }
    };
    FailingDepthDevice failing;
    // The fixture's own device stays untouched from here on; calls and memory statistics are read
    // from the failing one.
    SetGfxDevice(&failing);
    RenderTexture* texture = MakeRenderTexture(64, 64);
    ReportCapture reports;
    EXPECT_FALSE(texture->Create());
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "RenderTexture.Create failed");
    EXPECT_FALSE(texture->IsCreated());
    // Finding the name at position 0 means the last logged call starts with it, so releasing the
    // surface is the final thing the failed creation does.
    EXPECT_EQ(failing.calls.back().rfind("DeallocRenderSurface", 0), 0u);
    EXPECT_EQ(failing.frameStats.renderTextureBytes, 0);
    // The texture is destroyed while the failing device is still current. The fixture's device
    // then goes back in before the local one leaves scope.
    DestroyObjectInternal(texture);
    SetGfxDevice(&device);
}

// Unlike the refusals above, this failure is silent: Create returns false without a report or any
// device call.
TEST_F(RenderTextureTest, WithoutRenderTextureSupportNothingIsCreatedOrReported)
{
    GetGfxCaps().hasRenderTextures = false;
    RenderTexture* texture = MakeRenderTexture(64, 64);
    ReportCapture reports;
    EXPECT_FALSE(texture->Create());
    reports.ExpectNoReports();
    EXPECT_TRUE(device.calls.empty());
}

// The format lookup is reached through a service slot that StartTextures fills and StopTextures
// empties. It answers true only for the ID of a render texture; an ordinary texture's ID and an
// unknown ID both give false.
TEST_F(RenderTextureTest, TheStartedTexturesTellTheDeviceTheColourFormatOfARenderTexturesID)
{
    RenderTexture* texture = MakeRenderTexture(64, 64);
    texture->SetColorFormat(kRTFormatARGBHalf);
    ASSERT_TRUE(texture->Create());
    LoggingTexture* plain = MakeTexture();
    plain->UploadToGfxDevice();

    StartTextures();
    const TextureRenderFormats* formats = ServiceSlot<const TextureRenderFormats>::Get();
    ASSERT_NE(formats, nullptr);
    // The start value of -1 shows that the lookup really wrote the format.
    int32_t format = -1;
    EXPECT_TRUE(formats->RenderTextureFormatOf(texture->GetTextureID(), format));
    EXPECT_EQ(format, kRTFormatARGBHalf);
    EXPECT_FALSE(formats->RenderTextureFormatOf(plain->GetTextureID(), format));
    EXPECT_FALSE(formats->RenderTextureFormatOf(texture->GetTextureID() + 1000, format));
    StopTextures();
    EXPECT_EQ(ServiceSlot<const TextureRenderFormats>::Get(), nullptr);
}
