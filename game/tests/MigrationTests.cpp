#include "Runtime/testsupport/ReportCapture.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/StateTexts.h"
#include "support/GameFixture.h"

namespace
{
using namespace Morrowcart;
namespace Texts = Morrowcart::StateTexts;
using Store = PersistenceStore;

class MigrationTest : public GameTest
{
protected:
    // Loads an old save whose bare run keys hold "<key> old" and whose second run text is the given one.
    void LoadOldSave(const std::optional<std::string>& secondRunText)
    {
        StoredValues old;
        for (std::string_view key : {Texts::kRunTextPrefix, Texts::kSlotTextAPrefix, Texts::kSlotTextBPrefix,
                                     Texts::kTradeStatePrefix})
            old.Set(key, std::string(key) + " old");
        if (secondRunText)
            old.Set(Texts::kScheduleTextPrefix, *secondRunText);
        WriteTextFile(Store::GetState().primaryPath, EncodeSaveText(old, "2020-01-01 10.00.00"));
        ReportCapture reports;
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
    ASSERT_EQ(reports.Reports().size(), 3u);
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
    EXPECT_TRUE(reports.Reports().empty());
    EXPECT_FALSE(Store::HasKey("RunText0"));

    Store::InitializeStatics(DataFolder().Path());
    LoadOldSave("False|");
    for (int slot = 0; slot < 4; ++slot)
        Store::SetString("RunText" + std::to_string(slot), "taken");
    Store::OnMigrationReloaded();
    ASSERT_EQ(reports.Reports().size(), 1u);
    EXPECT_EQ(reports.Reports()[0].text, Texts::kMigrationNoSlotLog);
    EXPECT_FALSE(Store::HasKey("SlotTextA0"));
}

TEST_F(MigrationTest, WithoutTheLifecycleObjectProgressListsStayAsTheyAre)
{
    ReportCapture reports;
    EXPECT_EQ(Store::ScaleProgressList("0.5;1;"), "0.5;1;");
    EXPECT_EQ(Store::ScaleProgressList(std::nullopt), std::nullopt);
    ASSERT_EQ(reports.Reports().size(), 2u);
    EXPECT_EQ(reports.Reports()[0].text, Texts::kNoLifecycleLog);
}
} // namespace
