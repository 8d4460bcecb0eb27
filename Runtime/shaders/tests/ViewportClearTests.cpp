/*
 * Checks viewport clears by comparing the strings a recording device writes for its calls, not
 * pixels. The fixture makes that device the current one, tells it which target and viewport to
 * report, and installs a clear shader whose passes can be told apart. A test then changes those
 * answers where it needs to, runs a clear or a quad draw, and compares the calls of chosen kinds
 * in order. The record grows until it is emptied, so a test that judges several runs clears it
 * between them.
 */
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/shaders/helpers/ScreenQuad.h"
#include "Runtime/shaders/helpers/ViewportClear.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/shaders/ProgramDeviceDouble.h"
#include "ScopedBuiltinShaders.h"
#include "ShaderTestFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The built-in clear shader of one sub-shader whose pass n sets stencil reference n, so that the device's
// stencil call names the pass drawn with, on a device that makes a program of every text; its current target
// is 640 x 480.
class ViewportClearTest : public ShaderTest
{
protected:
    // The base set-up comes first and the switch to the recording device after it, so that
    // programs is in place when the clear shader is built at the end.
    void SetUp() override
    {
        ShaderTest::SetUp();
        SetGfxDevice(&programs);
        programs.rendererKind = kRendererOpenGLES3;
        target.width = 640;
        target.height = 480;
        programs.answers.activeColorSurface = &target;
        programs.answers.viewport = {0, 0, 640, 480};
        // Eight passes give one for each value of flags & 7, from 0 to 7.
        builtins = MakeBuiltinClearShader(8);
    }
    // The shader table goes first and the base tear-down follows, both while programs is still the
    // current device. The device of the base fixture takes its place last, so that the current
    // device does not point at a member of a destroyed fixture.
    void TearDown() override
    {
        builtins.reset();
        ShaderTest::TearDown();
        SetGfxDevice(&device);
    }
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        ShaderTest::RegisterClasses();
    }

    // With a count of 8 the stencil references run from 0 to 7; the counts 7 and 9 make shaders
    // that a clear must refuse.
    std::unique_ptr<ScopedBuiltinShaders> MakeBuiltinClearShader(int32_t passCount)
    {
        std::string text = "Shader \"Hidden/TestClear\" { SubShader { ";
        for (int32_t index = 0; index < passCount; ++index)
            text += "Pass { Stencil { Ref " + std::to_string(index) +
                    " } Program \"vp\" { SubProgram { \"plain\" } } Program \"fp\" { SubProgram { \"plain\" "
                    "} } } ";
        Shader* shader = Produce<Shader>();
        shader->SetScript((text + "} }").c_str(), false);
        return std::make_unique<ScopedBuiltinShaders>(
            std::vector<std::pair<int64_t, Shader*>>{{ScopedBuiltinShaders::kClearShaderPathID, shader}});
    }

    // The device calls of the kinds named, in order.
    std::vector<std::string> Calls(std::initializer_list<const char*> kinds) const
    {
        std::vector<std::string> found;
        // The outer loop runs over the record, so the result keeps the order of the calls whatever
        // the order of the kinds. The space after the kind stops "Clear" from matching a longer
        // name that begins with it; the plain comparison catches calls without arguments, such as
        // "ImmediateEnd".
        for (const std::string& call : programs.calls)
            for (const char* kind : kinds)
                if (call.rfind(std::string(kind) + " ", 0) == 0 || call == kind)
                    found.push_back(call);
        return found;
    }

    Prismatica::ProgramDevice programs;
    RenderSurfaceBase target;
    std::unique_ptr<ScopedBuiltinShaders> builtins;
};

// A quad drawn with the channel assignments of the pass's vertex program.
const auto kQuadWithProgramChannels =
    testing::AllOf(testing::StartsWith("ImmediateBegin 2 "), testing::Ne("ImmediateBegin 2 null"));
} // namespace

TEST_F(ViewportClearTest, OnlyAViewportCoveringTheWholeTargetIsClearedByTheDevice)
{
    struct Case
    {
        RectInt viewport;
        int32_t targetWidth, targetHeight;
        bool deviceClear;
    };
    // The second viewport is half the target's width, the third has the first one's size on a
    // larger target, and the fourth has the right size but starts at x 1. Size and origin must
    // both fit for the device clear.
    for (const Case& c : {Case{{0, 0, 640, 480}, 640, 480, true}, Case{{0, 0, 320, 480}, 640, 480, false},
                          Case{{0, 0, 640, 480}, 1280, 960, false}, Case{{1, 0, 640, 480}, 640, 480, false}})
    {
        programs.calls.clear();
        programs.answers.viewport = c.viewport;
        // The device holds a pointer to target, so the new size counts without setting the surface
        // again.
        target.width = c.targetWidth;
        target.height = c.targetHeight;
        ClearViewport(kClearAll, ClearColor{0.25f, 0.5f, 0.75f, 1.0f}, 0.5f, 3, *GetGlobalShaderState());
        SCOPED_TRACE(c.viewport.width);
        if (c.deviceClear)
        {
            // The flags, four colour parts, depth and stencil reach the device unchanged, and no
            // quad begins.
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
    // The device reports wireframe as on, so that switching it off and putting it back both show
    // in the record.
    programs.answers.wireframe = true;
    for (uint32_t flags : {2u, 7u, 0x1Au})
    {
        programs.calls.clear();
        ClearWithQuad(flags, ClearColor{1.0f, 0.0f, 0.5f, 1.0f}, *GetGlobalShaderState());
        const std::vector<std::string> stencil = Calls({"SetStencilState"});
        // Stops the test here unless there is exactly one call, since the next check reads
        // stencil[0].
        ASSERT_EQ(stencil.size(), 1u) << flags;
        // The last word of the call is the stencil reference, which equals the pass index. The low
        // three bits of the flags choose the pass: 0x1A is 26, and 26 & 7 is 2, the same pass as
        // for flags 2.
        EXPECT_EQ(stencil[0].substr(stencil[0].rfind(' ') + 1), std::to_string(flags & 7)) << flags;
        EXPECT_THAT(
            Calls({"SetWireframe", "ImmediateBegin", "ImmediateColor", "ImmediateVertex", "ImmediateEnd"}),
            testing::ElementsAre("SetWireframe 0", kQuadWithProgramChannels, "ImmediateColor 1 0 0.5 1",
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

TEST_F(ViewportClearTest, WithoutAClearShaderOfEightPassesNothingIsDrawnAndTheShaderIsAskedForAgain)
{
    // Half the target's width rules out the device clear, so an empty record means that the quad
    // path gave up too.
    programs.answers.viewport = {0, 0, 320, 480};
    const auto drawn = [this]
    {
        programs.calls.clear();
        ClearViewport(kClearAll, ClearColor{}, 1.0f, 0, *GetGlobalShaderState());
        return Calls({"Clear", "ImmediateBegin", "SetWireframe", "SetStencilState", "SetProjectionMatrix"});
    };
    // One pass too few and one too many: the count must be exactly eight.
    for (int32_t passes : {7, 9})
    {
        builtins = MakeBuiltinClearShader(passes);
        EXPECT_THAT(drawn(), testing::IsEmpty()) << passes;
    }

    // Missing from the built-in file: reported at each clear, and found once it is there.
    builtins.reset();
    // An empty list gives a built-in table that has no entry for the clear shader.
    builtins = std::make_unique<ScopedBuiltinShaders>(std::vector<std::pair<int64_t, Shader*>>{});
    for (int32_t attempt = 0; attempt < 2; ++attempt)
    {
        // A new capture for each attempt shows that the second clear reports the missing shader
        // again, not that the first report is still there.
        ConsoleCapture console;
        EXPECT_THAT(drawn(), testing::IsEmpty());
        EXPECT_TRUE(console.Contains(
            "The resource Internal-Clear.shader could not be loaded from the resource file!"));
    }
    // Once the built-in table is gone, a clear finds it as a new process does: not filled, nothing reported.
    builtins.reset();
    {
        ConsoleCapture console;
        EXPECT_THAT(drawn(), testing::IsEmpty());
        EXPECT_FALSE(console.Contains("could not be loaded")) << console.All();
    }
    // The same clear draws now, so the failures before it were not remembered.
    builtins = MakeBuiltinClearShader(8);
    EXPECT_THAT(drawn(), testing::Contains(kQuadWithProgramChannels));
}

// Each texture coordinate must come before its corner, and the corners run 0 0, 0 1, 1 1, 1 0.
TEST_F(ViewportClearTest, TheScreenQuadIsWhiteWithItsCoordinatesFlippedOnRequest)
{
    // The last two arguments are the largest coordinates across and up. Flipped with 0.5 and 1,
    // the bottom corners get 1 and the top corners 0, while the right side stays at 0.5.
    DrawFullScreenQuad(programs, nullptr, true, 0.5f, 1.0f);
    EXPECT_THAT(Calls({"ImmediateColor", "ImmediateTexCoordAll", "ImmediateVertex"}),
                testing::ElementsAre(
                    "ImmediateColor 1 1 1 1", "ImmediateTexCoordAll 0 1 0", "ImmediateVertex 0 0 0.1",
                    "ImmediateTexCoordAll 0 0 0", "ImmediateVertex 0 1 0.1", "ImmediateTexCoordAll 0.5 0 0",
                    "ImmediateVertex 1 1 0.1", "ImmediateTexCoordAll 0.5 1 0", "ImmediateVertex 1 0 0.1"));
    programs.calls.clear();
    // Unflipped with 1 and 0.25, the bottom corners get 0 and the top corners 0.25.
    DrawFullScreenQuad(programs, nullptr, false, 1.0f, 0.25f);
    EXPECT_THAT(Calls({"ImmediateTexCoordAll"}),
                testing::ElementsAre("ImmediateTexCoordAll 0 0 0", "ImmediateTexCoordAll 0 0.25 0",
                                     "ImmediateTexCoordAll 1 0.25 0", "ImmediateTexCoordAll 1 0 0"));
}
