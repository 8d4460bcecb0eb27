#include "Runtime/platform_ios/entry/DeferredShellEvents.h"

#include "Runtime/platform_ios/keyboard/KeyboardDelegate.h"

#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageBroadcast.h"
#include "Runtime/platform_ios/entry/ScriptRuntimeService.h"

namespace
{
uint8_t s_Flags[kDeferredShellEventCount];

// Clears the flag and answers whether it was raised.
bool Consume(DeferredShellEvent event)
{
    if (s_Flags[event] == 0)
        return false;
    s_Flags[event] = 0;
    return true;
}

void InvokeWhenRaised(DeferredShellEvent event, ShellScriptMethod method)
{
    if (!Consume(event))
        return;
    if (ScriptRuntimeService* scripts = ServiceSlot<ScriptRuntimeService>::Get())
        scripts->InvokeShellMethod(method);
}

void SendApplicationPauseWhenRaised(DeferredShellEvent event, bool paused)
{
    if (!Consume(event))
        return;
    MessageData data(static_cast<int32_t>(paused), kMessageParameterBool);
    SendMessageToActiveGameObjects(Messages::OnApplicationPause, data);
}
} // namespace

void RaiseDeferredShellEvent(DeferredShellEvent event)
{
    s_Flags[event] = 1;
}

bool IsDeferredShellEventRaised(DeferredShellEvent event)
{
    return s_Flags[event] != 0;
}

void DispatchDeferredShellEvents()
{
    InvokeWhenRaised(kDeferredDisplaysChanged, ShellScriptMethod::FireDisplaysUpdated);
    InvokeWhenRaised(kDeferredBannerClicked, ShellScriptMethod::FireBannerWasClicked);
    InvokeWhenRaised(kDeferredBannerLoaded, ShellScriptMethod::FireBannerWasLoaded);
    InvokeWhenRaised(kDeferredBannerFailed, ShellScriptMethod::FireBannerFailedToLoad);
    InvokeWhenRaised(kDeferredInterstitialLoaded, ShellScriptMethod::FireInterstitialWasLoaded);
    SendApplicationPauseWhenRaised(kDeferredApplicationPaused, true);
    SendApplicationPauseWhenRaised(kDeferredApplicationResumed, false);
}

void PlayerQueueApplicationPaused()
{
    RaiseDeferredShellEvent(kDeferredApplicationPaused);
}

void PlayerQueueApplicationResumed()
{
    RaiseDeferredShellEvent(kDeferredApplicationResumed);
}

void PlayerShowPendingKeyboard()
{
    if (Consume(kDeferredKeyboardShowPending))
        KeyboardShow();
}
