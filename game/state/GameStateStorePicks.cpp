// The run's five category picks, the route entries the run follows and the end of a run.
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "game/field/FieldController.h"
#include "game/flow/CategoryPicker.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "game/state/LookupTexts.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "script_api/random/Random.h"

#include <vector>

namespace Morrowcart
{
namespace
{
using Store = GameStateStore;

CategoryEntry** PickSlot(int32_t category)
{
    // Gives the address of the pick, not its value, so that StorePick can write through it. A
    // category outside 0 to 4 has no slot and gives null.
    CategoryEntry** slots[5] = {&Store::Pick0, &Store::Pick1, &Store::Pick2, &Store::Pick3, &Store::Pick4};
    return category >= 0 && category < 5 ? slots[category] : nullptr;
}
} // namespace

CategoryEntry* GameStateStore::GetPick(int32_t category)
{
    CategoryEntry** slot = PickSlot(category);
    // Null means either that nothing is picked yet or that the category is outside 0 to 4; callers
    // cannot tell the two apart.
    return slot != nullptr ? *slot : nullptr;
}

CategoryEntry* GameStateStore::GetPickForEntry(CategoryEntry* entry)
{
    if (entry == nullptr)
        RaiseNullReference();
    return GetPick(entry->category);
}

void GameStateStore::StorePick(CategoryEntry* entry)
{
    if (entry == nullptr)
        RaiseNullReference();
    CategoryEntry** slot = PickSlot(entry->category);
    if (slot == nullptr)
        return;
    *slot = entry;
    // The achievement step runs only when this store leaves all five picks filled, which includes
    // replacing a pick in an already full set.
    if (Pick0 == nullptr || Pick1 == nullptr || Pick2 == nullptr || Pick3 == nullptr || Pick4 == nullptr)
        return;
    AdvanceAchievement(8);
}

void GameStateStore::StorePickIfEmpty(CategoryEntry* entry)
{
    if (entry == nullptr)
        RaiseNullReference();
    CategoryEntry** slot = PickSlot(entry->category);
    if (slot == nullptr)
        return;
    // An empty slot goes through StorePick so that the check for a full set still runs. A filled
    // slot keeps its pick, and the new entry is left with the scene controller as an offer.
    if (*slot == nullptr)
        StorePick(entry);
    else
        SceneController::offeredPick = entry;
}

namespace
{
// The category picker's array of all its entries; the null-reference error without a picker or an array.
ScriptingArrayOf<CategoryEntry*>& PickerEntries()
{
    return *Required(Required(CategoryPicker::get_Instance())->entries);
}
} // namespace

CategoryEntry* GameStateStore::CategoryEntryAt(int32_t index)
{
    ScriptingArrayOf<CategoryEntry*>& entries = PickerEntries();
    // An index out of range raises, but an empty element within range is returned as null.
    if (index < 0 || static_cast<uint64_t>(index) >= entries.length)
        RaiseIndexOutOfRange();
    return entries[static_cast<uint64_t>(index)];
}

CategoryEntry* GameStateStore::FindCategoryEntry(ScriptingString* text)
{
    ScriptingArrayOf<CategoryEntry*>& entries = PickerEntries();
    const std::string wanted = text != nullptr ? Utf8(text) : std::string();
    for (uint64_t i = 0; i < entries.length; ++i)
    {
        CategoryEntry* entry = entries[i];
        // Null and empty texts are kept apart: a null text matches only an entry whose text is
        // null. Comparing the nulls first also keeps a null entry text out of the conversion.
        if (entry != nullptr && (entry->text == nullptr) == (text == nullptr) &&
            (text == nullptr || Utf8(entry->text) == wanted))
            return entry;
    }
    return nullptr;
}

CategoryEntry* GameStateStore::RandomUnpickedEntry()
{
    return RandomUnpickedEntryOf(&PickerEntries());
}

CategoryEntry* GameStateStore::RandomUnpickedEntryOf(ScriptingArrayOf<CategoryEntry*>* entries)
{
    if (entries == nullptr)
        RaiseNullReference();
    std::vector<CategoryEntry*> candidates;
    for (uint64_t i = 0; i < entries->length; ++i)
    {
        CategoryEntry* entry = (*entries)[i];
        // Compares addresses, not texts, so a separate object with the same content does not count
        // as picked. An entry whose category is outside 0 to 4 has no pick to equal and stays a
        // candidate.
        if (entry != nullptr && GetPick(entry->category) != entry)
            candidates.push_back(entry);
    }
    if (candidates.empty())
        return nullptr;
    return candidates[static_cast<size_t>(
        OxlenEngine::Random::RandomRangeInt(0, static_cast<int32_t>(candidates.size())))];
}

bool GameStateStore::PickHasKey(int32_t category, std::string_view key)
{
    CategoryEntry* pick = GetPick(category);
    return pick != nullptr && Utf8(pick->text) == key;
}

RouteEntry* GameStateStore::GetEntryAt(int32_t id)
{
    RunController* controller = RunController::get_Instance();
    // Without a run controller this gives null, while GetCurrentEntry gives a blank entry instead.
    if (!OxlenEngine::Object::op_Implicit(controller))
        return nullptr;
    return controller->GetEntryById(id);
}

RouteEntry* GameStateStore::GetCurrentEntry()
{
    RunController* controller = RunController::get_Instance();
    if (!OxlenEngine::Object::op_Implicit(controller))
    {
        // A new blank is made on each call, so changes to it do not last. SyncAll avoids taking
        // the current id from it and uses EntryIndex.
        RouteEntry* blank = script_runtime::New<RouteEntry>();
        blank->Construct();
        return blank;
    }
    RouteEntry* entry = controller->GetEntryById(EntryIndex);
    if (entry != nullptr && entry->name != nullptr && entry->name->length != 0)
        return entry;
    // This getter can change the run: when the current entry is missing or nameless, the index
    // itself goes back to 0, and a later save stores that.
    EntryIndex = 0;
    return controller->GetEntryById(0);
}

ScriptingString* GameStateStore::EndlessTitle()
{
    // The cast checks nothing at run time, so ScheduledObject must hold a string or null when this
    // is called.
    return static_cast<ScriptingString*>(ScheduledObject);
}

int32_t GameStateStore::GetEntryVariant()
{
    return EntryVariant(GetCurrentEntry());
}

int32_t GameStateStore::EntryVariant(RouteEntry* entry)
{
    constexpr int32_t kVariantOfTerrain[10] = {1, 4, 2, 2, 3, 1, 2, 2, 3, 4};
    if (entry == nullptr)
        return 1;
    const int32_t terrain = entry->terrainIndex;
    // Terrain 4 gives variant 3 and terrain 9 gives 4; an index outside the table, such as 12,
    // gives 2, while a missing entry gives 1 above.
    return terrain >= 0 && terrain < 10 ? kVariantOfTerrain[terrain] : 2;
}

void GameStateStore::EndRun(ValueRecord* record, int32_t mode)
{
    // Stored before the null check, so a null record has already replaced the old outcome when the
    // error is raised.
    OutcomeRecord = record;
    if (record == nullptr)
        RaiseNullReference();
    // A shared text left by the screens stands for the run's end text; without one the record's text does,
    // and the run is saved with it.
    ScriptingString* shared = SceneController::PendingEventKey;
    if (shared == nullptr || shared->length == 0)
    {
        // Set before the save because the run text includes StoreTextC.
        StoreTextC = record->Text;
        Save(true, true);
    }
    const std::string_view level = EndOfRunLevel(record->Kind);
    // The scene controller ignores a request for the level it last loaded (a repeated tap's guard); a run
    // that ends from a field into that field's own level (a kind-19 field lost into the climb race, both in
    // "FieldEnd") loads it again, unless a load is already under way.
    if (!SceneController::IsTransitionActive() && SceneController::CurrentLevelName != nullptr &&
        Utf8(SceneController::CurrentLevelName) == level)
        SceneController::CurrentLevelName = nullptr;
    SceneController::LoadLevel(NewString(level), mode != 0);
}

std::string_view GameStateStore::EndOfRunLevel(int32_t kind)
{
    // SetOutcomeByName sends the same four kinds to this level, so the two lists must agree. For
    // other kinds the result depends on whether a field controller exists at the time of the call.
    if (kind == 2 || kind == 3 || kind == 10 || kind == 14)
        return LookupTexts::kLevelL1;
    return FieldController::get_Instance() != nullptr ? LookupTexts::kLevelL2 : LookupTexts::kLevelL3;
}
} // namespace Morrowcart
