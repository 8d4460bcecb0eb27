#pragma once
#include <cstdint>

// The player's pause state: 0 running, 2 paused; 1 (paused with cursor and display untouched) is never set
// here and never replaces 2. Readers treat anything but 0 as paused.
enum PlayerPauseState : int32_t
{
    kPlayerRunning = 0,
    kPlayerPausedKeepingDisplay = 1,
    kPlayerPaused = 2,
};

// The pause state and the focus gate. The player has one (GetPlayerPauseAndFocus); both start at their
// initial values with each instance.
class PlayerPauseAndFocus
{
public:
    // Nothing when the state is the current one, for 1 while paused with 2, and before the build settings
    // exist. Otherwise pauses or resumes audio, makes the next frame advance game time by the nominal step,
    // and for 2 takes the cursor out of the window and forbids cursor lock.
    void SetState(int32_t state);
    int32_t GetState() const { return m_State; }
    // Stores the state without pausing or resuming anything (the player's clean-up while it asks to quit).
    void StoreState(int32_t state) { m_State = state; }
    // Sends "OnApplicationFocus" to the active game objects when the data was built by an engine newer than
    // 2.6.1f3 (decided on the first call once the build settings exist); nothing before they exist.
    void SendFocus(bool focused);
    // Whether focus changes reach the scripts; false until the first focus change after the build settings
    // exist decides it.
    bool SendsFocusMessages() const { return m_FocusGate; }

private:
    int32_t m_State = kPlayerRunning;
    bool m_FocusGateKnown = false;
    bool m_FocusGate = false;
};

PlayerPauseAndFocus& GetPlayerPauseAndFocus();

// The player's own instance.
void SetPlayerPauseState(int32_t state);
int32_t GetPlayerPauseState();
void SendApplicationFocus(bool focused);
