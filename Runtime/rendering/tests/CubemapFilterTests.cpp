/*
 * Runs the cube face drawing, the blend and the convolution against a recording device and doubles
 * for the texture, shader and property name services, then compares the logged calls as text. The
 * fixture installs the doubles before a test body runs and sets up three cubes; handles 11 and 12
 * of the first two reappear in the sent values. A drawn face leaves traces that the tests match by
 * position: a SetActive call, a string in sentValues and four entries in depths. Six faces make a
 * full level pass, so sentValues at multiples of six show where each pass starts.
 */
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/rendering/cubemaps/CubeFaceDrawing.h"
#include "Runtime/rendering/cubemaps/CubeFilterPass.h"
#include "Runtime/rendering/cubemaps/CubemapFilters.h"
#include "Runtime/testsupport/gfx_device/InterningPropertyNames.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"
#include "Runtime/testsupport/rendering/RenderingServiceDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace
{
// A recording device that keeps the per-draw values sent before each face and the depth of its quads.
class FilterDevice : public RecordingGfxDevice
{
public:
    void SetShaderProperties(const ShaderPropertyList& properties) override
    {
        RecordingGfxDevice::SetShaderProperties(properties);
        std::string values;
        for (int32_t index = 0; index < properties.count; ++index)
        {
            const ShaderPropertyEntry& entry = properties.entries[index];
            // valueIndex picks a raw 32-bit word from the shared value array. A texture's word
            // prints as an integer, as in tex11; any other word has its bits reinterpreted as a
            // float, so 0x3F800000 prints as 1. Just the first word of an entry is read.
            const uint32_t value = properties.values[entry.valueIndex];
            char text[48];
            if (entry.textureDimension != 0)
                std::snprintf(text, sizeof(text), " tex%u", value);
            else
                std::snprintf(text, sizeof(text), " %g", static_cast<double>(std::bit_cast<float>(value)));
            values += text;
        }
        sentValues.push_back(values);
    }
    void ImmediateVertex(float x, float y, float z) override
    {
        RecordingGfxDevice::ImmediateVertex(x, y, z);
        depths.push_back(z);
    }

    std::vector<std::string> sentValues;
    // One entry per corner, so the corners of face n start at index n * 4.
    std::vector<float> depths;
};

class CubemapFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetGfxCaps();
        // Cubes 1 and 2 are 8 pixels wide, which allows levels 0 to 3 of 8, 4, 2 and 1 pixels.
        // Cube 3, the blend's destination, is 4 wide and has levels 0 to 2.
        textures.textures[1] = {11, 8, 8};
        textures.textures[2] = {12, 8, 8};
        textures.textures[3] = {13, 4, 4};
        textures.textures[3].mipCount = 3;
    }
    void TearDown() override { ResetGfxCaps(); }

    // The calls of the device whose name starts with the text.
    std::vector<std::string> CallsStartingWith(const std::string& text) const
    {
        std::vector<std::string> found;
        for (const std::string& call : device.calls)
            if (call.rfind(text, 0) == 0)
                found.push_back(call);
        return found;
    }

    FilterDevice device;
    InterningPropertyNames propertyNames;
    // Each scoped installer is declared after the double it points at. Members are destroyed in
    // reverse order, so the installer goes first and the service slot does not outlive its double.
    ScopedService<PropertyNameIds> installedPropertyNames{&propertyNames};
    FakeTextureServices textures;
    ScopedPipelineTextureServices installedTextures{&textures};
    FakeShaderServices shaders{{"Hidden/CubeBlend", "Hidden/CubeCopy", "Hidden/CubeBlur"}};
    ScopedMaterialsAndShadersServices installedShaders{&shaders};
};

TEST_F(CubemapFilterTest, AFaceIsOneQuadOfItsCornerDirectionsAtTheDepth)
{
    std::string blend = "Hidden/CubeBlend";
    // The shader double works with names, so the address of a string is passed as the material.
    // The string has to outlive the pass, and nothing may use the reference as a real Material.
    CubeFilterPass pass(*reinterpret_cast<Material*>(&blend));
    ASSERT_TRUE(pass.SetPass());
    GetGfxCaps().defaultStoreSurfaces = true;
    // Target 3, level 2, face 4, depth 0.5. Face 4 looks along +z, so its four corner directions
    // have z = 1 while x and y run over -1 and 1.
    DrawCubeFace(device, pass, 3, 2, 4, 0.5f);
    EXPECT_THAT(textures.calls, ElementsAre("SetActive 3 2 4"));
    EXPECT_THAT(CallsStartingWith("Clear"), ElementsAre("Clear 1 1 0 0 0 1 0"));
    EXPECT_THAT(CallsStartingWith("Immediate"),
                ElementsAre("ImmediateBegin 2 " + RecordingGfxDevice::Text(&shaders.channels),
                            "ImmediateTexCoord 0 -1 1 1", "ImmediateVertex 0 0 0.5",
                            "ImmediateTexCoord 0 -1 -1 1", "ImmediateVertex 0 1 0.5",
                            "ImmediateTexCoord 0 1 -1 1", "ImmediateVertex 1 1 0.5",
                            "ImmediateTexCoord 0 1 1 1", "ImmediateVertex 1 0 0.5", "ImmediateEnd"));

    // Devices that load what a surface held clear nothing.
    GetGfxCaps().defaultStoreSurfaces = false;
    // Without this the Clear of the first draw would still be in the log and the check for none
    // would fail.
    device.calls.clear();
    DrawCubeFace(device, pass, 3, 0, 0, 0.5f);
    EXPECT_THAT(CallsStartingWith("Clear"), IsEmpty());
}

TEST_F(CubemapFilterTest, BlendingDrawsEveryFaceOfEveryLevelAtOneDepth)
{
    // The weight 1.5 is above the range and arrives at the shader clamped to 1. The number after
    // it is the level being drawn.
    ASSERT_TRUE(BlendCubemaps(device, 1, 2, 3, 1.5f));
    EXPECT_THAT(shaders.calls, ElementsAre("SetPass Hidden/CubeBlend 0"));
    // The destination is 4 pixels wide: levels 0, 1 and 2, six faces each, then the back buffer.
    ASSERT_EQ(textures.calls.size(), 19u);
    EXPECT_EQ(textures.calls[0], "SetActive 3 0 0");
    EXPECT_EQ(textures.calls[17], "SetActive 3 2 5");
    EXPECT_EQ(textures.calls[18], "SetActive 0 0 -1");
    EXPECT_EQ(device.depths, std::vector<float>(18 * 4, kCubeFilterFirstDepth));
    EXPECT_EQ(device.sentValues.front(), " tex11 tex12 1 0");
    EXPECT_EQ(device.sentValues.back(), " tex11 tex12 1 2");

    FakeShaderServices withoutBlend;
    // Replaces the fixture's shader service for the rest of the test with one that knows no
    // shaders, so the blend has no material and reports false.
    ScopedMaterialsAndShadersServices missing(&withoutBlend);
    EXPECT_FALSE(BlendCubemaps(device, 1, 2, 3, 0.5f));
}

TEST_F(CubemapFilterTest, BlendingDrawsOnlyTheLevelsTheDestinationHas)
{
    // Four pixels wide but without mip levels: level 0's six faces, then the back buffer.
    textures.textures[3].mipCount = 1;
    // The width alone would allow three levels; the mip count of 1 is the smaller bound and wins,
    // giving 6 faces + 1 back buffer = 7 calls.
    ASSERT_TRUE(BlendCubemaps(device, 1, 2, 3, 0.5f));
    ASSERT_EQ(textures.calls.size(), 7u);
    EXPECT_EQ(textures.calls[5], "SetActive 3 0 5");
    EXPECT_EQ(textures.calls[6], "SetActive 0 0 -1");
    EXPECT_EQ(device.sentValues.back(), " tex11 tex12 0.5 0");
}

TEST_F(CubemapFilterTest, ConvolutionFailsWithoutItsCubesOrShaders)
{
    // Texture 99 is not known to the double. Both failures must come before the device is touched,
    // which the empty call log at the end checks for the two together.
    EXPECT_EQ(ConvolveCubemap(device, 1, 99, false, 63, 1, -1, true), kConvolveFailed);
    FakeShaderServices withoutBlur{{"Hidden/CubeCopy"}};
    ScopedMaterialsAndShadersServices missing(&withoutBlur);
    EXPECT_EQ(ConvolveCubemap(device, 1, 2, false, 63, 1, -1, true), kConvolveFailed);
    EXPECT_THAT(device.calls, IsEmpty());
}

TEST_F(CubemapFilterTest, AFinishedConvolutionBlursTheChainAndCopiesRoughnessLevels)
{
    // A translation makes the device's projection differ from identity, so putting back a default
    // matrix instead of the saved one would show in the last check.
    device.answers.projectionMatrix.SetTranslation(Vector3f(1, 2, 3));
    EXPECT_EQ(ConvolveCubemap(device, 1, 2, false, 63, 1, -1, true), kConvolveComplete);

    // Blur into levels 1 (scratch), 2 (source), 3 (scratch); the scratch gets levels 0 and 2 from the source;
    // the source levels 1 to 3 from the scratch's chain: 8 level passes of six faces.
    const size_t faces = 8 * 6;
    // This must be an ASSERT: the loop and the fixed indices below read up to face 47. The depth
    // keeps falling across passes, so the first face of the second pass lies 6 / 65536 below the
    // start.
    ASSERT_EQ(device.depths.size(), faces * 4);
    for (size_t face = 0; face < faces; ++face)
        EXPECT_FLOAT_EQ(device.depths[face * 4], kCubeFilterFirstDepth - static_cast<float>(face) / 65536.0f);
    // The blur alternates between the cubes, each pass reading the level the one before wrote:
    // source level 0, scratch level 1, source level 2. The texture is the cube read from and the
    // last number its level.
    EXPECT_EQ(device.sentValues[0], " tex11 0.25 1 3 0");
    EXPECT_EQ(device.sentValues[6], " tex12 0.5 1 3 1");
    EXPECT_EQ(device.sentValues[12], " tex11 1 1 3 2");
    // The blur left the scratch with levels 1 and 3 only. The fractional levels sampled next, such
    // as 0.54 between 0 and 1, need both neighbours, so levels 0 and 2 are copied in first.
    EXPECT_EQ(device.sentValues[18], " tex11 0");
    EXPECT_EQ(device.sentValues[24], " tex11 2");
    // Output level k of 3 samples (k / 3)^1.5 x 16: level 1 at v 3.08, level 2 at 8.71; level 3 is one pixel.
    EXPECT_EQ(device.sentValues[30], " tex12 0.539601");
    EXPECT_EQ(device.sentValues[36], " tex12 2.08866");
    EXPECT_EQ(device.sentValues[42], " tex12 7");
    EXPECT_EQ(textures.calls.front(), "SetFilterMode 1 0");
    EXPECT_EQ(textures.calls[1], "SetFilterMode 2 0");
    EXPECT_THAT(std::vector<std::string>(textures.calls.end() - 2, textures.calls.end()),
                ElementsAre("SetActive 0 0 -1", "SetFilterMode 1 2"));
    EXPECT_THAT(CallsStartingWith("BeginFrame"), ElementsAre("BeginFrame"));
    EXPECT_THAT(CallsStartingWith("EndFrame"), ElementsAre("EndFrame"));
    // The device's matrices are back as they were.
    EXPECT_EQ(CallsStartingWith("SetProjectionMatrix").back(),
              "SetProjectionMatrix 1,0,0,0,0,1,0,0,0,0,1,0,1,2,3,1");
}

TEST_F(CubemapFilterTest, OnlyTheCallThatDoesTheLastFaceCompletes)
{
    struct Case
    {
        // In these cases the result depends on bit 5, the last face: 0x20 and 0x3F have it and
        // complete, 0x1F lacks it. The finish flag does not change the result.
        uint32_t faceMask;
        bool finish;
        ConvolveResult result;
    } cases[] = {
        {0x1F, true, kConvolveIncomplete},
        {0x20, true, kConvolveComplete},
        {0x3F, false, kConvolveComplete},
        {0x1F, false, kConvolveIncomplete},
    };
    for (const Case& c : cases)
    {
        textures.calls.clear();
        EXPECT_EQ(ConvolveCubemap(device, 1, 2, false, c.faceMask, 1, -1, c.finish), c.result) << c.faceMask;
        // Comparing two booleans checks both directions: the source's filter mode is set back as
        // the last call on completion, and is not when faces remain.
        EXPECT_EQ(textures.calls.back() == "SetFilterMode 1 2", c.result == kConvolveComplete) << c.faceMask;
    }
    // Without finishing, levels 1 and 3 of the scratch go back into the source: level 3 is one pixel.
    device.sentValues.clear();
    // One face in the mask means one string per pass: three for the blur, two for the copies.
    // Level 2 needs no copy because the blur wrote it into the source itself.
    ConvolveCubemap(device, 1, 2, false, 0x01, 1, -1, false);
    EXPECT_THAT(device.sentValues, ElementsAre(" tex11 0.25 1 3 0", " tex12 0.5 1 3 1", " tex11 1 1 3 2",
                                               " tex12 1", " tex12 3"));
}
} // namespace
