#pragma once
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/testsupport/platform_ios/EngineDoubles.h"

#include <string>

// Enters the graphics device's creation ("device creation"), the end of the started player's graphics stage
// ("engine graphics") and its clean-up's quit with the frames its loop ran ("player quit after <frames>
// frames") into the call log where they happen, for the lifetime of the object.
class PlayerStageLog
{
public:
    explicit PlayerStageLog(EngineCallLog& log)
    {
        s_Log = &log;
        GetGlobalCallbacks().Register(kBeforeGfxDeviceCreationCallbacks, &LogDeviceCreation);
        GetGlobalCallbacks().Register(kAfterGraphicsInitCallbacks, &LogGraphicsStage);
        GetGlobalCallbacks().Register(kPlayerQuitCallbacks, &LogQuit);
    }
    ~PlayerStageLog()
    {
        GetGlobalCallbacks().Unregister(kBeforeGfxDeviceCreationCallbacks, &LogDeviceCreation);
        GetGlobalCallbacks().Unregister(kAfterGraphicsInitCallbacks, &LogGraphicsStage);
        GetGlobalCallbacks().Unregister(kPlayerQuitCallbacks, &LogQuit);
        s_Log = nullptr;
    }
    PlayerStageLog(const PlayerStageLog&) = delete;
    PlayerStageLog& operator=(const PlayerStageLog&) = delete;

private:
    static void LogDeviceCreation() { s_Log->Add("device creation"); }
    static void LogGraphicsStage() { s_Log->Add("engine graphics"); }
    static void LogQuit()
    {
        s_Log->Add("player quit after " + std::to_string(GetTimeManager().GetFrameCount()) + " frames");
    }

    static inline EngineCallLog* s_Log = nullptr;
};
