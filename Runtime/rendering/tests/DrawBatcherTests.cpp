/*
 * Checks when DrawBatcher holds draws back, when it sends them, and how the helpers around it fill
 * LOD fade, spherical harmonics, reflection probe and lightmap values. Values put in the batcher's
 * property list reach the device only with a later draw, so tests issue a RenderSingle and then
 * read what the recording device kept. Other helpers write straight to keywords, global vectors or
 * built-in textures, which the shader fake holds. The closing tests cover the render loop's
 * built-in texture table and compare its index constants with the device's name tables.
 */
#include "Runtime/rendering/loop/BuiltinKeywords.h"
#include "Runtime/rendering/loop/BuiltinValueIndices.h"
#include "Runtime/rendering/loop/DrawBatcher.h"
#include "Runtime/rendering/loop/PerObjectShaderValues.h"
#include "Runtime/rendering/loop/ReflectionProbeBlend.h"
#include "Runtime/rendering/tests/RenderLoopFixture.h"
#include "Runtime/testsupport/FakeColorSpaceSources.h"
#include "Runtime/testsupport/rendering/NullRenderingServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <utility>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

namespace
{
// A recording device that keeps the values of every per-draw property list it is sent ("v63 3 1 2 -6",
// "t19 4:7": built-in index and vector, or dimension and texture).
class PropertyDevice : public RecordingGfxDevice
{
public:
    // The entries are turned into text during the call, so the tests need nothing from the list's
    // storage afterwards. The base class still records the call itself.
    void SetShaderProperties(const ShaderPropertyList& properties) override
    {
        RecordingGfxDevice::SetShaderProperties(properties);
        std::vector<std::string> values;
        for (int32_t index = 0; index < properties.count; ++index)
        {
            const ShaderPropertyEntry& entry = properties.entries[index];
            // The value index counts 32-bit words, not entries: a vector takes four words read as
            // floats, and a texture's ID is read from the first word.
            const uint32_t* value = properties.values + entry.valueIndex;
            // The mask drops the top two bits of the name ID, so 0x40000000 | 5 is printed as slot
            // 5.
            const uint32_t slot = static_cast<uint32_t>(entry.nameId) & 0x3FFFFFFFu;
            std::string text = (entry.textureDimension != 0 ? "t" : "v") + std::to_string(slot);
            if (entry.textureDimension != 0)
                text += " " + std::to_string(entry.textureDimension) + ":" + std::to_string(value[0]);
            else
                for (int32_t component = 0; component < 4; ++component)
                    text += " " + Number(std::bit_cast<float>(value[component]));
            values.push_back(text);
        }
        sent.push_back(values);
    }
    // The %g format prints 1 rather than 1.000000, which keeps the expected strings short. It
    // keeps six significant digits, so smaller differences do not show.
    static std::string Number(float value)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
        return text;
    }

    // One inner list per SetShaderProperties call, so the size is the number of sends.
    std::vector<std::vector<std::string>> sent;
};

class DrawBatcherTest : public RenderLoopTest
{
protected:
    // This runs after the base fixture's constructor and once propertyDevice is built, so the
    // installed pointer refers to a finished object. Tests here read propertyDevice for what was
    // sent.
    DrawBatcherTest() { SetGfxDevice(&propertyDevice); }

    TransformInfo At(float x)
    {
        TransformInfo info;
        info.worldMatrix.SetTranslation(Vector3f(x, 0.0f, 0.0f));
        return info;
    }
    ShaderPassServices::PassSetup Pass(bool batchable = true)
    {
        return ShaderPassServices::PassSetup{&shaders.channels, batchable};
    }

    PropertyDevice propertyDevice;
};

// M1 and M2 wait together until the sprite, of another renderer type, forces them out as one call.
// Single is not marked batchable, and the last M1 uses a pass that forbids batching, so neither
// joins a group. A group of one is logged as Render, and the second Flush adds nothing.
TEST_F(DrawBatcherTest, BatchableDrawsOfOnePassAndTypeGoTogetherAndAnythingElseFlushesFirst)
{
    LoopTestRenderer& mesh1 = AddRenderer("M1", {1});
    LoopTestRenderer& mesh2 = AddRenderer("M2", {1});
    LoopTestRenderer& sprite = AddRenderer("S", {1}, Vector3f(), kRendererSprite);
    LoopTestRenderer& single = AddRenderer("Single", {1});
    for (LoopTestRenderer* renderer : {&mesh1, &mesh2, &sprite})
        renderer->batchable = true;

    DrawBatcher batcher;
    batcher.Add(mesh1, At(1.0f), 0, Pass());
    batcher.Add(mesh2, At(2.0f), 0, Pass());
    EXPECT_THAT(log, IsEmpty());
    batcher.Add(sprite, At(3.0f), 0, Pass());
    EXPECT_THAT(log, ElementsAre("RenderMultiple 2"));
    batcher.Add(single, At(4.0f), 2, Pass());
    batcher.Add(mesh1, At(5.0f), 0, Pass(false));
    batcher.Flush();
    batcher.Flush();

    EXPECT_THAT(log, ElementsAre("RenderMultiple 2", "Render S 0", "Render Single 2", "Render M1 0"));
}

TEST_F(DrawBatcherTest, OnePendingDrawIsDrawnAtItsMatrixAndPerDrawValuesGoOutBeforeTheNextDraw)
{
    LoopTestRenderer& mesh = AddRenderer("M", {1});
    mesh.batchable = true;
    DrawBatcher batcher;
    batcher.Add(mesh, At(7.0f), 1, Pass());
    // The value is added after the mesh was queued, so it belongs to the next draw: the flush
    // sends no properties and the RenderSingle after it does.
    batcher.GetProperties().AddVector(0x40000000 | 5, Vector4f(1.0f, 2.0f, 3.0f, 4.0f));
    propertyDevice.calls.clear();

    batcher.Flush();
    EXPECT_THAT(log, ElementsAre("Render M 1"));
    ASSERT_FALSE(propertyDevice.calls.empty());
    // Element 12 of the matrix holds the x translation, the 7 given to At.
    EXPECT_EQ(propertyDevice.calls[0].rfind("SetWorldMatrix 1,0,0,0,0,1,0,0,0,0,1,0,7,0,0,1", 0), 0u);
    EXPECT_THAT(propertyDevice.sent, IsEmpty());

    batcher.RenderSingle(mesh, At(0.0f), 0, shaders.channels);
    EXPECT_THAT(propertyDevice.sent, ElementsAre(ElementsAre("v5 1 2 3 4")));
    // Sending empties the list, so a second draw without new values sends nothing.
    batcher.RenderSingle(mesh, At(0.0f), 0, shaders.channels);
    EXPECT_EQ(propertyDevice.sent.size(), 1u);
}

TEST_F(DrawBatcherTest, TheLODFadeSignChoosesTheKeywordAndTheDeviceTakesItsMagnitude)
{
    const struct
    {
        float fade;
        std::set<int32_t> keywords;
        float quantized;
    } cases[] = {
        {-0.5f, {kKeywordLODFadePercentage}, 0.5f},
        {0.25f, {kKeywordLODFadeCrossfade}, 0.25f},
        {0.0f, {}, 0.0f},
    };
    for (const auto& testCase : cases)
    {
        // Both fade keywords start enabled, so each row must also turn off the ones it does not
        // want. Keyword 3 has nothing to do with fading and must survive.
        shaders.enabledKeywords = {kKeywordLODFadePercentage, kKeywordLODFadeCrossfade, 3};
        ApplyLODFade(propertyDevice, testCase.fade);
        std::set<int32_t> expected = testCase.keywords;
        expected.insert(3);
        EXPECT_EQ(shaders.enabledKeywords, expected) << testCase.fade;
        EXPECT_EQ(propertyDevice.builtinValues.vectors[kBuiltinVectorLODFade].x, testCase.quantized);
    }

    SetWorldTransformSign(propertyDevice, true);
    EXPECT_EQ(propertyDevice.builtinValues.vectors[kBuiltinVectorWorldTransformParams].w, -1.0f);
    SetWorldTransformSign(propertyDevice, false);
    EXPECT_EQ(propertyDevice.builtinValues.vectors[kBuiltinVectorWorldTransformParams].w, 1.0f);
}

// Each coefficient equals its own index, so the results show where they came from. There are nine
// per colour channel. The first channel gives 3, 1, 2 and 0 - 6 = -6, then 4, 5, 3 * 6 = 18 and 7;
// the second starts at 9 and gives 9 - 15 = -6 and 3 * 15 = 45. The last vector takes 8, 17 and
// 26, one from each channel.
TEST_F(DrawBatcherTest, SphericalHarmonicsFlushTheBatchThenFillTheSevenVectors)
{
    LoopTestRenderer& mesh = AddRenderer("M", {1});
    mesh.batchable = true;
    DrawBatcher batcher;
    batcher.Add(mesh, At(0.0f), 0, Pass());
    float coefficients[27];
    for (int32_t index = 0; index < 27; ++index)
        coefficients[index] = static_cast<float>(index);

    // M was queued before the new coefficients, so it has to be drawn before they replace the old
    // ones.
    SetSHConstants(batcher, coefficients);

    EXPECT_THAT(log, ElementsAre("Render M 0"));
    const Vector4f* sh = propertyDevice.builtinValues.vectors + kBuiltinVectorSHAr;
    const Vector4f expected[7] = {{3, 1, 2, -6},    {12, 10, 11, -6}, {21, 19, 20, -6}, {4, 5, 18, 7},
                                  {13, 14, 45, 16}, {22, 23, 72, 25}, {8, 17, 26, 1}};
    for (int32_t index = 0; index < 7; ++index)
        EXPECT_EQ(sh[index], expected[index]) << index;
    batcher.RenderSingle(mesh, At(0.0f), 0, shaders.channels);
    ASSERT_EQ(propertyDevice.sent.size(), 1u);
    // The list goes channel by channel, 63 with 66, 64 with 67, 65 with 68, while the device's
    // array above is in slot order.
    EXPECT_THAT(propertyDevice.sent[0],
                ElementsAre("v63 3 1 2 -6", "v66 4 5 18 7", "v64 12 10 11 -6", "v67 13 14 45 16",
                            "v65 21 19 20 -6", "v68 22 23 72 25", "v69 8 17 26 1"));
}

TEST_F(DrawBatcherTest, ReflectionProbesAreSetCubeDecodeMinimumMaximumPosition)
{
    ReflectionProbeBlend probes;
    // Box corners are the first vector minus and plus the second: (1, 2, 3) and (1, 1, 1) give
    // minimum 0 1 2 and maximum 2 3 4. The blend of 0.25 travels in the w of the first probe's
    // minimum. The minimum is sent before the maximum although its slot, 110, is the higher one.
    probes.probes[0] = {Vector3f(1, 2, 3), Vector3f(1, 1, 1), 7, Vector4f(2, 1, 0, 0), Vector4f(1, 2, 3, 1)};
    probes.probes[1] = {Vector3f(0, 0, 0), Vector3f(2, 2, 2), 8, Vector4f(3, 1, 0, 0), Vector4f(0, 0, 0, 0)};
    probes.blend = 0.25f;
    DrawBatcher batcher;

    SetReflectionProbeValues(batcher, probes);
    batcher.RenderSingle(AddRenderer("M", {1}), At(0.0f), 0, shaders.channels);

    ASSERT_EQ(propertyDevice.sent.size(), 1u);
    EXPECT_THAT(propertyDevice.sent[0],
                ElementsAre("t19 4:7", "v108 2 1 0 0", "v110 0 1 2 0.25", "v109 2 3 4 1", "v111 1 2 3 1",
                            "t20 4:8", "v112 3 1 0 0", "v114 -2 -2 -2 1", "v113 2 2 2 1", "v115 0 0 0 0"));
    EXPECT_THAT(shaders.builtinTextures, ElementsAre(Pair(19, Pair(7, 4)), Pair(20, Pair(8, 4))));
}

TEST_F(DrawBatcherTest, LightmapIndicesChooseTheKeywordsAndTexturesWithTheDefaultEntryBeyondTheArrays)
{
    const LightmapTextureIDs lightmaps[] = {{10, 11, 12}};
    FakeLightingServices lighting;
    lighting.lightmaps.lightmaps = lightmaps;
    lighting.lightmaps.lightmapCount = 1;
    lighting.lightmaps.defaultEntry = {20, 21, 22};
    lighting.lightmaps.lightmapsMode = 2;
    // The array and the fake are declared before this scope object, so they outlive it and the
    // installed pointers stay valid until it is destroyed.
    ScopedLightingServices installed(&lighting);
    const auto indices = [](uint32_t staticIndex, uint32_t realtimeIndex)
    { return staticIndex | realtimeIndex << 16; };

    // The static index fills the low 16 bits and the realtime index the high 16. Neither 65534 nor
    // 65535 selects a lightmap here, so all three keyword groups end on their off member and no
    // texture is set.
    SetLightmapKeywordsAndTextures(GetCurrentLightmapSettings(), indices(65534, 65535));
    EXPECT_THAT(shaders.enabledKeywords, UnorderedElementsAre(kKeywordLightmapOff, kKeywordDirLightmapOff,
                                                              kKeywordDynamicLightmapOff));
    EXPECT_THAT(shaders.builtinTextures, IsEmpty());

    // Static index 0 uses the stored entry, textures 10 and 11. Realtime index 3 is past the
    // single entry and falls back to the default 20, 21 and 22. Mode 2 picks the separate
    // directional keyword.
    SetLightmapKeywordsAndTextures(GetCurrentLightmapSettings(), indices(0, 3));
    EXPECT_THAT(shaders.enabledKeywords, UnorderedElementsAre(kKeywordLightmapOn, kKeywordDirLightmapSeparate,
                                                              kKeywordDynamicLightmapOn));
    EXPECT_THAT(shaders.builtinTextures, ElementsAre(Pair(kBuiltinTextureLightmap, Pair(10, 2)),
                                                     Pair(kBuiltinTextureLightmapInd, Pair(11, 2)),
                                                     Pair(kBuiltinTextureDynamicLightmap, Pair(20, 2)),
                                                     Pair(kBuiltinTextureDynamicDirectionality, Pair(21, 2)),
                                                     Pair(kBuiltinTextureDynamicNormal, Pair(22, 2))));

    lighting.lightmaps.unstoredMode = 2;
    SetLightmapKeywordsAndTextures(GetCurrentLightmapSettings(), indices(5, 65535));
    EXPECT_THAT(shaders.enabledKeywords,
                UnorderedElementsAre(kKeywordLightmapOn, kKeywordDirLightmapOff, kKeywordDynamicLightmapOff));
    // Earlier textures remain in the fake's map, so only this slot is compared; it changes from 10
    // to the default entry's 20.
    EXPECT_EQ(shaders.builtinTextures[kBuiltinTextureLightmap], std::make_pair(20, 2));

    lighting.lightmaps.unstoredMode = 1;
    lighting.lightmaps.lightmapsMode = 1;
    SetLightmapKeywordsAndTextures(GetCurrentLightmapSettings(), indices(65535, 0));
    EXPECT_THAT(
        shaders.enabledKeywords,
        UnorderedElementsAre(kKeywordLightmapOff, kKeywordDirLightmapCombined, kKeywordDynamicLightmapOn));
}

TEST_F(DrawBatcherTest, TheRealtimeLightmapDecodeValuesFollowTheColorSpace)
{
    // Without player settings the colour space is neither gamma nor linear.
    SetLightmapHDRDecodeValues(GetCurrentLightmapSettings());
    EXPECT_EQ(shaders.globalVectors["oxlen_DynamicLightmap_HDR"], Vector4f(5.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(shaders.globalVectors["oxlen_Lightmap_HDR"], Vector4f(1.0f, 0.01f, 0.0f, 0.0f));

    FakeColorSpaceSources colorSpace;
    ServiceSlot<const ColorSpaceSources>::Install(&colorSpace);
    for (int32_t space : {kGammaColorSpace, kLinearColorSpace})
    {
        colorSpace.colorSpace = space;
        SetLightmapHDRDecodeValues(GetCurrentLightmapSettings());
        EXPECT_EQ(shaders.globalVectors["oxlen_DynamicLightmap_HDR"],
                  Vector4f(5.0f, space == kGammaColorSpace ? 0.45454547f : 1.0f, 0.0f, 0.0f));
    }
    // The slot points at a local object and must be cleared before that object is destroyed. The
    // checks above use EXPECT, which does not leave the test early, so this line is reached.
    ServiceSlot<const ColorSpaceSources>::Install(nullptr);
}

// Slot 1 reads back the active texture, 9, but the 4 stored there is still released. Slot 15
// ignores the store: it reads 0 and its 6 is never released. After the release, slot 7 reads 0
// again.
TEST_F(RenderLoopTest, TheBuiltinTextureTableReadsTheActiveTextureInSlotOneAndReleasesItsTextures)
{
    textures.activeRenderTexture = 9;
    context.SetBuiltinTexture(1, 4);
    context.SetBuiltinTexture(7, 5);
    context.SetBuiltinTexture(15, 6);
    EXPECT_EQ(context.GetBuiltinTexture(1), 9);
    EXPECT_EQ(context.GetBuiltinTexture(7), 5);
    EXPECT_EQ(context.GetBuiltinTexture(15), 0);

    context.ReleaseBuiltinTextures();
    EXPECT_THAT(textures.calls, ElementsAre("ReleaseTemporary 4", "ReleaseTemporary 5"));
    EXPECT_EQ(context.GetBuiltinTexture(7), 0);
}
} // namespace

namespace
{
TEST(RenderLoopBuiltinValues, TheLoopsIndicesAreThoseOfTheDevicesNameTables)
{
    // The lookups need the tables built first, and the same test frees them at its end.
    BuildBuiltinValueNameTables();
    // Entries written as a constant plus an offset check that neighbouring slots stay consecutive,
    // because the loop addresses them that way: SHAr + 6, for example, is the last of the seven
    // harmonics vectors.
    const std::pair<const char*, int32_t> vectors[] = {
        {"oxlen_WorldTransformParams", kBuiltinVectorWorldTransformParams},
        {"oxlen_SHAr", kBuiltinVectorSHAr},
        {"_WorldSpaceLightPos0", kBuiltinVectorWorldSpaceLightPos0},
        {"oxlen_SHC", kBuiltinVectorSHAr + 6},
        {"oxlen_SpecCube0_HDR", kBuiltinVectorSpecCube0HDR},
        {"oxlen_SpecCube0_BoxMin", kBuiltinVectorSpecCube0HDR + 2},
        {"oxlen_SpecCube1_HDR", kBuiltinVectorSpecCube1HDR},
        {"oxlen_SpecCube1_ProbePosition", kBuiltinVectorSpecCube1HDR + 3},
        {"_WorldSpaceCameraPos", kBuiltinVectorWorldSpaceCameraPos},
        {"_ProjectionParams", kBuiltinVectorProjectionParams},
        {"_ScreenParams", kBuiltinVectorScreenParams},
        {"_ZBufferParams", kBuiltinVectorZBufferParams},
        {"oxlen_OrthoParams", kBuiltinVectorOrthoParams},
    };
    for (const auto& [name, index] : vectors)
    {
        // Starting at -1 keeps an index left by another name from passing as a match.
        int32_t found = -1;
        EXPECT_TRUE(LookupBuiltinVectorName(name, found) && found == index) << name;
    }
    const std::pair<const char*, int32_t> textures[] = {
        {"oxlen_Lightmap", kBuiltinTextureLightmap},
        {"oxlen_DynamicNormal", kBuiltinTextureDynamicNormal},
        {"oxlen_SpecCube0", kBuiltinTextureSpecCube0},
        {"oxlen_SpecCube1", kBuiltinTextureSpecCube1},
    };
    for (const auto& [name, index] : textures)
    {
        int32_t found = -1;
        EXPECT_TRUE(LookupBuiltinTextureName(name, found) && found == index) << name;
    }
    const std::pair<const char*, int32_t> matrices[] = {
        {"oxlen_LightmapMatrix", kBuiltinMatrixLightmapMatrix},
        {"_WorldToCamera", kBuiltinMatrixWorldToCamera},
        {"_CameraToWorld", kBuiltinMatrixCameraToWorld},
        {"oxlen_CameraProjection", kBuiltinMatrixCameraProjection},
        {"oxlen_CameraInvProjection", kBuiltinMatrixCameraInvProjection},
    };
    for (const auto& [name, index] : matrices)
    {
        int32_t found = -1;
        EXPECT_TRUE(LookupBuiltinFrameMatrixName(name, found) && found == index) << name;
    }
    FreeBuiltinValueNameTables();
}
} // namespace
