/*
 * Holds the run's state in static members, which C++ and script code share: registration hands the
 * runtime the address of each field and then sets them all to their start values. On top of that
 * storage sit small operations: setters that log or clamp, lists created on first use, naming of
 * the five members, insertion into ranked score tables, and Sync helpers that move one value to or
 * from PersistenceStore in the direction a flag gives. Several arrays and lists start as null, so
 * callers either go through an Ensure or Get method first or must expect the null-reference error.
 */
#include "game/state/GameStateStore.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "script_api/math/Mathf.h"

#include <string>
#include <vector>

namespace Morrowcart
{
namespace
{

// Treats a null text and a zero-length text alike; the null test has to come first, since the
// length is read through the pointer. AddMemberName uses it to recognise a record that has no name
// yet.
bool IsEmptyText(const ScriptingString* text)
{
    return text == nullptr || text->length == 0;
}

} // namespace

// Writes the fields directly instead of through the setters, so a reset makes no log line for
// StoreIntD and needs no clamping for Condition. A static field added to the store needs a line
// here as well, or it keeps its old value when the state is reset.
void GameStateStore::InitializeStatics()
{
    StoreIntD = 1;
    ScriptedRunMark = false;
    ScriptedStep = 0;
    ScriptedRun = false;
    SavedMemberName = nullptr;
    StartOption = 0;
    // Five slots, with no member record put into them here: EnsureMembers fills the empty ones,
    // and AddMemberName creates a record in the first empty slot it meets.
    Members = NewArray<MemberRecord*>(5);
    // The top of the 0 to 100 range that set_Condition keeps.
    Condition = 100;
    Supply1 = 0.0f;
    Supply12 = 0;
    Supply2 = 0;
    Supply3 = 0;
    Supply5 = 0;
    Supply6 = 0;
    Supply7 = 0;
    Supply8 = 0;
    Supply9 = 0;
    StoreIntA = 0;
    StageIndex = 0;
    TravelLevel = 0;
    ConsumptionLevel = 0;
    StoreIntB = 0;
    // Null counts as an empty history: LastHistoryEntry answers 0 for it. InitStoreObject puts a
    // real list here.
    EntryHistory = nullptr;
    EntryIndex = 0;
    StoreIntE = 0;
    StoreIntC = 0;
    HoursElapsed = 0;
    EffectKind = 0;
    EffectHours = 0;
    UsedPhraseMarks = nullptr;
    UsedTextMarks = nullptr;
    ScoreTablesReady = false;
    // The names and values of a score table are two parallel arrays, joined by index. All five
    // pairs start as null, and InsertScore raises its argument error when it is handed either half
    // of a pair in that state.
    ScoreNames1 = nullptr;
    ScoreValues1 = nullptr;
    ScoreNames2 = nullptr;
    ScoreValues2 = nullptr;
    ScoreNames3 = nullptr;
    ScoreValues3 = nullptr;
    ScoreNames4 = nullptr;
    ScoreValues4 = nullptr;
    ScoreNames5 = nullptr;
    ScoreValues5 = nullptr;
    FlagSetA = nullptr;
    FlagSetB = nullptr;
    FlagSetC = nullptr;
    TextListShort = nullptr;
    StoreTextA = script_runtime::NewStringFromUtf8("");
    TurnState = 0;
    NoteAText = nullptr;
    NoteATime = 0;
    NoteADetail = nullptr;
    OptionFlagA = false;
    OptionFlagB = false;
    OptionFlagC = false;
    InputSchemeA = 0;
    InputSchemeB = 0;
    ExtraConsumption = false;
    StoreFlagA = false;
    StoreFlagB = false;
    StoreFlagC = false;
    StoreFlagD = false;
    FieldEventSeen0 = false;
    FieldEventSeen1 = false;
    FieldEventSeen2 = false;
    FieldEventSeen3 = false;
    FieldEventSeen4 = false;
    FieldEventSeen5 = false;
    SupplyFlagClears = 0;
    StoreIntI = 0;
    StoreIntJ = 0;
    StoreTextB = nullptr;
    StoreTextC = nullptr;
    // While this is false, EffectiveStartOption returns StartOption as it stands; when true, it
    // works the option out from StoreIntB.
    RunMode = false;
    ScheduledObject = nullptr;
    ScheduledFlag = false;
    ScheduledAt = 0;
    NoteBText = nullptr;
    NoteBTime = 0;
    // The store's behaviour object stands in no scene (its members are static), so the loss stamps its start
    // would make are made here: a run restored from its slot, or saved, before any new run in this process
    // reads and writes them.
    LossStamps = NewArray<int32_t>(5);
    // Every stamp is written explicitly, because -1 and not 0 is the start value; InitStoreObject
    // fills its new array in the same way.
    for (uint64_t i = 0; i < 5; ++i)
        (*LossStamps)[i] = -1;
    ScheduledCountdown = 0;
    ScheduledRollA = 0;
    ScheduledRollB = 0;
    ScheduledRollC = 0;
    ScheduledFlagB = false;
    Pick0 = nullptr;
    Pick1 = nullptr;
    Pick2 = nullptr;
    Pick3 = nullptr;
    Pick4 = nullptr;
    // These three are the only flags of the store that start as true, so a reset that merely
    // zeroed the fields would get them wrong.
    Supply7Flag = true;
    Supply6Flag = true;
    Supply5Flag = true;
    ToggleOption = false;
    // Starts at -1 rather than 0, so the start value differs from a slot numbered 0.
    LoadedSlot = -1;
    OutcomeRecord = nullptr;
    RunRecordText = nullptr;
    RunRecordValue = 0;
    RunRecordPick = nullptr;
    EndlessRecordText = nullptr;
    EndlessRecordValue = 0;
    LaunchCount = 0;
    // Left null on purpose of first use: GetCompletedEntries creates the list when it is first
    // asked for.
    CompletedEntries = nullptr;
    EndlessTallies = NewArray<int32_t>(5);
}

// Logs each assignment, even one that leaves the value unchanged. Code that writes the field
// itself, as InitializeStatics does, leaves no log line.
void GameStateStore::set_StoreIntD(int32_t value)
{
    LogLine(std::string(StateTexts::kSlotLog) + std::to_string(value));
    StoreIntD = value;
}

// Keeps Condition within 0 to 100, both ends included: 130 is stored as 100 and -5 as 0. The range
// holds only for writes that come through here, since the field is also registered with the
// runtime and can be written directly.
void GameStateStore::set_Condition(int32_t value)
{
    Condition = OxlenEngine::Mathf::ClampInt(value, 0, 100);
}

// Drops the references to the party and the five picks; the rest of the run's state stays as it
// is.
void GameStateStore::ClearMembersAndPicks()
{
    // The array itself goes, not just its records. AddMemberName raises the null-reference error
    // from here on, until EnsureMembers, which SetMemberName calls too, has made a new array.
    Members = nullptr;
    Pick0 = nullptr;
    Pick1 = nullptr;
    Pick2 = nullptr;
    Pick3 = nullptr;
    Pick4 = nullptr;
}

// Gives the most recently added number of the history, or 0 when the list is null or empty. A
// caller can't tell that 0 from a recorded entry 0.
int32_t GameStateStore::LastHistoryEntry()
{
    if (EntryHistory == nullptr || EntryHistory->GetCount() == 0)
        return 0;
    // The early return above guarantees at least one element, so the index can't become -1.
    return (*EntryHistory)[EntryHistory->GetCount() - 1];
}

// Looks at the end of the history only: an entry 20 followed by another number no longer counts,
// and an empty history gives false because its 0 is not 20.
bool GameStateStore::PassedTheLastRouteEntry()
{
    constexpr int32_t kLastRouteEntry = 20;
    return LastHistoryEntry() == kLastRouteEntry;
}

// Never returns null: the first call creates the list and keeps it in the static field, so later
// calls hand out the same object and changes made through it are seen by everyone. Read the list
// through this method, as the field itself may still be null.
ScriptingList<int32_t>* GameStateStore::GetCompletedEntries()
{
    if (CompletedEntries == nullptr)
        CompletedEntries = script_runtime::New<ScriptingList<int32_t>>();
    return CompletedEntries;
}

// Appends without looking for the number first, so adding 4 twice leaves two entries of 4 in the
// list.
void GameStateStore::AddCompletedEntry(int32_t number)
{
    GetCompletedEntries()->Add(number);
}

// Maps an option number to its text through a table, because several options share one text: 11
// and 12 both use text 11, and 13, 14 and 15 all use text 12. Each call makes a new string object.
ScriptingString* GameStateStore::GetOptionText(int32_t option)
{
    // Options 0 to 16 by their text; any other has the last.
    constexpr int kTextOfOption[17] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 12, 12, 12, 13};
    // The range test protects the table lookup below; the upper bound must follow the table's
    // length of 17 when options are added.
    const bool listed = option >= 0 && option <= 16;
    // Option 16 gives text 13, while -1 or 17 skips the table and gives text 14. The option texts
    // therefore need at least 15 entries.
    return NewString(StateTexts::kOptionTexts[listed ? kTextOfOption[option] : 14]);
}

// Outside run mode this is the stored StartOption. In run mode the option grows by one for each
// started 2000 of StoreIntB and is never below 1.
int32_t GameStateStore::EffectiveStartOption()
{
    if (!RunMode)
        return StartOption;
    // The cast to float comes before the division, since an integer division would drop the
    // fraction before it could be rounded up. A StoreIntB of 2000 gives 1, 2001 gives 2 and 4500
    // (2.25) gives 3; 0 would give 0, which the maximum lifts to 1.
    return std::max(1, OxlenEngine::Mathf::CeilToInt(static_cast<float>(StoreIntB) / 2000.0f));
}

// Puts the name into the first free place, in slot order, where free means a slot with no record
// or a record with no name. When all slots have names, the call ends without storing the name and
// without telling the caller.
void GameStateStore::AddMemberName(ScriptingString* name)
{
    // Unlike SetMemberName, this method doesn't create a missing array but raises the error.
    if (Members == nullptr)
        RaiseNullReference();
    for (uint64_t i = 0; i < Members->length; ++i)
    {
        // A reference to the slot, not a copy of its pointer: the new record assigned below has to
        // land in the array.
        MemberRecord*& member = (*Members)[i];
        if (member == nullptr)
        {
            member = NewMemberRecord();
            member->Name = name;
            return;
        }
        // Reuses the nameless record instead of replacing it, so its other values are kept. Such
        // records are what EnsureMembers leaves in the empty slots.
        if (IsEmptyText(member->Name))
        {
            member->Name = name;
            return;
        }
    }
}

// Names the member at a fixed position, replacing any name already there. It works even after
// ClearMembersAndPicks, because the array and its records are created first.
void GameStateStore::SetMemberName(ScriptingString* name, int32_t index)
{
    // Must come before the index check, which reads the array's length, and before the assignment,
    // which needs a record in the slot.
    EnsureMembers();
    // The sign is tested before the index is widened to unsigned for the comparison with the
    // length. With the usual five slots, 0 to 4 pass, and -1 or 5 raise the error.
    if (index < 0 || static_cast<uint64_t>(index) >= Members->length)
        RaiseIndexOutOfRange();
    (*Members)[static_cast<uint64_t>(index)]->Name = name;
}

// Enters a result into one score table, given as parallel arrays of names and values that are
// expected to run from high to low. It works on copies that may grow by one, then writes back as
// many elements as the arrays hold, so the lowest result falls out. With three values 90, 70 and
// 50, a new 70 gives 90, 70, 70, and the 50 is lost.
void GameStateStore::InsertScore(ScriptingString* name, int32_t value,
                                 ScriptingArrayOf<ScriptingString*>*& names,
                                 ScriptingArrayOf<int32_t>*& values)
{
    // Both halves are checked before anything is read or changed, so a failing call leaves the
    // table as it was.
    if (names == nullptr || values == nullptr)
        script_runtime::RaiseCoreException("System", "ArgumentNullException", "Value cannot be null.");
    // The runtime arrays have a fixed length, so the insertion happens in vectors, which can hold
    // the extra element for a moment.
    std::vector<ScriptingString*> nameList(names->Elements(), names->Elements() + names->length);
    std::vector<int32_t> valueList(values->Elements(), values->Elements() + values->length);
    // Only the first ten ranks are searched. A table with no elements is never entered, because
    // the loop has nothing to compare with.
    for (size_t i = 0; i < 10 && i < valueList.size(); ++i)
    {
        // Skips strictly higher values only, so a result equal to an existing one is placed ahead
        // of it.
        if (valueList[i] > value)
            continue;
        // Has to run before the insertion: afterwards valueList[i] would be the new value and no
        // longer the one it pushes down.
        LogLine(std::string(StateTexts::kScoreLog1) + std::to_string(value) +
                std::string(StateTexts::kScoreLog2) + std::to_string(valueList[i]) +
                std::string(StateTexts::kScoreLog3) + std::to_string(i));
        valueList.insert(valueList.begin() + static_cast<std::ptrdiff_t>(i), value);
        // The name goes to the same index as its value. The minimum covers a name table shorter
        // than the value table, where that index could lie past the end; the name is then
        // appended.
        nameList.insert(nameList.begin() + std::min(static_cast<std::ptrdiff_t>(i),
                                                    static_cast<std::ptrdiff_t>(nameList.size())),
                        name);
        // Without leaving the loop here, the next index would hold the value just pushed down,
        // which is not higher than the new one, and the result would be inserted again.
        break;
    }
    // Writes into the existing arrays rather than replacing them, so other holders of these arrays
    // see the new ranking. The bounds take the shortest of ten, the array and the list, which is
    // what drops the surplus last element.
    for (uint64_t i = 0; i < 10 && i < names->length && i < nameList.size(); ++i)
        (*names)[i] = nameList[i];
    for (uint64_t i = 0; i < 10 && i < values->length && i < valueList.size(); ++i)
        (*values)[i] = valueList[i];
    // Runs for every call that passes the null check, also when the value was too low for a place
    // and the table is unchanged.
    SaveScoreTables();
}

// Prepares the store for use through an actual behaviour object. It touches only the few fields
// below, so the others keep whatever InitializeStatics or later code gave them.
void GameStateStore::InitStoreObject()
{
    // The engine destroys a scene's objects when another scene is loaded; this exempts the store's
    // object from that.
    OxlenEngine::Object::DontDestroyOnLoad(this);
    OptionFlagA = true;
    // Always a new list: a history collected before this call is no longer reachable through the
    // store.
    EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    // Must stay ahead of the assignments to the fifth table at the end, which replace whatever
    // that pair holds after this call.
    EnsureScoreTables();
    // A fresh array with every stamp at -1, so stamps recorded earlier are gone from the store.
    LossStamps = NewArray<int32_t>(5);
    for (uint64_t i = 0; i < 5; ++i)
        (*LossStamps)[i] = -1;
    // The fifth table starts over with ten places on each call. Names and values get the same
    // length because InsertScore pairs them by index.
    ScoreValues5 = NewArray<int32_t>(10);
    ScoreNames5 = NewArray<ScriptingString*>(10);
}

// Moves one text between a field and PersistenceStore, in the direction the flag gives. Since the
// field is passed by reference, one list of such calls can serve both saving and loading, which
// keeps the keys of the two directions the same. A write leaves the field as it is; a read always
// overwrites it.
void GameStateStore::SyncString(ScriptingString* key, ScriptingString*& value, bool write)
{
    if (write)
    {
        PersistenceStore::SetString(Utf8(key), Utf8(value));
        return;
    }
    // The store answers with an optional, so a key that isn't there can be told from one with a
    // text. A missing key sets the field to null, and the text it held before is not kept as a
    // default.
    const std::optional<std::string> stored = PersistenceStore::GetString(Utf8(key));
    value = stored ? NewString(*stored) : nullptr;
}

// The float form of SyncString: true stores the field under the key, false replaces the field with
// what the store returns for that key.
void GameStateStore::SyncFloat(ScriptingString* key, float& value, bool write)
{
    if (write)
        PersistenceStore::SetFloat(Utf8(key), value);
    else
        value = PersistenceStore::GetFloat(Utf8(key));
}

// Goes through SyncFloat, so a double is kept with float precision, about seven significant
// digits. Whole numbers are exact up to 16777216; 16777217 comes back as 16777216.
void GameStateStore::SyncDouble(ScriptingString* key, double& value, bool write)
{
    // A local copy is needed because SyncFloat takes a reference to a float, which can't bind to
    // the double.
    float narrowed = static_cast<float>(value);
    SyncFloat(key, narrowed, write);
    // Runs in both directions: after a read this delivers the loaded number, and after a write it
    // leaves the field rounded to the same float that was stored.
    value = narrowed;
}

// Whole numbers pass through unchanged, without the detour over float that SyncDouble takes.
void GameStateStore::SyncInt(ScriptingString* key, int32_t& value, bool write)
{
    if (write)
        PersistenceStore::SetInt(Utf8(key), value);
    else
        value = PersistenceStore::GetInt(Utf8(key));
}

// Follows the same contract as the other Sync methods: the flag's true means store, and on false
// the field is overwritten.
void GameStateStore::SyncBool(ScriptingString* key, bool& value, bool write)
{
    if (write)
        PersistenceStore::SetBool(Utf8(key), value);
    else
        value = PersistenceStore::GetBool(Utf8(key));
}

// Makes the party usable: afterwards the array exists and its first five slots, or all of them if
// it is shorter, hold a record. Existing records are left alone, so calling it repeatedly loses
// nothing.
void GameStateStore::EnsureMembers()
{
    if (Members == nullptr)
        Members = NewArray<MemberRecord*>(5);
    // Needed for an array that already existed as well, since InitializeStatics creates one
    // without putting records into it. The second bound guards against an array shorter than five.
    for (uint64_t i = 0; i < 5 && i < Members->length; ++i)
        if ((*Members)[i] == nullptr)
            (*Members)[i] = NewMemberRecord();
}

// Publishes the store to the script runtime as a behaviour class. The texts are the names on the
// script side and are separate from the C++ identifiers, so renaming a member in C++ must leave
// its text alone.
void RegisterGameStateStore(script_runtime::ImageBuilder& image)
{
    // Fields are bound by address, so a script's write to one goes straight to the C++ static and
    // passes by setters such as set_Condition with its clamping. Some functions are registered
    // under two names, and both run the same code: NewRun also answers to ResetRun, Restore to
    // LoadSlot, SaveNotes to SaveMilestoneGroup and TravelAdvance to GetRouteCount. A change to
    // one of these functions therefore affects the callers of either name.
    image.Class<GameStateStore, OxlenEngine::MonoBehaviour>("", "GameStateStore")
        .StaticField("StoreIntD", &GameStateStore::StoreIntD)
        .StaticField("ScriptedRunMark", &GameStateStore::ScriptedRunMark)
        .StaticField("ScriptedStep", &GameStateStore::ScriptedStep)
        .StaticField("ScriptedRun", &GameStateStore::ScriptedRun)
        .StaticField("SavedMemberName", &GameStateStore::SavedMemberName)
        .StaticField("StartOption", &GameStateStore::StartOption)
        .StaticField("Members", &GameStateStore::Members)
        .StaticField("Condition", &GameStateStore::Condition)
        .StaticField("Supply1", &GameStateStore::Supply1)
        .StaticField("Supply12", &GameStateStore::Supply12)
        .StaticField("Supply2", &GameStateStore::Supply2)
        .StaticField("Supply3", &GameStateStore::Supply3)
        .StaticField("Supply5", &GameStateStore::Supply5)
        .StaticField("Supply6", &GameStateStore::Supply6)
        .StaticField("Supply7", &GameStateStore::Supply7)
        .StaticField("Supply8", &GameStateStore::Supply8)
        .StaticField("Supply9", &GameStateStore::Supply9)
        .StaticField("StoreIntA", &GameStateStore::StoreIntA)
        .StaticField("StageIndex", &GameStateStore::StageIndex)
        .StaticField("TravelLevel", &GameStateStore::TravelLevel)
        .StaticField("ConsumptionLevel", &GameStateStore::ConsumptionLevel)
        .StaticField("StoreIntB", &GameStateStore::StoreIntB)
        .StaticField("EntryHistory", &GameStateStore::EntryHistory)
        .StaticField("EntryIndex", &GameStateStore::EntryIndex)
        .StaticField("StoreIntE", &GameStateStore::StoreIntE)
        .StaticField("StoreIntC", &GameStateStore::StoreIntC)
        .StaticField("HoursElapsed", &GameStateStore::HoursElapsed)
        .StaticField("EffectKind", &GameStateStore::EffectKind)
        .StaticField("EffectHours", &GameStateStore::EffectHours)
        .StaticField("UsedPhraseMarks", &GameStateStore::UsedPhraseMarks)
        .StaticField("UsedTextMarks", &GameStateStore::UsedTextMarks)
        .StaticField("ScoreTablesReady", &GameStateStore::ScoreTablesReady)
        .StaticField("ScoreNames1", &GameStateStore::ScoreNames1)
        .StaticField("ScoreValues1", &GameStateStore::ScoreValues1)
        .StaticField("ScoreNames2", &GameStateStore::ScoreNames2)
        .StaticField("ScoreValues2", &GameStateStore::ScoreValues2)
        .StaticField("ScoreNames3", &GameStateStore::ScoreNames3)
        .StaticField("ScoreValues3", &GameStateStore::ScoreValues3)
        .StaticField("ScoreNames4", &GameStateStore::ScoreNames4)
        .StaticField("ScoreValues4", &GameStateStore::ScoreValues4)
        .StaticField("ScoreNames5", &GameStateStore::ScoreNames5)
        .StaticField("ScoreValues5", &GameStateStore::ScoreValues5)
        .StaticField("FlagSetA", &GameStateStore::FlagSetA)
        .StaticField("FlagSetB", &GameStateStore::FlagSetB)
        .StaticField("FlagSetC", &GameStateStore::FlagSetC)
        .StaticField("TextListShort", &GameStateStore::TextListShort)
        .StaticField("StoreTextA", &GameStateStore::StoreTextA)
        .StaticField("TurnState", &GameStateStore::TurnState)
        .StaticField("NoteAText", &GameStateStore::NoteAText)
        .StaticField("NoteATime", &GameStateStore::NoteATime)
        .StaticField("NoteADetail", &GameStateStore::NoteADetail)
        .StaticField("OptionFlagA", &GameStateStore::OptionFlagA)
        .StaticField("OptionFlagB", &GameStateStore::OptionFlagB)
        .StaticField("OptionFlagC", &GameStateStore::OptionFlagC)
        .StaticField("InputSchemeA", &GameStateStore::InputSchemeA)
        .StaticField("InputSchemeB", &GameStateStore::InputSchemeB)
        .StaticField("ExtraConsumption", &GameStateStore::ExtraConsumption)
        .StaticField("StoreFlagA", &GameStateStore::StoreFlagA)
        .StaticField("StoreFlagB", &GameStateStore::StoreFlagB)
        .StaticField("StoreFlagC", &GameStateStore::StoreFlagC)
        .StaticField("StoreFlagD", &GameStateStore::StoreFlagD)
        .StaticField("FieldEventSeen0", &GameStateStore::FieldEventSeen0)
        .StaticField("FieldEventSeen1", &GameStateStore::FieldEventSeen1)
        .StaticField("FieldEventSeen2", &GameStateStore::FieldEventSeen2)
        .StaticField("FieldEventSeen3", &GameStateStore::FieldEventSeen3)
        .StaticField("FieldEventSeen4", &GameStateStore::FieldEventSeen4)
        .StaticField("FieldEventSeen5", &GameStateStore::FieldEventSeen5)
        .StaticField("SupplyFlagClears", &GameStateStore::SupplyFlagClears)
        .StaticField("StoreIntI", &GameStateStore::StoreIntI)
        .StaticField("StoreIntJ", &GameStateStore::StoreIntJ)
        .StaticField("StoreTextB", &GameStateStore::StoreTextB)
        .StaticField("StoreTextC", &GameStateStore::StoreTextC)
        .StaticField("RunMode", &GameStateStore::RunMode)
        .StaticField("ScheduledObject", &GameStateStore::ScheduledObject)
        .StaticField("ScheduledFlag", &GameStateStore::ScheduledFlag)
        .StaticField("ScheduledAt", &GameStateStore::ScheduledAt)
        .StaticField("NoteBText", &GameStateStore::NoteBText)
        .StaticField("NoteBTime", &GameStateStore::NoteBTime)
        .StaticField("LossStamps", &GameStateStore::LossStamps)
        .StaticField("ScheduledCountdown", &GameStateStore::ScheduledCountdown)
        .StaticField("ScheduledRollA", &GameStateStore::ScheduledRollA)
        .StaticField("ScheduledRollB", &GameStateStore::ScheduledRollB)
        .StaticField("ScheduledRollC", &GameStateStore::ScheduledRollC)
        .StaticField("ScheduledFlagB", &GameStateStore::ScheduledFlagB)
        .StaticField("Pick0", &GameStateStore::Pick0)
        .StaticField("Pick1", &GameStateStore::Pick1)
        .StaticField("Pick2", &GameStateStore::Pick2)
        .StaticField("Pick3", &GameStateStore::Pick3)
        .StaticField("Pick4", &GameStateStore::Pick4)
        .StaticField("Supply7Flag", &GameStateStore::Supply7Flag)
        .StaticField("Supply6Flag", &GameStateStore::Supply6Flag)
        .StaticField("Supply5Flag", &GameStateStore::Supply5Flag)
        .StaticField("ToggleOption", &GameStateStore::ToggleOption)
        .StaticField("LoadedSlot", &GameStateStore::LoadedSlot)
        .StaticField("OutcomeRecord", &GameStateStore::OutcomeRecord)
        .StaticField("RunRecordText", &GameStateStore::RunRecordText)
        .StaticField("RunRecordValue", &GameStateStore::RunRecordValue)
        .StaticField("RunRecordPick", &GameStateStore::RunRecordPick)
        .StaticField("EndlessRecordText", &GameStateStore::EndlessRecordText)
        .StaticField("EndlessRecordValue", &GameStateStore::EndlessRecordValue)
        .StaticField("LaunchCount", &GameStateStore::LaunchCount)
        .StaticField("CompletedEntries", &GameStateStore::CompletedEntries)
        .StaticField("EndlessTallies", &GameStateStore::EndlessTallies)
        .Method<&GameStateStore::get_StoreIntD>("get_StoreIntD")
        .Method<&GameStateStore::set_StoreIntD>("set_StoreIntD")
        .Method<&GameStateStore::get_Condition>("get_Condition")
        .Method<&GameStateStore::set_Condition>("set_Condition")
        .Method<&GameStateStore::get_Supply1>("get_Supply1")
        .Method<&GameStateStore::set_Supply1>("set_Supply1")
        .Method<&GameStateStore::get_Supply12>("get_Supply12")
        .Method<&GameStateStore::set_Supply12>("set_Supply12")
        .Method<&GameStateStore::get_Supply2>("get_Supply2")
        .Method<&GameStateStore::set_Supply2>("set_Supply2")
        .Method<&GameStateStore::get_Supply3>("get_Supply3")
        .Method<&GameStateStore::set_Supply3>("set_Supply3")
        .Method<&GameStateStore::get_Supply5>("get_Supply5")
        .Method<&GameStateStore::set_Supply5>("set_Supply5")
        .Method<&GameStateStore::get_Supply6>("get_Supply6")
        .Method<&GameStateStore::set_Supply6>("set_Supply6")
        .Method<&GameStateStore::get_Supply7>("get_Supply7")
        .Method<&GameStateStore::set_Supply7>("set_Supply7")
        .Method<&GameStateStore::get_Supply8>("get_Supply8")
        .Method<&GameStateStore::set_Supply8>("set_Supply8")
        .Method<&GameStateStore::get_Supply9>("get_Supply9")
        .Method<&GameStateStore::set_Supply9>("set_Supply9")
        .Method<&GameStateStore::get_StoreIntA>("get_StoreIntA")
        .Method<&GameStateStore::set_StoreIntA>("set_StoreIntA")
        .Method<&GameStateStore::get_StageIndex>("get_StageIndex")
        .Method<&GameStateStore::set_StageIndex>("set_StageIndex")
        .Method<&GameStateStore::get_TravelLevel>("get_TravelLevel")
        .Method<&GameStateStore::set_TravelLevel>("set_TravelLevel")
        .Method<&GameStateStore::ChooseTravelLevel0>("ChooseTravelLevel0")
        .Method<&GameStateStore::ChooseTravelLevel1>("ChooseTravelLevel1")
        .Method<&GameStateStore::ChooseTravelLevel2>("ChooseTravelLevel2")
        .Method<&GameStateStore::get_ConsumptionLevel>("get_ConsumptionLevel")
        .Method<&GameStateStore::set_ConsumptionLevel>("set_ConsumptionLevel")
        .Method<&GameStateStore::ChooseConsumptionLevel0>("ChooseConsumptionLevel0")
        .Method<&GameStateStore::ChooseConsumptionLevel1>("ChooseConsumptionLevel1")
        .Method<&GameStateStore::ChooseConsumptionLevel2>("ChooseConsumptionLevel2")
        .Method<&GameStateStore::ChooseOption1>("ChooseOption1")
        .Method<&GameStateStore::ChooseOption2>("ChooseOption2")
        .Method<&GameStateStore::ChooseOption3>("ChooseOption3")
        .Method<&GameStateStore::ChooseOption4>("ChooseOption4")
        .Method<&GameStateStore::GetOptionText>("GetOptionText")
        .Method<&GameStateStore::get_StoreIntB>("get_StoreIntB")
        .Method<&GameStateStore::set_StoreIntB>("set_StoreIntB")
        .Method<&GameStateStore::set_EntryHistory>("set_EntryHistory")
        .Method<&GameStateStore::set_EntryIndex>("set_EntryIndex")
        .Method<&GameStateStore::get_StoreIntE>("get_StoreIntE")
        .Method<&GameStateStore::set_StoreIntE>("set_StoreIntE")
        .Method<&GameStateStore::get_StoreIntC>("get_StoreIntC")
        .Method<&GameStateStore::set_StoreIntC>("set_StoreIntC")
        .Method<&GameStateStore::get_HoursElapsed>("get_HoursElapsed")
        .Method<&GameStateStore::get_TurnCount>("get_TurnCount")
        .Method<&GameStateStore::set_HoursElapsed>("set_HoursElapsed")
        .Method<&GameStateStore::get_EffectKind>("get_EffectKind")
        .Method<&GameStateStore::set_EffectKind>("set_EffectKind")
        .Method<&GameStateStore::get_EffectHours>("get_EffectHours")
        .Method<&GameStateStore::set_EffectHours>("set_EffectHours")
        .Method<&GameStateStore::SetEffect>("SetEffect")
        .Method<&GameStateStore::get_UsedPhraseMarks>("get_UsedPhraseMarks")
        .Method<&GameStateStore::set_UsedPhraseMarks>("set_UsedPhraseMarks")
        .Method<&GameStateStore::get_UsedPhraseMarks>("get_RecordList")
        .Method<&GameStateStore::CoverPhraseMarks>("CoverPhraseMarks")
        .Method<&GameStateStore::get_UsedTextMarks>("get_UsedTextMarks")
        .Method<&GameStateStore::set_UsedTextMarks>("set_UsedTextMarks")
        .Method<&GameStateStore::get_UsedTextMarks>("get_UsedRecordMarks")
        .Method<&GameStateStore::set_UsedTextMarks>("set_UsedRecordMarks")
        .Method<&GameStateStore::get_FlagSetC>("get_FlagSetC")
        .Method<&GameStateStore::set_FlagSetC>("set_FlagSetC")
        .Method<&GameStateStore::get_Pick0>("get_Pick0")
        .Method<&GameStateStore::set_Pick0>("set_Pick0")
        .Method<&GameStateStore::get_Pick1>("get_Pick1")
        .Method<&GameStateStore::set_Pick1>("set_Pick1")
        .Method<&GameStateStore::get_Pick2>("get_Pick2")
        .Method<&GameStateStore::set_Pick2>("set_Pick2")
        .Method<&GameStateStore::get_Pick3>("get_Pick3")
        .Method<&GameStateStore::set_Pick3>("set_Pick3")
        .Method<&GameStateStore::get_Pick4>("get_Pick4")
        .Method<&GameStateStore::set_Pick4>("set_Pick4")
        .Method<&GameStateStore::get_Supply7Flag>("get_Supply7Flag")
        .Method<&GameStateStore::set_Supply7Flag>("set_Supply7Flag")
        .Method<&GameStateStore::get_Supply6Flag>("get_Supply6Flag")
        .Method<&GameStateStore::set_Supply6Flag>("set_Supply6Flag")
        .Method<&GameStateStore::get_Supply5Flag>("get_Supply5Flag")
        .Method<&GameStateStore::set_Supply5Flag>("set_Supply5Flag")
        .Method<&GameStateStore::get_ToggleOption>("get_ToggleOption")
        .Method<&GameStateStore::set_ToggleOption>("set_ToggleOption")
        .Method<&GameStateStore::ClearMembersAndPicks>("ClearMembersAndPicks")
        .Method<&GameStateStore::LastHistoryEntry>("LastHistoryEntry")
        .Method<&GameStateStore::GetCompletedEntries>("GetCompletedEntries")
        .Method<&GameStateStore::AddCompletedEntry>("AddCompletedEntry")
        .Method<&GameStateStore::EffectiveStartOption>("EffectiveStartOption")
        .Method<&GameStateStore::AddMemberName>("AddMemberName")
        .Method<&GameStateStore::SetMemberName>("SetMemberName")
        .Method<&GameStateStore::InsertScore>("InsertScore")
        .Method<&GameStateStore::InitStoreObject>("InitStoreObject")
        .Method<&GameStateStore::SyncString>("SyncString")
        .Method<&GameStateStore::SyncFloat>("SyncFloat")
        .Method<&GameStateStore::SyncDouble>("SyncDouble")
        .Method<&GameStateStore::SyncInt>("SyncInt")
        .Method<&GameStateStore::SyncBool>("SyncBool")
        .Method<&GameStateStore::NewRun>("NewRun")
        .Method<&GameStateStore::NewRun>("ResetRun")
        .Method<&GameStateStore::StartScriptedRun>("StartScriptedRun")
        .Method<&GameStateStore::ClearSlotTexts>("ClearSlotTexts")
        .Method<&GameStateStore::DeleteSlotKeys>("DeleteSlotKeys")
        .Method<&GameStateStore::ClearUsedTextMarks>("ClearUsedTextMarks")
        .Method<&GameStateStore::FindListedEntry>("FindListedEntry")
        .Method<&GameStateStore::FindListedEntryAt>("FindListedEntryAt")
        .Method<&GameStateStore::MarkFlagSetC>("MarkFlagSetC")
        .Method<&GameStateStore::GetListedEntryText>("GetListedEntryText")
        .Method<&GameStateStore::UpdateMembersForTurn>("UpdateMembersForTurn")
        .Method<&GameStateStore::UpdateCondition>("UpdateCondition")
        .Method<&GameStateStore::UpdateStoreIntC>("UpdateStoreIntC")
        .Method<&GameStateStore::AdvanceProgress>("AdvanceProgress")
        .Method<&GameStateStore::AddProgress>("AddProgress")
        .Method<&GameStateStore::UseSupply1>("UseSupply1")
        .Method<&GameStateStore::UpdateSupply2>("UpdateSupply2")
        .Method<&GameStateStore::ChangeMeterForTurn>("ChangeMeterForTurn")
        .Method<&GameStateStore::IsRunBlocked>("IsRunBlocked")
        .Method<&GameStateStore::TravelAdvance>("TravelAdvance")
        .Method<&GameStateStore::TravelAdvance>("GetRouteCount")
        .Method<&GameStateStore::AdvanceForLevel>("AdvanceForLevel")
        .Method<&GameStateStore::RecordLossStamp>("RecordLossStamp")
        .Method<&GameStateStore::ClearSupplyFlag>("ClearSupplyFlag")
        .Method<&GameStateStore::AnySupplyFlagCleared>("AnySupplyFlagCleared")
        .Method<&GameStateStore::IsLeaderAlive>("IsLeaderAlive")
        .Method<&GameStateStore::PickRandomMember>("PickRandomMember")
        .Method<&GameStateStore::PickRandomMemberExcept>("PickRandomMemberExcept")
        .Method<&GameStateStore::PickActiveMember>("PickActiveMember")
        .Method<&GameStateStore::PickActiveMemberExcept>("PickActiveMemberExcept")
        .Method<&GameStateStore::PickActiveMemberExcept>("PickRandomPartyMemberExcept")
        .Method<&GameStateStore::PickStatusMember>("PickStatusMember")
        .Method<&GameStateStore::FirstWellMember>("FirstWellMember")
        .Method<&GameStateStore::FirstWellMemberExcept>("FirstWellMemberExcept")
        .Method<&GameStateStore::CountLivingMembers>("CountLivingMembers")
        .Method<&GameStateStore::FindPartnerMember>("FindPartnerMember")
        .Method<&GameStateStore::StartAnalytics>("StartAnalytics")
        .Method<&GameStateStore::ReportRunState>("ReportRunState")
        .Method<&GameStateStore::ReportMembers>("ReportMembers")
        .Method<&GameStateStore::ReportSupplies>("ReportSupplies")
        .Method<&GameStateStore::SupplyKindFromText>("SupplyKindFromText")
        .Method<&GameStateStore::SupplyText>("SupplyText")
        .Method<&GameStateStore::SetOutcomeByName>("SetOutcomeByName")
        .Method<&GameStateStore::Restore>("Restore")
        .Method<&GameStateStore::LoadProgressMarks>("LoadProgressMarks")
        .Method<&GameStateStore::StartStep>("StartStep")
        .Method<&GameStateStore::GetPick>("GetPick")
        .Method<&GameStateStore::GetPickForEntry>("GetPickForEntry")
        .Method<&GameStateStore::StorePick>("StorePick")
        .Method<&GameStateStore::StorePickIfEmpty>("StorePickIfEmpty")
        .Method<&GameStateStore::CategoryEntryAt>("CategoryEntryAt")
        .Method<&GameStateStore::FindCategoryEntry>("FindCategoryEntry")
        .Method<&GameStateStore::RandomUnpickedEntry>("RandomUnpickedEntry")
        .Method<&GameStateStore::GetEntryAt>("GetEntryAt")
        .Method<&GameStateStore::GetCurrentEntry>("GetCurrentEntry")
        .Method<&GameStateStore::EndlessTitle>("get_EndlessTitle")
        .Method<&GameStateStore::GetEntryVariant>("GetEntryVariant")
        .Method<&GameStateStore::AdvanceGoal>("AdvanceGoal")
        .Method<&GameStateStore::EntryVariant>("EntryVariant")
        .Method<&GameStateStore::EndRun>("EndRun")
        .Method<&GameStateStore::get_ResumeText>("get_ResumeText")
        .Method<&GameStateStore::set_ResumeText>("set_ResumeText")
        .Method<&GameStateStore::ResumeEndOfRun>("ResumeEndOfRun")
        .Method<&GameStateStore::ReloadAll>("ReloadAll")
        .Method<&GameStateStore::Restore>("LoadSlot")
        .Method<&GameStateStore::Save>("Save")
        .Method<&GameStateStore::SaveRunRecords>("SaveRunRecords")
        .Method<&GameStateStore::SyncAll>("SyncAll")
        .Method<&GameStateStore::SaveTimeText>("SaveTimeText")
        .Method<&GameStateStore::RestoreEntryHistory>("RestoreEntryHistory")
        .Method<&GameStateStore::RebuildRouteProgress>("RebuildRouteProgress")
        .Method<&GameStateStore::EnsureMembers>("EnsureMembers")
        .Method<&GameStateStore::EnsureScoreTables>("EnsureScoreTables")
        .Method<&GameStateStore::SaveScoreTables>("SaveScoreTables")
        .Method<&GameStateStore::SaveRecordList>("SaveRecordList")
        .Method<&GameStateStore::SaveUsedTextMarks>("SaveUsedTextMarks")
        .Method<&GameStateStore::SaveUsedTextMarks>("SyncUsedRecordMarks")
        .Method<&GameStateStore::SaveFlagSetsAB>("SaveFlagSetsAB")
        .Method<&GameStateStore::SaveFlagSetC>("SaveFlagSetC")
        .Method<&GameStateStore::LoadGroupB>("LoadGroupB")
        .Method<&GameStateStore::SaveNotes>("SaveNotes")
        .Method<&GameStateStore::SaveNotes>("SaveMilestoneGroup")
        .Method<&GameStateStore::LoadNotes>("LoadNotes")
        .Method<&GameStateStore::SaveGroupA>("SaveGroupA")
        .Method<&GameStateStore::LoadGroupA>("LoadGroupA")
        .Method<&GameStateStore::LoadTextListShort>("LoadTextListShort")
        .Method<&GameStateStore::LoadTimeText>("LoadTimeText")
        .Method<&GameStateStore::SaveOptionFlagA>("SaveOptionFlagA")
        .Method<&GameStateStore::SaveOptionFlagB>("SaveOptionFlagB")
        .Method<&GameStateStore::SaveOptionFlagC>("SaveOptionFlagC")
        .Method<&GameStateStore::SaveInputSchemes>("SaveInputSchemes")
        .Method<&GameStateStore::SaveToggleOption>("SaveToggleOption")
        .Method<&GameStateStore::SaveStoreFlagA>("SaveStoreFlagA")
        .Method<&GameStateStore::CountLaunch>("CountLaunch")
        .Method<&GameStateStore::SetSavedSwitch>("SetSavedSwitch")
        .Method<&GameStateStore::GetSavedSwitch>("GetSavedSwitch")
        .Method<&GameStateStore::SaveVolumes>("SaveVolumes")
        .Method<&GameStateStore::LoadVolumes>("LoadVolumes")
        .Method<&GameStateStore::HasSavedScriptedRun>("HasSavedScriptedRun")
        .Method<&GameStateStore::ReportFixedError>("ReportFixedError")
        .Method<&GameStateStore::ReturnFalse>("ReturnFalse");
    // The fields hold their initial values from the runtime's start, before any script code runs.
    GameStateStore::InitializeStatics();
}
} // namespace Morrowcart
