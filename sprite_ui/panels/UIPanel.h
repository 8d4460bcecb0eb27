/*
 * Declares the simplest concrete panel, which adds only storage for the transition list that the
 * base reads through get_Transitions.
 */
#pragma once
#include "script_api/math/Quaternion.h"
#include "sprite_ui/panels/UIPanelBase.h"

namespace SpriteUI
{
// The plain panel: its four show transitions.
struct UIPanel : UIPanelBase
{
    KitTransitionList* transitions;

    // Fills the list, then runs the base's Construct.
    void Construct();
    KitTransitionList* get_Transitions() override { return transitions; }

    static UIPanel* Create(ScriptingString* name, OxlenEngine::Vector3 position);
    static UIPanel* CreateRotated(ScriptingString* name, OxlenEngine::Vector3 position,
                                  OxlenEngine::Quaternion rotation);
};

void RegisterUIPanel(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
