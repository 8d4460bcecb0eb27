#pragma once
#include "script_api/math/Quaternion.h"
#include "sprite_ui/controls/ControlFactory.h"
#include "sprite_ui/controls/UIRadioButton.h"

namespace SpriteUI
{
struct UIPanelBase;
struct UIPanelManager;

// A radio button that shows a panel: turned on it brings its panel in, turned off it dismisses it, through
// the panel manager when it has one, else on the panel itself. In toggle mode a click alternately brings the
// panel in and dismisses it, and the value follows the panel.
struct UIPanelTab : UIRadioButton
{
    bool toggleMode;
    UIPanelManager* panelManager;
    UIPanelBase* panel;
    bool showPanelAtStart;
    // What the tab last did to its panel: shown (true) or dismissed (false).
    bool panelShown;
    bool handlingInput;

    // The radio button's construction; the panel shown at start.
    void Construct();

    // The radio's change first, then the panel shown or dismissed (once per change; in toggle mode not while
    // the tab handles a click).
    void set_Value(bool newValue) override;
    // The click: the panel brought in, or in toggle mode brought in or dismissed with the value following.
    void ShowOrTogglePanel();
    void OnInputRef(POINTER_INFO& ptr) override;
    void Start() override;
    void CopyParts(SpriteRoot* source, ControlCopyParts parts) override;

    SPRITE_UI_CONTROL_FACTORIES(UIPanelTab)
};

void RegisterUIPanelTab(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
