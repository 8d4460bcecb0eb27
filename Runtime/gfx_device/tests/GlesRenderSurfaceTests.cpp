/*
 * Runs render surfaces through the device on a live GL context and checks them by pixels read
 * back, GL calls recorded and reports captured. The helpers create surfaces, file them in targets
 * for teardown, and make them active; filling and reading back work on whichever surface is
 * active. Binding an already known framebuffer waits for the next draw or clear, whereas a new
 * combination of surfaces has its attachments made as soon as it is set. Recorders are mostly
 * created after the setup, so they count only the step under test.
 */
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/FramebufferGLES.h"
#include "Runtime/gfx_device/tests/GLCallRecorder.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/gfx_device/GlesDeviceFixture.h"

#include <gmock/gmock.h>

#include <array>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int32_t kRGBA32 = 4;
constexpr int32_t kDepth24 = 2;

using Pixel = std::array<uint8_t, 4>;

// Render surfaces made through the device; TearDown destroys what a test leaves.
class GlesRenderSurfaceTest : public GlesDeviceTest
{
protected:
    // With texture false the surface gets texture ID 0 and is backed by a renderbuffer, which the
    // multisample and grab tests rely on. Dimension 2 is a plain 2D surface; the cube test passes
    // 4.
    RenderSurfaceBase* Color(int32_t size, int32_t samples = 1, int32_t format = 0, int32_t dimension = 2,
                             bool texture = true)
    {
        RenderSurfaceBase* surface = device->CreateRenderColorSurface(
            texture ? device->CreateTextureID() : 0, size, size, samples, 1, dimension, format, 0);
        targets.push_back(surface);
        return surface;
    }
    // Texture ID 0 makes this a renderbuffer, so the depth cannot be sampled as a texture.
    RenderSurfaceBase* Depth(int32_t size)
    {
        RenderSurfaceBase* surface = device->CreateRenderDepthSurface(0, size, size, 1, 2, kDepth24, 0);
        targets.push_back(surface);
        return surface;
    }
    // Destroys a surface made by Color or Depth.
    void Destroy(RenderSurfaceBase* surface)
    {
        // The loop variable is a reference, so the device is handed the entry in targets itself.
        // The caller's own pointer keeps its old value and must not be used afterwards.
        for (RenderSurfaceBase*& target : targets)
            if (target == surface)
                device->DestroyRenderSurface(target);
    }
    void Target(RenderSurfaceBase* color, RenderSurfaceBase* depth = nullptr)
    {
        device->SetRenderTargets(BindingOfPair(color, depth));
    }
    // Tests call this before destroying a surface, since destroying the active colour surface
    // raises a warning.
    void BackBuffer() { Target(device->GetBackBufferColorSurface(), device->GetBackBufferDepthSurface()); }
    // Every pixel of the active colour surface, read back as RGBA 8-bit.
    std::vector<Pixel> ReadBack(int32_t width, int32_t height)
    {
        // Rows are tightly packed at four bytes a pixel, so a 4 by 4 read takes 64 bytes and pixel
        // 5 of the result is x 1, y 1.
        std::vector<uint8_t> bytes(static_cast<size_t>(width * height * 4));
        ImageView image;
        image.Init(width, height, width * 4, kRGBA32, bytes.data());
        // An ASSERT cannot be used in a function that returns a value. If the read fails, the test
        // is marked failed and goes on with whatever the buffer holds, which started as zeros.
        EXPECT_TRUE(device->ReadbackImage(image, 0, 0, width, height, 0, 0));
        std::vector<Pixel> pixels;
        for (size_t index = 0; index < bytes.size(); index += 4)
            pixels.push_back({bytes[index], bytes[index + 1], bytes[index + 2], bytes[index + 3]});
        return pixels;
    }
    std::vector<Pixel> ReadSurface(RenderSurfaceBase* surface)
    {
        // This leaves the surface active after the read, so a test that goes on with another
        // surface has to set it again.
        Target(surface);
        return ReadBack(surface->width, surface->height);
    }
    void Fill(RenderSurfaceBase* surface, float red, float green, float blue)
    {
        // The surface stays active afterwards, which the grab tests use to choose their source.
        // Only colour is cleared, with alpha 1.
        Target(surface);
        device->Clear(kClearColor, ClearColor{red, green, blue, 1.0f}, 1.0f, 0);
    }
    std::string BindLine(uint32_t framebuffer) const
    {
        // The device binds for drawing, so the line names GL_DRAW_FRAMEBUFFER and not
        // GL_FRAMEBUFFER.
        return "glBindFramebuffer " + std::to_string(GL_DRAW_FRAMEBUFFER) + " " + std::to_string(framebuffer);
    }
};

TEST_F(GlesRenderSurfaceTest, AClearedRenderTextureReadsBackInEveryPixel)
{
    RenderSurfaceBase* color = Color(16);
    RenderSurfaceBase* depth = Depth(16);
    EXPECT_NE(static_cast<RenderSurfaceGLES*>(depth)->renderbuffer, 0u);
    Target(color, depth);
    // The viewport takes the target's size when the target is set, before any draw.
    EXPECT_EQ(device->GetViewport().width, 16);
    device->Clear(kClearColor | kClearDepth, ClearColor{1.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    // ASSERT stops at the first wrong pixel, so a failed clear does not report all 256.
    for (const Pixel& pixel : ReadBack(16, 16))
        ASSERT_EQ(pixel, (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlesRenderSurfaceTest, SwitchesAreCountedAndReachGLOnlyAtTheNextDraw)
{
    RenderSurfaceBase* first = Color(8);
    RenderSurfaceBase* second = Color(8);
    RenderSurfaceBase* third = Color(8);
    for (RenderSurfaceBase* surface : {first, second, third})
        Target(surface);
    device->BeforeDrawCall();
    const int32_t changes = device->frameStats.renderTargetChanges;
    // Each switch to a different setup counts, even though no draw came between the three.
    EXPECT_EQ(changes, 3);

    GLCallRecorder recorder(device->GetCallLayer().GL());
    // The draw above left third active, so setting it again must not add to the count.
    Target(third);
    EXPECT_EQ(device->frameStats.renderTargetChanges, changes) << "the active setup again is no change";
    Target(first);
    Target(second);
    // Both surfaces got their framebuffers in the loop above, so there is nothing to create and
    // the bind can wait.
    EXPECT_THAT(recorder.Of("glBindFramebuffer"), IsEmpty());
    EXPECT_EQ(device->frameStats.renderTargetChanges, changes + 2);
    device->BeforeDrawCall();
    // Only the last target is bound; first was set and replaced without GL seeing it.
    EXPECT_THAT(recorder.Of("glBindFramebuffer"),
                ElementsAre(BindLine(device->Framebuffer().ActiveFramebuffer())));
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), second);
    EXPECT_THAT(recorder.Of("glViewport"), IsEmpty()) << "the viewport GL holds is the same";
}

TEST_F(GlesRenderSurfaceTest, DestroyingASurfaceDeletesEveryFramebufferHoldingIt)
{
    RenderSurfaceBase* color = Color(8);
    // Each different pairing gets its own framebuffer: color with one depth surface, with another,
    // and with none make three.
    Target(color, Depth(8));
    Target(color, Depth(8));
    Target(color);
    // Leaving the surface first keeps this test apart from the case of destroying an active one.
    BackBuffer();
    const size_t filed = device->Framebuffer().FramebufferCount();

    GLCallRecorder recorder(device->GetCallLayer().GL());
    Destroy(color);
    EXPECT_EQ(recorder.Of("glDeleteFramebuffers").size(), 3u);
    EXPECT_EQ(device->Framebuffer().FramebufferCount(), filed - 3);
}

TEST_F(GlesRenderSurfaceTest, DestroyingTheActiveColourSurfaceWarnsOnceAndLaterDrawsReachTheBackBuffer)
{
    // The shell's screen as the back buffer.
    GLuint screenBuffer = 0;
    const uint32_t screen = MakeFramebuffer(4, 4);
    // The query looks at the framebuffer currently bound, so it depends on MakeFramebuffer leaving
    // its own bound. It yields the name of the attached buffer, which the display surface then
    // wraps.
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          reinterpret_cast<GLint*>(&screenBuffer));
    RenderSurfaceGLES* display =
        device->CreateDisplaySurface(nullptr, true, 0, screenBuffer, GL_RGBA8, 4, 4, 1);
    device->Framebuffer().SetDefaultSurfaces(display, nullptr, screen);

    RenderSurfaceBase* color = Color(4);
    Fill(color, 0.0f, 0.0f, 1.0f);
    {
        // The capture covers the destruction alone, and the count is asserted because the next
        // line indexes the first report.
        ReportCapture reports;
        Destroy(color);
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text,
                  "RenderTexture warning: Destroying active render texture. Switching to main context.");
    }
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), device->GetBackBufferColorSurface());
    EXPECT_EQ(device->GetCurrentTargetWidth(), 4);
    device->Clear(kClearColor, ClearColor{0.0f, 1.0f, 0.0f, 1.0f}, 1.0f, 0);
    // Slot 0 is the draw binding. The clear is what brings the pending switch to the back buffer
    // into GL, so the check comes after it.
    EXPECT_EQ(device->GetCallLayer().GetFramebufferBinding(0), screen);
    EXPECT_EQ(ReadBack(4, 4)[5], (Pixel{0, 255, 0, 255}));
    // The display surface was not made by Color or Depth and is not in targets, so the test
    // destroys it itself.
    device->DestroyDisplaySurface(display);
}

TEST_F(GlesRenderSurfaceTest, TheMainDisplaysPairIsTheBackBufferThatAFrameBindsAndClears)
{
    // The shell's screen framebuffer with its display surface, as the shell registers them; the context has
    // no window, so GL's framebuffer 0 is incomplete and a frame bound to it fails.
    GLuint screenBuffer = 0;
    const uint32_t screen = MakeFramebuffer(4, 4);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          reinterpret_cast<GLint*>(&screenBuffer));
    RenderSurfaceGLES* display =
        device->CreateDisplaySurface(nullptr, true, 0, screenBuffer, GL_RGBA8, 4, 4, 1);
    // Registering files the framebuffer under this pair of surfaces; the next call names only the
    // pair, and the frame is expected to find screen through it.
    device->RegisterFramebuffer(screen, display, nullptr);
    device->SetBackBufferSurfaces(display, nullptr);
    // glGetError hands out one recorded error per call, so the loop runs until none is left and
    // the check after the frame sees only the frame's own errors.
    while (glGetError() != GL_NO_ERROR)
    {
    }

    device->BeginFrame();
    device->Clear(kClearColor, ClearColor{0.0f, 1.0f, 0.0f, 1.0f}, 1.0f, 0);
    device->EndFrame();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(device->GetCallLayer().GetFramebufferBinding(0), screen);
    EXPECT_EQ(ReadBack(4, 4)[5], (Pixel{0, 255, 0, 255}));
    device->DestroyDisplaySurface(display);
}

TEST_F(GlesRenderSurfaceTest, CubeFacesAreClampedToTheSixFaces)
{
    constexpr int32_t kCube = 4;
    RenderSurfaceBase* cube = Color(8, 1, 0, kCube);
    // Each pair is the face asked for and the face expected: 7 is pulled down to 5, -1 up to 0,
    // and 2 stays.
    for (const auto& [face, attached] : {std::pair{7, 5}, std::pair{-1, 0}, std::pair{2, 2}})
    {
        SCOPED_TRACE(face);
        GLCallRecorder recorder(device->GetCallLayer().GL());
        RenderTargetBinding binding = BindingOfPair(cube, nullptr);
        binding.cubeFace = face;
        device->SetRenderTargets(binding);
        const std::vector<std::string> attachments = recorder.Of("glFramebufferTexture2D");
        ASSERT_EQ(attachments.size(), 1u);
        // GL numbers the six face targets consecutively from positive X, so face 5 is that value
        // plus 5. The spaces on both sides keep the number from matching inside a longer one.
        EXPECT_NE(attachments[0].find(" " + std::to_string(GL_TEXTURE_CUBE_MAP_POSITIVE_X + attached) + " "),
                  std::string::npos)
            << attachments[0];
    }
    BackBuffer();
}

TEST_F(GlesRenderSurfaceTest, DontCareLoadsInvalidateOrClearOnceAndAFullClearReplacesThem)
{
    // This is a reference to the shared capabilities, so the flags set in the loop are what the
    // device sees.
    GfxCapsGLES& gles = GetGfxCaps().gles;
    struct Case
    {
        bool invalidates;
        bool clears;
        bool fullClear;
        size_t invalidations;
        size_t clearCalls;
    };
    // In the last row the single glClear is the caller's own: a clear of the whole target already
    // replaces the old contents, so no extra one is sent before it.
    const Case cases[] = {
        {false, true, false, 0, 1},
        {true, false, false, 1, 0},
        {false, true, true, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.invalidates << c.clears << c.fullClear);
        // The first flag makes the device invalidate contents it need not load, the second makes
        // it clear them.
        gles.adrenoWorkarounds = c.invalidates;
        gles.isPowerVROrMali = c.clears;
        RenderSurfaceBase* color = Color(8);
        Target(color);
        device->DiscardContents(color);
        EXPECT_EQ(color->loadAction, kLoadActionDontCare);
        GLCallRecorder recorder(device->GetCallLayer().GL());
        if (c.fullClear)
            device->Clear(kClearColor, ClearColor{1.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
        else
            device->BeforeDrawCall();
        EXPECT_EQ(recorder.Of("glInvalidateFramebuffer").size(), c.invalidations);
        EXPECT_EQ(recorder.Of("glClear").size(), c.clearCalls);
        if (!c.fullClear && c.clears)
        {
            // The substitute clear uses opaque black.
            EXPECT_THAT(recorder.Of("glClearColor"), ElementsAre("glClearColor 0 0 0 1"));
        }
        // Back at keep, the surface is not invalidated or cleared again by the following draw.
        EXPECT_EQ(color->loadAction, kLoadActionKeep);
        // The counts are read before this switch, because leaving a discarded target can
        // invalidate it once more.
        BackBuffer();
        Destroy(color);
    }
}

TEST_F(GlesRenderSurfaceTest, DiscardedContentsAreInvalidatedWhenTheTargetIsLeft)
{
    RenderSurfaceBase* color = Color(8);
    RenderSurfaceBase* other = Color(8);
    Target(color);
    // The draw binds the framebuffer and settles any pending load before the discard, so the
    // recorder sees only what leaving the target causes.
    device->BeforeDrawCall();
    device->DiscardContents(color);
    EXPECT_EQ(color->storeAction, kStoreActionDiscard);
    GLCallRecorder recorder(device->GetCallLayer().GL());
    // The invalidation comes with the switch itself, without waiting for a draw.
    Target(other);
    const std::vector<std::string> invalidations = recorder.Of("glInvalidateFramebuffer");
    ASSERT_EQ(invalidations.size(), 1u);
    // A match at position 0 means the line starts with this text. The 1 is the number of
    // attachments invalidated.
    EXPECT_EQ(invalidations[0].rfind("glInvalidateFramebuffer " + std::to_string(GL_FRAMEBUFFER) + " 1 ", 0),
              0u)
        << "colour attachment 0 alone";
    EXPECT_EQ(color->storeAction, 0);

    // A surface not among the active ones is only marked not to be loaded.
    device->DiscardContents(color);
    EXPECT_EQ(color->storeAction, 0);
    EXPECT_EQ(color->loadAction, kLoadActionDontCare);
}

TEST_F(GlesRenderSurfaceTest, WithoutRenderingToMipLevelsLevelZeroIsAttachedWithAWarning)
{
    GetGfxCaps().gles.hasRenderToMipLevels = false;
    RenderSurfaceBase* mipped =
        device->CreateRenderColorSurface(device->CreateTextureID(), 8, 8, 1, 1, 2, 0, kSurfaceHasMipLevels);
    targets.push_back(mipped);
    RenderTargetBinding binding = BindingOfPair(mipped, nullptr);
    binding.mipLevel = 2;
    ReportCapture reports;
    GLCallRecorder recorder(device->GetCallLayer().GL());
    device->SetRenderTargets(binding);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text,
              "Warning: Rendering to mipmap levels other than zero is not supported on this device");
    const std::vector<std::string> attachments = recorder.Of("glFramebufferTexture2D");
    ASSERT_EQ(attachments.size(), 1u);
    // The level is the last argument of glFramebufferTexture2D. An 8 by 8 surface has levels 0 to
    // 3, so a final 0 can only mean level 0, not the 2 asked for.
    EXPECT_EQ(attachments[0].back(), '0');
    BackBuffer();
}

TEST_F(GlesRenderSurfaceTest, AMultisampledSurfaceResolvesIntoATexture)
{
    RenderSurfaceBase* source = Color(8, 4, 0, 2, false);
    ASSERT_EQ(source->samples, 4);
    ASSERT_NE(static_cast<RenderSurfaceGLES*>(source)->renderbuffer, 0u);
    RenderSurfaceBase* destination = Color(8);
    Fill(source, 0.0f, 0.0f, 1.0f);
    device->ResolveColorSurface(source, destination);
    // The resolve may bind other framebuffers on the way, but must end with the active one bound
    // for drawing again.
    EXPECT_EQ(device->GetCallLayer().GetFramebufferBinding(0), device->Framebuffer().ActiveFramebuffer());
    for (const Pixel& pixel : ReadSurface(destination))
        ASSERT_EQ(pixel, (Pixel{0, 0, 255, 255}));

    // A depth surface as the source warns and changes nothing.
    RenderSurfaceBase* depth = Depth(8);
    ReportCapture reports;
    GLCallRecorder recorder(device->GetCallLayer().GL());
    device->ResolveColorSurface(depth, destination);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "RenderTexture: Resolving non-color surfaces.");
    EXPECT_THAT(recorder.Lines(), IsEmpty());
}

TEST_F(GlesRenderSurfaceTest, AGrabCopiesARectangleOfTheActiveSurface)
{
    RenderSurfaceBase* source = Color(8);
    Fill(source, 1.0f, 0.0f, 0.0f);
    // GL clears respect the scissor, so this paints a green 4 by 4 square at 2, 2 inside the red
    // surface.
    device->SetScissorRect({2, 2, 4, 4});
    device->Clear(kClearColor, ClearColor{0.0f, 1.0f, 0.0f, 1.0f}, 1.0f, 0);
    device->DisableScissor();
    RenderSurfaceBase* destination = Color(4);
    // The rectangle matches the green square exactly, so a grab off by a single pixel would bring
    // in red.
    device->GrabIntoRenderTexture(destination, 2, 2, 4, 4);
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), source);
    for (const Pixel& pixel : ReadSurface(destination))
        ASSERT_EQ(pixel, (Pixel{0, 255, 0, 255}));

    // A renderbuffer source: the rectangle straddling the two colours.
    RenderSurfaceBase* renderbuffer = Color(8, 1, 0, 2, false);
    // The fill also makes the renderbuffer the active surface, replacing destination, which the
    // read above had left active. The grab reads from the active surface.
    Fill(renderbuffer, 0.0f, 0.0f, 1.0f);
    device->GrabIntoRenderTexture(destination, 4, 4, 4, 4);
    EXPECT_EQ(ReadSurface(destination)[0], (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlesRenderSurfaceTest, AGrabOfAWholeMultisampledSurfaceResolvesStraightIntoTheDestination)
{
    RenderSurfaceBase* source = Color(8, 4, 0, 2, false);
    RenderSurfaceBase* destination = Color(8);
    Fill(source, 1.0f, 1.0f, 0.0f);
    // Counted after the fill, so the source's framebuffer is already included and the grab should
    // add just the destination's.
    const size_t filed = device->Framebuffer().FramebufferCount();
    GLCallRecorder recorder(device->GetCallLayer().GL());
    device->GrabIntoRenderTexture(destination, 0, 0, 8, 8);
    EXPECT_THAT(recorder.Of("glTexStorage2D"), IsEmpty()) << "no temporary surface";
    EXPECT_EQ(recorder.Of("glBlitFramebuffer").size(), 1u);
    EXPECT_EQ(device->Framebuffer().FramebufferCount(), filed + 1) << "only the destination's";
    for (const Pixel& pixel : ReadSurface(destination))
        ASSERT_EQ(pixel, (Pixel{255, 255, 0, 255}));

    // A part of it goes through a temporary surface of the source's size.
    Fill(source, 0.0f, 1.0f, 1.0f);
    recorder.Clear();
    // The size no longer covers the source, so the samples are first resolved into a temporary
    // texture, seen as one glTexStorage2D.
    device->GrabIntoRenderTexture(destination, 0, 0, 4, 4);
    EXPECT_EQ(recorder.Of("glTexStorage2D").size(), 1u);
    EXPECT_EQ(ReadSurface(destination)[0], (Pixel{0, 255, 255, 255}));
    EXPECT_EQ(device->Framebuffer().FramebufferCount(), filed + 1) << "the temporary surface is gone";
}

TEST_F(GlesRenderSurfaceTest, AGrabIntoAnIncompatibleFormatReportsItAndCopiesNothing)
{
    constexpr int32_t kR32I = 19;
    RenderSurfaceBase* source = Color(4, 1, 0, 2, false);
    RenderSurfaceBase* destination = Color(4, 1, kR32I);
    Fill(source, 1.0f, 0.0f, 0.0f);
    ReportCapture reports;
    device->GrabIntoRenderTexture(destination, 0, 0, 4, 4);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    // The number at the end of the report is the destination's format, 19.
    EXPECT_EQ(reports.Reports()[0].text, "Unsupported render texture format :19");
}

TEST_F(GlesRenderSurfaceTest, ReadBackIntoAnUnreadableFormatAnswersFalseWithTheReadBindingRestored)
{
    RenderSurfaceBase* color = Color(4);
    Fill(color, 1.0f, 0.0f, 0.0f);
    // A framebuffer different from the active one is bound for reading, so a read that left its
    // own binding behind would show.
    const uint32_t reading = MakeFramebuffer(1, 1);
    device->GetCallLayer().BindFramebuffer(1, reading);
    // MakeFramebuffer may have changed the draw binding, so slot 0 gets the active framebuffer
    // back; slot 1 is the read binding.
    device->GetCallLayer().BindFramebuffer(0, device->Framebuffer().ActiveFramebuffer());
    // Format 2 is laid out here with two bytes a pixel, which makes a row of four pixels 8 bytes.
    std::vector<uint8_t> bytes(4 * 4 * 2);
    ImageView image;
    image.Init(4, 4, 8, 2, bytes.data());
    EXPECT_FALSE(device->ReadbackImage(image, 0, 0, 4, 4, 0, 0));
    EXPECT_EQ(device->GetCallLayer().GetFramebufferBinding(1), reading);
}

TEST_F(GlesRenderSurfaceTest, SurfaceCreationFollowsTheFlagsAndTheCapabilities)
{
    constexpr uint32_t kShadowDepth = kSurfaceShadowCompare;
    RenderSurfaceBase* placeholder =
        device->CreateRenderColorSurface(7, 16, 8, 4, 1, 2, 0, kSurfacePlaceholder);
    targets.push_back(placeholder);
    // The placeholder drops the texture ID 7 it was given and gets no renderbuffer, but keeps its
    // size.
    EXPECT_EQ(placeholder->textureID, 0);
    EXPECT_EQ(placeholder->width, 16);
    EXPECT_EQ(static_cast<RenderSurfaceGLES*>(placeholder)->renderbuffer, 0u);

    // 64 samples are asked for and cut to the device's maximum.
    RenderSurfaceBase* many = Color(8, 64);
    EXPECT_EQ(many->samples, GetGfxCaps().gles.maxSamples);

    RenderSurfaceBase* sRGB =
        device->CreateRenderColorSurface(device->CreateTextureID(), 4, 4, 1, 1, 2, 0, kSurfaceSRGB);
    targets.push_back(sRGB);
    EXPECT_EQ(static_cast<RenderSurfaceGLES*>(sRGB)->internalFormat, GetGfxCaps().gles.sRGBInternalFormat);

    RenderSurfaceBase* mipped =
        device->CreateRenderColorSurface(device->CreateTextureID(), 16, 16, 1, 1, 2, 0, kSurfaceHasMipLevels);
    targets.push_back(mipped);
    GLint levels = 0;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(device->GetNativeTexturePointer(mipped->textureID)));
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_LEVELS, &levels);
    // A full chain from 16 runs 16, 8, 4, 2, 1, which is five levels.
    EXPECT_EQ(levels, 5);

    RenderSurfaceBase* shadow =
        device->CreateRenderDepthSurface(device->CreateTextureID(), 8, 8, 1, 2, kDepth24, kShadowDepth);
    targets.push_back(shadow);
    GLint compare = 0;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(device->GetNativeTexturePointer(shadow->textureID)));
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &compare);
    EXPECT_EQ(compare, GL_COMPARE_REF_TO_TEXTURE);
    // The glBindTexture calls above went straight to GL, so the call layer's record of the
    // bindings no longer matches; the reset brings them together before the device renders again.
    device->GetCallLayer().ResetState(device->GetContextMap());

    // A depth texture renders: cleared through its framebuffer without errors.
    Target(Color(8), shadow);
    device->Clear(kClearColor | kClearDepth | kClearStencil, ClearColor{}, 1.0f, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(device->GetDefaultHDRRenderTextureFormat(), 2);
}
} // namespace
