#pragma once
#include <cstddef>
#include <cstdint>

class ObjectGUIState;

// The control keyboard focus moves to on tab (forward) or shift-tab, over the object states of the behaviours
// front to back (null entries are passed over): from the state that met the keyboard control, its next
// (previous) focusable control; else the first (last) focusable control of the states after (before) it,
// cyclically, starting at the front (back) when none met it; 0 when no state has a focusable control.
int32_t GetNextKeyboardControl(ObjectGUIState* const* states, size_t count, bool forward);
