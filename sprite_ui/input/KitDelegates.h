#pragma once
#include "script_api/delegates/Delegate.h"
#include "sprite_ui/input/KitDragDropParams.h"
#include "sprite_ui/input/PointerInfo.h"

namespace SpriteUI
{
struct IKeyFocusable;

// The kit's callback types over the script API's delegates: combining appends, removing takes out the last
// matching entry, invoking calls the entries in the order they were added.

// A control's input handler: sees, and may change, the record the control received.
struct PointerInputDelegate : OxlenEngine::Delegate
{
    void Invoke(POINTER_INFO& ptr);
};

// A control's value-changed notification, with the control.
struct ControlDelegate : OxlenEngine::Delegate
{
    void Invoke(IUIObject* control);
};

// A control's drag-and-drop handler.
struct DragDropDelegate : OxlenEngine::Delegate
{
    void Invoke(KitDragDropParams params);
};

// A text control's commit notification, with the control.
struct KeyboardCommitDelegate : OxlenEngine::Delegate
{
    void Invoke(IKeyFocusable* control);
};

void RegisterKitDelegates(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
