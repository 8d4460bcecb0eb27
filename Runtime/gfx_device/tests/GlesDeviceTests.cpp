/*
 * Runs the OpenGL ES device against a live context and compares what it believes with what GL
 * reports through glGet queries, glReadPixels and mapped buffers. Tests drive either the device or
 * its call layer, which caches bindings so that repeated ones never reach GL. Raw GL calls bypass
 * that cache, so a test that mixes both has to reset the layer or bind through it before relying
 * on a binding. Drawing tests follow one path: create a surface, register a framebuffer for it,
 * set it as the render target, set the viewport, then clear or blit and read the pixels back.
 * DeleteX calls of the call layer overwrite the name they are given with kInvalidNameGLES, so a
 * name needed afterwards must be copied first.
 */
#include "Runtime/testsupport/gfx_device/GlesDeviceFixture.h"

#include "Runtime/foundation/commandline/PlayerCommandLine.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/DynamicVBOChunkPool.h"
#include "Runtime/gfx_device/GenericDynamicVBO.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GraphicsResourceReloads.h"
#include "Runtime/gfx_device/opengles/BlitProgramGLES.h"
#include "Runtime/gfx_device/opengles/BufferManagerGLES.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/gfx_device/opengles/TextureRecordGLES.h"
#include "Runtime/gfx_device/tests/GLCallRecorder.h"
#include "Runtime/platform_ios/entry/DisplaySurface.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gmock/gmock.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;

TEST_F(GlesDeviceTest, InitialisesForTheContextsApiLevelAndFillsTheCapabilities)
{
    // The level is a numbering of its own, not the GL major version: it is 2 here while the major
    // version checked below is at least 3.
    EXPECT_EQ(device->GetApiLevel(), 2);
    EXPECT_EQ(device->rendererKind, kRendererOpenGLES3);
    const GfxCaps& caps = GetGfxCaps();
    const std::string line = "OPENGL LOG: Creating OpenGL ES " + std::to_string(caps.gles.glMajorVersion) +
                             "." + std::to_string(caps.gles.glMinorVersion) + " graphics device\n";
    EXPECT_TRUE(console.Contains(line)) << console.All();
    EXPECT_GE(caps.gles.glMajorVersion, 3);
    EXPECT_FALSE(caps.rendererString.empty());
    // rfind with start position 0 can only match at index 0, so this is a starts-with test.
    EXPECT_EQ(caps.fullVersionString.rfind("OpenGL", 0), 0u);
    EXPECT_LE(caps.gles.maxVertexAttribs, 11);
    EXPECT_LE(caps.maxTextureUnits, 32);
    EXPECT_TRUE(caps.gles.isPowerVR);
    EXPECT_TRUE(caps.renderTextureFormatSupport[0]);
    EXPECT_TRUE(caps.hasInstancing);
    EXPECT_EQ(caps.gles.shaderPlatformTagCount, 1);
    // The trailing space belongs to the tag, and the comparison is exact.
    EXPECT_STREQ(caps.gles.shaderPlatformTags[0], "gles3 ");
}

TEST_F(GlesDeviceTest, ClearsTheBoundTargetAndReadsItBack)
{
    // The second argument tells colour from depth. The third and fourth are the texture and
    // renderbuffer names and the last is the sample count, as the resolve tests further down show
    // by passing real ones.
    RenderSurfaceGLES* color = device->CreateDisplaySurface(nullptr, true, 0, 1, GL_RGBA8, 4, 4, 1);
    RenderSurfaceGLES* depth = device->CreateDisplaySurface(nullptr, false, 0, 0, 0, 4, 4, 1);
    const uint32_t framebuffer = MakeFramebuffer(4, 4);
    device->RegisterFramebuffer(framebuffer, color, depth);
    // Takes the test's framebuffer off the binding point, so the clear below can land in it only
    // if the device binds the registered framebuffer itself.
    device->GetCallLayer().BindFramebuffer(0, 0);

    device->SetRenderTargets(BindingOfPair(color, depth));
    device->SetViewport({0, 0, 4, 4});
    device->Clear(kClearColor | kClearDepth, {1.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    std::array<uint8_t, 4 * 4 * 4> pixels{};
    ASSERT_TRUE(device->CaptureScreenshot(0, 0, 4, 4, pixels.data()));
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[1], 0);
    EXPECT_EQ(pixels[2], 255);
    // Byte 63 is the alpha of the last pixel: pixel 15 starts at 15 * 4 = 60, plus 3. With the
    // checks of pixel 0 it shows that both ends of the 4 x 4 image were written.
    EXPECT_EQ(pixels[63], 255);
    EXPECT_EQ(device->GetCurrentTargetWidth(), 4);
    // Only the switch to the new pair counts as a change; setting the viewport, clearing and
    // reading back add none.
    EXPECT_EQ(device->frameStats.renderTargetChanges, 1);

    // Both surfaces are still the active targets when they are destroyed. The device must drop the
    // framebuffer filed under them and fall back to the back buffer instead of keeping dangling
    // pointers.
    device->DestroyDisplaySurface(color);
    device->DestroyDisplaySurface(depth);
    EXPECT_EQ(device->Framebuffer().FramebufferCount(), 1u) << "only the back buffer's stays filed";
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), device->GetBackBufferColorSurface());
}

TEST_F(GlesDeviceTest, PresentingHandsTheFramesCountersToTheShell)
{
    // The two counters get different values so that swapping them on the way to the shell would
    // show.
    device->frameStats.batches = 3;
    device->frameStats.drawCalls = 7;
    device->PresentToScreen();
    EXPECT_EQ(shell.presents, 1);
    EXPECT_EQ(shell.lastStats.batches, 3);
    EXPECT_EQ(shell.lastStats.drawCalls, 7);
}

TEST_F(GlesDeviceTest, BeginAndEndFrameBindTheBackBuffer)
{
    device->BeginFrame();
    EXPECT_TRUE(device->IsInsideFrame());
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), device->GetBackBufferColorSurface());
    // The previous frame's contents are not needed, so the back buffer starts the frame without
    // loading them.
    EXPECT_EQ(device->GetBackBufferColorSurface()->loadAction, kLoadActionDontCare);
    device->EndFrame();
    EXPECT_FALSE(device->IsInsideFrame());
    // GL keeps an error until it is read, so one check at the end covers the calls made since the
    // flag was last read.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The owners of the resources a lost context reloads, writing down what they are asked.
class RecordingOwners : public TextureReloads, public ShaderProgramReloads
{
public:
    // With a device to watch, the first reload notes its framebuffers and pooled buffers.
    void ReloadAllTextures() override
    {
        // The counts are read at the moment of the call, so the entry records how far the device
        // had got with its cleanup when it asked for the textures.
        log.push_back(watched == nullptr
                          ? "textures"
                          : "textures with " + std::to_string(watched->Framebuffer().FramebufferCount()) +
                                " framebuffers, " + std::to_string(BufferManagerGLES::Get().PooledCount(0)) +
                                " pooled buffers");
    }
    void RecreateAllRenderTextures() override { log.push_back("render textures"); }
    void RecreateShaderPrograms() override { log.push_back("shader programs"); }

    // One object serves both interfaces and writes to one list, which is what makes the order
    // between texture and shader reloads visible.
    std::vector<std::string> log;
    // Not owned. Null makes ReloadAllTextures log the bare word without looking at a device or the
    // buffer pool.
    GfxDeviceGLES* watched = nullptr;
};

TEST_F(GlesDeviceTest, TheDynamicBufferIsTheGenericOneAndALostContextRemakesIt)
{
    // Declared before the two services that are given its address: locals are destroyed in reverse
    // order, so it outlives both.
    RecordingOwners owners;
    ScopedService<TextureReloads> textures(&owners);
    ScopedService<ShaderProgramReloads> shaders(&owners);

    device->EndDynamicVBOFrame();
    ASSERT_NE(dynamic_cast<GenericDynamicVBO*>(device->GetDynamicVBO()), nullptr);
    // A chunk of the old buffer, a render texture's framebuffer and a buffer given back to the pool, all of
    // the lost context.
    DynamicVBOChunk chunk;
    ASSERT_TRUE(device->GetDynamicVBO()->GetChunk(12, 3, 0, kPrimitiveTriangles, chunk));
    device->GetDynamicVBO()->ReleaseChunk(chunk, 3, 0);
    // Adds a second framebuffer beside the back buffer's. That is why the log expects 2 while the
    // textures reload and the count is back to 1 after the recreation.
    MakeRenderTarget(4, 4);
    BufferManagerGLES::Get().Release(BufferManagerGLES::Get().Acquire(256, 0));
    // A released buffer stays in the pool. Without this 1 the 0 expected in the log would prove
    // nothing about the pool being emptied before the reload.
    ASSERT_EQ(BufferManagerGLES::Get().PooledCount(0), 1u);
    owners.watched = device.get();
    device->RecreateContextResources();
    ASSERT_NE(dynamic_cast<GenericDynamicVBO*>(device->GetDynamicVBO()), nullptr);
    EXPECT_EQ(DynamicVBOChunkPool::LiveCount(), 0u) << "the old buffer's chunks went with it";
    // The pool is emptied first, the framebuffers released after the reloads.
    EXPECT_THAT(owners.log, ::testing::ElementsAre("textures with 2 framebuffers, 0 pooled buffers",
                                                   "shader programs", "render textures"));
    EXPECT_EQ(device->Framebuffer().FramebufferCount(), 1u);
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), device->GetBackBufferColorSurface());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlesDeviceTest, TheCallLayerFiltersRepeatedBindsUntilTheNextReset)
{
    CallLayerGLES& callLayer = device->GetCallLayer();
    GLuint textures[2] = {};
    glGenTextures(2, textures);
    // The last argument is the texture's dimension, 2 for GL_TEXTURE_2D.
    callLayer.BindTextureOnUnit(0, textures[0], 2);
    // A change behind the call layer's back stays unseen while the cache believes texture 0 is bound.
    glBindTexture(GL_TEXTURE_2D, textures[1]);
    callLayer.BindTextureOnUnit(0, textures[0], 2);
    GLint bound = 0;
    // GL_TEXTURE_BINDING_2D answers for the active unit, so the raw bind and this query both count
    // on unit 0 being active after the call above.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // Finding textures[1] still bound proves the second request was dropped; had it reached GL,
    // textures[0] would be back.
    EXPECT_EQ(static_cast<GLuint>(bound), textures[1]);

    // Resetting makes the layer forget what it believes is bound, so the very same request now
    // goes through to GL.
    callLayer.ResetState(device->GetContextMap());
    callLayer.BindTextureOnUnit(0, textures[0], 2);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), textures[0]);

    // DeleteTexture writes the invalid name back through its argument, so it is given a copy. It
    // must also clear the cached binding, or a later texture that GL gives the same name would
    // look bound already.
    uint32_t deleted = textures[0];
    callLayer.DeleteTexture(deleted);
    EXPECT_EQ(deleted, kInvalidNameGLES);
    EXPECT_EQ(callLayer.BoundTexture(0), 0u);
    // The call layer never saw this texture, so it is deleted with plain GL.
    glDeleteTextures(1, &textures[1]);
}

TEST_F(GlesDeviceTest, ShaderAndProgramFailuresAreReportedAndTheNamesInvalidated)
{
    CallLayerGLES& callLayer = device->GetCallLayer();
    // Creating a shader yields a name even for bad source. The failure comes out in CheckShader,
    // which prints the log, returns false and invalidates the name.
    uint32_t broken = callLayer.CreateShader(kStageVertex, "void main() { this is not glsl; }");
    EXPECT_FALSE(callLayer.CheckShader(broken));
    EXPECT_EQ(broken, kInvalidNameGLES);
    EXPECT_TRUE(console.Contains("-------- Shader compilation failed\n"));
    EXPECT_TRUE(console.Contains("-------- failed compiling:\n"));
    EXPECT_TRUE(console.Contains("vertex shader"));
    EXPECT_TRUE(console.Contains("-------- GLSL error:\n\n"));
    EXPECT_TRUE(console.Contains("void main() { this is not glsl; }")) << "the source is shown";
    EXPECT_TRUE(console.Contains("error:")) << "the compiler's log is shown";

    // Without a #version line this is GLSL ES 1.00, so the fragment shader below writes
    // gl_FragColor and has to state a default float precision.
    uint32_t vertex = callLayer.CreateShader(kStageVertex, "void main() { gl_Position = vec4(0.0); }");
    uint32_t fragment = callLayer.CreateShader(
        kStageFragment, "precision mediump float; void main() { gl_FragColor = vec4(1.0); }");
    ASSERT_TRUE(callLayer.CheckShader(vertex));
    ASSERT_TRUE(callLayer.CheckShader(fragment));
    // The zeros stand for stages that are not used. The attachment count of 2 below shows that
    // they were skipped and not passed on to glAttachShader.
    uint32_t program = callLayer.CreateProgram(vertex, 0, 0, 0, fragment);
    callLayer.LinkProgram(program);
    ASSERT_TRUE(callLayer.CheckProgram(program));
    GLint attached = 0;
    glGetProgramiv(program, GL_ATTACHED_SHADERS, &attached);
    EXPECT_EQ(attached, 2);

    // Deleting the current program forgets it, so that binding another one reaches GL.
    callLayer.UseProgram(program, false);
    callLayer.DeleteProgram(program);
    EXPECT_EQ(program, kInvalidNameGLES);
    EXPECT_EQ(callLayer.CurrentProgram(), 0u);
    // Deleting the invalid name must leave it unchanged, so that cleaning up after a failed check
    // needs no test of its own.
    uint32_t invalid = kInvalidNameGLES;
    callLayer.DeleteProgram(invalid);
    callLayer.DeleteShader(invalid);
    EXPECT_EQ(invalid, kInvalidNameGLES);
    callLayer.DeleteShader(vertex);
    callLayer.DeleteShader(fragment);
}

TEST_F(GlesDeviceTest, AnIncompleteFramebufferIsReportedOnlyWhenAsked)
{
    CallLayerGLES& callLayer = device->GetCallLayer();
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    // The framebuffer has no attachments, which makes it incomplete. The second argument turns the
    // report on; the quiet check comes first because the console keeps its text, and a report
    // already printed would spoil the test for its absence.
    EXPECT_FALSE(callLayer.CheckFramebufferStatus(framebuffer, 0));
    EXPECT_FALSE(console.Contains("framebuffer fail"));
    EXPECT_FALSE(callLayer.CheckFramebufferStatus(framebuffer, 1));
    EXPECT_TRUE(console.Contains("OPENGL ERROR, framebuffer fail: INCOMPLETE_MISSING_ATTACHMENT\n"));
    uint32_t name = framebuffer;
    callLayer.DeleteFramebuffer(name);
    EXPECT_EQ(name, kInvalidNameGLES);
}

TEST_F(GlesDeviceTest, ExtensionsAreAbsentWithTheNoExtensionsArgument)
{
    CallLayerGLES& callLayer = device->GetCallLayer();
    const std::string extensions = callLayer.GetExtensionString();
    ASSERT_FALSE(extensions.empty());
    EXPECT_EQ(extensions[0], ' ');
    // The list starts with a space and separates names by spaces. For " GL_A GL_B" the next space
    // is at index 5, so 5 - 1 = 4 characters from index 1 give "GL_A".
    const std::string first = extensions.substr(1, extensions.find(' ', 1) - 1);
    EXPECT_TRUE(callLayer.QueryExtension(first.c_str()));
    // The name without its last character is still a substring of the list, so a plain substring
    // search would wrongly find it. Whole names have to match.
    EXPECT_FALSE(callLayer.QueryExtension(first.substr(0, first.size() - 1).c_str()));

    // The first element takes the place of the program name, as in argv; the switch is the second.
    const char* arguments[] = {"player", "-no-extensions"};
    SetupCommandLine(2, arguments);
    EXPECT_FALSE(callLayer.QueryExtension(first.c_str()));
    // Empties the command line again, or the switch would still be in force for code that queries
    // extensions after this test.
    SetupCommandLine(0, nullptr);
}

TEST_F(GlesDeviceTest, BaseStateOfTheDevice)
{
    const int32_t first = device->CreateTextureID();
    EXPECT_GT(first, 10);
    EXPECT_EQ(device->CreateTextureID(), first + 1);

    device->RegisterNativeTexture(first, 5, 2);
    // Registering an id again replaces its native texture: the lookup gives 6, not 5.
    device->RegisterNativeTexture(first, 6, 2);
    EXPECT_EQ(device->GetNativeTexturePointer(first), 6);
    // An id that was never registered may be unregistered without disturbing the others. A lookup
    // that finds nothing gives 0.
    device->UnregisterNativeTexture(first + 100);
    device->UnregisterNativeTexture(first);
    EXPECT_EQ(device->GetNativeTexturePointer(first), 0);

    // The expected values are sixteenths, rounded down and held at 15/16. 0.5 is exactly 8/16;
    // 0.99 * 16 = 15.84 gives 15/16 = 0.9375; 1.0 would be 16/16 and is held at 0.9375 too.
    const std::pair<float, float> fades[] = {{0.5f, 0.5f}, {1.0f, 0.9375f}, {0.99f, 0.9375f}, {0.0f, 0.0f}};
    for (const auto& [fade, quantized] : fades)
    {
        device->SetQuantizedFade(fade);
        const Vector4f& value = device->builtinValues.vectors[kBuiltinVectorLODFade];
        // x keeps the fade exactly as given; only y carries the quantized one.
        EXPECT_EQ(value.x, fade);
        EXPECT_EQ(value.y, quantized) << fade;
        EXPECT_EQ(value.z, 0.0f);
    }

    device->frameStats.frameTime = 0.0f;
    device->BeginFrameStats();
    device->EndFrameStats();
    // Later times are compared with "at least", since the clock may not advance between two calls
    // this close together. The last check expects that the reset does not take the time below this
    // value.
    const float once = device->frameStats.frameTime;
    device->BeginFrameStats();
    device->EndFrameStats();
    EXPECT_GE(device->frameStats.frameTime, once);
    device->ResetFrameStats();
    EXPECT_GE(device->frameStats.frameTime, once);
}

TEST_F(GlesDeviceTest, TheWorldViewProductIsCachedUntilWorldOrViewChange)
{
    Matrix4x4f view;
    view.SetIdentity();
    view.Get(0, 3) = 2.0f;
    Matrix4x4f world;
    world.SetIdentity();
    world.Get(1, 3) = 3.0f;
    device->SetViewMatrix(view);
    EXPECT_EQ(device->GetWorldMatrix().Get(1, 3), 0.0f);
    device->SetWorldMatrix(world);
    const Matrix4x4f& product = device->GetWorldViewMatrix();
    // Translations sit in column 3. The view moves x by 2 and the world moves y by 3, so their
    // product holds both, 2 in row 0 and 3 in row 1.
    EXPECT_EQ(product.Get(0, 3), 2.0f);
    EXPECT_EQ(product.Get(1, 3), 3.0f);

    Matrix4x4f projection;
    projection.SetIdentity();
    projection.Get(0, 0) = 5.0f;
    device->SetProjectionMatrix(projection);
    // The projection takes no part in this product: its 5 must not appear here, only in the
    // projection matrix itself.
    EXPECT_EQ(device->GetWorldViewMatrix().Get(0, 0), 1.0f);
    EXPECT_EQ(device->GetProjectionMatrix().Get(0, 0), 5.0f);
}

TEST_F(GlesDeviceTest, FrontFaceAndScissorSwitchesReachGLOnlyWhenTheyChange)
{
    // Once the target is bound, scissor rectangles reach GL at once.
    device->Framebuffer().Prepare();
    // Created after Prepare, so the GL calls that bind the target are not in the lists compared
    // below.
    GLCallRecorder recorder(device->GetCallLayer().GL());
    // Not inverted is the state the device starts in, so this call is filtered. The first true
    // sends GL_CCW, the repeated true sends nothing and the last false sends GL_CW, which makes
    // two calls out of four.
    device->SetInvertFrontFace(false);
    device->SetInvertFrontFace(true);
    device->SetInvertFrontFace(true);
    device->SetInvertFrontFace(false);
    EXPECT_THAT(recorder.Of("glFrontFace"),
                ElementsAre("glFrontFace " + std::to_string(GL_CCW), "glFrontFace " + std::to_string(GL_CW)));

    const std::string scissorTest = std::to_string(GL_SCISSOR_TEST);
    // The first rectangle switches the scissor test on and sets it. The second only moves the
    // rectangle, hence one glEnable but two glScissor calls.
    device->SetScissorRect({1, 2, 3, 4});
    device->SetScissorRect({0, 0, 8, 8});
    EXPECT_THAT(recorder.Of("glEnable"), ElementsAre("glEnable " + scissorTest));
    EXPECT_THAT(recorder.Of("glScissor"), ElementsAre("glScissor 1 2 3 4", "glScissor 0 0 8 8"));
    EXPECT_TRUE(device->IsScissorEnabled());
    device->DisableScissor();
    device->DisableScissor();
    EXPECT_THAT(recorder.Of("glDisable"), ElementsAre("glDisable " + scissorTest));
    EXPECT_FALSE(device->IsScissorEnabled());
}

TEST_F(GlesDeviceTest, TheBlitProgramCopiesATextureAndARectangleOfIt)
{
    // A 2 x 1 texture: red on the left, blue on the right.
    const uint8_t texels[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    // The default minifying filter needs mipmaps, and with a single level the texture would be
    // incomplete and sample as black. Nearest filtering also keeps red and blue unmixed, so the
    // bytes can be compared exactly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const int32_t textureID = device->CreateTextureID();
    device->RegisterNativeTexture(textureID, texture, 2);
    // The texture was bound with raw GL, so the layer's cached bindings no longer match the
    // context and must be dropped before the blit binds anything.
    device->GetCallLayer().ResetState(device->GetContextMap());

    RenderSurfaceGLES* color = device->CreateDisplaySurface(nullptr, true, 0, 1, GL_RGBA8, 4, 4, 1);
    device->RegisterFramebuffer(MakeFramebuffer(4, 4), color, nullptr);
    device->SetRenderTargets(BindingOfPair(color, nullptr));
    device->SetViewport({0, 0, 4, 4});
    // The blit draws into what GL has bound.
    device->Framebuffer().Prepare();

    // State of earlier draws that would hide the copy; the blit applies its own state objects.
    BlendStateDesc writesNothing;
    // With a write mask of 0 no colour channel is written, so the blit could leave no trace if it
    // kept this state.
    writesNothing.writeMask = 0;
    device->SetBlendState(device->CreateBlendState(writesNothing));
    device->SetRasterState(device->CreateRasterState(RasterStateDesc{1, 0, 0.0f}));
    BlitProgramGLES blit;
    ASSERT_TRUE(blit.Prepare(*device, 0));
    blit.Blit(*device, textureID);
    // Equal descriptions give equal state objects, so creating the default state again serves as a
    // lookup of what the blit should have set.
    EXPECT_EQ(device->GetDeviceState().blendState, device->CreateBlendState(BlendStateDesc()));
    EXPECT_EQ(device->GetDeviceState().rasterState, device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
    std::array<uint8_t, 4 * 4 * 4> pixels{};
    device->CaptureScreenshot(0, 0, 4, 4, pixels.data());
    // Two texels stretch over four columns: columns 0 and 1 are red, 2 and 3 blue. Pixel 0 has red
    // 255 and blue 0; pixel 3 starts at byte 12 and has them the other way round.
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[2], 0);
    EXPECT_EQ(pixels[3 * 4 + 0], 0);
    EXPECT_EQ(pixels[3 * 4 + 2], 255);

    // The right texel alone, into the left half; the viewport is restored afterwards.
    blit.BlitRect(*device, 2, 1, textureID, {1, 0, 1, 1}, {0, 0, 2, 4});
    device->CaptureScreenshot(0, 0, 4, 4, pixels.data());
    // The first blit left this pixel red, so blue here can only come from the second one.
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[2], 255);
    const RectInt viewport = device->GetViewport();
    EXPECT_EQ(viewport.width, 4);
    EXPECT_EQ(viewport.height, 4);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    blit.Release();
    EXPECT_EQ(blit.Program(), 0u);
    device->DestroyDisplaySurface(color);
    // The id is unregistered before the GL texture goes, so the device's map never points at a
    // deleted name.
    device->UnregisterNativeTexture(textureID);
    glDeleteTextures(1, &texture);
}

TEST_F(GlesDeviceTest, DeletingABufferUnbindsItEverywhere)
{
    CallLayerGLES& callLayer = device->GetCallLayer();
    const uint8_t bytes[16] = {};
    uint32_t buffer = callLayer.CreateBuffer(10, sizeof(bytes), bytes, GL_DYNAMIC_DRAW);
    callLayer.BindUniformBufferBase(5, buffer);
    callLayer.SetVertexAttribute(0, buffer, 0, 4, 0, 0, 0);
    GLint bound = 0;
    glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, 5, &bound);
    EXPECT_EQ(static_cast<uint32_t>(bound), buffer);

    // DeleteBuffer overwrites its argument, while glIsBuffer below still needs the real name.
    const uint32_t name = buffer;
    callLayer.DeleteBuffer(buffer);
    EXPECT_EQ(buffer, kInvalidNameGLES);
    glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, 5, &bound);
    EXPECT_EQ(bound, 0);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_FALSE(glIsBuffer(name));
    // The name is already invalid, so this second deletion must pass without raising a GL error.
    callLayer.DeleteBuffer(buffer);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlesDeviceTest, ConstantBuffersUploadOnlyWhatChanged)
{
    CallLayerGLES& callLayer = device->GetCallLayer();
    ConstantBufferSetGLES& buffers = device->GetDeviceState().constantBuffers;
    buffers.Register(callLayer, 7, 16);
    // A buffer is identified by its id and size together. The same pair again adds nothing, while
    // id 7 with 32 bytes is a second buffer and id 7 with 64 bytes is not found, which gives -1.
    buffers.Register(callLayer, 7, 16);
    EXPECT_EQ(buffers.Count(), 1u);
    buffers.Register(callLayer, 7, 32);
    EXPECT_EQ(buffers.Count(), 2u);
    EXPECT_EQ(buffers.FindAndBind(7, -1, 64), -1);

    // Binds the 16-byte buffer to uniform binding point 3, where the test later asks GL for its
    // name. Index 0 is the first one registered.
    const int32_t index = buffers.FindAndBind(7, 3, 16);
    ASSERT_EQ(index, 0);
    const float values[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    buffers.Update(index, 0, values, sizeof(values));
    buffers.Flush(callLayer);
    EXPECT_FALSE(buffers.IsDirty(index));
    // Writes 2.0 to byte 4, where 2.0 already is. The update is compared with the stored copy, so
    // the buffer stays clean; writing 4.0 to the same place then marks it dirty.
    buffers.Update(index, 4, &values[1], sizeof(float));
    EXPECT_FALSE(buffers.IsDirty(index));
    buffers.Update(index, 4, &values[3], sizeof(float));
    EXPECT_TRUE(buffers.IsDirty(index));
    // Out-of-range writes are refused.
    buffers.Update(index, 12, values, sizeof(values));
    // The refused write would have covered bytes 12 to 28 of a 16-byte buffer, so only the 4.0 at
    // byte 4 is new in this upload.
    buffers.Flush(callLayer);

    GLint bound = 0;
    glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, 3, &bound);
    ASSERT_NE(bound, 0);
    // GL_COPY_READ_BUFFER is a binding point without a drawing role, so reading here leaves the
    // uniform and vertex bindings alone.
    glBindBuffer(GL_COPY_READ_BUFFER, static_cast<GLuint>(bound));
    const auto* uploaded =
        static_cast<const float*>(glMapBufferRange(GL_COPY_READ_BUFFER, 0, 16, GL_MAP_READ_BIT));
    ASSERT_NE(uploaded, nullptr);
    EXPECT_EQ(uploaded[0], 1.0f);
    EXPECT_EQ(uploaded[1], 4.0f);
    // Still the 4.0 of the first upload. Had the out-of-range write been cut to fit instead of
    // refused, this would be 1.0.
    EXPECT_EQ(uploaded[3], 4.0f);
    glUnmapBuffer(GL_COPY_READ_BUFFER);
    glBindBuffer(GL_COPY_READ_BUFFER, 0);

    buffers.Clear(callLayer);
    EXPECT_EQ(buffers.Count(), 0u);
    EXPECT_FALSE(glIsBuffer(static_cast<GLuint>(bound)));
}

TEST_F(GlesDeviceTest, CreatedTexturesTakeUploadsOfTheirLevels)
{
    CallLayerGLES& callLayer = device->GetCallLayer();
    constexpr int32_t kRGBA8 = 4;
    // Three levels of a 4 x 4 texture: 4 x 4, 2 x 2 and 1 x 1. The highest level index is
    // therefore 2, the value GL_TEXTURE_MAX_LEVEL gives below.
    uint32_t texture = callLayer.CreateTexture(2, 3, kRGBA8, false, 4, 4, 1, false);
    ASSERT_NE(texture, 0u);
    const uint8_t green[4 * 4 * 4] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255,
                                      0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255,
                                      0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255,
                                      0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    // Only level 0 receives texels. The plain nearest filter checked below never samples the other
    // levels, so the blit into the 2 x 2 target still sees pure green.
    callLayer.UploadTextureSubImage(texture, 2, 0, kRGBA8, false, 0, 0, 0, 4, 4, 1, sizeof(green), green);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    GLint levels = 0;
    GLint minFilter = 0;
    callLayer.BindTextureOnUnit(0, texture, 2);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &levels);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(levels, 2);
    EXPECT_EQ(minFilter, GL_NEAREST);

    const int32_t textureID = device->CreateTextureID();
    device->RegisterNativeTexture(textureID, texture, 2);
    RenderSurfaceGLES* color = device->CreateDisplaySurface(nullptr, true, 0, 1, GL_RGBA8, 2, 2, 1);
    device->RegisterFramebuffer(MakeFramebuffer(2, 2), color, nullptr);
    device->SetRenderTargets(BindingOfPair(color, nullptr));
    device->SetViewport({0, 0, 2, 2});
    device->Framebuffer().Prepare();
    BlitProgramGLES blit;
    ASSERT_TRUE(blit.Prepare(*device, 1));
    blit.Blit(*device, textureID);
    uint8_t pixel[4 * 4] = {};
    device->CaptureScreenshot(0, 0, 2, 2, pixel);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 255);
    blit.Release();
    device->DestroyDisplaySurface(color);
    device->UnregisterNativeTexture(textureID);
    callLayer.DeleteTexture(texture);
    EXPECT_EQ(texture, kInvalidNameGLES);
}

TEST_F(GlesDeviceTest, PreparingTheBackBufferCopiesTheRenderedFrameIntoTheScreensBuffer)
{
    // The engine renders 4 x 4 offscreen; the screen's buffer is 8 x 8.
    OxlenDisplaySurfaceGLES surface = {};
    // The target fields describe the offscreen image the engine draws into, the system fields the
    // screen's own buffer.
    surface.targetW = surface.targetH = 4;
    surface.systemW = surface.systemH = 8;
    surface.targetFB = MakeFramebuffer(4, 4);
    surface.systemFB = MakeFramebuffer(8, 8);
    RenderSurfaceGLES* target = device->CreateDisplaySurface(nullptr, true, 0, 1, GL_RGBA8, 4, 4, 1);
    RenderSurfaceGLES* screen = device->CreateDisplaySurface(nullptr, true, 0, 2, GL_RGBA8, 8, 8, 1);
    device->RegisterFramebuffer(surface.targetFB, target, nullptr);
    device->RegisterFramebuffer(surface.systemFB, screen, nullptr);

    device->SetRenderTargets(BindingOfPair(target, nullptr));
    device->SetViewport({0, 0, 4, 4});
    device->Clear(kClearColor, {0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    device->PrepareBackbuffer(surface, screen, nullptr);

    // The back buffer's record takes the screen's description and framebuffer, bound before the next draw.
    EXPECT_EQ(device->GetBackBufferColorSurface()->width, 8);
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), device->GetBackBufferColorSurface());
    EXPECT_EQ(device->GetDefaultFramebuffer(), surface.systemFB);
    // Setting targets does not bind them in GL at once; Prepare does, so the framebuffer binding
    // can only be checked after it.
    device->Framebuffer().Prepare();
    EXPECT_EQ(device->GetCallLayer().GetFramebufferBinding(0), surface.systemFB);
    std::array<uint8_t, 8 * 8 * 4> pixels{};
    device->CaptureScreenshot(0, 0, 8, 8, pixels.data());
    EXPECT_EQ(pixels[2], 255);
    // The blue byte of the last pixel, 256 - 2 = 254. With the first pixel blue as well, the 4 x 4
    // frame was stretched over the 8 x 8 buffer and not merely copied into a corner.
    EXPECT_EQ(pixels[pixels.size() - 2], 255);
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    device->DestroyDisplaySurface(target);
    device->DestroyDisplaySurface(screen);
    // The back buffer must end on the default record and not on the destroyed screen surface.
    EXPECT_EQ(device->GetBackBufferColorSurface(), &DefaultColorSurfaceGLES());
}

TEST_F(GlesDeviceTest, BuffersCopyOnTheGpuAndUpdateInPlace)
{
    CallLayerGLES& callLayer = device->GetCallLayer();
    const uint32_t words[4] = {1, 2, 3, 4};
    uint32_t source = callLayer.CreateBuffer(kBufferArray, sizeof(words), words, GL_STATIC_DRAW);
    uint32_t destination = callLayer.CreateBuffer(kBufferArray, sizeof(words), nullptr, GL_STATIC_DRAW);
    // Copies 8 bytes from byte 4 of the source to the start of the destination, so words 2 and 3
    // become its words 0 and 1.
    callLayer.CopyBufferSubData(source, destination, 4, 0, 8);
    const uint32_t nine = 9;
    callLayer.BufferSubData(destination, kBufferArray, 12, sizeof(nine), &nine);

    const auto* copied = static_cast<const uint32_t*>(
        callLayer.MapBufferRange(destination, kBufferArray, 0, sizeof(words), GL_MAP_READ_BIT));
    ASSERT_NE(copied, nullptr);
    // Word 2 is left out because nothing was ever written there: the copy fills bytes 0 to 7 and
    // the update bytes 12 to 15, in a buffer created without contents.
    EXPECT_EQ(copied[0], 2u);
    EXPECT_EQ(copied[1], 3u);
    EXPECT_EQ(copied[3], 9u);
    callLayer.UnmapBuffer(destination, kBufferArray);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    callLayer.DeleteBuffer(source);
    callLayer.DeleteBuffer(destination);
}

TEST_F(GlesDeviceTest, ReadbackConvertsIntoTheImagesFormat)
{
    RenderSurfaceGLES* color = device->CreateDisplaySurface(nullptr, true, 0, 1, GL_RGBA8, 2, 2, 1);
    device->RegisterFramebuffer(MakeFramebuffer(2, 2), color, nullptr);
    device->SetRenderTargets(BindingOfPair(color, nullptr));
    device->SetViewport({0, 0, 2, 2});
    device->Clear(kClearColor, {1.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);

    struct Case
    {
        uint32_t format;
        int32_t bytesPerPixel;
        std::vector<uint8_t> firstPixel;
    };
    const float one = 1.0f;
    // Opaque red as four floats: 1.0 in bytes 0 to 3 for red and 12 to 15 for alpha, zero between.
    std::vector<uint8_t> floatRed(16, 0);
    std::memcpy(floatRed.data(), &one, 4);
    std::memcpy(floatRed.data() + 12, &one, 4);
    // Each row gives the engine's format number, its pixel size and the bytes red must turn into.
    // Format 5 puts alpha first. Format 7 packs 5-6-5 bits: full red is 31 << 11 = 0xF800, stored
    // low byte first as 00 F8. Format 17 holds half floats, where 1.0 is 0x3C00.
    const Case cases[] = {
        {4, 4, {255, 0, 0, 255}},
        {5, 4, {255, 255, 0, 0}},
        {3, 3, {255, 0, 0}},
        {1, 1, {255}},
        {7, 2, {0x00, 0xF8}},
        {20, 16, floatRed},
        {17, 8, {0x00, 0x3C, 0, 0, 0, 0, 0x00, 0x3C}},
    };
    for (const Case& c : cases)
    {
        // The 0xAB filling differs from the expected bytes, so a pixel the readback never wrote
        // cannot pass.
        std::vector<uint8_t> pixels(static_cast<size_t>(2 * 2 * c.bytesPerPixel), 0xAB);
        ImageView image;
        image.Init(2, 2, 2 * c.bytesPerPixel, c.format, pixels.data());
        ASSERT_TRUE(device->ReadbackImage(image, 0, 0, 2, 2, 0, 0)) << c.format;
        EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + c.bytesPerPixel), c.firstPixel)
            << c.format;
    }

    // Into a corner of a larger image, clipped at its edge; nothing outside is touched.
    std::vector<uint8_t> large(3 * 3 * 4, 0);
    ImageView image;
    image.Init(3, 3, 12, 4, large.data());
    ASSERT_TRUE(device->ReadbackImage(image, 0, 0, 2, 2, 2, 2));
    // Only one pixel of the 2 x 2 block placed at (2, 2) fits into the 3 x 3 image: pixel 2 * 3 +
    // 2 = 8, at byte 32. Its left neighbour at byte 28 and the one in the row before at byte 20
    // must stay 0.
    EXPECT_EQ(large[(2 * 3 + 2) * 4], 255);
    EXPECT_EQ(large[(2 * 3 + 1) * 4], 0);
    EXPECT_EQ(large[(1 * 3 + 2) * 4], 0);

    ImageView unsupported;
    // Format 2 has no conversion, so the call must return false and raise no GL error.
    unsupported.Init(2, 2, 4, 2, large.data());
    EXPECT_FALSE(device->ReadbackImage(unsupported, 0, 0, 2, 2, 0, 0));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    device->DestroyDisplaySurface(color);
}

TEST_F(GlesDeviceTest, AMultisampledTargetIsResolvedBeforeItIsReadBack)
{
    ASSERT_GE(GetGfxCaps().gles.maxSamples, 4);
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_RGBA8, 2, 2);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    // Bound through the call layer, so its cached binding agrees with GL when the raw call below
    // attaches the renderbuffer to whatever is bound.
    device->GetCallLayer().BindFramebuffer(0, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);

    RenderSurfaceGLES* color =
        device->CreateDisplaySurface(nullptr, true, 0, renderbuffer, GL_RGBA8, 2, 2, 4);
    EXPECT_EQ(color->samples, 4);
    device->RegisterFramebuffer(framebuffer, color, nullptr);
    device->SetRenderTargets(BindingOfPair(color, nullptr));
    device->SetViewport({0, 0, 2, 2});
    device->Clear(kClearColor, {0.0f, 1.0f, 0.0f, 1.0f}, 1.0f, 0);

    std::vector<uint8_t> pixels(2 * 2 * 4, 0);
    ImageView image;
    image.Init(2, 2, 8, 4, pixels.data());
    // glReadPixels fails on a multisampled framebuffer, so the device has to resolve the samples
    // into a single-sampled one and read from that.
    ASSERT_TRUE(device->ReadbackImage(image, 0, 0, 2, 2, 0, 0));
    EXPECT_EQ(pixels[1], 255);
    EXPECT_EQ(pixels[13], 255);
    // The resolve needs other framebuffer bindings for a while; the caller's must be back
    // afterwards, or later draws would go to the wrong target.
    EXPECT_EQ(device->GetCallLayer().GetFramebufferBinding(0), framebuffer);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    device->DestroyDisplaySurface(color);
}

TEST_F(GlesDeviceTest, AnAntialiasedSurfaceResolvesIntoATexture)
{
    GLuint multisampled = 0;
    glGenRenderbuffers(1, &multisampled);
    glBindRenderbuffer(GL_RENDERBUFFER, multisampled);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_RGBA8, 2, 2);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    device->GetCallLayer().BindFramebuffer(0, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multisampled);
    RenderSurfaceGLES* source =
        device->CreateDisplaySurface(nullptr, true, 0, multisampled, GL_RGBA8, 2, 2, 4);
    device->RegisterFramebuffer(framebuffer, source, nullptr);

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 2, 2);
    // Here the texture name is set and the renderbuffer is 0, the reverse of the source. A resolve
    // needs a texture to write into.
    RenderSurfaceGLES* destination =
        device->CreateDisplaySurface(nullptr, true, texture, 0, GL_RGBA8, 2, 2, 1);
    RenderSurfaceGLES* depth = device->CreateDisplaySurface(nullptr, false, 0, 0, 0, 2, 2, 1);

    device->SetRenderTargets(BindingOfPair(source, nullptr));
    device->SetViewport({0, 0, 2, 2});
    device->Clear(kClearColor, {0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    {
        // The inner block ends the capture before the valid resolve, so only the two refused calls
        // are counted.
        ReportCapture reports;
        // A depth surface is refused for its kind. The next call passes two colour surfaces the
        // wrong way round, so its destination has only a renderbuffer and no texture, and it gets
        // the other message.
        device->ResolveColorSurface(depth, destination);
        device->ResolveColorSurface(destination, source);
        ASSERT_TRUE(reports.ExpectReportCount(2));
        EXPECT_EQ(reports.Reports()[0].text, "RenderTexture: Resolving non-color surfaces.");
        EXPECT_EQ(reports.Reports()[1].text, "RenderTexture: Resolving NULL buffers.");
        // The mode is a set of bits, so only the warning bits are compared.
        EXPECT_EQ(reports.Reports()[1].mode & kReportWarning, kReportWarning);
    }
    device->ResolveColorSurface(source, destination);
    EXPECT_EQ(device->GetCallLayer().GetFramebufferBinding(0), framebuffer);

    // Read the texture back through a framebuffer of its own.
    GLuint reader = 0;
    glGenFramebuffers(1, &reader);
    glBindFramebuffer(GL_FRAMEBUFFER, reader);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    uint8_t pixel[4] = {};
    // Reads the single pixel at (1, 1), the far corner, so a resolve that covered only the first
    // pixel would not pass.
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[2], 255);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &reader);
    device->DestroyDisplaySurface(source);
    device->DestroyDisplaySurface(destination);
    device->DestroyDisplaySurface(depth);
    glDeleteTextures(1, &texture);
}
} // namespace
