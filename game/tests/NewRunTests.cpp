/*
 * Checks what starting a run resets, what it keeps and what it writes under the keys of the
 * current slot. The tests put old values into the store's static state and into persistence, start
 * a normal or a scripted run, and read both back. Slot keys end in the slot's number, which is how
 * deleting one slot leaves the others alone. The text marks must be allocated before they are
 * cleared, so the fixture sets them up for every test.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/state/StateTexts.h"
#include "support/GameFixture.h"
#include "support/HandOffs.h"

namespace
{
using Store = Morrowcart::GameStateStore;
using Persistence = Morrowcart::PersistenceStore;

class NewRunTest : public GameTest
{
protected:
    // Four marks make the indexes 1 and 2 used below valid and give the stored text its four
    // digits.
    void SetUp() override
    {
        GameTest::SetUp();
        Store::UsedTextMarks = static_cast<ScriptingArrayOf<bool>*>(
            script_runtime::AllocateArray(script_runtime::ClassOf<bool>(), 4));
    }
};

TEST_F(NewRunTest, ANewRunResetsTheRunAndWritesItIntoTheSlot)
{
    // The member entries have to exist before the first one can be given a name.
    Store::EnsureMembers();
    (*Store::Members)[0]->Name = S("old");
    Store::Supply2 = 40;
    Store::Condition = 3;
    Store::StoreFlagA = true;
    Store::StoreTextC = S("kept");
    Store::ScriptedRunMark = true;
    Store::Pick3 = script_runtime::New<Morrowcart::CategoryEntry>();
    Store::Pick3->name = S("pick");
    (*Store::UsedTextMarks)[1] = true;
    // Both keys end in 1, the slot the run is expected to use, so the run has to replace these
    // texts.
    Persistence::SetString("RunText1", "old run|");
    Persistence::SetString("SlotTextA1", "play text");

    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
    Store::NewRun(false);
    EXPECT_EQ(HandOffs(reports), 0u);
    // The first step logged is the deletion of the old run text; the new one is written after it.
    EXPECT_EQ(reports.Reports()[0].text, std::string(Morrowcart::StateTexts::kDeletingKeyLog) + "RunText1");
    for (uint64_t k = 0; k < 5; ++k)
    {
        ASSERT_NE((*Store::Members)[k], nullptr) << k;
        EXPECT_EQ(Text((*Store::Members)[k]->Name), "") << k;
        EXPECT_EQ((*Store::Members)[k]->Health, 100) << k;
    }
    EXPECT_EQ(Store::Supply2, 0);
    EXPECT_EQ(Store::Condition, 100);
    EXPECT_EQ(Store::StoreIntC, 12);
    EXPECT_EQ(Store::TravelLevel, 1);
    EXPECT_EQ(Store::Pick3, nullptr);
    // This flag and the text below it outlive the reset, unlike the supplies, condition and pick
    // above.
    EXPECT_TRUE(Store::StoreFlagA);
    EXPECT_EQ(Text(Store::StoreTextC), "kept");
    EXPECT_EQ(Store::StoreIntD, 1);
    ASSERT_NE(Store::LossStamps, nullptr);
    for (uint64_t i = 0; i < 5; ++i)
        EXPECT_EQ((*Store::LossStamps)[i], -1);
    EXPECT_EQ(Persistence::GetString("SlotTextA1"), "");
    EXPECT_TRUE(Persistence::HasKey("RunSchedule1"));
    EXPECT_NE(Persistence::GetString("RunText1"), "old run|");
    EXPECT_FALSE(Persistence::GetBool(Morrowcart::StateTexts::kScriptedRunMarkKey));
    // One digit per mark in index order: only index 1 of four is set, hence "0100". The new run
    // keeps the marks.
    EXPECT_EQ(Persistence::GetString(Morrowcart::StateTexts::kUsedTextMarksKey), "0100");

    // Only the argument differs from the first call; with true the run hands on, with false it did
    // not.
    Store::NewRun(true);
    EXPECT_EQ(HandOffs(reports), 1u);
}

TEST_F(NewRunTest, TheScriptedRunHandsOnOnce)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
    Store::StartScriptedRun();
    EXPECT_EQ(HandOffs(reports), 1u);
    EXPECT_TRUE(Store::ScriptedRun);
    EXPECT_EQ(Store::ScriptedStep, 1);
    EXPECT_TRUE(Store::StoreFlagB && Store::StoreFlagC && Store::StoreFlagD);
    EXPECT_TRUE(Store::HasSavedScriptedRun());
    // The last line logged joins the step, 1, the fixed text and the result of the check for a
    // saved scripted run.
    EXPECT_EQ(reports.Reports().back().text,
              "1" + std::string(Morrowcart::StateTexts::kScriptedRunCheckLog) + "True");
}

TEST_F(NewRunTest, SlotKeysAreDeletedForTheirSlotOnly)
{
    for (const char* key :
         {"RunText1", "RunSchedule1", "SlotTextA1", "RunText2", "RunSchedule2", "SlotTextB2"})
        Persistence::SetString(key, "x");
    Persistence::SetDirty(false);
    Store::DeleteSlotKeys(2);
    for (const char* key : {"RunText2", "RunSchedule2", "SlotTextB2"})
        EXPECT_FALSE(Persistence::HasKey(key)) << key;
    for (const char* key : {"RunText1", "RunSchedule1", "SlotTextA1"})
        EXPECT_TRUE(Persistence::HasKey(key)) << key;
    Persistence::SetDirty(false);
    // No key was set for slot 3, yet the call still marks persistence as dirty.
    Store::DeleteSlotKeys(3);
    EXPECT_TRUE(Persistence::GetDirty());

    (*Store::UsedTextMarks)[2] = true;
    Store::ClearUsedTextMarks();
    EXPECT_FALSE((*Store::UsedTextMarks)[2]);
    // Clearing needs an array: with null it raises instead of doing nothing.
    Store::UsedTextMarks = nullptr;
    EXPECT_EQ(RaisedBy([] { Store::ClearUsedTextMarks(); }), "System.NullReferenceException");
}
} // namespace
