/*
 * Fills the static game state with values computed from one integer and turns that state into
 * text, so two states can be compared as plain strings. StartStore creates the arrays that Change
 * and Snapshot index, so it has to run before either of them. Change then overwrites the statics
 * from its counter, Save passes them to the store's writers, and Snapshot reads them back without
 * altering them. The functions share nothing but the statics of GameStateStore, so whichever call
 * wrote them last decides what Save and Snapshot see.
 */
#pragma once
#include "Platform/script_runtime/Strings.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptValues.h"

#include <cstdint>
#include <string>

// A full run whose every saved value derives from a counter: the run text (every member, the picks, the
// supplies, the history), the scheduling group, the five score tables, the notes, all mark arrays and the
// options. Used by the kill-and-load test and the save and load benchmark.
namespace FullRun
{
using Store = Morrowcart::GameStateStore;
using Morrowcart::CategoryEntry;
using Morrowcart::NewArray;
using Morrowcart::NewString;

// Named("member", 12, 3) gives "member12|^,:;%3". The punctuation keeps the two numbers apart, so
// counter 1 with index 12 cannot produce the same text as counter 11 with index 2.
inline std::string Named(const char* prefix, int32_t counter, int32_t index)
{
    // Texts with the separators and escape leads the token and save texts escape.
    return std::string(prefix) + std::to_string(counter) + "|^,:;%" + std::to_string(index);
}

// Mark i is bit (i + shift) % 31 of the counter. The remainder keeps the shift count below the
// width of the 32-bit value and never reaches the sign bit, and it makes the pattern repeat after
// 31 marks. With counter 5 and shift 3, marks 28 and 30 are the first ones set, from bits 0 and 2.
inline ScriptingArrayOf<bool>* Marks(uint64_t length, int32_t counter, int32_t shift)
{
    ScriptingArrayOf<bool>* marks = NewArray<bool>(length);
    for (uint64_t i = 0; i < length; ++i)
        (*marks)[i] =
            ((static_cast<uint32_t>(counter) >> ((i + static_cast<uint64_t>(shift)) % 31)) & 1) != 0;
    return marks;
}

// The store's set-up as the store's behaviour makes it, for a fresh process state.
inline void StartStore()
{
    // Runs first so that nothing it initialises can replace the values assigned after it.
    Store::InitializeStatics();
    Store::OptionFlagA = true;
    Store::EnsureScoreTables();
    // Change writes entries 0 to 4 in place and Snapshot reads them without a null check, so the
    // array must exist with five entries.
    Store::LossStamps = NewArray<int32_t>(5);
    Store::UsedTextMarks = NewArray<bool>(0);
}

// A new run changed in every group by values derived from the counter.
inline void Change(int32_t counter)
{
    // Has to come before the assignments, which are meant to land on the new run. Members and
    // EntryHistory are used below without being created here, so they must exist once this call
    // returns.
    Store::NewRun(false);
    Store::ScriptedStep = counter % 5;
    Store::SavedMemberName = NewString(Named("saved", counter, 0));
    for (int32_t k = 0; k < 5; ++k)
    {
        Morrowcart::MemberRecord* member = (*Store::Members)[static_cast<uint64_t>(k)];
        member->Name = NewString(Named("member", counter, k));
        // The remainder keeps this within 0 to 100: counter 100 gives the five members 100, 0, 1,
        // 2 and 3.
        member->Health = (counter + k) % 101;
        member->Status = (counter + k) % 4;
        member->ConditionText = NewString(Named("condition", counter, k));
        member->ConditionCountdown = counter % 9 + k;
        member->RoleFlag = (counter + k) % 2 == 0;
        member->SecondMeter = counter % 50 + k;
    }
    // Quarters are exact in binary floating point, so the value has a short decimal form: counter
    // 3 gives 0.75, which Snapshot prints as 0.750000.
    Store::Supply1 = static_cast<float>(counter) * 0.25f;
    Store::Supply2 = counter;
    Store::Supply3 = counter + 1;
    Store::Supply5 = counter + 2;
    Store::Supply9 = counter + 3;
    Store::Supply6Flag = counter % 2 == 0;
    Store::TravelLevel = counter % 3;
    // The largest multiple of the counter here, so it sets the upper limit: a counter above
    // 306783378 would overflow int32_t.
    Store::StoreIntB = counter * 7;
    Store::StoreIntC = counter % 24;
    Store::Condition = counter % 101;
    Store::EffectKind = counter % 5;
    Store::StoreFlagB = counter % 3 == 0;
    Store::FieldEventSeen4 = counter % 2 == 1;
    Store::StoreTextB = NewString(Named("textB", counter, 0));
    Store::StoreTextC = NewString(Named("textC", counter, 0));
    // Holds the addresses of the store's fields, because each pick is replaced by a new entry
    // rather than changed in place.
    CategoryEntry** picks[5] = {&Store::Pick0, &Store::Pick1, &Store::Pick2, &Store::Pick3, &Store::Pick4};
    for (int32_t p = 0; p < 5; ++p)
    {
        CategoryEntry* pick = script_runtime::New<CategoryEntry>();
        pick->category = p;
        pick->name = NewString(Named("pick", counter, p));
        pick->text = NewString(Named("about", counter, p));
        pick->frame = counter % 11 + p;
        *picks[p] = pick;
    }
    // These append instead of assigning, so whatever the list already holds stays in front:
    // counter 10 adds 10 and then 11.
    Store::EntryHistory->Add(counter);
    Store::EntryHistory->Add(counter + 1);
    Store::StageIndex = counter % 6;
    Store::SupplyFlagClears = counter % 4;

    Store::RunMode = counter % 2 == 1;
    Store::ScheduledFlag = counter % 3 == 1;
    Store::ScheduledAt = counter * 2;
    for (uint64_t k = 0; k < 5; ++k)
        (*Store::LossStamps)[k] = counter + static_cast<int32_t>(k);
    Store::ScheduledCountdown = counter % 13;
    Store::ScheduledRollC = counter % 17;

    // Points at the store's own arrays, so writing through these pointers changes the tables
    // themselves. All ten must already exist with at least ten rows, which is why StartStore calls
    // EnsureScoreTables.
    ScriptingArrayOf<ScriptingString*>* names[5] = {
        Store::ScoreNames1, Store::ScoreNames2, Store::ScoreNames3, Store::ScoreNames4, Store::ScoreNames5};
    ScriptingArrayOf<int32_t>* values[5] = {Store::ScoreValues1, Store::ScoreValues2, Store::ScoreValues3,
                                            Store::ScoreValues4, Store::ScoreValues5};
    // Counter 10, table 2, row 3 gets the name "score12|^,:;%3" and the value 16. The added 1
    // keeps the values above zero even for counter 0.
    for (int32_t table = 0; table < 5; ++table)
        for (uint64_t row = 0; row < 10; ++row)
        {
            (*names[table])[row] = NewString(Named("score", counter + table, static_cast<int32_t>(row)));
            (*values[table])[row] = counter + table + static_cast<int32_t>(row) + 1;
        }

    Store::NoteAText = NewString(Named("noteA", counter, 0));
    Store::NoteATime = counter;
    Store::NoteADetail = NewString(Named("detail", counter, 0));
    Store::NoteBText = NewString(Named("noteB", counter, 0));
    Store::NoteBTime = counter + 5;

    // Forty marks run past the 31-bit period, so marks 31 to 39 repeat marks 0 to 8: counter 5
    // sets marks 0, 2, 31 and 33.
    Store::UsedPhraseMarks = Marks(40, counter, 0);
    Store::UsedTextMarks = Marks(64, counter, 3);
    // Reads bits 5 to 21, so a counter below 32 leaves every mark false. FlagSetB reads bits 7 to
    // 12 and stays false below 128. FlagSetC reads bits 11 to 30 and then wraps to bit 0, so its
    // last mark follows whether the counter is odd.
    Store::FlagSetA = Marks(17, counter, 5);
    Store::FlagSetB = Marks(6, counter, 7);
    Store::FlagSetC = Marks(21, counter, 11);
    // For a counter of zero or more, exactly one of the three flags is true: counter 7 leaves
    // remainder 1 and sets OptionFlagB alone.
    Store::OptionFlagA = counter % 3 == 0;
    Store::OptionFlagB = counter % 3 == 1;
    Store::OptionFlagC = counter % 3 == 2;
    Store::InputSchemeA = counter % 4;
    Store::InputSchemeB = counter % 5;
    Store::ToggleOption = counter % 2 == 0;
    Store::StoreFlagA = counter % 2 == 1;
}

// Every group written, the run saved with the hand-off.
inline void Save()
{
    // The calls here pass only flags and no values, so Change must have filled the statics
    // beforehand.
    Store::SaveGroupA(false);
    Store::SaveScoreTables();
    Store::SaveNotes(false);
    Store::SaveRecordList(false);
    Store::SaveUsedTextMarks(false);
    Store::SaveFlagSetsAB(false);
    Store::SaveFlagSetC(false);
    Store::SaveOptionFlagA(false);
    Store::SaveOptionFlagB(false);
    Store::SaveOptionFlagC();
    Store::SaveInputSchemes();
    Store::SaveToggleOption();
    Store::SaveStoreFlagA();
    Store::Save(true, true);
}

inline std::string Text(const ScriptingString* text)
{
    return text == nullptr ? "<none>" : script_runtime::StringToUtf8(text);
}

// One digit per mark, in index order: Marks(6, 128, 7) reads "100000". A null array and one of
// length zero both give empty text, so a snapshot does not tell them apart.
inline std::string MarkText(ScriptingArrayOf<bool>* marks)
{
    std::string text;
    for (uint64_t i = 0; marks != nullptr && i < marks->length; ++i)
        text += (*marks)[i] ? '1' : '0';
    return text;
}

// Every value Change sets, one line each.
inline std::string Snapshot()
{
    std::string s;
    // Neither '/' nor a line break occurs in the texts made by Named, so the slashes between parts
    // and the line ends stay unambiguous.
    const auto line = [&s](const char* name, const std::string& value)
    { s += std::string(name) + "=" + value + "\n"; };
    const auto number = [&line](const char* name, int64_t value) { line(name, std::to_string(value)); };
    number("ScriptedStep", Store::ScriptedStep);
    line("SavedMemberName", Text(Store::SavedMemberName));
    // Members, LossStamps and the score tables are read without null checks, unlike the strings,
    // picks, history and marks, so they must be in place before a snapshot is taken.
    for (uint64_t k = 0; k < 5; ++k)
    {
        const Morrowcart::MemberRecord* m = (*Store::Members)[k];
        line("member", Text(m->Name) + "/" + std::to_string(m->Health) + "/" + std::to_string(m->Status) +
                           "/" + Text(m->ConditionText) + "/" + std::to_string(m->ConditionCountdown) + "/" +
                           std::to_string(m->RoleFlag) + "/" + std::to_string(m->SecondMeter));
    }
    line("Supply1", std::to_string(Store::Supply1));
    // These lines share the label "int", so only their position tells which value differs. The
    // flags, texts and marks below work the same way, and a value newly set in Change needs an
    // entry here to be compared.
    for (int32_t value :
         {Store::Supply2, Store::Supply3, Store::Supply5, Store::Supply9, Store::TravelLevel,
          Store::StoreIntB, Store::StoreIntC, Store::Condition, Store::EffectKind, Store::StageIndex,
          Store::SupplyFlagClears, Store::ScheduledAt, Store::ScheduledCountdown, Store::ScheduledRollC,
          Store::NoteATime, Store::NoteBTime, Store::InputSchemeA, Store::InputSchemeB})
        number("int", value);
    for (bool flag :
         {Store::Supply6Flag, Store::StoreFlagB, Store::FieldEventSeen4, Store::RunMode, Store::ScheduledFlag,
          Store::OptionFlagA, Store::OptionFlagB, Store::OptionFlagC, Store::ToggleOption, Store::StoreFlagA})
        number("flag", flag);
    for (const ScriptingString* text :
         {Store::StoreTextB, Store::StoreTextC, Store::NoteAText, Store::NoteADetail, Store::NoteBText})
        line("text", Text(text));
    for (const CategoryEntry* pick : {Store::Pick0, Store::Pick1, Store::Pick2, Store::Pick3, Store::Pick4})
        line("pick", pick == nullptr ? "<none>"
                                     : std::to_string(pick->category) + "/" + Text(pick->name) + "/" +
                                           Text(pick->text) + "/" + std::to_string(pick->frame));
    // A missing list and an empty one both give "history=". Each entry is followed by a comma,
    // including the last.
    std::string history;
    for (int32_t i = 0; Store::EntryHistory != nullptr && i < Store::EntryHistory->GetCount(); ++i)
        history += std::to_string((*Store::EntryHistory)[i]) + ",";
    line("history", history);
    for (uint64_t k = 0; k < 5; ++k)
        number("loss", (*Store::LossStamps)[k]);
    ScriptingArrayOf<ScriptingString*>* names[5] = {
        Store::ScoreNames1, Store::ScoreNames2, Store::ScoreNames3, Store::ScoreNames4, Store::ScoreNames5};
    ScriptingArrayOf<int32_t>* values[5] = {Store::ScoreValues1, Store::ScoreValues2, Store::ScoreValues3,
                                            Store::ScoreValues4, Store::ScoreValues5};
    for (int table = 0; table < 5; ++table)
        for (uint64_t row = 0; row < 10; ++row)
            line("score", Text((*names[table])[row]) + "/" + std::to_string((*values[table])[row]));
    for (ScriptingArrayOf<bool>* marks :
         {Store::UsedPhraseMarks, Store::UsedTextMarks, Store::FlagSetA, Store::FlagSetB, Store::FlagSetC})
        line("marks", MarkText(marks));
    return s;
}
} // namespace FullRun
