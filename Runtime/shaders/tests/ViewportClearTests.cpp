#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/shaders/helpers/ClearShader.h"
#include "Runtime/shaders/helpers/ScreenQuad.h"
#include "Runtime/shaders/helpers/ViewportClear.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/PassState.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/SubShader.h"
#include "ShaderTestFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A clear shader of one sub-shader whose pass n sets stencil reference n, so that the device's stencil call
// names the pass drawn with; the recording device's current target is 640 x 480.
class ViewportClearTest : public ShaderTest
{
protected:
    void SetUp() override
    {
        ShaderTest::SetUp();
        target.width = 640;
        target.height = 480;
        device.answers.activeColorSurface = &target;
        device.answers.viewport = {0, 0, 640, 480};
        MakeClearShader(8);
    }
    void TearDown() override
    {
        Prismatica::SetClearShader({});
        shader.reset();
        ShaderTest::TearDown();
    }

    void MakeClearShader(int32_t passCount)
    {
        shader = std::make_unique<Prismatica::RuntimeShader>();
        auto* subShader = OXLEN_NEW(Prismatica::SubShader, kMemShader);
        for (int32_t index = 0; index < passCount; ++index)
        {
            auto* pass = OXLEN_NEW(Prismatica::Pass, kMemShader);
            Prismatica::ParserRenderState parsed;
            parsed.stencilRef = Prismatica::MakeStateValue(static_cast<float>(index));
            Prismatica::ConvertPassState(pass->state, parsed, pass->tags, pass->usedProperties);
            subShader->passes.push_back(pass);
        }
        shader->subShaders.push_back(subShader);
        Prismatica::SetClearShader({nullptr, shader.get()});
    }

    // The device calls of the kinds named, in order.
    std::vector<std::string> Calls(std::initializer_list<const char*> kinds) const
    {
        std::vector<std::string> found;
        for (const std::string& call : device.calls)
            for (const char* kind : kinds)
                if (call.rfind(std::string(kind) + " ", 0) == 0 || call == kind)
                    found.push_back(call);
        return found;
    }

    RenderSurfaceBase target;
    std::unique_ptr<Prismatica::RuntimeShader> shader;
};
} // namespace

TEST_F(ViewportClearTest, OnlyAViewportCoveringTheWholeTargetIsClearedByTheDevice)
{
    struct Case
    {
        RectInt viewport;
        int32_t targetWidth, targetHeight;
        bool deviceClear;
    };
    for (const Case& c : {Case{{0, 0, 640, 480}, 640, 480, true}, Case{{0, 0, 320, 480}, 640, 480, false},
                          Case{{0, 0, 640, 480}, 1280, 960, false}, Case{{1, 0, 640, 480}, 640, 480, false}})
    {
        device.calls.clear();
        device.answers.viewport = c.viewport;
        target.width = c.targetWidth;
        target.height = c.targetHeight;
        ClearViewport(kClearAll, ClearColor{0.25f, 0.5f, 0.75f, 1.0f}, 0.5f, 3, *GetGlobalShaderState());
        SCOPED_TRACE(c.viewport.width);
        if (c.deviceClear)
        {
            EXPECT_THAT(Calls({"Clear", "ImmediateBegin"}),
                        testing::ElementsAre("Clear 7 0.25 0.5 0.75 1 0.5 3"));
        }
        else
        {
            EXPECT_THAT(Calls({"Clear"}), testing::IsEmpty());
            EXPECT_THAT(Calls({"ImmediateEnd"}), testing::SizeIs(1));
        }
    }
}

TEST_F(ViewportClearTest, TheQuadIsDrawnWithThePassOfTheFlagsOnTheFarPlaneWithWireframeOff)
{
    device.answers.wireframe = true;
    for (uint32_t flags : {2u, 7u, 0x1Au})
    {
        device.calls.clear();
        ClearWithQuad(flags, ClearColor{1.0f, 0.0f, 0.5f, 1.0f}, *GetGlobalShaderState());
        const std::vector<std::string> stencil = Calls({"SetStencilState"});
        ASSERT_EQ(stencil.size(), 1u) << flags;
        EXPECT_EQ(stencil[0].substr(stencil[0].rfind(' ') + 1), std::to_string(flags & 7)) << flags;
        EXPECT_THAT(
            Calls({"SetWireframe", "ImmediateBegin", "ImmediateColor", "ImmediateVertex", "ImmediateEnd"}),
            testing::ElementsAre("SetWireframe 0", "ImmediateBegin 2 null", "ImmediateColor 1 0 0.5 1",
                                 "ImmediateVertex 0 0 -100", "ImmediateVertex 0 1 -100",
                                 "ImmediateVertex 1 1 -100", "ImmediateVertex 1 0 -100", "ImmediateEnd",
                                 "SetWireframe 1"));
        // The orthographic projection for the quad, then the saved one back after the wireframe flag.
        EXPECT_THAT(Calls({"SetProjectionMatrix", "ImmediateEnd", "SetWireframe"}),
                    testing::ElementsAre("SetWireframe 0", testing::StartsWith("SetProjectionMatrix"),
                                         "ImmediateEnd", "SetWireframe 1",
                                         testing::StartsWith("SetProjectionMatrix")));
    }
}

TEST_F(ViewportClearTest, WithoutAClearShaderOfEightPassesNothingIsDrawn)
{
    device.answers.viewport = {0, 0, 320, 480};
    for (int32_t passes : {7, 9, -1})
    {
        if (passes < 0)
            Prismatica::SetClearShader({});
        else
            MakeClearShader(passes);
        device.calls.clear();
        ClearViewport(kClearAll, ClearColor{}, 1.0f, 0, *GetGlobalShaderState());
        EXPECT_THAT(
            Calls({"Clear", "ImmediateBegin", "SetWireframe", "SetStencilState", "SetProjectionMatrix"}),
            testing::IsEmpty())
            << passes;
    }
}

TEST_F(ViewportClearTest, TheScreenQuadIsWhiteWithItsCoordinatesFlippedOnRequest)
{
    DrawFullScreenQuad(device, nullptr, true, 0.5f, 1.0f);
    EXPECT_THAT(Calls({"ImmediateColor", "ImmediateTexCoordAll", "ImmediateVertex"}),
                testing::ElementsAre(
                    "ImmediateColor 1 1 1 1", "ImmediateTexCoordAll 0 1 0", "ImmediateVertex 0 0 0.1",
                    "ImmediateTexCoordAll 0 0 0", "ImmediateVertex 0 1 0.1", "ImmediateTexCoordAll 0.5 0 0",
                    "ImmediateVertex 1 1 0.1", "ImmediateTexCoordAll 0.5 1 0", "ImmediateVertex 1 0 0.1"));
    device.calls.clear();
    DrawFullScreenQuad(device, nullptr, false, 1.0f, 0.25f);
    EXPECT_THAT(Calls({"ImmediateTexCoordAll"}),
                testing::ElementsAre("ImmediateTexCoordAll 0 0 0", "ImmediateTexCoordAll 0 0.25 0",
                                     "ImmediateTexCoordAll 1 0.25 0", "ImmediateTexCoordAll 1 0 0"));
}
