#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"

#include <cstddef>
#include <cstdint>

struct ScriptingObject;
struct ScriptingString;

namespace OxlenEngine
{
struct Color32;

// A colour of four float channels, nominally 0 to 1 (not enforced).
struct Color
{
    float r;
    float g;
    float b;
    float a;

    void Construct(float inR, float inG, float inB, float inA);
    // Alpha 1.
    void ConstructRGB(float inR, float inG, float inB);
    static Color get_red();
    static Color get_blue();
    static Color get_white();
    static Color get_black();
    static Color get_yellow();
    static Color get_gray();
    static Color get_clear();
    // t clamped to [0, 1]; alpha included.
    static Color Lerp(Color a, Color b, float t);
    static Color op_Addition(Color a, Color b);
    static Color op_MultiplyColors(Color a, Color b);
    static Color op_MultiplyColorScalar(Color a, float b);
    // The channels compared as a Vector4.
    static bool op_Equality(Color lhs, Color rhs);
    // Each byte divided by 255.
    static Color op_ImplicitFromColor32(Color32 c);
    ScriptingString* ToString() const;
    int32_t GetHashCode() const;
    bool Equals(ScriptingObject* other) const;
};

// A colour of four bytes, r in the lowest byte of the 32-bit word.
struct Color32
{
    uint8_t r;
    uint8_t g;
    uint8_t b;
    uint8_t a;

    void Construct(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA);
    // Per channel: 0 below 0 (and for NaN), 255 above 1, else c x 255 truncated towards zero.
    static Color32 op_ImplicitFromColor(Color c);
    ScriptingString* ToString() const;
};

static_assert(sizeof(Color) == sizeof(ColorRGBA) && offsetof(Color, a) == offsetof(ColorRGBA, a));
static_assert(sizeof(Color32) == sizeof(ColorRGBA32) && offsetof(Color32, a) == offsetof(ColorRGBA32, a));
} // namespace OxlenEngine
