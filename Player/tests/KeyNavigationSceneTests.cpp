#include "Platform/UIKit/TouchDispatcher.h"
#include "Platform/UIKit/UITextInput.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/field/DirectionalActor.h"
#include "game/field/FieldController.h"
#include "game/field/FieldEventDialog.h"
#include "game/field/FieldHud.h"
#include "game/flow/MessagePopup.h"
#include "game/flow/PlayScreen.h"
#include "game/flow/RunController.h"
#include "game/flow/RunTexts.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/input/MenuNavigator.h"
#include "game/screens/ArrivalPresenter.h"
#include "game/screens/AvatarList.h"
#include "game/screens/EventPopup.h"
#include "game/screens/NameEntryScreens.h"
#include "game/screens/OptionsPanel.h"
#include "game/screens/RunEndScreens.h"
#include "game/screens/RunRecordEntryScreen.h"
#include "game/screens/SaveSlotScreen.h"
#include "game/screens/ScoreTablePanel.h"
#include "game/screens/ScreenUtilities.h"
#include "game/screens/ScreenUtilityTexts.h"
#include "game/screens/StagePicker.h"
#include "game/screens/TimeSkipTexts.h"
#include "game/screens/TitleMenu.h"
#include "game/screens/TitleTexts.h"
#include "game/screens/TravelScreen.h"
#include "game/screens/WaitPanel.h"
#include "game/state/GameStateStore.h"
#include "game/state/LookupTexts.h"
#include "game/state/MemberRecord.h"
#include "game/state/SceneNames.h"
#include "script_api/application/Application.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/GameScenesFixture.h"
#include "support/HeldFieldWaves.h"
#include "support/InjectedKeys.h"
#include "support/KitSceneLookups.h"
#include "support/LabelFaults.h"
#include "support/PresentedFrame.h"
#include "support/RunViewPixels.h"
#include "support/RunViewPoints.h"
#include "support/SheetPictureReadBack.h"
#include "support/SmallScreenFrames.h"
#include "tools/datafolder/ScreenHelperPlacements.h"

#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <string>
#include <utility>

namespace Morrowcart
{
namespace
{
namespace api = OxlenEngine;

// The default data folder worked by keys only: the boot scene's kept navigator moves the focus across the
// title's kit buttons and presses them through the kit's ray pointer.
class KeyNavigationSceneTest : public GameScenesTest
{
protected:
    static TitleMenu* ShownTitle()
    {
        for (int frame = 0;
             frame < 80 && Utf8(api::Application::get_loadedLevelName()) != TitleTexts::kTitleScene; ++frame)
            RunFrame();
        TitleMenu* title = TitleMenu::get_Instance();
        for (int frame = 0; title != nullptr && frame < 40 && !title->introDone; ++frame)
            RunFrame();
        RunFrames(4);
        return title;
    }
    static void RunFrames(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            RunFrame();
    }
    // A key tapped: down for a frame, up for a frame, then frames enough for the click interval and the
    // press to pass.
    static void Tap(SDL_Keycode key)
    {
        InjectKey(SDL_KEYDOWN, key);
        RunFrame();
        InjectKey(SDL_KEYUP, key);
        RunFrames(20);
    }
    static api::GameObject* Focused()
    {
        MenuNavigator* navigator = MenuNavigator::get_Instance();
        return navigator != nullptr && api::Object::op_Implicit(navigator->current)
                   ? navigator->current->get_gameObject()
                   : nullptr;
    }
    static int32_t LookOf(api::GameObject* button)
    {
        return button->GetComponent<SpriteUI::UIButton>()->get_ControlState();
    }
    static bool RunUntilLoaded(std::string_view level, int frames = 80)
    {
        for (int frame = 0; frame < frames && Utf8(api::Application::get_loadedLevelName()) != level; ++frame)
            RunFrame();
        return Utf8(api::Application::get_loadedLevelName()) == level;
    }
    // The shown kit control nearest to the world point, where the data folder places it.
    static SpriteUI::SpriteControlBase* ControlNear(Vector3f at)
    {
        auto* found = static_cast<ScriptingArrayOf<SpriteUI::SpriteControlBase*>*>(
            api::Object::FindObjectsOfType(api::SystemTypeOf<SpriteUI::SpriteControlBase>()));
        SpriteUI::SpriteControlBase* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (uint64_t i = 0; found != nullptr && i < found->length; ++i)
        {
            const api::Vector3 position = (*found)[i]->get_transform()->get_position();
            const float distance = std::hypot(position.x - at.x, position.y - at.y);
            if (distance < best)
            {
                best = distance;
                nearest = (*found)[i];
            }
        }
        return nearest;
    }
    // The shown kit control of the name (the first found); null without one.
    static SpriteUI::SpriteControlBase* ShownControlNamed(std::string_view name)
    {
        auto* found = static_cast<ScriptingArrayOf<SpriteUI::SpriteControlBase*>*>(
            api::Object::FindObjectsOfType(api::SystemTypeOf<SpriteUI::SpriteControlBase>()));
        for (uint64_t i = 0; found != nullptr && i < found->length; ++i)
            if (Utf8((*found)[i]->get_name()) == name &&
                (*found)[i]->get_gameObject()->get_activeInHierarchy())
                return (*found)[i];
        return nullptr;
    }
    // Where the navigator's arrow key moves the focus from the control, by the navigator's own rule: the
    // control's link that way when it is navigable, else the nearest navigable control whose pointer lies
    // that way (the earlier of equals, each axis weighed by the navigator's weight along the key's axis).
    static SpriteUI::SpriteControlBase* StepFrom(SpriteUI::SpriteControlBase* from, SDL_Keycode key,
                                                 ScriptingList<SpriteUI::SpriteControlBase*>* candidates)
    {
        const float h = key == SDLK_LEFT ? -1.0f : key == SDLK_RIGHT ? 1.0f : 0.0f;
        const float v = key == SDLK_DOWN ? -1.0f : key == SDLK_UP ? 1.0f : 0.0f;
        SpriteUI::SpriteControlBase* link = v > 0.0f   ? from->navUp
                                            : v < 0.0f ? from->navDown
                                            : h < 0.0f ? from->navLeft
                                                       : from->navRight;
        if (api::Object::op_Implicit(link) && MenuNavigator::IsNavigable(link))
            return link;
        const float weight = MenuNavigator::get_Instance()->directionWeight;
        const api::Vector2 at = MenuNavigator::PointerPositionOf(from);
        SpriteUI::SpriteControlBase* winner = nullptr;
        float best = 0.0f;
        for (int32_t i = 0; i < candidates->GetCount(); ++i)
        {
            SpriteUI::SpriteControlBase* candidate = (*candidates)[i];
            const api::Vector2 p = MenuNavigator::PointerPositionOf(candidate);
            if (candidate == from || (h < 0.0f && !(p.x < at.x)) || (h > 0.0f && !(p.x > at.x)) ||
                (v < 0.0f && !(p.y < at.y)) || (v > 0.0f && !(p.y > at.y)))
                continue;
            const float dx = (p.x - at.x) * (h != 0.0f ? weight : 1.0f);
            const float dy = (p.y - at.y) * (v != 0.0f ? weight : 1.0f);
            if (winner == nullptr || dx * dx + dy * dy < best)
            {
                winner = candidate;
                best = dx * dx + dy * dy;
            }
        }
        return winner;
    }
    // Each control the arrow keys reach from the focus, with the first key of the fewest that take the focus
    // there (the focus itself with none), searched over the navigable controls.
    static std::map<SpriteUI::SpriteControlBase*, SDL_Keycode> FirstKeysFromTheFocus()
    {
        MenuNavigator* navigator = MenuNavigator::get_Instance();
        ScriptingList<SpriteUI::SpriteControlBase*>* candidates = navigator->GetNavigable();
        std::map<SpriteUI::SpriteControlBase*, SDL_Keycode> firstKey{{navigator->current, 0}};
        std::deque<SpriteUI::SpriteControlBase*> open{navigator->current};
        while (!open.empty())
        {
            SpriteUI::SpriteControlBase* from = open.front();
            open.pop_front();
            for (SDL_Keycode key : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT})
                if (SpriteUI::SpriteControlBase* to = StepFrom(from, key, candidates);
                    to != nullptr && !firstKey.contains(to))
                {
                    firstKey[to] = from == navigator->current ? key : firstKey[from];
                    open.push_back(to);
                }
        }
        return firstKey;
    }
    // The first arrow key of the fewest that take the focus to the control; 0 when no way leads there.
    static SDL_Keycode FirstKeyTowards(SpriteUI::SpriteControlBase* target)
    {
        const std::map<SpriteUI::SpriteControlBase*, SDL_Keycode> keys = FirstKeysFromTheFocus();
        const auto found = keys.find(target);
        return found != keys.end() ? found->second : 0;
    }
    // Every navigable control of the screen (inside the panel on top, when one holds the focus) is reached by
    // the arrow keys from the focus; those never reached fail, by name.
    static void ExpectEveryControlReachedByTheArrows(const char* screen)
    {
        MenuNavigator* navigator = MenuNavigator::get_Instance();
        if (navigator->current == nullptr)
            Tap(SDLK_UP);
        ASSERT_NE(navigator->current, nullptr) << screen;
        const std::map<SpriteUI::SpriteControlBase*, SDL_Keycode> reached = FirstKeysFromTheFocus();
        ScriptingList<SpriteUI::SpriteControlBase*>* navigable = navigator->GetNavigable();
        EXPECT_GT(navigable->GetCount(), 1) << screen;
        for (int32_t i = 0; i < navigable->GetCount(); ++i)
            EXPECT_TRUE(reached.contains((*navigable)[i]))
                << screen << ": " << Utf8((*navigable)[i]->get_name()) << " is never focused from "
                << Utf8(navigator->current->get_name());
    }
    // The arrow keys tapped along the fewest steps to the control until it has the focus (at most twenty
    // taps, the first focusing the screen's default); it gives up when a popup opened meanwhile holds the
    // focus, or when no way leads there. Whether the control has the focus.
    static bool FocusByKeys(SpriteUI::SpriteControlBase* target)
    {
        MenuNavigator* navigator = MenuNavigator::get_Instance();
        for (int tap = 0; tap < 20 && navigator->current != target; ++tap)
        {
            if (api::GameObject* top = navigator->get_TopPanel();
                top != nullptr && !target->get_transform()->IsChildOf(top->get_transform()))
                return false;
            const SDL_Keycode key = navigator->current != nullptr ? FirstKeyTowards(target) : SDLK_UP;
            if (key == 0)
                return false;
            Tap(key);
        }
        return navigator->current == target;
    }
    // The control reached by the arrow keys and pressed by the confirm key.
    static void PressByKeys(SpriteUI::SpriteControlBase* target)
    {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(FocusByKeys(target)) << Utf8(target->get_name()) << ", the focus on "
                                         << (Focused() != nullptr ? Utf8(Focused()->get_name()) : "nothing");
        Tap(SDLK_SPACE);
    }
    // Frames of the run's clock (a second each) until the switcher shows the panel (at most 40).
    static bool RunUntilShown(ScreenSwitcher* switcher, api::GameObject* panel)
    {
        for (int frame = 0; frame < 40 && switcher->currentPanel != panel; ++frame)
        {
            SceneController::GameTime += 1.0f;
            RunFrame();
        }
        return switcher->currentPanel == panel;
    }
    // The run's open popups, which hold the focus while they show, closed by the confirm key on the button
    // that has it (at most ten).
    static void ConfirmOpenPopups()
    {
        MenuNavigator* navigator = MenuNavigator::get_Instance();
        for (int popup = 0;
             popup < 10 && (RunController::get_PopupOpen() || navigator->get_TopPanel() != nullptr); ++popup)
        {
            // A choice's way on would leave the road: its "Close" goes on with the turns.
            if (api::GameObject* top = navigator->get_TopPanel();
                top != nullptr && top->GetComponent<EndingPopup>() != nullptr)
                FocusByKeys(top->get_transform()
                                ->Find(NewString("Close"))
                                ->GetComponent<SpriteUI::SpriteControlBase>());
            Tap(SDLK_SPACE);
        }
        EXPECT_EQ(navigator->get_TopPanel(), nullptr)
            << "the focus on " << (Focused() != nullptr ? Utf8(Focused()->get_name()) : "nothing");
    }
    // A run's control pressed by keys, though popups open meanwhile: each is confirmed and the way to the
    // control taken again (at most ten times).
    static void PressAmongPopupsByKeys(SpriteUI::SpriteControlBase* target)
    {
        ASSERT_NE(target, nullptr);
        for (int attempt = 0; attempt < 10; ++attempt)
        {
            ConfirmOpenPopups();
            if (FocusByKeys(target) && MenuNavigator::get_Instance()->get_TopPanel() == nullptr)
            {
                Tap(SDLK_SPACE);
                return;
            }
        }
        ADD_FAILURE() << Utf8(target->get_name()) << " not reached between the popups";
    }
    // A run's control pressed by keys until the press has its effect: the run's turns go on under the stop,
    // and a popup that opens in the frame of a press lies in front of the control and takes that press (at
    // most five presses).
    template <typename Condition>
    static void PressAmongPopupsByKeysUntil(SpriteUI::SpriteControlBase* target, Condition done)
    {
        for (int press = 0; press < 5 && !done(); ++press)
            ASSERT_NO_FATAL_FAILURE(PressAmongPopupsByKeys(target));
        EXPECT_TRUE(done()) << Utf8(target->get_name()) << " pressed without its effect";
    }
    // Frames of the run's clock until the condition holds (at most the frames), the popups confirmed by keys.
    template <typename Condition> static bool RunTurnsUntil(Condition holds, int frames)
    {
        for (int frame = 0; frame < frames && !holds(); ++frame)
        {
            SceneController::GameTime += 1.0f;
            RunFrame();
            ConfirmOpenPopups();
        }
        return holds();
    }
    // A run saved in slot 1, thirty units along its road, continued from its slot by keys into the run
    // scene.
    static void ContinueARunSavedThirtyAlongByKeys()
    {
        GameStateStore::set_StoreIntD(1);
        GameStateStore::SetMemberName(NewString("Ada"), 0);
        GameStateStore::StartOption = 1;
        GameStateStore::ScriptedRun = false;
        GameStateStore::set_ResumeText(NewString(""));
        GameStateStore::StoreIntB = 30;
        GameStateStore::TurnState = 4;
        GameStateStore::Save(false, false);
        GameStateStore::LoadedSlot = 1;
        TitleMenu* title = ShownTitle();
        ASSERT_NE(title, nullptr);
        Tap(SDLK_UP);
        ASSERT_NO_FATAL_FAILURE(PressByKeys((*title->slotScreen->slotButtons)[1]));
        ASSERT_TRUE(RunUntilLoaded(TitleTexts::kTravelScene));
        RunFrames(10);
    }
    // The interlude that a kind-4 choice loads, its continue pressed twice by the confirm key: the stretch
    // it ends goes on to the launch scene, whose event dialog is returned once it shows (null otherwise).
    static FieldEventDialog* LaunchDialogAfterTheInterludeByKeys()
    {
        if (!RunUntilLoaded(TimeSkipTexts::kEndingLevelB, 120))
            return nullptr;
        RunFrames(20);
        Tap(SDLK_SPACE);
        Tap(SDLK_SPACE);
        if (!RunUntilLoaded(LookupTexts::kLevelL1, 120))
            return nullptr;
        FieldEventDialog* dialog = nullptr;
        for (int frame = 0; frame < 40 && (dialog == nullptr || !(dialog->variantA->get_activeSelf() ||
                                                                  dialog->variantB->get_activeSelf()));
             ++frame)
        {
            RunFrame();
            dialog = api::Object::FindObjectOfType<FieldEventDialog>();
        }
        return dialog;
    }
    // The route screen's first offer, its "Accept" pressed by keys among the run's popups: the party sets out
    // for it.
    static void TakeTheFirstOfferByKeys(const PlayScreen& route)
    {
        const std::string firstOffer = Utf8(route.offerNameLabel0->get_Text());
        ASSERT_NO_FATAL_FAILURE(PressAmongPopupsByKeysUntil(
            ShownControlNamed("Accept Offer 1"),
            [&]
            {
                return GameStateStore::ScheduledObject != nullptr &&
                       Utf8(static_cast<ScriptingString*>(GameStateStore::ScheduledObject)) == firstOffer;
            }));
    }
    static ArrivalPresenter* FordsArrivalReachedByKeys();
    static api::GameObject* FordsStopReachedByKeys();
    // The run's open popups confirmed, then Escape tapped: the pause listener opens the pause menu.
    static void OpenThePauseMenuByEscape()
    {
        ConfirmOpenPopups();
        InjectKey(SDL_KEYDOWN, SDLK_ESCAPE);
        RunFrame();
        InjectKey(SDL_KEYUP, SDLK_ESCAPE);
        RunFrames(4);
    }
    // A text field pressed by keys, the name typed into the keyboard it opens and committed by Return.
    static void TypeNameByKeys(SpriteUI::UITextField* field, const char* name)
    {
        if (UITextInputView::FirstResponder() == nullptr)
            PressByKeys(field);
        ASSERT_NE(UITextInputView::FirstResponder(), nullptr) << name;
        InjectTextInput(name);
        RunFrames(2);
        InjectKey(SDL_KEYDOWN, SDLK_RETURN);
        InjectKey(SDL_KEYUP, SDLK_RETURN);
        RunFrames(4);
    }
};

TEST_F(KeyNavigationSceneTest,
       ArrowsMoveTheHighlightAcrossTheTitleTheConfirmKeyPressesPlayAndTheSlotsTakeTheFocus)
{
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(MenuNavigator::get_Instance(), nullptr);
    api::GameObject* play = (*title->menuButtons)[0];
    api::GameObject* more = (*title->menuButtons)[1];
    // The first key finds the screen's controls and focuses its default, "Play"; nothing lies above it.
    Tap(SDLK_UP);
    EXPECT_EQ(Focused(), play);
    EXPECT_EQ(LookOf(play), 1);

    Tap(SDLK_DOWN);
    EXPECT_EQ(Focused(), more);
    EXPECT_EQ(LookOf(more), 1);
    EXPECT_EQ(LookOf(play), 0);
    // The disabled "Debug" between "Options" and "Quit" is passed over both ways.
    api::GameObject* debug = (*title->menuButtons)[3];
    ASSERT_FALSE(debug->GetComponent<SpriteUI::UIButton>()->IsAvailable());
    for (const auto& [key, focused] : {std::pair{SDLK_DOWN, 2}, std::pair{SDLK_DOWN, 4},
                                       std::pair{SDLK_UP, 2}, std::pair{SDLK_UP, 1}, std::pair{SDLK_UP, 0}})
    {
        Tap(key);
        EXPECT_EQ(Focused(), (*title->menuButtons)[focused]) << focused;
    }
    EXPECT_EQ(LookOf(more), 0);

    // The confirm key (space in player one's keys) presses "Play" through the kit's ray pointer: the slots'
    // panel is shown again.
    title->switcher->currentPanel = nullptr;
    Tap(SDLK_SPACE);
    EXPECT_EQ(title->switcher->currentPanel, title->mainPanel);
    EXPECT_TRUE(title->mainPanel->get_activeSelf());

    Tap(SDLK_RIGHT);
    api::GameObject* slot = (*title->slotScreen->slotButtons)[0]->get_gameObject();
    EXPECT_EQ(Focused(), slot);
    EXPECT_EQ(LookOf(slot), 1);
    EXPECT_EQ(LookOf(play), 0);
}
// Escape, the back action, leaves the title's options by their way out: the resolution page back to the main
// page, the main page closed by its "Save", and the title's buttons take the keys again.
TEST_F(KeyNavigationSceneTest, EscapeLeavesTheOptionsPagesByTheirWayOutAndTheTitleAnswersTheKeysAgain)
{
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    api::GameObject* options = SceneController::get_OptionsPanel();
    auto* panel = options->GetComponent<OptionsPanel>();
    ASSERT_NE(panel, nullptr);
    Tap(SDLK_UP);
    ASSERT_NO_FATAL_FAILURE(
        PressByKeys((*title->menuButtons)[2]->GetComponent<SpriteUI::SpriteControlBase>()));
    ASSERT_TRUE(options->get_activeSelf());
    ASSERT_NO_FATAL_FAILURE(PressByKeys(ControlNear(kOptionsOpenButton)));
    ASSERT_TRUE(panel->mainPage->get_activeSelf());
    ExpectEveryControlReachedByTheArrows("options");
    // A volume slider is worked by the keys: the confirm key turns its slider mode on, the left arrow held
    // lowers its value, and the confirm key again gives the arrows back to the focus.
    for (SpriteUI::UISlider* slider : {panel->musicSlider, panel->effectsSlider, panel->thirdSlider})
        EXPECT_TRUE(MenuNavigator::IsNavigable(slider)) << Utf8(slider->get_name());
    const float loud = panel->musicSlider->get_Value();
    ASSERT_NO_FATAL_FAILURE(PressByKeys(panel->musicSlider));
    ASSERT_TRUE(MenuNavigator::get_Instance()->IsSliderMode());
    InjectKey(SDL_KEYDOWN, SDLK_LEFT);
    RunFrames(10);
    InjectKey(SDL_KEYUP, SDLK_LEFT);
    RunFrames(2);
    EXPECT_LT(panel->musicSlider->get_Value(), loud);
    Tap(SDLK_SPACE);
    EXPECT_FALSE(MenuNavigator::get_Instance()->IsSliderMode());
    ASSERT_NO_FATAL_FAILURE(PressByKeys(ControlNear(kOptionsDisplayButton)));
    ASSERT_TRUE(panel->resolutionPage->get_activeSelf());
    ExpectEveryControlReachedByTheArrows("resolution");

    Tap(SDLK_ESCAPE);
    EXPECT_FALSE(panel->resolutionPage->get_activeSelf());
    EXPECT_TRUE(panel->mainPage->get_activeSelf());
    ASSERT_TRUE(options->get_activeSelf());
    Tap(SDLK_ESCAPE);
    EXPECT_FALSE(options->get_activeSelf());
    EXPECT_FALSE(SceneController::get_UiRoot()->get_activeSelf());
    Tap(SDLK_LEFT);
    ASSERT_NE(Focused(), nullptr);
    EXPECT_FALSE(Focused()->get_transform()->IsChildOf(options->get_transform()))
        << Utf8(Focused()->get_name());
}

// The title's help pages, opened by a touch over the new-run options that hold the keys, take the keys while
// they show: the arrows reach their controls alone, a touch on a page leaves the focus and its highlight
// where the keys put it, and their "Back" pressed by keys gives the focus back to the new-run options.
TEST_F(KeyNavigationSceneTest, TheHelpPagesOverTheNewRunOptionsHoldTheKeysUntilTheirBackReturnsThemThere)
{
    GameStateStore::DeleteSlotKeys(0);
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    auto* pages = SceneBehaviour<InfoPages>("Info Pages");
    ASSERT_NE(pages, nullptr);
    api::GameObject* options = title->slotScreen->newRunOptions;
    Tap(SDLK_UP);
    ASSERT_NO_FATAL_FAILURE(PressByKeys((*title->slotScreen->slotButtons)[0]));
    ASSERT_TRUE(options->get_activeInHierarchy());
    const RunViewPoints view;
    TouchDispatcher fingers;
    TapAt(fingers, view.Over(kTitleHelpButton.x, kTitleHelpButton.y));
    RunFrames(4);
    ASSERT_TRUE(pages->panel->get_activeInHierarchy());
    ASSERT_TRUE(options->get_activeInHierarchy());
    MenuNavigator* navigator = MenuNavigator::get_Instance();
    EXPECT_EQ(navigator->get_TopPanel(), pages->panel);
    ExpectEveryControlReachedByTheArrows("help pages");
    ScriptingList<SpriteUI::SpriteControlBase*>* navigable = navigator->GetNavigable();
    for (int32_t i = 0; i < navigable->GetCount(); ++i)
        EXPECT_TRUE((*navigable)[i]->get_transform()->IsChildOf(pages->panel->get_transform()))
            << Utf8((*navigable)[i]->get_name());

    // A touch works the page it meets; the navigator's focus and highlight stay on the control the keys
    // chose.
    ASSERT_NO_FATAL_FAILURE(PressByKeys((*pages->buttons)[0]));
    api::GameObject* focused = Focused();
    TapAt(fingers, view.Over(kInfoPageButtons[3].x, kInfoPageButtons[3].y));
    RunFrames(4);
    EXPECT_EQ(Utf8(pages->bodyText->get_Text()), ScreenUtilityTexts::kInfoEntries[3][1]);
    EXPECT_EQ(Focused(), focused);
    EXPECT_EQ(LookOf(focused), 1);
    EXPECT_EQ(LookOf((*pages->buttons)[3]->get_gameObject()), 0);

    ASSERT_NO_FATAL_FAILURE(PressByKeys(pages->panel->get_transform()
                                            ->Find(NewString("Info Back"))
                                            ->GetComponent<SpriteUI::SpriteControlBase>()));
    RunFrames(4);
    EXPECT_FALSE(pages->panel->get_activeInHierarchy());
    ASSERT_TRUE(options->get_activeInHierarchy());
    Tap(SDLK_DOWN);
    ASSERT_NE(Focused(), nullptr);
    EXPECT_TRUE(Focused()->get_transform()->IsChildOf(options->get_transform()))
        << Utf8(Focused()->get_name());
}

// The help pages reached from the slots by keys are left by Escape, their back control: the slots show again
// and take the keys.
TEST_F(KeyNavigationSceneTest, TheHelpPagesReachedByKeysAreLeftByEscapeForTheSlots)
{
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    auto* pages = SceneBehaviour<InfoPages>("Info Pages");
    ASSERT_NE(pages, nullptr);
    Tap(SDLK_UP);
    Tap(SDLK_SPACE);
    ASSERT_EQ(title->switcher->currentPanel, title->mainPanel);
    ASSERT_NO_FATAL_FAILURE(PressByKeys((*pages->buttons)[std::size(kInfoPageButtons)]));
    ASSERT_TRUE(pages->panel->get_activeInHierarchy());
    ASSERT_NO_FATAL_FAILURE(PressByKeys((*pages->buttons)[2]));
    EXPECT_EQ(Utf8(pages->bodyText->get_Text()), ScreenUtilityTexts::kInfoEntries[2][1]);

    Tap(SDLK_ESCAPE);
    EXPECT_FALSE(pages->panel->get_activeInHierarchy());
    EXPECT_EQ(title->switcher->currentPanel, title->mainPanel);
    Tap(SDLK_DOWN);
    ASSERT_NE(Focused(), nullptr);
    EXPECT_FALSE(Focused()->get_transform()->IsChildOf(pages->panel->get_transform()))
        << Utf8(Focused()->get_name());
}

// The panels the title's menu panel opens (the kept score table, achievements and records, and the set-up's
// roster) hold the keys while they show: the arrows reach their controls alone, the table's boards are chosen
// by them, and Escape closes each for the menu panel.
TEST_F(KeyNavigationSceneTest, ThePanelsOverTheTitlesMenuHoldTheKeysUntilEscapeClosesThem)
{
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    Tap(SDLK_UP);
    ASSERT_NO_FATAL_FAILURE(
        PressByKeys((*title->menuButtons)[1]->GetComponent<SpriteUI::SpriteControlBase>()));
    ScoreTablePanel* table = ScoreTablePanel::get_Instance();
    ASSERT_NE(table, nullptr);
    MenuNavigator* navigator = MenuNavigator::get_Instance();
    const std::pair<const char*, api::GameObject*> opened[] = {
        {"Scores", table->get_gameObject()},
        {"Achievements", SceneController::Instance->menuPanel4},
        {"Records", SceneController::Instance->menuPanel5},
        {"Roster Button", nullptr}};
    for (const auto& [entry, kept] : opened)
    {
        ASSERT_NO_FATAL_FAILURE(PressByKeys(ShownControlNamed(entry)));
        // The roster, a panel of the set-up written inactive, is found by its "Back" once it shows.
        SpriteUI::SpriteControlBase* rosterBack = ShownControlNamed("Roster Back");
        ASSERT_TRUE(kept != nullptr || rosterBack != nullptr) << entry;
        api::GameObject* panel =
            kept != nullptr ? kept : rosterBack->get_transform()->get_parent()->get_gameObject();
        ASSERT_TRUE(panel->get_activeInHierarchy()) << entry;
        // The kept panels are the navigator's top panel; the roster lies in the set-up's panel, its top one.
        ASSERT_NE(navigator->get_TopPanel(), nullptr) << entry;
        EXPECT_TRUE(panel->get_transform()->IsChildOf(navigator->get_TopPanel()->get_transform())) << entry;
        ExpectEveryControlReachedByTheArrows(entry);
        ScriptingList<SpriteUI::SpriteControlBase*>* navigable = navigator->GetNavigable();
        for (int32_t i = 0; i < navigable->GetCount(); ++i)
            EXPECT_TRUE((*navigable)[i]->get_transform()->IsChildOf(panel->get_transform()))
                << entry << ": " << Utf8((*navigable)[i]->get_name());
        if (panel == table->get_gameObject())
        {
            ASSERT_NO_FATAL_FAILURE(PressByKeys(ShownControlNamed("Boards")));
            ASSERT_TRUE(table->boardMenu->get_activeSelf());
            ASSERT_NO_FATAL_FAILURE(PressByKeys(ShownControlNamed("Board Hard")));
            EXPECT_FALSE(table->boardMenu->get_activeSelf());
            EXPECT_EQ(table->category, 3);
        }

        Tap(SDLK_ESCAPE);
        EXPECT_FALSE(panel->get_activeInHierarchy()) << entry;
        Tap(SDLK_DOWN);
        ASSERT_NE(Focused(), nullptr) << entry;
        EXPECT_FALSE(Focused()->get_transform()->IsChildOf(panel->get_transform()))
            << entry << ": " << Utf8(Focused()->get_name());
    }
}

// The tests of KeyNavigationSceneTest that read the presented frame: the default screen, multisampled.
using KeyNavigationPixelTest = FullScreenFrames<KeyNavigationSceneTest>;

// The navigator's cursor marker, the kit sheet's pointer (its arrow's tip at the navigator's point), shows
// over the focused control and follows the focus.
TEST_F(KeyNavigationPixelTest, TheCursorMarkerShowsOverTheFocusedControlAndFollowsTheFocus)
{
    FilterAnisotropicallyOnlyTheReadFrames();
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    MenuNavigator* navigator = MenuNavigator::get_Instance();
    ASSERT_NE(navigator, nullptr);
    // The pointer against the button's own cell and the sheet's plain cells.
    std::vector<KitSheetArea> looks = {KitCellArea(KitMarkPictureCorner(MarkPicture::Pointer)),
                                       KitCellArea(KitButtonStateCorner(0))};
    for (int32_t cell = 0; cell < 4; ++cell)
        looks.push_back(KitCellArea({cell * kKitSheetCellSide, 0}));
    const auto cursorShownAt = [&](api::Vector2 at)
    {
        constexpr float kSide = 24.0f;
        const PresentedFrame frame(&RunFrame);
        EXPECT_TRUE(frame.decoded);
        const float middleX = at.x + kSide * 0.4f;
        const float middleY = at.y - kSide * 0.4f;
        return ClosestSheetPicture(looks,
                                   [&](float u, float v) {
                                       return PixelOverRunView(frame, middleX + (u - 0.5f) * kSide,
                                                               middleY + (0.5f - v) * kSide);
                                   }) == 0;
    };
    auto* play = (*title->menuButtons)[0]->GetComponent<SpriteUI::UIButton>();
    auto* more = (*title->menuButtons)[1]->GetComponent<SpriteUI::UIButton>();
    const api::Vector2 playPoint = MenuNavigator::PointerPositionOf(play);
    const api::Vector2 morePoint = MenuNavigator::PointerPositionOf(more);
    EXPECT_FALSE(cursorShownAt(playPoint)) << "no focus yet";

    Tap(SDLK_UP);
    ASSERT_EQ(navigator->current, play);
    EXPECT_TRUE(cursorShownAt(playPoint));
    EXPECT_FALSE(cursorShownAt(morePoint));
    Tap(SDLK_DOWN);
    ASSERT_EQ(navigator->current, more);
    EXPECT_TRUE(cursorShownAt(morePoint));
    EXPECT_FALSE(cursorShownAt(playPoint));
}

TEST_F(KeyNavigationSceneTest, ASavedRunIsContinuedFromItsSlotByKeysAloneIntoTheRunScene)
{
    // A run saved in slot 1.
    GameStateStore::set_StoreIntD(1);
    GameStateStore::SetMemberName(NewString("Ada"), 0);
    GameStateStore::StartOption = 1;
    GameStateStore::ScriptedRun = false;
    GameStateStore::set_ResumeText(NewString(""));
    GameStateStore::Save(false, false);
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    Tap(SDLK_UP);
    Tap(SDLK_RIGHT);
    Tap(SDLK_DOWN);
    api::GameObject* slot = (*title->slotScreen->slotButtons)[1]->get_gameObject();
    ASSERT_EQ(Focused(), slot);
    // The slot's delete asks first; Escape presses the dialog's "Cancel", its back control: the run is kept.
    api::GameObject* dialog = title->slotScreen->deleteDialogObject;
    ASSERT_NO_FATAL_FAILURE(
        PressByKeys((*title->slotScreen->slotDeleteButtons)[1]->GetComponent<SpriteUI::SpriteControlBase>()));
    ASSERT_TRUE(dialog->get_activeInHierarchy());
    Tap(SDLK_ESCAPE);
    EXPECT_FALSE(dialog->get_activeInHierarchy());
    ASSERT_NO_FATAL_FAILURE(PressByKeys(slot->GetComponent<SpriteUI::SpriteControlBase>()));
    for (int frame = 0;
         frame < 80 && Utf8(api::Application::get_loadedLevelName()) != TitleTexts::kTravelScene; ++frame)
        RunFrame();
    EXPECT_EQ(Utf8(api::Application::get_loadedLevelName()), TitleTexts::kTravelScene);
}

// A road's interlude chosen by keys, its milestone due, ends the stretch in the launch scene, whose event
// dialog the confirm key answers through its input adapter: a success, and the run goes on.
TEST_F(KeyNavigationSceneTest, AnInterludeChosenByKeysLeadsToTheLaunchScenesEventDialogWhichTheConfirmKeyWins)
{
    ASSERT_NO_FATAL_FAILURE(ContinueARunSavedThirtyAlongByKeys());
    ConfirmOpenPopups();
    RunController* run = RunController::get_Instance();
    ASSERT_NE(run, nullptr);
    MemberRecord* leader = (*GameStateStore::Members)[0];
    leader->Health = 50;
    // The road's milestone is due: the interlude shows it, and its second continue reacts and ends the
    // stretch.
    GameStateStore::NoteAText = NewString("A year on the road");
    GameStateStore::NoteATime = GameStateStore::StoreIntB;
    run->ShowChoicePopup(NewString("A quiet evening by the fire"), EndingPopup::kInterludeEnding);
    RunFrames(3);
    MenuNavigator* navigator = MenuNavigator::get_Instance();
    api::GameObject* choice = navigator->get_TopPanel();
    ASSERT_NE(choice, nullptr);
    ASSERT_NE(choice->GetComponent<EndingPopup>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(PressByKeys(
        choice->get_transform()->Find(NewString("Accept"))->GetComponent<SpriteUI::SpriteControlBase>()));
    FieldEventDialog* dialog = LaunchDialogAfterTheInterludeByKeys();
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(dialog->done);
    Tap(SDLK_SPACE);
    EXPECT_TRUE(dialog->done);
    // A won dialog costs no health and closes at the end of its timeline onto the road.
    EXPECT_TRUE(RunUntilLoaded(TitleTexts::kTravelScene, 200));
    EXPECT_EQ(leader->Health, 50);
}

TEST_F(KeyNavigationSceneTest, ANewRunIsSetUpByKeysAloneIntoTheRunScene)
{
    GameStateStore::DeleteSlotKeys(0);
    TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    SaveSlotScreen* slots = title->slotScreen;
    Tap(SDLK_UP);
    ASSERT_NO_FATAL_FAILURE(PressByKeys((*slots->slotButtons)[0]));
    ASSERT_TRUE(slots->newRunOptions->get_activeSelf());

    // The new-run options' endless run, then its panel's way on to the names, typed into the fields the
    // confirm key presses.
    ASSERT_NO_FATAL_FAILURE(PressByKeys(ControlNear(kEndlessRunButton)));
    ASSERT_TRUE(GameStateStore::RunMode);
    RunFrames(20);
    ASSERT_NO_FATAL_FAILURE(PressByKeys(ControlNear(kEndlessNamesButton)));
    RunFrames(10);
    auto* entry = slots->newRunPanel->GetComponentInChildren<PartyNameEntry>();
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->get_gameObject()->get_activeInHierarchy());
    ASSERT_NO_FATAL_FAILURE(TypeNameByKeys(entry->leaderField, "Ada"));
    EXPECT_EQ(Utf8((*GameStateStore::Members)[0]->Name), "Ada");
    // The names panel on top keeps the focus once the leader's name is in: the title's menu beside it is out
    // of the keys' reach.
    for (SDL_Keycode key : {SDLK_LEFT, SDLK_LEFT, SDLK_UP, SDLK_UP})
    {
        Tap(key);
        ASSERT_NE(Focused(), nullptr);
        EXPECT_TRUE(Focused()->get_transform()->IsChildOf(slots->newRunPanel->get_transform()))
            << Utf8(Focused()->get_name());
    }
    const char* companions[] = {"Bo", "Cy", "Di", "Ed"};
    for (size_t index = 0; index < std::size(companions); ++index)
        ASSERT_NO_FATAL_FAILURE(TypeNameByKeys((*entry->memberFields)[index], companions[index]));
    RunFrames(2);
    ASSERT_NO_FATAL_FAILURE(PressByKeys(entry->confirmButton));
    EXPECT_EQ(Utf8((*GameStateStore::Members)[4]->Name), "Ed");

    // The cart (the first option, then the confirm), the stage's supplies, the eighteen points spent and the
    // finish: the run scene.
    RunFrames(20);
    ASSERT_NO_FATAL_FAILURE(PressByKeys(ControlNear(kOptionButtons[0])));
    ASSERT_NO_FATAL_FAILURE(PressByKeys(ControlNear(kOptionConfirmButton)));
    RunFrames(20);
    ASSERT_NO_FATAL_FAILURE(PressByKeys(ControlNear(kStageSuppliesButton)));
    RunFrames(20);
    // A row takes ten points at most: ten on the second row, eight on the first.
    for (const auto& [row, points] : {std::pair{1, 10}, std::pair{0, 8}})
    {
        const float y = kSupplyRowTop - kSupplyRowStep * static_cast<float>(row);
        ASSERT_NO_FATAL_FAILURE(PressByKeys(ControlNear({kSupplyPlusX, y, 0.0f})));
        for (int point = 1; point < points; ++point)
            Tap(SDLK_SPACE);
    }
    RunFrames(2);
    ASSERT_NO_FATAL_FAILURE(PressByKeys(ControlNear(kSupplyFinishButton)));
    ASSERT_TRUE(RunUntilLoaded(RunTexts::kRunScene));
    EXPECT_GT(GameStateStore::Supply2, 0);
    EXPECT_EQ(Utf8((*GameStateStore::Members)[0]->Name), "Ada");
}

// The guided practice and the stage picker by keys alone. The frames are drawn small: no pixel is read.
class KeyPracticeSceneTest : public KeyNavigationSceneTest
{
protected:
    void SetUp() override
    {
        ConfigureSmallMainScreen();
        KeyNavigationSceneTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        DrawWithoutMultisamplingOrAnisotropy();
    }
    // A run's set-up saved after its shooting practice, continued from its slot by keys to the stage picker.
    static void ContinueToTheStagePickerByKeys()
    {
        GameStateStore::set_StoreIntD(1);
        GameStateStore::SetMemberName(NewString("Ada"), 0);
        GameStateStore::StartOption = 1;
        GameStateStore::ScriptedRun = true;
        GameStateStore::ScriptedStep = 8;
        GameStateStore::set_ResumeText(NewString(""));
        GameStateStore::Save(false, false);
        TitleMenu* title = ShownTitle();
        ASSERT_NE(title, nullptr);
        SaveSlotScreen* slots = title->slotScreen;
        ASSERT_TRUE(RunUntilShown(slots->switcher, slots->resumePanelA));
        ASSERT_NO_FATAL_FAILURE(PressByKeys(ControlNear(kResumeOnButton)));
        RunFrames(20);
    }
};

// A run's set-up saved after its shooting practice, continued from its slot by keys to the stage picker,
// whose default, "Begin", the confirm key presses: the guided practice, whose goal is reached by walking. The
// held arrow keys walk the traveller there (up a while when an obstacle stops it), and the guided road that
// follows answers the keys.
TEST_F(KeyPracticeSceneTest, TheGuidedPracticeBegunByTheStagePickersDefaultIsWalkedToItsGoalByTheArrowKeys)
{
    ASSERT_NO_FATAL_FAILURE(ContinueToTheStagePickerByKeys());
    // The screen's default has the focus, or the first key gives it.
    if (Focused() == nullptr)
        Tap(SDLK_UP);
    ASSERT_NE(Focused(), nullptr);
    ASSERT_EQ(MenuNavigator::get_Instance()->current, ControlNear(kStageBeginButton))
        << Utf8(Focused()->get_name());
    Tap(SDLK_SPACE);
    FieldController* field = nullptr;
    for (int frame = 0; frame < 200 && field == nullptr; ++frame)
    {
        RunFrame();
        FieldController* shown = FieldController::get_Instance();
        if (shown != nullptr && shown->areaKind == 7 && shown->startTime != 0.0f &&
            shown->goalMarker != nullptr)
            field = shown;
    }
    ASSERT_NE(field, nullptr) << "no guided practice in " << LoadedLevel();
    const int32_t practiceStep = GameStateStore::ScriptedStep;
    api::Transform* traveller = field->player->get_transform();
    const float startX = traveller->get_position().x;
    InjectKey(SDL_KEYDOWN, SDLK_RIGHT);
    float lastX = startX;
    for (int frame = 1; frame < 900 && GameStateStore::ScriptedStep == practiceStep; ++frame)
    {
        RunFrame();
        if (frame % 20 != 0 || GameStateStore::ScriptedStep != practiceStep)
            continue;
        // Stopped by an obstacle on the way: up past it while the right arrow stays held.
        const float x = traveller->get_position().x;
        if (x - lastX < 10.0f)
        {
            InjectKey(SDL_KEYDOWN, SDLK_UP);
            RunFrames(8);
            InjectKey(SDL_KEYUP, SDLK_UP);
        }
        lastX = x;
    }
    InjectKey(SDL_KEYUP, SDLK_RIGHT);
    ASSERT_NE(GameStateStore::ScriptedStep, practiceStep)
        << "the goal not reached: the traveller walked from " << startX << " to " << lastX << console->All();
    ASSERT_TRUE(RunUntilLoaded(RunTexts::kRunScene));
    RunFrames(10);
    ConfirmOpenPopups();
    Tap(SDLK_UP);
    EXPECT_NE(Focused(), nullptr);
}

// Whether the notice has flown in to where it stays.
bool AtItsPlace(MessagePopup* notice)
{
    const api::Vector3 at = notice->get_transform()->get_position();
    return std::abs(at.x - notice->targetPos.x) < 0.5f && std::abs(at.y - notice->targetPos.y) < 0.5f;
}

// The season's notice flies in over the stage picker reached by keys and stays there a while: the stage's
// name, the notice's title and its season are all read, none of them covered by the other's card or words.
TEST_F(KeyPracticeSceneTest, TheSeasonsNoticeOverTheStagePickerLeavesTheStagesNameInView)
{
    ASSERT_NO_FATAL_FAILURE(ContinueToTheStagePickerByKeys());
    auto* picker = api::Object::FindObjectOfType<StagePicker>();
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(AvatarList::get_Instance(), nullptr);
    AvatarList::get_Instance()->ShowStagePopup(1);
    MessagePopup* notice = nullptr;
    for (int frame = 0; frame < 120; ++frame)
    {
        RunFrame();
        notice = api::Object::FindObjectOfType<MessagePopup>();
        if (notice != nullptr && notice->shown && AtItsPlace(notice))
            break;
    }
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(AtItsPlace(notice));
    const std::vector<ShownLabel> shown = ShownLabels();
    const ShownLabel* stage = ShownLabelOf(shown, picker->stageNameText);
    const ShownLabel* heading = ShownLabelOf(shown, notice->titleText);
    const ShownLabel* season = ShownLabelOf(shown, notice->messageText);
    ASSERT_NE(stage, nullptr) << "the stage's name is covered";
    ASSERT_NE(heading, nullptr) << "the notice's title is covered";
    ASSERT_NE(season, nullptr) << "the notice's season is covered";
    for (const ShownLabel* word : {heading, season})
        EXPECT_TRUE(word->box.right <= stage->box.left || stage->box.right <= word->box.left ||
                    word->box.top <= stage->box.bottom || stage->box.top <= word->box.bottom)
            << word->text << " at " << BoxText(word->box) << " over " << stage->text << " at "
            << BoxText(stage->box);
}

// From the title to Ford's arrival by keys alone: a run saved 110 units along the road to the first entry (at
// 120) continued from its slot, which travels on by itself; the turns until the party stays at "Ford", every
// popup closed by the confirm key on the button that has its focus. The arrival's presenter once its panel
// shows, else null.
ArrivalPresenter* KeyNavigationSceneTest::FordsArrivalReachedByKeys()
{
    GameStateStore::set_StoreIntD(1);
    GameStateStore::SetMemberName(NewString("Ada"), 0);
    GameStateStore::SetMemberName(NewString("Bo"), 1);
    GameStateStore::StartOption = 1;
    GameStateStore::ScriptedRun = false;
    GameStateStore::set_ResumeText(NewString(""));
    GameStateStore::TravelLevel = 0;
    GameStateStore::Supply1 = 100.0f;
    GameStateStore::Supply2 = 500;
    GameStateStore::StoreIntB = 110;
    GameStateStore::TurnState = 4;
    GameStateStore::Save(false, false);
    // A route run's start locates the party on its route again; an endless run has no route to locate it on.
    GameStateStore::LoadedSlot = GameStateStore::RunMode ? -1 : 1;
    TitleMenu* title = ShownTitle();
    if (title == nullptr)
        return nullptr;
    Tap(SDLK_UP);
    PressByKeys((*title->slotScreen->slotButtons)[1]);
    if (!RunUntilLoaded(TitleTexts::kTravelScene))
        return nullptr;
    RunFrames(10);
    RunController* run = RunController::get_Instance();
    if (run == nullptr)
        return nullptr;
    // Seeded draws: the turns' events are the same every run.
    SeedGlobalRandomState(1);
    if (!RunTurnsUntil([] { return GameStateStore::TurnState == 2; }, 400))
        return nullptr;
    if (!GameStateStore::RunMode)
    {
        EXPECT_EQ(GameStateStore::EntryIndex, 1);
    }
    ArrivalPresenter* presenter = run->arrivalPresenter;
    return RunTurnsUntil([presenter] { return presenter->get_gameObject()->get_activeInHierarchy(); }, 40)
               ? presenter
               : nullptr;
}

// On into Ford's stop by the arrival's "Continue". The stop panel once it shows, else null.
api::GameObject* KeyNavigationSceneTest::FordsStopReachedByKeys()
{
    ArrivalPresenter* presenter = FordsArrivalReachedByKeys();
    if (presenter == nullptr)
        return nullptr;
    PressAmongPopupsByKeys(ControlNear(kArrivalContinueButton));
    EXPECT_TRUE(SceneController::StopEntered);
    api::GameObject* stopPanel = presenter->stopPanel;
    return RunTurnsUntil([stopPanel] { return stopPanel->get_activeInHierarchy(); }, 150) ? stopPanel
                                                                                          : nullptr;
}

// The arrival lies over the whole dimmed road: the arrows stay on its "Continue" (or on a popup in front of
// it), the travel panel's and the route map's controls below it out of their reach; the confirm key goes on
// into the stop.
TEST_F(KeyNavigationSceneTest, TheArrivalKeepsTheArrowsOnItsPanelOverTheDimmedRoadAndContinuesIntoTheStop)
{
    ArrivalPresenter* presenter = FordsArrivalReachedByKeys();
    ASSERT_NE(presenter, nullptr);
    ConfirmOpenPopups();
    api::GameObject* arrival = presenter->get_gameObject();
    ASSERT_TRUE(arrival->get_activeInHierarchy());
    MenuNavigator* navigator = MenuNavigator::get_Instance();
    ScriptingList<SpriteUI::SpriteControlBase*>* navigable = navigator->GetNavigable();
    ASSERT_EQ(navigable->GetCount(), 1);
    EXPECT_EQ((*navigable)[0], ControlNear(kArrivalContinueButton));
    // The run's turns go on meanwhile: a popup they open over the arrival takes the keys while it shows.
    for (SDL_Keycode key : {SDLK_UP, SDLK_LEFT, SDLK_LEFT, SDLK_DOWN, SDLK_DOWN, SDLK_RIGHT, SDLK_UP})
    {
        Tap(key);
        ASSERT_NE(Focused(), nullptr);
        api::GameObject* popup = navigator->get_TopPanel();
        EXPECT_TRUE(
            Focused()->get_transform()->IsChildOf((popup != nullptr ? popup : arrival)->get_transform()))
            << Utf8(Focused()->get_name());
    }
    ASSERT_NO_FATAL_FAILURE(PressAmongPopupsByKeys(ControlNear(kArrivalContinueButton)));
    EXPECT_TRUE(SceneController::StopEntered);
    api::GameObject* stopPanel = presenter->stopPanel;
    EXPECT_TRUE(RunTurnsUntil([stopPanel] { return stopPanel->get_activeInHierarchy(); }, 150));
}

// At the stop, Escape opens the pause menu and closes the achievements opened from it; its "To Title" reached
// and pressed by the keys loads the title, whose controls the keys reach again.
TEST_F(KeyNavigationSceneTest, AStopReachedByKeysIsLeftForTheTitleByThePauseMenuAndTheTitleAnswersTheKeys)
{
    ASSERT_NE(FordsStopReachedByKeys(), nullptr);
    OpenThePauseMenuByEscape();
    ASSERT_TRUE(SceneController::pauseMenuOpen);
    // The open menu keeps the focus: the stop's and the travel screen's controls beside and below it are out
    // of the keys' reach.
    api::GameObject* menu = SceneController::get_UiRoot();
    for (SDL_Keycode key : {SDLK_LEFT, SDLK_RIGHT, SDLK_RIGHT, SDLK_DOWN, SDLK_DOWN})
    {
        Tap(key);
        ASSERT_NE(Focused(), nullptr);
        EXPECT_TRUE(Focused()->get_transform()->IsChildOf(menu->get_transform()))
            << Utf8(Focused()->get_name());
    }
    // Escape closes the achievements opened from the menu by their close: the menu shows again.
    api::GameObject* achievements = SceneController::Instance->menuPanel4;
    ASSERT_NO_FATAL_FAILURE(PressByKeys(ControlNear(kPauseAchievementsButton)));
    ASSERT_TRUE(achievements->get_activeSelf());
    Tap(SDLK_ESCAPE);
    EXPECT_FALSE(achievements->get_activeSelf());
    ASSERT_TRUE(menu->get_activeSelf());
    ASSERT_TRUE(SceneController::pauseMenuOpen);
    ASSERT_NO_FATAL_FAILURE(PressByKeys(ControlNear(kPauseTitleButton)));
    TitleMenu* title = ShownTitle();
    ASSERT_EQ(Utf8(api::Application::get_loadedLevelName()), TitleTexts::kTitleScene);
    ASSERT_NE(title, nullptr);
    Tap(SDLK_UP);
    EXPECT_EQ(Focused(), (*title->menuButtons)[0]);
}

// At an endless run's stop the arrows reach both offers' "Accept" below the stop panel, beside its own
// controls, and the confirm key on one takes that offer: the party sets out for it.
TEST_F(KeyNavigationSceneTest, AnEndlessStopsOffersAreReachedByTheArrowsAndTakenByTheConfirmKey)
{
    GameStateStore::RunMode = true;
    GameStateStore::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    GameStateStore::EntryHistory->Add(0);
    api::GameObject* stopPanel = FordsStopReachedByKeys();
    ASSERT_NE(stopPanel, nullptr);
    ConfirmOpenPopups();
    auto* route = SceneBehaviour<PlayScreen>("Route Screen");
    ASSERT_NE(route, nullptr);
    ASSERT_TRUE(route->offersRoot->get_activeInHierarchy());
    const std::map<SpriteUI::SpriteControlBase*, SDL_Keycode> reached = FirstKeysFromTheFocus();
    for (const char* name : {"Accept Offer 1", "Accept Offer 2"})
    {
        SpriteUI::SpriteControlBase* accept = ShownControlNamed(name);
        ASSERT_NE(accept, nullptr) << name;
        EXPECT_TRUE(MenuNavigator::IsNavigable(accept)) << name;
        EXPECT_TRUE(reached.contains(accept)) << name;
    }
    ASSERT_NO_FATAL_FAILURE(TakeTheFirstOfferByKeys(*route));
}

// A choice over an endless stop holds the keys: its "Accept", pressed as the player meant the stop's "Shop",
// loads the interlude, whose stretch ends through the launch scene's event dialog. Back on the road the party
// still stays at its stop, where no turn passes: the stop's offers show, and the first, pressed by keys,
// leads on.
TEST_F(KeyNavigationSceneTest, AnInterludeChosenOverAnEndlessStopLeadsBackToTheStopWhoseOfferLeadsOn)
{
    GameStateStore::RunMode = true;
    GameStateStore::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    GameStateStore::EntryHistory->Add(0);
    ASSERT_NE(FordsStopReachedByKeys(), nullptr);
    ConfirmOpenPopups();
    ASSERT_TRUE(FocusByKeys(ControlNear(kStopShopButton)));
    GameStateStore::NoteAText = NewString("A year on the road");
    GameStateStore::NoteATime = GameStateStore::StoreIntB;
    RunController::get_Instance()->ShowChoicePopup(NewString("A quiet evening by the fire"),
                                                   EndingPopup::kInterludeEnding);
    RunFrames(3);
    api::GameObject* choice = MenuNavigator::get_Instance()->get_TopPanel();
    ASSERT_NE(choice, nullptr);
    ASSERT_NE(choice->GetComponent<EndingPopup>(), nullptr);
    EXPECT_TRUE(Focused()->get_transform()->IsChildOf(choice->get_transform()))
        << Utf8(Focused()->get_name());
    // Seeded draws: the interlude grants a supply, so its continue goes on to the launch scene.
    SeedGlobalRandomState(4);
    Tap(SDLK_SPACE);
    FieldEventDialog* dialog = LaunchDialogAfterTheInterludeByKeys();
    ASSERT_NE(dialog, nullptr);
    Tap(SDLK_SPACE);
    ASSERT_TRUE(RunUntilLoaded(TitleTexts::kTravelScene, 200));
    EXPECT_EQ(GameStateStore::TurnState, 2);
    ASSERT_NE(RunController::get_Instance(), nullptr);
    RunTurnsUntil([] { return false; }, 20);
    const int32_t turns = GameStateStore::get_TurnCount();
    RunTurnsUntil([] { return false; }, 40);
    EXPECT_EQ(GameStateStore::get_TurnCount(), turns);
    EXPECT_EQ(GameStateStore::TurnState, 2);
    auto* route = SceneBehaviour<PlayScreen>("Route Screen");
    ASSERT_NE(route, nullptr);
    ASSERT_TRUE(route->offersRoot->get_activeInHierarchy());
    ASSERT_NO_FATAL_FAILURE(TakeTheFirstOfferByKeys(*route));
    EXPECT_NE(GameStateStore::TurnState, 2);
}

// The mean difference, per pixel, between a kit button's frame round its word as the frame shows it and the
// sheet's cell of a button state, over the cell's opaque texels.
double DifferenceFromButtonState(const PresentedFrame& frame, SpriteUI::SpriteControlBase* control,
                                 int32_t state)
{
    api::Camera* camera = CameraDrawingLayer(control->get_gameObject()->get_layer());
    const ScreenBox box =
        ScreenBoxOf(camera, control->get_transform(), Plus(control->offset, control->topLeft),
                    Plus(control->offset, control->bottomRight));
    const KitSheetArea cell = KitCellArea(KitButtonStateCorner(state));
    constexpr int32_t kSamples = 12;
    double difference = 0.0;
    int32_t opaque = 0;
    for (int32_t row = 0; row < kSamples; ++row)
        for (int32_t column = 0; column < kSamples; ++column)
        {
            const float u = (column + 0.5f) / kSamples;
            const float v = (row + 0.5f) / kSamples;
            // The button's frame, round its word.
            if (row > 1 && row < kSamples - 2 && column > 1 && column < kSamples - 2)
                continue;
            const ColorRGBA32 texel = KitSheetTexelColour(cell.x + static_cast<int32_t>(u * cell.width),
                                                          cell.row + static_cast<int32_t>(v * cell.height));
            if (texel.a < 250)
                continue;
            const float x = box.left + u * (box.right - box.left);
            const float y = box.top - v * (box.top - box.bottom);
            const Rgb pixel = frame.At(static_cast<int32_t>(x), frame.height - 1 - static_cast<int32_t>(y));
            difference +=
                std::abs(pixel.r - texel.r) + std::abs(pixel.g - texel.g) + std::abs(pixel.b - texel.b);
            ++opaque;
        }
    return opaque > 0 ? difference / opaque : std::numeric_limits<double>::max();
}

// An endless stop's offers lie over the stop panel's dimming backdrop: the offer's "Accept" focused by the
// arrows shows its highlighted look as the sheet draws it, read back from the frame, not dimmed below it.
TEST_F(KeyNavigationPixelTest, AnEndlessStopsFocusedOfferShowsItsHighlightOverTheStopsBackdrop)
{
    FilterAnisotropicallyOnlyTheReadFrames();
    GameStateStore::RunMode = true;
    GameStateStore::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
    GameStateStore::EntryHistory->Add(0);
    ASSERT_NE(FordsStopReachedByKeys(), nullptr);
    SpriteUI::SpriteControlBase* accept = ShownControlNamed("Accept Offer 1");
    ASSERT_NE(accept, nullptr);
    MenuNavigator* navigator = MenuNavigator::get_Instance();
    for (int attempt = 0; attempt < 10 && !(navigator->current == accept && !RunController::get_PopupOpen() &&
                                            navigator->get_TopPanel() == nullptr);
         ++attempt)
    {
        ConfirmOpenPopups();
        FocusByKeys(accept);
    }
    ASSERT_EQ(navigator->current, accept);
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    // Drawn as the sheet, the frame differs by about 10 a pixel; dimmed below the backdrop, by over 300.
    constexpr double kDrawnAsTheSheet = 25.0;
    EXPECT_LT(DifferenceFromButtonState(frame, accept, 1), kDrawnAsTheSheet);
}

// At the stop the keys work the wait panel's hours both ways; the route map's next destination, "Hill Fort",
// and "Depart", pressed by keys, leave the ford: the road goes on across the crossing. The stop panel stays
// in view meanwhile.
TEST_F(KeyNavigationSceneTest, AStopsHoursAndItsDepartureAreWorkedByKeysAndTheRoadGoesOnAcrossTheFord)
{
    api::GameObject* stopPanel = FordsStopReachedByKeys();
    ASSERT_NE(stopPanel, nullptr);
    ConfirmOpenPopups();
    auto* wait = stopPanel->GetComponent<WaitPanel>();
    ASSERT_NE(wait, nullptr);
    const float hours = wait->hoursSlider->get_Value();
    ASSERT_NO_FATAL_FAILURE(PressAmongPopupsByKeys(ControlNear(kWaitStepButtons[1])));
    const float more = wait->hoursSlider->get_Value();
    EXPECT_GT(more, hours);
    ASSERT_NO_FATAL_FAILURE(PressAmongPopupsByKeys(ControlNear(kWaitStepButtons[0])));
    EXPECT_LT(wait->hoursSlider->get_Value(), more);
    EXPECT_TRUE(stopPanel->get_activeInHierarchy());

    RouteEntry* hillFort = RunController::get_Instance()->FindEntry(2);
    ASSERT_NE(hillFort, nullptr);
    ASSERT_NO_FATAL_FAILURE(
        PressAmongPopupsByKeys(hillFort->marker->GetComponent<SpriteUI::SpriteControlBase>()));
    // The ferry's fare at hand as the crossing opens.
    GameStateStore::Supply9 = 100;
    ASSERT_NO_FATAL_FAILURE(PressAmongPopupsByKeysUntil(ControlNear(kStopDepartButton),
                                                        [] { return GameStateStore::EntryIndex == 2; }));
    EXPECT_TRUE(RunUntilLoaded(SceneNames::kCrossing, 120));
}

// The arrows reach every control of each screen on the way: the title, the stop, its shop, the pause menu
// over the stop and the crossing the ford's departure opens; Escape leaves the shop's service and the shop.
TEST_F(KeyNavigationSceneTest, TheArrowsReachEveryControlOfTheTitleTheStopItsShopThePauseMenuAndTheCrossing)
{
    ASSERT_NE(ShownTitle(), nullptr);
    ExpectEveryControlReachedByTheArrows("title");
    api::GameObject* stopPanel = FordsStopReachedByKeys();
    ASSERT_NE(stopPanel, nullptr);
    ConfirmOpenPopups();
    ExpectEveryControlReachedByTheArrows("stop");
    // The stop covers the road below its backdrop: the arrows reach the stop's own controls and the route
    // map's destinations alone, and a touch on the dimmed travel view's load ("Light") changes nothing.
    RouteEntry* hillFort = RunController::get_Instance()->FindEntry(2);
    ScriptingList<SpriteUI::SpriteControlBase*>* atStop = MenuNavigator::get_Instance()->GetNavigable();
    api::Transform* destinations = hillFort->marker->get_transform()->get_parent();
    bool hillFortReached = false;
    for (int32_t i = 0; i < atStop->GetCount(); ++i)
    {
        hillFortReached = hillFortReached || (*atStop)[i]->get_gameObject() == hillFort->marker;
        EXPECT_TRUE((*atStop)[i]->get_transform()->IsChildOf(stopPanel->get_transform()) ||
                    (*atStop)[i]->get_transform()->IsChildOf(destinations))
            << Utf8((*atStop)[i]->get_name());
    }
    EXPECT_TRUE(hillFortReached);
    SpriteUI::SpriteControlBase* light = ShownControlNamed("Light");
    ASSERT_NE(light, nullptr);
    GameStateStore::ConsumptionLevel = 1;
    const RunViewPoints view;
    TouchDispatcher fingers;
    const api::Vector3 lightAt = light->get_transform()->get_position();
    TapAt(fingers, view.Over(lightAt.x, lightAt.y));
    RunFrames(2);
    EXPECT_EQ(GameStateStore::ConsumptionLevel, 1);

    ScreenSwitcher* stopSwitcher = RunController::get_Instance()->arrivalPresenter->switcher;
    ASSERT_NO_FATAL_FAILURE(PressAmongPopupsByKeys(ControlNear(kStopShopButton)));
    ASSERT_TRUE(RunUntilShown(stopSwitcher, (*stopSwitcher->entries)[2]->panelObject));
    // The stop closed gives the travel view's controls back their input and focus (the shop's backdrop
    // covers them while it shows).
    EXPECT_TRUE(light->get_InputEnabled());
    EXPECT_TRUE(light->navSelectable);
    RunFrames(4);
    ConfirmOpenPopups();
    ExpectEveryControlReachedByTheArrows("shop");
    // The shop lies over the dimmed road: the travel panel's controls below it are out of the keys' reach.
    api::GameObject* shop = (*stopSwitcher->entries)[2]->panelObject;
    ScriptingList<SpriteUI::SpriteControlBase*>* inShop = MenuNavigator::get_Instance()->GetNavigable();
    for (int32_t i = 0; i < inShop->GetCount(); ++i)
        EXPECT_TRUE((*inShop)[i]->get_transform()->IsChildOf(shop->get_transform()))
            << Utf8((*inShop)[i]->get_name());
    // Escape presses the shown panel's back control rather than opening the pause menu: it leaves a service
    // (the repair) for the shop, and the shop for the stop.
    ASSERT_NO_FATAL_FAILURE(PressAmongPopupsByKeysUntil(ControlNear(kShopLinkButtons[1]),
                                                        [&] { return stopSwitcher->currentPanel != shop; }));
    api::GameObject* repair = stopSwitcher->currentPanel;
    for (const auto& [from, back] : {std::pair{repair, shop}, std::pair{shop, stopPanel}})
    {
        ConfirmOpenPopups();
        ASSERT_EQ(stopSwitcher->currentPanel, from) << Utf8(from->get_name());
        Tap(SDLK_ESCAPE);
        EXPECT_FALSE(SceneController::pauseMenuOpen) << Utf8(from->get_name());
        ASSERT_TRUE(RunUntilShown(stopSwitcher, back)) << Utf8(from->get_name());
    }

    OpenThePauseMenuByEscape();
    ASSERT_TRUE(SceneController::pauseMenuOpen);
    ExpectEveryControlReachedByTheArrows("pause menu");
    ASSERT_NO_FATAL_FAILURE(PressByKeys(ControlNear(kPauseResumeButton)));
    ASSERT_FALSE(SceneController::pauseMenuOpen);

    EXPECT_FALSE(light->get_InputEnabled());
    ASSERT_NO_FATAL_FAILURE(
        PressAmongPopupsByKeys(hillFort->marker->GetComponent<SpriteUI::SpriteControlBase>()));
    GameStateStore::Supply9 = 100;
    ASSERT_NO_FATAL_FAILURE(PressAmongPopupsByKeysUntil(ControlNear(kStopDepartButton),
                                                        [] { return GameStateStore::EntryIndex == 2; }));
    ASSERT_TRUE(RunUntilLoaded(SceneNames::kCrossing, 120));
    RunFrames(20);
    ExpectEveryControlReachedByTheArrows("crossing");
}

TEST_F(KeyNavigationSceneTest, TheArrowsReachEveryControlOfTheRunEndsRecordEntryItsTallyAndTheScoreTable)
{
    // A saved run continued from its slot by keys; its leader's death (the road's starving, cut short here)
    // is caught by the game-over check, which loads the run end.
    ASSERT_NO_FATAL_FAILURE(ContinueARunSavedThirtyAlongByKeys());
    (*GameStateStore::Members)[0]->ChangeHealth(-100);
    ASSERT_TRUE(RunUntilLoaded(SceneNames::kRunEnd, 200)) << Utf8(api::Application::get_loadedLevelName());
    RunFrames(4);

    // The run end takes no press of the confirm key: its begin, focused by the arrows, stays until a touch
    // presses it. The three texts are typed, each ended by Return; then the arrows reach the done panel's
    // way on.
    const RunViewPoints view;
    TouchDispatcher fingers;
    const auto touch = [&](Vector3f at) { TapAt(fingers, view.Over(at.x, at.y)); };
    auto* record = api::Object::FindObjectOfType<RunRecordEntryScreen>();
    ASSERT_NE(record, nullptr);
    for (int frame = 0; frame < 20 && !record->beginButton->get_activeSelf(); ++frame)
    {
        SceneController::GameTime += 0.5f;
        RunFrame();
    }
    ASSERT_TRUE(record->beginButton->get_activeSelf());
    ASSERT_NO_FATAL_FAILURE(PressByKeys(record->beginButton->GetComponent<SpriteUI::SpriteControlBase>()));
    EXPECT_TRUE(record->beginButton->get_activeSelf());
    EXPECT_FALSE(record->entryPanel->get_activeSelf());
    touch(kRecordBeginButton);
    ASSERT_TRUE(record->entryPanel->get_activeSelf());
    for (const char* typed : {"Dry", "Long", "Road"})
    {
        for (int frame = 0; frame < 5 && UITextInputView::FirstResponder() == nullptr; ++frame)
            RunFrame();
        ASSERT_NE(UITextInputView::FirstResponder(), nullptr) << typed;
        InjectTextInput(typed);
        RunFrames(2);
        InjectKey(SDL_KEYDOWN, SDLK_RETURN);
        InjectKey(SDL_KEYUP, SDLK_RETURN);
        RunFrames(4);
    }
    ASSERT_TRUE(record->donePanel->get_activeSelf());
    EXPECT_TRUE(FocusByKeys(ControlNear(kRecordNextButton)))
        << "the focus on " << (Focused() != nullptr ? Utf8(Focused()->get_name()) : "nothing");

    // The tally, every line revealed by the scene clock, then the score table its scores button opens: the
    // arrows reach every control of each.
    touch(kRecordNextButton);
    auto* tally = api::Object::FindObjectOfType<ScoreTallyScreen>();
    ASSERT_NE(tally, nullptr);
    for (int frame = 0; frame < 200 && !tally->afterObject->get_activeSelf(); ++frame)
    {
        SceneController::GameTime += 0.5f;
        RunFrame();
    }
    ASSERT_TRUE(tally->afterObject->get_activeSelf());
    RunFrames(4);
    ExpectEveryControlReachedByTheArrows("tally");
    touch(kTallyScoresButton);
    ScoreTablePanel* table = ScoreTablePanel::get_Instance();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->get_gameObject()->get_activeInHierarchy());
    RunFrames(4);
    ExpectEveryControlReachedByTheArrows("score table");
}

TEST_F(KeyNavigationSceneTest, TheFieldsResultScreenIsContinuedByTheConfirmKeyBackToTheRun)
{
    ASSERT_NE(ShownTitle(), nullptr);
    // The run scene plays the party's records: none without a leader.
    GameStateStore::EnsureMembers();
    SceneController::LoadLevel(NewString(RunTexts::kRunScene), true);
    ASSERT_TRUE(RunUntilLoaded(RunTexts::kRunScene));
    GameStateStore::SetOutcomeByName(NewString("Wayside"));
    FieldController* field = nullptr;
    for (int frame = 0; frame < 80 && (field == nullptr || field->startTime == 0.0f); ++frame)
    {
        RunFrame();
        field = FieldController::get_Instance();
    }
    ASSERT_NE(field, nullptr);
    HoldFieldWaves(*field);
    FieldHud* hud = field->hud;
    SceneController::GameTime = field->endTime + 0.5f;
    RunFrames(2);
    ASSERT_TRUE(hud->get_gameObject()->get_activeSelf());
    // The result screen's way on has the focus: the confirm key alone presses it.
    RunFrames(20);
    ASSERT_NE(Focused(), nullptr);
    EXPECT_EQ(Utf8(Focused()->get_name()), "Continue");
    Tap(SDLK_SPACE);
    EXPECT_TRUE(RunUntilLoaded(RunTexts::kRunScene));
}
} // namespace
} // namespace Morrowcart
