/*
 * Computes a glyph's integer metrics and texture corners from the rectangles and floats stored in
 * the record, and writes them back through the same fields. Nothing is cached, so setters that
 * share a rectangle affect each other's getters, and each one chooses which edge stays put. The
 * raw corner accessors work on the texture rectangle as stored; the others go through them and
 * swap two corners when the record is flipped. The registration at the end makes fields and
 * accessors visible to scripts by name.
 */
#include "script_api/text/CharacterInfo.h"

#include "Platform/script_runtime/ObsoleteAttribute.h"
#include "Platform/script_runtime/Registration.h"

namespace OxlenEngine
{
namespace
{
// Drops the fraction instead of rounding down: 7.9 gives 7 and -7.9 gives -7. The value must fit
// an int32_t, as the cast is undefined otherwise.
int32_t Truncated(float value)
{
    return static_cast<int32_t>(value);
}

Vector2 Point(float x, float y)
{
    return Vector2{x, y};
}
} // namespace

int32_t CharacterInfo::get_advance() const
{
    return Truncated(width);
}

void CharacterInfo::set_advance(int32_t value)
{
    width = static_cast<float>(value);
}

int32_t CharacterInfo::get_glyphPixelWidth() const
{
    return Truncated(vert.width);
}

void CharacterInfo::set_glyphPixelWidth(int32_t value)
{
    vert.width = static_cast<float>(value);
}

// The vertical rectangle starts at the glyph's top edge and its height runs downwards as a
// negative number, so -12 reads as 12.
int32_t CharacterInfo::get_glyphPixelHeight() const
{
    return Truncated(-vert.height);
}

// Keeps the bottom edge and moves the top. With y 10 and height -12 the bottom is -2; a new height
// of 15 stores -15 and moves y to 13, leaving the bottom at -2.
void CharacterInfo::set_glyphPixelHeight(int32_t value)
{
    const float old = vert.height;
    vert.height = -static_cast<float>(value);
    vert.y += old - vert.height;
}

int32_t CharacterInfo::get_leftBearing() const
{
    return Truncated(vert.x);
}

// Shifts the whole glyph, width unchanged, whereas set_minX moves only the left edge.
void CharacterInfo::set_leftBearing(int32_t value)
{
    vert.x = static_cast<float>(value);
}

// The sum is truncated before the ascent is added: ascent 14, y -3.5 and height -12 give 14 - 15 =
// -1.
int32_t CharacterInfo::get_minY() const
{
    return ascent + Truncated(vert.y + vert.height);
}

// Only the height changes, so the top edge stays. With ascent 14 and y -3, a value of -1 stores
// height -12.
void CharacterInfo::set_minY(int32_t value)
{
    vert.height = static_cast<float>(value - ascent) - vert.y;
}

int32_t CharacterInfo::get_maxY() const
{
    return ascent + Truncated(vert.y);
}

// Moves the top edge and makes up for it in the height. With ascent 14, y -3 and height -12, a
// value of 13 gives y -1 and height -14, the bottom staying at -15.
void CharacterInfo::set_maxY(int32_t value)
{
    const float old = vert.y;
    vert.y = static_cast<float>(value - ascent);
    vert.height += old - vert.y;
}

int32_t CharacterInfo::get_minX() const
{
    return Truncated(vert.x);
}

// The right edge stays: x 1 and width 8 become x 3 and width 6 for a value of 3.
void CharacterInfo::set_minX(int32_t value)
{
    const float old = vert.x;
    vert.x = static_cast<float>(value);
    vert.width += old - vert.x;
}

// Truncates the sum, not its parts: x 0.6 and width 7.6 give 8, not 7.
int32_t CharacterInfo::get_maxX() const
{
    return Truncated(vert.x + vert.width);
}

// The left edge stays; a value left of it stores a negative width.
void CharacterInfo::set_maxX(int32_t value)
{
    vert.width = static_cast<float>(value) - vert.x;
}

Vector2 CharacterInfo::get_uvBottomLeftRaw() const
{
    return Point(uv.x, uv.y);
}

void CharacterInfo::set_uvBottomLeftRaw(Vector2 value)
{
    // The opposite corner has to be read before x and y change, as it is computed from them. From
    // (0.25, 0.5) sized 0.5 x 0.25, the corner (0.5, 0.25) gives the size 0.25 x 0.5.
    const Vector2 topRight = get_uvTopRightRaw();
    uv.x = value.x;
    uv.y = value.y;
    uv.width = topRight.x - uv.x;
    uv.height = topRight.y - uv.y;
}

Vector2 CharacterInfo::get_uvBottomRightRaw() const
{
    return Point(uv.x + uv.width, uv.y);
}

// Keeps the left and top edges; the top is saved first because y moves.
void CharacterInfo::set_uvBottomRightRaw(Vector2 value)
{
    const float top = uv.y + uv.height;
    uv.width = value.x - uv.x;
    uv.y = value.y;
    uv.height = top - uv.y;
}

Vector2 CharacterInfo::get_uvTopRightRaw() const
{
    return Point(uv.x + uv.width, uv.y + uv.height);
}

// Only the size changes, so the bottom left corner stays without being saved.
void CharacterInfo::set_uvTopRightRaw(Vector2 value)
{
    uv.width = value.x - uv.x;
    uv.height = value.y - uv.y;
}

Vector2 CharacterInfo::get_uvTopLeftRaw() const
{
    return Point(uv.x, uv.y + uv.height);
}

// Keeps the bottom and right edges; the right one is saved before x moves.
void CharacterInfo::set_uvTopLeftRaw(Vector2 value)
{
    const float right = uv.x + uv.width;
    uv.x = value.x;
    uv.height = value.y - uv.y;
    uv.width = right - uv.x;
}

// The bottom left and top right corners are the same in both orientations, so they need no look at
// the flipped flag.
Vector2 CharacterInfo::get_uvBottomLeft() const
{
    return get_uvBottomLeftRaw();
}

void CharacterInfo::set_uvBottomLeft(Vector2 value)
{
    set_uvBottomLeftRaw(value);
}

Vector2 CharacterInfo::get_uvBottomRight() const
{
    return flipped ? get_uvTopLeftRaw() : get_uvBottomRightRaw();
}

// Makes the same choice as the getter, so a corner set here is the one read back. The flag has to
// be right before corners are set.
void CharacterInfo::set_uvBottomRight(Vector2 value)
{
    if (flipped)
        set_uvTopLeftRaw(value);
    else
        set_uvBottomRightRaw(value);
}

Vector2 CharacterInfo::get_uvTopRight() const
{
    return get_uvTopRightRaw();
}

void CharacterInfo::set_uvTopRight(Vector2 value)
{
    set_uvTopRightRaw(value);
}

Vector2 CharacterInfo::get_uvTopLeft() const
{
    return flipped ? get_uvBottomRightRaw() : get_uvTopLeftRaw();
}

void CharacterInfo::set_uvTopLeft(Vector2 value)
{
    if (flipped)
        set_uvBottomRightRaw(value);
    else
        set_uvTopLeftRaw(value);
}

// An attribute call applies to the field registered just before it, so each pair must stay
// together. The ascent is private to scripts although the struct leaves it open to C++ code.
void RegisterCharacterInfo(script_runtime::ImageBuilder& image)
{
    image.Enum<FontStyle>("OxlenEngine", "FontStyle");
    image.ValueType<CharacterInfo>("OxlenEngine", "CharacterInfo")
        .Field<&CharacterInfo::index>("index")
        .Field<&CharacterInfo::uv>("uv")
        .FieldAttributeObject(
            script_runtime::NewObsoleteAttribute("CharacterInfo.uv is deprecated. Use uvBottomLeft, "
                                                 "uvBottomRight, uvTopRight or uvTopLeft instead."))
        .Field<&CharacterInfo::vert>("vert")
        .FieldAttributeObject(script_runtime::NewObsoleteAttribute(
            "CharacterInfo.vert is deprecated. Use minX, maxX, minY, maxY instead."))
        .Field<&CharacterInfo::width>("width")
        .FieldAttributeObject(
            script_runtime::NewObsoleteAttribute("CharacterInfo.width is deprecated. Use advance instead."))
        .Field<&CharacterInfo::size>("size")
        .Field<&CharacterInfo::style>("style")
        .Field<&CharacterInfo::flipped>("flipped")
        .FieldAttributeObject(script_runtime::NewObsoleteAttribute(
            "CharacterInfo.flipped is deprecated. Use uvBottomLeft, uvBottomRight, uvTopRight or uvTopLeft "
            "instead, which will be correct regardless of orientation."))
        .Field<&CharacterInfo::ascent>("ascent", kFieldAttributePrivate)
        .Method<&CharacterInfo::get_advance>("get_advance")
        .Method<&CharacterInfo::set_advance>("set_advance")
        .Method<&CharacterInfo::get_glyphPixelWidth>("get_glyphPixelWidth")
        .Method<&CharacterInfo::set_glyphPixelWidth>("set_glyphPixelWidth")
        .Method<&CharacterInfo::get_glyphPixelHeight>("get_glyphPixelHeight")
        .Method<&CharacterInfo::set_glyphPixelHeight>("set_glyphPixelHeight")
        .Method<&CharacterInfo::get_leftBearing>("get_leftBearing")
        .Method<&CharacterInfo::set_leftBearing>("set_leftBearing")
        .Method<&CharacterInfo::get_minY>("get_minY")
        .Method<&CharacterInfo::set_minY>("set_minY")
        .Method<&CharacterInfo::get_maxY>("get_maxY")
        .Method<&CharacterInfo::set_maxY>("set_maxY")
        .Method<&CharacterInfo::get_minX>("get_minX")
        .Method<&CharacterInfo::set_minX>("set_minX")
        .Method<&CharacterInfo::get_maxX>("get_maxX")
        .Method<&CharacterInfo::set_maxX>("set_maxX")
        .Method<&CharacterInfo::get_uvBottomLeftRaw>("get_uvBottomLeftRaw")
        .Method<&CharacterInfo::set_uvBottomLeftRaw>("set_uvBottomLeftRaw")
        .Method<&CharacterInfo::get_uvBottomRightRaw>("get_uvBottomRightRaw")
        .Method<&CharacterInfo::set_uvBottomRightRaw>("set_uvBottomRightRaw")
        .Method<&CharacterInfo::get_uvTopRightRaw>("get_uvTopRightRaw")
        .Method<&CharacterInfo::set_uvTopRightRaw>("set_uvTopRightRaw")
        .Method<&CharacterInfo::get_uvTopLeftRaw>("get_uvTopLeftRaw")
        .Method<&CharacterInfo::set_uvTopLeftRaw>("set_uvTopLeftRaw")
        .Method<&CharacterInfo::get_uvBottomLeft>("get_uvBottomLeft")
        .Method<&CharacterInfo::set_uvBottomLeft>("set_uvBottomLeft")
        .Method<&CharacterInfo::get_uvBottomRight>("get_uvBottomRight")
        .Method<&CharacterInfo::set_uvBottomRight>("set_uvBottomRight")
        .Method<&CharacterInfo::get_uvTopRight>("get_uvTopRight")
        .Method<&CharacterInfo::set_uvTopRight>("set_uvTopRight")
        .Method<&CharacterInfo::get_uvTopLeft>("get_uvTopLeft")
        .Method<&CharacterInfo::set_uvTopLeft>("set_uvTopLeft");
}
} // namespace OxlenEngine
