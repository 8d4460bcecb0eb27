/*
 * Turns flags raised by the app shell into static script calls, one event at a time: consume the
 * flag, look up the cached method, invoke it, log what it throws.
 */
#include "Runtime/player/loop/ShellScriptMethods.h"

#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/platform_ios/entry/DeferredShellEvents.h"
#include "Runtime/player/startup/PlayerScriptRuntime.h"

namespace
{
// The script manager's cached method of each of the shell's script events (null when the images lack it).
ScriptingMethod CachedShellMethod(const CommonScriptingClasses& common, DeferredShellEvent event)
{
    switch (event)
    {
    case kDeferredDisplaysChanged:
        return common.displayFireDisplaysUpdated;
    case kDeferredBannerClicked:
        return common.aDBannerViewFireBannerWasClicked;
    case kDeferredBannerLoaded:
        return common.aDBannerViewFireBannerWasLoaded;
    case kDeferredBannerFailed:
        return common.aDBannerViewFireBannerFailedToLoad;
    case kDeferredInterstitialLoaded:
        return common.aDInterstitialAdFireInterstitialWasLoaded;
    // An event without a case here ends like a method the images lack: the caller drops it
    // silently.
    default:
        return nullptr;
    }
}

void InvokeWhenRaised(DeferredShellEvent event)
{
    // The consume call must stay the left operand: short-circuiting would otherwise leave the flag
    // raised while no runtime runs, and the stale event would fire later.
    if (!ConsumeDeferredShellEvent(event) || !IsPlayerScriptRuntimeRunning())
        return;
    MonoManager* scripts = GetMonoManagerIfExists();
    if (scripts == nullptr)
        return;
    ScriptingMethod method = CachedShellMethod(scripts->GetCommonClasses(), event);
    if (method == nullptr)
        return;
    // Receiving the exception here lets the remaining events still run.
    ScriptingObject* exception = nullptr;
    ScriptingMethodInvoke(method, nullptr, nullptr, &exception);
    if (exception != nullptr)
        LogScriptingException(exception, 0, nullptr);
}
} // namespace

void InvokeDeferredShellScriptMethods()
{
    // Each flag is read at its turn, so one raised by an earlier event's script method is handled
    // in this same pass.
    for (DeferredShellEvent event : {kDeferredDisplaysChanged, kDeferredBannerClicked, kDeferredBannerLoaded,
                                     kDeferredBannerFailed, kDeferredInterstitialLoaded})
        InvokeWhenRaised(event);
}
