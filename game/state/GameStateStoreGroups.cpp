// The values kept beside the run text under keys of their own: mark arrays, score tables, notes, the
// scheduling group of the slot, slot summaries, the time of the last save, options and volumes.
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Strings.h"
#include "game/field/NamedToggleList.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "game/state/TokenText.h"
#include "script_api/format/ObjectText.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Morrowcart
{
namespace
{
using Store = GameStateStore;

// The row count used to create and to save the tables. Loading goes by the real array lengths
// instead.
constexpr uint64_t kScoreRows = 10;

// Holds references to the store's static pointers, not copies, so assigning to names or values
// replaces the store's own array. EnsureScoreTables depends on this.
struct ScoreTable
{
    ScriptingArrayOf<ScriptingString*>*& names;
    ScriptingArrayOf<int32_t>*& values;
};

// Index 0 to 3 gives tables 1 to 4, and any other index gives table 5. The callers loop from 0 to
// 4, so the default case serves index 4.
ScoreTable ScoreTableAt(int index)
{
    switch (index)
    {
    case 0:
        return {Store::ScoreNames1, Store::ScoreValues1};
    case 1:
        return {Store::ScoreNames2, Store::ScoreValues2};
    case 2:
        return {Store::ScoreNames3, Store::ScoreValues3};
    case 3:
        return {Store::ScoreNames4, Store::ScoreValues4};
    default:
        return {Store::ScoreNames5, Store::ScoreValues5};
    }
}

// Joins one mark per element with no separator added, so a mark's position in the text is its
// index in the array. A null array raises before the key is touched; an empty one stores an empty
// text.
void WriteMarks(std::string_view key, ScriptingArrayOf<bool>* marks)
{
    if (marks == nullptr)
        RaiseNullReference();
    std::string text;
    for (uint64_t i = 0; i < marks->length; ++i)
        text += (*marks)[i] ? StateTexts::kTrueMark : StateTexts::kFalseMark;
    PersistenceStore::SetString(key, text);
}

void Flush(bool flush, bool alsoReport)
{
    if (flush)
        PersistenceStore::SyncRemote(alsoReport);
}

// The token number counts from 0 and is the position in the split text, so it can be matched
// directly to the loaders' indexes.
void LogRefusal(std::string_view key, size_t token, std::string_view kind)
{
    LogErrorLine(std::string(key) + std::string(StateTexts::kBadTokenLog1) + std::to_string(token) +
                 std::string(StateTexts::kBadTokenLog2) + std::string(kind));
}

// The unescaped texts of the tokens; nothing (reported) when one is not a valid escaped text.
std::optional<std::vector<std::string>> TextTokens(std::string_view key, std::string_view text)
{
    std::vector<std::string> texts;
    for (std::string_view token : SplitTokens(text))
    {
        std::string unescaped;
        if (!UnescapeToken(token, unescaped))
        {
            // One text is kept per accepted token, so the size so far is the index of the refused
            // one. The texts already collected are dropped with it.
            LogRefusal(key, texts.size(), StateTexts::kStringTag);
            return std::nullopt;
        }
        texts.push_back(std::move(unescaped));
    }
    return texts;
}

// The ints of the tokens; nothing (reported) when one does not parse.
std::optional<std::vector<int32_t>> IntTokens(std::string_view key, std::string_view text)
{
    std::vector<int32_t> ints;
    for (std::string_view token : SplitTokens(text))
    {
        const std::optional<int32_t> value = ParseIntText(token);
        if (!value)
        {
            LogRefusal(key, ints.size(), StateTexts::kIntTag);
            return std::nullopt;
        }
        ints.push_back(*value);
    }
    return ints;
}

// A null object gives an empty text rather than no token, which keeps the token count the same.
std::string ObjectTokenText(ScriptingObject* object)
{
    return object == nullptr ? std::string() : OxlenEngine::ObjectText(object);
}

// The marks grown to at least the count (created when there are none), their marks kept.
ScriptingArrayOf<bool>* CoverMarks(ScriptingArrayOf<bool>*& marks, int32_t count)
{
    // A negative count is taken as 0, so with no array yet the result is an empty array and not
    // null.
    const uint64_t wanted = count > 0 ? static_cast<uint64_t>(count) : 0;
    if (marks != nullptr && marks->length >= wanted)
        return marks;
    // Growing replaces the array instead of extending it. A pointer taken before the call still
    // refers to the old array and misses later marks, so callers should go on with the returned
    // one.
    ScriptingArrayOf<bool>* grown = NewArray<bool>(wanted);
    if (marks != nullptr)
        for (uint64_t i = 0; i < marks->length; ++i)
            (*grown)[i] = (*marks)[i];
    marks = grown;
    return grown;
}

// The toggles are a key of their own: the scene's list (when there is one) reads them after the scheduling
// text, whether that text was taken or refused.
void RestoreToggleList()
{
    if (NamedToggleList* toggles = NamedToggleList::get_Instance())
        toggles->LoadOnEntries();
}
} // namespace

ScriptingArrayOf<bool>* GameStateStore::CoverPhraseMarks(int32_t count)
{
    return CoverMarks(UsedPhraseMarks, count);
}

ScriptingArrayOf<bool>* GameStateStore::CoverUsedTextMarks(int32_t count)
{
    return CoverMarks(UsedTextMarks, count);
}

// Writes UsedPhraseMarks, the array that CoverPhraseMarks creates and grows; it raises when that
// array is still null.
void GameStateStore::SaveRecordList(bool flush)
{
    WriteMarks(StateTexts::kPhraseMarksKey, UsedPhraseMarks);
    Flush(flush, true);
}

void GameStateStore::SaveUsedTextMarks(bool flush)
{
    WriteMarks(StateTexts::kUsedTextMarksKey, UsedTextMarks);
    Flush(flush, true);
}

// Both sets are written before the single flush, so one sync covers the pair. FindListedEntry
// calls this after each newly marked entry.
void GameStateStore::SaveFlagSetsAB(bool flush)
{
    WriteMarks(StateTexts::kListedEntryMarksKey, FlagSetA);
    WriteMarks(StateTexts::kFlagSetBKey, FlagSetB);
    Flush(flush, true);
}

void GameStateStore::SaveFlagSetC(bool flush)
{
    WriteMarks(StateTexts::kFlagSetCKey, FlagSetC);
    Flush(flush, true);
}

void GameStateStore::EnsureScoreTables()
{
    // The flag keeps a second call from replacing filled tables with new arrays. LoadGroupB can
    // therefore call this each time.
    if (ScoreTablesReady)
        return;
    for (int table = 0; table < 5; ++table)
    {
        ScoreTable scores = ScoreTableAt(table);
        scores.names = NewArray<ScriptingString*>(kScoreRows);
        scores.values = NewArray<int32_t>(kScoreRows);
    }
    ScoreTablesReady = true;
}

// Writes ten rows for each of the five tables, whatever they hold. It doesn't create the arrays
// itself: a missing or short one simply yields placeholder rows.
void GameStateStore::SaveScoreTables()
{
    for (int table = 0; table < 5; ++table)
    {
        const ScoreTable scores = ScoreTableAt(table);
        std::string namesText;
        std::string valuesText;
        for (uint64_t row = 0; row < kScoreRows; ++row)
        {
            const bool hasRow = scores.names != nullptr && scores.values != nullptr &&
                                row < scores.names->length && row < scores.values->length;
            const int32_t value = hasRow ? (*scores.values)[row] : 0;
            // A row counts as used only from a value of 1 up. An unused row writes a placeholder
            // to both texts, so names and values stay aligned: 120, 0, 45 keeps 45 in the third
            // row instead of moving it up.
            if (value < 1)
            {
                AppendToken(namesText, StateTexts::kNamePlaceholder);
                AppendToken(valuesText, StateTexts::kValuePlaceholder);
                continue;
            }
            // Names are free text and are escaped so that they survive the split into tokens; the
            // numbers need no escaping.
            AppendToken(namesText, EscapeToken(script_runtime::StringToUtf8((*scores.names)[row])));
            AppendToken(valuesText, std::to_string(value));
        }
        PersistenceStore::SetString(StateTexts::kScoreNamesKeys[table], namesText);
        PersistenceStore::SetString(StateTexts::kScoreValuesKeys[table], valuesText);
    }
    // One sync after the loop covers all ten keys.
    PersistenceStore::SyncRemote(true);
}

void GameStateStore::LoadGroupB()
{
    // Must come first: the copy loops below read the length of both arrays without a null check.
    EnsureScoreTables();
    for (int table = 0; table < 5; ++table)
    {
        const ScoreTable scores = ScoreTableAt(table);
        const std::optional<std::string> namesText =
            PersistenceStore::GetString(StateTexts::kScoreNamesKeys[table]);
        const std::optional<std::string> valuesText =
            PersistenceStore::GetString(StateTexts::kScoreValuesKeys[table]);
        std::optional<std::vector<std::string>> names;
        std::optional<std::vector<int32_t>> values;
        // Both texts are parsed before either array changes, so a bad token in one leaves names
        // and values of this table as they were, and the loop moves on to the next table. A key
        // that is absent isn't a refusal: its half is skipped and the other half still loads.
        if (namesText && !(names = TextTokens(StateTexts::kScoreNamesKeys[table], *namesText)))
            continue;
        if (valuesText && !(values = IntTokens(StateTexts::kScoreValuesKeys[table], *valuesText)))
            continue;
        // The tables hold ten rows; further tokens are ignored.
        for (uint64_t row = 0; names && row < names->size() && row < scores.names->length; ++row)
            (*scores.names)[row] = NewString((*names)[row]);
        // Rows past the end of a shorter text keep the values they had.
        for (uint64_t row = 0; values && row < values->size() && row < scores.values->length; ++row)
            (*scores.values)[row] = (*values)[row];
    }
}

// Pairs names and values by position and keeps the pairs with a value of at least 1. Names A, B, C
// with values 50, 0, 20 give A 50 and C 20. Names without a value are dropped, as are surplus
// values.
std::vector<GameStateStore::ScoreEntry> GameStateStore::ParseScoreList(std::string_view namesText,
                                                                       std::string_view valuesText)
{
    std::vector<ScoreEntry> list;
    // Both texts are parsed before the check, so a refusal in each gets its own log line.
    const std::optional<std::vector<std::string>> names = TextTokens("names", namesText);
    const std::optional<std::vector<int32_t>> values = IntTokens("values", valuesText);
    if (!names || !values)
        return list;
    size_t next = 0;
    for (const std::string& name : *names)
    {
        if (next >= values->size())
            continue;
        // The index moves on even when the pair is dropped; otherwise the next name would take the
        // wrong value.
        const int32_t value = (*values)[next++];
        if (value >= 1)
            list.push_back(ScoreEntry{name, value});
    }
    return list;
}

// Writes exactly the given number of rows to both texts: two entries with five rows give two real
// rows and three placeholders, and entries beyond the row count are left out. With zero or
// negative rows both texts end up empty. Unlike SaveScoreTables, it writes values below 1 as they
// are.
void GameStateStore::FormatScoreList(const std::vector<ScoreEntry>& list, int32_t rows,
                                     std::string& namesText, std::string& valuesText)
{
    namesText.clear();
    valuesText.clear();
    for (int32_t row = 0; row < rows; ++row)
    {
        if (static_cast<size_t>(row) < list.size())
        {
            AppendToken(namesText, EscapeToken(list[static_cast<size_t>(row)].name));
            AppendToken(valuesText, std::to_string(list[static_cast<size_t>(row)].value));
            continue;
        }
        AppendToken(namesText, StateTexts::kNamePlaceholder);
        AppendToken(valuesText, StateTexts::kValuePlaceholder);
    }
}

// The token order is the format: text, time and detail of note A, then text and time of note B.
// LoadNotes finds them by index, so a change here needs the same change there.
void GameStateStore::SaveNotes(bool flush)
{
    std::string text;
    AppendToken(text, EscapeToken(script_runtime::StringToUtf8(NoteAText)));
    AppendToken(text, std::to_string(NoteATime));
    AppendToken(text, EscapeToken(script_runtime::StringToUtf8(NoteADetail)));
    AppendToken(text, EscapeToken(script_runtime::StringToUtf8(NoteBText)));
    AppendToken(text, std::to_string(NoteBTime));
    PersistenceStore::SetString(StateTexts::kNotesKey, text);
    Flush(flush, true);
}

void GameStateStore::LoadNotes()
{
    const std::optional<std::string> text = PersistenceStore::GetString(StateTexts::kNotesKey);
    // An absent or empty text leaves the current notes alone.
    if (!text || text->empty())
        return;
    const std::vector<std::string_view> tokens = SplitTokens(*text);
    // Texts at 0, 2 and 3, ints at 1 and 4; every token is checked before any note changes.
    std::string texts[5];
    int32_t ints[5] = {};
    for (size_t i = 0; i < tokens.size() && i < 5; ++i)
    {
        const bool isInt = i == 1 || i == 4;
        const std::optional<int32_t> value = isInt ? ParseIntText(tokens[i]) : std::nullopt;
        // For a text token this check also does the work, as UnescapeToken fills texts[i] on the
        // way.
        if (isInt ? !value : !UnescapeToken(tokens[i], texts[i]))
        {
            LogRefusal(StateTexts::kNotesKey, i, isInt ? StateTexts::kIntTag : StateTexts::kStringTag);
            return;
        }
        ints[i] = value.value_or(0);
    }
    // At each index exactly one of the two tables has a pointer, so the else branch below always
    // finds a text field.
    ScriptingString** textFields[5] = {&NoteAText, nullptr, &NoteADetail, &NoteBText, nullptr};
    int32_t* intFields[5] = {nullptr, &NoteATime, nullptr, nullptr, &NoteBTime};
    // A shorter text changes only the fields it reaches: three tokens replace note A and leave
    // note B.
    for (size_t i = 0; i < tokens.size() && i < 5; ++i)
    {
        if (intFields[i] != nullptr)
            *intFields[i] = ints[i];
        else
            *textFields[i] = NewString(texts[i]);
    }
}

// Builds the sixteen tokens that LoadGroupA reads by position. LossStamps must exist, or this
// raises before anything is stored.
void GameStateStore::SaveGroupA(bool flush)
{
    if (LossStamps == nullptr)
        RaiseNullReference();
    std::string text;
    AppendToken(text, RunMode ? "True" : "False");
    AppendToken(text, ScheduledFlag ? "True" : "False");
    // This number and the filler are joined on directly, not through AppendToken. The split must
    // still give ScheduledAt as token 2 and the filler and its 0 as tokens 3 and 4, because the
    // loader counts on those places.
    text += std::to_string(ScheduledAt);
    text += StateTexts::kFillerText;
    AppendToken(text, "0");
    // Five stamps are written even when the array is shorter, with 0 for the missing ones.
    // Otherwise the countdown would slip from its place at token 10.
    for (uint64_t i = 0; i < 5; ++i)
        AppendToken(text, std::to_string(i < LossStamps->length ? (*LossStamps)[i] : 0));
    AppendToken(text, std::to_string(ScheduledCountdown));
    AppendToken(text, std::to_string(ScheduledRollA));
    AppendToken(text, std::to_string(ScheduledRollB));
    AppendToken(text, std::to_string(ScheduledRollC));
    AppendToken(text, ScheduledFlagB ? "True" : "False");
    // Only the object's text is stored, so after a load ScheduledObject is a string, whatever it
    // was before.
    AppendToken(text, EscapeToken(ObjectTokenText(ScheduledObject)));
    PersistenceStore::SetString(SlotKey(StateTexts::kScheduleTextPrefix, Store::StoreIntD), text);
    Flush(flush, true);
}

void GameStateStore::LoadGroupA()
{
    // The key depends on StoreIntD, so the slot has to be chosen before loading, and saving must
    // use the same slot.
    const std::string key = SlotKey(StateTexts::kScheduleTextPrefix, Store::StoreIntD);
    const std::optional<std::string> text = PersistenceStore::GetString(key);
    if (!text)
        return;
    if (LossStamps == nullptr)
        RaiseNullReference();
    const std::vector<std::string_view> tokens = SplitTokens(*text);
    // Every assigned token is checked first: bools at 0, 1 and 14, the object's text at 15, ints elsewhere;
    // tokens 3 and 4 (the filler and its 0) are skipped.
    std::optional<bool> flags[16];
    int32_t ints[16] = {};
    std::string objectText;
    for (size_t i = 0; i < tokens.size() && i < 16; ++i)
    {
        if (i == 3 || i == 4)
            continue;
        bool parsed = true;
        std::string_view kind = StateTexts::kIntTag;
        if (i == 0 || i == 1 || i == 14)
        {
            flags[i] = ParseBoolText(tokens[i]);
            parsed = flags[i].has_value();
            kind = StateTexts::kBoolTag;
        }
        else if (i == 15)
        {
            parsed = UnescapeToken(tokens[i], objectText);
            kind = StateTexts::kStringTag;
        }
        else
        {
            const std::optional<int32_t> value = ParseIntText(tokens[i]);
            parsed = value.has_value();
            ints[i] = value.value_or(0);
        }
        // Nothing has been assigned yet, so a refusal at token 12 leaves even the valid tokens 0
        // to 11 unused.
        if (!parsed)
        {
            LogRefusal(key, i, kind);
            RestoreToggleList();
            return;
        }
    }
    int32_t* intFields[16] = {nullptr,
                              nullptr,
                              &ScheduledAt,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              &ScheduledCountdown,
                              &ScheduledRollA,
                              &ScheduledRollB,
                              &ScheduledRollC,
                              nullptr,
                              nullptr};
    // Entries not listed are null, and the loop below uses null to mean that another branch
    // handles the token.
    bool* flagFields[16] = {&RunMode, &ScheduledFlag};
    flagFields[14] = &ScheduledFlagB;
    // Only tokens that are present are assigned; fields past a shorter text keep their values.
    // Tokens 5 to 9 go to LossStamps 0 to 4, so token 7 becomes stamp 2. The flags can be read
    // without a check because the first loop refused any that didn't parse.
    for (size_t i = 0; i < tokens.size() && i < 16; ++i)
    {
        if (flagFields[i] != nullptr)
            *flagFields[i] = *flags[i];
        else if (intFields[i] != nullptr)
            *intFields[i] = ints[i];
        else if (i >= 5 && i <= 9 && i - 5 < LossStamps->length)
            (*LossStamps)[i - 5] = ints[i];
        else if (i == 15)
            ScheduledObject = NewString(objectText);
    }
    RestoreToggleList();
}

// Builds a new list of four on each call. A slot with no summary gets null, which tells it apart
// from one with an empty text, so readers must expect null entries.
void GameStateStore::LoadTextListShort()
{
    TextListShort = NewArray<ScriptingString*>(4);
    for (uint64_t i = 0; i < 4; ++i)
    {
        const std::optional<std::string> text =
            PersistenceStore::GetString(std::string(StateTexts::kSlotSummaryPrefix) + std::to_string(i));
        (*TextListShort)[i] = text ? NewString(*text) : nullptr;
    }
}

void GameStateStore::LoadTimeText()
{
    // When the slot has no time stored, StoreTextA keeps its earlier text, even if that came from
    // another slot.
    if (const std::optional<std::string> text =
            PersistenceStore::GetString(SlotKey(StateTexts::kTimeKeyPrefix, Store::StoreIntD)))
        StoreTextA = NewString(*text);
}

void GameStateStore::SaveOptionFlagA(bool flush)
{
    PersistenceStore::SetBool(StateTexts::kOptionFlagAKey, OptionFlagA);
    Flush(flush, false);
}

void GameStateStore::SaveOptionFlagB(bool flush)
{
    PersistenceStore::SetBool(StateTexts::kOptionFlagBKey, OptionFlagB);
    Flush(flush, false);
}

void GameStateStore::SaveOptionFlagC()
{
    PersistenceStore::SetBool(StateTexts::kOptionFlagCKey, OptionFlagC);
    PersistenceStore::SyncRemote(false);
}

void GameStateStore::SaveInputSchemes()
{
    PersistenceStore::SetInt(StateTexts::kInputSchemeAKey, InputSchemeA);
    PersistenceStore::SetInt(StateTexts::kInputSchemeBKey, InputSchemeB);
    PersistenceStore::SyncRemote(false);
}

void GameStateStore::SaveToggleOption()
{
    PersistenceStore::SetBool(StateTexts::kToggleOptionKey, ToggleOption);
    PersistenceStore::SyncRemote(false);
}

void GameStateStore::CountLaunch()
{
    // The count stops at 4: 3 becomes 4, and 4 stays 4. It is stored per slot, and no sync is
    // requested here.
    LaunchCount = std::min(4, LaunchCount + 1);
    PersistenceStore::SetInt(SlotKey(StateTexts::kLaunchCountPrefix, StoreIntD), LaunchCount);
}

void GameStateStore::SaveStoreFlagA()
{
    PersistenceStore::SetBool(StateTexts::kStoreFlagAKey, StoreFlagA);
    PersistenceStore::SyncRemote(true);
}

// The switch has no field in this class's methods here: this writes it straight to the store and
// GetSavedSwitch reads it back from there.
void GameStateStore::SetSavedSwitch(bool value)
{
    PersistenceStore::SetBool(StateTexts::kSwitchKey, value);
    PersistenceStore::SyncRemote(true);
}

bool GameStateStore::GetSavedSwitch()
{
    return PersistenceStore::GetBool(StateTexts::kSwitchKey);
}

// Only stores the three values; it doesn't pass them to the SoundPlayer, which LoadVolumes does.
void GameStateStore::SaveVolumes(bool flush, float first, float second, float third)
{
    const float volumes[3] = {first, second, third};
    for (int i = 0; i < 3; ++i)
        PersistenceStore::SetFloat(StateTexts::kVolumeKeys[i], volumes[i]);
    Flush(flush, false);
}

void GameStateStore::LoadVolumes(bool flush)
{
    LogLine(StateTexts::kVolumesLog);
    float volumes[3];
    // The default for missing keys depends on the first key. With none stored, all three volumes
    // start at 1.0; with only the first stored, the other two become 0.0. It must be worked out
    // before the loop, which writes the first key and would change the answer.
    const float start = PersistenceStore::HasKey(StateTexts::kVolumeKeys[0]) ? 0.0f : 1.0f;
    bool written = false;
    for (int i = 0; i < 3; ++i)
    {
        volumes[i] = start;
        if (PersistenceStore::HasKey(StateTexts::kVolumeKeys[i]))
        {
            volumes[i] = PersistenceStore::GetFloat(StateTexts::kVolumeKeys[i]);
            continue;
        }
        PersistenceStore::SetFloat(StateTexts::kVolumeKeys[i], start);
        written = true;
    }
    // The defaults are already stored by now, so the player gets the same values that the next
    // load will read.
    Required(SoundPlayer::get_Instance())->SetVolumes(volumes[0], volumes[1], volumes[2]);
    // A sync is worth requesting only when a default was written; if all three keys existed,
    // nothing changed.
    if (written)
        Flush(flush, false);
}

// True only when the saved number is not 0 and the scripted run mark is set. Both are read first
// so that the log line shows them whatever the result.
bool GameStateStore::HasSavedScriptedRun()
{
    const int32_t present = PersistenceStore::GetInt(StateTexts::kSavePresentKey);
    const bool mark = PersistenceStore::GetBool(StateTexts::kScriptedRunMarkKey);
    LogLine(std::to_string(present) + std::string(StateTexts::kScriptedRunCheckLog) +
            (mark ? "True" : "False"));
    return present != 0 && mark;
}

void GameStateStore::ReportFixedError()
{
    LogErrorLine(StateTexts::kFixedErrorLog);
}

bool GameStateStore::ReturnFalse()
{
    return false;
}
} // namespace Morrowcart
