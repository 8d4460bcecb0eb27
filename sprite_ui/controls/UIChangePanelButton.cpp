/*
 * Turns the configured pointer event into one panel operation and then lets UIButton handle the
 * same event. OnInputRef makes sure a panel manager exists before it calls ChangePanel, so
 * ChangePanel and NamedPanelIsCurrent use panelManager without testing it. Call them only after
 * that check.
 */
#include "sprite_ui/controls/UIChangePanelButton.h"

#include "Platform/script_runtime/Registration.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/panels/UIPanelBase.h"
#include "sprite_ui/panels/UIPanelManager.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/support/KitStrings.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

void UIChangePanelButton::Construct()
{
    // Set before the base construction, as the default for a new button.
    releaseOtherPointers = true;
    UIButton::Construct();
}

void UIChangePanelButton::OnInputRef(POINTER_INFO& ptr)
{
    if (!destroyed && inputEnabled && !hidden && ptr.evt == invokeOnEvent)
    {
        // Also true when a manager kept from an earlier click is gone, in which case the current
        // one is fetched.
        if (!Exists(panelManager))
            panelManager = UIPanelManager::get_instance();
        // With no manager to be found the panel step is skipped, and the button's own handling
        // still runs.
        if (Exists(panelManager))
        {
            // The id of the pointer that clicked is passed so that this one is spared while the
            // others are released, before the panel changes.
            if (releaseOtherPointers)
                if (UIManager* manager = UIManager::get_Instance())
                    manager->ReleaseOtherPointers(ptr.id);
            ChangePanel();
        }
    }
    UIButton::OnInputRef(ptr);
}

bool UIChangePanelButton::NamedPanelIsCurrent()
{
    UIPanelBase* current = panelManager->get_CurrentPanel();
    // The existence test comes first because the name is read through the panel; with no current
    // panel the answer is false.
    return Exists(current) && NamesEqualIgnoringCase(current->get_gameObject()->get_name(), panelName);
}

void UIChangePanelButton::ChangePanel()
{
    // A value outside the enum matches no case and does nothing.
    switch (changeKind)
    {
    case ChangePanelKind::BringInAuto:
        panelManager->BringInNamed(panelName, UIPanelManager::MoveDirection::Auto);
        break;
    case ChangePanelKind::BringInForwards:
        panelManager->BringInNamed(panelName, UIPanelManager::MoveDirection::Forwards);
        break;
    case ChangePanelKind::BringInBackwards:
        panelManager->BringInNamed(panelName, UIPanelManager::MoveDirection::Backwards);
        break;
    case ChangePanelKind::DismissIfCurrent:
        // If another panel is current the click has no effect, unlike DismissCurrent, which does
        // not look at the name.
        if (NamedPanelIsCurrent())
            panelManager->Dismiss(UIPanelManager::MoveDirection::Forwards);
        break;
    case ChangePanelKind::DismissCurrent:
        panelManager->Dismiss(UIPanelManager::MoveDirection::Forwards);
        break;
    case ChangePanelKind::ToggleNamed:
        // With panelName "shop", a current panel named "Shop" is dismissed; if "Map" or no panel
        // is current, "shop" is brought in.
        if (NamedPanelIsCurrent())
            panelManager->Dismiss(UIPanelManager::MoveDirection::Forwards);
        else
            panelManager->BringInNamed(panelName, UIPanelManager::MoveDirection::Auto);
        break;
    case ChangePanelKind::NextPanel:
        panelManager->MoveForward();
        break;
    case ChangePanelKind::PreviousPanel:
        panelManager->MoveBack();
        break;
    case ChangePanelKind::BringInNamedImmediate:
        panelManager->BringInImmediateNamed(panelName, UIPanelManager::MoveDirection::Auto);
        break;
    case ChangePanelKind::DismissCurrentImmediate:
        panelManager->DismissImmediate(UIPanelManager::MoveDirection::Forwards);
        break;
    }
}

void UIChangePanelButton::CopyParts(SpriteRoot* source, ControlCopyParts parts)
{
    UIButton::CopyParts(source, parts);
    auto* button = api::AsInstanceOf<UIChangePanelButton>(source);
    // The button's own settings belong to the Options part; without it, or from another kind of
    // source, only the base copy applies.
    if (button == nullptr || !HasPart(parts, ControlCopyParts::Options))
        return;
    // The copy refers to the same manager as the source, so both buttons drive the same panels.
    panelManager = button->panelManager;
    changeKind = button->changeKind;
    panelName = button->panelName;
}

void RegisterUIChangePanelButton(script_runtime::ImageBuilder& image)
{
    using B = UIChangePanelButton;
    ScriptingClass* button = image.Class<B, UIButton>("", "UIChangePanelButton")
                                 .Field<&B::panelManager>("panelManager")
                                 .Field<&B::changeKind>("changeKind")
                                 .Field<&B::releaseOtherPointers>("releaseOtherPointers")
                                 .Field<&B::panelName>("panelName")
                                 .Constructor<&B::Construct>()
                                 .VirtualMethod<&B::OnInputRef>("OnInput")
                                 .VirtualMethod<&B::CopyParts>("Copy")
                                 .Method<&B::Create>("Create")
                                 .Method<&B::CreateRotated>("Create")
                                 .Get();
    image.Enum<ChangePanelKind>("UIChangePanelButton", "ChangeKind").NestedIn(button);
}
} // namespace SpriteUI
