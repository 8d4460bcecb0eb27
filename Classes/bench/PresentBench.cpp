// Presenting a 1280 x 720 display surface with 4x multisampling and a 960 x 540 offscreen target on Mesa
// (headless): 1,000 presents through PreparePresentGLES and PresentSurfaceGLES, beside the same GL calls
// issued by hand on the same objects.
#include "Classes/DisplayManager.h"
#include "Classes/GlesSurfaces.h"
#include "Classes/OxlenAppController.h"
#include "Classes/ShellBridgeInstallation.h"
#include "Classes/ShellRendering.h"
#include "Classes/ShellState.h"
#include "Platform/EAGL/EAGLContext.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/platform_ios/entry/PlayerEntry.h"
#include "support/GlesDeviceDouble.h"

#include <chrono>
#include <cstdio>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kPresents = 1000;

// The device double without its call log: only the GL work a device does.
class QuietGlesDevice : public GlesDeviceDouble
{
public:
    using GlesDeviceDouble::GlesDeviceDouble;
    void BindFramebuffer(int32_t target, uint32_t framebuffer) override
    {
        glBindFramebuffer(target == 0 ? GL_DRAW_FRAMEBUFFER : GL_READ_FRAMEBUFFER, framebuffer);
    }
    void PrepareBackbuffer(OxlenDisplaySurfaceBase* surface, RenderSurfaceBase*, RenderSurfaceBase*) override
    {
        Copy(*static_cast<OxlenDisplaySurfaceGLES*>(surface));
    }
    static void Copy(const OxlenDisplaySurfaceGLES& s)
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.targetFB);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.systemFB);
        glBlitFramebuffer(0, 0, static_cast<GLint>(s.targetW), static_cast<GLint>(s.targetH), 0, 0,
                          static_cast<GLint>(s.systemW), static_cast<GLint>(s.systemH), GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
    }
};

void ByHand(OxlenDisplaySurfaceGLES& s)
{
    const GLenum depthStencil[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
    const GLenum all[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
    const GLint w = static_cast<GLint>(s.targetW);
    const GLint h = static_cast<GLint>(s.targetH);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.msaaFB);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.targetFB);
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, depthStencil);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    QuietGlesDevice::Copy(s);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.msaaFB);
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 3, all);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.targetFB);
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 3, all);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.systemFB);
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 2, depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, s.systemColorRB);
    s.context->PresentRenderbuffer(GL_RENDERBUFFER);
}

template <typename Present> double SecondsFor(Present present)
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kPresents; ++i)
        present();
    glFinish();
    return std::chrono::duration<double>(Clock::now() - start).count();
}
} // namespace

int main()
{
    CallLog log;
    RecordingPlayerLoop player(log);
    RecordingScriptRuntime scripts(log);
    QuietGlesDevice device(log);
    player.graphicsApis = {11};
    ScopedService<PlayerLoopService> playerSlot(&player);
    ScopedService<ScriptRuntimeService> scriptsSlot(&scripts);
    ScopedService<GraphicsDeviceService> deviceSlot(&device);
    CreateFileSystem();
    InstallShellBridge();
    SetOSVersionFacts();
    UIApplication::Create(std::make_unique<OxlenAppController>());
    UIApplication::SharedApplication()->Launch({});

    DisplayConnection* display = GetAppController()->mainDisplay();
    display->initRendering();
    EAGLContext::SetCurrentContext(display->glesContext());
    GetAppController()->callbackGfxInited();
    display->recreateSurface({4, 960, 540, 0, 0, 0});
    OxlenDisplaySurfaceGLES& surface = *display->surfaceGLES();

    // Once each to warm up, then alternating runs.
    PreparePresentGLES(&surface);
    PresentSurfaceGLES(&surface);
    ByHand(surface);
    double shell = 0.0;
    double hand = 0.0;
    for (int round = 0; round < 2; ++round)
    {
        shell += SecondsFor(
            [&]
            {
                PreparePresentGLES(&surface);
                PresentSurfaceGLES(&surface);
            });
        hand += SecondsFor([&] { ByHand(surface); });
    }
    std::printf(
        "%d presents, 1280x720 with 4x MSAA and a 960x540 target: shell %.1f us, by hand %.1f us a present "
        "(%.3fx)\n",
        2 * kPresents, shell / (2 * kPresents) * 1e6, hand / (2 * kPresents) * 1e6, shell / hand);

    UIApplication::Destroy();
    DisplayManager::Destroy();
    EAGLContext::SetCurrentContext(nullptr);
    ResetShellRendering();
    PlayerShutdown();
    DestroyFileSystem();
    return 0;
}
