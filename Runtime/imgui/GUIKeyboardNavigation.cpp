/*
 * Picks the control that takes keyboard focus from the scan results which
 * GUIState::AdvanceKeyboardScan left in each object state; it changes nothing itself, so the
 * caller has to store the answer.
 */
#include "Runtime/imgui/GUIKeyboardNavigation.h"

#include "Runtime/imgui/GUIState.h"

int32_t GetNextKeyboardControl(ObjectGUIState* const* states, size_t count, bool forward)
{
    if (count == 0)
        return 0;
    size_t focused = count;
    for (size_t index = 0; index < count; ++index)
        if (states[index] != nullptr && states[index]->hasKeyboardControl)
        {
            focused = index;
            break;
        }
    if (focused != count)
    {
        const int32_t neighbour =
            forward ? states[focused]->nextKeyboardControl : states[focused]->previousKeyboardControl;
        // -1 means the scan met no focusable control on that side, so the search goes on.
        if (neighbour != -1)
            return neighbour;
    }
    // The walk visits every state once, starting after (before) the focused one, or at the front (back).
    size_t index = forward ? (focused == count ? 0 : (focused + 1) % count)
                           : (focused == count ? count - 1 : (focused + count - 1) % count);
    // With the focused state at index 2 of 3, forward tries 0, 1 and then 2 itself, so a lone
    // state wraps round to its own first control.
    for (size_t step = 0; step < count; ++step)
    {
        if (const ObjectGUIState* state = states[index])
        {
            const int32_t control = forward ? state->firstKeyboardControl : state->lastKeyboardControl;
            if (control != -1)
                return control;
        }
        index = forward ? (index + 1) % count : (index + count - 1) % count;
    }
    return 0;
}
