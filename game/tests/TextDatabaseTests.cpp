/*
 * Tests how TextDatabase finds records, evaluates snippet conditions and picks the next unused
 * event. A pick gathers the events whose mark is clear and whose condition fits the members and
 * supply counters, draws one, finds its first record by key, then sets and saves the mark. Marks,
 * members and counters are static state shared with the game, so the fixture fills members and
 * marks before each test and the tests change them directly. Event n has its snippet and its mark
 * at index n - 1. Most tests capture reports, because evaluating a condition logs its tokens.
 */
#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/content/ContentTexts.h"
#include "game/content/TextDatabase.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "script_api/random/Random.h"
#include "support/GameFixture.h"
#include "support/SupplyCounters.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{
using Store = Morrowcart::GameStateStore;

constexpr int32_t kClothKind = 3;
constexpr int32_t kFoodKind = 2;
// Events whose whole condition is the party keyword. Event 5 also asks for the party but adds a
// supply clause, so tests treat it apart.
const std::set<int32_t> kPartyEvents = {1, 3, 6, 7, 12, 28};

// An awoken database over a party of five well members, all events unused.
class TextDatabaseTest : public GameTest
{
protected:
    // The base set-up runs first, and EnsureMembers needs the array of five to be there. The marks
    // get one entry per record, 342, although only the first 28 belong to events.
    void SetUp() override
    {
        GameTest::SetUp();
        Store::Members = Morrowcart::NewArray<Morrowcart::MemberRecord*>(5);
        Store::EnsureMembers();
        Store::UsedTextMarks = Morrowcart::NewArray<bool>(342);
        m_Database = script_runtime::New<Morrowcart::TextDatabase>();
        m_Database->Awake();
    }

    Morrowcart::TextDatabase* Database() const { return m_Database; }
    // Sets slots 1 to 4 and leaves slot 0, the leader, as it is. Status 0 counts as being in the
    // party; the tests use 3 for a follower who is not.
    static void SetFollowers(int32_t status)
    {
        for (uint64_t slot = 1; slot < 5; ++slot)
            (*Store::Members)[slot]->Status = status;
    }
    // Keeps a null condition apart from an empty one, so that both can be tested.
    static Morrowcart::TextSnippet* Snippet(const char* condition)
    {
        Morrowcart::TextSnippet* snippet = script_runtime::New<Morrowcart::TextSnippet>();
        snippet->condition = condition == nullptr ? nullptr : S(condition);
        return snippet;
    }
    // The event (from 1) whose first record is at the index.
    int32_t EventOfRecord(int32_t index) const
    {
        // stoi reads the leading digits and stops at the first other character, so "28-start"
        // gives 28. The suffix check makes sure that the index is an event's first record and not
        // a later one of its group.
        const std::string key = Text((*m_Database->records)[index]->id);
        EXPECT_TRUE(key.ends_with(Morrowcart::ContentTexts::kEntrySuffix)) << key;
        return std::stoi(key);
    }
    static std::vector<std::string> TextsOf(ReportCapture& reports)
    {
        std::vector<std::string> texts;
        for (const ReportCapture::Report& report : reports.Reports())
            texts.push_back(report.text);
        return texts;
    }
    static bool Has(ReportCapture& reports, const std::string& text)
    {
        const std::vector<std::string> texts = TextsOf(reports);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

private:
    Morrowcart::TextDatabase* m_Database = nullptr;
};

TEST_F(TextDatabaseTest, TheInstanceLivesFromAwakeToTeardown)
{
    Morrowcart::TextDatabase* database = Database();
    EXPECT_EQ(Morrowcart::TextDatabase::get_Instance(), database);
    Morrowcart::TextDatabase* second = script_runtime::New<Morrowcart::TextDatabase>();
    second->Awake();
    // The latest database to awake takes over as the instance, without the first being torn down.
    EXPECT_EQ(Morrowcart::TextDatabase::get_Instance(), second);

    // Held from before the teardown to show that the token list survives it, while snippets and
    // records become null.
    ScriptingList<ScriptingString*>* tokens = second->tokens;
    second->Teardown();
    EXPECT_EQ(Morrowcart::TextDatabase::get_Instance(), nullptr);
    EXPECT_EQ(second->snippets, nullptr);
    EXPECT_EQ(second->records, nullptr);
    EXPECT_EQ(second->tokens, tokens);
    // A torn-down database raises the null-reference error where it would read its content.
    EXPECT_EQ(RaisedBy([&] { second->PickUnusedRecord(); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedBy([&] { second->FindRecordIndex(S("1-start")); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedBy([&] { second->TestAllConditions(); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedBy([&] { second->MatchesState(nullptr); }), "System.NullReferenceException");

    Morrowcart::TextDatabase::InitializeStatics();
    EXPECT_EQ(Morrowcart::TextDatabase::get_Instance(), nullptr);
}

TEST_F(TextDatabaseTest, RecordsAreFoundByTheirExactKey)
{
    Morrowcart::TextDatabase* database = Database();
    EXPECT_EQ(database->FindRecordIndex(S("1-start")), 0);
    // Event 1 has 8 records, at 0 to 7. Event 28 follows the 165 records of the events before it.
    EXPECT_EQ(database->FindRecordIndex(S("2-start")), 8);
    EXPECT_EQ(database->FindRecordIndex(S("28-start")), 165);
    const std::string shared = Text((*database->records)[300]->id);
    EXPECT_EQ(Text((*database->records)[250]->id), shared);
    // Two records share this key; the search runs from the front and gives the first.
    EXPECT_EQ(database->FindRecordIndex(S(shared)), 250);
    // The match is case-sensitive. A missing key gives 0, which is also the index of "1-start", so
    // the result alone does not tell a miss from a hit.
    for (const char* missing : {"2-START", "2-Start", "", "nothing"})
        EXPECT_EQ(database->FindRecordIndex(S(missing)), 0) << missing;
    EXPECT_EQ(database->FindRecordIndex(nullptr), 0);
}

TEST_F(TextDatabaseTest, ThePartyClauseNeedsAFollowerInTheParty)
{
    struct Case
    {
        int32_t leader;
        std::vector<int32_t> followers;
        bool met;
    };
    // Only a follower with status 0 meets the clause. One is enough, as in {3, 3, 3, 0}; the
    // leader's own status changes nothing, and followers with 1, 2 or 3 do not count.
    const Case cases[] = {{0, {0, 0, 0, 0}, true},  {0, {3, 3, 3, 0}, true},  {3, {2, 0, 3, 3}, true},
                          {0, {3, 3, 3, 3}, false}, {0, {2, 2, 2, 2}, false}, {0, {1, 1, 3, 2}, false}};
    for (const Case& c : cases)
    {
        (*Store::Members)[0]->Status = c.leader;
        for (uint64_t slot = 1; slot < 5; ++slot)
            (*Store::Members)[slot]->Status = c.followers[slot - 1];
        ReportCapture reports;
        reports.Ignore(std::string(Morrowcart::ContentTexts::kPartyKeyword), "the token's log line");
        EXPECT_EQ(Database()->MatchesState(Snippet("party")), c.met) << c.followers[3];
    }
}

TEST_F(TextDatabaseTest, NoConditionAsksNothingOfTheState)
{
    // With no members at all, reading the party would raise an error, so passing shows that an
    // absent condition returns before it looks at the state.
    Store::Members = nullptr;
    for (const char* condition : {static_cast<const char*>(nullptr), ""})
        EXPECT_TRUE(Database()->MatchesState(Snippet(condition)));
    EXPECT_EQ(Database()->tokens->GetCount(), 0);
}

TEST_F(TextDatabaseTest, TheSupplyClauseComparesTheCounterWithTheAmount)
{
    struct Case
    {
        const char* condition;
        // The value given to the cloth counter before the condition is evaluated.
        int32_t water;
        bool met;
    };
    // The clause holds when the counter is at least the amount without its sign: "-20" fails at 19
    // and is met at 20. An amount that is missing, not a number or, like -2147483648, without a
    // positive int32_t counterpart fails the clause. In "bogus/party" the unknown word fails the
    // condition although the party clause would be met.
    const Case cases[] = {{"supply/Cloth/-20", 19, false}, {"supply/Cloth/-20", 20, true},
                          {"supply/Cloth/20", 25, true},   {"supply/Cloth/0", 0, true},
                          {"supply/Cloth/0", -5, false},   {"supply/Cloth/x", 50, false},
                          {"supply/Cloth/", 50, false},    {"supply/Cloth", 50, false},
                          {"bogus/party", 50, false},      {"supply/Cloth/-2147483648", 50, false}};
    for (const Case& c : cases)
    {
        SetSupplyCounter(kClothKind, c.water);
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the condition's log lines");
        EXPECT_EQ(Database()->MatchesState(Snippet(c.condition)), c.met) << c.condition << " " << c.water;
    }

    // An unknown name is reported and reads a counter of 0.
    ClearSupplyCounters();
    // With the counter read as 0, amount 0 is met since 0 >= 0, while -1 asks for 1 and fails.
    for (const auto& [amount, met] : {std::pair{"0", true}, std::pair{"-1", false}})
    {
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
        reports.Ignore("Gold", "the condition's log lines");
        EXPECT_EQ(Database()->MatchesState(Snippet((std::string("supply/Gold/") + amount).c_str())), met);
        EXPECT_TRUE(Has(reports, std::string(Morrowcart::ContentTexts::kUnknownSupplyError) + "Gold"));
    }

    // Each name reads its own kind.
    const int32_t kinds[9] = {2, 1, 3, 12, 6, 5, 7, 8, 9};
    for (size_t i = 0; i < 9; ++i)
    {
        // Leaves only the expected kind at 7, so a name that read another kind would find 0 and
        // fail.
        ClearSupplyCounters();
        SetSupplyCounter(kinds[i], 7);
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the condition's log lines");
        const std::string condition = std::string(Morrowcart::ContentTexts::kSupplyKeyword) + "/" +
                                      std::string(Morrowcart::ContentTexts::kConditionSupplyNames[i]) + "/7";
        EXPECT_TRUE(Database()->MatchesState(Snippet(condition.c_str()))) << condition;
    }
}

TEST_F(TextDatabaseTest, EveryClauseIsEvaluatedAndLogged)
{
    SetSupplyCounter(kFoodKind, 40);
    SetFollowers(3);
    {
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
        EXPECT_FALSE(Database()->MatchesState(Snippet("party/supply/Food/30")));
        // Splitting logs the text still to be split while it holds a separator, three lines here,
        // then come the four tokens. Once the party clause is taken off, the three tokens left are
        // logged again. The supply clause is thus still evaluated after the party clause has
        // failed, and Food at 40 does not rescue the result.
        EXPECT_EQ(TextsOf(reports),
                  (std::vector<std::string>{"party/supply/Food/30", "supply/Food/30", "Food/30", "party",
                                            "supply", "Food", "30", "supply", "Food", "30"}));
        for (const ReportCapture::Report& report : reports.Reports())
            EXPECT_EQ(report.mode, static_cast<uint32_t>(kReportScriptLog));
        EXPECT_EQ(Database()->tokens->GetCount(), 0);
    }

    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the conditions' log lines");
    SetFollowers(0);
    SetSupplyCounter(kFoodKind, 29);
    EXPECT_FALSE(Database()->MatchesState(Snippet("party/supply/Food/30")));
    SetSupplyCounter(kFoodKind, 30);
    EXPECT_TRUE(Database()->MatchesState(Snippet("party/supply/Food/30")));

    // Every snippet's condition: six party keywords alone, event 4's three tokens and event 5's four.
    const size_t before = reports.Reports().size();
    Database()->TestAllConditions();
    EXPECT_EQ(reports.Reports().size() - before, 6u * 1 + (2 + 3) + (3 + 4 + 3));
}

// Marks restored before a database woke are as long as their stored text: none for a new save, fewer than
// the texts for an older one. A pick grows them to one mark per text, keeping the marks they hold.
TEST_F(TextDatabaseTest, APickOverMarksShorterThanTheTextsGrowsThemKeepingTheirMarks)
{
    // Zero stands for a new save and 5 for an older one in which events 1 to 5 are used.
    for (const uint64_t restored : {uint64_t{0}, uint64_t{5}})
    {
        Store::UsedTextMarks = Morrowcart::NewArray<bool>(restored);
        for (uint64_t i = 0; i < restored; ++i)
            (*Store::UsedTextMarks)[i] = true;
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the conditions' log lines");
        const int32_t index = Database()->PickUnusedRecord();
        // The marks grow to the number of snippets, 28, not to the 342 records.
        ASSERT_EQ(Store::UsedTextMarks->length, static_cast<uint64_t>(Database()->snippets->GetCount()))
            << restored;
        size_t marked = 0;
        for (uint64_t i = 0; i < Store::UsedTextMarks->length; ++i)
            marked += (*Store::UsedTextMarks)[i] ? 1 : 0;
        // The restored marks survive and the pick adds exactly one.
        EXPECT_EQ(marked, restored + 1) << restored;
        const std::string picked = Text((*Database()->records)[index]->id);
        // With marks 0 to 4 set, the picked event has to be 6 or later; an event of 5 or less
        // would mean that the old marks were lost.
        EXPECT_GT(std::stoi(picked.substr(0, picked.find('-'))), static_cast<int>(restored)) << picked;
    }
}

TEST_F(TextDatabaseTest, APickMarksTheEventAndSavesTheMarks)
{
    // Only event 9 is unused.
    for (uint64_t i = 0; i < 342; ++i)
        (*Store::UsedTextMarks)[i] = i != 8;
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the conditions' log lines");
    const int32_t index = Database()->PickUnusedRecord();
    EXPECT_EQ(Text((*Database()->records)[index]->id), "9-start");
    EXPECT_TRUE((*Store::UsedTextMarks)[8]);
    // The saved text has one character per mark, so the character at 8 belongs to event 9.
    const std::optional<std::string> saved =
        Morrowcart::PersistenceStore::GetString(Morrowcart::StateTexts::kUsedTextMarksKey);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 342u);
    EXPECT_EQ(saved->substr(8, 1), Morrowcart::StateTexts::kTrueMark);

    // With every event used the pick goes on among the eligible ones; the marks stay.
    std::set<int32_t> picked;
    // A fixed seed makes the 400 draws repeatable; that many are enough here for each of the 26
    // eligible events to come up. Events 4 and 5 stay out because the supplies they ask for are
    // not there.
    SeedGlobalRandomState(9);
    for (int i = 0; i < 400; ++i)
        picked.insert(EventOfRecord(Database()->PickUnusedRecord()));
    EXPECT_EQ(picked.size(), 28u - 2u);
    EXPECT_FALSE(picked.contains(4));
    EXPECT_FALSE(picked.contains(5));
    for (uint64_t i = 0; i < 342; ++i)
        EXPECT_TRUE((*Store::UsedTextMarks)[i]);
}

TEST_F(TextDatabaseTest, PartyEventsNeedAFollowerInTheParty)
{
    // Enough for the supply clauses of events 4 and 5, so the followers' status alone decides
    // between the two rounds.
    SetSupplyCounter(kClothKind, 20);
    SetSupplyCounter(kFoodKind, 30);
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the conditions' log lines");
    SeedGlobalRandomState(4);
    for (int32_t status : {3, 0})
    {
        SetFollowers(status);
        std::set<int32_t> expected;
        // Status 3 leaves 28 - 6 - 1 = 21 events, with event 4 still in as it asks only for a
        // supply; status 0 leaves all 28.
        for (int32_t event = 1; event <= 28; ++event)
            if (status == 0 || (!kPartyEvents.contains(event) && event != 5))
                expected.insert(event);
        std::set<int32_t> picked;
        // Makes exactly as many picks as there are eligible events, so a single repeat would leave
        // the set short of one.
        for (size_t i = 0; i < expected.size(); ++i)
            picked.insert(EventOfRecord(Database()->PickUnusedRecord()));
        // Each eligible event once before any repeats.
        EXPECT_EQ(picked, expected) << status;
        // Without this the second round would begin with the events of the first already used.
        Store::ClearUsedTextMarks();
    }
}

TEST_F(TextDatabaseTest, TheDrawChoosesAmongTheCandidatesInOrder)
{
    // Without followers and supplies only the 20 events without a condition are eligible, and the conditions
    // draw nothing.
    SetFollowers(3);
    // Built in ascending order, as the candidates are; the drawn number is an index into this
    // order and not an event number.
    std::vector<int32_t> unconditioned;
    for (int32_t event = 1; event <= 28; ++event)
        if (!kPartyEvents.contains(event) && event != 4 && event != 5)
            unconditioned.push_back(event);
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the conditions' log lines");
    for (uint64_t seed : {1u, 2u, 3u, 50u})
    {
        Store::ClearUsedTextMarks();
        SeedGlobalRandomState(seed);
        const int32_t index = Database()->PickUnusedRecord();
        // Seeding again lets the test repeat the draw made by the pick. The numbers agree only
        // while the pick draws once, over the 20 candidates, with nothing drawn before it. With a
        // draw of 3, the fourth event of the list is expected.
        SeedGlobalRandomState(seed);
        const int32_t expected =
            unconditioned[static_cast<size_t>(OxlenEngine::Random::RandomRangeInt(0, 20))];
        EXPECT_EQ(EventOfRecord(index), expected) << seed;
    }
}

TEST_F(TextDatabaseTest, AMissingFirstRecordGivesZeroAndLeavesTheMarkClear)
{
    // Leaves event 10 as the only candidate, so the pick has to look for the key that is renamed
    // next.
    for (uint64_t i = 0; i < 342; ++i)
        (*Store::UsedTextMarks)[i] = i != 9;
    (*Database()->records)[Database()->FindRecordIndex(S("10-start"))]->id = S("10-renamed");
    ReportCapture reports;
    reports.Ignore("No first record for event 10-start", "read below");
    reports.Ignore("The event stays unused", "read below");
    EXPECT_EQ(Database()->PickUnusedRecord(), 0);
    EXPECT_FALSE((*Store::UsedTextMarks)[9]);
    std::vector<std::string> errors;
    // Keeps only the errors, since the capture also holds the log lines; the comparison then fixes
    // their number and order.
    for (const ReportCapture::Report& report : reports.Reports())
        if (report.mode == static_cast<uint32_t>(kReportScriptError))
            errors.push_back(report.text);
    EXPECT_EQ(errors,
              (std::vector<std::string>{std::string(Morrowcart::ContentTexts::kMissingEntryError) + "10" +
                                            std::string(Morrowcart::ContentTexts::kEntrySuffix),
                                        std::string(Morrowcart::ContentTexts::kMissingEntryNote)}));
    // A failed pick must not save either, or the stored marks would be written for an event that
    // was never shown.
    EXPECT_FALSE(Morrowcart::PersistenceStore::HasKey(Morrowcart::StateTexts::kUsedTextMarksKey));
}

TEST_F(TextDatabaseTest, NoCandidateGivesZeroWithoutADraw)
{
    // An unknown word fails any condition, so each event is ruled out while its mark is still
    // clear.
    for (int32_t i = 0; i < Database()->snippets->GetCount(); ++i)
        (*Database()->snippets)[i]->condition = S("nothing");
    SeedGlobalRandomState(8);
    // A copy of the state, compared byte by byte after the pick: a single draw would change it and
    // shift all later random results.
    const GlobalRandomState before = GetGlobalRandomState();
    ReportCapture reports;
    reports.Ignore("No event fits the party's state", "read below");
    reports.Ignore("nothing", "the conditions' log lines");
    EXPECT_EQ(Database()->PickUnusedRecord(), 0);
    EXPECT_TRUE(Has(reports, std::string(Morrowcart::ContentTexts::kNoCandidateError)));
    EXPECT_EQ(std::memcmp(&before, &GetGlobalRandomState(), sizeof before), 0);
    for (uint64_t i = 0; i < 342; ++i)
        EXPECT_FALSE((*Store::UsedTextMarks)[i]);
}

TEST_F(TextDatabaseTest, TheUsedTextMarksAreOnePerRecord)
{
    // Three stored characters for 342 records: the marks take them from the front and the
    // remainder stays false.
    Morrowcart::PersistenceStore::SetString(Morrowcart::StateTexts::kUsedTextMarksKey, "101");
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the restore's log lines");
    Store::LoadProgressMarks();
    ASSERT_EQ(Store::UsedTextMarks->length, 342u);
    EXPECT_TRUE((*Store::UsedTextMarks)[0]);
    EXPECT_FALSE((*Store::UsedTextMarks)[1]);
    EXPECT_TRUE((*Store::UsedTextMarks)[2]);
    EXPECT_FALSE((*Store::UsedTextMarks)[3]);

    // Before a database has awoken the marks are as long as their text.
    Database()->Teardown();
    Store::LoadProgressMarks();
    EXPECT_EQ(Store::UsedTextMarks->length, 3u);
}
} // namespace
