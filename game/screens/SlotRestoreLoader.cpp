/*
 * Runs the restore as a coroutine that ends in a callback. Start launches the routine, which stops
 * game time, waits for the life cycle's remote load and then asks for the current slot; the answer
 * arrives in OnSlotFetched, which either lets time run again or loads the restore scene. The flags
 * busy and awaitingSlot cover the two waits one after the other, so a second Start does nothing
 * until the answer is in.
 */
#include "game/screens/SlotRestoreLoader.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/FieldPools.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/RemoteValueTable.h"
#include "game/flow/SceneController.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/TitleTexts.h"
#include "game/services/RemoteSaveMerger.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/time/Time.h"
#include "sprite_ui/support/KitMethods.h"

#include <string>

namespace Morrowcart
{
void SlotRestoreLoader::Start()
{
    if (busy || awaitingSlot)
        return;
    StartCoroutine(OxlenEngine::EnumeratorOf(RestoreRoutine()));
}

script_runtime::ScriptIterator SlotRestoreLoader::RestoreRoutine()
{
    LogLine(TitleTexts::kRestoreStartLog);
    OxlenEngine::Time::set_timeScale(0.0f);
    // Set before the first wait, so that a Start during the remote load is turned away.
    busy = true;
    AppLifecycle* lifecycle = Required(AppLifecycle::get_Instance());
    co_yield StartCoroutine(OxlenEngine::EnumeratorOf(lifecycle->RemoteLoadRoutine()));
    busy = false;
    // There is no yield between clearing busy and setting this, so Start finds one of the two
    // flags set throughout.
    awaitingSlot = true;
    LogLine(TitleTexts::kRestoreSyncedLog);
    if (skipSlotFetch)
    {
        LogLine(TitleTexts::kRestoreSkipLog);
        // Takes the same path as a refused fetch, which also clears awaitingSlot and sets the time
        // scale back to 1; the null tables are not read there.
        OnSlotFetched(false, nullptr, nullptr);
        co_return;
    }
    const int32_t slot = GameStateStore::get_StoreIntD();
    LogLine(std::string(TitleTexts::kRestoreFetchLog) + std::to_string(slot));
    // The routine ends after this request. The callback is given by name, which has to stay the
    // one registered below.
    lifecycle->StartServiceRequest(
        slot, SpriteUI::NewDelegateTo<SlotDecisionCallback, SlotRestoreLoader>(this, "OnSlotFetched"));
}

void SlotRestoreLoader::OnSlotFetched(bool useRemote, RemoteValueTable* local, RemoteValueTable* remote)
{
    LogLine(TitleTexts::kRestoreAnsweredLog);
    // Cleared on both outcomes, so a later Start can try again.
    awaitingSlot = false;
    if (!useRemote)
    {
        LogLine(TitleTexts::kRestoreFailedLog);
        OxlenEngine::Time::set_timeScale(1.0f);
        Required(Required(SceneController::Instance)->resumePrompt)->SetActive(false);
        return;
    }
    LogLine(TitleTexts::kRestoreLoadLog);
    DropPool::ReleaseAll();
    // Resume is called on the class, so the component found here serves only as a check that the
    // menu exists.
    Required(Required(SceneController::get_UiRoot())->GetComponent<PauseMenu>());
    PauseMenu::Resume();
    Required(AppLifecycle::get_Instance());
    // Both versions are stored on the life cycle before the load is requested, so they are in
    // place when the restore scene comes up.
    AppLifecycle::set_RemoteValuesA(local);
    AppLifecycle::set_RemoteValuesB(remote);
    SceneController::set_CurrentLevelName(NewString(""));
    OxlenEngine::Application::LoadLevelAsync(NewString(TitleTexts::kRestoreScene), -1, false, false);
}

void RegisterSlotRestoreLoader(script_runtime::ImageBuilder& image)
{
    image.Class<SlotRestoreLoader, OxlenEngine::MonoBehaviour>("", "SlotRestoreLoader")
        .Field<&SlotRestoreLoader::busy>("busy")
        .Field<&SlotRestoreLoader::awaitingSlot>("awaitingSlot")
        .Field<&SlotRestoreLoader::skipSlotFetch>("skipSlotFetch")
        .Method<&SlotRestoreLoader::Start>("Start")
        .Method<&SlotRestoreLoader::RestoreRoutine>("RestoreRoutine")
        .Method<&SlotRestoreLoader::OnSlotFetched>("OnSlotFetched");
}
} // namespace Morrowcart
