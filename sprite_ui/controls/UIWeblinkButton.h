#pragma once
#include "script_api/math/Quaternion.h"
#include "script_api/math/Vector3.h"
#include "sprite_ui/controls/ControlFactory.h"
#include "sprite_ui/controls/UIButton.h"

namespace SpriteUI
{
// A button whose click opens its address after invokeDelay, when the internet is reachable; without a
// network it does nothing and says nothing. The link follows the button's own handling.
struct UIWeblinkButton : UIButton
{
    ScriptingString* url;

    void OnInputRef(POINTER_INFO& ptr) override;
    void CopyParts(SpriteRoot* source, ControlCopyParts parts) override;
    void OpenLink();

    SPRITE_UI_CONTROL_FACTORIES(UIWeblinkButton)
};

void RegisterUIWeblinkButton(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
