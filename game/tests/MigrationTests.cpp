/*
 * Loads a save in the old format into the static persistence store and checks how its run and its
 * progress reach the current store. The fixture writes a file with bare run keys and loads it,
 * which leaves a migration pending; the tests then call the migration steps directly. The kept run
 * goes to a free numbered slot, the kept progress is merged element by element with the current
 * one, and achievement fractions are scaled to counts. The steps share static state, so what one
 * call stores the next one sees.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/StateTexts.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <array>

namespace
{
using Persistence = Morrowcart::PersistenceStore;

class MigrationTest : public GameTest
{
protected:
    // Loads an old save whose bare run keys hold "<key> old" and whose second run text is the given one.
    void LoadOldSave(const std::optional<std::string>& secondRunText,
                     const Morrowcart::StoredValues& progress = {})
    {
        // The progress goes in first and the run keys after it, so a run key given in the progress
        // would be overwritten by its "<key> old" text.
        Morrowcart::StoredValues old = progress;
        for (std::string_view key :
             {Morrowcart::StateTexts::kRunTextPrefix, Morrowcart::StateTexts::kSlotTextAPrefix,
              Morrowcart::StateTexts::kSlotTextBPrefix, Morrowcart::StateTexts::kTradeStatePrefix})
            old.Set(key, std::string(key) + " old");
        // Without a value the schedule key is missing from the file altogether, which is a
        // different case from a key that holds an empty text.
        if (secondRunText)
            old.Set(Morrowcart::StateTexts::kScheduleTextPrefix, *secondRunText);
        WriteTextFile(Persistence::GetState().primaryPath, EncodeSaveText(old, "2020-01-01 10.00.00"));
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
        reports.Ignore("Save record skipped: it has", "the save text's header and end marker are no records");
        Persistence::Load();
        // The old-format line has to be the last report of the load; the reports before it are the
        // ones ignored above.
        ASSERT_EQ(reports.Reports().back().text, Morrowcart::StateTexts::kOldFormatLog);
        ASSERT_TRUE(Persistence::GetState().migrationPending);
    }
};

TEST_F(MigrationTest, TheCheckStartsAPendingMigrationOnce)
{
    LoadOldSave("False|");
    ReportCapture reports;
    Persistence::CheckMigration();
    Persistence::CheckMigration();
    ASSERT_TRUE(reports.ExpectReportCount(3));
    // The line carries the pending flag as it was when the check began: "True" in the first call,
    // "False" in the second, because the first call clears it. The line about the missing
    // life-cycle object comes from the first call alone.
    EXPECT_EQ(reports.Reports()[0].text, std::string(Morrowcart::StateTexts::kMigrationCheckLog1) + "True" +
                                             std::string(Morrowcart::StateTexts::kMigrationCheckLog2) +
                                             Persistence::GetFilePath(false));
    EXPECT_EQ(reports.Reports()[1].text, Morrowcart::StateTexts::kNoLifecycleLog);
    EXPECT_EQ(reports.Reports()[2].text, std::string(Morrowcart::StateTexts::kMigrationCheckLog1) + "False" +
                                             std::string(Morrowcart::StateTexts::kMigrationCheckLog2) +
                                             Persistence::GetFilePath(false));
    EXPECT_FALSE(Persistence::GetState().migrationPending);
}

TEST_F(MigrationTest, TheKeptRunGoesIntoTheFirstFreeSlotOnce)
{
    LoadOldSave(std::nullopt);
    Persistence::SetString("RunText0", "run 0|");
    Persistence::SetString("RunText1", "run 1|");
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
    reports.Ignore(std::string(Morrowcart::StateTexts::kNoLifecycleLog),
                   "the hand-off and the reload need the life-cycle object");
    Persistence::OnMigrationReloaded();
    // Slots 0 and 1 are taken by the two texts set above, so the search stops at slot 2.
    EXPECT_EQ(reports.Reports()[0].text, std::string(Morrowcart::StateTexts::kMigrationSlotLog) + "2");
    EXPECT_EQ(Persistence::GetString("RunText2"), "RunText old");
    // GetString gives an optional, so this passes only if the key exists: the schedule missing
    // from the old save is written as an empty text, not left out.
    EXPECT_EQ(Persistence::GetString("RunSchedule2"), "");
    EXPECT_EQ(Persistence::GetString("SlotTextB2"), "SlotTextB old");
    EXPECT_EQ(Persistence::GetString("TradeState2"), "TradeState old");
    EXPECT_EQ(Persistence::GetString("RunText1"), "run 1|");

    // Migrated again (the old file could not be moved away): the run is already placed.
    Persistence::OnMigrationReloaded();
    // Slot 3 is still free, so a second placement would have landed there.
    EXPECT_FALSE(Persistence::HasKey("RunText3"));
}

TEST_F(MigrationTest, AKeptRunOfTheRunModeOrNoFreeSlotLeavesEverySlot)
{
    // The first piece of the schedule text decides here: "True" keeps the run out of the slots,
    // while the "False" of the other case lets it go on to the slot search.
    LoadOldSave("True|False|");
    ReportCapture reports;
    Persistence::OnMigrationReloaded();
    reports.ExpectNoReports();
    EXPECT_FALSE(Persistence::HasKey("RunText0"));

    // The store is set up anew, because the second case needs a load that has not been through the
    // steps above.
    Persistence::InitializeStatics(DataFolder().Path());
    LoadOldSave("False|");
    for (int slot = 0; slot < 4; ++slot)
        Persistence::SetString("RunText" + std::to_string(slot), "taken");
    Persistence::OnMigrationReloaded();
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, Morrowcart::StateTexts::kMigrationNoSlotLog);
    // With slots 0 to 3 all taken nothing is written, so no slot ends up with part of the kept run
    // beside its own.
    EXPECT_FALSE(Persistence::HasKey("SlotTextA0"));
}

TEST_F(MigrationTest, TheKeptProgressIsMergedIntoTheCurrentOne)
{
    Morrowcart::StoredValues progress;
    progress.Set(Morrowcart::StateTexts::kAchievementProgressKey, std::string("0.5;1;"));
    progress.Set(Morrowcart::StateTexts::kPhraseMarksKey, std::string("0101"));
    progress.Set(Morrowcart::StateTexts::kLegacyTrackerListKey, std::string("3,1,4,0110"));
    LoadOldSave("False|", progress);
    Persistence::SetString(Morrowcart::StateTexts::kAchievementProgressKey, "1;0;");
    Persistence::SetString(Morrowcart::StateTexts::kPhraseMarksKey, "0011");
    Persistence::SetString(Morrowcart::StateTexts::kTrackerListKey, "1,5,2,1001");
    ReportCapture reports;
    reports.Ignore(std::string(Morrowcart::StateTexts::kNoLifecycleLog),
                   "the scaling needs the life-cycle object");
    Persistence::MergeKeptProgress();
    // The numbers take the larger of both sides and the marks are joined: 3 and 1 give 3, 1 and 5
    // give 5, 4 and 2 give 4, and 0110 with 1001 gives 1111. The kept list is read from the legacy
    // key, the result goes under the current one.
    EXPECT_EQ(Persistence::GetString(Morrowcart::StateTexts::kTrackerListKey), "3,5,4,1111");
    // Without the life-cycle object the fractions stay as they are; both texts end with ";", so the last
    // element is empty in both and takes the placeholder.
    EXPECT_EQ(Persistence::GetString(Morrowcart::StateTexts::kAchievementProgressKey), "1;1;0;");
    // A mark set on either side stays set: 0101 and 0011 give 0111.
    EXPECT_EQ(Persistence::GetString(Morrowcart::StateTexts::kPhraseMarksKey), "0111");
    EXPECT_EQ(reports.Reports().back().text,
              std::string(Morrowcart::StateTexts::kMigrationScaleLog1) + "0.5;1;" +
                  std::string(Morrowcart::StateTexts::kMigrationScaleLog2) + "0.5;1;");

    // Step 1 restores the run and merges, hands the store on and empties it for the next load; step 3 reads
    // the progress marks back.
    Persistence::SetString("RunText0", "");
    reports.IgnoreMode(kReportScriptLog, "the restore's own lines");
    Persistence::OnMigrationLoaded();
    EXPECT_FALSE(Persistence::HasKey("RunText0"));
    EXPECT_FALSE(Persistence::HasKey(Morrowcart::StateTexts::kAchievementProgressKey));
    // Only the third mark is set, so it is the flag at index 2 that must come back true.
    Persistence::SetString(Morrowcart::StateTexts::kListedEntryMarksKey, "001");
    Persistence::OnMigrationDone();
    EXPECT_TRUE((*Morrowcart::GameStateStore::FlagSetA)[2]);
}

TEST_F(MigrationTest, AnEmptyKeptTrackerListLeavesTheCurrentOne)
{
    Morrowcart::StoredValues progress;
    // The legacy key is present but empty; merging it as a list would have no elements to compare
    // with the current ones.
    progress.Set(Morrowcart::StateTexts::kLegacyTrackerListKey, std::string());
    LoadOldSave("False|", progress);
    Persistence::SetString(Morrowcart::StateTexts::kTrackerListKey, "1,5,1001");
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the scaling's lines");
    Persistence::MergeKeptProgress();
    EXPECT_EQ(Persistence::GetString(Morrowcart::StateTexts::kTrackerListKey), "1,5,1001");
    // Neither side holds progress here, which leaves a lone separator, and the marks come out as
    // an empty text.
    EXPECT_EQ(Persistence::GetString(Morrowcart::StateTexts::kAchievementProgressKey), ";");
    EXPECT_EQ(Persistence::GetString(Morrowcart::StateTexts::kPhraseMarksKey), "");
}

// Each fraction is multiplied by its target and cut towards zero: 0.5 of 3 is 1.5 and gives 1,
// -0.25 of 10 is -2.5 and gives -2, 2.99 of 10 is 29.9 and gives 29. The unreadable "x" counts as
// 0.
TEST(ProgressScalingTest, FractionsBecomeTruncatedCountsOfEveryAchievement)
{
    std::array<int32_t, Morrowcart::PersistenceStore::kAchievementCount> targets{};
    targets.fill(10);
    targets[0] = 3;
    targets[2] = 7;
    const std::string scaled =
        Morrowcart::PersistenceStore::ScaleProgressList("0.5;1;x;-0.25;2.99;0;0;0;0;0.1", targets);
    EXPECT_EQ(scaled, "1;10;0;-2;29;0;0;0;0;1;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0");
    // The input has ten elements; the rest are filled with 0, and no separator follows the last
    // one, so 28 counts have 27 separators.
    EXPECT_EQ(std::count(scaled.begin(), scaled.end(), ';'), 27);
    // The product is far beyond what an int32_t holds and comes out as 0.
    EXPECT_EQ(Morrowcart::PersistenceStore::ScaleProgressList("1e30", targets).substr(0, 2), "0;");
}

TEST_F(MigrationTest, WithoutTheLifecycleObjectProgressListsStayAsTheyAre)
{
    ReportCapture reports;
    EXPECT_EQ(Persistence::ScaleProgressList("0.5;1;"), "0.5;1;");
    // A missing list stays missing and does not become an empty text; each of the two calls
    // reports the absent object.
    EXPECT_EQ(Persistence::ScaleProgressList(std::nullopt), std::nullopt);
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[0].text, Morrowcart::StateTexts::kNoLifecycleLog);
}
} // namespace
