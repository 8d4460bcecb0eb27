#pragma once
#include "script_api/math/Quaternion.h"
#include "script_api/math/Vector3.h"
#include "sprite_ui/controls/ControlFactory.h"
#include "sprite_ui/controls/UIListItem.h"

namespace SpriteUI
{
// A scroll-list entry that behaves as a plain button: a press shows Pressed, a drag past the list's threshold
// scrolls the list and lets the button go, and a tap is a click of the list (never a selection) and of the
// button. Only its enabled flag stops it; a disabled one still scrolls the list.
struct UIListButton : UIListItem
{
    void OnInputRef(POINTER_INFO& ptr) override;

    SPRITE_UI_CONTROL_FACTORIES(UIListButton)
};

void RegisterUIListButton(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
