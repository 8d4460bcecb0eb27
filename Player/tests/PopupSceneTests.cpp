#include "Platform/UIKit/TouchDispatcher.h"
#include "Platform/UIKit/UIScreen.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/content/TextDatabase.h"
#include "game/field/CrossingConditions.h"
#include "game/field/CrossingPanels.h"
#include "game/field/CrossingRun.h"
#include "game/field/FishingMainBoard.h"
#include "game/flow/EncounterScreen.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/MessagePopup.h"
#include "game/flow/PlayScreen.h"
#include "game/flow/RunController.h"
#include "game/flow/RunTexts.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/ArrivalPresenter.h"
#include "game/screens/AvatarList.h"
#include "game/screens/EventPopup.h"
#include "game/screens/PartyLook.h"
#include "game/screens/PhraseList.h"
#include "game/screens/PhraseScreen.h"
#include "game/screens/RepairGame.h"
#include "game/screens/RoutePath.h"
#include "game/screens/ShopPanels.h"
#include "game/screens/ShopTexts.h"
#include "game/screens/StopServices.h"
#include "game/screens/StopTexts.h"
#include "game/screens/TimeSkipTexts.h"
#include "game/screens/TradePanelTexts.h"
#include "game/screens/WaitPanel.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "game/state/LookupTexts.h"
#include "game/state/RecordFactory.h"
#include "game/state/SceneNames.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UIScrollList.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/sprites/UVAnimation.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/GameScenesFixture.h"
#include "support/LabelFaults.h"
#include "support/PondFishing.h"
#include "support/PresentedFrame.h"
#include "support/PressableControls.h"
#include "support/PropPictureReadBack.h"
#include "support/RunPopups.h"
#include "support/RunViewPixels.h"
#include "support/RunViewPoints.h"
#include "support/SceneGameObjects.h"
#include "support/SheetPictureReadBack.h"
#include "support/SmallScreenFrames.h"
#include "tools/datafolder/FishingScene.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSpriteScene.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

namespace
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;

// The player on the game's scenes and their real cameras: the run camera's rays run along +z, the screen's
// middle casting at the world's origin and its 768 world units spanning the screen's height. Touches reach
// the popups' buttons through the kit controls' real colliders. Two named
// members head from the start entry for entry 1; each timed frame moves the scene clock by one second.
class PopupSceneTest : public GameScenesTest
{
protected:
    void SetUp() override
    {
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        view.emplace();

        Store::SetMemberName(Morrowcart::NewString("Ada"), 0);
        Store::SetMemberName(Morrowcart::NewString("Bo"), 1);
        Store::StartOption = 1;
        Store::TravelLevel = 0;
        Store::Supply1 = 100.0f;
        Store::Supply2 = 500;
        Store::EntryIndex = 1;
        Store::TurnState = 4;
    }

    // The run scene loaded from the boot scene; its controller once it has started.
    static Morrowcart::RunController* LoadRunScene()
    {
        Morrowcart::SceneController::LoadLevel(Morrowcart::NewString(Morrowcart::RunTexts::kRunScene), true);
        for (int frame = 0;
             frame < 40 && !api::Object::op_Implicit(Morrowcart::RunController::get_Instance()); ++frame)
            RunFrame();
        return Morrowcart::RunController::get_Instance();
    }
    static void RunTimedFrame()
    {
        Morrowcart::SceneController::GameTime += 1.0f;
        RunFrame();
    }
    // The screen point over the world point (x, y) of the run view.
    CGPoint Over(float x, float y) const { return view->Over(x, y); }
    // A tap: the finger lands, a frame runs, it lifts, a frame runs.
    void Tap(CGPoint point) { TapAt(fingers, point); }
    // The popup of the class open under the run controller; none when there is none.
    template <typename Popup> static Popup* OpenPopup(Morrowcart::RunController* run)
    {
        api::Transform* children = run->get_transform();
        for (int32_t i = 0; i < children->get_childCount(); ++i)
            if (auto* popup = children->GetChild(i)->GetComponent<Popup>();
                popup != nullptr && children->GetChild(i)->get_gameObject()->get_activeSelf())
                return popup;
        return nullptr;
    }

    // A tap on the button of the event popup that shows; false when none shows.
    bool TapTheShownEventPopup()
    {
        auto* popup = api::Object::FindObjectOfType<Morrowcart::EventPopup>();
        if (popup == nullptr)
            return false;
        const api::Vector3 at = FirstPopupButtonPlace(popup);
        Tap(Over(at.x, at.y));
        return true;
    }

    // A tap on the popup's close button (an ending popup's declines it).
    void TapClose(Morrowcart::EventPopup* popup)
    {
        api::Transform* close = popup->get_transform()->Find(Morrowcart::NewString("Close"));
        ASSERT_NE(close, nullptr);
        const api::Vector3 at = close->get_position();
        Tap(Over(at.x, at.y));
    }

    // From the start entry on to Ford with seeded draws (the turns' events and the hours' member updates are
    // the same every run), the popups closed by touches on their buttons, until the arrival has moved the
    // phase on to staying; then the run holds at the stop.
    void TravelUntilStaying(Morrowcart::RunController* run)
    {
        SeedGlobalRandomState(11);
        Morrowcart::SceneController::RunActive = true;
        for (int frame = 0; frame < 2000 && Store::TurnState != 2; ++frame)
        {
            RunTimedFrame();
            if (auto* popup = OpenPopup<Morrowcart::EventPopup>(run))
                TapClose(popup);
        }
        Morrowcart::SceneController::RunActive = false;
    }

    // From the start entry, the first of the passed entries, into Ford's stop: the run scene loaded, its
    // turns until the party stays, the arrival's continue tapped; the stop panel once it shows, else null.
    api::GameObject* EnterFordsStop()
    {
        Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
        Store::EntryHistory->Add(0);
        Morrowcart::RunController* run = LoadRunScene();
        if (run == nullptr)
            return nullptr;
        TravelUntilStaying(run);
        if (Store::TurnState != 2)
            return nullptr;
        Morrowcart::ArrivalPresenter* presenter = run->arrivalPresenter;
        for (int frame = 0; frame < 20 && !presenter->get_gameObject()->get_activeInHierarchy(); ++frame)
            RunFrame();
        Tap(Over(kArrivalContinueButton.x, kArrivalContinueButton.y));
        for (int frame = 0; frame < 120 && !presenter->stopPanel->get_activeInHierarchy(); ++frame)
            RunFrame();
        return presenter->stopPanel->get_activeInHierarchy() ? presenter->stopPanel : nullptr;
    }

    // Ford's stop with that many spare parts in store and a cart at condition 60, its panels settled for four
    // frames: the stop's repair game, else null.
    Morrowcart::RepairGame* EnterFordsStopRepair(int32_t parts)
    {
        Store::Supply12 = parts;
        Store::Condition = 60;
        api::GameObject* stopPanel = EnterFordsStop();
        if (stopPanel == nullptr)
            return nullptr;
        for (int frame = 0; frame < 4; ++frame)
            RunFrame();
        return stopPanel->GetComponentInChildren<Morrowcart::RepairGame>();
    }

    std::optional<RunViewPoints> view;
    TouchDispatcher fingers;
};

// The tests of PopupSceneTest that read the presented frame: the default screen, multisampled.
using PopupPixelTest = FullScreenFrames<PopupSceneTest>;

TEST_F(PopupPixelTest, ARunMessagePopupClosesByATouchOnItsButtonAndTheTurnsGoOn)
{
    FilterAnisotropicallyOnlyTheReadFrames();
    Morrowcart::RunController* run = LoadRunScene();
    ASSERT_NE(run, nullptr);
    const auto goFill = [](const PresentedFrame& frame)
    { return PixelOverRunView(frame, kTravelGoButton.x - 90.0f, kTravelGoButton.y); };
    Rgb bright{};
    {
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        bright = goFill(frame);
    }
    Morrowcart::SceneController::RunActive = true;
    // Leaving the start entry: the departure notice opens.
    for (int frame = 0; frame < 60 && !Morrowcart::RunController::popupOpen; ++frame)
        RunTimedFrame();
    ASSERT_TRUE(Morrowcart::RunController::popupOpen);
    Morrowcart::EventPopup* popup = OpenPopup<Morrowcart::EventPopup>(run);
    ASSERT_NE(popup, nullptr);
    // It lies on a backdrop that dims the travel screen and takes its touches: only its own button answers,
    // and its words read alone.
    {
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded);
        const Rgb dimmed = goFill(frame);
        EXPECT_LT(dimmed.b, bright.b / 2) << dimmed.r << ", " << dimmed.g << ", " << dimmed.b;
    }
    for (const PressableControl& control : PressableControls())
        EXPECT_NE(control.path.find("Message Popup"), std::string::npos) << control.path;
    EXPECT_EQ(LabelFaultsShownNow(), "");
    // Frames after it opened, its message still shows on its line, the label below "Text".
    const auto messageShown = []
    {
        const std::vector<ShownLabel> shown = ShownLabels();
        return std::any_of(shown.begin(), shown.end(),
                           [](const ShownLabel& label)
                           {
                               return label.path.find("Message Popup") != std::string::npos &&
                                      label.path.find(std::string("/") +
                                                      std::string(Morrowcart::RunTexts::kPopupTextChild) +
                                                      "/") != std::string::npos &&
                                      !label.text.empty();
                           });
    };
    EXPECT_TRUE(messageShown());
    // The route map's path dots lie behind the popup's backdrop.
    const float backdropDepth =
        popup->get_transform()->Find(Morrowcart::NewString("Backdrop"))->get_position().z;
    auto* paths = static_cast<ScriptingArrayOf<Morrowcart::RoutePath*>*>(
        api::Object::FindObjectsOfType(api::SystemTypeOf<Morrowcart::RoutePath>()));
    int32_t dots = 0;
    for (uint64_t index = 0; paths != nullptr && index < paths->length; ++index)
    {
        api::Transform* path = (*paths)[index]->get_transform();
        for (int32_t child = 0; child < path->get_childCount(); ++child, ++dots)
            EXPECT_GT(path->GetChild(child)->get_position().z, backdropDepth);
    }
    EXPECT_GT(dots, 0);
    const int32_t heldState = run->state;
    // The turns wait while it is open; a touch beside its button does nothing.
    for (int frame = 0; frame < 5; ++frame)
        RunTimedFrame();
    EXPECT_EQ(run->state, heldState);
    Tap(Over(0.0f, 200.0f));
    EXPECT_TRUE(Morrowcart::RunController::popupOpen);

    Tap(Over(0.0f, kPopupButtonY));
    EXPECT_FALSE(Morrowcart::RunController::popupOpen);
    EXPECT_FALSE(api::Object::op_Implicit(popup));
    std::set<int32_t> states;
    for (int frame = 0; frame < 20; ++frame)
    {
        RunTimedFrame();
        states.insert(run->state);
    }
    EXPECT_TRUE(states.size() > 1 || *states.begin() != heldState);
    // The next message popup shows its line as well.
    for (int popups = 0; popups < 10 && Morrowcart::RunController::popupOpen; ++popups)
        Tap(Over(0.0f, kPopupButtonY));
    ASSERT_FALSE(Morrowcart::RunController::popupOpen);
    run->ShowMessagePopup(Morrowcart::NewString("The road climbs"));
    for (int frame = 0; frame < 5; ++frame)
        RunFrame();
    EXPECT_TRUE(messageShown());
}

TEST_F(PopupSceneTest, AKind3ChoiceAcceptedByATouchAsksForTheEncounterAndResumesTheRun)
{
    Morrowcart::RunController* run = LoadRunScene();
    ASSERT_NE(run, nullptr);
    run->ShowChoicePopup(Morrowcart::NewString("A stranger waves you over"), 3);
    RunFrame();
    auto* choice = OpenPopup<Morrowcart::EndingPopup>(run);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->endingKind, 3);
    EXPECT_EQ(Morrowcart::Utf8(choice->messageText->get_Text()), "A stranger waves you over");
    const float clock = Morrowcart::SceneController::GameTime;
    Tap(Over(0.0f, kPopupButtonY));
    EXPECT_FALSE(Morrowcart::RunController::popupOpen);
    EXPECT_FALSE(api::Object::op_Implicit(choice));
    EXPECT_GE(run->lastTurnTime, clock);
    // The encounter loads behind the loader's cover.
    EXPECT_EQ(Morrowcart::Utf8(Morrowcart::SceneController::CurrentLevelName),
              Morrowcart::TimeSkipTexts::kEndingLevelA);
    EXPECT_TRUE(Morrowcart::SceneController::IsTransitionActive());
}

TEST_F(PopupSceneTest, AKind4ChoiceAcceptedByATouchLoadsTheInterludeWhosePhraseTheContinueButtonEnds)
{
    Morrowcart::RunController* run = LoadRunScene();
    ASSERT_NE(run, nullptr);
    run->ShowChoicePopup(Morrowcart::NewString("A quiet evening by the fire"), 4);
    RunFrame();
    auto* choice = OpenPopup<Morrowcart::EndingPopup>(run);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->endingKind, 4);
    Tap(Over(0.0f, kPopupButtonY));
    EXPECT_FALSE(api::Object::op_Implicit(choice));
    for (int frame = 0; frame < 120 && LoadedLevel() != Morrowcart::TimeSkipTexts::kEndingLevelB; ++frame)
        RunFrame();
    ASSERT_EQ(LoadedLevel(), Morrowcart::TimeSkipTexts::kEndingLevelB);
    RunFrame();

    // The interlude shows a drawn phrase of the kept list, marked in the store.
    GameObject* screenObject = FindSceneGameObject("Phrase Screen");
    ASSERT_NE(screenObject, nullptr);
    auto* screen = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(screenObject))
                       ->GetComponent<Morrowcart::PhraseScreen>();
    ASSERT_NE(screen, nullptr);
    Morrowcart::PhraseList* phrases = Morrowcart::PhraseList::get_Instance();
    ASSERT_NE(phrases, nullptr);
    EXPECT_EQ(phrases->get_Count(), Morrowcart::PhraseList::kAuthoredCount);
    ASSERT_GE(screen->phraseIndex, 0);
    EXPECT_EQ(Morrowcart::Utf8(screen->phraseText->get_Text()),
              Morrowcart::Utf8(phrases->GetPhrase(screen->phraseIndex)));
    EXPECT_TRUE((*Store::UsedPhraseMarks)[static_cast<uint64_t>(screen->phraseIndex)]);
    // Before any reward its line does not show.
    EXPECT_FALSE(screen->rewardText->get_gameObject()->get_activeInHierarchy());
    EXPECT_EQ(LabelFaultsShownNow(), "");

    // Its continue button's first touch reacts or rewards (the phrase screen's random draw); the second ends
    // the stretch after a reaction (the run end's kind-3 record, which loads the run end's first level), and
    // goes on to the run otherwise.
    Tap(Over(kInterludeContinueButton.x, kInterludeContinueButton.y));
    EXPECT_EQ(screen->step, 1);
    const bool reacted = screen->reacted;
    Tap(Over(kInterludeContinueButton.x, kInterludeContinueButton.y));
    EXPECT_EQ(Morrowcart::Utf8(Morrowcart::SceneController::CurrentLevelName),
              reacted ? Morrowcart::LookupTexts::kLevelL1 : Morrowcart::RunTexts::kRunScene);
}

TEST_F(PopupSceneTest, TheRunLoadsTheEncounterWithItsRecordAndItsLeaveOptionLoadsTheRunAgain)
{
    ASSERT_NE(LoadRunScene(), nullptr);
    // A record with the one option "Leave".
    Morrowcart::SceneController::PendingEventKey = Morrowcart::NewString("1-ford");
    Morrowcart::SceneController::LoadLevel(Morrowcart::NewString(Morrowcart::TimeSkipTexts::kEndingLevelA),
                                           true);
    for (int frame = 0; frame < 60 && !api::Object::op_Implicit(Morrowcart::EncounterScreen::get_Instance());
         ++frame)
        RunFrame();
    ASSERT_EQ(LoadedLevel(), Morrowcart::TimeSkipTexts::kEndingLevelA);
    Morrowcart::EncounterScreen* screen = Morrowcart::EncounterScreen::get_Instance();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->record, nullptr);
    EXPECT_EQ(Morrowcart::Utf8(screen->record->id), "1-ford");
    RunFrame();
    // The option's label fitter has added it below the header and the body, and the footer has followed.
    RunFrame();
    EXPECT_EQ(screen->list->get_Count(), screen->expectedItems + 1);
    EXPECT_EQ(screen->expectedItems, 3);
    // The record's text and its option's word show within the list's view, as a player reads them.
    std::vector<std::string> texts;
    for (const ShownLabel& label : ShownLabels())
        texts.push_back(label.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Leave"), texts.end());
    EXPECT_EQ(texts.size(), 2u);
    EXPECT_EQ(LabelFaultsShownNow(), "");

    // The leave word asks for the run scene behind the loader's cover, whose behaviours wake again.
    screen->ChooseOption(0);
    EXPECT_EQ(Morrowcart::Utf8(Morrowcart::SceneController::CurrentLevelName),
              Morrowcart::RunTexts::kRunScene);
    EXPECT_TRUE(Morrowcart::SceneController::IsTransitionActive());
    for (int frame = 0; frame < 60 && !api::Object::op_Implicit(Morrowcart::RunController::get_Instance());
         ++frame)
        RunFrame();
    EXPECT_EQ(LoadedLevel(), Morrowcart::RunTexts::kRunScene);
    EXPECT_NE(Morrowcart::RunController::get_Instance(), nullptr);
}

TEST_F(PopupSceneTest, FromTheHubTheRunIsAddedOverItAndItsOwnInputManagerTakesTheTouches)
{
    Morrowcart::SceneController::LoadLevel(Morrowcart::NewString(Morrowcart::SceneTexts::kHubScene), true);
    for (int frame = 0; frame < 20 && LoadedLevel() != Morrowcart::SceneTexts::kHubScene; ++frame)
        RunFrame();
    ASSERT_EQ(LoadedLevel(), Morrowcart::SceneTexts::kHubScene);
    api::GameObject* hubRoot = Morrowcart::SceneController::HubRoot;
    ASSERT_TRUE(api::Object::op_Implicit(hubRoot));
    SpriteUI::UIManager* hubManager = SpriteUI::UIManager::instance;
    ASSERT_NE(hubManager, nullptr);
    EXPECT_TRUE(hubManager->get_transform()->IsChildOf(hubRoot->get_transform()));

    Morrowcart::RunController* run = LoadRunScene();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(LoadedLevel(), Morrowcart::SceneTexts::kHubScene);
    EXPECT_FALSE(hubRoot->get_activeSelf());
    EXPECT_FALSE(hubManager->get_gameObject()->get_activeInHierarchy());
    // The hub's manager sleeps, so the run's is the kit's instance: its panels lock the run's input.
    ASSERT_NE(SpriteUI::UIManager::instance, nullptr);
    EXPECT_NE(SpriteUI::UIManager::instance, hubManager);
    EXPECT_TRUE(SpriteUI::UIManager::instance->get_gameObject()->get_activeInHierarchy());

    // The departure notice closes by a touch on its button: the run's manager casts the touch through the
    // run's camera while the hub's sleeps.
    Morrowcart::SceneController::RunActive = true;
    for (int frame = 0; frame < 60 && !Morrowcart::RunController::popupOpen; ++frame)
        RunTimedFrame();
    ASSERT_TRUE(Morrowcart::RunController::popupOpen);
    Morrowcart::EventPopup* popup = OpenPopup<Morrowcart::EventPopup>(run);
    ASSERT_NE(popup, nullptr);
    Tap(Over(0.0f, kPopupButtonY));
    EXPECT_FALSE(Morrowcart::RunController::popupOpen);
    EXPECT_FALSE(api::Object::op_Implicit(popup));
}

TEST_F(PopupSceneTest, AnInterludeChosenOnARunAddedOverTheHubAnswersItsContinueButton)
{
    Morrowcart::SceneController::LoadLevel(Morrowcart::NewString(Morrowcart::SceneTexts::kHubScene), true);
    for (int frame = 0; frame < 20 && LoadedLevel() != Morrowcart::SceneTexts::kHubScene; ++frame)
        RunFrame();
    ASSERT_EQ(LoadedLevel(), Morrowcart::SceneTexts::kHubScene);
    Morrowcart::RunController* run = LoadRunScene();
    ASSERT_NE(run, nullptr);
    run->ShowChoicePopup(Morrowcart::NewString("A quiet evening by the fire"), 4);
    RunFrame();
    ASSERT_NE(OpenPopup<Morrowcart::EndingPopup>(run), nullptr);
    Tap(Over(0.0f, kPopupButtonY));
    Morrowcart::PhraseScreen* screen = nullptr;
    for (int frame = 0; frame < 120 && screen == nullptr; ++frame)
    {
        RunFrame();
        if (GameObject* screenObject = FindSceneGameObject("Phrase Screen"))
            screen = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(screenObject))
                         ->GetComponent<Morrowcart::PhraseScreen>();
    }
    ASSERT_NE(screen, nullptr);
    for (int frame = 0; frame < 30; ++frame)
        RunFrame();
    EXPECT_EQ(LabelFaultsShownNow(), "");
    Tap(Over(kInterludeContinueButton.x, kInterludeContinueButton.y));
    EXPECT_EQ(screen->step, 1) << "the continue button answers the touch";
}

TEST_F(PopupPixelTest,
       AtFordTheArrivalPlaysTheStopWaitsAndRepairsAndLeavingTheFordFerriesThePartyAcrossToTheHub)
{
    FilterAnisotropicallyOnlyTheReadFrames();
    Store::Supply12 = 2;
    Store::Condition = 60;
    // The run left the start entry, the first of its passed entries.
    Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    Store::EntryHistory->Add(0);
    Morrowcart::RunController* run = LoadRunScene();
    ASSERT_NE(run, nullptr);
    ASSERT_NE(run->arrivalPresenter, nullptr);
    TravelUntilStaying(run);
    ASSERT_EQ(Store::TurnState, 2);
    EXPECT_EQ(Store::StoreIntB, 120);
    Morrowcart::ArrivalPresenter* presenter = run->arrivalPresenter;
    EXPECT_EQ(Morrowcart::Utf8(presenter->titleLabel->get_Text()), "Ford");
    for (int frame = 0; frame < 20 && !presenter->get_gameObject()->get_activeInHierarchy(); ++frame)
        RunFrame();
    ASSERT_TRUE(presenter->get_gameObject()->get_activeInHierarchy());
    {
        // Its picture is the ford's land, the meadow stream, among the lands of the route's terrains.
        const PresentedFrame arrived(&RunFrame);
        ASSERT_TRUE(arrived.decoded);
        std::vector<KitSheetArea> lands;
        for (int32_t code = 0; code < kKitTerrainCount; ++code)
        {
            const KitSheetArea tile = KitGroundTileArea(code);
            lands.push_back({tile.x, tile.row, tile.height, tile.height});
        }
        for (int32_t cell = 0; cell < 4; ++cell)
            lands.push_back(KitCellArea(KitPlainCellCorner(cell)));
        const api::Vector3 at = presenter->arrivalSprite->get_transform()->get_position();
        EXPECT_EQ(ShownOverRunView(arrived, lands, at.x, at.y, kAvatarIconSide, kAvatarIconSide), 7);
    }

    // Continue, by a touch on its button: the cover fades into the stop panel.
    Tap(Over(kArrivalContinueButton.x, kArrivalContinueButton.y));
    EXPECT_TRUE(Morrowcart::SceneController::StopEntered);
    for (int frame = 0; frame < 100 && Morrowcart::SceneController::IsTransitionActive(); ++frame)
        RunFrame();
    ASSERT_FALSE(Morrowcart::SceneController::IsTransitionActive());
    api::GameObject* stopPanel = presenter->stopPanel;
    for (int frame = 0; frame < 20 && !stopPanel->get_activeInHierarchy(); ++frame)
        RunFrame();
    ASSERT_TRUE(stopPanel->get_activeInHierarchy());
    EXPECT_FALSE(presenter->get_gameObject()->get_activeSelf());
    auto* wait = stopPanel->GetComponent<Morrowcart::WaitPanel>();
    ASSERT_NE(wait, nullptr);

    // Two hours: a touch on the slider's step up, then on the wait button. The hours' texts open popups
    // that touches on their buttons close.
    Tap(Over(kWaitStepButtons[1].x, kWaitStepButtons[1].y));
    for (int frame = 0; frame < 6; ++frame)
        RunFrame();
    Tap(Over(kWaitActionButtons[0].x, kWaitActionButtons[0].y));
    ASSERT_EQ(wait->hoursLeft, 2);
    EXPECT_FALSE(wait->idleObjectA->get_activeSelf());
    const int32_t hour = Store::StoreIntC;
    for (int frame = 0; frame < 400 && (wait->hoursLeft > 0 || wait->popupOpen); ++frame)
    {
        RunFrame();
        auto* popups = static_cast<ScriptingArrayOf<Morrowcart::EventPopup*>*>(
            api::Object::FindObjectsOfType(api::SystemTypeOf<Morrowcart::EventPopup>()));
        for (uint64_t i = 0; i < popups->length; ++i)
            if ((*popups)[i]->ownerOther == wait)
            {
                TapClose((*popups)[i]);
                break;
            }
    }
    EXPECT_EQ(Store::StoreIntC, (hour + 2) % 24);
    EXPECT_EQ(wait->hoursLeft, 0);
    EXPECT_FALSE(wait->popupOpen);
    EXPECT_TRUE(wait->idleObjectA->get_activeSelf());
    EXPECT_EQ(Morrowcart::Utf8(wait->statusLabel->get_Text()), Morrowcart::StopTexts::kWaitIdle);

    // A repair with one part: after the countdown the marker of target 3 slides in, and a touch as it nears
    // the target stops it there and rates it.
    auto* repair = stopPanel->GetComponentInChildren<Morrowcart::RepairGame>();
    ASSERT_NE(repair, nullptr);
    Tap(Over(kRepairAmountButtons[0].x, kRepairAmountButtons[0].y));
    EXPECT_EQ(Store::Supply12, 1);
    ASSERT_TRUE(repair->playArea->get_activeSelf());
    api::Transform* marker = (*repair->markers)[3]->get_transform();
    // The target is the gap of a broken board and the marker, on its way to it, the new plank that fills it:
    // each read back in a frame with the backdrops, which dim the play area, out of the way.
    api::Transform* target = (*repair->targets)[3]->get_transform();
    bool readBack = false;
    for (int frame = 0; frame < 100 && marker->get_position().x < kRepairTargetX[3] - 60.0f; ++frame)
    {
        RunFrame();
        if (readBack || !marker->get_gameObject()->get_activeInHierarchy() ||
            std::fabs(marker->get_position().x - target->get_position().x) < 2.0f * kRepairPieceWidth)
            continue;
        std::vector<api::GameObject*> backdrops;
        while (api::GameObject* backdrop = api::GameObject::Find(Morrowcart::NewString("Backdrop")))
        {
            backdrop->SetActive(false);
            backdrops.push_back(backdrop);
        }
        const PresentedFrame shown(&RunFrame);
        for (api::GameObject* backdrop : backdrops)
            backdrop->SetActive(true);
        ASSERT_TRUE(shown.decoded);
        const std::pair<api::Transform*, PropPicture> pieces[] = {{target, PropPicture::RepairGap},
                                                                  {marker, PropPicture::RepairPlank}};
        for (const auto& [piece, picture] : pieces)
        {
            const api::Vector3 at = piece->get_position();
            EXPECT_EQ(ShownOverRunView(shown, PropPicturesAndPlainCells(), at.x, at.y, kRepairPieceWidth,
                                       kRepairPieceHeight),
                      PropIndex(picture))
                << at.x;
        }
        // The hit flash beside the play area is a golden burst.
        const api::Vector3 flash = repair->hitFlash->get_transform()->get_position();
        EXPECT_EQ(ShownOverRunView(shown, ScreenPropPicturesAndPlainCells(), flash.x, flash.y,
                                   kAvatarIconSide, kAvatarIconSide),
                  ScreenPropIndex(ScreenPropPicture::HitFlash));
        readBack = true;
    }
    EXPECT_TRUE(readBack);
    Tap(Over(-560.0f, 200.0f));
    for (int frame = 0; frame < 60 && !repair->resultPanel->get_activeSelf(); ++frame)
        RunFrame();
    ASSERT_TRUE(repair->resultPanel->get_activeSelf());
    EXPECT_TRUE((*repair->markers)[3]->get_activeSelf());
    EXPECT_LT(marker->get_position().x, 100.0f);
    const std::string ratings = Morrowcart::Utf8(repair->ratingLabel->get_Text());
    const std::string inactive(Morrowcart::StopTexts::kInactiveTargetRating);
    ASSERT_EQ(ratings.rfind(inactive + inactive + inactive, 0), 0u) << ratings;
    EXPECT_NE(ratings.substr(3 * inactive.size(), inactive.size()), inactive) << ratings;

    // Leaving: the route screen's next destination, "Hill Fort", and its travel, as their buttons call
    // them. The ford opens the crossing as the party leaves it, its conditions on the info panel.
    GameObject* routeScreen = FindSceneGameObject("Route Screen");
    ASSERT_NE(routeScreen, nullptr);
    auto* screen = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(routeScreen))
                       ->GetComponent<Morrowcart::PlayScreen>();
    ASSERT_NE(screen, nullptr);
    // The ferry's fare, 20 of kind 9, at hand as the crossing opens.
    Store::Supply9 = 100;
    screen->OnDestination<2>();
    screen->Travel();
    EXPECT_EQ(Store::EntryIndex, 2);
    EXPECT_EQ(Store::TurnState, 3);
    Morrowcart::CrossingInfoPanel* info = nullptr;
    for (int frame = 0; frame < 120 && (info == nullptr || Morrowcart::SceneController::IsTransitionActive());
         ++frame)
    {
        RunFrame();
        info = api::Object::FindObjectOfType<Morrowcart::CrossingInfoPanel>();
    }
    ASSERT_EQ(LoadedLevel(), Morrowcart::SceneNames::kCrossing);
    ASSERT_NE(info, nullptr);
    RunFrame();
    RunFrame();
    EXPECT_EQ(Morrowcart::Utf8(info->densityText->get_Text()),
              Morrowcart::Utf8(Morrowcart::CrossingDensityName(info->conditions->density)));

    // The ferry, by a touch: its four hours pass (their popups closed by touches on their buttons), the raft
    // crosses and the result's button leaves for the hub at the route step after the stay.
    Tap(Over(kCrossingButtons[3].x, kCrossingButtons[3].y));
    EXPECT_EQ(Store::Supply9, 80);
    Morrowcart::CrossingRun* crossing = nullptr;
    for (int frame = 0; frame < 600 && (crossing == nullptr || !crossing->done); ++frame)
    {
        if (TapTheShownEventPopup())
            continue;
        RunFrame();
        crossing = api::Object::FindObjectOfType<Morrowcart::CrossingRun>();
    }
    ASSERT_NE(crossing, nullptr);
    EXPECT_EQ(info->conditions->method, 2);
    ASSERT_TRUE(crossing->done);
    RunFrame();
    Tap(Over(kCrossingResultButton.x, kCrossingResultButton.y));
    for (int frame = 0; frame < 120 && LoadedLevel() != Morrowcart::SceneNames::kHub; ++frame)
        RunFrame();
    EXPECT_EQ(LoadedLevel(), Morrowcart::SceneNames::kHub);
    EXPECT_EQ(Store::TurnState, 4);
}

// Every control of Ford's stop panel, found as a player could press it now and touched in turn: each answers
// and none raises (the fixture fails on an error report); "Depart" is pressed last and leaves the stop for
// the crossing. The activity and the title link leave the stop too: their own tests press them
// (AtFordTheActivityFishes..., RunSceneTest.TheStopPanelsSceneLink...).
TEST_F(PopupSceneTest, EveryControlOfTheStopPanelAnswersATouchInTurnAndDepartLeavesTheStop)
{
    Store::Supply12 = 3;
    Store::Condition = 60;
    api::GameObject* stopPanel = EnterFordsStop();
    ASSERT_NE(stopPanel, nullptr);
    Morrowcart::RunController* run = Morrowcart::RunController::get_Instance();
    auto* wait = stopPanel->GetComponent<Morrowcart::WaitPanel>();
    auto* repair = stopPanel->GetComponentInChildren<Morrowcart::RepairGame>();
    ASSERT_NE(wait, nullptr);
    ASSERT_NE(repair, nullptr);
    const auto runFrames = [](int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            RunFrame();
    };
    runFrames(4);
    const std::string stopPath = GameObjectPath(stopPanel) + "/";
    std::set<std::string> pressed;
    // The stop panel's control whose path ends with the name, as the player could press it now.
    const auto control = [&](const std::string& name) -> std::optional<PressableControl>
    {
        for (const PressableControl& found : PressableControls())
            if (found.path.starts_with(stopPath) && found.path.ends_with("/" + name))
            {
                pressed.insert(found.path);
                return found;
            }
        ADD_FAILURE() << "no pressable control \"" << name << "\" on the stop panel";
        return std::nullopt;
    };
    const auto tap = [&](const std::string& name)
    {
        if (const std::optional<PressableControl> found = control(name))
            Tap(found->point);
    };
    std::set<std::string> onThePanel;
    for (const PressableControl& found : PressableControls())
        if (found.path.starts_with(stopPath))
            onThePanel.insert(found.path);

    // The hours: the knob dragged to the right, the step buttons up and down.
    SpriteUI::UISlider* hours = wait->hoursSlider;
    float before = hours->get_Value();
    if (const std::optional<PressableControl> knob = control("Hours - Knob"))
    {
        fingers.ContactBegan(1, knob->point, Now());
        RunFrame();
        fingers.ContactMoved(1, CGPoint{knob->point.x + 60.0, knob->point.y}, Now());
        RunFrame();
        fingers.ContactEnded(1, CGPoint{knob->point.x + 60.0, knob->point.y}, Now());
        RunFrame();
    }
    EXPECT_GT(hours->get_Value(), before) << "the knob";
    before = hours->get_Value();
    tap("Fewer Hours");
    runFrames(2);
    EXPECT_LT(hours->get_Value(), before) << "Fewer Hours";
    before = hours->get_Value();
    tap("More Hours");
    runFrames(2);
    EXPECT_GT(hours->get_Value(), before) << "More Hours";

    // The wait: its hours pass, their popups closed by touches, and the panel is idle again.
    tap("Wait");
    EXPECT_GT(wait->hoursLeft, 0) << "Wait";
    // A shown popup of the run or of the wait closed by its close button (an ending popup's declines it).
    const auto closeAPopup = [&]
    {
        auto* popup = api::Object::FindObjectOfType<Morrowcart::EventPopup>();
        if (popup == nullptr)
            return false;
        TapClose(popup);
        return true;
    };
    for (int frame = 0; frame < 600 && (wait->hoursLeft > 0 || wait->popupOpen); ++frame)
        if (!closeAPopup())
            RunTimedFrame();
    EXPECT_EQ(wait->hoursLeft, 0);
    EXPECT_TRUE(wait->idleObjectA->get_activeSelf());

    // The repair with one part and with two: each plays out untouched, and its continue brings the menu back.
    for (const auto& [name, parts] : {std::pair<std::string, int32_t>{"UseOne", 1}, {"UseTwo", 2}})
    {
        runFrames(2);
        const int32_t stock = Store::Supply12;
        tap(name);
        EXPECT_EQ(Store::Supply12, stock - parts) << name;
        EXPECT_TRUE(repair->playArea->get_activeSelf()) << name;
        for (int frame = 0; frame < 600 && !repair->resultPanel->get_activeSelf(); ++frame)
            RunFrame();
        ASSERT_TRUE(repair->resultPanel->get_activeSelf()) << name;
        runFrames(2);
        tap("Repair Continue");
        runFrames(2);
        EXPECT_FALSE(repair->playArea->get_activeSelf()) << name;
        EXPECT_TRUE(repair->menu->get_activeSelf()) << name;
    }

    // The shop, and its way back to the stop panel.
    Morrowcart::ScreenSwitcher* stopSwitcher = run->arrivalPresenter->switcher;
    tap("Shop");
    for (int frame = 0; frame < 60 && stopSwitcher->currentPanel == stopPanel; ++frame)
        RunFrame();
    EXPECT_NE(stopSwitcher->currentPanel, stopPanel) << "Shop";
    runFrames(4);
    Tap(Over(kShopLinkButtons[3].x, kShopLinkButtons[3].y));
    for (int frame = 0; frame < 60 && !stopPanel->get_activeInHierarchy(); ++frame)
        RunFrame();
    ASSERT_TRUE(stopPanel->get_activeInHierarchy());
    runFrames(4);

    // Depart, for the route map's next destination, with the ferry's fare at hand: the crossing loads.
    for (const PressableControl& found : PressableControls())
        if (found.path.ends_with("/Stops/Hill Fort"))
            Tap(found.point);
    EXPECT_EQ(Store::EntryIndex, 1);
    Store::Supply9 = 100;
    const std::set<std::string> leaving = {stopPath + "Idle Activity/Activity", stopPath + "Title Link"};
    tap("Depart");
    EXPECT_EQ(Store::EntryIndex, 2);
    for (int frame = 0; frame < 120 && LoadedLevel() != Morrowcart::SceneNames::kCrossing; ++frame)
        RunFrame();
    EXPECT_EQ(LoadedLevel(), Morrowcart::SceneNames::kCrossing);

    pressed.insert(leaving.begin(), leaving.end());
    for (const std::string& path : onThePanel)
        EXPECT_TRUE(pressed.contains(path))
            << "a control of the stop panel the test does not press: " << path;
}

// The stop shows pictures, not a block of plain cells: its party look's stage sprite the land of the run's
// stage, its four layers over it a traveller, between the hours' step buttons; the hours' slider shows the
// knob the player drags, the sheet's yellow cell.
TEST_F(PopupPixelTest, TheStopsPartyLookShowsTheStagesLandAndItsTravellersAndTheHoursSliderItsKnob)
{
    FilterAnisotropicallyOnlyTheReadFrames();
    Store::StageIndex = 4;
    api::GameObject* stopPanel = EnterFordsStop();
    ASSERT_NE(stopPanel, nullptr);
    auto* look = stopPanel->GetComponentInChildren<Morrowcart::PartyLookPanel>();
    ASSERT_NE(look, nullptr);
    for (int frame = 0; frame < 4; ++frame)
        RunFrame();
    std::vector<KitSheetArea> pictures = SheetCells(4,
                                                    [](int32_t cell) {
                                                        return KitSheetTexel{cell * kKitSheetCellSide, 0};
                                                    });
    pictures.push_back(KitCellArea(KitPictureCorner(KitPicture::Traveller)));
    for (int32_t stage = 0; stage < 6; ++stage)
        pictures.push_back(KitStageGroundArea(stage));
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    const auto shown = [&](SpriteUI::StateSpriteBase* sprite)
    {
        const api::Vector3 at = sprite->get_transform()->get_position();
        const float side = sprite->width;
        return ClosestSheetPicture(
            pictures, [&](float u, float v)
            { return PixelOverRunView(frame, at.x + (u - 0.5f) * side, at.y + (0.5f - v) * side); });
    };
    EXPECT_EQ(shown(look->layerD), 4);
    // Of the stages' lands, the texels about the traveller show stage 4's.
    pictures.erase(pictures.begin(), pictures.begin() + 5);
    EXPECT_EQ(shown(look->stageSprite), 4);

    auto* wait = stopPanel->GetComponent<Morrowcart::WaitPanel>();
    ASSERT_NE(wait, nullptr);
    const api::Vector3 knob = wait->hoursSlider->get_Knob()->get_transform()->get_position();
    EXPECT_TRUE(
        Near(PixelOverRunView(frame, knob.x, knob.y + wait->hoursSlider->height * 0.3f), KitCellColour(3)));
}

TEST_F(PopupSceneTest, AtFordTheActivityFishesTheChosenHoursUnderTheLeadersNameAndTheBoardsHandOnToTheHub)
{
    ASSERT_NE(EnterFordsStop(), nullptr);

    // Two hours on the slider, then the activity: the fishing pond for them.
    Tap(Over(kWaitStepButtons[1].x, kWaitStepButtons[1].y));
    for (int frame = 0; frame < 6; ++frame)
        RunFrame();
    Tap(Over(kWaitActionButtons[1].x, kWaitActionButtons[1].y));
    EXPECT_EQ(Morrowcart::SceneController::ActivityHours, 2);
    Morrowcart::FishingMainBoard* board = nullptr;
    for (int frame = 0; frame < 120 && (board == nullptr || board->playerName == nullptr ||
                                        Morrowcart::SceneController::IsTransitionActive());
         ++frame)
    {
        RunFrame();
        board = api::Object::FindObjectOfType<Morrowcart::FishingMainBoard>();
    }
    ASSERT_EQ(LoadedLevel(), Morrowcart::SceneNames::kFishing);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Morrowcart::Utf8(board->playerName), "Ada");
    Morrowcart::SoundPlayer* sounds = Morrowcart::SoundPlayer::instance;
    ASSERT_NE(sounds, nullptr);

    // Each hour: the fish held at the pond's far side, the cast button (the music starts), a cast close to
    // the shore reeled in empty, the result and the hour's time skip (its popups closed by touches).
    const CGPoint pond = Over(0.0f, -100.0f);
    for (int32_t hour = 0; hour < 2; ++hour)
    {
        SCOPED_TRACE(hour);
        HoldPondFishAtTheFarSide(board);
        ASSERT_EQ(board->state, Morrowcart::FishingMainBoard::kReady);
        Tap(Over(kFishingCastButton.x, kFishingCastButton.y));
        ASSERT_EQ(board->state, Morrowcart::FishingGameBase::kCharging);
        EXPECT_TRUE(sounds->musicSource->get_isPlaying());
        EXPECT_EQ(sounds->musicSource->get_clip(), board->music);
        Tap(pond);
        ReelInUntilTheResult(
            board, [&] { Tap(pond); }, &RunFrame);
        ASSERT_EQ(board->state, Morrowcart::FishingGameBase::kResults);
        for (int frame = 0; frame < 80 && Morrowcart::SceneController::get_GameTime() <=
                                              board->lastStateTime + board->inputDelay;
             ++frame)
            RunFrame();
        Tap(pond);
        ASSERT_EQ(board->state, Morrowcart::FishingMainBoard::kTimeSkip);
        EXPECT_EQ(Morrowcart::SceneController::ActivityHours, 1 - hour);
        for (int frame = 0; frame < 400 && api::Object::op_Implicit(board->timeSkipPanel); ++frame)
        {
            if (TapTheShownEventPopup())
                continue;
            RunFrame();
        }
        ASSERT_FALSE(api::Object::op_Implicit(board->timeSkipPanel));
        RunFrame();
        if (hour == 0)
        {
            ASSERT_EQ(board->state, Morrowcart::FishingMainBoard::kReady);
        }
    }
    // No hours left: the boards hand on to the hub.
    for (int frame = 0; frame < 120 && LoadedLevel() != Morrowcart::SceneNames::kHub; ++frame)
        RunFrame();
    EXPECT_EQ(LoadedLevel(), Morrowcart::SceneNames::kHub);
}

TEST_F(PopupSceneTest,
       AtTheStopShotAndTheOfferAreBoughtByTouchesThePartyShowsTheNewPickAndTheStockSurvivesAReload)
{
    ASSERT_NE(EnterFordsStop(), nullptr);
    Morrowcart::ArrivalPresenter* presenter = Morrowcart::RunController::get_Instance()->arrivalPresenter;

    // The stop's shot (first in the trade's order), as a restock at the departure would have stocked it: 60
    // at 24 the 20; money for two steps of 20 but not three.
    const int32_t price = 24;
    (*Morrowcart::RecordFactory::Prices)[0] = price;
    (*Morrowcart::RecordFactory::Stocks)[0] = 60;
    // Its special offer, the route picks' "Lamp" (category 2), for 50; the party has no pick of its category.
    Morrowcart::CategoryEntry* lamp = Store::FindCategoryEntry(Morrowcart::NewString("Lamp"));
    ASSERT_NE(lamp, nullptr);
    Morrowcart::RecordFactory::OfferEntry = lamp;
    Morrowcart::RecordFactory::BasePrice = 50;
    Store::Pick2 = nullptr;
    Store::Supply9 = 2 * price + 50 + 1;
    Store::Supply8 = 3;

    // Into the shop, on to the supplies and the shot's dialog, by touches on their buttons.
    auto shown = [&](std::string_view name) -> api::GameObject*
    {
        for (uint64_t i = 0; i < presenter->switcher->entries->length; ++i)
        {
            api::GameObject* panel = (*presenter->switcher->entries)[i]->panelObject;
            if (Morrowcart::Utf8(panel->get_name()) == name)
                return panel;
        }
        return nullptr;
    };
    api::GameObject* shopPanel = shown(Morrowcart::ShopTexts::kShopPanelName);
    api::GameObject* suppliesPanel = shown(Morrowcart::ShopTexts::kSupplyShopPanelName);
    ASSERT_NE(shopPanel, nullptr);
    ASSERT_NE(suppliesPanel, nullptr);
    Tap(Over(kStopShopButton.x, kStopShopButton.y));
    for (int frame = 0; frame < 40 && !shopPanel->get_activeInHierarchy(); ++frame)
        RunFrame();
    ASSERT_TRUE(shopPanel->get_activeInHierarchy());
    Tap(Over(kShopLinkButtons[0].x, kShopLinkButtons[0].y));
    for (int frame = 0; frame < 40 && !suppliesPanel->get_activeInHierarchy(); ++frame)
        RunFrame();
    ASSERT_TRUE(suppliesPanel->get_activeInHierarchy());
    auto* supplies = suppliesPanel->GetComponent<Morrowcart::SupplyShopPanel>();
    ASSERT_NE(supplies, nullptr);
    RunFrame();
    // The supplies read as a player reads them: each good by its name, the shot's price beside it, and no
    // label empty, a placeholder, outside its control or over another.
    std::vector<std::string> texts;
    for (const ShownLabel& label : ShownLabels())
        texts.push_back(label.text);
    for (const char* good : {"Shot", "Food", "Water", "Cloth", "Tools"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), good), texts.end()) << good;
    EXPECT_NE(Morrowcart::Utf8(supplies->itemPriceLabelA->get_Text()).find(std::to_string(price)),
              std::string::npos);
    EXPECT_EQ(LabelFaultsShownNow(), "");
    Tap(Over(kSupplyShopItemButtons[0].x, kSupplyShopItemButtons[0].y));
    ASSERT_TRUE(supplies->purchaseDialog->get_activeSelf());
    EXPECT_EQ(supplies->quantity, 20);
    // The open dialog holds the shop: its way out and its goods around the card take no touch.
    Tap(Over(kServiceBackButton.x, kServiceBackButton.y));
    Tap(Over(kSupplyShopItemButtons[1].x, kSupplyShopItemButtons[1].y));
    ASSERT_TRUE(suppliesPanel->get_activeInHierarchy());
    ASSERT_TRUE(supplies->purchaseDialog->get_activeSelf());
    EXPECT_EQ(supplies->quantity, 20);
    // The dialog reads over the goods' rows: their prices lie under its card, not through its lines and
    // buttons.
    RunFrame();
    EXPECT_EQ(LabelFaultsShownNow(), "");
    Tap(Over(kPurchaseButtons[1].x, kPurchaseButtons[1].y));
    EXPECT_EQ(Morrowcart::Utf8(supplies->quantityLabel->get_Text()), "40");
    const std::string totalText = Morrowcart::Utf8(supplies->totalLabel->get_Text());
    const std::string prefix(Morrowcart::ShopTexts::kTotalPrefix);
    ASSERT_EQ(totalText.rfind(prefix, 0), 0u) << totalText;
    const int32_t total = std::stoi(totalText.substr(prefix.size()));
    EXPECT_EQ(total, 2 * price);

    Tap(Over(kPurchaseButtons[2].x, kPurchaseButtons[2].y));
    EXPECT_FALSE(supplies->purchaseDialog->get_activeSelf());
    EXPECT_EQ(Store::Supply9, 51);
    EXPECT_EQ(Store::Supply8, 43);
    EXPECT_EQ(Morrowcart::RecordFactory::GetStock(8), 20);
    EXPECT_EQ(Morrowcart::Utf8(supplies->moneyLabel->get_Text()),
              std::string(Morrowcart::ShopTexts::kMoneyPrefix) + "51");

    // Back in the shop, its offer bought on the offer panel: the party's picks show it, and the party's look
    // plays its table's animation on layer C.
    api::GameObject* offerPanel = shown(Morrowcart::ShopTexts::kOfferPanelName);
    ASSERT_NE(offerPanel, nullptr);
    Tap(Over(kServiceBackButton.x, kServiceBackButton.y));
    for (int frame = 0; frame < 40 && !shopPanel->get_activeInHierarchy(); ++frame)
        RunFrame();
    Tap(Over(kShopOfferButton.x, kShopOfferButton.y));
    for (int frame = 0; frame < 40 && !offerPanel->get_activeInHierarchy(); ++frame)
        RunFrame();
    ASSERT_TRUE(offerPanel->get_activeInHierarchy());
    RunFrame();
    Tap(Over(kServiceBuyButton.x, kServiceBuyButton.y));
    EXPECT_EQ(Store::Pick2, lamp);
    EXPECT_EQ(Store::Supply9, 1);
    EXPECT_EQ(Morrowcart::RecordFactory::OfferEntry, nullptr);
    for (int frame = 0; frame < 40 && !shopPanel->get_activeInHierarchy(); ++frame)
        RunFrame();
    ASSERT_TRUE(shopPanel->get_activeInHierarchy());
    RunFrame();
    auto* picks = shopPanel->GetComponentInChildren<Morrowcart::PartyPicksPanel>();
    ASSERT_NE(picks, nullptr);
    EXPECT_TRUE((*picks->slotButtons)[2]->get_InputEnabled());
    SpriteUI::UVAnimation* look = picks->layerC->GetCurAnim();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(Morrowcart::Utf8(look->name), "1");

    // Away and back into the run scene: the stay restores the stop from its saved text.
    (*Morrowcart::RecordFactory::Stocks)[0] = 999;
    Morrowcart::SceneController::LoadLevel(Morrowcart::NewString("Camp"), true);
    for (int frame = 0; frame < 40 && LoadedLevel() != "Camp"; ++frame)
        RunFrame();
    ASSERT_EQ(LoadedLevel(), "Camp");
    ASSERT_NE(LoadRunScene(), nullptr);
    for (int frame = 0; frame < 10; ++frame)
        RunFrame();
    EXPECT_EQ(Morrowcart::RecordFactory::GetStock(8), 20);
}

// The run scene as the player presents it, with the avatar list's popups.
class AvatarPopupSceneTest : public FullScreenFrames<PopupSceneTest>
{
protected:
    // The frame's pixel over the world point of the run view.
    static Rgb Over(const PresentedFrame& frame, Vector3f point)
    {
        const float pixelsPerUnit = static_cast<float>(frame.height) / kRunViewHeight;
        return frame.At(
            static_cast<int32_t>(static_cast<float>(frame.width) * 0.5f + point.x * pixelsPerUnit),
            static_cast<int32_t>(static_cast<float>(frame.height) * 0.5f - point.y * pixelsPerUnit));
    }
    // The achievement whose icon of the kit sheet the popup's icon around the world point shows.
    static int32_t ShownIcon(const PresentedFrame& frame, Vector3f centre)
    {
        const auto shownAt = [&](float u, float v)
        {
            return Over(frame, {centre.x + (u - 0.5f) * kAvatarIconSide,
                                centre.y + (0.5f - v) * kAvatarIconSide, 0.0f});
        };
        return ClosestSheetPicture(SheetCells(kKitAchievementIconCount, &KitAchievementIconCorner), shownAt);
    }
    // The popups that a show has filled.
    static int32_t ShownPopups()
    {
        auto* found = static_cast<ScriptingArrayOf<Morrowcart::MessagePopup*>*>(
            api::Object::FindObjectsOfType(api::SystemTypeOf<Morrowcart::MessagePopup>()));
        int32_t shown = 0;
        for (uint64_t i = 0; i < found->length; ++i)
            shown += (*found)[i] != nullptr && (*found)[i]->shown ? 1 : 0;
        return shown;
    }
};

TEST_F(AvatarPopupSceneTest, AnAchievementAskedForDuringAPopupShowsAfterIt)
{
    Morrowcart::RunController* run = LoadRunScene();
    ASSERT_NE(run, nullptr);
    Morrowcart::AvatarList* list = Morrowcart::AvatarList::get_Instance();
    ASSERT_NE(list, nullptr);
    const Vector3f icon{kAvatarPopupShown.x + kAvatarIconAnchor.x, kAvatarPopupShown.y + kAvatarIconAnchor.y,
                        0.0f};
    list->QueueAchievement(5);
    EXPECT_EQ(list->currentAchievement, 5);
    // In after 0.5 s (4 frames), then held for 3 s.
    for (int frame = 0; frame < 8; ++frame)
        RunFrame();
    list->QueueAchievement(3);
    EXPECT_EQ(list->currentAchievement, 5);
    const PresentedFrame first(&RunFrame);
    ASSERT_TRUE(first.decoded) << console->All();
    EXPECT_EQ(ShownIcon(first, icon), 5);
    EXPECT_EQ(ShownPopups(), 1);

    // The first popup ends 4 s after it was shown (32 frames): the second one is shown in that frame.
    int frames = 9;
    for (; frames < 40 && list->currentAchievement != 3; ++frames)
        RunFrame();
    EXPECT_NEAR(frames, 33, 1);
    EXPECT_EQ(ShownPopups(), 1);
    for (int frame = 0; frame < 8; ++frame)
        RunFrame();
    const PresentedFrame second(&RunFrame);
    ASSERT_TRUE(second.decoded);
    EXPECT_EQ(ShownIcon(second, icon), 3);

    // It ends in turn; the queue has run dry.
    for (int frame = 0; frame < 40 && ShownPopups() != 0; ++frame)
        RunFrame();
    EXPECT_EQ(ShownPopups(), 0);
    EXPECT_TRUE(list->IsIdle());
}
} // namespace

// The stop's repair lines and the shop's prices read as a player reads them: the repair's lines in front of
// the stop's backdrop with its buttons, and each price on the row of the button it prices, just beside it.
TEST_F(PopupPixelTest, TheStopsRepairLinesShowWithItsButtonsAndEachShopPriceStandsBesideItsButton)
{
    FilterAnisotropicallyOnlyTheReadFrames();
    Morrowcart::RepairGame* repair = EnterFordsStopRepair(0);
    ASSERT_NE(repair, nullptr);
    const std::vector<ShownLabel> stopLabels = ShownLabels();
    for (SpriteUI::SpriteText* line : {repair->statusLabel, repair->partsLabel})
        EXPECT_TRUE(std::any_of(stopLabels.begin(), stopLabels.end(),
                                [&](const ShownLabel& label) { return label.label == line; }))
            << Morrowcart::Utf8(line->get_Text()) << " is dimmed below the stop's backdrop";
    EXPECT_EQ(Morrowcart::Utf8(repair->statusLabel->get_Text()), Morrowcart::StopTexts::kNoParts);
    EXPECT_EQ(LabelFaults(stopLabels).size(), 0u) << LabelFaultsShownNow();

    Morrowcart::RecordFactory::OfferEntry = Store::FindCategoryEntry(Morrowcart::NewString("Lamp"));
    Morrowcart::RecordFactory::BasePrice = 50;
    Morrowcart::RecordFactory::ExtraPrice = 21;
    Morrowcart::ArrivalPresenter* presenter = Morrowcart::RunController::get_Instance()->arrivalPresenter;
    const auto panelNamed = [&](std::string_view name) -> api::GameObject*
    {
        for (uint64_t i = 0; i < presenter->switcher->entries->length; ++i)
            if (Morrowcart::Utf8((*presenter->switcher->entries)[i]->panelObject->get_name()) == name)
                return (*presenter->switcher->entries)[i]->panelObject;
        return nullptr;
    };
    api::GameObject* shopPanel = panelNamed(Morrowcart::ShopTexts::kShopPanelName);
    api::GameObject* suppliesPanel = panelNamed(Morrowcart::ShopTexts::kSupplyShopPanelName);
    ASSERT_NE(shopPanel, nullptr);
    ASSERT_NE(suppliesPanel, nullptr);
    Tap(Over(kStopShopButton.x, kStopShopButton.y));
    for (int frame = 0; frame < 40 && !shopPanel->get_activeInHierarchy(); ++frame)
        RunFrame();
    RunFrame();
    auto* shop = shopPanel->GetComponent<Morrowcart::ShopPanel>();
    ASSERT_NE(shop, nullptr);
    api::Transform* repairButton = shopPanel->get_transform()->Find(Morrowcart::NewString("Repair"));
    ASSERT_NE(repairButton, nullptr);
    const std::vector<ShownLabel> shopLabels = ShownLabels();
    const std::pair<SpriteUI::SpriteText*, SpriteUI::SpriteRoot*> priced[] = {
        {shop->itemPriceLabelA, shop->itemButtonA},
        {shop->itemPriceLabelB, shop->itemButtonB},
        {shop->itemPriceLabelC, shop->itemButtonC},
        {shop->offerPriceLabel, shop->offerButton},
        {shop->repairPriceLabel, repairButton->get_gameObject()->GetComponent<SpriteUI::SpriteRoot>()}};
    // No farther from its button's near side than a line of text is high (24 units).
    const float besidePixels =
        24.0f * static_cast<float>(IPhoneGetCurrentResolution().height) / kRunViewHeight;
    for (const auto& [price, button] : priced)
    {
        ASSERT_NE(button, nullptr);
        const auto label = std::find_if(shopLabels.begin(), shopLabels.end(),
                                        [&](const ShownLabel& shown) { return shown.label == price; });
        ASSERT_NE(label, shopLabels.end()) << Morrowcart::Utf8(price->get_Text());
        const ScreenBox box =
            ScreenBoxOf(label->camera, button->get_transform(), Plus(button->offset, button->topLeft),
                        Plus(button->offset, button->bottomRight));
        const float middle = (label->box.bottom + label->box.top) * 0.5f;
        EXPECT_TRUE(middle > box.bottom && middle < box.top) << label->text << " is not on its button's row";
        const float gap = std::max(label->box.left - box.right, box.left - label->box.right);
        EXPECT_TRUE(gap >= 0.0f && gap < besidePixels)
            << label->text << " lies " << gap << " pixels from its button";
    }
    EXPECT_EQ(LabelFaultsShownNow(), "");

    // The supplies' good icon belongs to their purchase dialog: none shows beside the goods' rows until a
    // good's dialog opens.
    Tap(Over(kShopLinkButtons[0].x, kShopLinkButtons[0].y));
    for (int frame = 0; frame < 10; ++frame)
        RunFrame();
    ASSERT_TRUE(suppliesPanel->get_activeInHierarchy());
    auto* supplies = suppliesPanel->GetComponent<Morrowcart::SupplyShopPanel>();
    ASSERT_NE(supplies, nullptr);
    EXPECT_FALSE(supplies->purchaseDialog->get_activeSelf());
    EXPECT_FALSE(supplies->dialogIcon->get_gameObject()->get_activeInHierarchy());
    (*Morrowcart::RecordFactory::Stocks)[0] = 60;
    supplies->OpenPurchaseA();
    RunFrame();
    EXPECT_TRUE(supplies->dialogIcon->get_gameObject()->get_activeInHierarchy());
    SpriteUI::UVAnimation* shot = supplies->dialogIcon->GetCurAnim();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(Morrowcart::Utf8(shot->name), Morrowcart::TradePanelTexts::kIconKind8);
}

// The repair game's amount buttons stand in front of the stop's backdrop with their words: the face of an
// amount the parts at hand pay for shows as bright as the stop's "Shop" beside it, not dimmed under the
// backdrop.
TEST_F(PopupPixelTest, TheStopsRepairAmountButtonsShowTheirFacesInFrontOfTheStopsBackdrop)
{
    FilterAnisotropicallyOnlyTheReadFrames();
    Morrowcart::RepairGame* repair = EnterFordsStopRepair(3);
    ASSERT_NE(repair, nullptr);
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    // A point of the face left of the word's middle and below its line.
    const auto face = [&](float x, float y) { return PixelOverRunView(frame, x - 70.0f, y - 20.0f); };
    const Rgb shop = face(kStopShopButton.x, kStopShopButton.y);
    for (size_t index : {size_t{0}, size_t{1}})
        EXPECT_TRUE(Near(face(kRepairAmountButtons[index].x, kRepairAmountButtons[index].y), shop))
            << "amount button " << index;
}

// The swap's three choices each show one caption, the free slot's word the panel writes into the button:
// no second word lies under it.
TEST_F(PopupSceneTest, TheSwapsChoicesShowOneCaptionEach)
{
    api::GameObject* stopPanel = EnterFordsStop();
    ASSERT_NE(stopPanel, nullptr);
    Tap(Over(kStopShopButton.x, kStopShopButton.y));
    for (int frame = 0; frame < 20; ++frame)
        RunFrame();
    Tap(Over(kShopLinkButtons[2].x, kShopLinkButtons[2].y));
    for (int frame = 0; frame < 10; ++frame)
        RunFrame();
    auto* swap = api::Object::FindObjectOfType<Morrowcart::SwapServicePanel>();
    ASSERT_NE(swap, nullptr);
    ASSERT_TRUE(swap->get_gameObject()->get_activeInHierarchy());
    const std::vector<ShownLabel> shown = ShownLabels();
    for (SpriteUI::SpriteControlBase* choice :
         {swap->choiceButtonA, swap->choiceButtonB, swap->choiceButtonC})
    {
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(Morrowcart::Utf8(choice->get_Text()), Morrowcart::ShopTexts::kEmptyChoiceText);
        const size_t captions =
            std::count_if(shown.begin(), shown.end(),
                          [&](const ShownLabel& label)
                          { return label.label->get_transform()->IsChildOf(choice->get_transform()); });
        EXPECT_EQ(captions, 1u) << GameObjectPath(choice->get_gameObject());
    }
    EXPECT_EQ(LabelFaults(shown).size(), 0u) << LabelFaultsShownNow();
}

// A run popup opened over the stop and over the shop hides them whole: its backdrop lies in front of every
// word of the panel below, so the player reads the popup's message and none of the stop's or shop's words.
TEST_F(PopupSceneTest, ARunPopupOverTheStopAndTheShopHidesEveryWordOfThePanelBelow)
{
    api::GameObject* stopPanel = EnterFordsStop();
    ASSERT_NE(stopPanel, nullptr);
    Morrowcart::RunController* run = Morrowcart::RunController::get_Instance();
    Morrowcart::ArrivalPresenter* presenter = run->arrivalPresenter;
    api::GameObject* shopPanel = nullptr;
    for (uint64_t i = 0; i < presenter->switcher->entries->length; ++i)
        if (Morrowcart::Utf8((*presenter->switcher->entries)[i]->panelObject->get_name()) ==
            Morrowcart::ShopTexts::kShopPanelName)
            shopPanel = (*presenter->switcher->entries)[i]->panelObject;
    ASSERT_NE(shopPanel, nullptr);
    const std::string message = "Travellers invite you to their camp.";
    const auto wordsOver = [&](api::GameObject* panel)
    {
        std::vector<std::string> seen;
        bool messageSeen = false;
        for (const ShownLabel& label : ShownLabels())
        {
            messageSeen = messageSeen || label.text == message;
            for (api::Transform* at = label.label->get_transform(); at != nullptr; at = at->get_parent())
                if (at == panel->get_transform())
                    seen.push_back(label.text);
        }
        EXPECT_TRUE(messageSeen) << "the popup's message is covered";
        return seen;
    };
    const auto popupOver = [&](api::GameObject* panel, const char* name)
    {
        ASSERT_TRUE(panel->get_activeInHierarchy()) << name;
        run->ShowMessagePopup(Morrowcart::NewString(message.c_str()));
        for (int frame = 0; frame < 5; ++frame)
            RunFrame();
        ASSERT_TRUE(Morrowcart::RunController::popupOpen) << name;
        for (const std::string& word : wordsOver(panel))
            ADD_FAILURE() << name << "'s \"" << word << "\" shows over the popup";
        auto* popup = OpenPopup<Morrowcart::EventPopup>(run);
        ASSERT_NE(popup, nullptr);
        TapClose(popup);
        for (int frame = 0; frame < 5 && Morrowcart::RunController::popupOpen; ++frame)
            RunFrame();
        ASSERT_FALSE(Morrowcart::RunController::popupOpen) << name;
    };
    popupOver(stopPanel, "the stop");
    Tap(Over(kStopShopButton.x, kStopShopButton.y));
    for (int frame = 0; frame < 40 && !shopPanel->get_activeInHierarchy(); ++frame)
        RunFrame();
    RunFrame();
    popupOver(shopPanel, "the shop");
}

// The shop's special offer reads in front of the stop's backdrop: its money, name, description and price
// show.
TEST_F(PopupSceneTest, TheShopsSpecialOfferShowsItsNameDescriptionAndPriceOverTheStop)
{
    ASSERT_NE(EnterFordsStop(), nullptr);
    // An entry of the run's categories on offer, as a stop's prices draw one.
    if (Morrowcart::RecordFactory::OfferEntry == nullptr)
        Morrowcart::RecordFactory::OfferEntry = Morrowcart::GameStateStore::RandomUnpickedEntry();
    ASSERT_NE(Morrowcart::RecordFactory::OfferEntry, nullptr);
    Morrowcart::ScreenSwitcher* switcher =
        Morrowcart::RunController::get_Instance()->arrivalPresenter->switcher;
    Morrowcart::SpecialOfferPanel* offer = nullptr;
    for (uint64_t i = 0; i < switcher->entries->length && offer == nullptr; ++i)
        offer = (*switcher->entries)[i]->panelObject->GetComponent<Morrowcart::SpecialOfferPanel>();
    ASSERT_NE(offer, nullptr);
    const auto tapAndWait = [&](const Vector3f& at, api::GameObject* panel)
    {
        Tap(Over(at.x, at.y));
        for (int frame = 0; frame < 40 && !panel->get_activeInHierarchy(); ++frame)
            RunFrame();
        RunFrame();
    };
    // The offer's way back leads to the shop, which the stop's "Shop" opens.
    tapAndWait(kStopShopButton, offer->leavePanel);
    tapAndWait(kShopOfferButton, offer->get_gameObject());
    ASSERT_TRUE(offer->get_gameObject()->get_activeInHierarchy());
    const std::vector<ShownLabel> shown = ShownLabels();
    const auto shows = [&](SpriteUI::SpriteText* label)
    {
        return std::any_of(shown.begin(), shown.end(),
                           [&](const ShownLabel& seen) { return seen.label == label; });
    };
    EXPECT_TRUE(shows(offer->moneyLabel));
    const bool single = offer->singleGroup->get_activeInHierarchy();
    for (SpriteUI::SpriteText* label :
         single ? std::vector{offer->singleNameLabel, offer->singleTextLabel, offer->singlePriceLabel}
                : std::vector{offer->offerNameLabel, offer->offerTextLabel, offer->comparisonPriceLabel,
                              offer->currentNameLabel, offer->currentTextLabel})
        EXPECT_TRUE(shows(label)) << GameObjectPath(label->get_gameObject())
                                  << " lies behind the stop's backdrop";
}
