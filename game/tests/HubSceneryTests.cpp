#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/HubScenery.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/flow/TradingTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "support/ServicesFixture.h"

#include <vector>

namespace
{
using Store = Morrowcart::GameStateStore;
namespace api = OxlenEngine;

// A scenery with its root, entry and plain objects and 24 objects, woken; a run controller in the endless
// mode, whose active entry is flagged by the scheduled flag; the party at a stop with a path of two entries.
class HubSceneryTest : public ServicesTest
{
protected:
    HubSceneryTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        Morrowcart::SceneController::InitializeStatics();
        Morrowcart::RunController::InitializeStatics();
        Morrowcart::RunController::instance = NewComponent<Morrowcart::RunController>("Run");
        Store::RunMode = true;
        Store::ScheduledFlag = true;
        Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
        Store::EntryHistory->Add(0);
        Store::EntryHistory->Add(1);
        Morrowcart::SceneController::ArrivalFlag = true;
        SeedGlobalRandomState(17);

        auto* holder = script_runtime::New<api::GameObject>();
        holder->ConstructWithName(S("Scenery"));
        holder->SetActive(false);
        scenery = holder->AddComponent<Morrowcart::HubScenery>();
        scenery->root = NewObject("Root");
        scenery->entryObject = NewObject("Entry");
        scenery->plainObject = NewObject("Plain");
        scenery->sceneryObjects =
            Morrowcart::NewArray<api::GameObject*>(Morrowcart::HubScenery::kObjectCount);
        for (int32_t i = 0; i < Morrowcart::HubScenery::kObjectCount; ++i)
            (*scenery->sceneryObjects)[i] = NewObject("Object");
        holder->SetActive(true);
    }
    static api::GameObject* NewObject(const char* name)
    {
        auto* object = script_runtime::New<api::GameObject>();
        object->ConstructWithName(S(name));
        return object;
    }
    bool Shown(int32_t index) { return (*scenery->sceneryObjects)[index]->get_activeSelf(); }
    int32_t ShownAmong(int32_t from, int32_t to)
    {
        int32_t shown = 0;
        for (int32_t i = from; i <= to; ++i)
            shown += Shown(i) ? 1 : 0;
        return shown;
    }
    std::vector<bool> AllShown()
    {
        std::vector<bool> shown;
        for (int32_t i = 0; i < Morrowcart::HubScenery::kObjectCount; ++i)
            shown.push_back(Shown(i));
        return shown;
    }
    // The scenery enabled again and its refresh run.
    void Reenable()
    {
        scenery->set_enabled(false);
        scenery->set_enabled(true);
        scenery->Update();
    }

    Morrowcart::HubScenery* scenery = nullptr;
};

TEST_F(HubSceneryTest, AFlaggedStopShowsItsFixedObjectsAndBothGroupsInTheirCounts)
{
    EXPECT_FALSE(scenery->root->get_activeSelf());
    EXPECT_TRUE(scenery->entryObject->get_activeSelf());
    EXPECT_FALSE(scenery->plainObject->get_activeSelf());
    for (int roll = 0; roll < 30; ++roll)
    {
        scenery->RollPlacement();
        EXPECT_TRUE(scenery->root->get_activeSelf());
        EXPECT_TRUE(Shown(0) && Shown(3) && Shown(4) && Shown(5));
        EXPECT_FALSE(Shown(1) || Shown(2));
        // Objects 11 and 14 may come along with the second group as well.
        EXPECT_GE(ShownAmong(6, 15), 6);
        EXPECT_LE(ShownAmong(6, 15), 10);
        EXPECT_GE(ShownAmong(18, 23), 4);
        EXPECT_LE(ShownAmong(18, 23), 6);
        // The extras follow their objects.
        EXPECT_TRUE(!Shown(16) || Shown(8));
        EXPECT_TRUE(!Shown(17) || Shown(12));
        EXPECT_TRUE(!Shown(21) || Shown(14));
        EXPECT_TRUE(!Shown(22) || Shown(11));
        for (int32_t i = 0; i < Morrowcart::HubScenery::kObjectCount; ++i)
            EXPECT_EQ(Shown(i), (*scenery->placement)[i]) << i;
    }
}

TEST_F(HubSceneryTest, TheSamePathLengthAppliesTheSamePlacementAndALongerOneRollsAgain)
{
    scenery->Update();
    EXPECT_EQ(scenery->lastPathLength, 2);
    const std::vector<bool> rolled = AllShown();
    for (int32_t i = 0; i < Morrowcart::HubScenery::kObjectCount; ++i)
        (*scenery->sceneryObjects)[i]->SetActive(false);
    Reenable();
    EXPECT_EQ(AllShown(), rolled);

    // A plain stop after the path grew: the plain object, no entry object, smaller groups.
    Store::ScheduledFlag = false;
    Store::EntryHistory->Add(2);
    Reenable();
    EXPECT_EQ(scenery->lastPathLength, 3);
    EXPECT_TRUE(scenery->plainObject->get_activeSelf());
    EXPECT_FALSE(scenery->entryObject->get_activeSelf());
    EXPECT_FALSE(Shown(0));
    EXPECT_GE(ShownAmong(18, 23), 1);
    EXPECT_LE(ShownAmong(18, 23), 3);
}

TEST_F(HubSceneryTest, AwayFromAStopTheRefreshLogsAndShowsNothing)
{
    Morrowcart::SceneController::ArrivalFlag = false;
    ReportCapture reports;
    Reenable();
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, Morrowcart::TradingTexts::kNotAtStopError);
    EXPECT_FALSE(scenery->root->get_activeSelf());
}

// A hub reached through another scene has no run controller: the stop still shows its scenery, by the
// store's path and, in the endless mode, the destination's offer kind; a route's stop is a plain one.
TEST_F(HubSceneryTest, WithoutARunControllerTheStopShowsTheSceneryByTheStoresPathAndOfferKind)
{
    struct Case
    {
        bool endless;
        bool scheduledFlag;
        bool entryShown;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}})
    {
        SCOPED_TRACE(c.endless);
        SCOPED_TRACE(c.scheduledFlag);
        Morrowcart::RunController::instance = nullptr;
        Store::RunMode = c.endless;
        Store::ScheduledFlag = c.scheduledFlag;
        scenery->lastPathLength = 0;
        Reenable();
        EXPECT_TRUE(scenery->root->get_activeSelf());
        EXPECT_EQ(scenery->lastPathLength, 2);
        EXPECT_EQ(scenery->entryObject->get_activeSelf(), c.entryShown);
        EXPECT_EQ(scenery->plainObject->get_activeSelf(), !c.entryShown);
        EXPECT_EQ(Shown(0), c.entryShown);
        EXPECT_TRUE(Shown(3) && Shown(4) && Shown(5));
    }
}
} // namespace
