/*
 * Implements the float colour and the byte colour, the conversions between them, and their
 * arithmetic and text. Equality and hashing of the float colour go through Vector4, so alpha
 * counts like the other channels. Arithmetic does not clamp, so sums and products can leave the
 * range 0 to 1; the range is cut off on conversion to bytes.
 */
#include "script_api/math/Color.h"

#include "script_api/format/NumberFormatting.h"
#include "script_api/math/Mathf.h"
#include "script_api/math/ValueRules.h"
#include "script_api/math/Vector4.h"

#include <array>
#include <cmath>

namespace OxlenEngine
{
namespace
{
// The range checks come before the cast because converting NaN or an out-of-range float to uint8_t
// is undefined in C++. Truncation makes 0.5 into 127, since 0.5 x 255 is 127.5.
uint8_t ChannelToByte(float channel)
{
    if (std::isnan(channel) || channel < 0.0f)
        return 0;
    if (channel > 1.0f)
        return 255;
    return static_cast<uint8_t>(channel * 255.0f);
}
} // namespace

void Color::Construct(float inR, float inG, float inB, float inA)
{
    r = inR;
    g = inG;
    b = inB;
    a = inA;
}

void Color::ConstructRGB(float inR, float inG, float inB)
{
    Construct(inR, inG, inB, 1.0f);
}

Color Color::get_red()
{
    return {1.0f, 0.0f, 0.0f, 1.0f};
}

Color Color::get_blue()
{
    return {0.0f, 0.0f, 1.0f, 1.0f};
}

Color Color::get_white()
{
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

Color Color::get_black()
{
    return {0.0f, 0.0f, 0.0f, 1.0f};
}

Color Color::get_yellow()
{
    // Not pure (1, 1, 0): green is a little below 1 and blue a little above 0.
    return {1.0f, 0.921568632f, 0.0156862754f, 1.0f};
}

Color Color::get_gray()
{
    return {0.5f, 0.5f, 0.5f, 1.0f};
}

Color Color::get_clear()
{
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

Color Color::Lerp(Color a, Color b, float t)
{
    // Without the clamp, t outside [0, 1] would extrapolate past a or b.
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Color::op_Addition(Color a, Color b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

Color Color::op_MultiplyColors(Color a, Color b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color Color::op_MultiplyColorScalar(Color a, float b)
{
    return {a.r * b, a.g * b, a.b * b, a.a * b};
}

bool Color::op_Equality(Color lhs, Color rhs)
{
    return Vector4::op_Equality(Vector4::op_ImplicitFromColor(lhs), Vector4::op_ImplicitFromColor(rhs));
}

Color Color::op_ImplicitFromColor32(Color32 c)
{
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

ScriptingString* Color::ToString() const
{
    const std::array<FormatArgument, 4> channels = {r, g, b, a};
    return NewScriptString(FormatComposite("RGBA({0}, {1}, {2}, {3})", channels));
}

int32_t Color::GetHashCode() const
{
    return Vector4::op_ImplicitFromColor(*this).GetHashCode();
}

// Compares the channels one by one with FloatEquals, without the tolerance that op_Equality gets
// from Vector4, and is false for an object that is not a boxed Color.
bool Color::Equals(ScriptingObject* other) const
{
    Color value;
    return UnboxExactly(other, value) && FloatEquals(r, value.r) && FloatEquals(g, value.g) &&
           FloatEquals(b, value.b) && FloatEquals(a, value.a);
}

void Color32::Construct(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA)
{
    r = inR;
    g = inG;
    b = inB;
    a = inA;
}

Color32 Color32::op_ImplicitFromColor(Color c)
{
    return {ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b), ChannelToByte(c.a)};
}

ScriptingString* Color32::ToString() const
{
    const std::array<FormatArgument, 4> channels = {FormatInteger32{r}, FormatInteger32{g},
                                                    FormatInteger32{b}, FormatInteger32{a}};
    return NewScriptString(FormatComposite("RGBA({0}, {1}, {2}, {3})", channels));
}
} // namespace OxlenEngine
