/*
 * Moves the player between running and paused and tells scripts about focus changes. Both paths do
 * nothing until the build settings exist, and both pass through a platform hook before they act.
 * The free functions at the end work on one shared instance.
 */
#include "Runtime/player/loop/PauseAndFocus.h"

#include "Runtime/foundation/strings/VersionNumber.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageBroadcast.h"
#include "Runtime/platform_ios/PlatformHooks.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/player/time/TimeManager.h"

namespace
{
// Data built by this engine version or older gets no focus messages.
constexpr const char* kLastVersionWithoutFocusMessages = "2.6.1f3";
} // namespace

void PlayerPauseAndFocus::SetState(int32_t state)
{
    // Asking for 1 while in 2 is dropped, but 2 while in 1 goes through and adds the cursor
    // changes.
    if (state == m_State || (state == kPlayerPausedKeepingDisplay && m_State == kPlayerPaused))
        return;
    if (FindBuildSettings() == nullptr)
        return;
    // The hook's answer replaces the requested state, so audio, cursor and the stored state all
    // follow the answer.
    state = PlatformPauseHook(state);
    if (IAudio* audio = GetAudioModule())
        audio->SetPaused(state != kPlayerRunning);
    if (Object* time = FindManagerInTable(kTimeManagerSlot))
        static_cast<TimeManager*>(time)->SetNominalNextDelta();
    if (state == kPlayerPaused)
    {
        if (ScreenManager* screen = GetScreenManager())
        {
            screen->SetCursorInWindow(false);
            screen->SetAllowCursorLock(false);
        }
    }
    m_State = state;
}

void PlayerPauseAndFocus::SendFocus(bool focused)
{
    BuildSettings* buildSettings = FindBuildSettings();
    if (buildSettings == nullptr)
        return;
    PlatformSceneLoadHook(nullptr);
    if (!m_FocusGateKnown)
    {
        // The comparison is strict: data built by exactly 2.6.1f3 gets no messages. The result is
        // kept, so the version string is parsed once per instance.
        m_FocusGate = static_cast<int64_t>(VersionStringToNumber(kLastVersionWithoutFocusMessages)) <
                      static_cast<int64_t>(buildSettings->GetNumericVersion());
        m_FocusGateKnown = true;
    }
    if (!m_FocusGate)
        return;
    MessageData data(static_cast<int32_t>(focused ? 1 : 0), kMessageParameterBool);
    SendMessageToActiveGameObjects(Messages::OnApplicationFocus, data);
}

PlayerPauseAndFocus& GetPlayerPauseAndFocus()
{
    // Built on the first call.
    static PlayerPauseAndFocus state;
    return state;
}

void SetPlayerPauseState(int32_t state)
{
    GetPlayerPauseAndFocus().SetState(state);
}

int32_t GetPlayerPauseState()
{
    return GetPlayerPauseAndFocus().GetState();
}

void SendApplicationFocus(bool focused)
{
    GetPlayerPauseAndFocus().SendFocus(focused);
}
