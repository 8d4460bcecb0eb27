#include "game/input/MenuNavigator.h"
#include "game/screens/SaveSlotScreen.h"
#include "game/screens/TitleMenu.h"
#include "game/screens/TitleTexts.h"
#include "game/state/GameStateStore.h"
#include "script_api/application/Application.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/input/UIManager.h"
#include "support/GameScenesFixture.h"
#include "support/InjectedKeys.h"

#include <string>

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
    Tap(SDLK_UP);
    EXPECT_EQ(Focused(), play);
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
    Tap(SDLK_SPACE);
    for (int frame = 0;
         frame < 80 && Utf8(api::Application::get_loadedLevelName()) != TitleTexts::kTravelScene; ++frame)
        RunFrame();
    EXPECT_EQ(Utf8(api::Application::get_loadedLevelName()), TitleTexts::kTravelScene);
}
} // namespace
} // namespace Morrowcart
