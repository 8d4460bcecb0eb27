/*
 * Ties a radio button's value to a panel, so that changing either moves the other. Value changes
 * arrive through set_Value and clicks through OnInputRef, which may go on to ShowOrTogglePanel.
 * Two flags keep these paths from moving the panel twice: panelShown remembers the last move, and
 * handlingInput marks that a click is in progress. Start finds the panel manager and sets the
 * first value.
 */
#include "sprite_ui/controls/UIPanelTab.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/application/Application.h"
#include "sprite_ui/panels/UIPanelBase.h"
#include "sprite_ui/panels/UIPanelManager.h"
#include "sprite_ui/support/KitObjects.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
using Direction = UIPanelManager::MoveDirection;
} // namespace

void UIPanelTab::Construct()
{
    showPanelAtStart = true;
    panelShown = true;
    UIRadioButton::Construct();
}

void UIPanelTab::set_Value(bool newValue)
{
    UIRadioButton::set_Value(newValue);
    // Outside toggle mode a value that matches panelShown needs no move. In toggle mode the click
    // path moves the panel itself, so value changes made during a click stop here.
    if (!toggleMode ? panelShown == newValue : handlingInput)
        return;
    if (!Exists(panel))
    {
        panelShown = newValue;
        return;
    }
    if (Exists(panelManager))
    {
        // The panel is dismissed only while it is still the manager's current one. If another
        // tab's panel has taken its place, Dismiss would send that one away instead.
        if (newValue)
            panelManager->BringIn(panel, Direction::Forwards);
        else if (panelManager->get_CurrentPanel() == panel)
            panelManager->Dismiss(Direction::Auto);
    }
    else
    {
        if (newValue)
            panel->BringIn();
        else
            panel->Dismiss();
    }
    panelShown = newValue;
}

// Needs an existing panel, which OnInputRef checks before the call.
void UIPanelTab::ShowOrTogglePanel()
{
    if (!toggleMode)
    {
        if (Exists(panelManager))
            panelManager->BringIn(panel, Direction::Forwards);
        else
            panel->BringIn();
        return;
    }
    if (Exists(panelManager))
    {
        // With a manager its current panel decides, not panelShown, since the manager may have
        // been moved on by others. Without one, panelShown is the only record.
        if (panelManager->get_CurrentPanel() == panel)
        {
            panelManager->Dismiss(Direction::Forwards);
            panelShown = false;
        }
        else
        {
            panelManager->BringIn(panel, Direction::Auto);
            panelShown = true;
        }
    }
    else
    {
        if (panelShown)
            panel->Dismiss();
        else
            panel->BringIn();
        panelShown = !panelShown;
    }
    SetValue(panelShown);
}

void UIPanelTab::OnInputRef(POINTER_INFO& ptr)
{
    if (destroyed)
        return;
    // Stays set until the toggle below is done, so that it covers value changes from the base's
    // click handling as well as from SetValue.
    handlingInput = true;
    UIRadioButton::OnInputRef(ptr);
    if (inputEnabled && !hidden && Exists(panel) && ptr.evt == invokeOnEvent)
        ShowOrTogglePanel();
    handlingInput = false;
}

void UIPanelTab::Start()
{
    if (started)
        return;
    UIRadioButton::Start();
    if (api::Application::get_isPlaying())
    {
        if (!Exists(panelManager) && Exists(panel) && panel->get_Container() != nullptr)
            panelManager =
                api::AsInstanceOf<UIPanelManager>(static_cast<ScriptingObject*>(panel->get_Container()));
        // Set before set_Value, so outside toggle mode the two match and the panel is not moved:
        // with showPanelAtStart true the radio turns on and the panel stays as the scene has it.
        // In toggle mode the panel is brought in or dismissed here.
        panelShown = showPanelAtStart;
        set_Value(showPanelAtStart);
    }
    if (managed && hidden)
        Hide(true);
}

void UIPanelTab::CopyParts(SpriteRoot* source, ControlCopyParts parts)
{
    UIRadioButton::CopyParts(source, parts);
    auto* tab = api::AsInstanceOf<UIPanelTab>(source);
    if (tab == nullptr)
        return;
    // Options come before State, so that the set_Value below runs with the copied toggleMode,
    // manager and panel.
    if (HasPart(parts, ControlCopyParts::Options))
    {
        toggleMode = tab->toggleMode;
        panelManager = tab->panelManager;
        panel = tab->panel;
        showPanelAtStart = tab->showPanelAtStart;
    }
    if (HasPart(parts, ControlCopyParts::State))
        set_Value(tab->get_Value());
}

void RegisterUIPanelTab(script_runtime::ImageBuilder& image)
{
    image.Class<UIPanelTab, UIRadioButton>("", "UIPanelTab")
        .Field<&UIPanelTab::toggleMode>("toggleMode")
        .Field<&UIPanelTab::panelManager>("panelManager")
        .Field<&UIPanelTab::panel>("panel")
        .Field<&UIPanelTab::showPanelAtStart>("showPanelAtStart")
        .Field<&UIPanelTab::panelShown>("panelShown", kFieldAttributePrivate)
        .Field<&UIPanelTab::handlingInput>("handlingInput", kFieldAttributePrivate)
        .Constructor<&UIPanelTab::Construct>()
        .VirtualMethod<&UIPanelTab::set_Value>("set_Value")
        .Method<&UIPanelTab::ShowOrTogglePanel>("ShowOrTogglePanel")
        .VirtualMethod<&UIPanelTab::OnInputRef>("OnInput")
        .VirtualMethod<&UIPanelTab::Start>("Start")
        .VirtualMethod<&UIPanelTab::CopyParts>("Copy")
        .Method<&UIPanelTab::Create>("Create")
        .Method<&UIPanelTab::CreateRotated>("Create");
}
} // namespace SpriteUI
