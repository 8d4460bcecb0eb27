#pragma once
#include <cstdint>

// One-byte flags raised by shell callbacks on the main thread and consumed by the player loop (the five
// script methods: the player's InvokeDeferredShellScriptMethods; the application's pause and resumption:
// DispatchDeferredShellEvents) or the repaint (PlayerShowPendingKeyboard). A flag raised several times before
// it is consumed acts once.
enum DeferredShellEvent : int32_t
{
    kDeferredDisplaysChanged,
    kDeferredBannerClicked,
    kDeferredBannerLoaded,
    kDeferredBannerFailed,
    kDeferredInterstitialLoaded,
    kDeferredApplicationPaused,
    kDeferredApplicationResumed,
    kDeferredKeyboardShowPending,
    kDeferredShellEventCount
};

void RaiseDeferredShellEvent(DeferredShellEvent event);
bool IsDeferredShellEventRaised(DeferredShellEvent event);
// Clears the flag and answers whether it was raised.
bool ConsumeDeferredShellEvent(DeferredShellEvent event);

// Sends "OnApplicationPause" with true, then with false, to every active game object, for each of the two
// flags that is raised, clearing it.
void DispatchDeferredShellEvents();

// The shell's queueing of the application's pause and resumption for the next frame's dispatch.
void PlayerQueueApplicationPaused();
void PlayerQueueApplicationResumed();

// Consumes the keyboard-show flag and, when it was raised, shows the keyboard.
void PlayerShowPendingKeyboard();
