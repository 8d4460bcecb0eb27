/*
 * Supplies the plain panel: the base's behaviour with a transition list of its own, two creators
 * and the registration that exposes them to scripts.
 */
#include "sprite_ui/panels/UIPanel.h"

#include "Platform/script_runtime/Registration.h"
#include "sprite_ui/controls/ControlFactory.h"
#include "sprite_ui/tweens/KitTransition.h"

namespace SpriteUI
{
void UIPanel::Construct()
{
    // No further names are given, so the list ends after the show transitions, and GetTransition
    // returns null for index 4 and up.
    transitions = NewPanelTransitions();
    UIPanelBase::Construct();
}

UIPanel* UIPanel::Create(ScriptingString* name, OxlenEngine::Vector3 position)
{
    return CreateControl<UIPanel>(name, position);
}

UIPanel* UIPanel::CreateRotated(ScriptingString* name, OxlenEngine::Vector3 position,
                                OxlenEngine::Quaternion rotation)
{
    return CreateRotatedControl<UIPanel>(name, position, rotation);
}

// Both creators share the script name "Create" and are told apart by their parameters.
void RegisterUIPanel(script_runtime::ImageBuilder& image)
{
    image.Class<UIPanel, UIPanelBase>("", "UIPanel")
        .Field<&UIPanel::transitions>("transitions")
        .Constructor<&UIPanel::Construct>()
        .VirtualMethod<&UIPanel::get_Transitions>("get_Transitions")
        .Method<&UIPanel::Create>("Create")
        .Method<&UIPanel::CreateRotated>("Create");
}
} // namespace SpriteUI
