/*
 * Checks how supply counters change, how random amounts and kinds are drawn and which nouns name
 * them. The counters are statics of the store, so the fixture clears them before each test and
 * installs its own run controller to catch notices. A test typically sets a counter, calls the
 * roller, then compares the returned value with the store, the captured logs and the notices.
 * Saves are counted through the log line each one writes.
 */
#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/OutcomeTexts.h"
#include "game/flow/ProgressTexts.h"
#include "game/flow/RunController.h"
#include "game/state/LookupTexts.h"
#include "game/state/StateTexts.h"
#include "support/GameFixture.h"
#include "support/SupplyCounters.h"

#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace
{
using Roller = Morrowcart::OutcomeRoller;
using Store = Morrowcart::GameStateStore;

// The roller over the store's counters, all 0, without a life-cycle object or a progress tracker; a run
// controller collects the notices.
class OutcomeRollerTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ClearSupplyCounters();
        Morrowcart::RunController::InitializeStatics();
        run = script_runtime::New<Morrowcart::RunController>();
        // The message list is assigned by hand because Notices reads its count through this
        // pointer without a null check.
        run->messages = script_runtime::New<Morrowcart::RunController::TextStack>();
        Morrowcart::RunController::instance = run;
    }
    void TearDown() override
    {
        Morrowcart::RunController::InitializeStatics();
        GameTest::TearDown();
    }
    // Copies the messages out from index 0 upwards, so the oldest notice comes first; with nothing
    // shown the result is an empty vector.
    std::vector<std::string> Notices() const
    {
        std::vector<std::string> notices;
        for (int32_t i = 0; i < run->messages->GetCount(); ++i)
            notices.push_back(Text((*run->messages)[i]));
        return notices;
    }
    // The saves among the reports: each writes the run text, which logs its direction.
    static size_t Saves(ReportCapture& reports) { return Count(reports, Morrowcart::StateTexts::kSyncLog1); }
    // Matches by the start of the text, so a log that appends a value to a fixed beginning still
    // counts.
    static size_t Count(ReportCapture& reports, std::string_view start)
    {
        size_t count = 0;
        for (const ReportCapture::Report& report : reports.Reports())
            count += report.text.starts_with(start) ? 1 : 0;
        return count;
    }
    static std::string Noun(int32_t kind, float amount) { return Text(Roller::GetUnitNoun(kind, amount)); }

    // The same controller as the static instance. Held separately, it stays readable by Notices
    // after a test sets the static to null.
    Morrowcart::RunController* run = nullptr;
};

TEST_F(OutcomeRollerTest, AChangeIsClampedAtZeroTruncatedAndSaved)
{
    struct Case
    {
        int32_t kind;
        float counter;
        float delta;
        float result;
    };
    const Case cases[] = {{1, 3.5f, -5, 0},  {1, 1.5f, 0.25f, 1.75f}, {3, 4, 0.5f, 4},
                          {12, 2, -3.7f, 0}, {2, 10, 2.9f, 12},       {8, 3, -5, 0}};
    for (const Case& c : cases)
    {
        SetSupplyCounter(c.kind, static_cast<int32_t>(c.counter));
        // The helper was handed a whole number, so kind 1, whose counter is a float, gets its
        // fraction back here; otherwise 1.5 would start as 1.
        if (c.kind == 1)
            Store::Supply1 = c.counter;
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
        reports.Ignore(std::string(Morrowcart::ProgressTexts::kNoTracker),
                       "kinds 2, 3 and 8 set their goal's count");
        EXPECT_FLOAT_EQ(Roller::ApplySupplyChange(c.kind, false, c.delta), c.result) << c.kind;
        EXPECT_EQ(Roller::GetSupply(c.kind), static_cast<int32_t>(c.result)) << c.kind;
        // One save per change, even when the counter ends where it began, as in the case of 4 +
        // 0.5.
        EXPECT_EQ(Saves(reports), 1u) << c.kind;
    }
    // The second case left this value; the later cases change other kinds and must not touch it.
    EXPECT_FLOAT_EQ(Store::Supply1, 1.75f);
    Store::Supply1 = 2.9f;
    EXPECT_EQ(Roller::GetSupply(1), 2);
}

TEST_F(OutcomeRollerTest, TheFirstUnitGainedRefillsTheHeldUnit)
{
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
    Store::Supply5Flag = false;
    // With the flag off, one unit of the gain goes to the held unit and the rest to the counter: 0
    // + 1 - 1 = 0.
    EXPECT_FLOAT_EQ(Roller::ApplySupplyChange(5, false, 1), 0);
    EXPECT_TRUE(Store::Supply5Flag);
    EXPECT_EQ(Store::Supply5, 0);
    EXPECT_EQ(Notices(),
              std::vector<std::string>{std::string(Morrowcart::OutcomeTexts::kHeldUnitNotices[0])});
    // The flag is on now, so the whole gain reaches the counter.
    EXPECT_FLOAT_EQ(Roller::ApplySupplyChange(5, false, 1), 1);

    // A loss leaves the flag; each kind has its own flag.
    Store::Supply6Flag = false;
    Roller::ApplySupplyChange(6, false, -1);
    EXPECT_FALSE(Store::Supply6Flag);
    Store::Supply7 = 2;
    Store::Supply7Flag = false;
    // One of the three units refills the held one: 2 + 3 - 1 = 4.
    EXPECT_FLOAT_EQ(Roller::ApplySupplyChange(7, false, 3), 4);
    EXPECT_TRUE(Store::Supply7Flag);
    EXPECT_FALSE(Store::Supply6Flag);
    // Two gains of kind 5, the loss of kind 6 and the gain of kind 7 make four saves.
    EXPECT_EQ(Saves(reports), 4u);
    // One notice per refill, of the refilled kind.
    EXPECT_EQ(Notices(),
              (std::vector<std::string>{std::string(Morrowcart::OutcomeTexts::kHeldUnitNotices[0]),
                                        std::string(Morrowcart::OutcomeTexts::kHeldUnitNotices[2])}));

    // Without a run controller to show the notice the refill raises before it changes anything.
    Morrowcart::RunController::instance = nullptr;
    Store::Supply6Flag = false;
    EXPECT_EQ(RaisedBy([] { Roller::ApplySupplyChange(6, false, 2); }), "System.NullReferenceException");
    EXPECT_FALSE(Store::Supply6Flag);
    EXPECT_EQ(Store::Supply6, 0);
    EXPECT_EQ(Saves(reports), 4u);
}

// The first change adds 0 to 1000 and still asks, the second reaches 1005 and asks again, and the
// third makes 999.5, which stays below the limit and is stored as 999. Hence two asks from three
// changes.
TEST_F(OutcomeRollerTest, MoneyAtAThousandAsksForTheAchievementOnEveryChange)
{
    // Without the life-cycle object its getter logs once per ask.
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
    reports.Ignore(std::string(Morrowcart::ProgressTexts::kNoTracker), "money sets goal 38's count");
    Store::Supply9 = 1000;
    Roller::ApplySupplyChange(9, false, 0);
    Roller::ApplySupplyChange(9, false, 5);
    Store::Supply9 = 999;
    Roller::ApplySupplyChange(9, false, 0.5f);
    EXPECT_EQ(Count(reports, Morrowcart::StateTexts::kNoLifecycleLog), 2u);
    EXPECT_EQ(Store::Supply9, 999);
}

TEST_F(OutcomeRollerTest, KindsWithoutACounterOnlyLog)
{
    // Script logs are not ignored here, because the test counts every report, plain logs included.
    ReportCapture reports;
    EXPECT_FLOAT_EQ(Roller::ApplySupplyChange(11, true, 4), 0);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, Morrowcart::OutcomeTexts::kNoKindLog);
    EXPECT_EQ(reports.Reports()[0].mode, static_cast<uint32_t>(kReportScriptLog));
    for (int32_t kind : {0, 4, 10, 13, -1})
        EXPECT_FLOAT_EQ(Roller::ApplySupplyChange(kind, true, 4), 0) << kind;
    EXPECT_EQ(Count(reports, Morrowcart::OutcomeTexts::kInvalidKindError), 5u);
    EXPECT_EQ(Saves(reports), 0u);

    // Reading kind 11 gives 0 silently, while kind 4 also logs an error. That makes seven reports
    // in total: one log for 11, five errors for the invalid changes and this one.
    EXPECT_EQ(Roller::GetSupply(11), 0);
    EXPECT_EQ(Roller::GetSupply(4), 0);
    EXPECT_EQ(reports.Reports().back().text, std::string(Morrowcart::OutcomeTexts::kSupplyErrorPrefix) + "4");
    EXPECT_TRUE(reports.ExpectReportCount(7));
}

TEST_F(OutcomeRollerTest, NounsAreSingularOnlyForExactlyOneUnit)
{
    using Morrowcart::LookupTexts::kSupplyNames;
    // The sign does not matter, so losing one unit reads like gaining one; 0 and 1.5 take the
    // plural. Kind 1 has the same noun for every amount tried.
    EXPECT_EQ(Noun(3, -1), Noun(3, 1));
    EXPECT_EQ(Noun(3, 0), Noun(3, 2));
    EXPECT_NE(Noun(3, 1), Noun(3, 2));
    EXPECT_EQ(Noun(3, 1.5f), Noun(3, 2));
    EXPECT_EQ(Noun(1, 1), Noun(1, 7));
    EXPECT_EQ(Noun(0, 1), kSupplyNames[14]);
    // Every kind's nouns read back as the kind.
    for (int32_t kind : {1, 2, 3, 5, 6, 7, 8, 9, 12, 11, 0})
        for (float amount : {1.0f, 2.0f})
            EXPECT_EQ(Store::SupplyKindFromText(Roller::GetUnitNoun(kind, amount)), kind) << kind;
    ReportCapture reports;
    // A kind without a noun gets the fallback word and an error ending in the kind's number.
    EXPECT_EQ(Noun(10, 1), Morrowcart::OutcomeTexts::kFallbackNoun);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, std::string(Morrowcart::OutcomeTexts::kNounErrorPrefix) + "10");
}

// A change's noun names the counter it changes as the set-up's rows and the shops name it: a party told it
// found water must see its water grow, not its cloth.
TEST_F(OutcomeRollerTest, NounsNameTheSupplyAsTheSetUpDoes)
{
    const struct
    {
        int32_t kind;
        const char* word;
    } cases[] = {{1, "water"}, {2, "food"}, {3, "cloth"}, {5, "powder"}, {6, "ox"},
                 {7, "axle"},  {8, "shot"}, {9, "coin"},  {12, "tools"}};
    for (const auto& c : cases)
        for (float amount : {1.0f, 2.0f})
        {
            std::string noun = Noun(c.kind, amount);
            // The cast to unsigned char is needed because tolower is undefined for negative
            // values, which a plain char may hold.
            for (char& letter : noun)
                letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
            // A substring search lets one word in the table match both the singular and the plural
            // noun.
            EXPECT_NE(noun.find(c.word), std::string::npos) << c.kind << ": " << noun;
        }
}

TEST_F(OutcomeRollerTest, RandomAmountsStayInTheirRanges)
{
    // A fixed seed makes the draws repeatable, so the frequency check below cannot fail by chance
    // from run to run.
    SeedGlobalRandomState(3);
    std::map<int32_t, int> ones;
    for (int i = 0; i < 500; ++i)
    {
        const int32_t five = Roller::RandomAmount(5, 1);
        EXPECT_TRUE(five == 1 || five == 2) << five;
        ++ones[five];
        const int32_t two = Roller::RandomAmount(2, 0.5f);
        EXPECT_GE(two, 5);
        EXPECT_LE(two, 50);
    }
    // More than four draws in five must give 1; the rest give 2.
    EXPECT_GT(ones[1], 400);
    ReportCapture reports;
    EXPECT_EQ(Roller::RandomAmount(4, 1), 0);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, Morrowcart::OutcomeTexts::kRandomAmountError);
}

TEST_F(OutcomeRollerTest, RandomKindsAreTheNineRollableKindsEvenly)
{
    SeedGlobalRandomState(11);
    std::map<int32_t, int> drawn;
    for (int i = 0; i < 9000; ++i)
        ++drawn[Roller::RandomSupplyKind()];
    // Checked before the loop, since indexing the map would insert a missing kind with count 0.
    // Nine entries, each listed kind well filled, also prove that no other kind was drawn.
    ASSERT_EQ(drawn.size(), 9u);
    for (int32_t kind : {8, 2, 1, 12, 3, 9, 6, 7, 5})
    {
        // An even draw gives 9000 / 9 = 1000 per kind; the band allows 15 percent either way.
        EXPECT_GE(drawn[kind], 850) << kind;
        EXPECT_LE(drawn[kind], 1150) << kind;
    }
}
} // namespace
