/*
 * Checks the queries about a run's place on its route, the holding of a run and the rebuilding of
 * its progress, all on static state that SetUp resets. Four values describe the place: StoreIntB
 * is the distance travelled since the start, StoreIntE the distance since the last passed entry,
 * EntryHistory the ids passed and EntryIndex the id headed for. They depend on one another, so a
 * test that moves the party changes them together. With RunMode set, the destination comes from
 * the Scheduled values instead of the route.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/RunController.h"
#include "game/flow/RunTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "support/ServicesFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Store = Morrowcart::GameStateStore;

// A run controller over the route "Start" (id 0, legs (1, 100) and (2, 33)), "Ford" (id 1, showsCategory
// clear, leg (2, 50)) and "Hill Fort" (id 2, showsCategory set); the store in the route mode at option 1 with
// the party at the start, heading for entry 1.
class RouteQueryTest : public ServicesTest
{
protected:
    RouteQueryTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        // These values are static and would carry over from an earlier test, so both classes are
        // reset before the route is built.
        Store::InitializeStatics();
        Morrowcart::RunController::InitializeStatics();
        controller = NewComponent<Morrowcart::RunController>("Run");
        // Static queries such as GetDestinationTitle take no controller, so the route under test
        // has to be the registered one.
        Morrowcart::RunController::instance = controller;
        controller->routeEntries = script_runtime::New<ScriptingList<Morrowcart::RouteEntry*>>();
        AddEntry("Start", 0, {{1, 100}, {2, 33}}, false);
        AddEntry("Ford", 1, {{2, 50}}, false);
        AddEntry("Hill Fort", 2, {}, true);
        Store::StartOption = 1;
        Store::EntryIndex = 1;
        Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
        // The start counts as passed from the outset.
        Store::EntryHistory->Add(0);
    }

    void AddEntry(const char* name, int32_t id, std::initializer_list<std::pair<int32_t, int32_t>> legs,
                  bool showsCategory)
    {
        auto* entry = script_runtime::New<Morrowcart::RouteEntry>();
        entry->name = S(name);
        entry->id = id;
        entry->showsCategory = showsCategory;
        entry->legs = Morrowcart::NewArray<Morrowcart::RouteLeg*>(legs.size());
        uint64_t i = 0;
        for (auto [target, length] : legs)
        {
            auto* leg = script_runtime::New<Morrowcart::RouteLeg>();
            leg->targetId = target;
            leg->baseLength = length;
            (*entry->legs)[i++] = leg;
        }
        controller->routeEntries->Add(entry);
    }

    // Indexes by place in the list, which equals the id only while entries are added in id order
    // and none is removed from the front.
    Morrowcart::RouteEntry* Entry(int32_t index) { return (*controller->routeEntries)[index]; }

    Morrowcart::RunController* controller = nullptr;
};

TEST_F(RouteQueryTest, LegDistanceScalesWithTheLevelInSinglePrecision)
{
    // Row n holds both legs at option n, scaled by 1, 1.2, 1.4 and 1.6 and cut to whole numbers:
    // 33 * 1.2 = 39.6 gives 39. Precision matters in the third row: the float 1.4f lies just below
    // 1.4, and 100 times it rounds to 140 as a float, whereas a double product of the same factor
    // would be cut to 139.
    const int32_t expected[4][2] = {{100, 33}, {120, 39}, {140, 46}, {160, 52}};
    for (int32_t option = 1; option <= 4; ++option)
    {
        Store::StartOption = option;
        EXPECT_EQ(Entry(0)->GetLegDistance(1), expected[option - 1][0]) << "option " << option;
        EXPECT_EQ(Entry(0)->GetLegDistance(2), expected[option - 1][1]) << "option " << option;
    }
    Store::StoreIntB = 250;
    // No leg leads to the start. Its distance is the way back, the travelled distance negated, and
    // the level does not scale it: option is still 4 here.
    EXPECT_EQ(Entry(0)->GetLegDistance(0), -250);
    Store::RunMode = true;
    Store::StoreIntB = 4001;
    // The option, still 4, would give 160. In the run mode it no longer sets the factor, and with
    // 4001 travelled the leg comes out as it does at option 3.
    EXPECT_EQ(Entry(0)->GetLegDistance(1), 140);
}

TEST_F(RouteQueryTest, MissingLegAndMissingEntryLogOneErrorEach)
{
    ReportCapture reports;
    EXPECT_EQ(Entry(0)->GetLegDistance(9), 0);
    EXPECT_EQ(controller->FindEntry(7), nullptr);
    // Asserted before the reports are read by index; they stand in the order of the two calls
    // above.
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[0].text, std::string(Morrowcart::RunTexts::kNoLegBefore) + "9" +
                                             std::string(Morrowcart::RunTexts::kNoLegAfter));
    EXPECT_EQ(reports.Reports()[1].text, std::string(Morrowcart::RunTexts::kNoEntry) + "7");
}

TEST_F(RouteQueryTest, PlaceOnTheRouteFollowsTheStoredDistances)
{
    // At the start: arrived, standing at the current entry.
    EXPECT_TRUE(controller->HasArrived());
    // The active entry at the start is the one headed for, not the start itself.
    EXPECT_EQ(controller->GetActiveEntry(), Entry(1));
    // Between the start and entry 1: a fresh blank entry each time.
    Store::StoreIntB = 40;
    Store::StoreIntE = 40;
    Morrowcart::RouteEntry* between = controller->GetActiveEntry();
    EXPECT_EQ(between->name, nullptr);
    // As the blank entry is new at each call, it can be told by its missing name but not by
    // comparing pointers.
    EXPECT_NE(controller->GetActiveEntry(), between);
    EXPECT_FALSE(controller->HasArrived());
    EXPECT_FALSE(Morrowcart::RunController::IsAtEntry());
    // The leg from the start to entry 1 is 100 long at option 1, so 100 - 40 = 60 remain and 40 /
    // 100 = 0.4 is done.
    EXPECT_EQ(controller->GetDistanceToNext(), 60);
    EXPECT_FLOAT_EQ(controller->GetLegProgress(), 0.4f);
    // At entry 1.
    Store::StoreIntB = 100;
    Store::StoreIntE = 100;
    EXPECT_TRUE(controller->HasArrived());
    EXPECT_EQ(controller->GetActiveEntry(), Entry(1));
    EXPECT_EQ(controller->GetDistanceToNext(), 0);
    // Left entry 1 towards entry 2: the last passed entry until the party moves.
    Store::EntryHistory->Add(1);
    Store::EntryIndex = 2;
    Store::StoreIntE = 0;
    EXPECT_EQ(controller->GetActiveEntry(), Entry(1));
    EXPECT_TRUE(Morrowcart::RunController::IsAtEntry());
    EXPECT_EQ(Morrowcart::RunController::GetPathLength(), 2);
    // The leg is taken from the last passed entry: entry 1 lies 50 from entry 2, while the start's
    // own leg to entry 2 would give 33.
    EXPECT_EQ(controller->GetDistanceToNext(), 50);
    // Before the start the distance is the way back to it.
    Store::StoreIntB = -30;
    // A negative total goes before the leg, which would still give 50.
    EXPECT_EQ(controller->GetDistanceToNext(), 30);
}

TEST_F(RouteQueryTest, EndlessModeComparesWithTheTarget)
{
    Store::RunMode = true;
    Store::StoreIntB = 500;
    Store::StoreIntE = 20;
    Store::ScheduledAt = 620;
    Store::ScheduledFlag = true;
    Store::ScheduledObject = S("Dusty Well");
    EXPECT_FALSE(controller->HasArrived());
    // 620 - 500 = 120; the 20 since the last entry plays no part.
    EXPECT_EQ(controller->GetDistanceToNext(), 120);
    EXPECT_EQ(controller->GetActiveEntry()->name, nullptr);
    EXPECT_TRUE(controller->IsActiveEntryFlagged());
    EXPECT_EQ(Text(Morrowcart::RunController::GetDestinationTitle()), "Dusty Well");
    Store::StoreIntB = 620;
    EXPECT_TRUE(controller->HasArrived());
    // Covering the distance is enough to have arrived, but standing at the entry also takes
    // TurnState 2 in this mode.
    EXPECT_FALSE(Morrowcart::RunController::IsAtEntry());
    Store::TurnState = 2;
    EXPECT_TRUE(Morrowcart::RunController::IsAtEntry());
}

TEST_F(RouteQueryTest, TitleIsLowerCasedUnlessTheEntryShowsItsCategory)
{
    Store::EntryIndex = 1;
    EXPECT_EQ(Text(Morrowcart::RunController::GetDestinationTitle()), "ford");
    Store::EntryIndex = 2;
    EXPECT_EQ(Text(Morrowcart::RunController::GetDestinationTitle()), "Hill Fort");
    // An id without a named entry falls back to entry 0.
    Store::EntryIndex = 5;
    ReportCapture reports;
    EXPECT_EQ(Store::GetCurrentEntry(), Entry(0));
    // The lookup is not read-only: it stores the fallback, so a later call starts from entry 0.
    EXPECT_EQ(Store::EntryIndex, 0);
    EXPECT_TRUE(reports.ExpectReportCount(1));
}

// Id 5 is missing, which gives the first report and the fallback to id 0. With that entry removed
// as well, a second report follows, and the use of the null entry ends in a script exception.
TEST_F(RouteQueryTest, SavingOnARouteWithoutItsFirstEntryRaisesInsteadOfCrashing)
{
    controller->routeEntries->RemoveAt(0);
    Store::EntryIndex = 5;
    ReportCapture reports;
    EXPECT_EQ(RaisedBy([] { Store::SyncAll(true); }), "System.NullReferenceException");
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[1].text, "No route entry with id 0");
}

// The mark of the entry headed for holds the run wherever the party is. The mark of the last id in
// the history counts only while the party stands somewhere: at the destination (100 of 100
// travelled) or still at the passed entry (0 since it), but not at 40 of 100. Earlier ids in the
// history and entries further on do not count.
TEST_F(RouteQueryTest, TheRunIsHeldByTheMarkedFlagOfTheCurrentEntryOrOfTheEntryLastPassed)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> markedIds;
        std::vector<int32_t> history;
        int32_t currentEntry;
        int32_t travelled;
        int32_t sinceEntry;
        bool held;
    } cases[] = {
        {"nothing marked", {}, {0}, 1, 40, 40, false},
        {"the current entry marked", {1}, {0}, 1, 40, 40, true},
        {"the entry passed marked, at the destination", {0}, {0}, 1, 100, 100, true},
        {"the entry passed marked, between entries", {0}, {0}, 1, 40, 40, false},
        {"the entry passed marked, standing at it", {1}, {0, 1}, 2, 100, 0, true},
        {"only an entry passed before the last one marked", {0}, {0, 1}, 2, 100, 0, false},
        {"only an entry further on marked", {2}, {0}, 1, 40, 40, false},
    };
    for (const Case& c : cases)
    {
        // Writes the mark of all three entries, so none is left over from the case before.
        for (int32_t id = 0; id < 3; ++id)
            Entry(id)->marked = std::find(c.markedIds.begin(), c.markedIds.end(), id) != c.markedIds.end();
        Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
        for (int32_t id : c.history)
            Store::EntryHistory->Add(id);
        Store::EntryIndex = c.currentEntry;
        Store::StoreIntB = c.travelled;
        Store::StoreIntE = c.sinceEntry;
        EXPECT_EQ(Store::IsRunBlocked(), c.held) << c.name;
    }
    // The run mode asks the scheduled destination alone.
    Entry(1)->marked = true;
    Store::EntryIndex = 1;
    Store::RunMode = true;
    Store::ScheduledFlagB = false;
    // On a route the marked entry 1 would already hold the run here.
    EXPECT_FALSE(Store::IsRunBlocked());
    Store::ScheduledFlagB = true;
    EXPECT_TRUE(Store::IsRunBlocked());
}

// The store as an older run text leaves it: a stale place on the route, StoreIntA and the stage set, the
// loaded slot marking the rebuild.
void PrepareRouteRebuild(int32_t travelled, bool scripted)
{
    Store::StoreIntB = travelled;
    Store::ScriptedRun = scripted;
    // No rebuild in these tests works out 7, 9 or the history {5}, so a case that expects them
    // back shows that the rebuild left them alone.
    Store::EntryIndex = 7;
    Store::StoreIntE = 9;
    Store::StoreIntA = 4;
    Store::StageIndex = 3;
    // Differs from the -1 that a finished rebuild leaves behind.
    Store::LoadedSlot = 1;
    Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    Store::EntryHistory->Add(5);
}

std::vector<int32_t> RebuiltHistoryIds()
{
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < Store::EntryHistory->GetCount(); ++i)
        ids.push_back((*Store::EntryHistory)[i]);
    return ids;
}

// The rebuild passes entries as long as their position is not beyond the travelled distance. At
// 150 it passes entry 1 at 100, heads for 2 and leaves 150 - 100 = 50; at exactly 100 entry 1
// counts as passed with 0 left. At 250 it passes entry 2, finds no id 3, and the old index and
// distance stay. At 2500 it ends after entry 20 without a report. A scripted run keeps its history
// and only gets both values zeroed.
TEST_F(RouteQueryTest, RebuiltProgressPlacesThePartyByTheTravelledDistance)
{
    const std::vector<int32_t> toTwenty = []
    {
        std::vector<int32_t> ids;
        for (int32_t id = 0; id <= 20; ++id)
            ids.push_back(id);
        return ids;
    }();
    struct Case
    {
        const char* name;
        int32_t travelled;
        bool scripted;
        bool fullRoute;
        std::vector<int32_t> history;
        int32_t entryIndex;
        int32_t sinceEntry;
    } cases[] = {
        {"on the first leg", 30, false, false, {0}, 1, 30},
        {"on the second leg", 150, false, false, {0, 1}, 2, 50},
        {"at an entry's place it is passed", 100, false, false, {0, 1}, 2, 0},
        {"beyond the end of a short route", 250, false, false, {0, 1, 2}, 7, 9},
        {"beyond entry 20", 2500, false, true, toTwenty, 7, 9},
        {"a scripted run", 150, true, false, {5}, 0, 0},
    };
    // Entry id k at 100 k; the full route goes on to entry 20.
    for (int32_t id = 1; id <= 2; ++id)
        Entry(id)->position = 100 * id;
    for (const Case& c : cases)
    {
        // Takes off the stops of a full route, so the next case has three entries again whatever
        // ran before it.
        while (controller->routeEntries->GetCount() > 3)
            controller->routeEntries->RemoveAt(3);
        if (c.fullRoute)
            for (int32_t id = 3; id <= 20; ++id)
            {
                AddEntry("Stop", id, {}, false);
                Entry(id)->position = 100 * id;
            }
        PrepareRouteRebuild(c.travelled, c.scripted);
        ReportCapture reports;
        Store::RebuildRouteProgress();
        // Chosen by the distance, so another case with 250 would be expected to report as well.
        if (c.travelled == 250)
            EXPECT_TRUE(reports.ExpectReports({"No route entry with id 3"})) << c.name;
        else
            EXPECT_TRUE(reports.ExpectNoReports()) << c.name;
        EXPECT_EQ(RebuiltHistoryIds(), c.history) << c.name;
        EXPECT_EQ(Store::EntryIndex, c.entryIndex) << c.name;
        EXPECT_EQ(Store::StoreIntE, c.sinceEntry) << c.name;
        EXPECT_EQ(Store::StoreIntA, 0) << c.name;
        EXPECT_EQ(Store::StageIndex, 0) << c.name;
        EXPECT_EQ(Store::LoadedSlot, -1) << c.name;
    }
}

// The call gives one report and changes nothing: even LoadedSlot keeps its 1, so the mark for a
// rebuild is not used up.
TEST_F(RouteQueryTest, TheRunModeHasNoRouteToRebuild)
{
    Store::RunMode = true;
    PrepareRouteRebuild(150, false);
    ReportCapture reports;
    Store::RebuildRouteProgress();
    EXPECT_TRUE(reports.ExpectReports({std::string(Morrowcart::StateTexts::kRunModeRebuildError)}));
    EXPECT_EQ(RebuiltHistoryIds(), std::vector<int32_t>{5});
    EXPECT_EQ(Store::EntryIndex, 7);
    EXPECT_EQ(Store::StageIndex, 3);
    EXPECT_EQ(Store::LoadedSlot, 1);
}
} // namespace
