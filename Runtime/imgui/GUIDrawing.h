#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Rect.h"

#include <cstdint>

class GUIState;
class GUIStyle;
class Texture;
struct GUIContent;
struct GUIStyleState;
struct GeneratedTextMesh;

// The GUI's drawing during the repaint event: backgrounds, content images and text meshes, text cursors,
// selections and composition underlines, all cut to the current GUI clip rect through the clip texture.
// Main thread only.

// The tints of the GUI state, alpha halved while the GUI is disabled: colour x background colour, and colour
// x content colour.
ColorRGBA GetGUIBackgroundTint(const GUIState& state);
ColorRGBA GetGUIContentTint(const GUIState& state);

// The texture over the rect through the GUI clip material, the colour clamped to bytes, with nine-slice
// borders in pixels.
void DrawGUIImage(const Rectf& rect, Texture* texture, const ColorRGBA& color, int32_t leftBorder,
                  int32_t rightBorder, int32_t topBorder, int32_t bottomBorder);
// Clip rect: the visible rect; the state's background (when it resolves) over the rect grown by the
// style's overflow, with the style's border, in the background tint.
void DrawGUIBackground(const GUIStyle& style, const GUIState& state, const Rectf& rect,
                       const GUIStyleState& styleState);
// The content's text, then its image, laid out in the rect's content rect; a clipping style whose content
// overflows cuts it to its content rect (moved by the content and clip offsets) within the visible rect,
// and draws nothing when nothing of it is visible.
void DrawGUIContent(const GUIStyle& style, const GUIState& state, const Rectf& rect,
                    const GUIContent& content, const GUIStyleState& styleState);
// The generator's text mesh in its vertex colours through the GUI text material with the font's texture,
// placed at the generator's offset in the text rect.
void DrawGUIText(const GUIStyle& style, const Rectf& textRect, GeneratedTextMesh& generator);
// With first = last a one-unit cursor at first, else the selection from first to last (one quad on one
// line, else the first line's rest, the whole lines between and the last line's start); nothing while the GUI
// is disabled.
void DrawGUITextCursorAndSelection(const GUIStyle& style, const GUIState& state, const Rectf& rect,
                                   const GUIContent& content, int32_t first, int32_t last,
                                   const ColorRGBA& cursorColor, const ColorRGBA& selectionColor);
// A line under each text line from first to last in the state's text colour; nothing while the GUI is
// disabled.
void DrawGUICompositionUnderline(const GUIStyle& style, const GUIState& state, const Rectf& rect,
                                 const GUIContent& content, int32_t first, int32_t last,
                                 const GUIStyleState& styleState);
