#pragma once
#include "Runtime/player/screen/ScreenManager.h"

// The player's screen manager on this device: every slot answers through the module-wide screen state
// (Runtime/platform_ios/IPhoneScreenState.h) and the idle timer, so the engine view's reports and the
// scripts' requests meet in one place. The base keeps its own copy of the requested orientation and the
// allowed-orientation mask.
class ScreenManagerIPhone : public ScreenManager
{
public:
    // The base records the request; the screen state keeps the size in the requested orientation's shape.
    void RequestResolution(int32_t width, int32_t height, int32_t fullScreen, int32_t refreshRate) override;
    // The surface follows the requested size at the next repaint: nothing to do now.
    bool SetResolutionImmediate(int32_t width, int32_t height, bool fullScreen, int32_t refreshRate) override;
    Resolution GetCurrentResolution() const override;
    int32_t GetSleepTimeout() const override;
    void SetSleepTimeout(int32_t timeout) override;
    int32_t GetWidth() const override;
    int32_t GetHeight() const override;
    float GetDPI() const override;
    void RequestOrientation(int32_t orientation) override;
    int32_t GetScreenOrientation() const override;
    // The orientation follows the interface: reports that it must not be called and changes nothing.
    void SetScreenOrientation(int32_t orientation) override;
};

// Installs the shell's screen-manager factory (making a ScreenManagerIPhone) and its rotation service
// (UIViewController's attempt to rotate to the device orientation) in the player's seams, or removes them.
void InstallScreenManagerServices();
void UninstallScreenManagerServices();

// Whether the screen manager's allowed-orientation mask holds the orientation (1 to 4); false without a
// screen manager.
bool IsOrientationAllowed(int32_t orientation);
