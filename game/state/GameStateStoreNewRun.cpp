// A new run: the run's part of the store reset and written into the current slot; the scripted run; the
// per-slot keys emptied or deleted.
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Strings.h"
#include "game/field/NamedToggleList.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"

#include <string>

namespace Morrowcart
{
namespace
{

} // namespace

void GameStateStore::NewRun(bool flush)
{
    // This mark and the scripted values below must be cleared before the Save further down, which
    // stores them.
    ScriptedRunMark = false;
    SceneController::set_SelectedMember(nullptr);
    SceneController::FieldLossFlag = false;
    SceneController::FieldLossResult = false;
    ScriptedStep = 0;
    ScriptedRun = false;
    SavedMemberName = NewString("");
    Supply1 = 0.0f;
    for (int32_t* supply : {&Supply12, &Supply2, &Supply3, &Supply5, &Supply6, &Supply7, &Supply8, &Supply9})
        *supply = 0;
    Supply5Flag = true;
    Supply6Flag = true;
    Supply7Flag = true;
    TravelLevel = 1;
    ConsumptionLevel = 1;
    PlaceAtTheStart();
    StartOption = 1;
    StoreTextB = NewString("");
    // EnsureMembers is needed here only for the array itself, as the loop below empties its slots.
    // SyncAll calls it again during the save, so the slots are filled before their fields are
    // read.
    if (Members == nullptr)
        EnsureMembers();
    for (uint64_t i = 0; i < 5 && i < Members->length; ++i)
        (*Members)[i] = nullptr;
    StoreIntA = 0;
    StageIndex = 0;
    Condition = 100;
    EffectKind = 0;
    EffectHours = 0;
    TurnState = 0;
    ExtraConsumption = false;
    RunMode = false;
    // The store's set-up makes the loss stamps; a new run before it makes them here.
    if (LossStamps == nullptr)
        LossStamps = static_cast<ScriptingArrayOf<int32_t>*>(
            script_runtime::AllocateArray(script_runtime::ClassOf<int32_t>(), 5));
    for (uint64_t i = 0; i < 5 && i < LossStamps->length; ++i)
        (*LossStamps)[i] = -1;
    // The named flags are cleared with a save of the half-reset store; a scene without the list has none.
    if (NamedFlagList* flags = NamedFlagList::get_Instance())
        flags->ClearAll();
    if (NamedToggleList* toggles = NamedToggleList::get_Instance())
        toggles->ClearAll();
    // The picks are stored as blank entries: SyncAll puts a temporary one in each empty pick and
    // removes the nameless ones after writing.
    Pick0 = nullptr;
    Pick1 = nullptr;
    Pick2 = nullptr;
    Pick3 = nullptr;
    Pick4 = nullptr;
    // No flush here or in the saves below; the sync at the end covers them all when the caller
    // asks for it.
    ClearSlotTexts(false);
    for (std::string_view prefix : {StateTexts::kRunTextPrefix, StateTexts::kScheduleTextPrefix})
    {
        // StoreIntD selects the slot whose keys are cleared and is not reset by a new run, so it
        // must already be set to the wanted slot.
        const std::string key = SlotKey(prefix, StoreIntD);
        if (!PersistenceStore::HasKey(key))
            continue;
        LogLine(std::string(StateTexts::kDeletingKeyLog) + key);
        // The run text deleted here is written again by the Save below, with the reset values.
        PersistenceStore::DeleteKey(key);
    }
    StoreIntJ = 0;
    StoreIntI = 0;
    LaunchCount = 0;
    EndlessTallies = NewArray<int32_t>(5);
    // A missing key is enough, since Restore reads it as 0, the same value LaunchCount has just
    // been given.
    if (const std::string key = SlotKey(StateTexts::kLaunchCountPrefix, StoreIntD);
        PersistenceStore::HasKey(key))
        PersistenceStore::DeleteKey(key);
    SupplyFlagClears = 0;
    // Comes after the resets because the run text takes its values straight from the store. With
    // the first argument false, the second has no effect.
    Save(false, true);
    SaveGroupA(false);
    SaveUsedTextMarks(false);
    if (flush)
        PersistenceStore::SyncRemote(true);
}

void GameStateStore::StartScriptedRun()
{
    // Must come first: NewRun clears the scripted step, flag and mark, so setting them earlier
    // would lose them. It also saves the run once without a sync, and the Save at the end replaces
    // that run text.
    NewRun(false);
    // NewRun leaves these three flags and the six event flags below as they were, so they are
    // given their values here, before the save writes them into the run text.
    StoreFlagC = true;
    StoreFlagD = true;
    StoreFlagB = true;
    StoreIntJ = 0;
    SupplyFlagClears = 0;
    for (bool* seen : {&FieldEventSeen0, &FieldEventSeen1, &FieldEventSeen2, &FieldEventSeen3,
                       &FieldEventSeen4, &FieldEventSeen5})
        *seen = false;
    ScriptedRun = true;
    ScriptedStep = 1;
    ScriptedRunMark = true;
    Save(true, true);
}

void GameStateStore::PlaceAtTheStart()
{
    // StoreIntB is the distance that the route rebuild compares with entry positions, and
    // StoreIntE the part of it since the last entry passed, so the two go back to 0 together with
    // the entry index.
    StoreIntB = 0;
    EntryIndex = 0;
    StoreIntE = 0;
    // The history starts empty here, whereas the rebuild by distance begins its list with entry 0.
    EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    HoursElapsed = 0;
    StoreIntC = 12;
}

void GameStateStore::RestoreScriptedParty()
{
    // Needs SavedMemberName to hold the name already, and NewRun empties it. The leader in slot 0
    // is left alone; an empty slot from 1 to 4 raises.
    MemberRecord* second = MemberInSlot(1);
    second->Name = SavedMemberName;
    second->RoleFlag = false;
    for (uint64_t slot = 1; slot < 5; ++slot)
    {
        MemberRecord* member = MemberInSlot(slot);
        member->Status = MemberRecord::kWell;
        member->Health = 100;
    }
}

void GameStateStore::ClearSlotTexts(bool flush)
{
    // The keys stay present with empty texts; DeleteSlotKeys is what removes them.
    PersistenceStore::SetString(SlotKey(StateTexts::kSlotTextAPrefix, StoreIntD), "");
    PersistenceStore::SetString(SlotKey(StateTexts::kSlotTextBPrefix, StoreIntD), "");
    if (flush)
        PersistenceStore::SyncRemote(true);
}

void GameStateStore::DeleteSlotKeys(int32_t slot)
{
    // Works on the slot passed in, which need not be the current one, and touches stored values
    // only: the run in memory stays, and nothing is synced here.
    PersistenceStore::DeleteKey(SlotKey(StateTexts::kRunTextPrefix, slot));
    for (std::string_view prefix :
         {StateTexts::kScheduleTextPrefix, StateTexts::kSlotTextBPrefix, StateTexts::kSlotTextAPrefix})
    {
        const std::string key = SlotKey(prefix, slot);
        if (PersistenceStore::HasKey(key))
            PersistenceStore::DeleteKey(key);
    }
}

void GameStateStore::ClearUsedTextMarks()
{
    if (UsedTextMarks == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException",
                                           "Object reference not set to an instance of an object");
    // Clears the marks in memory only; they reach storage when SaveUsedTextMarks is called.
    for (uint64_t i = 0; i < UsedTextMarks->length; ++i)
        (*UsedTextMarks)[i] = false;
}
} // namespace Morrowcart
