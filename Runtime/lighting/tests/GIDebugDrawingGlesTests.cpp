/*
 * Draws with the GI debug shaders on a real graphics device and compares single pixels with
 * expected colours. SetUp loads the shader texts into a script mapper, puts that mapper in its
 * manager slot and prepares a small cleared target. The one test then walks a table of cases: it
 * clears the target, runs a case's draw function and reads back the pixels the case lists. It
 * needs a display, and the expected values hold for the gamma colour space.
 */
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/lighting/gi/GIDebugDrawing.h"
#include "Runtime/lighting/gi/GITextureReadBack.h"
#include "Runtime/lighting/tests/LightingGlesFixture.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/RequireDisplay.h"
#include "Runtime/textures/Texture2D.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The expected pixel places below are worked out for this size and have to change with it.
constexpr int32_t kFrameSide = 10;
using Rgba = std::array<int32_t, 4>;
constexpr Rgba kCleared{0, 0, 0, 0};

// The three debug shaders read from their built-in texts under their names, drawn into a 10 x 10 target
// cleared to transparent black, gamma colour space.
class GIDebugDrawingGlesTest : public LightingGlesTest
{
protected:
    void SetUp() override
    {
        LightingGlesTest::SetUp();
        // Without a device there is nothing to draw on, so the rest is left out; the test asks
        // IsReady itself before it goes on.
        if (!IsReady())
            return;
        mapper = Produce<ScriptMapper>();
        SetManagerInSlot(kScriptMapperSlot, mapper);
        for (const auto& [file, name] : {std::pair{"GIDebug-TextureUV", "Hidden/GIDebug/TextureUV"},
                                         {"GIDebug-UV1sAsPositions", "Hidden/GIDebug/UV1sAsPositions"},
                                         {"Unlit-Color", "Unlit/Color"}})
        {
            std::ifstream stream(std::string(OXLEN_BUILTIN_SHADER_FOLDER) + "/" + file + ".shader",
                                 std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
            Shader* shader = Produce<Shader>();
            // An EXPECT does not stop SetUp, so a shader that fails to parse is named here and the
            // others still load.
            EXPECT_TRUE(shader->SetScript(text.c_str(), false)) << file;
            mapper->AddShader(shader, name);
        }
        MakeRenderTarget(kFrameSide, kFrameSide);
        device->SetViewport({0, 0, kFrameSide, kFrameSide});
        device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
    }
    void TearDown() override
    {
        // The slot is emptied before the base class tears down, so that it doesn't keep a pointer
        // to this test's mapper.
        if (device != nullptr)
            SetManagerInSlot(kScriptMapperSlot, nullptr);
        LightingGlesTest::TearDown();
    }
    void RegisterMoreClasses() override { RegisterScriptMapperClass(); }

    // 2 x 2 point-sampled texels at alpha 0.2: red 0.6, green 0.6 beside it, blue 0.6 above, grey 0.6 at the
    // far corner.
    Texture2D& GITexture()
    {
        Texture2D& texture = *Produce<Texture2D>();
        texture.Reset();
        EXPECT_TRUE(texture.InitTexture(2, 2, kTexFormatRGBA32, 0, 1, 1, 0));
        // 153 is 0.6 * 255 and 51 is 0.2 * 255. Red and green make up the first row, which is the
        // lower one on screen, blue and grey the second.
        const uint8_t texels[16] = {153, 0, 0, 51, 0, 153, 0, 51, 0, 0, 153, 51, 153, 153, 153, 51};
        std::copy(std::begin(texels), std::end(texels), texture.GetWritableImageData(0));
        // Point sampling gives each pixel the colour of one texel; blended neighbours would not
        // match the expected values.
        texture.SetFilterMode(0);
        texture.SetWrapMode(1);
        texture.ApplyWithoutMipMaps();
        return texture;
    }

    Rgba PixelAt(int32_t x, int32_t y)
    {
        std::array<uint8_t, 4> pixel = {};
        device->CaptureScreenshot(x, y, 1, 1, pixel.data());
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }

    ScriptMapper* mapper = nullptr;
};

// One row of the test table: a label for failure messages, the call that draws, and the places to
// look at with their colours. Pixels that aren't listed aren't checked.
struct DebugDrawCase
{
    const char* what;
    std::function<void(GfxDevice&, Texture2D&)> draw;
    std::vector<std::pair<std::pair<int32_t, int32_t>, Rgba>> pixels;
};

void DrawChartOverlayOverTheLeftHalf(GfxDevice& device, Texture2D&)
{
    const VertexInputMap* channels = nullptr;
    // The scale of 0.5 and 1 with no offset squeezes u from 0..1 into the left half, so columns 0
    // to 4 turn green and column 5 stays clear. The call also fills in the channels that
    // ImmediateBegin needs.
    ASSERT_NE(SetupUV1sAsPositionsMaterial(ColorRGBA(0.0f, 1.0f, 0.0f, 1.0f),
                                           Vector4f(0.5f, 1.0f, 0.0f, 0.0f), kGIChartsRealtime, &channels),
              nullptr);
    // The positions are far outside the view: only the second coordinates place the quad.
    device.ImmediateBegin(kPrimitiveQuads, channels);
    for (const auto& [u, v] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}})
    {
        // The coordinate has to be set before the vertex, which picks up the current one.
        device.ImmediateTexCoordAll(u, v, 0.0f);
        device.ImmediateVertex(50.0f, 50.0f, 0.0f);
    }
    device.ImmediateEnd();
}
} // namespace

TEST_F(GIDebugDrawingGlesTest, EachDebugShaderDrawsItsPixels)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    constexpr Rgba kOrangeFrame{242, 184, 68, 255};
    // Irradiance: 5 x alpha x colour = 0.6, then raised to 2.2 for the gamma frame.
    constexpr int32_t kDecoded = 83;
    // The frame spans pixels 4 to 7 both ways, with the 2 x 2 texture at 5 and 6 inside it, so 3
    // and 8 stay clear. The result is opaque although the texels have an alpha of 51. For
    // irradiance, 0.6 to the power of 2.2 is about 0.325, which times 255 gives 83.
    const DebugDrawCase cases[] = {
        {"an albedo texture at its own size in the orange frame",
         [](GfxDevice&, Texture2D& texture)
         { DrawGITextureDebugView(&texture, kGIChartsNone, nullptr, kGITextureAlbedo, 0.0f); },
         {{{4, 4}, kOrangeFrame},
          {{7, 7}, kOrangeFrame},
          {{5, 5}, {153, 0, 0, 255}},
          {{6, 5}, {0, 153, 0, 255}},
          {{5, 6}, {0, 0, 153, 255}},
          {{6, 6}, {153, 153, 153, 255}},
          {{3, 3}, kCleared},
          {{8, 8}, kCleared}}},
        {"an irradiance texture decoded and made linear",
         [](GfxDevice&, Texture2D& texture)
         { DrawGITextureDebugView(&texture, kGIChartsNone, nullptr, kGITextureIrradiance, 0.0f); },
         {{{5, 5}, {kDecoded, 0, 0, 255}}, {{6, 6}, {kDecoded, kDecoded, kDecoded, 255}}}},
        {"the chart overlay at its second coordinates",
         DrawChartOverlayOverTheLeftHalf,
         {{{0, 0}, {0, 255, 0, 255}}, {{4, 9}, {0, 255, 0, 255}}, {{5, 0}, kCleared}, {{9, 9}, kCleared}}},
    };
    Texture2D& texture = GITexture();
    for (const DebugDrawCase& drawCase : cases)
    {
        SCOPED_TRACE(drawCase.what);
        device->SetViewport({0, 0, kFrameSide, kFrameSide});
        // Cleared for each case, so that what an earlier case drew can't pass for this one's
        // result.
        device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
        drawCase.draw(*device, texture);
        for (const auto& [place, expected] : drawCase.pixels)
        {
            // Two steps of 255 are allowed for each channel, which leaves room for rounding in the
            // shader and the target.
            const Rgba pixel = PixelAt(place.first, place.second);
            for (size_t channel = 0; channel < 4; ++channel)
                EXPECT_NEAR(pixel[channel], expected[channel], 2)
                    << "at (" << place.first << ", " << place.second << ") channel " << channel;
        }
    }
}
