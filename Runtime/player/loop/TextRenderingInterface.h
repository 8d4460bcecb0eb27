#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector2.h"

#include <cstdint>

// A laid-out text of the text library's cache; callers below that library hold it only for the frame.
struct GeneratedTextMesh;

// The text library's module as the player's clean-up and the immediate-mode GUI reach it
// (GetTextRenderingModule; null while the module is absent). Fonts are named by instance ID (0: the
// built-in font).
class ITextRendering
{
public:
    virtual ~ITextRendering() = default;

    // The cached layout of the text with these settings (anchor 0-8, 9 for any; alignment 3 follows the
    // anchor); null only without any font.
    virtual GeneratedTextMesh* GetGeneratedTextMesh(const char16_t* text, int32_t length, int32_t font,
                                                    int32_t anchor, int32_t alignment, bool richText,
                                                    bool pixelCorrect, ColorRGBA32 color, int32_t fontSize,
                                                    float wrapWidth, float tabSize, float lineSpacing,
                                                    float scale, int32_t fontStyle) = 0;
    virtual Vector2f GetCursorPosition(const GeneratedTextMesh& entry, const Rectf& rect, int32_t index) = 0;
    virtual int32_t GetCursorIndexAtPosition(const GeneratedTextMesh& entry, const Rectf& rect,
                                             const Vector2f& point) = 0;
    virtual void ClearTextMeshCache() = 0;
    // How many characters of the text at the size and style fit into the width; -1 when one has no glyph.
    virtual int32_t CountCharactersWithinWidth(int32_t font, const char16_t* text, int32_t length,
                                               int32_t size, int32_t style, float width) = 0;

    // What the GUI reads of a layout: its extents, its mesh's instance ID and its offset in a rectangle.
    virtual Rectf GetExtents(const GeneratedTextMesh& entry) = 0;
    virtual int32_t GetMesh(const GeneratedTextMesh& entry) = 0;
    virtual Vector2f GetAnchorOffset(const GeneratedTextMesh& entry, const Rectf& rect) = 0;
    // What the GUI reads of a font (0 for a font that does not resolve): its line spacing, own size and
    // texture's instance ID.
    virtual float GetFontLineSpacing(int32_t font) = 0;
    virtual int32_t GetFontSize(int32_t font) = 0;
    virtual int32_t GetFontTexture(int32_t font) = 0;
};
