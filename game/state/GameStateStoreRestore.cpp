// Restoring a run from the stored values: the single entry that reads every group back, and the progress
// marks with the options.
#include "game/content/TextDatabase.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/ProgressTracker.h"
#include "game/screens/PhraseList.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"

#include <optional>
#include <string>

namespace Morrowcart
{
namespace
{
using Store = GameStateStore;

// The options read after the marks whose missing key reads as false or 0; the first option keeps its value
// when its key is missing, so it has no default to store.
struct DefaultedKey
{
    std::string_view key;
    bool isInt;
};
constexpr DefaultedKey kDefaultedKeys[] = {
    {StateTexts::kOptionFlagBKey, false},  {StateTexts::kOptionFlagCKey, false},
    {StateTexts::kInputSchemeAKey, true},  {StateTexts::kInputSchemeBKey, true},
    {StateTexts::kToggleOptionKey, false}, {StateTexts::kStoreFlagAKey, false},
};

// Moves the value of the older layout's bare key to slot 0's key, replacing what is there.
void MoveBareKeyToSlot0(std::string_view prefix)
{
    if (!PersistenceStore::HasKey(prefix))
        return;
    PersistenceStore::SetString(SlotKey(prefix, 0), PersistenceStore::GetString(prefix).value_or(""));
    PersistenceStore::DeleteKey(prefix);
}

// A mark array, its key and the saver that stores it all clear.
struct MarkArray
{
    ScriptingArrayOf<bool>*& marks;
    std::string_view key;
    void (*saveClear)(bool flush);
};

// Sets the marks whose character is the true mark; characters beyond the array are ignored.
void ReadMarks(ScriptingArrayOf<bool>* marks, std::string_view text)
{
    for (uint64_t i = 0; i < text.size() && i < marks->length; ++i)
        (*marks)[i] = text.substr(i, 1) == StateTexts::kTrueMark;
}
} // namespace

void GameStateStore::Restore()
{
    LogLine(StateTexts::kRestoreLog);
    MoveBareKeyToSlot0(StateTexts::kRunTextPrefix);
    MoveBareKeyToSlot0(StateTexts::kScheduleTextPrefix);
    if (PersistenceStore::HasKey(SlotKey(StateTexts::kRunTextPrefix, StoreIntD)))
        SyncAll(false);
    LaunchCount = PersistenceStore::GetInt(SlotKey(StateTexts::kLaunchCountPrefix, StoreIntD), 0);
    LoadTextListShort();
    LoadProgressMarks();
    LoadGroupB();
    LoadGroupA();
    LoadTimeText();
}

void GameStateStore::LoadProgressMarks()
{
    LogLine(StateTexts::kProgressMarksLog);
    if (ProgressTracker* tracker = ProgressTracker::get_Instance())
        tracker->LoadProgress(false);
    LoadNotes();
    MarkArray arrays[5] = {{UsedPhraseMarks, StateTexts::kPhraseMarksKey, &SaveRecordList},
                           {UsedTextMarks, StateTexts::kUsedTextMarksKey, &SaveUsedTextMarks},
                           {FlagSetA, StateTexts::kListedEntryMarksKey, &SaveFlagSetsAB},
                           {FlagSetB, StateTexts::kFlagSetBKey, &SaveFlagSetsAB},
                           {FlagSetC, StateTexts::kFlagSetCKey, &SaveFlagSetC}};
    std::optional<std::string> texts[5];
    for (size_t i = 0; i < 5; ++i)
        texts[i] = PersistenceStore::GetString(arrays[i].key);
    // The used texts are one mark per record of the text database; before a database has awoken the array is
    // as long as its stored text, so that no mark is lost. The used phrases are one mark per phrase of the
    // phrase list; before a list has awoken the array is as long as its stored text, and the list grows it
    // when it reads it.
    const TextDatabase* database = TextDatabase::get_Instance();
    const uint64_t usedTextCount = database != nullptr && database->records != nullptr
                                       ? static_cast<uint64_t>(database->records->GetCount())
                                       : (texts[1] ? texts[1]->size() : 0);
    const PhraseList* phrases = PhraseList::get_Instance();
    const uint64_t phraseCount = phrases != nullptr && phrases->phrases != nullptr
                                     ? static_cast<uint64_t>(phrases->phrases->GetCount())
                                     : (texts[0] ? texts[0]->size() : 0);
    const uint64_t lengths[5] = {phraseCount, usedTextCount, 17, 6, 21};
    for (size_t i = 0; i < 5; ++i)
        arrays[i].marks = NewArray<bool>(lengths[i]);
    LogLine(StateTexts::kMarkTextsLog);
    OptionFlagB = PersistenceStore::GetBool(StateTexts::kOptionFlagBKey);
    for (size_t i = 0; i < 5; ++i)
    {
        if (!texts[i] || texts[i]->empty())
            arrays[i].saveClear(false);
        else
            ReadMarks(arrays[i].marks, *texts[i]);
    }
    if (PersistenceStore::HasKey(StateTexts::kOptionFlagAKey))
        OptionFlagA = PersistenceStore::GetBool(StateTexts::kOptionFlagAKey);
    OptionFlagC = PersistenceStore::GetBool(StateTexts::kOptionFlagCKey);
    InputSchemeA = PersistenceStore::GetInt(StateTexts::kInputSchemeAKey);
    InputSchemeB = PersistenceStore::GetInt(StateTexts::kInputSchemeBKey);
    ToggleOption = PersistenceStore::GetBool(StateTexts::kToggleOptionKey);
    StoreFlagA = PersistenceStore::GetBool(StateTexts::kStoreFlagAKey);
    PersistenceStore::SyncRemote(false);
}

void GameStateStore::StartStep()
{
    LogLine(SceneTexts::kStoreStartLog);
    bool stored = false;
    for (const DefaultedKey& entry : kDefaultedKeys)
    {
        if (PersistenceStore::HasKey(entry.key))
            continue;
        if (entry.isInt)
            PersistenceStore::SetInt(entry.key, 0);
        else
            PersistenceStore::SetBool(entry.key, false);
        stored = true;
    }
    if (stored)
        PersistenceStore::SyncRemote(false);
}
} // namespace Morrowcart
