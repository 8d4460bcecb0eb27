#pragma once
#include <cstdint>

class GUIState;
struct InputEvent;

// The event type a control sees. While a control owns the mouse, input reaches only that control, the
// keyboard control (for keys and the scroll wheel) and controls under the mouse; without one, mouse presses
// and releases (and types 9, 10 and 16) outside the clip region are ignored; a disabled GUI sees only
// repaint, layout and used events. Ignored events read as type 11.
int32_t GetEventTypeForControl(const GUIState& state, const InputEvent& event, int32_t controlID);
// The same rule for the script's event type, which has no control: as if no control owned the mouse.
int32_t GetFilteredEventType(const GUIState& state, const InputEvent& event);
