#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <cstdint>
#include <vector>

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
    // Builds a script array of the screens (platform screen objects, in order) and invokes
    // RecreateDisplayList of Display with it.
    virtual void RecreateDisplayList(const std::vector<const void*>& screens) = 0;
};
