/*
 * Draws labels, buttons and toggles on a repaint and handles their input on other events. Buttons
 * and toggles share HandleClick, which tracks a press through the global hot control, so a click
 * spans several calls with the same control ID. The caller keeps a toggle's value; nothing here
 * stores it.
 */
#include "Runtime/imgui/GUINativeControls.h"

#include "Runtime/imgui/GUIContent.h"
#include "Runtime/imgui/GUIEventFilter.h"
#include "Runtime/imgui/GUIState.h"
#include "Runtime/imgui/GUIStyle.h"

#include <string>

namespace
{
constexpr uint16_t kSpaceCharacter = 32;

bool MouseInRect(const InputEvent& event, const Rectf& rect)
{
    // The right and bottom edges are outside: x 10 with width 20 takes 10 up to but not including
    // 30, so adjoining rects never both claim the mouse.
    const float x = event.mousePositionX;
    const float y = event.mousePositionY;
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

// The button's event handling: whether the event clicked the control.
bool HandleClick(GUIState& state, const Rectf& rect, int32_t controlID)
{
    InputEvent& event = state.GetEvent();
    int32_t& hotControl = state.global->hotControl;
    // The filtered type decides what this control may react to, while a use is written to the
    // event itself, for everyone after it.
    switch (GetEventTypeForControl(state, event, controlID))
    {
    case kGUIMouseDown:
        if (MouseInRect(event, rect))
        {
            hotControl = controlID;
            event.type = kGUIUsed;
        }
        return false;
    case kGUIMouseUp:
        if (hotControl != controlID)
            return false;
        // A release gives the mouse back wherever it happens, but only one inside the rect counts
        // as a click; dragging off the button first cancels it.
        hotControl = 0;
        event.type = kGUIUsed;
        if (!MouseInRect(event, rect))
            return false;
        state.changed = 1;
        return true;
    case kGUIMouseDrag:
        if (hotControl == controlID)
            event.type = kGUIUsed;
        return false;
    case kGUIKeyDown:
        if (event.character != kSpaceCharacter || state.keyboardControl != controlID)
            return false;
        event.type = kGUIUsed;
        state.changed = 1;
        return true;
    default:
        return false;
    }
}

bool IsRepaint(GUIState& state, int32_t controlID)
{
    return GetEventTypeForControl(state, state.GetEvent(), controlID) == kGUIRepaint;
}
} // namespace

void DoNativeLabel(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style)
{
    const InputEvent& event = state.GetEvent();
    // A label has no control ID, so the event's own type is tested, without the filter.
    if (event.type != kGUIRepaint)
        return;
    style.Draw(state, rect, content, false, false, false, false);
    // The second test keeps a part of the label that is clipped away from showing a tooltip.
    if (content.tooltip.GetLength() > 0 && MouseInRect(event, rect) &&
        MouseInRect(event, state.clip.GetVisibleRect()))
        state.mouseTooltip =
            std::u16string(content.tooltip.GetCharacters(), static_cast<size_t>(content.tooltip.GetLength()));
}

bool DoNativeButton(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style)
{
    // Taken for every kind of event, before any branch, so that the controls ask for their IDs in
    // the same order in each pass.
    const int32_t controlID = state.GetControlID(kGUIButtonHint, kGUIFocusNative, rect);
    if (IsRepaint(state, controlID))
    {
        style.DrawForControl(state, rect, content, controlID, false);
        return false;
    }
    return HandleClick(state, rect, controlID);
}

bool DoNativeToggle(GUIState& state, const Rectf& rect, bool value, const GUIContent& content,
                    const GUIStyle& style, int32_t controlID)
{
    if (IsRepaint(state, controlID))
    {
        style.DrawForControl(state, rect, content, controlID, value);
        return value;
    }
    return HandleClick(state, rect, controlID) ? !value : value;
}
