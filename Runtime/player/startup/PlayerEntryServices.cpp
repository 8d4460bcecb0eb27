#include "Runtime/player/startup/PlayerEntryServices.h"

#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/platform_ios/entry/PlayerLoopService.h"
#include "Runtime/platform_ios/entry/ScriptRuntimeService.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/loop/PlayerLoop.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/player/settings/PlayerSettings.h"
#include "Runtime/player/startup/PlayerQuit.h"
#include "Runtime/player/startup/PlayerScriptRuntime.h"
#include "Runtime/player/startup/PlayerStartupStages.h"

namespace
{
class PlayerLoopEntryService : public PlayerLoopService
{
public:
    PlayerTables tables;

    void EngineStartup() override { InitializeEngineRuntime(tables); }
    void EngineShutdown() override { CleanupEngineRuntime(); }
    bool InitEngineNoGraphics(const char* dataFolder, const char* applicationPath) override
    {
        return PlayerInitEngineNoGraphics(dataFolder, applicationPath);
    }
    bool InitEngineGraphics() override { return PlayerInitEngineGraphics(); }
    void LoadFirstScene() override { ::LoadFirstScene(); }
    void PlayerLoop(bool batchMode, bool performRendering, void* worker) override
    {
        ::PlayerLoop(batchMode, performRendering, static_cast<PlayerLoopWorker*>(worker));
    }
    bool PlayerCleanup(bool forceQuit) override { return ::PlayerCleanup(forceQuit); }

    bool IsQuitRequested() override
    {
        return HasManagerInSlot(kInputManagerSlot) && GetInputManager().GetQuitRequested();
    }

    PlayerSettingsFacts GetPlayerSettings() override
    {
        PlayerSettingsFacts facts;
        const PlayerSettings* settings = FindPlayerSettings();
        if (settings == nullptr)
            return facts;
        facts.defaultScreenOrientation = settings->GetDefaultScreenOrientation();
        // The settings' autorotation flags: portrait, portrait upside down, landscape right, landscape left.
        facts.allowedAutorotateToPortrait = settings->GetAutoRotationAllowed(0);
        facts.allowedAutorotateToPortraitUpsideDown = settings->GetAutoRotationAllowed(1);
        facts.allowedAutorotateToLandscapeRight = settings->GetAutoRotationAllowed(2);
        facts.allowedAutorotateToLandscapeLeft = settings->GetAutoRotationAllowed(3);
        facts.accelerometerFrequency = static_cast<float>(settings->GetAccelerometerFrequency());
        facts.submitAnalytics = settings->GetSubmitAnalytics();
        facts.bundleIdentifier = settings->GetBundleIdentifier().c_str();
        facts.cloudProjectId = settings->GetCloudProjectId().c_str();
        if (const BuildSettings* build = FindBuildSettings())
            facts.buildVersion = build->GetVersion().c_str();
        return facts;
    }

    std::vector<int32_t> GetGraphicsApiList() override
    {
        const BuildSettings* buildSettings = FindBuildSettings();
        if (buildSettings == nullptr)
            return {};
        const dynamic_array<int32_t>& apis = buildSettings->GetGraphicsAPIs();
        return std::vector<int32_t>(apis.begin(), apis.end());
    }

    void SetAllowedOrientation(int32_t maskBit, bool allowed) override
    {
        if (ScreenManager* screen = GetScreenManager())
            screen->SetAllowedAutorotation(static_cast<uint32_t>(maskBit), allowed);
    }
    void SetRequestedOrientation(int32_t orientation) override
    {
        if (ScreenManager* screen = GetScreenManager())
            screen->RequestOrientation(orientation);
    }
};

// The script manager's cached method of each shell method (null when the images lack it).
ScriptingMethod CachedShellMethod(const CommonScriptingClasses& common, ShellScriptMethod method)
{
    switch (method)
    {
    case ShellScriptMethod::FireDisplaysUpdated:
        return common.displayFireDisplaysUpdated;
    case ShellScriptMethod::FireBannerWasClicked:
        return common.aDBannerViewFireBannerWasClicked;
    case ShellScriptMethod::FireBannerWasLoaded:
        return common.aDBannerViewFireBannerWasLoaded;
    case ShellScriptMethod::FireBannerFailedToLoad:
        return common.aDBannerViewFireBannerFailedToLoad;
    case ShellScriptMethod::FireInterstitialWasLoaded:
        return common.aDInterstitialAdFireInterstitialWasLoaded;
    }
    return nullptr;
}

class PlayerScriptRuntimeService : public ScriptRuntimeService
{
public:
    bool StartScriptRuntime(const char* assembliesFolder, const char* configurationFolder, int argumentCount,
                            const char* const* arguments) override
    {
        return StartPlayerScriptRuntime(assembliesFolder, configurationFolder, argumentCount, arguments);
    }

    // The methods are the ones the script manager cached when it woke; a method the scripts do not have is
    // not invoked.
    void InvokeShellMethod(ShellScriptMethod method) override
    {
        if (!IsPlayerScriptRuntimeRunning())
            return;
        MonoManager* scripts = GetMonoManagerIfExists();
        if (scripts == nullptr)
            return;
        ScriptingMethod found = CachedShellMethod(scripts->GetCommonClasses(), method);
        if (found == nullptr)
            return;
        ScriptingObject* exception = nullptr;
        ScriptingMethodInvoke(found, nullptr, nullptr, &exception);
        if (exception != nullptr)
            LogScriptingException(exception, 0, nullptr);
    }
};

PlayerLoopEntryService s_PlayerLoopService;
PlayerScriptRuntimeService s_ScriptRuntimeService;
} // namespace

void InstallPlayerEntryServices(const PlayerTables& tables)
{
    s_PlayerLoopService.tables = tables;
    ServiceSlot<PlayerLoopService>::Install(&s_PlayerLoopService);
    ServiceSlot<ScriptRuntimeService>::Install(&s_ScriptRuntimeService);
}

void UninstallPlayerEntryServices()
{
    ServiceSlot<ScriptRuntimeService>::Install(nullptr);
    ServiceSlot<PlayerLoopService>::Install(nullptr);
}
