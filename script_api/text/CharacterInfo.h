#pragma once
#include "script_api/math/Rect.h"
#include "script_api/math/Vector2.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// A font's style bits: 1 bold, 2 italic.
enum class FontStyle : int32_t
{
    Normal = 0,
    Bold = 1,
    Italic = 2,
    BoldAndItalic = 3,
};

// One glyph of a font as scripts see it: the character code, its texture rectangle (uv), its rectangle
// relative to the pen (vert), its advance, the size and style it was rendered at, whether its texture
// rectangle is stored rotated, and the font's ascent (filled by the engine, never read back). Every accessor
// converting a float to an int truncates toward zero; a setter reads the corner or edge it keeps before it
// changes a field.
struct CharacterInfo
{
    int32_t index;
    Rect uv;
    Rect vert;
    float width;
    int32_t size;
    int32_t style;
    bool flipped;
    int32_t ascent;

    int32_t get_advance() const;
    void set_advance(int32_t value);
    int32_t get_glyphPixelWidth() const;
    void set_glyphPixelWidth(int32_t value);
    int32_t get_glyphPixelHeight() const;
    void set_glyphPixelHeight(int32_t value);
    int32_t get_leftBearing() const;
    void set_leftBearing(int32_t value);
    int32_t get_minY() const;
    void set_minY(int32_t value);
    int32_t get_maxY() const;
    void set_maxY(int32_t value);
    int32_t get_minX() const;
    void set_minX(int32_t value);
    int32_t get_maxX() const;
    void set_maxX(int32_t value);

    Vector2 get_uvBottomLeftRaw() const;
    void set_uvBottomLeftRaw(Vector2 value);
    Vector2 get_uvBottomRightRaw() const;
    void set_uvBottomRightRaw(Vector2 value);
    Vector2 get_uvTopRightRaw() const;
    void set_uvTopRightRaw(Vector2 value);
    Vector2 get_uvTopLeftRaw() const;
    void set_uvTopLeftRaw(Vector2 value);

    Vector2 get_uvBottomLeft() const;
    void set_uvBottomLeft(Vector2 value);
    // The flipped record's top left corner.
    Vector2 get_uvBottomRight() const;
    void set_uvBottomRight(Vector2 value);
    Vector2 get_uvTopRight() const;
    void set_uvTopRight(Vector2 value);
    // The flipped record's bottom right corner.
    Vector2 get_uvTopLeft() const;
    void set_uvTopLeft(Vector2 value);
};

void RegisterCharacterInfo(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
