/*
 * Passes the calls the player entry makes through the service slot on to the player's free
 * functions. One static object does the forwarding and adds no logic of its own; its only state is
 * a copy of the tables, which the engine runtime's start needs. Installation therefore stores the
 * tables first and publishes the object second, so a caller that finds the service also finds its
 * tables.
 */
#include "Runtime/player/startup/PlayerEntryServices.h"

#include "Runtime/platform_ios/entry/PlayerLoopService.h"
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
    bool StartScriptRuntime(const char* assembliesFolder, const char* configurationFolder, int argumentCount,
                            const char* const* arguments) override
    {
        return StartPlayerScriptRuntime(assembliesFolder, configurationFolder, argumentCount, arguments);
    }
    bool InitEngineNoGraphics(const char* dataFolder, const char* applicationPath) override
    {
        return PlayerInitEngineNoGraphics(dataFolder, applicationPath);
    }
    bool InitEngineGraphics() override { return PlayerInitEngineGraphics(); }
    // The leading :: names the free function; without it the method would call itself without end.
    void LoadFirstScene() override { ::LoadFirstScene(); }
    void PlayerLoop(bool batchMode, bool performRendering, void* worker) override
    {
        ::PlayerLoop(batchMode, performRendering, static_cast<PlayerLoopWorker*>(worker));
    }
    bool PlayerCleanup(bool forceQuit) override { return ::PlayerCleanup(forceQuit); }
};

PlayerLoopEntryService s_PlayerLoopService;
} // namespace

void InstallPlayerEntryServices(const PlayerTables& tables)
{
    s_PlayerLoopService.tables = tables;
    ServiceSlot<PlayerLoopService>::Install(&s_PlayerLoopService);
}

void UninstallPlayerEntryServices()
{
    ServiceSlot<PlayerLoopService>::Install(nullptr);
}
