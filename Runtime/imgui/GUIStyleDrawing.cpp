/*
 * Paints a style in a rect: one interaction state is chosen, then the background is drawn, then
 * any composition, cursor or selection, and the content last. DrawForControl works out the
 * interaction flags from the shared GUI state and hands them to Draw, leaving the mouse-used flag
 * and the tooltips behind in that state. DrawWithTextSelection gets its flags from the caller
 * instead and does its own rounding.
 */
#include "Runtime/imgui/GUIContent.h"
#include "Runtime/imgui/GUIDrawing.h"
#include "Runtime/imgui/GUIMaterials.h"
#include "Runtime/imgui/GUIState.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/imgui/GUITexture.h"
#include "Runtime/textures/BuiltinTextures.h"

#include <cmath>
#include <string>

namespace
{
float Snap(float value)
{
    // Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where std::round would
    // give -3.
    return std::floor(value + 0.5f);
}

// Left and top edges inside, right and bottom outside.
bool Contains(const Rectf& rect, float x, float y)
{
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

std::u16string TextOf(const UTF16String& text)
{
    // The empty literal replaces a null character pointer; the length must then be 0, as it is
    // passed on unchanged.
    return std::u16string(text.GetCharacters() != nullptr ? text.GetCharacters() : u"",
                          static_cast<size_t>(text.GetLength()));
}
} // namespace

void GUIStyle::Draw(GUIState& state, const Rectf& rect, const GUIContent& content, bool isHover,
                    bool isActive, bool on, bool hasKeyboardFocus) const
{
    const float width = m_FixedWidth != 0.0f ? m_FixedWidth : rect.width;
    const float height = m_FixedHeight != 0.0f ? m_FixedHeight : rect.height;
    const float left = Snap(rect.x);
    const float top = Snap(rect.y);
    // The far edges are rounded, not the size, so neighbours that share an edge still meet. With x
    // 0.4 and width 10.3 the edges are 0 and 11, giving a width of 11.
    const float right = Snap(rect.x + width);
    const float bottom = Snap(rect.y + height);
    const Rectf& visible = state.clip.GetVisibleRect();
    // A rect that just touches the visible edge is still drawn, and so is one off to the side,
    // since x is not tested.
    if (bottom < visible.y || top > visible.y + visible.height)
        return;
    const Rectf snapped(left, top, right - left, bottom - top);
    const GUIStyleState& chosen =
        ChooseState(state, isHover && state.global->hoverAllowed, isActive, on, hasKeyboardFocus);
    DrawGUIBackground(*this, state, snapped, chosen);
    DrawGUIContent(*this, state, snapped, content, chosen);
}

void GUIStyle::DrawForControl(GUIState& state, const Rectf& rect, const GUIContent& content,
                              int32_t controlID, bool on) const
{
    const InputEvent& event = state.GetEvent();
    const int32_t hotControl = state.global->hotControl;
    // Uses the rect as passed in; a fixed width or height changes what Draw paints but not this
    // hit area.
    const bool mouseOver = Contains(rect, event.mousePositionX, event.mousePositionY);
    const bool mouseInClip = state.GetMouseInClip() != 0;
    bool isHover = false;
    if (mouseOver && mouseInClip)
    {
        isHover = hotControl == controlID || hotControl == 0;
        // Set even when another control owns the mouse and isHover stays false.
        state.mouseUsed = 1;
    }
    const bool enabled = state.enabled != 0;
    // Moving off the rect while pressed drops the active look, though the control keeps the mouse;
    // moving back restores it.
    const bool isActive = hotControl == controlID && enabled && mouseOver;
    const bool hasKeyboardFocus =
        state.keyboardControl == controlID && enabled && state.hasKeyboardFocus != 0;
    Draw(state, rect, content, isHover, isActive, on, hasKeyboardFocus);
    // An empty tooltip leaves what an earlier control recorded.
    if (content.tooltip.GetLength() == 0)
        return;
    // The owner of the mouse records its tooltip even with the mouse elsewhere. A control drawn
    // later overwrites the text.
    if (hotControl == controlID || (mouseOver && mouseInClip) || isActive)
        state.mouseTooltip = TextOf(content.tooltip);
    if (hasKeyboardFocus)
        state.keyboardTooltip = TextOf(content.tooltip);
}

void GUIStyle::DrawCursor(GUIState& state, const Rectf& rect, const GUIContent& content, int32_t position,
                          const ColorRGBA& cursorColor) const
{
    if (state.enabled == 0)
        return;
    const Vector2f cursor = GetCursorPixelPosition(rect, content, position);
    const ColorRGBA color(cursorColor.r * state.color.r, cursorColor.g * state.color.g,
                          cursorColor.b * state.color.b, cursorColor.a * state.color.a);
    // GetCursorPixelPosition adds the clip offset, so it is taken off again here; the content
    // offset stays in.
    DrawGUITexture(Rectf(cursor.x - m_ClipOffset.x, cursor.y - m_ClipOffset.y, 1.0f, GetLineHeight()),
                   GetWhiteTexture(), ColorRGBA32(color), GetGUIClipMaterial());
}

void GUIStyle::DrawWithTextSelection(GUIState& state, const Rectf& rect, const GUIContent& content,
                                     bool isHover, bool isActive, bool on, bool hasKeyboardFocus,
                                     bool drawSelectionAsComposition, int32_t firstSelectedCharacter,
                                     int32_t lastSelectedCharacter, const ColorRGBA& cursorColor,
                                     const ColorRGBA& selectionColor) const
{
    const float width = m_FixedWidth != 0.0f ? m_FixedWidth : rect.width;
    const float height = m_FixedHeight != 0.0f ? m_FixedHeight : rect.height;
    // Position and size are rounded separately here, unlike in Draw: x 0.4 and width 10.3 give a
    // width of 10.
    const Rectf snapped(Snap(rect.x), Snap(rect.y), Snap(width), Snap(height));
    const GUIStyleState& chosen = ChooseState(state, isHover, isActive, on, hasKeyboardFocus);
    DrawGUIBackground(*this, state, snapped, chosen);
    if (hasKeyboardFocus)
    {
        if (drawSelectionAsComposition)
        {
            DrawGUICompositionUnderline(*this, state, snapped, content, firstSelectedCharacter,
                                        lastSelectedCharacter, chosen);
            // The same index at both ends makes the selection empty, leaving the cursor at the
            // composition's end.
            DrawGUITextCursorAndSelection(*this, state, snapped, content, lastSelectedCharacter,
                                          lastSelectedCharacter, cursorColor, selectionColor);
        }
        else
            DrawGUITextCursorAndSelection(*this, state, snapped, content, firstSelectedCharacter,
                                          lastSelectedCharacter, cursorColor, selectionColor);
    }
    // Drawn last so that the text lies over the selection.
    DrawGUIContent(*this, state, snapped, content, chosen);
}
