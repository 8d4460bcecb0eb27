/*
 * Checks the achievement registry from its record table to its saved text: loading, advancing,
 * progress from the platform, resetting and the text format. Counts live in one saved string, a
 * number and a semicolon for each key in key order, which Load reads and Advance writes back. The
 * fixture installs a scripted platform service whose log shows the unlocks, and builds a registry
 * without loading it, so a test that works with counts saves its text first, if it needs one, and
 * then calls Load.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/services/AchievementRegistry.h"
#include "game/services/PlatformServices.h"
#include "game/services/ServiceTexts.h"
#include "game/state/StateTexts.h"
#include "support/ScriptedService.h"

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AchievementRegistryTest : public ServicesTest
{
protected:
    // The scripted service's registration is handed to the base in the constructor, which runs
    // before SetUp, where the service is added as a component.
    AchievementRegistryTest() : ServicesTest(&services_test::RegisterScriptedService) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        services_test::ScriptedService* service = NewComponent<services_test::ScriptedService>("scripted");
        Morrowcart::PlatformServices::service = Morrowcart::AsPlatformService(service);
        m_Registry = script_runtime::New<Morrowcart::AchievementRegistry>();
        m_Registry->Construct();
    }

    // A missing key reads as "(none)", which keeps it apart from a saved but empty text.
    static std::string SavedCounts()
    {
        return Morrowcart::PersistenceStore::GetString(Morrowcart::ServiceTexts::kCountsKey)
            .value_or("(none)");
    }
    static void SaveCounts(const std::string& text)
    {
        Morrowcart::PersistenceStore::SetString(Morrowcart::ServiceTexts::kCountsKey, text);
    }
    // The last count is closed by a semicolon too: Zeros(2) is "0;0;".
    static std::string Zeros(int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "0;";
        return text;
    }
    // Counts are fetched by key, so index i of the result is key i whatever the order of the
    // records.
    std::vector<int32_t> Counts()
    {
        std::vector<int32_t> counts;
        for (int32_t key = 0; key < Morrowcart::kAchievementCount; ++key)
            counts.push_back(m_Registry->GetCount(key));
        return counts;
    }

    Morrowcart::AchievementRegistry* m_Registry = nullptr;
};

TEST_F(AchievementRegistryTest, RecordsComeInTheirOrderWithTheirTargets)
{
    // Position and key differ in two places: key 27 stands at position 18 and key 18 at position
    // 27. Code that indexes the records by key would mix up these two, so lookups go through
    // GetRecord.
    const int32_t order[28] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                               14, 15, 16, 17, 27, 19, 20, 21, 22, 23, 24, 25, 26, 18};
    const std::map<int32_t, int32_t> targets = {{0, 30},  {1, 500}, {10, 20}, {12, 50},
                                                {13, 25}, {15, 20}, {16, 3},  {26, 5}};
    ASSERT_EQ(m_Registry->records->GetCount(), 28);
    for (int32_t i = 0; i < 28; ++i)
    {
        Morrowcart::AchievementRecord* record = (*m_Registry->records)[i];
        EXPECT_EQ(record->key, order[i]) << i;
        const auto target = targets.find(record->key);
        // A key that isn't in the map above has target 1, so a single advance completes it.
        EXPECT_EQ(record->target, target != targets.end() ? target->second : 1) << record->key;
        EXPECT_EQ(record->identifier, nullptr);
        EXPECT_EQ(m_Registry->GetRecord(record->key), record);
    }
    // Key 28 stands for no achievement. Keys outside the range, such as -1 and 29, give the same
    // kind of record, with target -1, and not null.
    for (int32_t key : {28, -1, 29})
    {
        Morrowcart::AchievementRecord* none = m_Registry->GetRecord(key);
        EXPECT_EQ(none->key, 28) << key;
        EXPECT_EQ(none->identifier, nullptr) << key;
        EXPECT_EQ(none->target, -1) << key;
    }
}

TEST_F(AchievementRegistryTest, RecordsAreEqualByKeyAndTargetOnly)
{
    Morrowcart::AchievementRecord* a = Morrowcart::NewAchievementRecord(4, nullptr, 2);
    EXPECT_TRUE(
        Morrowcart::AchievementRecord::op_Equality(a, Morrowcart::NewAchievementRecord(4, S("other"), 2)));
    EXPECT_FALSE(
        Morrowcart::AchievementRecord::op_Equality(a, Morrowcart::NewAchievementRecord(4, nullptr, 3)));
    EXPECT_TRUE(
        Morrowcart::AchievementRecord::op_Inequality(a, Morrowcart::NewAchievementRecord(5, nullptr, 2)));
    // Comparing with another type or with null is plainly unequal and raises nothing.
    EXPECT_FALSE(a->Equals(S("4")));
    EXPECT_FALSE(a->Equals(nullptr));
}

TEST_F(AchievementRegistryTest, AFreshInstallWritesTwentyEightZeroCounts)
{
    // With nothing saved, Load stores the zeros at once and leaves the status empty, so a first
    // start isn't reported as a short text.
    m_Registry->Load(false);
    EXPECT_EQ(SavedCounts(), Zeros(28));
    EXPECT_EQ(Counts(), std::vector<int32_t>(28, 0));
    EXPECT_EQ(Text(Morrowcart::AchievementRegistry::loadStatus), "");
}

// A short text keeps the counts it holds, zeroes the rest, and is written back and handed over once; the
// reload reads the repaired text.
TEST_F(AchievementRegistryTest, AShortTextKeepsItsCountsAndIsRepairedOnce)
{
    SaveCounts("5;7;");
    ReportCapture reports;
    reports.Ignore("Achievement counts: the saved text holds fewer than",
                   "the short text's repair, read below");
    reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
    m_Registry->Load(false);
    std::vector<int32_t> expected(28, 0);
    expected[0] = 5;
    expected[1] = 7;
    EXPECT_EQ(Counts(), expected);
    EXPECT_EQ(SavedCounts(), "5;7;" + Zeros(26));
    EXPECT_EQ(Text(Morrowcart::AchievementRegistry::loadStatus),
              Morrowcart::ServiceTexts::kShortCountsStatus);
    std::vector<std::string> texts;
    for (const ReportCapture::Report& report : reports.Reports())
        texts.push_back(report.text);
    EXPECT_THAT(texts, ElementsAre(Morrowcart::ServiceTexts::kShortCountsError,
                                   Morrowcart::StateTexts::kNoLifecycleLog));
}

TEST_F(AchievementRegistryTest, AnUnreadableCountIsZeroWithAStatusAndTheRestIsUsed)
{
    // Fields count by position: x is key 1, the 24 zeros are keys 3 to 26 and y is key 27. The 9
    // and "extra" lie past the last key and are ignored, hence two reports and not three.
    SaveCounts("3;x;4;" + Zeros(24) + "y;9;extra;");
    ReportCapture reports;
    m_Registry->Load(false);
    std::vector<int32_t> expected(28, 0);
    expected[0] = 3;
    expected[2] = 4;
    EXPECT_EQ(Counts(), expected);
    EXPECT_EQ(Text(Morrowcart::AchievementRegistry::loadStatus), Morrowcart::ServiceTexts::kBadCountsStatus);
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[0].text, std::string(Morrowcart::ServiceTexts::kBadCountLog1) +
                                             std::string(Morrowcart::ServiceTexts::kAchievementNames[1]) +
                                             std::string(Morrowcart::ServiceTexts::kBadCountLog2) + "x");
    EXPECT_EQ(reports.Reports()[1].text, std::string(Morrowcart::ServiceTexts::kBadCountLog1) +
                                             std::string(Morrowcart::ServiceTexts::kAchievementNames[27]) +
                                             std::string(Morrowcart::ServiceTexts::kBadCountLog2) + "y");
    // Unlike a short text, one with unreadable fields isn't written back by Load; the saved string
    // stays as it was.
    EXPECT_EQ(SavedCounts(), "3;x;4;" + Zeros(24) + "y;9;extra;");
}

TEST_F(AchievementRegistryTest, AdvancingUnlocksOnceWhenTheTargetIsReached)
{
    m_Registry->Load(false);
    // Key 0 has target 30, so 29 steps stop one short and nothing may be unlocked yet.
    for (int step = 1; step <= 29; ++step)
        m_Registry->Advance(0);
    EXPECT_THAT(TakeLog(), IsEmpty());
    m_Registry->Advance(0);
    EXPECT_THAT(TakeLog(), ElementsAre("UnlockAchievement 0"));
    EXPECT_EQ(m_Registry->GetCount(0), 30);
    EXPECT_EQ(SavedCounts(), "30;" + Zeros(27));
    // Past the target the count stays at 30 and no second unlock is sent.
    m_Registry->Advance(0);
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_EQ(m_Registry->GetCount(0), 30);

    m_Registry->Advance(2);
    EXPECT_THAT(TakeLog(), ElementsAre("UnlockAchievement 2"));
    ReportCapture reports;
    // Advance and GetCount each report a key without a record and carry on. Key 28 is printed as
    // "None", a key outside the range by its number.
    m_Registry->Advance(28);
    EXPECT_EQ(m_Registry->GetCount(-3), 0);
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[0].text, std::string(Morrowcart::ServiceTexts::kNoRecordLog) + "None");
    EXPECT_EQ(reports.Reports()[1].text, std::string(Morrowcart::ServiceTexts::kNoRecordLog) + "-3");
}

TEST_F(AchievementRegistryTest, ProgressFromThePlatformRaisesACountAndNeverLowersIt)
{
    m_Registry->Load(false);
    m_Registry->SetIdentifier(1, S("grp.long-haul"));
    // The identifier isn't written into the listed record, which keeps null; GetRecord returns a
    // different object that carries it. Code that needs identifiers has to ask GetRecord.
    EXPECT_EQ((*m_Registry->records)[1]->identifier, nullptr);
    EXPECT_EQ(Text(m_Registry->GetRecord(1)->identifier), "grp.long-haul");
    EXPECT_EQ(m_Registry->FindKey(S("grp.long-haul")), 1);
    EXPECT_EQ(m_Registry->FindKey(S("grp.unknown")), 28);

    // Progress is a share of the target: 0.5 of 500 is 250.
    m_Registry->SetProgress(S("grp.long-haul"), 0.5f);
    EXPECT_EQ(m_Registry->GetCount(1), 250);
    m_Registry->Advance(1);
    // The same share gives 250 again, below the 251 already counted, so the higher count stays.
    m_Registry->SetProgress(S("grp.long-haul"), 0.5f);
    EXPECT_EQ(m_Registry->GetCount(1), 251);
    EXPECT_EQ(SavedCounts(), "0;251;" + Zeros(26));
    // An unknown identifier changes no count and raises nothing, while setting an identifier for
    // key 28 below does raise.
    m_Registry->SetProgress(S("grp.unknown"), 1.0f);
    EXPECT_EQ(SavedCounts(), "0;251;" + Zeros(26));
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_EQ(RaisedBy([this] { m_Registry->SetIdentifier(28, S("x")); }),
              "System.Collections.Generic.KeyNotFoundException");
}

TEST_F(AchievementRegistryTest, ResettingKeepsAReachedCountUnlessForcedAndSavesNothing)
{
    m_Registry->Load(false);
    // Key 2 has target 1 and is now reached; key 16 has target 3 and stands at 1. That is the
    // difference the unforced resets below depend on.
    m_Registry->Advance(2);
    m_Registry->Advance(16);
    const std::string saved = SavedCounts();
    m_Registry->ResetCount(2, false);
    EXPECT_EQ(m_Registry->GetCount(2), 1);
    m_Registry->ResetCount(16, false);
    EXPECT_EQ(m_Registry->GetCount(16), 0);
    m_Registry->ResetCount(2, true);
    EXPECT_EQ(m_Registry->GetCount(2), 0);
    EXPECT_EQ(SavedCounts(), saved);
}

TEST_F(AchievementRegistryTest, CountTextsParseAndSerialise)
{
    // An unreadable field is left out but still takes up its position, so 7 lands on key 2 and not
    // on key 1.
    EXPECT_EQ(Morrowcart::AchievementRegistry::ParseCounts(S("5;x;7;")),
              (std::map<int32_t, int32_t>{{0, 5}, {2, 7}}));
    // A number counts once its semicolon is there; the trailing 7 has none and is dropped.
    EXPECT_EQ(Morrowcart::AchievementRegistry::ParseCounts(S("5;7")), (std::map<int32_t, int32_t>{{0, 5}}));
    EXPECT_EQ(RaisedBy([] { Morrowcart::AchievementRegistry::ParseCounts(nullptr); }),
              "System.NullReferenceException");
    std::map<int32_t, int32_t> counts;
    // Each count equals its key, so a value that moved to another position would show in the round
    // trip.
    for (int32_t key = 0; key < 28; ++key)
        counts[key] = key;
    const std::string text = Morrowcart::AchievementRegistry::SerialiseCounts(counts);
    EXPECT_EQ(Morrowcart::AchievementRegistry::ParseCounts(S(text)), counts);
    // Serialising needs all 28 keys; a gap raises an exception, since leaving it out would shift
    // or shorten the text.
    counts.erase(27);
    EXPECT_EQ(RaisedBy([&counts] { Morrowcart::AchievementRegistry::SerialiseCounts(counts); }),
              "System.Collections.Generic.KeyNotFoundException");

    m_Registry->Load(false);
    m_Registry->Advance(12);
    const std::string described = Text(m_Registry->DescribeCounts());
    EXPECT_NE(described.find(std::string(Morrowcart::ServiceTexts::kAchievementNames[12]) + ": 1 of 50\n"),
              std::string::npos);
    // One line for each achievement, the untouched ones included.
    EXPECT_EQ(std::count(described.begin(), described.end(), '\n'), 28);
}
} // namespace
