#pragma once
#include "script_api/math/Quaternion.h"
#include "script_api/math/Vector3.h"
#include "sprite_ui/controls/ControlFactory.h"
#include "sprite_ui/controls/UIButton.h"

#include <cstdint>

namespace SpriteUI
{
struct UIPanelManager;

// What a change-panel button asks of its panel manager.
enum class ChangePanelKind : int32_t
{
    BringInAuto = 0,
    BringInForwards = 1,
    BringInBackwards = 2,
    DismissIfCurrent = 3,
    DismissCurrent = 4,
    ToggleNamed = 5,
    NextPanel = 6,
    PreviousPanel = 7,
    BringInNamedImmediate = 8,
    DismissCurrentImmediate = 9,
};

// A button whose click drives a panel manager (the scene's, taken on the first click and kept, unless one is
// set): it brings in, dismisses or steps through panels, optionally releasing every other pointer first.
// The panel action runs before the button's own handling, so before its invocation and handler.
struct UIChangePanelButton : UIButton
{
    UIPanelManager* panelManager;
    ChangePanelKind changeKind;
    bool releaseOtherPointers;
    ScriptingString* panelName;

    // Other pointers released; then the button's construction.
    void Construct();

    void OnInputRef(POINTER_INFO& ptr) override;
    void CopyParts(SpriteRoot* source, ControlCopyParts parts) override;

    SPRITE_UI_CONTROL_FACTORIES(UIChangePanelButton)

private:
    // The manager's current panel exists and its object carries panelName, ignoring case.
    bool NamedPanelIsCurrent();
    void ChangePanel();
};

void RegisterUIChangePanelButton(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
