/*
 * Picks which of a style's states is drawn for one control, from the interaction flags and the
 * GUI's enabled field. The on and off sides share one precedence, held in Candidate, and differ in
 * their fallback: the off side falls back to m_Normal at once, the on side tries m_OnNormal first.
 */
#include "Runtime/imgui/GUIStyle.h"

#include "Runtime/imgui/GUIState.h"
#include "Runtime/textures/Texture2D.h"

namespace
{
// A state takes part only when its background texture resolves.
bool IsUsable(const GUIStyleState* state)
{
    return state != nullptr && static_cast<Texture2D*>(state->m_Background) != nullptr;
}

// The candidate among one side's hover, focused and active states (the normal or on states).
const GUIStyleState* Candidate(const GUIStyleState& hover, const GUIStyleState& focused,
                               const GUIStyleState& active, bool isHover, bool isActive,
                               bool hasKeyboardFocus)
{
    const GUIStyleState* candidate = isHover && IsUsable(&hover) ? &hover : nullptr;
    // Focus replaces the hover choice, and without a usable focused state it takes the hover state
    // even when the mouse is elsewhere. Active, which also needs the mouse over the control, comes
    // last and wins.
    if (hasKeyboardFocus)
    {
        if (IsUsable(&focused))
            candidate = &focused;
        else if (IsUsable(&hover))
            candidate = &hover;
    }
    if (isHover && isActive && IsUsable(&active))
        candidate = &active;
    return candidate;
}
} // namespace

const GUIStyleState& GUIStyle::ChooseState(const GUIState& state, bool isHover, bool isActive, bool on,
                                           bool hasKeyboardFocus) const
{
    const bool disabled = state.enabled == 0;
    if (!on)
    {
        const GUIStyleState* candidate =
            Candidate(m_Hover, m_Focused, m_Active, isHover, isActive, hasKeyboardFocus);
        return disabled || !IsUsable(candidate) ? m_Normal : *candidate;
    }
    const GUIStyleState* candidate =
        Candidate(m_OnHover, m_OnFocused, m_OnActive, isHover, isActive, hasKeyboardFocus);
    if (disabled || !IsUsable(candidate))
        candidate = &m_OnNormal;
    return IsUsable(candidate) ? *candidate : m_Normal;
}
