#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"

// What the app shell's player entry (Classes/PlayerEntry) still asks of the player through a slot: the
// start-up stages with the script runtime's start, the loop and the clean-up; installed by the player at
// start-up (ServiceSlot<PlayerLoopService>). The entry reads the settings, the screen requests and the quit
// flag of the player directly.
class PlayerLoopService
{
public:
    virtual ~PlayerLoopService() = default;

    // Main-thread start-up and shut-down of the engine runtime; each does its work once.
    virtual void EngineStartup() = 0;
    virtual void EngineShutdown() = 0;
    // Starts the script runtime once; false when it does not start.
    virtual bool StartScriptRuntime(const char* assembliesFolder, const char* configurationFolder,
                                    int argumentCount, const char* const* arguments) = 0;

    virtual bool InitEngineNoGraphics(const char* dataFolder, const char* applicationPath) = 0;
    virtual bool InitEngineGraphics() = 0;
    virtual void LoadFirstScene() = 0;
    virtual void PlayerLoop(bool batchMode, bool performRendering, void* worker) = 0;
    virtual bool PlayerCleanup(bool forceQuit) = 0;
};
