/*
 * Checks how the event generator turns family weights into events and how resolving an event
 * changes the static game state. The shared setup fills the generator's lists with one record for
 * each family it lists, so a roll's result depends on the family drawn, not on a choice inside it.
 * Start turns the weights into running sums, the Roll methods draw against those, and the Resolve
 * methods write the result into the store. Lists and weights therefore have to be in place before
 * Start. Draws are steered by seeding the global random state, and the store and services are
 * static, so setup prepares them again for each test.
 */
#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/EventTexts.h"
#include "game/flow/KindDefinition.h"
#include "game/flow/RunEvent.h"
#include "game/flow/RunEventGenerator.h"
#include "game/services/PlatformServices.h"
#include "game/services/StubPlatformService.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/random/Random.h"
#include "support/ServicesFixture.h"
#include "support/SupplyCounters.h"
#include "support/ToggleListFill.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Store = Morrowcart::GameStateStore;
using OxlenEngine::Random;

// A generator with the family weights 50, 10, 10, 5, 5, 5, 5 at level 2, stage 0 in the route mode with the
// option flag off; one plain incident, one member status, one timed condition and one item record. Not
// started.
class RunEventTest : public ServicesTest
{
protected:
    RunEventTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        Store::InitializeStatics();
        Store::EnsureMembers();
        ClearSupplyCounters();
        // Set after the statics are initialised and the counters cleared, so neither step can
        // overwrite the chosen level.
        Store::StartOption = 2;
        // Saves write the time through the platform service.
        auto* stub = script_runtime::New<Morrowcart::StubPlatformService>();
        Morrowcart::PlatformServices::service = AsPlatformService(stub);
        Morrowcart::RunEventGenerator::InitializeStatics();
        generator = NewComponent<Morrowcart::RunEventGenerator>("Events");
        const float weights[7] = {50, 10, 10, 5, 5, 5, 5};
        // Follows the order of the weights above, which differs from the order of the thresholds:
        // there the choice-four family comes before the timed condition. With both at 5 the base
        // table looks the same either way.
        float* fields[7] = {
            &generator->weightNothing,     &generator->weightIncident,       &generator->weightMemberStatus,
            &generator->weightChoiceThree, &generator->weightTimedCondition, &generator->weightChoiceFour,
            &generator->weightItem};
        for (size_t i = 0; i < 7; ++i)
            *fields[i] = weights[i];
        // All four incident lists exist, but just the first gets a record, so an incident roll in
        // these tests has a known answer.
        generator->incidentsA1 = script_runtime::New<ScriptingList<Morrowcart::IncidentRecord*>>();
        generator->incidentsA2 = script_runtime::New<ScriptingList<Morrowcart::IncidentRecord*>>();
        generator->incidentsA3a = script_runtime::New<ScriptingList<Morrowcart::IncidentRecord*>>();
        generator->incidentsA3b = script_runtime::New<ScriptingList<Morrowcart::IncidentRecord*>>();
        generator->incidentsA1->Add(Incident("Rough road", 1.0f));
        generator->memberStatuses = script_runtime::New<ScriptingList<Morrowcart::MemberStatusRecord*>>();
        auto* status = script_runtime::New<Morrowcart::MemberStatusRecord>();
        status->Construct();
        status->title = S("Fever");
        status->weight = 1.0f;
        generator->memberStatuses->Add(status);
        generator->timedConditions = script_runtime::New<ScriptingList<Morrowcart::TimedConditionRecord*>>();
        auto* timed = script_runtime::New<Morrowcart::TimedConditionRecord>();
        timed->Construct();
        timed->title = S("Rain");
        // The id 3 and the magnitude 2 come back as EffectKind and EffectHours when the condition
        // is resolved in the last test.
        timed->conditionId = 3;
        timed->magnitude = 2;
        timed->region = 2;
        timed->weight = 1.0f;
        generator->timedConditions->Add(timed);
        generator->items = script_runtime::New<ScriptingList<Morrowcart::ItemRecord*>>();
        auto* item = script_runtime::New<Morrowcart::ItemRecord>();
        item->Construct();
        item->title = S("A map");
        generator->items->Add(item);
    }

    static Morrowcart::IncidentRecord* Incident(const char* title, float weight)
    {
        auto* record = script_runtime::New<Morrowcart::IncidentRecord>();
        record->Construct();
        record->title = S(title);
        // The base definition reports 11 as well. A test that needs another supply kind overwrites
        // the field after the call.
        record->supplyKind = 11;
        record->weight = weight;
        return record;
    }

    // Seeds the random state so that the next draw over 0..range lands in (low, high].
    static void SeedDrawInto(float range, float low, float high)
    {
        // The search has no upper bound, so the interval must overlap 0..range or the loop never
        // ends. For example, range 90 with 50 and 60 tries seeds 1, 2, 3 and so on until a draw
        // lands above 50 and at or below 60.
        for (uint64_t seed = 1;; ++seed)
        {
            SeedGlobalRandomState(seed);
            // The range has to equal the total weight the generator draws over, 90 for the base
            // weights, or the same seed would give the generator a different value.
            const float x = Random::Range(0.0f, range);
            if (x > low && x <= high)
            {
                // The trial draw has already moved the random state on, so the seed is set again
                // to let the caller's first draw repeat the value just found.
                SeedGlobalRandomState(seed);
                return;
            }
        }
    }

    // Copies the seven running sums for comparison as a whole. Call it after Start, which builds
    // the array read here.
    std::vector<float> Thresholds() const
    {
        std::vector<float> values;
        for (uint64_t i = 0; i < 7; ++i)
            values.push_back((*generator->thresholds)[i]);
        return values;
    }

    Morrowcart::RunEventGenerator* generator = nullptr;
};

TEST_F(RunEventTest, RecordsReportTheirKindsAndTheDefaultsOfTheBase)
{
    // The plain base object shows the fallback answers. The records below override the kind but
    // still report the inherited supply kind 11.
    auto* base = script_runtime::New<Morrowcart::KindDefinition>();
    EXPECT_EQ(base->get_Kind(), 7);
    EXPECT_EQ(base->get_SupplyKind(), 11);
    EXPECT_EQ(base->get_Region(), 2);
    EXPECT_EQ(base->get_AmountRange().x, 0.0f);
    EXPECT_EQ(base->get_AmountRange().y, 0.0f);
    auto* choice = script_runtime::New<Morrowcart::ChoiceThreeRecord>();
    choice->Construct();
    EXPECT_EQ(choice->get_Kind(), 3);
    EXPECT_EQ(choice->get_SupplyKind(), 11);
    EXPECT_EQ(choice->get_Title(), nullptr);
    auto* item = script_runtime::New<Morrowcart::ItemRecord>();
    item->Construct();
    item->itemName = S("Old map");
    EXPECT_EQ(item->get_Kind(), 6);
    EXPECT_EQ(Text(item->get_ItemName()), "Old map");
    EXPECT_EQ(item->get_SupplyKind(), 11);
    // An event without a record falls back to kind 7, the same answer the base definition gives.
    EXPECT_EQ(Morrowcart::NewRunEvent(nullptr, nullptr)->get_Kind(), 7);
    // Called on the class, so it needs neither a started generator nor a list. Its kind 4 is also
    // what a draw between 75 and 80 gives.
    Morrowcart::RunEvent* special = Morrowcart::RunEventGenerator::MakeSpecialEvent();
    EXPECT_EQ(special->get_Kind(), 4);
    EXPECT_EQ(Text(special->text), Morrowcart::EventTexts::kSpecialEvent);
}

TEST_F(RunEventTest, StartAdjustsTheWeightsByLevelAndBuildsThresholdsInDrawOrder)
{
    generator->Start();
    EXPECT_EQ(Morrowcart::RunEventGenerator::get_Instance(), generator);
    // Each entry adds the next weight to the sum so far: 50, then 60 and 70 by tens, then four
    // steps of 5 up to 90.
    EXPECT_EQ(Thresholds(), (std::vector<float>{50, 60, 70, 75, 80, 85, 90}));
    Store::StartOption = 1;
    // The weights that depend on the level are put back to their base values, so the second Start
    // does not work from what the first one left in them.
    generator->weightNothing = 50;
    generator->weightMemberStatus = 10;
    generator->weightTimedCondition = 5;
    generator->weightItem = 5;
    generator->Start();
    const std::vector<float> level1 = Thresholds();
    // At level 1 the first weight counts as 70 instead of 50 and the member status as 8 instead of
    // 10: 70 + 10 + 8 = 88. The last line adds the rest up to 106.
    EXPECT_FLOAT_EQ(level1[0], 70.0f);
    EXPECT_FLOAT_EQ(level1[2], 88.0f);
    EXPECT_FLOAT_EQ(level1[6], 70.0f + 10 + 8 + 5 + 5 + 4 + 4);
}

TEST_F(RunEventTest, TheEndlessModesTogglesChangeTheTimedConditionAndMemberStatusWeights)
{
    Store::RunMode = true;
    auto* toggles = NewComponent<Morrowcart::NamedToggleList>("Toggles");
    struct Case
    {
        bool stormy;
        bool hardy;
        std::vector<float> thresholds;
    };
    // Endless factors first: 40, 10, 12, 5, 6 (timed), 5, 5.5; the timed weight x 1.5, the status one x 0.5.
    const Case cases[] = {
        {false, false, {40, 50, 62, 67, 72, 78, 83.5f}},
        {true, false, {40, 50, 62, 67, 72, 81, 86.5f}},
        {true, true, {40, 50, 56, 61, 66, 75, 80.5f}},
    };
    // Writes all seven weights again before each Start, so the factors of one case cannot pile up
    // on the next. In threshold order the endless weights are 40, 10, 12, 5, 5, 6, 5.5. Stormy
    // turns the 6 into 9, moving the sixth sum from 78 to 81, and hardy turns the 12 into 6,
    // lowering the third sum from 62 to 56 and those after it by the same 6.
    const auto startWith = [&](bool stormy, bool hardy)
    {
        FillToggleList(toggles, {{"Stormy", stormy}, {"Hardy", hardy}});
        const float weights[7] = {50, 10, 10, 5, 5, 5, 5};
        float* fields[7] = {
            &generator->weightNothing,     &generator->weightIncident,       &generator->weightMemberStatus,
            &generator->weightChoiceThree, &generator->weightTimedCondition, &generator->weightChoiceFour,
            &generator->weightItem};
        for (size_t i = 0; i < 7; ++i)
            *fields[i] = weights[i];
        generator->Start();
        return Thresholds();
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.stormy) + std::to_string(c.hardy));
        const std::vector<float> thresholds = startWith(c.stormy, c.hardy);
        for (size_t i = 0; i < 7; ++i)
            EXPECT_FLOAT_EQ(thresholds[i], c.thresholds[i]) << i;
    }
    // Outside the endless mode they count for nothing.
    Store::RunMode = false;
    EXPECT_EQ(startWith(true, true), (std::vector<float>{50, 60, 70, 75, 80, 85, 90}));
}

TEST_F(RunEventTest, DrawsPickTheFamilyWhoseThresholdIsReached)
{
    generator->Start();
    struct Case
    {
        float low, high;
        int32_t kind;
    };
    // Each interval is one family's share between two neighbouring thresholds. The kind numbers
    // are not positions in that table: the second family reports 0, the third 2.
    const Case cases[] = {{50, 60, 0}, {60, 70, 2}, {70, 75, 3}, {75, 80, 4}, {80, 85, 5}, {85, 90, 6}};
    for (const Case& c : cases)
    {
        // Seeded anew for each case, because a roll uses up random numbers.
        SeedDrawInto(90.0f, c.low, c.high);
        Morrowcart::RunEvent* event = generator->RollEvent();
        ASSERT_NE(event, nullptr) << c.low;
        EXPECT_EQ(event->get_Kind(), c.kind) << c.low;
    }
    // A draw in the first share, up to 50, yields an event object with neither record nor text,
    // not a null pointer, and one report.
    SeedDrawInto(90.0f, 0, 50);
    ReportCapture reports;
    Morrowcart::RunEvent* nothing = generator->RollEvent();
    EXPECT_EQ(nothing->body, nullptr);
    EXPECT_EQ(nothing->text, nullptr);
    EXPECT_TRUE(reports.ExpectReportCount(1));
}

TEST_F(RunEventTest, OptionMarkedIncidentsAreRedrawnAndTheRedrawEnds)
{
    // Added before Start, so that it enters the draw table. Its weight of 50 against 1 means about
    // 98 percent of the draws hit the marked record, so forty rolls are almost certain to go
    // through the redraw.
    generator->incidentsA1->Add(Incident("Festival [opt]", 50.0f));
    generator->Start();
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(Text(generator->RollIncident()->body->get_Title()), "Rough road");
    (*generator->tableRecordsA)[0]->title = S("Parade [opt]");
    ReportCapture reports;
    // With the remaining title marked too, no draw can succeed. The roll gives up after its
    // bounded number of redraws and returns an event without a record.
    Morrowcart::RunEvent* event = generator->RollIncident();
    EXPECT_EQ(event->body, nullptr);
    // Stops the test here on a wrong count, since the next line reads the first report.
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, Morrowcart::EventTexts::kRedrawBound);
}

TEST_F(RunEventTest, ProtectedIncidentShowsItsTextAndCostsOneUnitOfAHeldSupply)
{
    Morrowcart::IncidentRecord* record = (*generator->incidentsA1)[0];
    // The protection comes from the entry's text, which is the guard key for category 1. The
    // entry's own category is 0 and does not match the incident's.
    record->category = 1;
    auto* scout = script_runtime::New<Morrowcart::CategoryEntry>();
    scout->category = 0;
    scout->text = Morrowcart::NewString(Morrowcart::EventTexts::kGuardKeyCategory1);
    Store::Pick0 = scout;
    generator->Start();
    Morrowcart::RunEvent* event = generator->RollIncident();
    const std::string text = Text(event->text);
    // The shown text is one of several, so the test looks for it in the list and does not expect a
    // particular one.
    EXPECT_NE(std::find(Morrowcart::EventTexts::kGuardTextsCategory1.begin(),
                        Morrowcart::EventTexts::kGuardTextsCategory1.end(), text),
              Morrowcart::EventTexts::kGuardTextsCategory1.end());
    EXPECT_EQ(event->get_Kind(), 0);
    EXPECT_EQ(event->body->get_SupplyKind(), 0);
    // Stocked after the roll and before the resolve, which is the step that takes the unit: 5
    // becomes 4.
    Store::Supply8 = 5;
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the change's log and the saves");
    EXPECT_EQ(Text(generator->ResolveEvent(event)), text);
    EXPECT_EQ(Store::Supply8, 4);
}

TEST_F(RunEventTest, HeldKindAtZeroWithALossClearsItsFlag)
{
    Morrowcart::IncidentRecord* record = Incident("The axle breaks", 1.0f);
    record->supplyKind = 5;
    // The event is built by hand and resolved directly, so this test needs neither Start nor a
    // draw. Supply kind 5 is the one whose held state is Supply5Flag, and the negative amount
    // makes it a loss.
    Morrowcart::RunEvent* event = Morrowcart::NewRunEvent(record, nullptr);
    event->amount = -2.0f;
    Store::Supply5Flag = true;
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the change's log and the saves");
    const std::string text = Text(generator->ResolveIncident(event));
    EXPECT_FALSE(Store::Supply5Flag);
    EXPECT_EQ(text, "The axle breaks" + std::string(Morrowcart::EventTexts::kHeldEndingEmptied));
}

TEST_F(RunEventTest, TimedConditionAndMemberStatusResolveIntoTheStore)
{
    generator->Start();
    Morrowcart::RunEvent* timed = generator->RollTimedCondition();
    EXPECT_EQ(Text(generator->ResolveEvent(timed)), "Rain");
    EXPECT_EQ(Store::EffectKind, 3);
    EXPECT_EQ(Store::EffectHours, 2);
    // The current condition is never drawn again: the redraw ends without an event.
    ReportCapture reports;
    // The list holds a single record, and its id 3 is now the current effect, so every redraw
    // meets the same record until the bound is reached.
    EXPECT_EQ(generator->RollTimedCondition()->body, nullptr);
    EXPECT_TRUE(reports.ExpectReportCount(1));
}
} // namespace
