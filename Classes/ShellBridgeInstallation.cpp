#include "Classes/ShellBridgeInstallation.h"

#include "Classes/DisplayManager.h"
#include "Classes/Networking/WebRequestBridgeInstallation.h"
#include "Classes/OxlenAppController.h"
#include "Classes/PlayerEntry.h"
#include "Classes/ShellPlayerSettings.h"
#include "Classes/ShellRendering.h"
#include "Classes/ShellResolutionRequests.h"
#include "Platform/Device/DeviceGeneration.h"
#include "Platform/Metal/Metal.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"

namespace
{
// The main display's rendering size from the player settings, requested from the engine.
void InitMainDisplayRenderingOfApplication(OxlenAppController* controller)
{
    if (controller == nullptr || controller->mainDisplay() == nullptr)
        return;
    const CGSize screen = controller->mainDisplay()->screenSize();
    const int32_t targetResolution = GetTargetResolutionSetting();
    int32_t width = 0;
    int32_t height = 0;
    GetTargetResolution(targetResolution, static_cast<int32_t>(screen.width),
                        static_cast<int32_t>(screen.height), width, height);
    PlayerRequestResolution(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    controller->mainDisplay()->initRendering();
}

// Each call reaches the connected application delegate, when there is one.
class AppControllerBridge : public ShellBridge
{
public:
    OxlenAppController* Application() const { return m_Application; }
    void Connect(OxlenAppController* application) { m_Application = application; }

    void CallbackGfxInited() override
    {
        if (m_Application != nullptr)
            m_Application->callbackGfxInited();
    }
    void CallbackPresent(const OxlenFrameStats& stats) override
    {
        if (m_Application != nullptr)
            m_Application->callbackPresent(stats);
    }
    void CallbackFramerateChange(int32_t rate) override
    {
        if (m_Application != nullptr)
            m_Application->callbackFramerateChange(rate);
    }
    void InitMainDisplayRendering() override { InitMainDisplayRenderingOfApplication(m_Application); }
    int32_t SelectedRenderingApi() override { return ShellSelectedRenderingAPI(); }
    void StartDisplayFrameRendering() override { DisplayManager::Instance().startFrameRendering(); }
    std::vector<const void*> AvailableScreens() override
    {
        return DisplayManager::Instance().AvailableScreens();
    }

    int32_t DisplayCount() override { return Shell::GetDisplayCount(); }
    bool DisplayAvailable(const void* screen) override { return Shell::IsDisplayAvailable(screen); }
    void DisplaySystemExtents(const void* screen, int32_t* width, int32_t* height) override
    {
        Shell::GetDisplaySystemExtents(screen, width, height);
    }
    void DisplayRenderingBuffers(const void* screen, RenderSurfaceBase** color,
                                 RenderSurfaceBase** depth) override
    {
        Shell::GetDisplayRenderingBuffers(screen, color, depth);
    }
    void RequestDisplayResolution(const void* screen, int32_t width, int32_t height) override
    {
        Shell::RequestDisplayResolution(screen, width, height);
    }
    EAGLContext* ShellEAGLContext() override { return Shell::GetShellEAGLContext(); }
    void* ShellMetalBundle() override { return Shell::GetShellMetalBundle(); }
    MTLDevice* ShellMetalDevice() override { return static_cast<MTLDevice*>(Shell::GetShellMetalDevice()); }
    EAGLContext* MainDisplayGlesContext() override { return Shell::GetMainDisplayGlesContext(); }
    RenderSurfaceBase* MainDisplayColorSurface() override { return Shell::GetMainDisplayColorSurface(); }
    RenderSurfaceBase* MainDisplayDepthSurface() override { return Shell::GetMainDisplayDepthSurface(); }
    MTLCommandQueue* MainDisplayCommandQueue() override { return Shell::GetMainDisplayCommandQueue(); }

private:
    OxlenAppController* m_Application = nullptr;
};

AppControllerBridge s_AppControllerBridge;
} // namespace

void InstallShellBridge()
{
    ServiceSlot<ShellBridge>::Install(&s_AppControllerBridge);
    InstallWebRequestBridge();
}

void UninstallShellBridge()
{
    ServiceSlot<ShellBridge>::Install(nullptr);
    UninstallWebRequestBridge();
}

void ConnectShellBridge(OxlenAppController* application)
{
    s_AppControllerBridge.Connect(application);
}

void DisconnectShellBridge(OxlenAppController* application)
{
    if (s_AppControllerBridge.Application() == application)
        s_AppControllerBridge.Connect(nullptr);
}
