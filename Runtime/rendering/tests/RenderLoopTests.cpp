/*
 * Runs the camera's render loop and its target clear against recording doubles and compares the
 * texts they leave behind. SetUp does no culling: it builds one visible node by hand, and the loop
 * tests pass that result to DoRenderLoop with the camera's own context. Shader passes end up in
 * shaders.calls, device state in device.calls and draws in log. These lists only grow, so a test
 * with several cases either clears them between cases or expects the sum of all cases.
 */
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/loop/LoopLights.h"
#include "Runtime/rendering/loop/RenderLoop.h"
#include "Runtime/rendering/tests/CameraFixture.h"
#include "Runtime/rendering/tests/RenderLoopFixture.h"
#include "Runtime/testsupport/FakeColorSpaceSources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// A camera at the origin looking along +z, the recording device, and an opaque and a transparent object whose
// shader has a "FORWARDBASE" pass 0 and a "VERTEX" pass 1, serving both paths.
class CameraRenderLoopTest : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        SetGfxDevice(&device);
        camera = NewCameraObject();
        FakeShaderServices::FakeShader& shader = shaders.shaders[0];
        shader.subShaders[0].passCount = 2;
        shader.subShaders[0].lightModes = {kLightModeForwardBase, kLightModeVertex};
        shader.vertexLitSubShader = 0;
        // The -1 leaves the queue to the shader, which puts this material in the opaque phase; the
        // 3000 below is above 2500 and so transparent.
        shaders.materials[1] = {"Opaque", 0, -1, {}, 1};
        shaders.materials[2] = {"Transparent", 0, 3000, {}, 2};
        renderer = std::make_unique<LoopTestRenderer>("R", std::vector<int32_t>{1, 2}, log);
        renderer->subMeshCount = 2;
        VisibleNode node;
        node.renderer = renderer.get();
        node.transformInfo.worldMatrix.SetIdentity();
        // Centre and half size: the box spans z 4.5 to 5.5, in front of the camera.
        node.transformInfo.worldAABB = AABB(Vector3f(0.0f, 0.0f, 5.0f), Vector3f(0.5f, 0.5f, 0.5f));
        results.visibleNodes.push_back(node);
    }
    void TearDown() override
    {
        // The global must let go of the device before the fixture, which owns it, is destroyed.
        SetGfxDevice(nullptr);
        CameraTest::TearDown();
    }

    std::vector<std::string> PassesSet() const
    {
        std::vector<std::string> passes;
        // rfind with position 0 can match only at the start, so this is a prefix test that keeps
        // the order of the calls.
        std::copy_if(shaders.calls.begin(), shaders.calls.end(), std::back_inserter(passes),
                     [](const std::string& call) { return call.rfind("SetPass", 0) == 0; });
        return passes;
    }

    RecordingGfxDevice device;
    Camera* camera = nullptr;
    std::vector<std::string> log;
    std::unique_ptr<LoopTestRenderer> renderer;
    CullResults results;
};

TEST_F(CameraRenderLoopTest, ThePathChoosesTheLoopOfEachPhase)
{
    // The two numbers in each text are sub-shader and pass. Path 0 takes the "VERTEX" pass 1 in
    // both phases, paths 1 to 3 take pass 0, and path 7 mixes them: pass 1 for opaque, pass 0 for
    // transparent.
    const struct
    {
        int32_t path;
        const char* opaque;
        const char* transparent;
    } cases[] = {
        {0, "SetPass Opaque 0 1", "SetPass Transparent 0 1"},
        {1, "SetPass Opaque 0 0", "SetPass Transparent 0 0"},
        {2, "SetPass Opaque 0 0", "SetPass Transparent 0 0"},
        {3, "SetPass Opaque 0 0", "SetPass Transparent 0 0"},
        {7, "SetPass Opaque 0 1", "SetPass Transparent 0 0"},
    };
    for (const auto& testCase : cases)
    {
        shaders.calls.clear();
        DoRenderLoop(camera->GetRenderLoopContext(), testCase.path, results);
        EXPECT_THAT(PassesSet(), ElementsAre(testCase.opaque, testCase.transparent)) << testCase.path;
        // The context outlives the call, so it must not keep a pointer to the caller's results.
        EXPECT_EQ(camera->GetRenderLoopContext().cullResults, nullptr);
    }
    // log is not cleared between cases: five cases of two draws give ten entries.
    EXPECT_THAT(log, ElementsAre("Render R 0", "Render R 1", "Render R 0", "Render R 1", "Render R 0",
                                 "Render R 1", "Render R 0", "Render R 1", "Render R 0", "Render R 1"));
}

TEST_F(CameraRenderLoopTest, TheLoopKeepsTheWireframeFlagAndWritesSRGBInGammaSpaceOff)
{
    device.answers.wireframe = true;
    DoRenderLoop(camera->GetRenderLoopContext(), 1, results);
    EXPECT_NE(std::find(device.calls.begin(), device.calls.end(), "SetSRGBWrite 0"), device.calls.end());
    // Being the last call, this shows the flag is put back after everything else the loop does.
    EXPECT_EQ(device.calls.back(), "SetWireframe 1");
}

TEST_F(CameraRenderLoopTest, ClearFlagsChooseWhatIsClearedAndTheColourGoesLinearInLinearSpace)
{
    // The number after "Clear" is a bit mask. Flags 3 drop the colour bit, 7 to 6; colorOnly keeps
    // nothing but that bit, so flags 1 give 1, and flags 3 leave 0, where the device is not called
    // at all.
    const struct
    {
        uint32_t flags;
        bool colorOnly;
        const char* clear;
    } cases[] = {
        {1, false, "Clear 7"}, {2, false, "Clear 7"}, {3, false, "Clear 6"}, {4, false, nullptr},
        {9, false, "Clear 7"}, {1, true, "Clear 1"},  {3, true, nullptr},
    };
    for (const auto& testCase : cases)
    {
        device.calls.clear();
        camera->SetClearFlags(static_cast<int32_t>(testCase.flags));
        camera->ClearTarget(testCase.colorOnly);
        if (testCase.clear == nullptr)
        {
            EXPECT_THAT(device.calls, IsEmpty()) << testCase.flags;
            continue;
        }
        ASSERT_EQ(device.calls.size(), 3u) << testCase.flags;
        // The added space ends the number, so "Clear 7" cannot match a longer mask.
        EXPECT_EQ(device.calls[1].rfind(std::string(testCase.clear) + " ", 0), 0u) << device.calls[1];
        EXPECT_EQ(device.calls[2], "DisableScissor");
    }

    FakeColorSpaceSources linear;
    ScopedService<const ColorSpaceSources> installed(&linear);
    camera->SetClearFlags(1);
    camera->SetBackgroundColor(ColorRGBA(0.5f, 0.5f, 0.5f, 0.5f));
    device.calls.clear();
    camera->ClearTarget();
    ASSERT_EQ(device.calls.size(), 3u);
    // The sRGB curve takes 0.5 to ((0.5 + 0.055) / 1.055)^2.4 = 0.214041; alpha is not a colour
    // and stays 0.5.
    EXPECT_EQ(device.calls[1], "Clear 7 0.214041 0.214041 0.214041 0.5 1 0");
}
} // namespace
