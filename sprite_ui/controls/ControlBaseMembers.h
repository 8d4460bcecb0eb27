#pragma once
#include "sprite_ui/controls/ControlSupport.h"
#include "sprite_ui/controls/DragDropHelper.h"
#include "sprite_ui/text/SpriteText.h"

#include <limits>

namespace SpriteUI
{
// The member logic both control bases (ControlBase, SpriteControlBase) share, written once over either: their
// fields have the same names, in records of their own.

// A new control's input and drag settings: input enabled, a helper without a host yet, every drop layer and
// the drag settings at their sentinels (the input manager's defaults, TakeDragDefaults).
template <typename Control> void ConstructInputSettings(Control& control)
{
    control.inputEnabled = true;
    control.dragHelper = DragDropHelper::Make(nullptr);
    control.dropMask = -1;
    control.dragOffset = std::numeric_limits<float>::quiet_NaN();
    control.dragEasing = -1;
    control.dragEasingDuration = -1.0f;
}

// At the control's wake its drag helper (made now when it has none) is hosted by the control.
template <typename Control> void HostDragHelper(Control& control)
{
    if (control.dragHelper == nullptr)
        control.dragHelper = DragDropHelper::Make(control.AsUIObject());
    control.dragHelper->host = control.AsUIObject();
}

// The control's text: on its text child, made as the setup says unless the text is empty; the child's text is
// kept (it may drop characters its font lacks) and the collider refitted when it counts the text.
template <typename Control>
void SetControlText(Control& control, ScriptingString* value, const TextChildSetup& setup)
{
    control.text = value;
    if (!Exists(control.textChild))
    {
        if (value != nullptr && value->length == 0)
            return;
        control.textChild = MakeTextChild(&control, control.AsUIObject(), setup);
        if (control.textChild == nullptr)
            return;
    }
    control.textChild->set_Text(value);
    control.text = control.textChild->get_Text();
    if (control.textInCollider)
        control.FitCollider();
}

// The control moves to another container (none for null): its child objects, as sendChildren sends them,
// leave the old one and join the new one.
template <typename Control, typename SendChildren>
void ChangeContainer(Control& control, IUIContainer* value, SendChildren sendChildren)
{
    if (control.container != nullptr)
        sendChildren(control.container, false);
    if (value != nullptr)
        sendChildren(value, true);
    control.container = value;
}
} // namespace SpriteUI
