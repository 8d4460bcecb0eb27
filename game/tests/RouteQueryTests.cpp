#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/RunController.h"
#include "game/flow/RunTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "support/ServicesFixture.h"

#include <string>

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
        Store::InitializeStatics();
        Morrowcart::RunController::InitializeStatics();
        controller = NewComponent<Morrowcart::RunController>("Run");
        Morrowcart::RunController::instance = controller;
        controller->routeEntries = script_runtime::New<ScriptingList<Morrowcart::RouteEntry*>>();
        AddEntry("Start", 0, {{1, 100}, {2, 33}}, false);
        AddEntry("Ford", 1, {{2, 50}}, false);
        AddEntry("Hill Fort", 2, {}, true);
        Store::StartOption = 1;
        Store::EntryIndex = 1;
        Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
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

    Morrowcart::RouteEntry* Entry(int32_t index) { return (*controller->routeEntries)[index]; }

    Morrowcart::RunController* controller = nullptr;
};

TEST_F(RouteQueryTest, LegDistanceScalesWithTheLevelInSinglePrecision)
{
    const int32_t expected[4][2] = {{100, 33}, {120, 39}, {140, 46}, {160, 52}};
    for (int32_t option = 1; option <= 4; ++option)
    {
        Store::StartOption = option;
        EXPECT_EQ(Entry(0)->GetLegDistance(1), expected[option - 1][0]) << "option " << option;
        EXPECT_EQ(Entry(0)->GetLegDistance(2), expected[option - 1][1]) << "option " << option;
    }
    Store::StoreIntB = 250;
    EXPECT_EQ(Entry(0)->GetLegDistance(0), -250);
    Store::RunMode = true;
    Store::StoreIntB = 4001;
    EXPECT_EQ(Entry(0)->GetLegDistance(1), 140);
}

TEST_F(RouteQueryTest, MissingLegAndMissingEntryLogOneErrorEach)
{
    ReportCapture reports;
    EXPECT_EQ(Entry(0)->GetLegDistance(9), 0);
    EXPECT_EQ(controller->FindEntry(7), nullptr);
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[0].text, std::string(Morrowcart::RunTexts::kNoLegBefore) + "9" +
                                             std::string(Morrowcart::RunTexts::kNoLegAfter));
    EXPECT_EQ(reports.Reports()[1].text, std::string(Morrowcart::RunTexts::kNoEntry) + "7");
}

TEST_F(RouteQueryTest, PlaceOnTheRouteFollowsTheStoredDistances)
{
    // At the start: arrived, standing at the current entry.
    EXPECT_TRUE(controller->HasArrived());
    EXPECT_EQ(controller->GetActiveEntry(), Entry(1));
    // Between the start and entry 1: a fresh blank entry each time.
    Store::StoreIntB = 40;
    Store::StoreIntE = 40;
    Morrowcart::RouteEntry* between = controller->GetActiveEntry();
    EXPECT_EQ(between->name, nullptr);
    EXPECT_NE(controller->GetActiveEntry(), between);
    EXPECT_FALSE(controller->HasArrived());
    EXPECT_FALSE(Morrowcart::RunController::IsAtEntry());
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
    EXPECT_EQ(controller->GetDistanceToNext(), 50);
    // Before the start the distance is the way back to it.
    Store::StoreIntB = -30;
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
    EXPECT_EQ(controller->GetDistanceToNext(), 120);
    EXPECT_EQ(controller->GetActiveEntry()->name, nullptr);
    EXPECT_TRUE(controller->IsActiveEntryFlagged());
    EXPECT_EQ(Text(Morrowcart::RunController::GetDestinationTitle()), "Dusty Well");
    Store::StoreIntB = 620;
    EXPECT_TRUE(controller->HasArrived());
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
    EXPECT_EQ(Store::EntryIndex, 0);
    EXPECT_TRUE(reports.ExpectReportCount(1));
}

TEST_F(RouteQueryTest, SavingOnARouteWithoutItsFirstEntryRaisesInsteadOfCrashing)
{
    controller->routeEntries->RemoveAt(0);
    Store::EntryIndex = 5;
    ReportCapture reports;
    EXPECT_EQ(RaisedBy([] { Store::SyncAll(true); }), "System.NullReferenceException");
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[1].text, "No route entry with id 0");
}
} // namespace
