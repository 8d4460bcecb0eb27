/*
 * Keeps one copy of the player's tables and brackets the player's services between start and stop.
 */
#include "Runtime/player/PlayerStartup.h"

#include "Runtime/player/events/GUIEventManager.h"
#include "Runtime/player/loading/PlayerSceneLoadServices.h"
#include "Runtime/player/startup/EngineVersion.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/player/startup/NativePluginRegistry.h"

#include <ctime>

namespace
{
PlayerTables s_Tables;
} // namespace

void StartPlayer(const PlayerTables& tables)
{
    s_Tables = tables;
    CreateGUIEventManager(nullptr);
    InstallPlayerSceneLoadServices();
    // The clock counts whole seconds, so two starts within the same second get the same seed.
    SeedGlobalRandomState(static_cast<uint64_t>(std::time(nullptr)));
}

void StopPlayer()
{
    // Undoes the start in reverse: scene loading's view goes before the event queue.
    RemovePlayerSceneLoadServices();
    DestroyGUIEventManager(nullptr);
    PlayerGlobalStringCleanup(nullptr);
    FreeNativePluginRegistry();
    s_Tables = PlayerTables();
}

const PlayerTables& GetPlayerTables()
{
    return s_Tables;
}
