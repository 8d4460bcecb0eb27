/*
 * Implements the script-side rectangle on four stored floats: a minimum corner and a size. The
 * maximum edges and the centre are not stored but derived from these on demand, so a change to x
 * or y shifts them too. Point and overlap tests use the same derived edges, while comparison,
 * hashing and text work on the four stored fields.
 */
#include "script_api/math/Rect.h"

#include "script_api/format/NumberFormatting.h"
#include "script_api/math/ValueRules.h"

#include <array>

namespace OxlenEngine
{
void Rect::Construct(float inX, float inY, float inWidth, float inHeight)
{
    x = inX;
    y = inY;
    width = inWidth;
    height = inHeight;
}

Rect Rect::MinMaxRect(float xmin, float ymin, float xmax, float ymax)
{
    return {xmin, ymin, xmax - xmin, ymax - ymin};
}

float Rect::get_x() const
{
    return x;
}

void Rect::set_x(float value)
{
    x = value;
}

float Rect::get_y() const
{
    return y;
}

void Rect::set_y(float value)
{
    y = value;
}

Vector2 Rect::get_position() const
{
    return {x, y};
}

// Halving the signed size also works for negative sizes: x = 4 with width = -2 gives a centre x of
// 3.
Vector2 Rect::get_center() const
{
    return {x + width * 0.5f, y + height * 0.5f};
}

Vector2 Rect::get_min() const
{
    return {x, y};
}

Vector2 Rect::get_max() const
{
    return {x + width, y + height};
}

float Rect::get_width() const
{
    return width;
}

void Rect::set_width(float value)
{
    width = value;
}

float Rect::get_height() const
{
    return height;
}

void Rect::set_height(float value)
{
    height = value;
}

Vector2 Rect::get_size() const
{
    return {width, height};
}

float Rect::get_xMin() const
{
    return x;
}

float Rect::get_yMin() const
{
    return y;
}

float Rect::get_xMax() const
{
    return x + width;
}

// Moves the maximum edge by resizing and leaves x alone, unlike set_x, which shifts the whole
// rectangle. With x = 2, setting 10 gives width 8; a value below x gives a negative width.
void Rect::set_xMax(float value)
{
    width = value - x;
}

float Rect::get_yMax() const
{
    return y + height;
}

void Rect::set_yMax(float value)
{
    height = value - y;
}

// With a zero or negative width or height no point can pass, because the lower bound is then not
// below the upper one.
bool Rect::ContainsVector2(Vector2 point) const
{
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

bool Rect::ContainsVector3(Vector3 point) const
{
    return ContainsVector2({point.x, point.y});
}

bool Rect::Overlaps(Rect other) const
{
    return other.x + other.width > x && other.x < x + width && other.y + other.height > y &&
           other.y < y + height;
}

bool Rect::op_Inequality(Rect lhs, Rect rhs)
{
    return lhs.x != rhs.x || lhs.y != rhs.y || lhs.width != rhs.width || lhs.height != rhs.height;
}

bool Rect::op_Equality(Rect lhs, Rect rhs)
{
    return lhs.x == rhs.x && lhs.y == rhs.y && lhs.width == rhs.width && lhs.height == rhs.height;
}

ScriptingString* Rect::ToString() const
{
    const std::array<FormatArgument, 4> fields = {x, y, width, height};
    return NewScriptString(FormatComposite("(x:{0}, y:{1}, width:{2}, height:{3})", fields));
}

// The order is x, width, y, height, not field order, and it matters because CombineHashes shifts
// each position differently.
int32_t Rect::GetHashCode() const
{
    return CombineHashes(FloatBits(x), FloatBits(width), FloatBits(y), FloatBits(height));
}

// Unlike op_Equality, two NaN fields count as equal here.
bool Rect::Equals(ScriptingObject* other) const
{
    Rect value;
    return UnboxExactly(other, value) && FloatEquals(x, value.x) && FloatEquals(y, value.y) &&
           FloatEquals(width, value.width) && FloatEquals(height, value.height);
}
} // namespace OxlenEngine
