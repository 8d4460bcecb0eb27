/*
 * Ends the player in two steps: PlayerQuit asks the scripts and stops the audio, network and
 * preload work, and PlayerCleanup tears down the rest once the quit stands. The forceQuit argument
 * decides whether a script can still call the quit off. Managers and modules are looked up and
 * skipped when absent, so a player whose start stopped early can be cleaned up too.
 */
#include "Runtime/player/startup/PlayerQuit.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Runtime/foundation/files/AsyncReadManager.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageBroadcast.h"
#include "Runtime/platform_ios/HardwareStatsReport.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/loop/PauseAndFocus.h"
#include "Runtime/player/loop/TextRenderingInterface.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/player/settings/PlayerSettings.h"
#include "Runtime/player/startup/PlayerScriptRuntime.h"
#include "Runtime/player/startup/PlayerStartupStages.h"
#include "Runtime/serialization/loading/PreloadQueue.h"
#include "Runtime/serialization/persistent/PersistentManager.h"

namespace
{
// An empty slot is skipped; a filled one must hold a GameManager, because the cast is unchecked.
void ShutDownNetworkManager(int32_t slot)
{
    if (Object* manager = FindManagerInTable(slot))
        static_cast<GameManager*>(manager)->Shutdown();
}
} // namespace

bool PlayerQuit(bool forceQuit)
{
    if (FindPlayerSettings() == nullptr)
        return true;

    // The quit flag lives in the input manager; a start that stopped before it loaded has none to clear.
    InputManager* input = static_cast<InputManager*>(FindManagerInTable(kInputManagerSlot));
    if (input != nullptr)
        input->RequestQuit();
    // The flag is raised before the message goes out, so a script handler can clear it and the
    // test below sees the result. Without an input manager there is no flag to clear and the quit
    // goes on.
    MessageData data;
    SendMessageToActiveGameObjects(Messages::OnApplicationQuit, data);
    if (!forceQuit && input != nullptr && !input->GetQuitRequested())
        return false;

    if (IAudio* audio = GetAudioModule())
        audio->Shutdown();
    ShutDownNetworkManager(kNetworkManagerSlot);
    ShutDownNetworkManager(kMasterServerInterfaceSlot);
    if (ScreenManager* screen = GetScreenManager())
    {
        screen->SetShowCursor(true);
        screen->SetCursorInWindow(false);
        screen->SetCursorLockMode(0);
        screen->SetAllowCursorLock(false);
    }
    StopPreloadQueue();
    return true;
}

bool PlayerCleanup(bool forceQuit)
{
    GetPlayerPauseAndFocus().StoreState(kPlayerPaused);
    if (!PlayerQuit(forceQuit))
    {
        GetPlayerPauseAndFocus().StoreState(kPlayerRunning);
        return false;
    }
    GetGlobalCallbacks().Run(kPlayerQuitCallbacks);
    if (ITextRendering* text = GetTextRenderingModule())
        text->ClearTextMeshCache();
    DestroyPreloadQueue();
    UserDefaults::Standard().Synchronize();
    // The objects are destroyed while the script runtime still runs; the persistent manager goes
    // after both.
    CleanupEngine();
    StopPlayerScriptRuntime();
    // The persistent manager takes the asynchronous read manager with it; an engine started without a
    // persistent manager stops the read manager itself.
    DestroyPersistentManager();
    DestroyAsyncReadManager();
    ReleaseHardwareStatsRequest(PlayerHardwareStatsRequest());
    return true;
}
