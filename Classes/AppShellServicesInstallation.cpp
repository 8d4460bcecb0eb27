/*
 * Gives the player loop its way into the shell: one static object is put in the AppShellServices
 * slot, and its overrides pass requests on to the controller, the deferred events and the plug-in
 * queue.
 */
#include "Classes/AppShellServicesInstallation.h"

#include "Classes/OxlenAppController.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/platform_ios/entry/DeferredShellEvents.h"
#include "Runtime/platform_ios/plugins/PluginMessages.h"
#include "Runtime/player/services/AppShellServices.h"

namespace
{
class ShellServices : public AppShellServices
{
public:
    void SetDisplayLinkFrameRate(int32_t frameRate) override
    {
        // Without an app controller the requested rate is dropped, not kept for later.
        if (OxlenAppController* controller = GetAppController())
            controller->callbackFramerateChange(frameRate);
    }
    void ProcessPendingPlatformEvents() override { DispatchDeferredShellEvents(); }
    void DeliverNativePluginMessages() override { DeliverPluginMessages(GetPluginMessageQueue()); }
};

ShellServices s_Services;
} // namespace

void InstallAppShellServices()
{
    ServiceSlot<AppShellServices>::Install(&s_Services);
}

void UninstallAppShellServices()
{
    ServiceSlot<AppShellServices>::Install(nullptr);
}
