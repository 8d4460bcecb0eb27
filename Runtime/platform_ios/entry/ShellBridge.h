#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/platform_ios/entry/OxlenFrameStats.h"

#include <cstdint>
#include <vector>

// The app shell's side of the bridge: the shell installs its implementation at launch
// (ServiceSlot<ShellBridge>) and the engine reaches it through the plain functions below, which do nothing
// (or answer none) while no shell is installed.
class ShellBridge
{
public:
    virtual ~ShellBridge() = default;

    virtual void CallbackGfxInited() = 0;
    virtual void CallbackPresent(const OxlenFrameStats& stats) = 0;
    virtual void CallbackFramerateChange(int32_t rate) = 0;
    virtual void InitMainDisplayRendering() = 0;
    virtual int32_t SelectedRenderingApi() = 0;
    virtual void StartDisplayFrameRendering() = 0;
    // The connected screens the display manager reports as available, in the platform's screen order.
    virtual std::vector<const void*> AvailableScreens() = 0;
};

void ShellCallbackGfxInited();
void ShellCallbackPresent(const OxlenFrameStats* stats);
void ShellCallbackFramerateChange(int32_t rate);
void ShellInitMainDisplayRendering();
// The rendering API kind the shell selected (0 when none is selected or no shell is installed).
int32_t OxlenSelectedRenderingAPI();
void StartDisplayFrameRendering();
