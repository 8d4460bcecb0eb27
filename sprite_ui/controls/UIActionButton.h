#pragma once
#include "script_api/math/Quaternion.h"
#include "script_api/math/Vector3.h"
#include "sprite_ui/controls/ControlFactory.h"
#include "sprite_ui/controls/UIButton.h"

namespace SpriteUI
{
// A button that is the button of the input manager's ray pointer: with repeatWhilePressed the ray button is
// held while the button was already pressed before an event (else up); without it the click event presses
// the ray button once. Then the button's own handling.
struct UIActionButton : UIButton
{
    void OnInputRef(POINTER_INFO& ptr) override;

    SPRITE_UI_CONTROL_FACTORIES(UIActionButton)
};

void RegisterUIActionButton(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
