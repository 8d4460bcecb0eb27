#include "Runtime/testsupport/ReportCapture.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/StateTexts.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <array>

namespace
{
using namespace Morrowcart;
namespace Texts = Morrowcart::StateTexts;
using Store = PersistenceStore;

class MigrationTest : public GameTest
{
protected:
    // Loads an old save whose bare run keys hold "<key> old" and whose second run text is the given one.
    void LoadOldSave(const std::optional<std::string>& secondRunText, const StoredValues& progress = {})
    {
        StoredValues old = progress;
        for (std::string_view key : {Texts::kRunTextPrefix, Texts::kSlotTextAPrefix, Texts::kSlotTextBPrefix,
                                     Texts::kTradeStatePrefix})
            old.Set(key, std::string(key) + " old");
        if (secondRunText)
            old.Set(Texts::kScheduleTextPrefix, *secondRunText);
        WriteTextFile(Store::GetState().primaryPath, EncodeSaveText(old, "2020-01-01 10.00.00"));
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
        reports.Ignore("Save record skipped: it has", "the save text's header and end marker are no records");
        Store::Load();
        ASSERT_EQ(reports.Reports().back().text, Texts::kOldFormatLog);
        ASSERT_TRUE(Store::GetState().migrationPending);
    }
};

TEST_F(MigrationTest, TheCheckStartsAPendingMigrationOnce)
{
    LoadOldSave("False|");
    ReportCapture reports;
    Store::CheckMigration();
    Store::CheckMigration();
    ASSERT_TRUE(reports.ExpectReportCount(3));
    EXPECT_EQ(reports.Reports()[0].text, std::string(Texts::kMigrationCheckLog1) + "True" +
                                             std::string(Texts::kMigrationCheckLog2) +
                                             Store::GetFilePath(false));
    EXPECT_EQ(reports.Reports()[1].text, Texts::kNoLifecycleLog);
    EXPECT_EQ(reports.Reports()[2].text, std::string(Texts::kMigrationCheckLog1) + "False" +
                                             std::string(Texts::kMigrationCheckLog2) +
                                             Store::GetFilePath(false));
    EXPECT_FALSE(Store::GetState().migrationPending);
}

TEST_F(MigrationTest, TheKeptRunGoesIntoTheFirstFreeSlotOnce)
{
    LoadOldSave(std::nullopt);
    Store::SetString("RunText0", "run 0|");
    Store::SetString("RunText1", "run 1|");
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
    reports.Ignore(std::string(Texts::kNoLifecycleLog),
                   "the hand-off and the reload need the life-cycle object");
    Store::OnMigrationReloaded();
    EXPECT_EQ(reports.Reports()[0].text, std::string(Texts::kMigrationSlotLog) + "2");
    EXPECT_EQ(Store::GetString("RunText2"), "RunText old");
    EXPECT_EQ(Store::GetString("RunSchedule2"), "");
    EXPECT_EQ(Store::GetString("SlotTextB2"), "SlotTextB old");
    EXPECT_EQ(Store::GetString("TradeState2"), "TradeState old");
    EXPECT_EQ(Store::GetString("RunText1"), "run 1|");

    // Migrated again (the old file could not be moved away): the run is already placed.
    Store::OnMigrationReloaded();
    EXPECT_FALSE(Store::HasKey("RunText3"));
}

TEST_F(MigrationTest, AKeptRunOfTheRunModeOrNoFreeSlotLeavesEverySlot)
{
    LoadOldSave("True|False|");
    ReportCapture reports;
    Store::OnMigrationReloaded();
    reports.ExpectNoReports();
    EXPECT_FALSE(Store::HasKey("RunText0"));

    Store::InitializeStatics(DataFolder().Path());
    LoadOldSave("False|");
    for (int slot = 0; slot < 4; ++slot)
        Store::SetString("RunText" + std::to_string(slot), "taken");
    Store::OnMigrationReloaded();
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, Texts::kMigrationNoSlotLog);
    EXPECT_FALSE(Store::HasKey("SlotTextA0"));
}

TEST_F(MigrationTest, TheKeptProgressIsMergedIntoTheCurrentOne)
{
    StoredValues progress;
    progress.Set(Texts::kAchievementProgressKey, std::string("0.5;1;"));
    progress.Set(Texts::kPhraseMarksKey, std::string("0101"));
    progress.Set(Texts::kLegacyTrackerListKey, std::string("3,1,4,0110"));
    LoadOldSave("False|", progress);
    Store::SetString(Texts::kAchievementProgressKey, "1;0;");
    Store::SetString(Texts::kPhraseMarksKey, "0011");
    Store::SetString(Texts::kTrackerListKey, "1,5,2,1001");
    ReportCapture reports;
    reports.Ignore(std::string(Texts::kNoLifecycleLog), "the scaling needs the life-cycle object");
    Store::MergeKeptProgress();
    EXPECT_EQ(Store::GetString(Texts::kTrackerListKey), "3,5,4,1111");
    // Without the life-cycle object the fractions stay as they are; both texts end with ";", so the last
    // element is empty in both and takes the placeholder.
    EXPECT_EQ(Store::GetString(Texts::kAchievementProgressKey), "1;1;0;");
    EXPECT_EQ(Store::GetString(Texts::kPhraseMarksKey), "0111");
    EXPECT_EQ(reports.Reports().back().text, std::string(Texts::kMigrationScaleLog1) + "0.5;1;" +
                                                 std::string(Texts::kMigrationScaleLog2) + "0.5;1;");

    // Step 1 restores the run and merges, hands the store on and empties it for the next load; step 3 reads
    // the progress marks back.
    Store::SetString("RunText0", "");
    reports.IgnoreMode(kReportScriptLog, "the restore's own lines");
    Store::OnMigrationLoaded();
    EXPECT_FALSE(Store::HasKey("RunText0"));
    EXPECT_FALSE(Store::HasKey(Texts::kAchievementProgressKey));
    Store::SetString(Texts::kListedEntryMarksKey, "001");
    Store::OnMigrationDone();
    EXPECT_TRUE((*GameStateStore::FlagSetA)[2]);
}

TEST_F(MigrationTest, AnEmptyKeptTrackerListLeavesTheCurrentOne)
{
    StoredValues progress;
    progress.Set(Texts::kLegacyTrackerListKey, std::string());
    LoadOldSave("False|", progress);
    Store::SetString(Texts::kTrackerListKey, "1,5,1001");
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the scaling's lines");
    Store::MergeKeptProgress();
    EXPECT_EQ(Store::GetString(Texts::kTrackerListKey), "1,5,1001");
    EXPECT_EQ(Store::GetString(Texts::kAchievementProgressKey), ";");
    EXPECT_EQ(Store::GetString(Texts::kPhraseMarksKey), "");
}

TEST(ProgressScalingTest, FractionsBecomeTruncatedCountsOfEveryAchievement)
{
    std::array<int32_t, PersistenceStore::kAchievementCount> targets{};
    targets.fill(10);
    targets[0] = 3;
    targets[2] = 7;
    const std::string scaled = PersistenceStore::ScaleProgressList("0.5;1;x;-0.25;2.99;0;0;0;0;0.1", targets);
    EXPECT_EQ(scaled, "1;10;0;-2;29;0;0;0;0;1;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0");
    EXPECT_EQ(std::count(scaled.begin(), scaled.end(), ';'), 27);
    EXPECT_EQ(PersistenceStore::ScaleProgressList("1e30", targets).substr(0, 2), "0;");
}

TEST_F(MigrationTest, WithoutTheLifecycleObjectProgressListsStayAsTheyAre)
{
    ReportCapture reports;
    EXPECT_EQ(Store::ScaleProgressList("0.5;1;"), "0.5;1;");
    EXPECT_EQ(Store::ScaleProgressList(std::nullopt), std::nullopt);
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[0].text, Texts::kNoLifecycleLog);
}
} // namespace
