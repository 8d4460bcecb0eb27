/*
 * Holds shell events as flags, zero at start, and turns them into messages or a keyboard call when
 * asked. Acting on an event here goes through ConsumeDeferredShellEvent, which clears the flag
 * first, so a handler that raises the same event again leaves it set for the next dispatch.
 */
#include "Runtime/platform_ios/entry/DeferredShellEvents.h"

#include "Runtime/platform_ios/keyboard/KeyboardDelegate.h"

#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageBroadcast.h"

namespace
{
uint8_t s_Flags[kDeferredShellEventCount];

void SendApplicationPauseWhenRaised(DeferredShellEvent event, bool paused)
{
    if (!ConsumeDeferredShellEvent(event))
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

bool ConsumeDeferredShellEvent(DeferredShellEvent event)
{
    if (s_Flags[event] == 0)
        return false;
    s_Flags[event] = 0;
    return true;
}

void DispatchDeferredShellEvents()
{
    // With both flags set, scripts get true and then false whatever order the events came in, so
    // the last state they see is resumed.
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
    if (ConsumeDeferredShellEvent(kDeferredKeyboardShowPending))
        KeyboardShow();
}
