/*
 * Converts between float and half-precision bits. Float to half looks up a base and a mantissa
 * shift by the float's exponent and joins them with the sign; half to float uses bit arithmetic
 * alone. The overload taking a table fills it on first use without a lock, so threads sharing such
 * a table must build it beforehand.
 */
#include "Runtime/foundation/math/HalfFloat.h"

#include <bit>

void BuildFloatToHalfTable(FloatToHalfTable& table)
{
    for (int i = 0; i < 256; ++i)
    {
        int e = i - 127;
        if (e < -24)
        {
            // Too small for a half: a shift of 24 clears the 23-bit mantissa and leaves a signed
            // zero.
            table.base[i] = 0;
            table.shift[i] = 24;
        }
        else if (e < -14)
        {
            // Denormal halves: the implicit one lands inside the mantissa.
            table.base[i] = static_cast<uint16_t>(0x0400 >> (-14 - e));
            // For 1.5 * 2^-15 the base is 0x200 and the shift 14, so the mantissa 0x400000 adds
            // 0x100, giving 0x300.
            table.shift[i] = static_cast<uint8_t>(-e - 1);
        }
        else if (e <= 15)
        {
            table.base[i] = static_cast<uint16_t>((e + 15) << 10);
            table.shift[i] = 13;
        }
        else if (i < 255)
        {
            // From 65536 up the result is infinity.
            table.base[i] = 0x7C00;
            table.shift[i] = 24;
        }
        else
        {
            // Infinities and NaNs keep their top mantissa bits.
            table.base[i] = 0x7C00;
            table.shift[i] = 13;
        }
    }
    table.built = 1;
}

uint16_t FloatToHalf(FloatToHalfTable& table, float value)
{
    if (table.built == 0)
        BuildFloatToHalfTable(table);
    uint32_t bits = std::bit_cast<uint32_t>(value);
    uint32_t exponent = (bits >> 23) & 0xFF;
    return static_cast<uint16_t>(table.base[exponent] | ((bits >> 16) & 0x8000) |
                                 ((bits & 0x7FFFFF) >> table.shift[exponent]));
}

uint16_t FloatToHalf(float value)
{
    // Built once, on first use; a function-local static makes that safe from any thread.
    static FloatToHalfTable table = []
    {
        FloatToHalfTable built{};
        BuildFloatToHalfTable(built);
        return built;
    }();
    return FloatToHalf(table, value);
}

float HalfToFloat(uint16_t half)
{
    const uint32_t sign = static_cast<uint32_t>(half & 0x8000u) << 16;
    uint32_t exponent = (half >> 10) & 0x1Fu;
    uint32_t mantissa = half & 0x3FFu;
    if (exponent == 0x1F)
        return std::bit_cast<float>(sign | 0x7F800000u | (mantissa << 13));
    if (exponent == 0)
    {
        if (mantissa == 0)
            return std::bit_cast<float>(sign);
        // A subnormal half: normalise it into the float's range.
        exponent = 113;
        // Half 0x0001 takes ten shifts, leaving exponent 103, which is 2^-24.
        while ((mantissa & 0x400u) == 0)
        {
            mantissa <<= 1;
            --exponent;
        }
        return std::bit_cast<float>(sign | (exponent << 23) | ((mantissa & 0x3FFu) << 13));
    }
    // 112 is the difference of the exponent biases, 127 - 15: 0x3C00 has exponent 15 and becomes
    // 127, the float 1.0.
    return std::bit_cast<float>(sign | ((exponent + 112) << 23) | (mantissa << 13));
}
