#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/rendering/commands/CommandBufferEvents.h"
#include "Runtime/rendering/commands/RenderingCommandBuffer.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/loop/LoopLights.h"
#include "Runtime/rendering/loop/RenderLoop.h"
#include "Runtime/rendering/services/DeferredLightingServices.h"
#include "Runtime/rendering/tests/DeferredLoopFixture.h"
#include "Runtime/testsupport/rendering/NullRenderingServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace
{
constexpr int32_t kLegacyDeferredPath = 2;

// A path-2 camera; material 1 ("Lit") has a base pass 0, a final pass 1 and a forward pass 2, material 2
// ("Forward") only a forward pass; material 9 ("Light") is the light material with its two passes.
class LegacyDeferredLoopTest : public DeferredLoopTest
{
protected:
    LegacyDeferredLoopTest() : DeferredLoopTest(kLegacyDeferredPath) {}

    void SetUp() override
    {
        DeferredLoopTest::SetUp();
        FakeShaderServices::FakeShader lit;
        lit.subShaders[0].passCount = 3;
        lit.subShaders[0].lightModes = {kLightModePrePassBase, kLightModePrePassFinal, kLightModeForwardBase};
        lit.prepassBaseSubShader = 0;
        shaders.shaders[0] = lit;
        FakeShaderServices::FakeShader forward;
        forward.subShaders[0].lightModes = {kLightModeForwardBase};
        shaders.shaders.push_back(forward);
        FakeShaderServices::FakeShader light;
        light.subShaders[0].passCount = 2;
        shaders.shaders.push_back(light);
        shaders.materials[1] = {"Lit", 0, -1, {}, 1};
        shaders.materials[2] = {"Forward", 1, -1, {}, 2};
        shaders.materials[9] = {"Light", 2, -1, {}, 9};
    }
};

// The lit object gets its base and final passes; the object without a base pass is handed to the forward
// loop afterwards; the normals-specular texture and the depth copy fill their slots.
TEST_F(LegacyDeferredLoopTest, BaseAndFinalPassesThenTheLeftoversForward)
{
    AddRenderer("A", 1);
    AddRenderer("B", 2, 8.0f);
    Render();
    EXPECT_THAT(PassesSet(), ElementsAre("SetPass Lit 0 0", "SetPass Lit 0 1", "SetPass Forward 0 0"));
    EXPECT_THAT(log, ElementsAre("Render A 0", "Render A 0", "Render B 0"));
    EXPECT_EQ(NameOfSlot(7), "Deferred NormalsSpec");
    EXPECT_EQ(NameOfSlot(5), "Deferred Depth");
    EXPECT_EQ(NameOfSlot(8), "") << "no light material, no light buffer";
}

// Without a texture for the base pass every object is drawn forward after the loop rather than not at all.
TEST_F(LegacyDeferredLoopTest, WithoutTheBasePassTextureEveryObjectIsDrawnForward)
{
    ScopedService<RenderTargetServices> noTargets(nullptr);
    AddRenderer("A", 1);
    Render();
    EXPECT_THAT(PassesSet(), ElementsAre("SetPass Lit 0 2"));
    EXPECT_THAT(log, ElementsAre("Render A 0"));
}

// With the light material and no light the final pass still finds a light buffer: 16 x 16, cleared white.
TEST_F(LegacyDeferredLoopTest, WithoutLightsAWhiteFakeLightBuffer)
{
    shaders.legacyDeferredLightMaterial = 9;
    AddRenderer("A", 1);
    Render();
    ASSERT_EQ(NameOfSlot(8), "Fake Light Buffer");
    const int32_t fake = camera->GetRenderLoopContext().GetBuiltinTexture(8);
    EXPECT_EQ(textures.temporarySizes[fake], std::make_pair(16, 16));
    EXPECT_THAT(device.calls, Contains("Clear 1 1 1 1 1 1 0"));
}

// The lighting library's built-in white (31) and black (32) textures.
class PlainTextureLighting : public NullDeferredLightingServices
{
public:
    int32_t GetPlainTexture(bool white) override { return white ? 31 : 32; }
};

// Without the light material there is no light buffer: the final pass reads the built-in white texture for
// low dynamic range and the black one for high dynamic range, never the previous camera's light buffer. A
// camera that asks for high dynamic range on a device without the format renders in low dynamic range.
TEST_F(LegacyDeferredLoopTest, WithoutTheLightMaterialTheFinalPassReadsAPlainLightBuffer)
{
    PlainTextureLighting lighting;
    ScopedService<DeferredLightingServices> installedLighting(&lighting);
    bool& formatSupported =
        GetGfxCaps().renderTextureFormatSupport[device.GetDefaultHDRRenderTextureFormat()];
    const bool savedSupport = formatSupported;
    AddRenderer("A", 1);
    const struct
    {
        bool hdr;
        bool supported;
        const char* expected;
    } cases[] = {{false, true, "SetGlobalTexture _LightBuffer 31"},
                 {true, true, "SetGlobalTexture _LightBuffer 32"},
                 {true, false, "SetGlobalTexture _LightBuffer 31"}};
    for (const auto& testCase : cases)
    {
        shaders.calls.clear();
        camera->SetHDR(testCase.hdr);
        formatSupported = testCase.supported;
        Render();
        EXPECT_THAT(shaders.calls, Contains(testCase.expected)) << testCase.hdr << " " << testCase.supported;
    }
    formatSupported = savedSupport;
}

// Device kind 8 cannot read the depth buffer: the base passes draw "Deferred BasePassDepth" instead of the
// depth copy.
TEST_F(LegacyDeferredLoopTest, OpenGLES2DrawsTheBasePassDepth)
{
    device.rendererKind = kRendererOpenGLES2;
    AddRenderer("A", 1);
    Render();
    EXPECT_EQ(NameOfSlot(6), "Deferred BasePassDepth");
    EXPECT_EQ(NameOfSlot(5), "");
}

// The base pass reference: bit 7 always, bit 6 without lightmap, bit 5 beyond the shadow distance.
TEST_F(LegacyDeferredLoopTest, BasePassStencilReferenceFollowsLightmapAndShadowDistance)
{
    results.shadowCullData.shadowDistance = 20.0f;
    AddRenderer("Near", 1, 5.0f);
    AddRenderer("Far", 1, 40.0f);
    AddRenderer("Lightmapped", 1, 6.0f).SetLightmapIndices(3, 0xFFFF);
    Render();
    std::vector<std::string> references;
    for (const std::string& call : DeviceCallsStartingWith("SetStencilState "))
        references.push_back(call.substr(call.rfind(' ') + 1));
    EXPECT_THAT(references, Contains("192"));
    EXPECT_THAT(references, Contains("224"));
    EXPECT_THAT(references, Contains("128"));
}

// A point light whose volume holds the camera (it crosses the near plane only) is drawn with front faces
// culled and depth test greater, without marking its volume in stencil bit 4.
TEST_F(LegacyDeferredLoopTest, PointLightAroundTheCameraCullsFrontFacesWithoutMarking)
{
    shaders.legacyDeferredLightMaterial = 9;
    AddRenderer("A", 1);
    ActiveLight& light = AddLight(kLightPoint);
    light.crossesNear = true;
    Render();
    EXPECT_THAT(device.calls, Contains("CreateRasterState 1 0 0"));
    EXPECT_THAT(device.calls, Contains("CreateDepthState 0 5"));
    EXPECT_THAT(device.calls, Not(Contains(::testing::StartsWith("CreateStencilState 1 255 16 "))));
    EXPECT_EQ(NameOfSlot(8), "Light Buffer");
}

// A point light inside the view marks its volume (bit 4, depth-fail invert) and its pass clears the bit
// again; a baked-only light reads bits 7 and 6 (read mask 0xC0, reference 192).
TEST_F(LegacyDeferredLoopTest, VolumeMarkingAndBakedOnlyLightStencil)
{
    shaders.legacyDeferredLightMaterial = 9;
    AddRenderer("A", 1);
    AddLight(kLightPoint);
    ActiveLight& baked = AddLight(kLightSpot);
    baked.crossesNear = true;
    baked.crossesFar = true;
    baked.bakeKind = 2;
    baked.lightmappingMode = kLightmappingBakedOnly;
    Render();
    EXPECT_THAT(device.calls, Contains("CreateStencilState 1 255 16 8 0 0 5 8 0 0 5"));
    EXPECT_THAT(device.calls, Contains("CreateStencilState 1 144 16 3 1 1 1 3 1 1 1"));
    EXPECT_THAT(device.calls, Contains("CreateStencilState 1 192 255 3 0 0 0 3 0 0 0"));
    EXPECT_THAT(device.calls, Contains(::testing::EndsWith(" 192")));
}

// Buffers recorded at camera events 4 to 9 (before and after the base pass, the lights and the final pass)
// run once each, in that order.
TEST_F(LegacyDeferredLoopTest, CameraEventsFourToNineRunOnceEachInOrder)
{
    shaders.legacyDeferredLightMaterial = 9;
    AddRenderer("A", 1);
    AddLight(kLightPoint);
    std::vector<RenderingCommandBuffer*> buffers;
    for (int32_t event = kCameraEventBeforeGBuffer; event <= kCameraEventAfterFinalPass; ++event)
    {
        buffers.push_back(OXLEN_NEW(RenderingCommandBuffer, kMemRenderer, "Deferred"));
        buffers.back()->SetGlobalFloat(event, 1.0f);
        camera->GetCommandBufferLists().Add(event, *buffers.back());
    }
    Render();
    EXPECT_THAT(EventFloatsRun(), ElementsAre("GlobalFloat 4 1", "GlobalFloat 5 1", "GlobalFloat 6 1",
                                              "GlobalFloat 7 1", "GlobalFloat 8 1", "GlobalFloat 9 1"));
    for (RenderingCommandBuffer* buffer : buffers)
        buffer->Release();
}
} // namespace
