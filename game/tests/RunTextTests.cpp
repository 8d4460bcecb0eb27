/*
 * Checks that the static game state store turns a run into one text of separated tokens and reads
 * it back unchanged. FillRun puts recognizable values into the static fields, SyncAll(true) writes
 * them to the persistence store under "RunText1", and SyncAll(false) reads them from there.
 * Between the two, InitializeStatics returns the fields to their initial values, so that whatever
 * a test finds afterwards came from the text. The other tests feed in cut, extended or damaged
 * texts and count the reports, because a sync logs one line of its own.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/state/StateTexts.h"
#include "game/state/TokenText.h"
#include "support/GameFixture.h"

namespace
{
using Store = Morrowcart::GameStateStore;

class RunTextTest : public GameTest
{
protected:
    static std::string RunText()
    {
        return Morrowcart::PersistenceStore::GetString("RunText1").value_or("<missing>");
    }

    // Every field of the run text set, texts holding both separators, the escape lead and other letters.
    void FillRun()
    {
        Store::ScriptedStep = 7;
        Store::ScriptedRun = true;
        Store::SavedMemberName = S("Saved|name");
        // The records must exist before the loop below indexes them.
        Store::EnsureMembers();
        // The escape lead followed by a letter, as in "Brâm^t", must come back as those same two
        // characters and not be taken for an escape. The empty name checks that a token of no
        // length keeps its place.
        const char* names[] = {"Ysolde|a,b", "Brâm^t", "", "Oda,", "Ülf"};
        for (uint64_t k = 0; k < 5; ++k)
        {
            Morrowcart::MemberRecord* member = (*Store::Members)[k];
            member->Name = S(names[k]);
            // Runs from -5 for the first member to 35 for the last, so a negative number is
            // written as well and no two members share a value.
            member->Health = 10 * static_cast<int32_t>(k) - 5;
            member->Status = static_cast<int32_t>(k % 4);
            member->ConditionText = S("cough|" + std::to_string(k));
            member->ConditionCountdown = -static_cast<int32_t>(k);
            member->RoleFlag = k == 2;
            member->SecondMeter = 33 + static_cast<int32_t>(k);
        }
        // 0.1f has no exact binary form, and the test compares it with plain equality, so the text
        // must carry enough digits to give back the same float.
        Store::Supply1 = 0.1f;
        Store::Supply12 = -12;
        Store::Supply2 = 2;
        Store::Supply3 = 3;
        Store::Supply5Flag = false;
        Store::Supply5 = 5;
        Store::Supply6 = 6;
        Store::Supply7Flag = false;
        Store::Supply7 = 7;
        Store::Supply8 = 8;
        Store::Supply9 = 9;
        Store::TravelLevel = 2;
        Store::ConsumptionLevel = 1;
        Store::StoreIntB = 4321;
        Store::StoreIntC = 23;
        Store::StartOption = 3;
        Store::Condition = 150;
        Store::EffectKind = 4;
        Store::EffectHours = 5;
        Store::TurnState = 2;
        Store::ExtraConsumption = true;
        Store::StoreFlagC = true;
        Store::FieldEventSeen1 = true;
        Store::FieldEventSeen4 = true;
        Store::StoreTextC = S("end, of|run");
        // Pick0 stays null while Pick1 is filled, so one save covers both an absent entry and a
        // present one.
        Store::Pick1 = script_runtime::New<Morrowcart::CategoryEntry>();
        Store::Pick1->category = 1;
        Store::Pick1->name = S("Wheel|^l");
        Store::Pick1->text = S("A wheel, spare");
        Store::Pick1->frame = 4;
        Store::HoursElapsed = 77;
        Store::StoreIntE = 12;
        Store::EntryIndex = 10;
        Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
        for (int32_t id : {0, 4, 9})
            Store::EntryHistory->Add(id);
        Store::StageIndex = 3;
        Store::StoreIntA = -2;
        Store::StoreTextB = S("hub");
        Store::SupplyFlagClears = 2;
        Store::StoreIntI = 11;
        Store::StoreIntJ = -11;
    }

    // Saves, then restores into a store back at its initial values.
    std::string SaveAndRestore()
    {
        // The capture ends with this method, so a caller that saves again counts its reports from
        // zero in a capture of its own.
        ReportCapture reports;
        Store::SyncAll(true);
        const std::string saved = RunText();
        // Clears the fields but must leave the persistence store alone, since the next line reads
        // the text from there.
        Store::InitializeStatics();
        Store::SyncAll(false);
        // An ASSERT macro returns without a value, which a method returning a string can't do, so
        // a wrong count is recorded here and the test goes on.
        EXPECT_TRUE(reports.ExpectReportCount(2));
        return saved;
    }
};

TEST_F(RunTextTest, ARunSavedAndRestoredKeepsEveryValue)
{
    FillRun();
    const std::string saved = SaveAndRestore();
    // A separator inside a name or text that was written unescaped would raise this count above
    // 105.
    EXPECT_EQ(Morrowcart::SplitTokens(saved).size(), 105u);
    EXPECT_EQ(Text((*Store::Members)[0]->Name), "Ysolde|a,b");
    EXPECT_EQ(Text((*Store::Members)[1]->Name), "Brâm^t");
    EXPECT_EQ(Text((*Store::Members)[4]->ConditionText), "cough|4");
    // 33 + 3 for the member at index 3.
    EXPECT_EQ((*Store::Members)[3]->SecondMeter, 36);
    EXPECT_EQ(Store::Supply1, 0.1f);
    EXPECT_EQ(Store::Condition, 150);
    EXPECT_EQ(Store::StoreIntJ, -11);
    EXPECT_EQ(Text(Store::StoreTextC), "end, of|run");
    ASSERT_NE(Store::Pick1, nullptr);
    EXPECT_EQ(Text(Store::Pick1->name), "Wheel|^l");
    EXPECT_EQ(Text(Store::Pick1->text), "A wheel, spare");
    EXPECT_EQ(Store::Pick0, nullptr);
    // The history was filled with 0, 4 and 9, so its last entry also shows that the order
    // survived.
    EXPECT_EQ(Store::LastHistoryEntry(), 9);
    // Saved without the run controller, as the crossing and the hub save: the store's own current entry.
    EXPECT_EQ(Store::EntryIndex, 10);
    EXPECT_EQ(Store::LoadedSlot, -1);
    EXPECT_TRUE(Morrowcart::PersistenceStore::GetBool(Morrowcart::StateTexts::kScriptedRunMarkKey) ==
                Store::ScriptedRunMark);

    // Written again, the restored store gives the same text.
    ReportCapture reports;
    Store::SyncAll(true);
    // Comparing whole texts also covers the fields that have no expectation of their own above.
    EXPECT_EQ(RunText(), saved);
    ASSERT_TRUE(reports.ExpectReportCount(1));
}

TEST_F(RunTextTest, TheReadingAndWritingLogLinesDifferOnlyInTheDirection)
{
    ReportCapture reports;
    Store::SyncAll(true);
    Store::SyncAll(false);
    ASSERT_TRUE(reports.ExpectReportCount(2));
    const std::string prefix =
        std::string(Morrowcart::StateTexts::kSyncLog1) + "1" + std::string(Morrowcart::StateTexts::kSyncLog2);
    EXPECT_EQ(reports.Reports()[0].text, prefix + "True");
    EXPECT_EQ(reports.Reports()[1].text, prefix + "False");
}

TEST_F(RunTextTest, ShorterAndLongerRunTexts)
{
    FillRun();
    // Differs from the 5 set before each read below, so a stored 0 can be told from a field that
    // was left alone.
    Store::EntryIndex = 0;
    {
        ReportCapture reports;
        Store::SyncAll(true);
        ASSERT_TRUE(reports.ExpectReportCount(1));
    }
    const std::string full = RunText();
    const std::vector<std::string_view> tokens = Morrowcart::SplitTokens(full);
    // Rebuilds a text from its leading tokens. The tokens are appended as they were split, so the
    // part that is kept reads as it did in the full text.
    const auto firstTokens = [&](size_t count)
    {
        std::string text;
        for (size_t i = 0; i < count; ++i)
            Morrowcart::AppendToken(text, tokens[i]);
        return text;
    };
    // The boundary lies between 93 and 94 tokens: with 94 the entry index is read as 0, with 93 it
    // keeps its preset 5. The history and StoreIntJ need more than 94, and whatever follows token
    // 104 is ignored.
    struct Case
    {
        const char* name;
        std::string text;
        bool historyRestored;
        int32_t loadedSlot;
        int32_t storeIntJ;
    } cases[] = {
        {"94 tokens", firstTokens(94), false, -1, 0},
        {"93 tokens", firstTokens(93), false, 1, 0},
        {"tokens after 104", full + "junk|99|tail", true, -1, -11},
    };
    for (const Case& c : cases)
    {
        Store::InitializeStatics();
        Store::EntryIndex = 5;
        Morrowcart::PersistenceStore::SetString("RunText1", c.text);
        ReportCapture reports;
        Store::SyncAll(false);
        // The single report is the sync's own log line, so a short or overlong text is accepted
        // without a warning.
        ASSERT_TRUE(reports.ExpectReportCount(1)) << c.name;
        EXPECT_EQ(Store::EntryIndex, c.text == firstTokens(93) ? 5 : 0) << c.name;
        EXPECT_EQ(Store::EntryHistory != nullptr, c.historyRestored) << c.name;
        EXPECT_EQ(Store::LoadedSlot, c.loadedSlot) << c.name;
        EXPECT_EQ(Store::StoreIntJ, c.storeIntJ) << c.name;
        // Expected in all three cases, so this value lies within the first 93 tokens.
        EXPECT_EQ(Store::StoreIntE, 12) << c.name;
    }
}

TEST_F(RunTextTest, ACorruptedTokenIsRefusedAndNoFieldChanges)
{
    FillRun();
    {
        ReportCapture reports;
        Store::SyncAll(true);
        ASSERT_TRUE(reports.ExpectReportCount(1));
    }
    const std::string saved = RunText();
    const std::vector<std::string_view> tokens = Morrowcart::SplitTokens(saved);
    struct Case
    {
        size_t token;
        std::string text;
        // The type tag that the refusal must name for the token at this position.
        std::string_view kind;
    } cases[] = {{50, "x50", Morrowcart::StateTexts::kIntTag},
                 {1, "yes", Morrowcart::StateTexts::kBoolTag},
                 {33, "0,1", Morrowcart::StateTexts::kFloatTag},
                 {3, "bad^", Morrowcart::StateTexts::kStringTag}};
    // Each damaged text differs from the saved one in a single token: a letter before a number, a
    // word that is no flag, a comma as decimal mark, and an escape lead with nothing after it.
    for (const Case& c : cases)
    {
        std::string damaged;
        for (size_t i = 0; i < tokens.size(); ++i)
            Morrowcart::AppendToken(damaged, i == c.token ? std::string_view(c.text) : tokens[i]);
        Store::InitializeStatics();
        // Neither the saved 150 nor a value the damaged text could supply, so finding 64 again
        // proves that the field was not written.
        Store::Condition = 64;
        Morrowcart::PersistenceStore::SetString("RunText1", damaged);
        ReportCapture reports;
        Store::SyncAll(false);
        // The sync's log line comes first and the refusal second.
        ASSERT_TRUE(reports.ExpectReportCount(2)) << c.token;
        EXPECT_EQ(reports.Reports()[1].text,
                  "RunText1" + std::string(Morrowcart::StateTexts::kBadTokenLog1) + std::to_string(c.token) +
                      std::string(Morrowcart::StateTexts::kBadTokenLog2) + std::string(c.kind));
        EXPECT_EQ(Store::Condition, 64);
        // The saved step was 7. A reader that stored values while still parsing would leave such
        // early fields changed when it met the bad token.
        EXPECT_EQ(Store::ScriptedStep, 0);
        EXPECT_EQ(Text((*Store::Members)[0]->Name), "");
        EXPECT_EQ(Store::EntryHistory, nullptr);
    }
}

TEST_F(RunTextTest, WithoutARunControllerTheRouteIsNotRebuilt)
{
    Store::LoadedSlot = 1;
    ReportCapture reports;
    Store::RebuildRouteProgress();
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, Morrowcart::StateTexts::kNoRunControllerError);
    // The slot is still pending after the refusal, so the missing controller does not use it up.
    EXPECT_EQ(Store::LoadedSlot, 1);
}

TEST_F(RunTextTest, SaveWritesTheRunAndHandsOnOnlyWhenAsked)
{
    ReportCapture reports;
    Store::Save(false, true);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_TRUE(Morrowcart::PersistenceStore::HasKey("RunText1"));
    EXPECT_EQ(Morrowcart::PersistenceStore::GetInt(Morrowcart::StateTexts::kSavePresentKey), 1);
    Store::Save(true, true);
    // The capture counts on from the first save: one more sync line, then the message that there
    // is no lifecycle to hand on to.
    ASSERT_TRUE(reports.ExpectReportCount(3));
    EXPECT_EQ(reports.Reports()[2].text, Morrowcart::StateTexts::kNoLifecycleLog);
}
} // namespace
