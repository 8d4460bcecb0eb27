#include "Classes/ScreenManagerIPhone.h"

#include "Platform/Device/DeviceGeneration.h"
#include "Platform/UIKit/UIWindow.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/IdleTimer.h"
#include "Runtime/player/screen/ScreenPlatform.h"

void ScreenManagerIPhone::RequestResolution(int32_t width, int32_t height, int32_t fullScreen,
                                            int32_t refreshRate)
{
    ScreenManager::RequestResolution(width, height, fullScreen, refreshRate);
    IPhoneRequestResolution(width, height);
}

bool ScreenManagerIPhone::SetResolutionImmediate(int32_t, int32_t, bool, int32_t)
{
    return true;
}

Resolution ScreenManagerIPhone::GetCurrentResolution() const
{
    const ScreenResolution current = IPhoneGetCurrentResolution();
    return {current.width, current.height, current.refreshRate};
}

int32_t ScreenManagerIPhone::GetSleepTimeout() const
{
    return IPhoneGetSleepTimeout();
}

void ScreenManagerIPhone::SetSleepTimeout(int32_t timeout)
{
    IPhoneSetSleepTimeout(timeout);
}

int32_t ScreenManagerIPhone::GetWidth() const
{
    return GetIPhoneScreenState().currentWidth;
}

int32_t ScreenManagerIPhone::GetHeight() const
{
    return GetIPhoneScreenState().currentHeight;
}

float ScreenManagerIPhone::GetDPI() const
{
    return GetScreenDpi();
}

void ScreenManagerIPhone::RequestOrientation(int32_t orientation)
{
    ScreenManager::RequestOrientation(orientation);
    IPhoneSetRequestedOrientation(orientation);
}

int32_t ScreenManagerIPhone::GetScreenOrientation() const
{
    return IPhoneGetScreenOrientation();
}

void ScreenManagerIPhone::SetScreenOrientation(int32_t orientation)
{
    IPhoneSetScreenOrientation(orientation);
}

bool IsOrientationAllowed(int32_t orientation)
{
    const ScreenManager* screen = GetScreenManager();
    if (screen == nullptr || orientation < 1 || orientation > 4)
        return false;
    return (screen->GetAutorotationMask() & (1u << (orientation - 1))) != 0;
}

namespace
{
class IPhoneScreenManagerFactory : public ScreenManagerFactory
{
public:
    ScreenManager* CreateScreenManager(MemoryLabel label) override
    {
        return OXLEN_NEW(ScreenManagerIPhone, label);
    }
};

class InterfaceRotation : public DeviceRotationService
{
public:
    void AttemptRotationToDeviceOrientation() override
    {
        UIViewController::AttemptRotationToDeviceOrientation();
    }
};

IPhoneScreenManagerFactory s_Factory;
InterfaceRotation s_Rotation;
} // namespace

void InstallScreenManagerServices()
{
    ServiceSlot<ScreenManagerFactory>::Install(&s_Factory);
    ServiceSlot<DeviceRotationService>::Install(&s_Rotation);
}

void UninstallScreenManagerServices()
{
    ServiceSlot<ScreenManagerFactory>::Install(nullptr);
    ServiceSlot<DeviceRotationService>::Install(nullptr);
}
