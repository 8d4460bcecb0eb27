#include "Platform/UIKit/TouchDispatcher.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/field/CrossingPanels.h"
#include "game/field/FieldController.h"
#include "game/flow/EncounterScreen.h"
#include "game/flow/PlayScreen.h"
#include "game/flow/RouteScreenTexts.h"
#include "game/flow/RunController.h"
#include "game/flow/RunTexts.h"
#include "game/flow/SceneController.h"
#include "game/screens/ArrivalPresenter.h"
#include "game/screens/EventPopup.h"
#include "game/screens/PhraseScreen.h"
#include "game/screens/SaveSlotScreen.h"
#include "game/screens/TimeSkipTexts.h"
#include "game/screens/TitleMenu.h"
#include "game/screens/TitleTexts.h"
#include "game/screens/TravelScreen.h"
#include "game/screens/WaitPanel.h"
#include "game/state/GameStateStore.h"
#include "game/state/LookupTexts.h"
#include "game/state/MemberRecord.h"
#include "game/state/SceneNames.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "game/state/ValueRecord.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/FerryCrossing.h"
#include "support/InjectedKeys.h"
#include "support/RunPopups.h"
#include "support/SceneGameObjects.h"
#include "support/TitlePathFixture.h"
#include "tools/datafolder/BootScene.h"
#include "tools/datafolder/CrossingScene.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/HubScene.h"
#include "tools/datafolder/InterludeScene.h"
#include "tools/datafolder/RunPanels.h"
#include "tools/datafolder/RunScene.h"
#include "tools/datafolder/TitleScene.h"

#include <functional>
#include <optional>
#include <string>

namespace Morrowcart
{
namespace
{
namespace api = OxlenEngine;
using Store = GameStateStore;

// A run from the title on, continued from a save in slot 1 and driven by touches on its real controls.
class EndlessEndSceneTest : public FerryCrossingPlay<TitlePathTest>
{
protected:
    static RunController* LiveRun()
    {
        RunController* run = RunController::get_Instance();
        return api::Object::op_Implicit(run) ? run : nullptr;
    }
    // A normal run led by "Ada" saved in slot 1 at the distance, with water and food for the road, money for
    // the ferry and what the preparation sets.
    static void SaveARunAt(int32_t distance, const std::function<void()>& prepare = {})
    {
        Store::Supply1 = 100.0f;
        Store::Supply2 = 500;
        Store::Supply9 = 200;
        Store::StoreIntB = distance;
        Store::TurnState = 4;
        if (prepare)
            prepare();
        SaveRunInSlotOne("");
        Store::LoadedSlot = 1;
    }
    // The run saved in slot 1 continued by a touch on its slot, with seeded draws; whether its run started.
    bool ContinueTheSavedRun()
    {
        if (!ContinueSlotOneRun())
            return false;
        for (int frame = 0; frame < 10 && LiveRun() == nullptr; ++frame)
            RunFrame();
        SeedGlobalRandomState(1);
        return LiveRun() != nullptr;
    }
    bool ContinueARunSavedAt(int32_t distance, const std::function<void()>& prepare = {})
    {
        SaveARunAt(distance, prepare);
        return ContinueTheSavedRun();
    }
    // The travel screen's go, then the turns (the scene clock a second a frame), their message popups closed
    // by touches, until done holds (at most 3000 frames).
    void TravelUntil(const std::function<bool()>& done)
    {
        RunFrame();
        Tap(kTravelGoButton);
        for (int frame = 0; frame < 3000 && !done(); ++frame)
        {
            SceneController::GameTime += 1.0f;
            RunFrame();
            if (const std::optional<Vector3f> close = OpenRunPopupCloseButton())
                Tap(*close);
        }
    }
    // The arrival's continue, the map's node of the entry of the id and the stop's depart, by touches.
    void LeaveTheStopFor(int32_t id)
    {
        ArrivalPresenter* presenter = LiveRun()->arrivalPresenter;
        for (int frame = 0; frame < 20 && !presenter->get_gameObject()->get_activeInHierarchy(); ++frame)
            RunFrame();
        Tap(kArrivalContinueButton);
        for (int frame = 0; frame < 100 && !presenter->stopPanel->get_activeInHierarchy(); ++frame)
            RunFrame();
        ASSERT_TRUE(presenter->stopPanel->get_activeInHierarchy());
        RouteEntry* destination = LiveRun()->FindEntry(id);
        ASSERT_NE(destination, nullptr);
        const api::Vector3 at = destination->marker->get_transform()->get_position();
        Tap(Vector3f(at.x, at.y, at.z));
        Tap(kStopDepartButton);
    }
    // The phrase screen of the interlude once it shows; null when it does not.
    static PhraseScreen* ShownInterlude()
    {
        for (int frame = 0; frame < 120; ++frame)
        {
            RunFrame();
            if (GameObject* screenObject = FindSceneGameObject("Phrase Screen"))
                return static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(screenObject))
                    ->GetComponent<PhraseScreen>();
        }
        return nullptr;
    }
    // The open choice popup's accept by a touch.
    void AcceptTheOpenChoice()
    {
        auto* choice = api::Object::FindObjectOfType<EndingPopup>();
        ASSERT_NE(choice, nullptr);
        const api::Vector3 at = FirstPopupButtonPlace(choice);
        Tap(Vector3f(at.x, at.y, 0.0f));
    }
    // The encounter's options taken by touches, "Leave" first wherever one shows, until it leaves for the
    // run scene.
    void LeaveTheEncounter()
    {
        ASSERT_TRUE(
            RunFramesUntil([] { return api::Object::op_Implicit(EncounterScreen::get_Instance()); }, 120));
        for (int option = 0; option < 10 && LiveRun() == nullptr; ++option)
        {
            if (!RunFramesUntil([] { return api::Object::op_Implicit(EncounterScreen::get_Instance()); }, 60))
                break;
            RunFrames(3);
            ScriptingArrayOf<SpriteUI::UIButton*>* buttons =
                EncounterScreen::get_Instance()->GetComponentsInChildren<SpriteUI::UIButton>();
            SpriteUI::UIButton* chosen = nullptr;
            for (uint64_t index = 0; buttons != nullptr && index < buttons->length; ++index)
            {
                SpriteUI::UIButton* button = (*buttons)[index];
                if (!button->get_InputEnabled() || !button->get_gameObject()->get_activeInHierarchy())
                    continue;
                if (chosen == nullptr || Utf8(button->get_Text()) == "Leave")
                    chosen = button;
            }
            ASSERT_NE(chosen, nullptr) << "the encounter shows no option";
            const api::Vector3 at = chosen->get_transform()->get_position();
            Tap(Vector3f(at.x, at.y, at.z));
            RunFramesUntil([] { return LiveRun() != nullptr; }, 40);
        }
        ASSERT_NE(LiveRun(), nullptr) << "the encounter was not left for the run";
        RunFrames(5);
    }
    static void PressSpace()
    {
        InjectKey(SDL_KEYDOWN, SDLK_SPACE);
        RunFrame();
        InjectKey(SDL_KEYUP, SDLK_SPACE);
        RunFrame();
    }
};

// After the ford's crossing every scene of the run is added over the hub: the road from the hub, an encounter
// and back, the next stop left, and at the stop after it an interlude chosen, accepted by Space, whose
// continue answers Space and then a touch.
TEST_F(EndlessEndSceneTest, AnInterludeChosenPastTheFordAndAnEncounterOverTheHubAnswersSpaceAndATouch)
{
    ASSERT_TRUE(ContinueARunSavedAt(90));
    TravelUntil([] { return Store::TurnState == 2; });
    ASSERT_EQ(Store::TurnState, 2);
    LeaveTheStopFor(2);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(RunUntilLoaded(SceneNames::kCrossing)) << LoadedLevel();
    ASSERT_TRUE(RunFramesUntil([] { return api::Object::FindObjectOfType<CrossingInfoPanel>() != nullptr; }));
    RunFrames(5);
    ASSERT_TRUE(CrossByTheFerryToTheHub()) << LoadedLevel() << console->All();
    RunFrames(20);
    Tap(kHubTravelOnButton);
    ASSERT_TRUE(RunFramesUntil([] { return LiveRun() != nullptr; })) << console->All();
    RunFrames(5);

    // A kind-3 choice on the road: the encounter over the hub and back.
    LiveRun()->ShowChoicePopup(NewString("A stranger waves you over"), 3);
    RunFrame();
    AcceptTheOpenChoice();
    LeaveTheEncounter();
    if (HasFatalFailure())
        return;
    // The next stop, "Hill Fort", left for the next entry: the departure's turn travels the leg's one day to
    // "Stonebridge", whose arrival's continue leads into its stop.
    TravelUntil([] { return Store::TurnState == 2; });
    ASSERT_EQ(Store::StoreIntB, 130);
    LeaveTheStopFor(3);
    if (HasFatalFailure())
        return;
    for (int frame = 0; frame < 200 && Store::TurnState != 2; ++frame)
    {
        SceneController::GameTime += 1.0f;
        RunFrame();
        if (const std::optional<Vector3f> close = OpenRunPopupCloseButton())
            Tap(*close);
    }
    ASSERT_EQ(Store::TurnState, 2);
    EXPECT_EQ(Store::StoreIntB, 140);
    ArrivalPresenter* presenter = LiveRun()->arrivalPresenter;
    ASSERT_TRUE(RunFramesUntil([&] { return presenter->get_gameObject()->get_activeInHierarchy(); }, 40));
    Tap(kArrivalContinueButton);
    ASSERT_TRUE(RunFramesUntil([&] { return presenter->stopPanel->get_activeInHierarchy(); }, 100));
    for (int frame = 0; frame < 60 && RunController::get_PopupOpen(); ++frame)
    {
        RunFrame();
        if (const std::optional<Vector3f> close = OpenRunPopupCloseButton())
            Tap(*close);
    }
    RunFrames(5);

    // A kind-4 choice at the stop, accepted by Space: the interlude over the hub.
    ASSERT_NE(LiveRun(), nullptr);
    LiveRun()->ShowChoicePopup(NewString("A quiet evening by the fire"), 4);
    RunFrames(3);
    PressSpace();
    EXPECT_EQ(api::Object::FindObjectOfType<EndingPopup>(), nullptr);
    PhraseScreen* screen = ShownInterlude();
    ASSERT_NE(screen, nullptr) << LoadedLevel() << console->All();
    EXPECT_EQ(LoadedLevel(), SceneTexts::kHubScene);
    RunFrames(30);
    PressSpace();
    EXPECT_EQ(screen->step, 1) << "the continue answers Space";
    const bool reacted = screen->reacted;
    Tap(kInterludeContinueButton);
    EXPECT_EQ(Utf8(SceneController::CurrentLevelName), reacted ? LookupTexts::kLevelL1 : RunTexts::kRunScene)
        << "the continue answers a touch";
}

// A run whose cart breaks down on the road stands there: no turn starts, the leader neither travels nor
// starves, and the go says why. The pause menu goes back to the title, where the slot's delete, confirmed,
// ends the run: the slot is empty again.
TEST_F(EndlessEndSceneTest, ACartBrokenDownOnTheRoadStandsAndItsRunEndsByTheSlotsDeleteAtTheTitle)
{
    ASSERT_TRUE(ContinueARunSavedAt(30, [] { Store::Condition = 1; }));
    TravelUntil([] { return Store::Condition == 0; });
    ASSERT_EQ(Store::Condition, 0);
    RunController* run = LiveRun();
    ASSERT_NE(run, nullptr);
    // The turn's messages closed, the road stands for good: no turn, no distance, the leader as healthy.
    TravelUntil([&] { return run->state == 4 && !RunController::get_PopupOpen(); });
    const int32_t distance = Store::StoreIntB;
    const int32_t turns = Store::get_TurnCount();
    EXPECT_LT(distance, 120) << "the party is on the road";
    for (int frame = 0; frame < 60; ++frame)
    {
        SceneController::GameTime += 1.0f;
        RunFrame();
    }
    EXPECT_EQ(Store::StoreIntB, distance);
    EXPECT_EQ(Store::get_TurnCount(), turns);
    EXPECT_TRUE(Store::IsLeaderAlive());
    EXPECT_EQ(run->state, 4);

    // Escape, the pause menu's way to the title.
    InjectKey(SDL_KEYDOWN, SDLK_ESCAPE);
    RunFrame();
    InjectKey(SDL_KEYUP, SDLK_ESCAPE);
    RunFrame();
    ASSERT_TRUE(SceneController::get_UiRoot()->get_activeSelf());
    Tap(kPauseTitleButton);
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    SaveSlotScreen* slots = title->slotScreen;
    EXPECT_EQ(Utf8((*slots->slotButtons)[1]->get_Text()).substr(0, 3), "Ada");

    // The slot's delete asks; cancelled, the run stays; confirmed, its slot is empty.
    const Vector3f deleteButton = kSlotButtonPositions[1] + Vector3f(kSlotDeleteOffset, 0.0f, 0.0f);
    Tap(deleteButton);
    ASSERT_TRUE(slots->deleteDialogObject->get_activeSelf());
    Tap(kDeleteCancelButton);
    EXPECT_FALSE(slots->deleteDialogObject->get_activeSelf());
    EXPECT_EQ(Utf8((*slots->slotButtons)[1]->get_Text()).substr(0, 3), "Ada");
    Tap(deleteButton);
    ASSERT_TRUE(slots->deleteDialogObject->get_activeSelf());
    Tap(kDeleteConfirmButton);
    EXPECT_FALSE(slots->deleteDialogObject->get_activeSelf());
    EXPECT_EQ(Utf8((*slots->slotButtons)[1]->get_Text()), TitleTexts::kEmptySlotText);
    EXPECT_FALSE((*slots->slotDeleteButtons)[1]->get_gameObject()->get_activeSelf());
}

// A prepared save's marked name is read back from its slot (the store's own value emptied after the save):
// continued from the title, the run's road to "Last Inn" and its departure for the final destination end the
// run with the kind-18 record, whose field starts in "Road".
TEST_F(EndlessEndSceneTest, AMarkedNameReadBackFromItsSlotEndsTheRunAtTheFinalDestinationInTheKind18Field)
{
    SaveARunAt(305, [] { Store::SavedMemberName = NewString("Mara"); });
    Store::SavedMemberName = NewString("");
    ASSERT_TRUE(ContinueTheSavedRun());
    EXPECT_EQ(Utf8(Store::SavedMemberName), "Mara");
    TravelUntil([] { return Store::TurnState == 2; });
    ASSERT_EQ(Store::TurnState, 2);
    EXPECT_EQ(Utf8(LiveRun()->arrivalPresenter->titleLabel->get_Text()), "Last Inn");
    LeaveTheStopFor(21);
    if (HasFatalFailure())
        return;
    ASSERT_NE(Store::OutcomeRecord, nullptr);
    EXPECT_EQ(Store::OutcomeRecord->Kind, 18);
    EXPECT_TRUE(RunFramesUntil(
        []
        {
            FieldController* field = FieldController::get_Instance();
            return LoadedLevel() == LookupTexts::kLevelL3 && field != nullptr && field->areaKind == 18 &&
                   field->startTime != 0.0f;
        },
        200))
        << LoadedLevel() << console->All();
}

// An endless run at the end of its offer, continued while its arrival shows: past the arrival, the stop's
// "Depart" has no chosen entry (no map in an endless run), so a touch on it changes nothing of the run; the
// popups that the wait's hours open (the leader's cold ends at the first) all have their words; the second
// offer's "Accept" then leads on to the next stop, whose offers are its own.
TEST_F(EndlessEndSceneTest, AtAnEndlessStopDepartKeepsTheStayAndAnOffersAcceptLeadsOn)
{
    console->Ignore(std::string(StateTexts::kRunModeRebuildError), "an endless run is continued at its stop");
    ASSERT_TRUE(ContinueARunSavedAt(300,
                                    []
                                    {
                                        Store::RunMode = true;
                                        Store::ScheduledAt = 300;
                                        Store::ScheduledObject = NewString("Old Mill");
                                        Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
                                        Store::EntryHistory->Add(0);
                                        Store::TurnState = 1;
                                        Store::SetMemberName(NewString("Ada"), 0);
                                        MemberRecord* leader = Store::MemberInSlot(0);
                                        leader->Status = MemberRecord::kUnderCondition;
                                        leader->ConditionText = NewString("a cold");
                                        leader->ConditionCountdown = 0;
                                    }));
    const int32_t savedHour = Store::StoreIntC;
    const int32_t savedFood = Store::Supply2;
    ArrivalPresenter* presenter = LiveRun()->arrivalPresenter;
    ASSERT_TRUE(RunFramesUntil([&] { return presenter->get_gameObject()->get_activeInHierarchy(); }, 20));
    RunFrames(3);
    Tap(kArrivalContinueButton);
    ASSERT_TRUE(RunFramesUntil([&] { return presenter->stopPanel->get_activeInHierarchy(); }, 100));
    RunFrames(3);
    ASSERT_EQ(Store::TurnState, 2);

    Tap(kStopDepartButton);
    RunFrames(3);
    EXPECT_EQ(Store::EntryHistory->GetCount(), 1) << console->All();
    EXPECT_EQ(Store::TurnState, 2);
    EXPECT_TRUE(presenter->stopPanel->get_activeInHierarchy());

    // The party stays, and the wait's hours pass twice: every popup that opens (the run's and the wait's) has
    // its words, and a touch on its close closes it.
    auto* wait = presenter->stopPanel->GetComponent<WaitPanel>();
    ASSERT_NE(wait, nullptr);
    int popups = 0;
    const auto passTime = [&](int frames, const std::function<bool()>& done)
    {
        for (int frame = 0; frame < frames && !done(); ++frame)
        {
            SceneController::GameTime += 1.0f;
            RunFrame();
            auto* open = static_cast<ScriptingArrayOf<EventPopup*>*>(
                api::Object::FindObjectsOfType(api::SystemTypeOf<EventPopup>()));
            if (open->length == 0)
                continue;
            EventPopup* popup = (*open)[0];
            if (SpriteUI::SpriteText* words = popup->messageText)
            {
                EXPECT_NE(Utf8(words->get_Text()), "")
                    << "a popup without words at the stop, frame " << frame;
            }
            if (api::Transform* close = popup->get_transform()->Find(NewString("Close")))
            {
                ++popups;
                const api::Vector3 at = close->get_position();
                Tap(Vector3f(at.x, at.y, at.z));
            }
        }
    };
    passTime(120, [] { return false; });
    // The arrival shown again spent no turn at the stop: the hour and the food stay as saved.
    EXPECT_EQ(Store::StoreIntC, savedHour);
    EXPECT_EQ(Store::Supply2, savedFood);
    for (int round = 0; round < 2; ++round)
    {
        passTime(60, [&] { return !wait->popupOpen && !RunController::get_PopupOpen(); });
        const int32_t hour = Store::StoreIntC;
        Tap(kWaitActionButtons[0]);
        EXPECT_GE(wait->hoursLeft, 1) << "wait " << round + 1 << " did not start";
        passTime(400, [&] { return wait->hoursLeft == 0 && !wait->popupOpen; });
        EXPECT_EQ(wait->hoursLeft, 0);
        EXPECT_NE(Store::StoreIntC, hour) << "wait " << round + 1;
    }
    passTime(60, [&] { return !wait->popupOpen && !RunController::get_PopupOpen(); });
    EXPECT_GT(popups, 0);
    EXPECT_EQ(Store::TurnState, 2);

    auto* route =
        static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(FindSceneGameObject("Route Screen")))
            ->GetComponent<PlayScreen>();
    ASSERT_NE(route, nullptr);
    ASSERT_TRUE(route->offersRoot->get_activeInHierarchy());
    const std::string offer = Utf8(route->offerNameLabel1->get_Text());
    RunFrames(3);
    EXPECT_FALSE(OpenRunPopupCloseButton().has_value());
    const std::string otherOffer = Utf8(route->offerNameLabel0->get_Text());
    Tap(kOfferCorners[1] + kOfferAcceptOffset);
    EXPECT_EQ(Utf8(static_cast<ScriptingString*>(Store::ScheduledObject)), offer);
    EXPECT_EQ(Store::EntryHistory->GetCount(), 2);

    // On the road the offers and the stop's panel are gone, the travel view in sight; at the next stop two
    // offers of its own stay show.
    RunFrames(3);
    EXPECT_FALSE(route->offersRoot->get_activeInHierarchy());
    EXPECT_FALSE(presenter->stopPanel->get_activeInHierarchy());
    EXPECT_TRUE(LiveRun()->travelView->get_gameObject()->get_activeInHierarchy());
    TravelUntil([] { return Store::TurnState == 2; });
    ASSERT_EQ(Store::TurnState, 2) << LoadedLevel() << console->All();
    ASSERT_TRUE(route->offersRoot->get_activeInHierarchy());
    EXPECT_NE(Utf8(route->offerNameLabel0->get_Text()), otherOffer);
    EXPECT_NE(Utf8(route->offerNameLabel1->get_Text()), offer);
}
} // namespace
} // namespace Morrowcart
