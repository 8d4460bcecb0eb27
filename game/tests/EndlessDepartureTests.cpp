#include "game/flow/RunEventGenerator.h"
#include "game/flow/RunTexts.h"
#include "support/EmptyEventGenerator.h"
#include "support/RouteScreenFixture.h"

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using RouteScreenSupport::Store;

// An endless run scene: the route screen on the run controller's second start panel over the route's one
// entry, a generator that draws nothing, a message popup whose child holds a label, two named members with
// water and food, the slot's two offers saved ("Harrowgate" 320 and "Lune" 180), the run active.
class EndlessDepartureTest : public RouteScreenSupport::RouteScreenTest
{
protected:
    void SetUp() override
    {
        RouteScreenSupport::RouteScreenTest::SetUp();
        AddEntry("Camp", 0, {});
        Store::RunMode = true;
        Store::EntryIndex = 0;
        Store::SetMemberName(S("Ada"), 0);
        Store::SetMemberName(S("Bo"), 1);
        Store::TravelLevel = 1;
        Store::Supply1 = 50.0f;
        Store::Supply2 = 100;
        StoreText(Morrowcart::RouteScreenTexts::kOffersKeyPrefix,
                  "True|320|False|False|180|True|Harrowgate|Lune|");

        Morrowcart::RunEventGenerator::InitializeStatics();
        auto* generator = NewComponent<Morrowcart::RunEventGenerator>("Events");
        DrawOnlyTheEmptyEvent(generator);

        api::Transform* popup = NewObject("Popup")->get_transform();
        api::Transform* holder =
            NewObject(std::string(Morrowcart::RunTexts::kPopupTextChild).c_str())->get_transform();
        holder->set_parent(popup);
        NewTestLabel("Text", font)->get_transform()->set_parent(holder);
        controller->messagePopupPrefab = popup->get_gameObject();
        controller->startSwitcherA = Switcher("StartA", controller->startPanelA);
        api::GameObject* unused = nullptr;
        controller->startSwitcherB = Switcher("StartB", unused);
        controller->startPanelB = screen->get_gameObject();
        Morrowcart::SceneController::GameTime = 0.0f;
        Morrowcart::SceneController::RunActive = true;
    }

    // The controller's steps over frames ten seconds apart, each popup closed as it opens, until the frames
    // are done or the party arrives (the scene has no arrival presenter); the texts shown.
    std::vector<std::string> StepFrames(int frames)
    {
        std::vector<std::string> shown;
        for (int frame = 0; frame < frames; ++frame)
        {
            Morrowcart::SceneController::GameTime += 10.0f;
            controller->Step();
            api::Transform* root = controller->get_transform();
            while (root->get_childCount() != 0)
            {
                api::Transform* popup = root->GetChild(0);
                shown.push_back(Text(popup->GetComponentInChildren<SpriteUI::SpriteText>()->get_Text()));
                popup->set_parent(nullptr);
            }
            Morrowcart::RunController::set_PopupOpen(false);
            if (Store::TurnState == Store::kArrivedPhase)
                break;
        }
        return shown;
    }
};

// A fresh endless party stands at its start with no destination: its first turn takes the first offer for it
// and announces it, and the turns walk towards it instead of arriving at a stop with no name.
TEST_F(EndlessDepartureTest, AFreshRunsFirstTurnTakesTheFirstOfferAndWalksTowardsIt)
{
    // A new run keeps the destination an earlier endless run of the session left: a party that has taken no
    // offer sets out from its start all the same.
    Store::ScheduledAt = 700;
    Store::ScheduledObject = S("Old Mill");
    Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    controller->Start();
    screen->Start();
    const std::vector<std::string> shown = StepFrames(12);
    EXPECT_EQ(Text(Morrowcart::RunController::GetDestinationTitle()), "Harrowgate");
    EXPECT_EQ(Store::ScheduledAt, 320);
    EXPECT_FALSE(offersRoot->get_activeSelf());
    EXPECT_EQ(firstSwitcher->currentPanel, firstLeavePanel);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], std::string("320") + std::string(Morrowcart::RunTexts::kDistanceTo) + "Harrowgate");
    // Several turns on the way, none of them an arrival.
    EXPECT_GT(Store::StoreIntB, 19);
    EXPECT_LT(Store::StoreIntB, 320);
    EXPECT_EQ(controller->GetDistanceToNext(), 320 - Store::StoreIntB);
    EXPECT_NE(Store::TurnState, Store::kArrivedPhase);
    EXPECT_FALSE(Morrowcart::SceneController::ArrivalFlag);
    EXPECT_EQ(Store::EntryHistory->GetCount(), 1);
}

// The offers are the stay's own choice everywhere else: a party on the road or at the stop it reached is not
// sent on by a turn.
TEST_F(EndlessDepartureTest, ATurnOnTheRoadOrAtAReachedStopTakesNoOffer)
{
    struct Case
    {
        const char* name;
        int32_t travelled;
        int32_t phase;
    };
    const Case cases[] = {{"on the road", 150, 0}, {"arrived", 300, 1}, {"staying", 300, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Store::StoreIntB = c.travelled;
        Store::StoreIntE = c.travelled;
        Store::ScheduledAt = 300;
        Store::ScheduledObject = S("Dusty Well");
        Store::TurnState = 0;
        Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
        Store::EntryHistory->Add(0);
        controller->Start();
        screen->Start();
        // Shown in every case, so that only the turn's own rule keeps the party from taking one.
        offersRoot->SetActive(true);
        Store::TurnState = c.phase;
        controller->state = 0;
        StepFrames(1);
        EXPECT_EQ(Store::ScheduledAt, 300);
        EXPECT_EQ(Text(Morrowcart::RunController::GetDestinationTitle()), "Dusty Well");
        EXPECT_EQ(Store::EntryHistory->GetCount(), 1);
        EXPECT_TRUE(offersRoot->get_activeSelf());
    }
}
} // namespace
