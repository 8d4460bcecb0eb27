/*
 * Checks how a display's GLES surface is built, rebuilt and presented, by reading pixels back and
 * by comparing the calls that the device double writes to the engine log. Launch brings the shell
 * up on one graphics API and leaves the surface's context current, which the GL helpers need.
 * Recreate then changes the request, and DrawAndPresent follows a colour from the engine's
 * framebuffer to the presented image. The last tests cover error printing and the start of
 * rendering itself.
 */
#include "Classes/GlesSurfaces.h"
#include "Classes/OxlenView.h"
#include "Classes/ShellAssertion.h"
#include "Platform/EAGL/CAEAGLLayer.h"
#include "Platform/UIKit/PlayerWindow.h"
#include "Runtime/foundation/commandline/PlayerCommandLine.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/gfx_device/GlesTestContext.h"
#include "support/GlesDeviceDouble.h"
#include "support/ShellFixture.h"

#include <SDL2/SDL.h>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
// The main display of a launched shell with the GL device double, rendering initialised.
class GlesSurfaceTest : public ShellTest
{
protected:
    void Launch(int32_t graphicsApi)
    {
        graphicsApis = {graphicsApi};
        MakeApplication();
        QuietStandardOutput([] { UIApplication::SharedApplication()->Launch({}); });
        display = GetAppController()->mainDisplay();
        display->initRendering();
        surface = display->surfaceGLES();
        ASSERT_NE(surface->context, nullptr);
        ASSERT_TRUE(EAGLContext::SetCurrentContext(surface->context));
        GetAppController()->callbackGfxInited();
        // The launch's calls are kept apart and the log emptied, so that later checks see only
        // what the test itself caused.
        launchLog.calls = engine.log.calls;
        engine.log.calls.clear();
    }

    void TearDown() override
    {
        EAGLContext::SetCurrentContext(nullptr);
        ShellTest::TearDown();
    }

    // A width and height of -1 ask for the screen's size, which needs no offscreen target, while
    // 640 x 360 gets one. Each rebuild must also leave no GL error behind.
    void Recreate(int32_t samples, int32_t width, int32_t height, int32_t disableDepth = 0)
    {
        display->recreateSurface({samples, width, height, 0, disableDepth, 0});
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Fills the system colour buffer with a marker colour; a rebuilt buffer no longer holds it.
    void MarkSystemBuffer()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, surface->systemFB);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // One pixel is enough, since the marker fills the whole buffer: blue reads back as (0, 0, 255,
    // 255), so byte 2 must be 255 and byte 0 must be 0.
    bool SystemBufferStillMarked()
    {
        uint8_t pixel[4] = {};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, surface->systemFB);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return pixel[2] == 255 && pixel[0] == 0;
    }

    // Answers the name of the object on the attachment point, or 0 when there is none. The
    // framebuffer stays bound afterwards, so callers that draw must bind their own.
    GLint Attachment(uint32_t framebuffer, GLenum attachment)
    {
        GLint name = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
        return name;
    }

    // Clears the engine's colour buffer (its render framebuffer) with the colour, presents, and answers the
    // first pixel of the presented image.
    std::vector<uint8_t> DrawAndPresent(float red, float green)
    {
        // The engine draws into the first buffer that exists, in the order MSAA, target, system.
        // With 4 samples at 640 x 360 all three exist and the MSAA one is taken, so the colour has
        // to pass through the resolve and the copy to reach the image.
        const uint32_t renderFramebuffer = surface->msaaFB != 0     ? surface->msaaFB
                                           : surface->targetFB != 0 ? surface->targetFB
                                                                    : surface->systemFB;
        glBindFramebuffer(GL_FRAMEBUFFER, renderFramebuffer);
        glClearColor(red, green, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Without a presenting window the layer keeps no image unless reading back is switched on
        // before the present.
        surface->layer->SetReadsBackPresents(true);
        display->present(nullptr);
        const std::span<const uint8_t> image = surface->layer->PresentedImage();
        // A pixel is four bytes, so these are the first one's red, green, blue and alpha. They are
        // copied out because the span only views memory it does not own.
        return std::vector<uint8_t>(image.begin(), image.begin() + 4);
    }

    GlesDeviceDouble device{engine.log};
    // Members are destroyed in reverse order, so the slot goes before the device it points to.
    ScopedService<GraphicsDeviceService> deviceSlot{&device};
    DisplayConnection* display = nullptr;
    OxlenDisplaySurfaceGLES* surface = nullptr;
    // The calls up to graphics ready, which builds the surface at the screen's size.
    EngineCallLog launchLog;
};
} // namespace

TEST_F(GlesSurfaceTest, NativeSizeRendersIntoTheSystemFramebufferWithPackedDepth)
{
    Launch(kGraphicsApiOpenGLES3);
    EXPECT_EQ(surface->systemW, 1280u);
    EXPECT_EQ(surface->systemH, 720u);
    EXPECT_EQ(surface->targetW, 1280u);
    EXPECT_NE(surface->systemFB, 0u);
    EXPECT_NE(surface->systemColorRB, 0u);
    // At the screen's own size neither a target nor an MSAA buffer is made, and the system
    // framebuffer is the one the engine draws into.
    EXPECT_EQ(surface->targetFB, 0u);
    EXPECT_EQ(surface->targetRT, 0u);
    EXPECT_EQ(surface->msaaFB, 0u);
    EXPECT_EQ(surface->colorFormat, 0x8058u);
    EXPECT_EQ(surface->depthFormat, 0x88F0u);
    // Depth and stencil are packed in one renderbuffer, so both attachment points name the same
    // object.
    EXPECT_EQ(Attachment(surface->systemFB, GL_DEPTH_ATTACHMENT), static_cast<GLint>(surface->depthRB));
    EXPECT_EQ(Attachment(surface->systemFB, GL_STENCIL_ATTACHMENT), static_cast<GLint>(surface->depthRB));
    EXPECT_EQ(surface->systemColorBuffer, nullptr);
    EXPECT_EQ(surface->resolvedColorBuffer, nullptr);
    // The engine gets two handles, colour as 1 and depth as 2, both over renderbuffers and not
    // textures. The registration checked next ties these two ids to the system framebuffer.
    EXPECT_THAT(launchLog.Matching("CreateDisplayRenderSurface"),
                ElementsAre("CreateDisplayRenderSurface 1 color tex 0 rb " +
                                std::to_string(surface->systemColorRB) + " 1280x720x0",
                            "CreateDisplayRenderSurface 2 depth tex 0 rb " +
                                std::to_string(surface->depthRB) + " 1280x720x0"));
    EXPECT_THAT(launchLog.Matching("Register"),
                ElementsAre("RegisterFramebufferSurfaces " + std::to_string(surface->systemFB) + " 1 2"));
    EXPECT_EQ(surface->allowScreenshot, 1);

    // The cleared colour reaches the presented image.
    EXPECT_THAT(DrawAndPresent(1.0f, 0.0f), ElementsAre(255, 0, 0, 255));
    EXPECT_EQ(surface->layer->PresentedWidth(), 1280u);
}

using Color = std::array<uint8_t, 3>;

TEST_F(GlesSurfaceTest, OnlyTheMainDisplaysPresentsReachThePresentingWindowAndHeadlessNothingIsReadBack)
{
    // SDL's offscreen driver: the window's surface is memory the test reads back.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    std::unique_ptr<PlayerWindow> window = PlayerWindow::Create(UIScreen::MainScreen()->Bounds().size);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    Launch(kGraphicsApiOpenGLES3);
    // The 960 x 540 frame with 4 samples differs from the 1280 x 720 window, so it has to be
    // resolved and scaled up on its way there.
    Recreate(4, 960, 540);

    // The engine's frame: blue with a red top row (GL's rows count from the bottom).
    const auto drawFrame = [&]
    {
        glBindFramebuffer(GL_FRAMEBUFFER, surface->msaaFB);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        // The 540 rows are numbered 0 to 539, so this box of one row is the topmost.
        glScissor(0, 539, 960, 1);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The scissor box also limits later clears and blits; left on, it would confine the next
        // frame's blue to the top row.
        glDisable(GL_SCISSOR_TEST);
    };

    // Headless (no presenting window): the present reads nothing back.
    drawFrame();
    display->present(nullptr);
    EXPECT_EQ(surface->layer->PresentCount(), 1);
    EXPECT_TRUE(surface->layer->PresentedImage().empty());

    PlayerWindow::SetPresenting(window.get());
    drawFrame();
    display->present(nullptr);
    // Going from 540 to 720 rows, a frame row covers 1.33 window rows, so window row 0 still lies
    // within the red one. Red here and blue at row 719 also show that the image is not upside
    // down.
    EXPECT_EQ(window->ShownColor(0, 0), (Color{255, 0, 0}));
    EXPECT_EQ(window->ShownColor(1279, 0), (Color{255, 0, 0}));
    EXPECT_EQ(window->ShownColor(640, 360), (Color{0, 0, 255}));
    EXPECT_EQ(window->ShownColor(1279, 719), (Color{0, 0, 255}));

    // Another screen's display is not the player's window.
    UIScreen* external = UIScreen::ConnectScreen({320.0, 200.0}, 1.0);
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    GetDisplayRenderingBuffers(external, &color, &depth);
    DisplayConnection* second = DisplayManager::Instance().display(external);
    ASSERT_TRUE(second != nullptr && second->surface() != nullptr);
    {
        // Framebuffer names belong to a context, so systemFB of the second display means its own
        // buffer only while that display's context is current.
        const GlesContextScope scope(second->surfaceGLES()->context);
        glBindFramebuffer(GL_FRAMEBUFFER, second->surfaceGLES()->systemFB);
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    second->present(nullptr);
    EXPECT_TRUE(second->surfaceGLES()->layer->PresentedImage().empty());
    // The second display was cleared to green; the window still shows the main display's red.
    EXPECT_EQ(window->ShownColor(0, 0), (Color{255, 0, 0}));
    UIScreen::DisconnectScreen(external);

    // The window goes before SDL's video subsystem, on which it depends.
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(GlesSurfaceTest, RecreationRebuildsOnlyWhatItsInputsChanged)
{
    Launch(kGraphicsApiOpenGLES3);
    Recreate(4, -1, -1);
    EXPECT_NE(surface->msaaFB, 0u);
    EXPECT_EQ(surface->targetFB, 0u);
    EXPECT_EQ(surface->msaaSamples, 4);
    EXPECT_NE(surface->systemColorBuffer, nullptr) << "the engine renders offscreen into the MSAA buffer";
    EXPECT_EQ(surface->resolvedColorBuffer, nullptr);
    EXPECT_EQ(Attachment(surface->msaaFB, GL_DEPTH_ATTACHMENT), static_cast<GLint>(surface->depthRB));
    EXPECT_THAT(DrawAndPresent(0.0f, 1.0f), ElementsAre(0, 255, 0, 255)) << "resolved into the system buffer";

    // Only the sample count: target and depth again, not the system part.
    MarkSystemBuffer();
    // The size stays the same, so the marked system buffer must survive. Without MSAA the depth
    // buffer moves over to the system framebuffer.
    Recreate(0, -1, -1);
    EXPECT_TRUE(SystemBufferStillMarked());
    EXPECT_EQ(surface->msaaFB, 0u);
    EXPECT_EQ(surface->systemColorBuffer, nullptr);
    EXPECT_EQ(Attachment(surface->systemFB, GL_DEPTH_ATTACHMENT), static_cast<GLint>(surface->depthRB));

    // The same request again changes nothing.
    engine.log.calls.clear();
    Recreate(0, -1, -1);
    EXPECT_TRUE(SystemBufferStillMarked());
    EXPECT_TRUE(engine.log.calls.empty());

    // An offscreen size: a target, the system pair, and with MSAA the resolved buffer.
    Recreate(4, 640, 360);
    EXPECT_TRUE(SystemBufferStillMarked());
    EXPECT_NE(surface->targetFB, 0u);
    EXPECT_NE(surface->resolvedColorBuffer, nullptr);
    EXPECT_EQ(surface->targetW, 640u);
    // Recreating does not prepare the back buffer. The present inside DrawAndPresent does, and it
    // passes the system colour and depth handles, logged as decimal addresses.
    EXPECT_THAT(engine.log.Matching("PrepareBackbuffer"), ElementsAre());
    EXPECT_THAT(DrawAndPresent(1.0f, 1.0f), ElementsAre(255, 255, 0, 255));
    EXPECT_THAT(engine.log.Matching("PrepareBackbuffer"),
                ElementsAre("PrepareBackbuffer " +
                            std::to_string(reinterpret_cast<uintptr_t>(surface->systemColorBuffer)) + " " +
                            std::to_string(reinterpret_cast<uintptr_t>(surface->systemDepthBuffer))));

    // Disabling depth: no depth renderbuffer, and the engine's depth handle is remade without storage.
    engine.log.calls.clear();
    // Samples and size are as before; the depth flag alone causes this rebuild.
    Recreate(4, 640, 360, 1);
    EXPECT_EQ(surface->depthRB, 0u);
    EXPECT_EQ(Attachment(surface->msaaFB, GL_DEPTH_ATTACHMENT), 0);
    EXPECT_THAT(engine.log.Matching("CreateDisplayRenderSurface"),
                ::testing::Contains(HasSubstr("depth tex 0 rb 0 ")))
        << "the depth handle no longer names the deleted buffer";

    // Rotating the device: everything, with the same request.
    Recreate(0, -1, -1);
    MarkSystemBuffer();
    // The view turns from 1280 x 720 to 720 x 1280, so the unchanged -1 x -1 request now means
    // another size and even the system buffer has to be replaced.
    display->view()->SetFrame({{0, 0}, {720, 1280}});
    engine.log.calls.clear();
    Recreate(0, -1, -1);
    EXPECT_FALSE(SystemBufferStillMarked());
    EXPECT_EQ(surface->systemW, 720u);
    EXPECT_EQ(surface->targetH, 1280u);
    // One colour and one depth handle, as for the native size at launch.
    EXPECT_EQ(engine.log.Matching("CreateDisplayRenderSurface").size(), 2u);
}

TEST_F(GlesSurfaceTest, OnGles2MultisamplingIsUnsupportedAndNoExtensionsLeavesDepthWithoutStencil)
{
    Launch(kGraphicsApiOpenGLES2);
    EXPECT_TRUE(GetSurfaceCapabilities().discardSupported);
    EXPECT_FALSE(GetSurfaceCapabilities().msaaSupported);
    EXPECT_TRUE(GetSurfaceCapabilities().packedDepthStencilSupported);
    // Asking for 4 samples is no error here: the surface falls back to 0 and makes no MSAA
    // objects.
    Recreate(4, -1, -1);
    EXPECT_EQ(surface->msaaSamples, 0);
    EXPECT_EQ(surface->msaaFB, 0u);
    EXPECT_EQ(surface->msaaRB, 0u);
    EXPECT_THAT(DrawAndPresent(1.0f, 0.0f), ElementsAre(255, 0, 0, 255));

    static const char* const arguments[] = {"player", "-no-extensions"};
    SetupCommandLine(2, arguments);
    // The capabilities are worked out during this call, so the result of the option stays in force
    // after the plain command line is put back.
    InitRenderingGLES();
    static const char* const plain[] = {"player"};
    SetupCommandLine(1, plain);
    EXPECT_FALSE(GetSurfaceCapabilities().packedDepthStencilSupported);
    Recreate(0, 640, 360);
    EXPECT_EQ(surface->depthFormat, 0x81A6u);
    // Without packed depth and stencil the renderbuffer serves depth alone, and the stencil point
    // stays empty.
    EXPECT_EQ(Attachment(surface->targetFB, GL_DEPTH_ATTACHMENT), static_cast<GLint>(surface->depthRB));
    EXPECT_EQ(Attachment(surface->targetFB, GL_STENCIL_ATTACHMENT), 0);
    EXPECT_THAT(DrawAndPresent(0.0f, 1.0f), ElementsAre(0, 255, 0, 255));
}

TEST_F(GlesSurfaceTest, GlErrorsArePrintedAndProcessingGoesOn)
{
    Launch(kGraphicsApiOpenGLES3);
    ConsoleCapture console;
    // An unknown capability raises GL_INVALID_ENUM, 0x0500. The first check fetches the error,
    // which also clears it, so the second check, with 43, prints nothing.
    glEnable(0xFFFF);
    CheckGlesError("Surfaces.cpp", 42);
    CheckGlesError("Surfaces.cpp", 43);
    EXPECT_EQ(console.All(), "OpenGLES error 0x0500 in Surfaces.cpp:42\n");
}

TEST_F(GlesSurfaceTest, InitialisingGlesRenderingRequiresAGlesApi)
{
    ResetShellRendering();
    EXPECT_THROW(InitRenderingGLES(), ShellException);
}

TEST_F(GlesSurfaceTest, MainDisplayRenderingStartsWithTheTargetResolutionRequest)
{
    // These are the first steps of Launch, stopping before initRendering, so that the main display
    // still has no surface and ShellInitMainDisplayRendering can be seen to make it.
    graphicsApis = {kGraphicsApiOpenGLES3};
    MakeApplication();
    QuietStandardOutput([] { UIApplication::SharedApplication()->Launch({}); });
    EXPECT_EQ(GetMainDisplaySurface(), nullptr);
    ConsoleCapture console;
    ShellInitMainDisplayRendering();
    EXPECT_EQ(console.All(), "Requesting Native Resolution\n");
    ASSERT_NE(GetMainDisplaySurface(), nullptr);
    EXPECT_EQ(GetMainDisplaySurface()->api, apiOpenGLES3);
    EXPECT_NE(GetAppController()->mainDisplay()->glesContext(), nullptr);
}
