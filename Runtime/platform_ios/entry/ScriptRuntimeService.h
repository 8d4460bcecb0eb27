#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <cstdint>

// The static script methods the shell's deferred events invoke, looked up once when the runtime starts.
enum class ShellScriptMethod : int32_t
{
    FireDisplaysUpdated,
    FireBannerWasClicked,
    FireBannerWasLoaded,
    FireBannerFailedToLoad,
    FireInterstitialWasLoaded,
};

// What the player entry needs of the script runtime integration; installed when the runtime starts
// (ServiceSlot<ScriptRuntimeService>).
class ScriptRuntimeService
{
public:
    virtual ~ScriptRuntimeService() = default;

    virtual bool StartScriptRuntime(const char* assembliesFolder, const char* configurationFolder,
                                    int argumentCount, const char* const* arguments) = 0;
    // Invokes a cached method with no target and no arguments; an exception is logged, not rethrown.
    virtual void InvokeShellMethod(ShellScriptMethod method) = 0;
};
