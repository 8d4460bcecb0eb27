/*
 * Tests the parts of the graphics device layer that answer without a running device: statistics,
 * capability defaults and messages, name lookups, small value types, plugin callbacks and the
 * declaration cache. Tests with several inputs run a table of rows through one function and
 * compare exact results. Two tests touch state that outlives a local object: the built-in name
 * tables, which must be built before a lookup and are freed afterwards, and the global callback
 * array, which is emptied again. The cache is driven through a small subclass that stands in for a
 * device and counts what it makes and destroys.
 */
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceStats.h"
#include "Runtime/gfx_device/RenderingPluginInterface.h"
#include "Runtime/gfx_device/VertexDeclarationCache.h"
#include "Runtime/gfx_device/opengles/CapsGLES.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

namespace
{
TEST(GfxDeviceStatsTest, ScreenBytesFollowTheScreenParameters)
{
    GfxDeviceStats stats;
    EXPECT_EQ(stats.screenBytes, 49152);
    stats.SetScreenParams(1920, 1080, 4, 4, 4, 0);
    EXPECT_EQ(stats.screenBytes, 1920 * 1080 * 12);
    // A parameter of -1 keeps its earlier value, so the three 4s stay. The last parameter
    // multiplies two of them: 4 + 4 * (4 + 4) = 36 bytes per pixel. The 0 passed above counted as
    // one, giving 4 + 8 = 12.
    stats.SetScreenParams(1920, 1080, -1, -1, -1, 4);
    EXPECT_EQ(stats.screenBytes, 1920 * 1080 * (4 + 4 * 8));
    // With -1 throughout, the multiplier 4 is kept too: 1000 pixels at 36 bytes make 36,000.
    stats.SetScreenParams(100, 10, -1, -1, -1, -1);
    EXPECT_EQ(stats.screenBytes, 100 * 10 * (4 + 4 * 8));
}

TEST(GfxDeviceStatsTest, ResetClearsCountersButKeepsScreenAndTiming)
{
    GfxDeviceStats stats;
    stats.drawCalls = 5;
    stats.setPassCalls = 2;
    // The reserved slots count as counters and are cleared with them, whereas the frame time and
    // the render texture bytes describe state that lasts beyond a reset.
    stats.reserved[7] = 9;
    stats.frameTime = 0.5f;
    stats.renderTextureBytes = 77;
    stats.ResetCounters();
    EXPECT_EQ(stats.drawCalls, 0);
    EXPECT_EQ(stats.setPassCalls, 0);
    EXPECT_EQ(stats.reserved[7], 0);
    EXPECT_EQ(stats.frameTime, 0.5f);
    EXPECT_EQ(stats.renderTextureBytes, 77);
}

TEST(GfxDeviceCreationTest, ShellApisMapToRendererKinds)
{
    EXPECT_EQ(RendererKindForShellApi(2), 8);
    EXPECT_EQ(RendererKindForShellApi(3), 11);
    EXPECT_EQ(RendererKindForShellApi(4), 16);
    EXPECT_EQ(RendererKindForShellApi(7), 4);
    // No device without the shell's Metal device, nor for an unknown kind.
    EXPECT_EQ(CreateRealGfxDevice(16), nullptr);
    EXPECT_EQ(CreateRealGfxDevice(4), nullptr);
}

TEST(GfxDeviceCreationTest, ApiRequirementMessages)
{
    struct Case
    {
        int32_t kind, level, major, minor;
        const char* message;
    };
    // An empty message means the requirement is met. For kind 11 the level picks the version:
    // level 2 needs 3.0 and level 3 needs 3.1, so a 3.0 context passes the one and fails the
    // other. A major version of 0 gets a text of its own that names no version found. Kind 16
    // passes even with every number at 0.
    const Case cases[] = {
        {11, 2, 3, 0, ""},
        {11, 2, 2, 0,
         "OpenGL ES 3.0 is required. Your GPU (gpu) or OpenGL ES drivers only supports OpenGL 2.0"},
        {11, 2, 0, 0, "Your GPU (gpu) or driver doesn't support OpenGL ES 3"},
        {8, 1, 1, 9,
         "OpenGL ES 2.0 is required. Your GPU (gpu) or OpenGL ES drivers only supports OpenGL 1.9"},
        {8, 1, 2, 0, ""},
        {11, 3, 3, 0,
         "OpenGL ES 3.1 is required. Your GPU (gpu) or OpenGL ES drivers only supports OpenGL 3.0"},
        {17, 6, 3, 1, "OpenGL 3.2 is required. Your GPU (gpu) or OpenGL drivers only supports OpenGL 3.1"},
        {16, 0, 0, 0, ""},
    };
    for (const Case& c : cases)
    {
        // Each row starts from fresh caps, so no value set for an earlier row can affect a later
        // one.
        GfxCaps caps;
        caps.rendererString = "gpu";
        caps.gles.apiLevel = c.level;
        caps.gles.glMajorVersion = c.major;
        caps.gles.glMinorVersion = c.minor;
        EXPECT_EQ(GetGfxApiRequirementMessage(c.kind, caps), c.message) << c.kind << " " << c.level;
    }
}

TEST(GfxCapsGLESTest, VersionStringsGiveTheVersionAndDriverTexts)
{
    // The driver text is whatever follows the version number, with its inner double space kept.
    VersionTextsGLES texts = ParseVersionStringGLES("OpenGL ES 3.0 Vendor  build 12");
    EXPECT_EQ(texts.versionFromString, 3);
    EXPECT_EQ(texts.driverVersionString, "Vendor  build 12");
    EXPECT_EQ(texts.fullVersionString, "OpenGL ES 3.0 Vendor  build 12");

    // Without the "OpenGL ES" prefix no version is read, even though the text is a number. The
    // result is 0, the driver text becomes "n/a", and the full text gains "OpenGL " in front.
    texts = ParseVersionStringGLES("3.0");
    EXPECT_EQ(texts.versionFromString, 0);
    EXPECT_EQ(texts.driverVersionString, "n/a");
    EXPECT_EQ(texts.fullVersionString, "OpenGL 3.0");
}

TEST(GfxCapsTest, DefaultsBeforeAnyDevice)
{
    const GfxCaps caps;
    EXPECT_EQ(caps.shaderLevel, 20);
    EXPECT_EQ(caps.maxRenderBufferSize, 128);
    // A bare GfxCaps is not all zeros: some formats start out supported, and the sample limit
    // below is 1, not 0.
    EXPECT_TRUE(caps.textureFormatSupport[21]);
    EXPECT_FALSE(caps.textureFormatSupport[22]);
    EXPECT_TRUE(caps.renderTextureFormatSupport[7]);
    EXPECT_TRUE(caps.renderTextureFormatSupport[9]);
    EXPECT_FALSE(caps.renderTextureFormatSupport[0]);
    EXPECT_EQ(caps.gles.maxSamples, 1);
}

TEST(BuiltinShaderValuesTest, NamesAndAliasesFindTheirValues)
{
    // The lookups read tables that exist only between this call and the free at the end of the
    // test.
    BuildBuiltinValueNameTables();
    struct Case
    {
        bool (*lookup)(const char*, int32_t&);
        const char* name;
        int32_t index;
    };
    // Several names may lead to one value: both shadow matrix names give 5. An index is only
    // meaningful together with its lookup function, since 5 is also the index of a different
    // matrix in another table.
    const Case found[] = {
        {&LookupBuiltinFrameMatrixName, "oxlen_World2Shadow0", 5},
        {&LookupBuiltinFrameMatrixName, "_World2Shadow", 5},
        {&LookupBuiltinFrameMatrixName, "oxlen_CameraInvProjection", 16},
        {&LookupBuiltinVectorName, "glstate_light2_position", 10},
        {&LookupBuiltinVectorName, "_ProjectionParams", 38},
        {&LookupBuiltinVectorName, "oxlen_LODFade", 60},
        {&LookupBuiltinVectorName, "oxlen_SpecCube1_ProbePosition", 115},
        {&LookupBuiltinMatrixName, "glstate_matrix_invtrans_modelview0", 5},
        {&LookupBuiltinTextureName, "_PlanarReflectionTex2", 23},
    };
    for (const Case& c : found)
    {
        // No row expects -1, so a lookup that returns true without writing the index still fails
        // the comparison.
        int32_t index = -1;
        EXPECT_TRUE(c.lookup(c.name, index)) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
    }
    int32_t index = -1;
    EXPECT_FALSE(LookupBuiltinVectorName("_MainTex", index));
    // Lookups are case sensitive: the same name in its proper case is found at 38 above.
    EXPECT_FALSE(LookupBuiltinVectorName("_projectionparams", index));
    EXPECT_STREQ(GetBuiltinVectorName(115), "oxlen_SpecCube1_ProbePosition");
    EXPECT_EQ(GetBuiltinVectorName(116), nullptr);

    BuiltinMatrixParamSlots slots;
    // The name chooses the slot and the arguments fill it: location 7 is stored at index 2. A name
    // without a slot is refused with false.
    EXPECT_TRUE(SetBuiltinMatrixParamSlot(slots, "_Object2World", 7, 4, 4, 0));
    EXPECT_EQ(slots.params[2].location, 7);
    EXPECT_FALSE(SetBuiltinMatrixParamSlot(slots, "oxlen_MatrixV", 9, 4, 4, 0));
    FreeBuiltinValueNameTables();
    // This name was found before the tables were freed; afterwards the lookup simply answers
    // false.
    EXPECT_FALSE(LookupBuiltinVectorName("_ProjectionParams", index));
}

TEST(BuiltinShaderValuesTest, LightPositionsStartAtOne)
{
    const BuiltinShaderValueBlock block;
    // Indices 8 to 15 are the light positions, in line with light 2 being found at 10 in the name
    // test. Checking 7 and 16 as well pins both ends of the range.
    EXPECT_EQ(block.vectors[7].x, 0.0f);
    EXPECT_EQ(block.vectors[8].x, 1.0f);
    EXPECT_EQ(block.vectors[15].x, 1.0f);
    EXPECT_EQ(block.vectors[16].x, 0.0f);
    EXPECT_EQ(block.textures[0].expectedDimension, 5);
    EXPECT_EQ(block.textures[0].textureID, 0u);
}

TEST(VertexChannelsTest, ChannelNamesInAnyCase)
{
    EXPECT_EQ(VertexChannelFromName("TEXCOORD2"), 5);
    EXPECT_EQ(VertexChannelFromName("texcoord2"), 5);
    EXPECT_EQ(VertexChannelFromName("Tangent"), 7);
    EXPECT_EQ(VertexChannelFromName("TEXCOORD4"), -1);

    VertexInputMap map;
    // Set takes the channel first and the input second. An input of -1 records the channel without
    // an input: channelMask becomes 8 + 32 = 40, while inputMask holds only bit 4.
    map.Set(3, 4);
    map.Set(5, -1);
    EXPECT_EQ(map.inputMask, 1u << 4);
    EXPECT_EQ(map.channelMask, (1u << 3) | (1u << 5));
    EXPECT_EQ(map.channels[4], 3);
    map.Clear();
    EXPECT_EQ(map.inputMask, 0u);
    // An unused input reads -1 because 0 is itself a valid channel.
    EXPECT_EQ(map.channels[4], -1);
}

TEST(FlipRectYTest, OriginMovesToTheTop)
{
    // The new y is 100 - (y + height): 100 - 30 = 70 in the first row. In the second, 100 - 110 =
    // -10 lies outside, so y becomes 0 and the height loses those 10. A rectangle of full height
    // stays as it is.
    const std::pair<RectInt, RectInt> cases[] = {
        {{0, 10, 100, 20}, {0, 70, 100, 20}},
        {{0, 90, 100, 20}, {0, 0, 100, 10}},
        {{5, 0, 10, 100}, {5, 0, 10, 100}},
    };
    for (const auto& [input, expected] : cases)
    {
        RectInt rect = input;
        FlipRectY(rect, 100);
        EXPECT_EQ(rect.x, expected.x) << input.y;
        EXPECT_EQ(rect.y, expected.y) << input.y;
        EXPECT_EQ(rect.width, expected.width) << input.y;
        EXPECT_EQ(rect.height, expected.height) << input.y;
    }
}

TEST(RenderingPluginInterfaceTest, DeviceEventCallbacksKeepTheirOrderAndAreBounded)
{
    // Static, because a lambda can become a plain function pointer only if it captures nothing.
    static std::vector<int32_t> s_Calls;
    using Callback = void (*)(int32_t);
    Callback first = [](int32_t) { s_Calls.push_back(1); };
    Callback second = [](int32_t) { s_Calls.push_back(2); };
    Callback third = [](int32_t) { s_Calls.push_back(3); };
    RenderingPluginInterface& plugins = GetRenderingPluginInterface();
    EXPECT_EQ(plugins.GetRenderer(), 4);
    plugins.RegisterDeviceEventCallback(first);
    plugins.RegisterDeviceEventCallback(second);
    plugins.RegisterDeviceEventCallback(third);
    plugins.UnregisterDeviceEventCallback(second);
    GetGlobalCallbacks().Run(kGfxDeviceEventCallbacks, 0);
    EXPECT_EQ(s_Calls, (std::vector<int32_t>{1, 3}));

    ReportCapture reports;
    // The loop registers 31 times. Two callbacks are already held, so 30 fit up to the limit of 32
    // and the last one is refused, which gives exactly one report.
    for (int32_t extra = 2; extra < 33; ++extra)
        plugins.RegisterDeviceEventCallback(first);
    EXPECT_EQ(GetGlobalCallbacks().GetArray(kGfxDeviceEventCallbacks.index).GetCount(), 32u);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "Callback registration failed. Increase kMaxCallback.");
    // The full array holds the first callback 31 times and the third once; each removal finds its function.
    for (int32_t copy = 0; copy < 31; ++copy)
        plugins.UnregisterDeviceEventCallback(first);
    // The array is global, so anything left here would still be registered when later tests run.
    plugins.UnregisterDeviceEventCallback(third);
    EXPECT_EQ(GetGlobalCallbacks().GetArray(kGfxDeviceEventCallbacks.index).GetCount(), 0u);
}

// Declarations are numbered in the order they are made; a layout with dimension 9 gets none.
class CountingDeclarationCache : public VertexDeclarationCache
{
public:
    std::vector<uintptr_t> destroyed;

protected:
    VertexDeclaration* CreateVertexDeclaration(const ChannelLayout& layout) override
    {
        ++m_Made;
        // The number serves as a distinct pointer value and is never dereferenced. Counting starts
        // at 1, so only a refused layout gives null.
        return layout[0].dimension == 9 ? nullptr : reinterpret_cast<VertexDeclaration*>(m_Made);
    }
    void DestroyVertexDeclaration(VertexDeclaration* declaration) override
    {
        destroyed.push_back(reinterpret_cast<uintptr_t>(declaration));
    }

private:
    uintptr_t m_Made = 0;
};

TEST(VertexDeclarationCacheTest, OneDeclarationPerLayoutUntilCleared)
{
    CountingDeclarationCache cache;
    ChannelLayout positions{};
    positions[0] = {0, 0, 0, 3};
    ChannelLayout withNormals = positions;
    withNormals[1] = {0, 12, 0, 3};
    ChannelLayout refused{};
    refused[0].dimension = 9;

    VertexDeclaration* first = cache.GetVertexDeclaration(positions);
    EXPECT_EQ(cache.GetVertexDeclaration(positions), first);
    EXPECT_NE(cache.GetVertexDeclaration(withNormals), first);
    EXPECT_EQ(cache.GetVertexDeclaration(refused), nullptr);
    // A refusal is cached like a declaration: asking again adds no entry, and the size below is 3
    // with the null included.
    EXPECT_EQ(cache.GetVertexDeclaration(refused), nullptr);
    EXPECT_EQ(cache.Size(), 3u);
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    // The null entry is handed to DestroyVertexDeclaration too, so an override has to accept null.
    EXPECT_EQ(cache.destroyed.size(), 3u);
}
} // namespace
