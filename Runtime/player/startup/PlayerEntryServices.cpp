#include "Runtime/player/startup/PlayerEntryServices.h"

#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/platform_ios/entry/PlayerLoopService.h"
#include "Runtime/platform_ios/entry/ScriptRuntimeService.h"
#include "Runtime/player/loop/PlayerLoop.h"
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
