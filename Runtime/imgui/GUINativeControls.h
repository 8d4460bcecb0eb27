#pragma once
#include "Runtime/foundation/math/Rect.h"

#include <cstdint>

class GUIState;
class GUIStyle;
struct GUIContent;

// The controls drawn and handled natively for the script side's GUI.

// The hint of a button's control ID.
constexpr int32_t kGUIButtonHint = 2001146706;

// Draws the content with the style on a repaint, and takes its tooltip while the mouse is over it inside the
// visible rect.
void DoNativeLabel(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style);
// True once for a press and release inside the rect, or space while it has keyboard focus; then changed is
// set. A press inside takes the mouse, a release gives it back.
bool DoNativeButton(GUIState& state, const Rectf& rect, const GUIContent& content, const GUIStyle& style);
// A button under the given ID whose click answers the negated value (every other event the value itself),
// drawn on while the value is set.
bool DoNativeToggle(GUIState& state, const Rectf& rect, bool value, const GUIContent& content,
                    const GUIStyle& style, int32_t controlID);
