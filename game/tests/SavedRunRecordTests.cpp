/*
 * Reads saved runs back from text: a run text whose fields end in "|" and a second, companion text
 * fill a DelimitedRecord, where a field's position decides its type and target. One test lets the
 * store write both texts and compares the record with the store; the others build run texts with
 * RunTextOf and empty, spoil or replace single fields. A failed read shows in the static
 * LastReadFailed flag, while the record keeps what was read. The last two tests cover the
 * leaderboard window, its clamped first entry and its page requests.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/services/DelimitedRecord.h"
#include "game/services/LeaderboardWindow.h"
#include "game/services/ServiceTexts.h"
#include "game/state/CategoryEntry.h"
#include "game/state/MemberRecord.h"
#include "support/FullRun.h"
#include "support/GameFixture.h"
#include "support/LifecycleFixture.h"

#include <gmock/gmock.h>

#include <limits>
#include <string>

namespace
{
using Store = Morrowcart::GameStateStore;
using ::testing::ElementsAre;

// A run text of the given number of fields, each valid for its position: integers count up from 1000, flags
// are true, the float 2.5 and texts "t<position>".
std::string RunTextOf(size_t fields)
{
    std::string text;
    for (size_t position = 0; position < fields; ++position)
    {
        // Positions 3 to 32 are five members of six fields each, so position 27 is field 0 of
        // member 4. Outside that block the field number is 6, which a remainder of 6 can't be, so
        // the comparisons below don't match there.
        const bool member = position >= 3 && position < 33;
        const size_t memberField = member ? (position - 3) % 6 : 6;
        // Positions 65 to 84 are five picks of four fields each, with 4 as the number outside
        // them. Fields 1 and 2 are texts: position 70 gives (70 - 65) % 4 = 1, the first text of
        // pick 1.
        const bool pick = position >= 65 && position < 85;
        const size_t pickField = pick ? (position - 65) % 4 : 4;
        if (position == 2 || position == 64 || position == 100 || position == 101 || memberField == 0 ||
            memberField == 3 || pickField == 1 || pickField == 2)
            text += "t" + std::to_string(position);
        else if (position == 1 || position == 37 || position == 39 || position == 41 ||
                 (position >= 57 && position <= 63) || (position >= 97 && position <= 99) || memberField == 5)
            text += " TRUE ";
        else if (position == 33)
            text += "2.5";
        else if (position == 54 || position == 56 || position == 86 || position == 94)
            text += "not read";
        else
            text += std::to_string(1000 + position);
        // The separator closes the last field too, so the text of n fields is the beginning of the
        // text of n + 1 fields. The summary test relies on this to cut out single fields.
        text += "|";
    }
    return text;
}

class SavedRunRecordTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Morrowcart::DelimitedRecord::InitializeStatics();
    }
    // Leaving out the second text passes an empty string, not null; the null cases call
    // NewDelimitedRecord themselves.
    static Morrowcart::DelimitedRecord* Read(const std::string& first, const std::string& second = "")
    {
        return Morrowcart::NewDelimitedRecord(S(first), S(second));
    }
    static std::string Summary(Morrowcart::DelimitedRecord* record) { return Text(record->SummaryText()); }
};

TEST_F(SavedRunRecordTest, TheStoresRunTextAndScheduleReadBackIntoTheRecord)
{
    FullRun::StartStore();
    Store::StoreIntD = 1;
    FullRun::Change(6);
    {
        // The saves write log lines, so they get a capture of their own. The one opened after this
        // block then sees reports from reading alone.
        ReportCapture reports;
        Store::SyncAll(true);
        Store::SaveGroupA(false);
        reports.IgnoreMode(kReportScriptLog, "the saves log their steps");
    }
    ReportCapture reports;
    Morrowcart::DelimitedRecord* record =
        Read(Morrowcart::PersistenceStore::GetString("RunText1").value(),
             Morrowcart::PersistenceStore::GetString("RunSchedule1").value());
    reports.ExpectNoReports();
    EXPECT_FALSE(Morrowcart::DelimitedRecord::LastReadFailed);
    EXPECT_EQ(record->headerInt, Store::ScriptedStep);
    EXPECT_EQ(Text(record->headerText), Text(Store::SavedMemberName));
    for (uint64_t k = 0; k < 5; ++k)
    {
        const Morrowcart::MemberRecord* saved = (*Store::Members)[k];
        const Morrowcart::MemberRecord* read = (*record->members)[k];
        EXPECT_EQ(Text(read->Name), Text(saved->Name));
        EXPECT_EQ(read->Health, saved->Health);
        EXPECT_EQ(read->Status, saved->Status);
        EXPECT_EQ(Text(read->ConditionText), Text(saved->ConditionText));
        EXPECT_EQ(read->ConditionCountdown, saved->ConditionCountdown);
        EXPECT_EQ(read->RoleFlag, saved->RoleFlag);
        EXPECT_EQ(read->SecondMeter, saved->SecondMeter);
        // These stamps come from the second text, one for each member, unlike the member fields
        // above.
        EXPECT_EQ((*record->companionList)[k], (*Store::LossStamps)[k]);
    }
    EXPECT_EQ(record->value33, Store::Supply1);
    // The value arrays are indexed by position in the run text, not packed by type, so entry 47 is
    // the field behind the 47th separator.
    EXPECT_EQ((*record->intValues)[47], Store::StoreIntB);
    EXPECT_EQ((*record->intValues)[49], Store::StartOption);
    EXPECT_EQ((*record->intValues)[85], Store::HoursElapsed);
    EXPECT_EQ((*record->flagValues)[57], Store::ExtraConsumption);
    EXPECT_EQ(Text((*record->textValues)[64]), Text(Store::StoreTextC));
    EXPECT_EQ(Text((*record->textValues)[100]), Text(Store::StoreTextB));
    EXPECT_EQ(Text((*record->picks)[3]->name), Text(Store::Pick3->name));
    EXPECT_EQ(Text((*record->picks)[3]->text), Text(Store::Pick3->text));
    EXPECT_EQ((*record->picks)[3]->frame, Store::Pick3->frame);
    EXPECT_EQ(record->companionFlag1, Store::RunMode);
    EXPECT_EQ(record->companionInt, Store::ScheduledAt);
    EXPECT_EQ((*record->companionInts)[0], Store::ScheduledCountdown);
    EXPECT_EQ((*record->companionInts)[3], Store::ScheduledRollC);
}

TEST_F(SavedRunRecordTest, EveryFieldEndsWithTheSeparatorAndTheIgnoredPositionsAreSkipped)
{
    // 101 fields reach value 100; the 102nd fills value 101; a last field without its separator is not read.
    Morrowcart::DelimitedRecord* upTo100 = Read(RunTextOf(101) + "t101");
    EXPECT_FALSE(Morrowcart::DelimitedRecord::LastReadFailed);
    EXPECT_EQ(Text((*upTo100->textValues)[100]), "t100");
    EXPECT_EQ((*upTo100->textValues)[101], nullptr);
    Morrowcart::DelimitedRecord* upTo101 = Read(RunTextOf(102));
    EXPECT_EQ(Text((*upTo101->textValues)[101]), "t101");
    // The ignored fields hold texts that are no numbers; no position is shifted by them.
    EXPECT_EQ(upTo101->headerInt, 1000);
    EXPECT_TRUE(upTo101->headerFlag);
    EXPECT_EQ(upTo101->value33, 2.5f);
    EXPECT_EQ((*upTo101->intValues)[53], 1053);
    // Position 55 holds 1055 in this text, yet its entry here stays 0: the field is not stored in
    // intValues.
    EXPECT_EQ((*upTo101->intValues)[55], 0);
    EXPECT_TRUE((*upTo101->flagValues)[57]);
    EXPECT_EQ((*upTo101->intValues)[85], 1085);
    // 1091 is the number at position 91, so this meter is read from far behind the six-field
    // member block, which ends at position 32.
    EXPECT_EQ((*upTo101->members)[4]->SecondMeter, 1091);
    EXPECT_EQ((*upTo101->intValues)[95], 1095);
    // Pick 4 starts at 65 + 4 * 4 = 81 and its frame is the last of its four fields, position 84.
    EXPECT_EQ((*(*upTo101->picks)[4]).frame, 1084);
}

TEST_F(SavedRunRecordTest, PicksWithoutAFirstTextBecomeNone)
{
    std::string text = RunTextOf(102);
    // Pick 1's first text (position 70) emptied; a text of 70 fields leaves picks 2 to 4 unread.
    const size_t start = [&]
    {
        // Each step moves past one separator, so after 70 steps the index is at the first
        // character of position 70.
        size_t at = 0;
        for (int field = 0; field < 70; ++field)
            at = text.find('|', at) + 1;
        return at;
    }();
    // The field is emptied but its separator stays; removing both would shift all later positions
    // by one.
    text.erase(start, text.find('|', start) - start);
    Morrowcart::DelimitedRecord* record = Read(text);
    EXPECT_NE((*record->picks)[0], nullptr);
    EXPECT_EQ((*record->picks)[1], nullptr);
    // Seventy fields end at position 69, one before pick 1's first text, while pick 0 at positions
    // 65 to 68 is complete.
    Morrowcart::DelimitedRecord* shortRecord = Read(RunTextOf(70));
    EXPECT_NE((*shortRecord->picks)[0], nullptr);
    for (uint64_t pick = 1; pick < 5; ++pick)
        EXPECT_EQ((*shortRecord->picks)[pick], nullptr);
}

TEST_F(SavedRunRecordTest, AFieldThatDoesNotReadStopsThereAndKeepsWhatWasRead)
{
    std::string text = RunTextOf(102);
    const size_t at40 = [&]
    {
        size_t at = 0;
        for (int field = 0; field < 40; ++field)
            at = text.find('|', at) + 1;
        return at;
    }();
    text.replace(at40, text.find('|', at40) - at40, "12x");
    ReportCapture reports;
    // The companion holds True, so the flag that stays false below shows that the companion was
    // not read.
    Morrowcart::DelimitedRecord* record = Read(text, "True|");
    EXPECT_THAT(reports.Reports(),
                ElementsAre(testing::Field(&ReportCapture::Report::text,
                                           std::string(Morrowcart::ServiceTexts::kRecordReadError))));
    EXPECT_TRUE(Morrowcart::DelimitedRecord::LastReadFailed);
    // Position 38 was stored before the bad field at 40; position 42 lies behind it and keeps its
    // starting value.
    EXPECT_EQ((*record->intValues)[38], 1038);
    EXPECT_EQ((*record->intValues)[40], 0);
    EXPECT_EQ((*record->intValues)[42], 0);
    // Reading stopped before the picks were looked at and before the companion.
    EXPECT_NE((*record->picks)[0], nullptr);
    EXPECT_FALSE(record->companionFlag1);
    EXPECT_EQ((*record->companionList)[0], -1);

    // The next record starts without the flag; a missing companion is no failure, a missing run text is.
    Read(RunTextOf(102));
    EXPECT_FALSE(Morrowcart::DelimitedRecord::LastReadFailed);
    Morrowcart::NewDelimitedRecord(S(RunTextOf(102)), nullptr);
    EXPECT_FALSE(Morrowcart::DelimitedRecord::LastReadFailed);
    Morrowcart::NewDelimitedRecord(nullptr, nullptr);
    EXPECT_TRUE(Morrowcart::DelimitedRecord::LastReadFailed);
    // The capture spans the whole test: the spoiled field and the null run text make one report
    // each, and the missing companion makes none.
    EXPECT_TRUE(reports.ExpectReportCount(2));
}

TEST_F(SavedRunRecordTest, TheSummaryShowsTheLeaderTheKindTheStageAndTheDistance)
{
    struct Case
    {
        int32_t distance;
        int32_t stage;
        const char* companion;
        std::string summary;
    };
    const std::string p(Morrowcart::ServiceTexts::kSummarySeparator);
    const std::string end(Morrowcart::ServiceTexts::kSummaryEnd);
    // A distance of -3 is shown as 0, stage 5 gives an empty text but keeps the separators on both
    // sides, and an empty companion counts as a route run. The name "t3" is the field at position
    // 3, the leader's.
    for (const Case& c : {Case{-3, 2, "True|", "t3" + p + "Endless run" + p + "Fair start" + p + "0" + end},
                          Case{1234, 5, "", "t3" + p + "Route run" + p + p + "1234" + end},
                          Case{0, 4, "false|", "t3" + p + "Route run" + p + "Harsh start" + p + "0" + end}})
    {
        std::string text;
        // Positions 47 and 49 take the case's numbers. For the others, cutting the text of
        // position fields off the front of the text of position + 1 fields leaves that one field
        // with its separator.
        for (size_t position = 0; position < 102; ++position)
            text += position == 47   ? std::to_string(c.distance) + "|"
                    : position == 49 ? std::to_string(c.stage) + "|"
                                     : RunTextOf(position + 1).substr(RunTextOf(position).size());
        EXPECT_EQ(Summary(Read(text, c.companion)), c.summary);
    }
}

using LeaderboardWindowTest = lifecycle_test::LifecycleTest;

TEST_F(LeaderboardWindowTest, TheFirstEntryStaysWithinOneAndTheLargestInt)
{
    auto* window = script_runtime::New<Morrowcart::LeaderboardWindow>();
    window->Construct();
    window->MoveTo(0);
    EXPECT_EQ(window->firstEntry, 1);
    window->MoveTo(50);
    // 50 - 100 is -50, so the window stops at entry 1.
    window->Move(-100);
    EXPECT_EQ(window->firstEntry, 1);
    window->Move(54);
    EXPECT_EQ(window->firstEntry, 55);
    window->MoveTo(2147483000);
    // 2147483000 + 1000 does not fit a 32-bit integer, so the move has to stop at the largest
    // value and not wrap round to a negative one. Moving by the smallest integer from there gives
    // -1, which is raised to 1.
    window->Move(1000);
    EXPECT_EQ(window->firstEntry, std::numeric_limits<int32_t>::max());
    window->Move(std::numeric_limits<int32_t>::min());
    EXPECT_EQ(window->firstEntry, 1);
    int32_t first = 0;
    int32_t count = 0;
    window->MoveTo(31);
    window->GetRange(first, count);
    EXPECT_EQ(first, 31);
    EXPECT_EQ(count, 10);
    window->Reset();
    EXPECT_EQ(window->firstEntry, 1);
}

TEST_F(LeaderboardWindowTest, APageRequestCarriesTheKindAndTheRangeAndTheStubsFailureComesBack)
{
    Awaken();
    auto* window = script_runtime::New<Morrowcart::LeaderboardWindow>();
    window->Construct();
    window->MoveTo(21);
    window->RequestPage(S("board"), 2, nullptr, TextListener("failed"));
    EXPECT_THAT(TakeLog(), ElementsAre("RequestEntries board: kind 2, second 0, range 21 9"));

    // A fresh facade over the stub back end (the running request belongs to the scripted one).
    Morrowcart::PlatformServices::InitializeStatics();
    Morrowcart::PlatformServices::service =
        AsPlatformService(NewComponent<Morrowcart::StubPlatformService>("stub"));
    window->RequestPage(S("board"), 0, nullptr, TextListener("failed"));
    // TakeLog gives back just what was logged since its last call, so the earlier request does not
    // show up again here.
    EXPECT_THAT(TakeLog(),
                ElementsAre("failed: " + std::string(Morrowcart::ServiceTexts::kStubEntriesFailed)));

    // Without the life-cycle object the request is made, then the null-reference error.
    lifecycle->Cleanup();
    ReportCapture reports;
    // The error reaches the caller and makes one report, while the failure listener stays silent,
    // as the empty log shows.
    EXPECT_EQ(RaisedBy([&] { window->RequestPage(S("board"), 0, nullptr, TextListener("failed")); }),
              "System.NullReferenceException");
    EXPECT_TRUE(reports.ExpectReportCount(1));
    EXPECT_TRUE(TakeLog().empty());
}
} // namespace
