#include "Runtime/gfx_device/RenderTargetBinding.h"
#include "Runtime/rendering/helpers/OrthoMatrices.h"
#include "Runtime/shaders/helpers/ScreenQuad.h"
#include "Runtime/shaders/helpers/ViewportClear.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "ScopedBuiltinShaders.h"
#include "ShaderGlesDrawFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
constexpr Pixel kRed = {255, 0, 0, 255};
constexpr Pixel kGreen = {0, 255, 0, 255};
constexpr Pixel kClearBlue = {0, 0, 255, 255};
constexpr Pixel kYellow = {255, 255, 0, 255};
constexpr ClearColor kClearRed = {1.0f, 0.0f, 0.0f, 1.0f};

// One program text for the vertex and fragment programs of a pass: the vertex colour, or the first texture
// coordinate as red and green.
std::string ProbeProgram(const char* output)
{
    const std::string text = std::string("\"!!GLES3#version 300 es\n"
                                         "#ifdef VERTEX\n"
                                         "uniform highp mat4 glstate_matrix_mvp;\n"
                                         "in highp vec4 in_POSITION0;\n"
                                         "in lowp vec4 in_COLOR0;\n"
                                         "in highp vec2 in_TEXCOORD0;\n"
                                         "out lowp vec4 color;\n"
                                         "out highp vec2 uv;\n"
                                         "void main() { color = in_COLOR0; uv = in_TEXCOORD0; "
                                         "gl_Position = glstate_matrix_mvp * in_POSITION0; }\n"
                                         "#endif\n"
                                         "#ifdef FRAGMENT\n"
                                         "in lowp vec4 color;\n"
                                         "in highp vec2 uv;\n"
                                         "layout(location = 0) out lowp vec4 fragColor;\n"
                                         "void main() { fragColor = ") +
                             output + "; }\n#endif\n\"";
    return "Program \"vp\" { SubProgram { " + text + " } } Program \"fp\" { SubProgram { " + text + " } }";
}

// The probes: pass 0 draws where the depth lies behind the quad, pass 1 where the stencil is 0, pass 2 shows
// the texture coordinates.
const std::string kProbeShader =
    "Shader \"Hidden/Probe\" { SubShader { Cull Off ZWrite Off "
    "Pass { ZTest Less " +
    ProbeProgram("color") + " } Pass { ZTest Always Stencil { Ref 0 Comp Equal } " + ProbeProgram("color") +
    " } Pass { ZTest Always " + ProbeProgram("vec4(uv, 0.0, 1.0)") + " } } }";

// The built-in clear shader read from its file, drawing with the OpenGL ES device on Mesa into a target of
// colour and depth with stencil. (That device draws no wireframe: the quad clear's wireframe switch is
// followed on the recording device.)
class ViewportClearGlesTest : public ShaderGlesDrawTest
{
protected:
    void SetUp() override
    {
        ShaderGlesDrawTest::SetUp();
        if (gles == nullptr)
            return;
        Shader* clear = Build(ReadBuiltinShader("Internal-Clear.shader"));
        probe = Build(kProbeShader);
        builtins = std::make_unique<ScopedBuiltinShaders>(
            std::vector<std::pair<int64_t, Shader*>>{{ScopedBuiltinShaders::kClearShaderPathID, clear}});
        ASSERT_EQ(GetClearShader(), clear);
    }
    void ReleaseDeviceObjects() override
    {
        ReleaseTarget();
        builtins.reset();
        ShaderGlesDrawTest::ReleaseDeviceObjects();
    }
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        ShaderGlesDrawTest::RegisterClasses();
    }

    // A target of the size, bound, with the viewport over all of it, cleared by the device to blue with
    // depth 0 (nearest) and stencil 5.
    void MakeTarget(int32_t width, int32_t height)
    {
        ReleaseTarget();
        color = gles->CreateRenderColorSurface(gles->CreateTextureID(), width, height, 1, 1, 2, 0, 0);
        depth = gles->CreateRenderDepthSurface(0, width, height, 1, 2, 2, 0);
        gles->SetRenderTargets(BindingOfPair(color, depth));
        gles->SetViewport({0, 0, width, height});
        gles->Clear(kClearAll, {0.0f, 0.0f, 1.0f, 1.0f}, 0.0f, 5);
    }

    void ReleaseTarget()
    {
        if (color == nullptr)
            return;
        gles->SetRenderTargets(
            BindingOfPair(gles->GetBackBufferColorSurface(), gles->GetBackBufferDepthSurface()));
        gles->DestroyRenderSurface(color);
        gles->DestroyRenderSurface(depth);
    }

    // A quad over the whole target at depth z (-1 nearest, 1 farthest) in the colour, through the probe's
    // pass.
    void Probe(int32_t pass, const Pixel& quadColor, float z = 0.0f)
    {
        gles->SetViewport({0, 0, gles->GetCurrentTargetWidth(), gles->GetCurrentTargetHeight()});
        DrawQuad(*probe, pass, quadColor, z);
    }

    Prismatica::Pass& Pass(int32_t index)
    {
        return *probe->GetRuntimeShader()->GetActiveSubShader().GetPass(index);
    }

    std::unique_ptr<ScopedBuiltinShaders> builtins;
    Shader* probe = nullptr;
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
};
} // namespace

TEST_F(ViewportClearGlesTest, AViewportOverTheWholeTargetIsClearedByTheDeviceWithItsDepthAndStencil)
{
    MakeTarget(640, 480);
    ClearViewport(kClearAll, kClearRed, 0.5f, 0, *GetGlobalShaderState());
    EXPECT_EQ(At(320, 240), kRed);
    // Depth 0.5 is z 0: a quad just in front of it draws, one just behind does not.
    Probe(0, kGreen, 0.01f);
    EXPECT_EQ(At(320, 240), kRed);
    Probe(0, kGreen, -0.01f);
    EXPECT_EQ(At(320, 240), kGreen);
    Probe(1, kYellow);
    EXPECT_EQ(At(320, 240), kYellow);
}

TEST_F(ViewportClearGlesTest, APartOfTheTargetIsClearedByTheQuadOfTheFlagsPass)
{
    struct Case
    {
        uint32_t flags;
        Pixel left;
        bool stencilCleared;
    };
    for (const Case& test : {Case{kClearAll, kRed, true}, Case{kClearDepth, kClearBlue, false}})
    {
        SCOPED_TRACE(test.flags);
        MakeTarget(640, 480);
        gles->SetViewport({0, 0, 320, 480});
        ClearViewport(test.flags, kClearRed, 0.5f, 3, *GetGlobalShaderState());
        EXPECT_EQ(At(100, 240), test.left);
        EXPECT_EQ(At(500, 240), kClearBlue);
        // The left depth is the far one, not the 0.5 asked for; the right keeps the nearest.
        Probe(0, kGreen, 0.9f);
        EXPECT_EQ(At(100, 240), kGreen);
        EXPECT_EQ(At(500, 240), kClearBlue);
        Probe(1, kYellow);
        EXPECT_EQ(At(100, 240), test.stencilCleared ? kYellow : kGreen);
        EXPECT_EQ(At(500, 240), kClearBlue);
    }
}

TEST_F(ViewportClearGlesTest, AViewportOfTheTargetsSizeOnALargerTargetIsClearedByTheQuad)
{
    MakeTarget(1280, 960);
    gles->SetViewport({0, 0, 640, 480});
    ClearViewport(kClearColor, kClearRed, 1.0f, 0, *GetGlobalShaderState());
    EXPECT_EQ(At(320, 240), kRed);
    EXPECT_EQ(At(639, 479), kRed);
    EXPECT_EQ(At(641, 240), kClearBlue);
    EXPECT_EQ(At(320, 481), kClearBlue);
}

TEST_F(ViewportClearGlesTest, TheFlippedScreenQuadSwapsItsBottomAndTopCoordinates)
{
    MakeTarget(64, 64);
    for (bool flip : {false, true})
    {
        const VertexInputMap* channels = Pass(2).Apply(0, nullptr, *GetGlobalShaderState(), probe);
        {
            const DeviceMatrixState saved(*gles);
            LoadFullScreenOrthoMatrix(false, *gles, -1.0f, 100.0f);
            DrawFullScreenQuad(*gles, channels, flip, 1.0f, 1.0f);
        }
        // Green is the second coordinate: 0 at the bottom row unless flipped.
        const Pixel bottom = At(32, 0);
        const Pixel top = At(32, 63);
        EXPECT_EQ(bottom[1] > 200, flip) << "bottom green " << int(bottom[1]);
        EXPECT_EQ(top[1] < 55, flip) << "top green " << int(top[1]);
        EXPECT_NEAR(bottom[0], 128, 4);
    }
}

TEST_F(ViewportClearGlesTest, BindingSurfacesTakesTheirPendingActions)
{
    MakeTarget(64, 64);
    RenderSurfaceBase* second =
        gles->CreateRenderColorSurface(gles->CreateTextureID(), 32, 16, 1, 1, 2, 0, 0);
    second->loadAction = kLoadActionDontCare;
    second->storeAction = 1;
    depth->loadAction = kLoadActionDontCare;
    BindRenderTargets(*gles, 1, &second, depth, 0, -1, 0);
    EXPECT_EQ(second->loadAction, kLoadActionKeep);
    EXPECT_EQ(second->storeAction, 0);
    EXPECT_EQ(depth->loadAction, kLoadActionKeep);
    EXPECT_EQ(gles->GetCurrentTargetWidth(), 32);
    EXPECT_EQ(gles->GetCurrentTargetHeight(), 16);
    gles->SetRenderTargets(BindingOfPair(color, depth));
    gles->DestroyRenderSurface(second);
}
