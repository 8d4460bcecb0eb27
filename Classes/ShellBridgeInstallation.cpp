#include "Classes/ShellBridgeInstallation.h"

#include "Classes/DisplayManager.h"
#include "Classes/OxlenAppController.h"
#include "Classes/ShellRendering.h"
#include "Platform/Device/DeviceGeneration.h"
#include "Runtime/platform_ios/entry/PlayerEntry.h"
#include "Runtime/platform_ios/entry/PlayerLoopService.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"

namespace
{
// The main display's rendering size from the player settings, requested from the engine.
void InitMainDisplayRenderingOfApplication()
{
    OxlenAppController* controller = GetAppController();
    if (controller == nullptr || controller->mainDisplay() == nullptr)
        return;
    const CGSize screen = controller->mainDisplay()->screenSize();
    PlayerLoopService* player = ServiceSlot<PlayerLoopService>::Get();
    const int32_t targetResolution = player != nullptr ? player->GetPlayerSettings().targetResolution : 0;
    int32_t width = 0;
    int32_t height = 0;
    GetTargetResolution(targetResolution, static_cast<int32_t>(screen.width),
                        static_cast<int32_t>(screen.height), width, height);
    PlayerRequestResolution(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    controller->mainDisplay()->initRendering();
}

// Each call reaches the application delegate, when there is one.
class AppControllerBridge : public ShellBridge
{
public:
    void CallbackGfxInited() override
    {
        if (OxlenAppController* controller = GetAppController())
            controller->callbackGfxInited();
    }
    void CallbackPresent(const OxlenFrameStats& stats) override
    {
        if (OxlenAppController* controller = GetAppController())
            controller->callbackPresent(stats);
    }
    void CallbackFramerateChange(int32_t rate) override
    {
        if (OxlenAppController* controller = GetAppController())
            controller->callbackFramerateChange(rate);
    }
    void InitMainDisplayRendering() override { InitMainDisplayRenderingOfApplication(); }
    int32_t SelectedRenderingApi() override { return ShellSelectedRenderingAPI(); }
    void StartDisplayFrameRendering() override { DisplayManager::Instance().startFrameRendering(); }
    std::vector<const void*> AvailableScreens() override
    {
        return DisplayManager::Instance().AvailableScreens();
    }
};

AppControllerBridge s_Bridge;
} // namespace

void InstallShellBridge()
{
    ServiceSlot<ShellBridge>::Install(&s_Bridge);
}

void UninstallShellBridge()
{
    ServiceSlot<ShellBridge>::Install(nullptr);
}
