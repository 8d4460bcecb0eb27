/*
 * Checks how the state store's statics are filled from the persistence store, by Restore for a
 * slot's run and the groups around it and by LoadProgressMarks for marks and options. A test first
 * writes the stored texts, often gives the statics values that differ from the expected ones, runs
 * the load and then reads both the statics and the stored keys. The captured reports serve as a
 * trace of the steps that ran. Both stores are static, so what a test sets stays until something
 * overwrites it.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/ProgressTexts.h"
#include "game/screens/PhraseList.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "support/GameFixture.h"

#include <vector>

namespace
{
using Store = Morrowcart::GameStateStore;
using Persistence = Morrowcart::PersistenceStore;

class RestoreTest : public GameTest
{
protected:
    // Copies the marks so that they compare by value, length included. The array itself must
    // exist, as a null one would be read through.
    static std::vector<bool> Marks(ScriptingArrayOf<bool>* marks)
    {
        return std::vector<bool>(marks->Elements(), marks->Elements() + marks->length);
    }
    // Counts reports whose whole text is equal; a report that only contains the text is not
    // counted.
    static size_t Count(ReportCapture& reports, std::string_view text)
    {
        size_t count = 0;
        for (const ReportCapture::Report& report : reports.Reports())
            count += report.text == text ? 1 : 0;
        return count;
    }
};

// The older layout kept its texts under the bare prefix without a slot number. If both keys exist,
// the bare one wins and overwrites slot 0, as the second case shows.
TEST_F(RestoreTest, TheOlderLayoutsRunKeysMoveToSlot0)
{
    struct Case
    {
        std::optional<std::string> bare;
        std::optional<std::string> slot0;
        std::string expected;
    };
    const Case cases[] = {
        {"bare run|", std::nullopt, "bare run|"},
        {"bare run|", "slot run|", "bare run|"},
        {std::nullopt, "slot run|", "slot run|"},
    };
    for (const Case& c : cases)
    {
        // Starts the persistence store anew, so each case sets its keys on a store of its own.
        Persistence::InitializeStatics(DataFolder().Path());
        for (std::string_view prefix :
             {Morrowcart::StateTexts::kRunTextPrefix, Morrowcart::StateTexts::kScheduleTextPrefix})
        {
            // No value means that the key is not written at all, which is different from storing
            // an empty text.
            if (c.bare)
                Persistence::SetString(prefix, *c.bare);
            if (c.slot0)
                Persistence::SetString(Morrowcart::SlotKey(prefix, 0), *c.slot0);
        }
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the restore's own lines");
        Store::Restore();
        for (std::string_view prefix :
             {Morrowcart::StateTexts::kRunTextPrefix, Morrowcart::StateTexts::kScheduleTextPrefix})
        {
            // The bare key has to go: since it wins over slot 0, the next restore would otherwise
            // put the old run over a newer one.
            EXPECT_FALSE(Persistence::HasKey(prefix)) << prefix;
            EXPECT_EQ(Persistence::GetString(Morrowcart::SlotKey(prefix, 0)), c.expected) << prefix;
        }
    }
}

TEST_F(RestoreTest, WithoutTheSlotsRunTextEveryGroupIsStillRead)
{
    // A run text would set this field, so finding 7 again after the restore shows that none was
    // read.
    Store::Supply2 = 7;
    Persistence::SetString(Morrowcart::StateTexts::kNotesKey, "note|3|detail|second|4|");
    Persistence::SetString(Morrowcart::StateTexts::kScoreNamesKeys[2], "Ysolde|");
    Persistence::SetString(Morrowcart::StateTexts::kScoreValuesKeys[2], "40|");
    Persistence::SetString("SlotSummary1", "summary");
    Persistence::SetString("SaveTime1", "evening");
    Persistence::SetString("RunSchedule1", "True|");
    // Belongs to another slot and must not be picked up in place of the lacking one.
    Persistence::SetString("RunText2", "not this slot|");
    Store::LossStamps = Morrowcart::NewArray<int32_t>(5);

    ReportCapture reports;
    Store::Restore();
    // The restore reports itself before it reads anything, so its line comes first.
    EXPECT_EQ(reports.Reports().front().text, Morrowcart::StateTexts::kRestoreLog);
    EXPECT_EQ(Count(reports, Morrowcart::StateTexts::kProgressMarksLog), 1u);
    EXPECT_EQ(Count(reports, Morrowcart::StateTexts::kMarkTextsLog), 1u);
    EXPECT_EQ(Count(reports, Morrowcart::StateTexts::kNoLifecycleLog), 1u);
    // Without a progress tracker in the scene its getter logs and no goal is read.
    EXPECT_EQ(Count(reports, Morrowcart::ProgressTexts::kNoTracker), 1u);
    // The restore's own line and the four counted above make five, so no further step reported
    // anything.
    EXPECT_TRUE(reports.ExpectReportCount(5));
    EXPECT_EQ(Store::Supply2, 7);
    EXPECT_EQ(Text(Store::NoteBText), "second");
    EXPECT_EQ(Text((*Store::ScoreNames3)[0]), "Ysolde");
    EXPECT_EQ((*Store::ScoreValues3)[0], 40);
    EXPECT_EQ(Text((*Store::TextListShort)[1]), "summary");
    EXPECT_TRUE(Store::RunMode);
    EXPECT_EQ(Text(Store::StoreTextA), "evening");
}

TEST_F(RestoreTest, MarkTextsSetTheirArraysAndMissingOnesAreSavedClear)
{
    // Three digits for six marks: the rest of the array stays clear.
    Persistence::SetString(Morrowcart::StateTexts::kFlagSetBKey, "101");
    // Twenty digits for the 17 marks of FlagSetA. Only the last three are set, so an all-clear
    // array shows that the surplus is cut off.
    Persistence::SetString(Morrowcart::StateTexts::kListedEntryMarksKey, std::string(17, '0') + "111");
    // This array has no length of its own and takes that of its text, four marks.
    Persistence::SetString(Morrowcart::StateTexts::kUsedTextMarksKey, "0110");
    Persistence::SetBool(Morrowcart::StateTexts::kOptionFlagBKey, true);
    Persistence::SetInt(Morrowcart::StateTexts::kInputSchemeBKey, 2);
    // These two have no stored value and start as true, so reading false afterwards shows that the
    // load clears them.
    Store::OptionFlagC = true;
    Store::StoreFlagA = true;
    // Cleared so that the dirty state checked at the end can only come from the load, which writes
    // the texts that were not stored.
    Persistence::SetDirty(false);

    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the load's own lines");
    Store::LoadProgressMarks();
    EXPECT_EQ(Marks(Store::FlagSetB), (std::vector<bool>{true, false, true, false, false, false}));
    EXPECT_EQ(Marks(Store::FlagSetA), std::vector<bool>(17, false));
    EXPECT_EQ(Marks(Store::UsedTextMarks), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(Marks(Store::FlagSetC), std::vector<bool>(21, false));
    // Without a phrase list the used phrases are as long as their stored text: none here.
    EXPECT_TRUE(Marks(Store::UsedPhraseMarks).empty());
    EXPECT_EQ(Persistence::GetString(Morrowcart::StateTexts::kFlagSetCKey), std::string(21, '0'));
    EXPECT_EQ(Persistence::GetString(Morrowcart::StateTexts::kPhraseMarksKey), "");
    // Stored mark texts are not written again.
    EXPECT_EQ(Persistence::GetString(Morrowcart::StateTexts::kFlagSetBKey), "101");
    EXPECT_TRUE(Store::OptionFlagB);
    EXPECT_EQ(Store::InputSchemeB, 2);
    EXPECT_FALSE(Store::OptionFlagC);
    EXPECT_FALSE(Store::StoreFlagA);
    EXPECT_TRUE(Persistence::GetDirty());
}

TEST_F(RestoreTest, TheUsedPhrasesAreOneMarkPerPhraseOfTheScenesList)
{
    auto* list = script_runtime::New<Morrowcart::PhraseList>();
    list->phrases = script_runtime::New<ScriptingList<ScriptingString*>>();
    for (const char* phrase : {"a", "b", "c"})
        list->phrases->Add(S(phrase));
    Morrowcart::PhraseList::Instance = list;
    // Four digits for a list of three phrases: the list decides the length, and the last digit is
    // dropped.
    Persistence::SetString(Morrowcart::StateTexts::kPhraseMarksKey, "0101");
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the load's own lines");
    Store::LoadProgressMarks();
    // The instance is static, and the other tests here count on there being no phrase list.
    Morrowcart::PhraseList::ClearInstance();
    EXPECT_EQ(Marks(Store::UsedPhraseMarks), (std::vector<bool>{false, true, false}));
}

TEST_F(RestoreTest, WithoutMarkTextsFiveClearTextsAreSavedAndHandedOn)
{
    ReportCapture reports;
    Store::LoadProgressMarks();
    // Stops the test on a wrong count, since the lines below read the reports by index.
    ASSERT_TRUE(reports.ExpectReportCount(4));
    EXPECT_EQ(reports.Reports()[0].text, Morrowcart::StateTexts::kProgressMarksLog);
    EXPECT_EQ(reports.Reports()[1].text, Morrowcart::ProgressTexts::kNoTracker);
    EXPECT_EQ(reports.Reports()[2].text, Morrowcart::StateTexts::kMarkTextsLog);
    EXPECT_EQ(reports.Reports()[3].text, Morrowcart::StateTexts::kNoLifecycleLog);
    EXPECT_EQ(Persistence::GetString(Morrowcart::StateTexts::kPhraseMarksKey), "");
    EXPECT_EQ(Persistence::GetString(Morrowcart::StateTexts::kUsedTextMarksKey), "");
    // The saved lengths are those of the arrays: 17, 6 and 21 marks, each written as a zero.
    EXPECT_EQ(Persistence::GetString(Morrowcart::StateTexts::kListedEntryMarksKey), std::string(17, '0'));
    EXPECT_EQ(Persistence::GetString(Morrowcart::StateTexts::kFlagSetBKey), std::string(6, '0'));
    EXPECT_EQ(Persistence::GetString(Morrowcart::StateTexts::kFlagSetCKey), std::string(21, '0'));
}

// Without a stored value this option keeps what it had, here true, whereas OptionFlagC is cleared
// in the same situation.
TEST_F(RestoreTest, OptionFlagAIsReadOnlyWhenStored)
{
    for (const bool stored : {false, true})
    {
        Persistence::InitializeStatics(DataFolder().Path());
        Store::OptionFlagA = true;
        if (stored)
            Persistence::SetBool(Morrowcart::StateTexts::kOptionFlagAKey, false);
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the load's own lines");
        Store::LoadProgressMarks();
        EXPECT_EQ(Store::OptionFlagA, !stored) << stored;
    }
}

TEST_F(RestoreTest, TheRunTextOfTheSlotIsReadBack)
{
    Store::UsedTextMarks = Morrowcart::NewArray<bool>(3);
    Store::NewRun(false);
    Store::Supply2 = 31;
    (*Store::Members)[2]->Name = S("Ysolde");
    Store::Save(false, true);
    // Both values are changed after the save, so that finding the saved ones again proves they
    // came from the stored text.
    Store::Supply2 = 0;
    (*Store::Members)[2]->Name = S("");
    // Puts an older run under the bare key, which the restore moves to slot 0.
    Persistence::SetString(Morrowcart::StateTexts::kRunTextPrefix, "older run|");
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the save's and the restore's own lines");
    Store::Restore();
    EXPECT_EQ(Store::Supply2, 31);
    EXPECT_EQ(Text((*Store::Members)[2]->Name), "Ysolde");
    // The older run ends up in slot 0 without disturbing the values read back, so the run saved
    // above lies in a different slot.
    EXPECT_EQ(Persistence::GetString("RunText0"), "older run|");
}
} // namespace
