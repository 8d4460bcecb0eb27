#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/delegates/Delegate.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The three callbacks of the native platform plug-in: a flag, a number with a flag, a number with an amount.
// Invoking one calls its whole chain in the order of subscription. The runtime's delegates have no
// asynchronous invoke (BeginInvoke/EndInvoke), so neither do these.
struct PlatformPluginFlagHandler : OxlenEngine::Delegate
{
    void Invoke(bool flag);
};

struct PlatformPluginNumberFlagHandler : OxlenEngine::Delegate
{
    void Invoke(int32_t number, bool flag);
};

struct PlatformPluginNumberAmountHandler : OxlenEngine::Delegate
{
    void Invoke(int32_t number, float amount);
};

// The script side of a native platform plug-in this platform does not have: its operations keep their shape
// and do nothing, and its callbacks are the fields through which the native side would report back. Nothing
// here calls the operations or raises the callbacks; a plug-in supplied on another platform would.
struct PlatformPluginStub : ScriptingObject
{
    static inline PlatformPluginFlagHandler* PlatformPluginCallbackA;
    static inline PlatformPluginNumberFlagHandler* PlatformPluginCallbackB;
    static inline PlatformPluginNumberAmountHandler* PlatformPluginCallbackC;

    // The eleven operations: each takes its arguments and does nothing.
    static void Initialise() {}
    static void Shutdown() {}
    static void SetEnabled(bool) {}
    static void SetOption(int32_t, bool) {}
    static void SetAmount(int32_t, float) {}
    static void Request(int32_t) {}
    static void Cancel(int32_t) {}
    static void ShowPanel() {}
    static void HidePanel() {}
    static void Pause(bool) {}
    static void Refresh() {}

    // The native side's reports: each invokes its callback field's chain with the arguments; an empty field
    // raises nothing.
    static void RaiseCallbackA(bool flag);
    static void RaiseCallbackB(int32_t number, bool flag);
    static void RaiseCallbackC(int32_t number, float amount);
};

void RegisterPlatformPluginStub(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
