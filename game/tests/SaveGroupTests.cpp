/*
 * Checks that groups of the game's static state survive a trip through the key-value store as
 * text. The tests fill fields of the state store, call a saver, compare the raw text under its
 * key, reset the statics and load again. Tokens end with a bar and are escaped one by one, so a
 * bar inside a name cannot split a row. A token that does not parse refuses its whole group, and
 * the fields then keep the values they had. Because the fields are static and the savers and
 * loaders share them, the order of save, reset and load matters in each test.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/FlowTexts.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/StateTexts.h"
#include "game/state/TokenText.h"
#include "support/GameFixture.h"

namespace
{
using Store = Morrowcart::GameStateStore;
using Persistence = Morrowcart::PersistenceStore;

class SaveGroupTest : public GameTest
{
};

TEST_F(SaveGroupTest, TokenTextsKeepBothSeparatorsOut)
{
    // The inputs mix plain text, both separators and the escape sign itself. "^t" matters because
    // it is also what a bar turns into, so a literal caret must be escaped too or it would come
    // back as a bar.
    for (const std::string text : {"", "a|b", "a,b", "^", "^t", "^^l|,", "Brâm"})
    {
        const std::string escaped = Morrowcart::EscapeToken(text);
        EXPECT_EQ(escaped.find('|'), std::string::npos) << text;
        EXPECT_EQ(escaped.find(','), std::string::npos) << text;
        std::string back;
        EXPECT_TRUE(Morrowcart::UnescapeToken(escaped, back)) << text;
        EXPECT_EQ(back, text);
    }
    std::string back;
    // Malformed input is refused rather than passed through: here the escape sign ends the text
    // with nothing after it, and in the next line it is followed by a letter that is no known
    // escape.
    EXPECT_FALSE(Morrowcart::UnescapeToken("end^", back));
    EXPECT_FALSE(Morrowcart::UnescapeToken("^x", back));
}

TEST_F(SaveGroupTest, ScoreTablesRoundTripWithPlaceholders)
{
    ReportCapture reports;
    // Ignored reports are still recorded, which lets the end of the test read this one through
    // Reports().
    reports.Ignore("ScoreValues4 refused: token 1 is not a valid System.Int32",
                   "the refused table, read below");
    reports.Ignore(std::string(Morrowcart::StateTexts::kNoLifecycleLog),
                   "the score save hands the store over");
    Store::EnsureScoreTables();
    (*Store::ScoreNames2)[0] = S("Ysolde|one");
    (*Store::ScoreValues2)[0] = 90;
    (*Store::ScoreNames2)[1] = S("gone");
    (*Store::ScoreValues2)[1] = 0;
    // Row 1 has a name but the value 0, so it is written as the placeholder pair "-" and 0, just
    // like the unused rows. The key arrays count from 0 while the tables count from 1: index 1
    // belongs to ScoreNames2.
    Store::SaveScoreTables();
    EXPECT_EQ(Persistence::GetString(Morrowcart::StateTexts::kScoreNamesKeys[1]),
              "Ysolde^tone|-|-|-|-|-|-|-|-|-|");
    EXPECT_EQ(Persistence::GetString(Morrowcart::StateTexts::kScoreValuesKeys[1]), "90|0|0|0|0|0|0|0|0|0|");

    // Resetting the statics between save and load makes the values checked below come from the
    // stored text, not from memory.
    Store::InitializeStatics();
    Store::LoadGroupB();
    EXPECT_EQ(Text((*Store::ScoreNames2)[0]), "Ysolde|one");
    EXPECT_EQ((*Store::ScoreValues2)[0], 90);
    EXPECT_EQ(Text((*Store::ScoreNames2)[1]), "-");
    for (uint64_t row = 1; row < 10; ++row)
        EXPECT_EQ((*Store::ScoreValues2)[row], 0) << row;

    // More than ten tokens: the rest is ignored; a value that does not parse refuses the table.
    Persistence::SetString(Morrowcart::StateTexts::kScoreValuesKeys[2], "1|2|3|4|5|6|7|8|9|10|11|12|");
    // The first token is valid and the second is not. If tokens were applied as they parsed, row 0
    // would become 5; the 3 set below shows whether the table was left alone.
    Persistence::SetString(Morrowcart::StateTexts::kScoreValuesKeys[3], "5|x|");
    (*Store::ScoreValues4)[0] = 3;
    Store::LoadGroupB();
    // The tenth token lands in the last row, index 9; the tokens 11 and 12 have no row to go to.
    EXPECT_EQ((*Store::ScoreValues3)[9], 10);
    EXPECT_EQ((*Store::ScoreValues4)[0], 3);
    // Token positions in the report count from 0, so "x" in "5|x|" is token 1.
    EXPECT_EQ(reports.Reports().back().text, std::string(Morrowcart::StateTexts::kScoreValuesKeys[3]) +
                                                 std::string(Morrowcart::StateTexts::kBadTokenLog1) + "1" +
                                                 std::string(Morrowcart::StateTexts::kBadTokenLog2) +
                                                 std::string(Morrowcart::StateTexts::kIntTag));
}

TEST_F(SaveGroupTest, ScoreListsForMerging)
{
    using Entry = Store::ScoreEntry;
    // Entry b is dropped for its value 0 and d because the value list ends before it, leaving a
    // and c in their old order.
    EXPECT_EQ(Store::ParseScoreList("a|b|c|d|", "5|0|7|"), (std::vector<Entry>{{"a", 5}, {"c", 7}}));
    EXPECT_EQ(Store::ParseScoreList("a|", ""), std::vector<Entry>{});
    std::string names;
    std::string values;
    // The count pads as well as limits: three entries with a count of 5 give two placeholder rows,
    // and a count of 0 writes nothing even though an entry is passed.
    Store::FormatScoreList({{"a|1", 9}, {"b", 8}, {"c", 7}}, 5, names, values);
    EXPECT_EQ(names, "a^t1|b|c|-|-|");
    EXPECT_EQ(values, "9|8|7|0|0|");
    Store::FormatScoreList({{"a", 9}}, 0, names, values);
    EXPECT_EQ(names, "");
    EXPECT_EQ(values, "");
}

TEST_F(SaveGroupTest, NotesAndTheSchedulingGroupRoundTripAndRefuseABadToken)
{
    ReportCapture reports;
    reports.Ignore("Notes refused: token 4 is not a valid System.Int32", "the refused notes");
    reports.Ignore("RunSchedule1 refused: token 14 is not a valid System.Boolean", "the refused schedule");
    reports.Ignore(std::string(Morrowcart::StateTexts::kNoLifecycleLog), "savers hand the store over");
    Store::NoteAText = S("camp|fire");
    Store::NoteATime = 300;
    Store::NoteADetail = S("two, three");
    Store::NoteBTime = -4;
    Store::SaveNotes(true);
    Store::RunMode = true;
    Store::ScheduledAt = 900;
    Store::LossStamps = static_cast<ScriptingArrayOf<int32_t>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<int32_t>(), 5));
    (*Store::LossStamps)[3] = 77;
    Store::ScheduledRollC = 7;
    Store::ScheduledFlagB = true;
    Store::ScheduledObject = S("river|ford");
    Store::SaveGroupA(false);
    // Token positions from 0 help when changing the format: 900 is token 2, element 3 of
    // LossStamps is token 8, ScheduledRollC is token 13 and ScheduledFlagB is token 14.
    EXPECT_EQ(Persistence::GetString("RunSchedule1"),
              "True|False|900|~|0|0|0|0|77|0|0|0|0|7|True|river^tford|");

    Store::InitializeStatics();
    // The load gets a new array without the 77, so finding it in element 3 afterwards proves it
    // was read from the text.
    Store::LossStamps = static_cast<ScriptingArrayOf<int32_t>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<int32_t>(), 5));
    Store::LoadNotes();
    Store::LoadGroupA();
    EXPECT_EQ(Text(Store::NoteAText), "camp|fire");
    EXPECT_EQ(Store::NoteATime, 300);
    EXPECT_EQ(Text(Store::NoteADetail), "two, three");
    EXPECT_EQ(Text(Store::NoteBText), "");
    EXPECT_EQ(Store::NoteBTime, -4);
    EXPECT_TRUE(Store::RunMode);
    EXPECT_EQ(Store::ScheduledAt, 900);
    EXPECT_EQ((*Store::LossStamps)[3], 77);
    EXPECT_EQ(Store::ScheduledRollC, 7);
    EXPECT_TRUE(Store::ScheduledFlagB);
    EXPECT_EQ(Text(static_cast<ScriptingString*>(Store::ScheduledObject)), "river|ford");

    // Both texts are valid up to the named token and carry values unlike those in memory, so a
    // partial load would show as "a" in NoteAText or 5 in ScheduledAt.
    struct Case
    {
        const char* key;
        const char* text;
        size_t token;
        std::string_view kind;
    } cases[] = {{"Notes", "a|1|b|c|x|", 4, Morrowcart::StateTexts::kIntTag},
                 {"RunSchedule1", "False|False|5|~|0|1|2|3|4|5|6|7|8|9|maybe|x|", 14,
                  Morrowcart::StateTexts::kBoolTag}};
    for (const Case& c : cases)
    {
        // The bad texts stay stored from pass to pass, so the order counts. In the first pass the
        // schedule is still good and the notes report stays last. In the second both are refused,
        // and LoadGroupA runs after LoadNotes, so the schedule's report is last.
        Persistence::SetString(c.key, c.text);
        Store::LoadNotes();
        Store::LoadGroupA();
        EXPECT_EQ(reports.Reports().back().text,
                  std::string(c.key) + std::string(Morrowcart::StateTexts::kBadTokenLog1) +
                      std::to_string(c.token) + std::string(Morrowcart::StateTexts::kBadTokenLog2) +
                      std::string(c.kind));
        EXPECT_EQ(Text(Store::NoteAText), "camp|fire");
        EXPECT_EQ(Store::ScheduledAt, 900);
        EXPECT_TRUE(Store::RunMode);
    }
}

TEST_F(SaveGroupTest, GroupEdgeCases)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
    reports.Ignore(std::string(Morrowcart::StateTexts::kNoLifecycleLog), "savers hand the store over");
    reports.Ignore(std::string(Morrowcart::StateTexts::kSyncLog1), "the run's saves log their direction");

    // Without its key the scheduling group changes nothing.
    Store::ScheduledAt = 3;
    Store::LoadGroupA();
    EXPECT_EQ(Store::ScheduledAt, 3);

    // Volumes: a fresh store writes 1.0 three times; with volume 1 alone the others get 0.0. Without a sound
    // player to hand them to, the load ends in the null-reference error after the writes.
    reports.Ignore(std::string(Morrowcart::FlowTexts::kNoSoundPlayer), "no scene holds a sound player here");
    EXPECT_EQ(RaisedBy([] { Store::LoadVolumes(true); }), "System.NullReferenceException");
    for (std::string_view key : Morrowcart::StateTexts::kVolumeKeys)
        EXPECT_EQ(Persistence::GetFloat(key), 1.0f) << key;
    Persistence::DeleteAll();
    // Volume 1 being present is what separates this case from a fresh store: the missing two
    // become 0.0 instead of 1.0.
    Persistence::SetFloat(Morrowcart::StateTexts::kVolumeKeys[0], 0.5f);
    EXPECT_EQ(RaisedBy([] { Store::LoadVolumes(false); }), "System.NullReferenceException");
    EXPECT_EQ(Persistence::GetFloat(Morrowcart::StateTexts::kVolumeKeys[0]), 0.5f);
    EXPECT_EQ(Persistence::GetFloat(Morrowcart::StateTexts::kVolumeKeys[1]), 0.0f);
    EXPECT_EQ(Persistence::GetFloat(Morrowcart::StateTexts::kVolumeKeys[2]), 0.0f);

    // A saved scripted run: false before any save, then as the mark was at the save.
    EXPECT_FALSE(Store::HasSavedScriptedRun());
    // This save is made with the mark unset, so the answer must follow the stored mark and not the
    // mere presence of a save.
    Store::Save(false, true);
    EXPECT_FALSE(Store::HasSavedScriptedRun());
    Store::ScriptedRunMark = true;
    Store::Save(false, true);
    EXPECT_TRUE(Store::HasSavedScriptedRun());
    EXPECT_EQ(reports.Reports().back().text,
              "1" + std::string(Morrowcart::StateTexts::kScriptedRunCheckLog) + "True");

    // Slot summaries and the time of the last save.
    Persistence::SetString("SlotSummary2", "day 3");
    // The number in the key is the list index, and an index without a key gives null rather than
    // an empty text.
    Store::LoadTextListShort();
    EXPECT_EQ((*Store::TextListShort)[0], nullptr);
    EXPECT_EQ(Text((*Store::TextListShort)[2]), "day 3");
    // Each save wrote the platform's time text of the moment, in the save's date form.
    EXPECT_TRUE(Morrowcart::ParseHeaderDate(Persistence::GetString("SaveTime1").value_or("")).has_value());
    // A missing key leaves the field as it is; a present one is copied in as it stands.
    Persistence::DeleteKey("SaveTime1");
    Store::StoreTextA = S("kept");
    Store::LoadTimeText();
    EXPECT_EQ(Text(Store::StoreTextA), "kept");
    Persistence::SetString("SaveTime1", "12:00");
    Store::LoadTimeText();
    EXPECT_EQ(Text(Store::StoreTextA), "12:00");

    // Mark texts need their arrays.
    EXPECT_EQ(RaisedBy([] { Store::SaveFlagSetC(false); }), "System.NullReferenceException");
    Store::FlagSetC = static_cast<ScriptingArrayOf<bool>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<bool>(), 3));
    (*Store::FlagSetC)[1] = true;
    // One character per element, in index order: false, true, false gives "010".
    Store::SaveFlagSetC(false);
    EXPECT_EQ(Persistence::GetString(Morrowcart::StateTexts::kFlagSetCKey), "010");

    Store::SetSavedSwitch(true);
    EXPECT_TRUE(Store::GetSavedSwitch());
    EXPECT_FALSE(Store::ReturnFalse());
}
} // namespace
