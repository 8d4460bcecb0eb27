#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <cstdint>
#include <string>
#include <vector>

// The player settings fields the player entry, the platform's sensors and the hardware statistics report
// read.
struct PlayerSettingsFacts
{
    int32_t defaultScreenOrientation = 0;
    float accelerometerFrequency = 0.0f;
    bool allowedAutorotateToPortrait = false;
    bool allowedAutorotateToPortraitUpsideDown = false;
    bool allowedAutorotateToLandscapeRight = false;
    bool allowedAutorotateToLandscapeLeft = false;
    bool submitAnalytics = false;
    std::string bundleIdentifier;
    std::string cloudProjectId;
    // The build settings' version text.
    std::string buildVersion;
};

// What the player entry needs of the player loop, its settings and the screen manager; installed by the
// player at start-up (ServiceSlot<PlayerLoopService>).
class PlayerLoopService
{
public:
    virtual ~PlayerLoopService() = default;

    // Main-thread start-up and shut-down of the engine runtime; each does its work once.
    virtual void EngineStartup() = 0;
    virtual void EngineShutdown() = 0;

    virtual bool InitEngineNoGraphics(const char* dataFolder, const char* applicationPath) = 0;
    virtual bool InitEngineGraphics() = 0;
    virtual void LoadFirstScene() = 0;
    virtual void PlayerLoop(bool batchMode, bool performRendering, void* worker) = 0;
    virtual bool PlayerCleanup(bool forceQuit) = 0;

    // The input manager's quit flag, raised by the scripts' quit request.
    virtual bool IsQuitRequested() = 0;

    virtual PlayerSettingsFacts GetPlayerSettings() = 0;
    // The graphics API identifiers of the player settings' list, in list order.
    virtual std::vector<int32_t> GetGraphicsApiList() = 0;

    // The screen manager: one bit of the allowed-orientation mask and the requested orientation.
    virtual void SetAllowedOrientation(int32_t maskBit, bool allowed) = 0;
    virtual void SetRequestedOrientation(int32_t orientation) = 0;
};
