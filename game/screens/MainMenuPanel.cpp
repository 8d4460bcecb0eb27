/*
 * Drives the main menu's buttons: scene links, a stored on/off option, and the switch between
 * panels held by the scene controller. Refresh brings the controls in line with the store and the
 * option's stat, while FlipToggleOption changes the store and redraws only the caption. The panel
 * methods share one helper, which also moves the menu's focus.
 */
#include "game/screens/MainMenuPanel.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/SceneController.h"
#include "game/input/MenuNavigator.h"
#include "game/screens/MenuPanelParts.h"
#include "game/screens/MenuTexts.h"
#include "game/state/GameStateStore.h"
#include "sprite_ui/controls/SpriteControlBase.h"

namespace Morrowcart
{
namespace
{
// Input and label colour change together, so a control that takes no input is also the grey one.
void SetMenuControlUsable(SpriteUI::SpriteControlBase* control, bool usable)
{
    Required(control)->set_InputEnabled(usable);
    ColourControlLabel(control, usable ? kMenuWhite : kMenuGrey);
}

ScriptingString* OptionCaption(bool on)
{
    return NewString(on ? MenuTexts::kOptionOn : MenuTexts::kOptionOff);
}

// The panel shown, then the menu's current selection back to its normal look. The kept panel keeps the keys
// among its controls while it shows: they were hidden when the title's controls were found.
void ShowControllerPanel(OxlenEngine::GameObject* panel)
{
    Required(panel)->SetActive(true);
    // The navigator may be absent: then only the highlight reset is skipped, and the focus is
    // still held in the panel.
    MenuNavigator* navigator = MenuNavigator::get_Instance();
    if (OxlenEngine::Object::op_Implicit(navigator))
        navigator->Unhighlight();
    MenuNavigator::HoldFocusIn(panel);
}
} // namespace

void MainMenuPanel::Refresh()
{
    SetMenuControlUsable(featureControlA, true);
    SetMenuControlUsable(featureControlB, true);
    Required(optionCaption)->set_Text(OptionCaption(GameStateStore::get_ToggleOption()));
    // The option opens from a stat of 1: at 0 the control is disabled with grey label and caption,
    // at 1 or 2 it is enabled and white.
    const bool open = Required(AppLifecycle::get_Instance())->GetStatValue(kOptionStat) >= 1;
    // The lock is only ever hidden here; below 1 it keeps whatever state it had.
    if (open)
        Required(optionLock)->SetActive(false);
    SetMenuControlUsable(optionControl, open);
    Required(optionLabel)->SetColor(open ? kMenuWhite : kMenuGrey);
    optionCaption->SetColor(open ? kMenuWhite : kMenuGrey);
}

void MainMenuPanel::ToSceneA()
{
    SceneController::LoadLevelSimple(NewString(MenuTexts::kSceneLinkA));
}

void MainMenuPanel::ToSceneB()
{
    SceneController::LoadLevelSimple(NewString(MenuTexts::kSceneLinkB));
}

void MainMenuPanel::FlipToggleOption()
{
    // With the option on, this yields false, which goes to the store and picks the kOptionOff
    // caption. The save comes last and takes no argument, so the store must already hold the new
    // value.
    const bool on = !GameStateStore::get_ToggleOption();
    GameStateStore::set_ToggleOption(on);
    Required(optionCaption)->set_Text(OptionCaption(on));
    GameStateStore::SaveToggleOption();
}

void MainMenuPanel::ShowMainPanel()
{
    // The controller has to exist by now; the panel itself is checked in the helper.
    ShowControllerPanel(Required(SceneController::Instance)->menuPanel1);
}

void MainMenuPanel::ShowAchievementsPanel()
{
    ShowControllerPanel(Required(SceneController::Instance)->menuPanel4);
}

void MainMenuPanel::ShowRecordsPanel()
{
    ShowControllerPanel(Required(SceneController::Instance)->menuPanel5);
}

void MainMenuPanel::OpenScoreTable()
{
    SceneController::OpenOverlayFromObject(Required(menuPanel)->get_gameObject());
}

void RegisterMainMenuPanel(script_runtime::ImageBuilder& image)
{
    // The strings are the registered names, separate from the C++ identifiers: renaming a member
    // here does not change its string.
    image.Class<MainMenuPanel, OxlenEngine::MonoBehaviour>("", "MainMenuPanel")
        .Field<&MainMenuPanel::menuPanel>("menuPanel")
        .Field<&MainMenuPanel::optionControl>("optionControl")
        .Field<&MainMenuPanel::optionLabel>("optionLabel")
        .Field<&MainMenuPanel::optionCaption>("optionCaption")
        .Field<&MainMenuPanel::optionLock>("optionLock")
        .Field<&MainMenuPanel::featureControlA>("featureControlA")
        .Field<&MainMenuPanel::featureControlB>("featureControlB")
        .StaticField("Instance", &MainMenuPanel::Instance)
        .Method<&MainMenuPanel::Awake>("Awake")
        .Method<&MainMenuPanel::Refresh>("Refresh")
        .Method<&MainMenuPanel::ToSceneA>("ToSceneA")
        .Method<&MainMenuPanel::ToSceneB>("ToSceneB")
        .Method<&MainMenuPanel::FlipToggleOption>("FlipToggleOption")
        .Method<&MainMenuPanel::ShowMainPanel>("ShowMainPanel")
        .Method<&MainMenuPanel::ShowAchievementsPanel>("ShowAchievementsPanel")
        .Method<&MainMenuPanel::ShowRecordsPanel>("ShowRecordsPanel")
        .Method<&MainMenuPanel::OpenScoreTable>("OpenScoreTable");
    MainMenuPanel::InitializeStatics();
}
} // namespace Morrowcart
