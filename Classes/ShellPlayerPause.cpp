#include "Classes/ShellPlayerPause.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Runtime/platform_ios/input/TouchInput.h"
#include "Runtime/platform_ios/sensors/MotionSensors.h"
#include "Runtime/player/loop/PauseAndFocus.h"

void PlayerSetPaused(bool paused)
{
    SetPlayerPauseState(paused ? kPlayerPaused : kPlayerRunning);
    UserDefaults::Standard().Synchronize();
}

bool PlayerIsPaused()
{
    return GetPlayerPauseState() == kPlayerPaused;
}

void PlayerUpdateInput()
{
    if (GetPlayerPauseState() != kPlayerRunning)
        return;
    UpdateMotionSensors();
    UpdateTouches();
}
