#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/rendering/commands/CommandBufferEvents.h"
#include "Runtime/rendering/commands/RenderingCommandBuffer.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/deferred/DeferredObjectOrder.h"
#include "Runtime/rendering/deferred/DeferredReflections.h"
#include "Runtime/rendering/loop/LoopLights.h"
#include "Runtime/rendering/loop/RenderLoop.h"
#include "Runtime/rendering/loop/RenderLoopContext.h"
#include "Runtime/rendering/loop/RenderQueueEntry.h"
#include "Runtime/rendering/services/DeferredLightingServices.h"
#include "Runtime/rendering/tests/DeferredLoopFixture.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/rendering/NullRenderingServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using ::testing::StartsWith;

namespace
{
constexpr int32_t kDeferredShadingPath = 3;

// The lighting library's reflection probes as a test lays them out.
class ProbeLighting : public NullDeferredLightingServices
{
public:
    void GetActiveReflectionProbes(dynamic_array<DeferredReflectionProbe>& out) override
    {
        for (const DeferredReflectionProbe& probe : probes)
            out.push_back(probe);
    }
    std::vector<DeferredReflectionProbe> probes;
};

// A path-3 camera; material 1 ("Lit") has a G-buffer pass 0 and a forward pass 1, material 2 ("Forward")
// only a forward pass; material 10 ("Shade") is the deferred shading material (light pass 0, final pass 1)
// and material 11 ("Reflect") the reflection material (probe pass 0, combine pass 1).
class DeferredShadingLoopTest : public DeferredLoopTest
{
protected:
    DeferredShadingLoopTest() : DeferredLoopTest(kDeferredShadingPath) {}

    void SetUp() override
    {
        DeferredLoopTest::SetUp();
        FakeShaderServices::FakeShader lit;
        lit.subShaders[0].passCount = 2;
        lit.subShaders[0].lightModes = {kLightModeDeferred, kLightModeForwardBase};
        lit.deferredSubShader = 0;
        shaders.shaders[0] = lit;
        FakeShaderServices::FakeShader forward;
        forward.subShaders[0].lightModes = {kLightModeForwardBase};
        shaders.shaders.push_back(forward);
        FakeShaderServices::FakeShader twoPasses;
        twoPasses.subShaders[0].passCount = 2;
        shaders.shaders.push_back(twoPasses);
        shaders.materials[1] = {"Lit", 0, -1, {}, 1};
        shaders.materials[2] = {"Forward", 1, -1, {}, 2};
        shaders.materials[10] = {"Shade", 2, -1, {}, 10};
        shaders.materials[11] = {"Reflect", 2, -1, {}, 11};
        shaders.deferredShadingMaterial = 10;
        shaders.deferredReflectionsMaterial = 11;
    }

    size_t QuadsDrawn() const { return DeviceCallsStartingWith("ImmediateBegin").size(); }
};

// An empty object list still clears the four G-buffer targets (colour, depth and stencil), draws the default
// reflection over the whole screen, combines it and decodes the lighting buffer into the camera's target.
TEST_F(DeferredShadingLoopTest, AnEmptyListStillClearsTheGBufferAndDrawsTheDefaultReflection)
{
    Render();
    for (int32_t slot = 10; slot <= 13; ++slot)
        EXPECT_EQ(NameOfSlot(slot), "Deferred GBuffer") << slot;
    EXPECT_EQ(NameOfSlot(14), "Deferred Reflections");
    EXPECT_THAT(textures.calls, Contains(StartsWith("SetTargets 4 ")));
    EXPECT_THAT(shaders.calls, Contains("ClearCurrentTarget 7 0 0 0 0 1 0"));
    EXPECT_THAT(PassesSet(), ElementsAre("SetPass Reflect 0", "SetPass Reflect 1"));
    EXPECT_EQ(QuadsDrawn(), 2u) << "the default reflection and the combine";
    EXPECT_THAT(shaders.calls, Contains("Blit 0 0 material 10 pass 1"));
}

// The object with a "Deferred" pass is drawn into the G-buffer; the one without is handed to the forward
// loop.
TEST_F(DeferredShadingLoopTest, ObjectsWithoutADeferredPassAreDrawnForwardAfterTheLoop)
{
    AddRenderer("A", 1);
    AddRenderer("B", 2, 8.0f);
    Render();
    EXPECT_THAT(PassesSet(), Contains("SetPass Lit 0 0"));
    EXPECT_THAT(PassesSet(), Contains("SetPass Forward 0 0"));
    EXPECT_THAT(PassesSet(), Not(Contains("SetPass Lit 0 1")));
    EXPECT_THAT(log, ElementsAre("Render A 0", "Render B 0"));
}

// The distance bucket orders two entries only when distance sorting is on: opaque sort mode 1, or mode 0 on
// a device that does not skip distance sorting.
TEST_F(DeferredShadingLoopTest, TheDistanceBucketTakesPartOnlyWhenDistanceSortingIsOn)
{
    RenderQueueEntry nearer;
    nearer.material = shaders.MaterialOf(2);
    nearer.sortDistance = 1.0f;
    RenderQueueEntry farther;
    farther.material = shaders.MaterialOf(1);
    farther.sortDistance = 1000.0f;
    const struct
    {
        int32_t sortMode;
        bool deviceSkips;
        bool distance;
    } cases[] = {{0, false, true}, {0, true, false}, {1, true, true}, {2, false, false}};
    for (const auto& testCase : cases)
    {
        camera->SetOpaqueSortMode(testCase.sortMode);
        GetGfxCaps().skipsOpaqueDistanceSort = testCase.deviceSkips;
        RenderLoopContext& context = camera->GetRenderLoopContext();
        const bool distance = UsesDeferredDistanceSort(context);
        EXPECT_EQ(distance, testCase.distance) << testCase.sortMode << " " << testCase.deviceSkips;
        const DeferredRenderObjectLess less{&shaders, distance};
        EXPECT_EQ(less(nearer, farther), testCase.distance)
            << testCase.sortMode << " " << testCase.deviceSkips;
    }
}

// An object whose depth is exactly the shadow distance is within it (reference 192); a hair beyond, it gets
// bit 5 (224).
TEST_F(DeferredShadingLoopTest, AnObjectExactlyAtTheShadowDistanceCountsAsWithin)
{
    AddRenderer("A", 1, 5.0f, 0.0f);
    const struct
    {
        float shadowDistance;
        const char* reference;
    } cases[] = {{5.0f, " 192"}, {4.99f, " 224"}};
    for (const auto& testCase : cases)
    {
        device.calls.clear();
        results.shadowCullData.shadowDistance = testCase.shadowDistance;
        Render();
        std::vector<std::string> references;
        for (const std::string& call : DeviceCallsStartingWith("SetStencilState "))
            references.push_back(call.substr(call.rfind(' ')));
        EXPECT_THAT(references, Contains(testCase.reference)) << testCase.shadowDistance;
    }
}

// A camera inside a probe's box that crosses the near and the far plane draws the probe as a full-screen
// quad, without the volume stencil; a probe ahead between the planes is drawn through its marked volume
// (stencil bit 4 read and cleared: read mask 144, write mask 16, zero).
TEST_F(DeferredShadingLoopTest, ACameraInsideAProbeCrossingBothPlanesDrawsAFullScreenQuad)
{
    ProbeLighting lighting;
    ScopedService<DeferredLightingServices> installedLighting(&lighting);
    const std::string volumeStencil = "CreateStencilState 1 144 16 3 1 1 1 3 1 1 1";
    DeferredReflectionProbe inside;
    inside.extents = Vector3f(2000.0f, 2000.0f, 2000.0f);
    lighting.probes = {inside};
    Render();
    EXPECT_EQ(QuadsDrawn(), 3u) << "the default reflection, the probe and the combine";
    EXPECT_THAT(device.calls, Not(Contains(volumeStencil)));

    device.calls.clear();
    DeferredReflectionProbe ahead;
    ahead.center = Vector3f(0.0f, 0.0f, 10.0f);
    ahead.extents = Vector3f(1.0f, 1.0f, 1.0f);
    lighting.probes = {ahead};
    Render();
    EXPECT_EQ(QuadsDrawn(), 2u);
    EXPECT_THAT(device.calls, Contains(volumeStencil));
}

// Probes are drawn by importance, then the larger box first.
TEST_F(DeferredShadingLoopTest, ProbesAreOrderedByImportanceThenLargerBoxesFirst)
{
    DeferredReflectionProbe small;
    small.extents = Vector3f(1.0f, 1.0f, 1.0f);
    DeferredReflectionProbe large;
    large.extents = Vector3f(3.0f, 3.0f, 3.0f);
    DeferredReflectionProbe important = small;
    important.importance = 2;
    EXPECT_TRUE(ReflectionProbeLess(large, small));
    EXPECT_FALSE(ReflectionProbeLess(small, large));
    EXPECT_TRUE(ReflectionProbeLess(large, important));
}

// A high-dynamic-range camera's lighting buffer is its own target: the command buffers of events 8 and 9 run
// with nothing between them, and no final pass decodes the buffer.
TEST_F(DeferredShadingLoopTest, AHighDynamicRangeCameraRunsEventsEightAndNineAndNoFinalPass)
{
    GfxCaps& caps = GetGfxCaps();
    caps.hasDeferred = true;
    caps.hasDeferredRenderLoop = true;
    caps.renderTextureFormatSupport[device.GetDefaultHDRRenderTextureFormat()] = true;
    textures.renderTexturesEnabled = true;
    textures.textures[77] = FakeTextureServices::Texture{77, 16, 16};
    camera->SetHDR(true);
    camera->SetCurrentTargetTextureID(77);
    ASSERT_TRUE(camera->CalculateUsingHDR());
    std::vector<RenderingCommandBuffer*> buffers;
    for (int32_t event : {kCameraEventBeforeFinalPass, kCameraEventAfterFinalPass})
    {
        buffers.push_back(OXLEN_NEW(RenderingCommandBuffer, kMemRenderer, "Final"));
        buffers.back()->SetGlobalFloat(event, 1.0f);
        camera->GetCommandBufferLists().Add(event, *buffers.back());
    }
    AddRenderer("A", 1);
    Render();
    const auto eight = std::find(shaders.calls.begin(), shaders.calls.end(), "GlobalFloat 8 1");
    ASSERT_NE(eight, shaders.calls.end());
    EXPECT_EQ(*(eight + 1), "GlobalFloat 9 1");
    EXPECT_THAT(shaders.calls, Not(Contains(StartsWith("Blit "))));
    EXPECT_EQ(NameOfSlot(13), "") << "RT3 is the camera's target, not a temporary";
    for (RenderingCommandBuffer* buffer : buffers)
        buffer->Release();
}

// Buffers recorded at camera events 4 to 9, 21 and 22 run once each, in the loop's order: G-buffer,
// reflections, lights, final pass.
TEST_F(DeferredShadingLoopTest, CameraEventsRunOnceEachInOrder)
{
    AddRenderer("A", 1);
    AddLight(kLightPoint);
    std::vector<RenderingCommandBuffer*> buffers;
    for (int32_t event : {4, 5, 6, 7, 8, 9, 21, 22})
    {
        buffers.push_back(OXLEN_NEW(RenderingCommandBuffer, kMemRenderer, "Deferred"));
        buffers.back()->SetGlobalFloat(event, 1.0f);
        camera->GetCommandBufferLists().Add(event, *buffers.back());
    }
    Render();
    EXPECT_THAT(EventFloatsRun(),
                ElementsAre("GlobalFloat 4 1", "GlobalFloat 5 1", "GlobalFloat 21 1", "GlobalFloat 22 1",
                            "GlobalFloat 6 1", "GlobalFloat 7 1", "GlobalFloat 8 1", "GlobalFloat 9 1"));
    for (RenderingCommandBuffer* buffer : buffers)
        buffer->Release();
}

// Without the reflection material the loop warns and skips the reflections, and the lights still draw.
TEST_F(DeferredShadingLoopTest, WithoutTheReflectionMaterialItWarnsAndTheLightsStillDraw)
{
    shaders.deferredReflectionsMaterial = 0;
    AddRenderer("A", 1);
    AddLight(kLightDirectional);
    ReportCapture reports;
    Render();
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "Failed to create deferred reflections materials");
    EXPECT_EQ(NameOfSlot(14), "");
    EXPECT_THAT(PassesSet(), Contains("SetPass Shade 0"));
    EXPECT_THAT(shaders.calls, Contains("Blit 0 0 material 10 pass 1"));
}

// Without a G-buffer target, or without the deferred shading material, every object is drawn forward rather
// than not at all.
TEST_F(DeferredShadingLoopTest, WithoutAGBufferTargetOrTheMaterialEveryObjectIsDrawnForward)
{
    AddRenderer("A", 1);
    {
        ScopedService<RenderTargetServices> noTargets(nullptr);
        Render();
    }
    shaders.deferredShadingMaterial = 0;
    Render();
    EXPECT_THAT(PassesSet(), ElementsAre("SetPass Lit 0 1", "SetPass Lit 0 1"));
    EXPECT_THAT(log, ElementsAre("Render A 0", "Render A 0"));
}
} // namespace
