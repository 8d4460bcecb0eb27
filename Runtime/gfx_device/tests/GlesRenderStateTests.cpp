/*
 * Checks the GL calls that blend, depth, stencil and raster states cause when they are set on the
 * device. Each test that looks at calls puts a GLCallRecorder in place, sets state objects made by
 * the device, and compares the recorded text lines, often in exact order. What a set sends depends
 * on what was set before, so the steps of a test build on one another and the recorder is cleared
 * between them. Some tests switch capability flags first, because these decide which GL calls are
 * used.
 */
#include "Runtime/gfx_device/tests/GLCallRecorder.h"
#include "Runtime/testsupport/gfx_device/GlesDeviceFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds the text the recorder is expected to hold: Call("glColorMask", {1, 0, 0, 0}) gives
// "glColorMask 1 0 0 0". It takes integers only, so lines with float arguments, such as
// glPolygonOffset, are spelled out in the tests.
std::string Call(const char* name, std::initializer_list<long long> arguments)
{
    std::string line = name;
    for (long long argument : arguments)
        line += " " + std::to_string(argument);
    return line;
}

// Uses one factor pair for both colour and alpha and leaves the other fields at their defaults. In
// the mask, 8 is red and 2 is blue, as the glColorMask lines below show, and 15 is all four
// channels.
BlendStateDesc Blend(int32_t mask, uint8_t source, uint8_t destination)
{
    BlendStateDesc description;
    description.writeMask = mask;
    description.sourceColor = description.sourceAlpha = source;
    description.destinationColor = description.destinationAlpha = destination;
    return description;
}

constexpr uint8_t kZero = 0, kOne = 1, kSourceAlpha = 5, kOneMinusSourceAlpha = 10;

class GlesRenderStateTest : public GlesDeviceTest
{
protected:
    // The list is reached through the class, not through one recorder, so this works without
    // naming the test's local recorder.
    std::vector<std::string>& Lines() { return GLCallRecorder::Lines(); }
};

TEST_F(GlesRenderStateTest, EqualDescriptionsShareOneStateObject)
{
    const BlendState* first = device->CreateBlendState(Blend(15, kSourceAlpha, kOneMinusSourceAlpha));
    EXPECT_EQ(device->CreateBlendState(Blend(15, kSourceAlpha, kOneMinusSourceAlpha)), first);
    // Only the write mask differs here, which is enough to need a separate object.
    EXPECT_NE(device->CreateBlendState(Blend(7, kSourceAlpha, kOneMinusSourceAlpha)), first);
    DepthStateDesc depth{1, 4};
    EXPECT_EQ(device->CreateDepthState(depth), device->CreateDepthState(depth));
    StencilStateDesc stencil;
    stencil.enabled = 1;
    EXPECT_EQ(device->CreateStencilState(stencil), device->CreateStencilState(stencil));
    EXPECT_NE(device->CreateStencilState(stencil), device->CreateStencilState(StencilStateDesc()));
    RasterStateDesc raster{1, 2, 0.5f};
    EXPECT_EQ(device->CreateRasterState(raster), device->CreateRasterState(raster));
}

TEST_F(GlesRenderStateTest, BlendStatesSendOnlyWhatDiffers)
{
    // Recording starts before the states are created, so the first empty check also covers
    // creation: making a state object sends nothing to GL.
    GLCallRecorder recorder(device->GetCallLayer().GL());
    const BlendState* opaque = device->CreateBlendState(Blend(15, kOne, kZero));
    const BlendState* opaqueRedOnly = device->CreateBlendState(Blend(8, kOne, kZero));
    const BlendState* alpha = device->CreateBlendState(Blend(15, kSourceAlpha, kOneMinusSourceAlpha));
    const BlendState* alphaBlueOnly = device->CreateBlendState(Blend(2, kSourceAlpha, kOneMinusSourceAlpha));
    const BlendState* writesNothing = device->CreateBlendState(Blend(0, kSourceAlpha, kOneMinusSourceAlpha));

    device->SetBlendState(opaque);
    EXPECT_THAT(Lines(), IsEmpty()) << "the reset state is the opaque one";
    // The factors stay one and zero, so blending remains off and the mask is the only difference.
    device->SetBlendState(opaqueRedOnly);
    EXPECT_THAT(Lines(), ElementsAre(Call("glColorMask", {1, 0, 0, 0})));

    recorder.Clear();
    device->SetBlendState(alpha);
    EXPECT_THAT(Lines(), ElementsAre(Call("glColorMask", {1, 1, 1, 1}), Call("glEnable", {GL_BLEND}),
                                     Call("glBlendFuncSeparate", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                                                  GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}),
                                     Call("glBlendEquationSeparate", {GL_FUNC_ADD, GL_FUNC_ADD})));

    recorder.Clear();
    // Blending is already on with the same factors and equation, so only the mask goes out.
    device->SetBlendState(alphaBlueOnly);
    EXPECT_THAT(Lines(), ElementsAre(Call("glColorMask", {0, 0, 1, 0})));

    recorder.Clear();
    // One and zero amount to no blending, so GL_BLEND is disabled and no new factors are sent.
    device->SetBlendState(opaque);
    EXPECT_THAT(Lines(), ElementsAre(Call("glColorMask", {1, 1, 1, 1}), Call("glDisable", {GL_BLEND})));

    recorder.Clear();
    // The factors are those of the alpha state, which enabled blending above; with mask 0 the
    // enable is left out.
    device->SetBlendState(writesNothing);
    EXPECT_THAT(recorder.Of("glColorMask"), ElementsAre(Call("glColorMask", {0, 0, 0, 0})));
    EXPECT_THAT(recorder.Of("glEnable"), IsEmpty()) << "the colour-writes-off state blends nothing";
}

TEST_F(GlesRenderStateTest, BlendEquationsFollowTheCapabilities)
{
    GfxCaps& caps = GetGfxCaps();
    GLCallRecorder recorder(device->GetCallLayer().GL());
    BlendStateDesc max = Blend(15, kOne, kOne);
    max.colorOperation = max.alphaOperation = 4;
    BlendStateDesc multiply = Blend(15, kOne, kOne);
    multiply.colorOperation = 21;

    // Equal descriptions share one object, so the flag has to take effect when an object first
    // created while it was off is set again later.
    caps.hasBlendMinMax = false;
    device->SetBlendState(device->CreateBlendState(max));
    EXPECT_THAT(recorder.Of("glBlendEquationSeparate"), IsEmpty());
    // Setting the opaque state in between makes the next set of max a real change instead of a
    // repeat.
    device->SetBlendState(device->CreateBlendState(Blend(15, kOne, kZero)));
    caps.hasBlendMinMax = true;
    recorder.Clear();
    device->SetBlendState(device->CreateBlendState(max));
    EXPECT_THAT(recorder.Of("glBlendEquationSeparate"),
                ElementsAre(Call("glBlendEquationSeparate", {GL_MAX, GL_MAX})));

    caps.hasAdvancedBlend = false;
    recorder.Clear();
    // With the capability off, operation 21 must reach neither form of the equation call.
    device->SetBlendState(device->CreateBlendState(multiply));
    EXPECT_THAT(recorder.Of("glBlendEquation"), IsEmpty());
    EXPECT_THAT(recorder.Of("glBlendEquationSeparate"), IsEmpty());
}

TEST_F(GlesRenderStateTest, DepthFunctionZeroTurnsTheTestOffAndTheWriteFlagStillFollows)
{
    GLCallRecorder recorder(device->GetCallLayer().GL());
    // The first number is the write flag and the second the depth function: 4 comes out as
    // GL_LEQUAL.
    device->SetDepthState(device->CreateDepthState(DepthStateDesc{1, 4}));
    EXPECT_THAT(Lines(), ElementsAre(Call("glEnable", {GL_DEPTH_TEST}), Call("glDepthFunc", {GL_LEQUAL}),
                                     Call("glDepthMask", {1})));
    recorder.Clear();
    // Function 0 disables the test and sends no glDepthFunc, while the write flag going from 1 to
    // 0 still produces a glDepthMask.
    device->SetDepthState(device->CreateDepthState(DepthStateDesc{0, 0}));
    EXPECT_THAT(Lines(), ElementsAre(Call("glDisable", {GL_DEPTH_TEST}), Call("glDepthMask", {0})));
}

TEST_F(GlesRenderStateTest, RasterStatesTakeTheGlobalBiasAndTheForcedCullMode)
{
    GLCallRecorder recorder(device->GetCallLayer().GL());
    const RasterState* biased = device->CreateRasterState(RasterStateDesc{2, 1, 0.0f});
    device->SetGlobalDepthBias(1.5f, 0.25f);
    // glPolygonOffset takes the slope factor first. The state's slope 0 plus the global 0.25 gives
    // 0.25; its bias 1 plus the global 1.5 goes out as the whole number 2. Cull mode 2 is already
    // in effect, so no cull call appears.
    device->SetRasterState(biased);
    EXPECT_THAT(Lines(), ElementsAre("glPolygonOffset 0.25 2", Call("glEnable", {GL_POLYGON_OFFSET_FILL})));

    // The global bias goes back to zero before the recorder is cleared, so the next lines come
    // from the new raster state alone.
    device->SetGlobalDepthBias(0.0f, 0.0f);
    recorder.Clear();
    device->SetRasterState(device->CreateRasterState(RasterStateDesc{1, 0, 0.0f}));
    EXPECT_THAT(Lines(), ElementsAre(Call("glCullFace", {GL_FRONT}), "glPolygonOffset 0 0",
                                     Call("glDisable", {GL_POLYGON_OFFSET_FILL})));

    recorder.Clear();
    device->SetForceCullMode(0);
    EXPECT_THAT(Lines(), ElementsAre(Call("glDisable", {GL_CULL_FACE}))) << "re-applied at once";
    recorder.Clear();
    // This state asks for cull mode 2 while mode 0 is forced, and its zero bias matches what GL
    // already holds.
    device->SetRasterState(device->CreateRasterState(RasterStateDesc{2, 0, 0.0f}));
    EXPECT_THAT(Lines(), IsEmpty()) << "culling stays off while forced";
}

TEST_F(GlesRenderStateTest, StencilStatesApplyAgainForAnotherReferenceAndAfterAReset)
{
    // The flag selects the per-face stencil calls; the end of the test turns it off and expects
    // the single-face calls instead.
    GetGfxCaps().hasPackedDepthStencil = true;
    StencilStateDesc description;
    description.enabled = 1;
    description.writeMask = 0x0F;
    // Traced against the lines below, the four numbers are compare, pass, fail and depth fail: 3
    // gives GL_EQUAL, 2 GL_REPLACE, 1 GL_ZERO and 0 GL_KEEP. glStencilOpSeparate lists them as
    // fail, depth fail, pass. The back face keeps its defaults.
    description.front = {3, 2, 1, 0};
    const StencilState* state = device->CreateStencilState(description);
    GLCallRecorder recorder(device->GetCallLayer().GL());

    device->SetStencilState(state, 1);
    EXPECT_THAT(Lines(), ElementsAre(Call("glEnable", {GL_STENCIL_TEST}),
                                     Call("glStencilFuncSeparate", {GL_FRONT, GL_EQUAL, 1, 255}),
                                     Call("glStencilOpSeparate", {GL_FRONT, GL_ZERO, GL_KEEP, GL_REPLACE}),
                                     Call("glStencilFuncSeparate", {GL_BACK, GL_ALWAYS, 1, 255}),
                                     Call("glStencilOpSeparate", {GL_BACK, GL_KEEP, GL_KEEP, GL_KEEP}),
                                     Call("glStencilMask", {0x0F})));
    recorder.Clear();
    device->SetStencilState(state, 1);
    EXPECT_THAT(Lines(), IsEmpty());
    // A new reference sends the whole state again, including the unchanged write mask.
    device->SetStencilState(state, 2);
    EXPECT_EQ(recorder.Of("glStencilFuncSeparate").size(), 2u);
    EXPECT_EQ(recorder.Of("glStencilMask").size(), 1u);

    GetGfxCaps().hasPackedDepthStencil = false;
    // Without the reset, the same state with reference 2 would count as already applied and send
    // nothing. Clearing the recorder afterwards drops any calls the reset itself makes.
    device->GetCallLayer().ResetState(device->GetContextMap());
    recorder.Clear();
    device->GetCallLayer().ApplyStencil(static_cast<const StencilStateGLES*>(state), 2);
    EXPECT_THAT(Lines(),
                ElementsAre(Call("glEnable", {GL_STENCIL_TEST}), Call("glStencilFunc", {GL_EQUAL, 2, 255}),
                            Call("glStencilOp", {GL_ZERO, GL_KEEP, GL_REPLACE}),
                            Call("glStencilMask", {0x0F})))
        << "the reset forgot the last pair";
}

TEST_F(GlesRenderStateTest, TargetsWithoutStorageTakeNoColourAndNoDepth)
{
    RenderSurfaceGLES color;
    color.colorSurface = 1;
    color.flags = 0x40;
    RenderSurfaceGLES depth;
    depth.flags = 0x40;
    device->SetRenderTargets(BindingOfPair(&color, &depth));
    GLCallRecorder recorder(device->GetCallLayer().GL());
    device->SetBlendState(device->CreateBlendState(Blend(15, kSourceAlpha, kOneMinusSourceAlpha)));
    // The state asks for all channels, but the target allows none. Blending is still enabled,
    // unlike for a state whose own mask is 0.
    EXPECT_THAT(recorder.Of("glColorMask"), ElementsAre(Call("glColorMask", {0, 0, 0, 0})));
    EXPECT_THAT(recorder.Of("glEnable"), ElementsAre(Call("glEnable", {GL_BLEND})));
    device->SetDepthState(device->CreateDepthState(DepthStateDesc{1, 4}));
    EXPECT_THAT(recorder.Of("glDepth"), IsEmpty());
    // The two surfaces are locals of this test, so the back buffer is bound again before they go
    // out of scope.
    device->SetRenderTargets(
        BindingOfPair(device->GetBackBufferColorSurface(), device->GetBackBufferDepthSurface()));
}

TEST_F(GlesRenderStateTest, TheSRGBWriteRequestIsOnlyStored)
{
    GLCallRecorder recorder(device->GetCallLayer().GL());
    device->SetSRGBWrite(true);
    EXPECT_THAT(Lines(), IsEmpty());
    // The getter does not echo the request: it still answers false after true was set.
    EXPECT_FALSE(device->GetSRGBWrite());
}

TEST_F(GlesRenderStateTest, AClearWritesEveryChannelThroughTheCurrentStateObjects)
{
    // GL clears obey the write masks, so these three states would each hold back part of the
    // clear: all channels but red, the depth, and the stencil.
    device->SetBlendState(device->CreateBlendState(Blend(8, kOne, kZero)));
    device->SetDepthState(device->CreateDepthState(DepthStateDesc{0, 4}));
    StencilStateDesc readOnly;
    readOnly.writeMask = 0;
    device->SetStencilState(device->CreateStencilState(readOnly), 3);
    GLCallRecorder recorder(device->GetCallLayer().GL());
    device->Clear(kClearAll, ClearColor{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    // Clear leaves the writing states in place instead of restoring the earlier ones. The checks
    // compare pointers, which works because creating an equal description returns the existing
    // object. Depth function 4 and stencil reference 3 are kept.
    const DeviceStateGLES& state = device->GetDeviceState();
    EXPECT_EQ(state.blendState, device->CreateBlendState(Blend(kColorWriteAll, kOne, kZero)));
    EXPECT_EQ(state.depthState, device->CreateDepthState(DepthStateDesc{1, 4}));
    EXPECT_EQ(state.stencilState, device->CreateStencilState(StencilStateDesc()));
    EXPECT_EQ(state.stencilReference, 3);
    EXPECT_EQ(recorder.Of("glColorMask").back(), Call("glColorMask", {1, 1, 1, 1}));
    EXPECT_EQ(recorder.Of("glDepthMask").back(), Call("glDepthMask", {1}));
    EXPECT_EQ(recorder.Of("glClear").back(),
              Call("glClear", {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT}));
}
} // namespace
