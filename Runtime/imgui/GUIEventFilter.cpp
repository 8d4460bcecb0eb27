/*
 * Decides which event type a control gets to see, turning events not meant for it into kGUIIgnore.
 * Both entry points share TypeWithoutHotControl, but GetEventTypeForControl uses it only while no
 * control is hot.
 */
#include "Runtime/imgui/GUIEventFilter.h"

#include "Runtime/imgui/GUIState.h"

namespace
{
int32_t TypeWithoutHotControl(const GUIState& state, int32_t type)
{
    if (state.enabled == 0)
        return type == kGUIRepaint || type == kGUILayout || type == kGUIUsed ? type : kGUIIgnore;
    if (state.GetMouseInClip() != 0 || type > 16)
        return type;
    // Outside the clip only these types are dropped; others, such as a drag, still pass.
    if (type == kGUIMouseDown || type == kGUIMouseUp || type == 9 || type == 10 || type == 16)
        return kGUIIgnore;
    return type;
}
} // namespace

int32_t GetEventTypeForControl(const GUIState& state, const InputEvent& event, int32_t controlID)
{
    const int32_t type = event.type;
    const int32_t hotControl = state.global->hotControl;
    if (hotControl == 0)
        return TypeWithoutHotControl(state, type);
    const bool mouseInClip = state.GetMouseInClip() != 0;
    // The range tests here and below depend on the numeric order of the event types. Key and
    // scroll events also reach the control with keyboard focus.
    if (type >= kGUIKeyDown && type <= kGUIScrollWheel)
    {
        if (state.enabled == 0)
            return kGUIIgnore;
        return mouseInClip || controlID == hotControl || controlID == state.keyboardControl ? type
                                                                                            : kGUIIgnore;
    }
    if (type >= kGUIMouseDown && type <= kGUIMouseDrag)
    {
        if (state.enabled == 0)
            return kGUIIgnore;
        return mouseInClip || controlID == hotControl ? type : kGUIIgnore;
    }
    return type;
}

int32_t GetFilteredEventType(const GUIState& state, const InputEvent& event)
{
    return TypeWithoutHotControl(state, event.type);
}
