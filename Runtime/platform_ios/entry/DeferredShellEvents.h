#pragma once
#include <cstdint>

// One-byte flags raised by shell callbacks on the main thread and consumed by the player loop
// (DispatchDeferredShellEvents) or the repaint (PlayerShowPendingKeyboard). A flag raised several times
// before it is consumed acts once.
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

// Acts on the first seven flags that are raised, in the order above, clearing each: the five script
// methods, then "OnApplicationPause" with true, then with false, to every active game object.
void DispatchDeferredShellEvents();

// The shell's queueing of the application's pause and resumption for the next frame's dispatch.
void PlayerQueueApplicationPaused();
void PlayerQueueApplicationResumed();

// Consumes the keyboard-show flag and, when it was raised, shows the keyboard.
void PlayerShowPendingKeyboard();
