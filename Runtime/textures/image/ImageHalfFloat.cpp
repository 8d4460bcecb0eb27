/*
 * Converts between 32-bit floats and 16-bit halves through two lookup tables. FloatToHalf looks up
 * the float's sign and exponent: a nonzero base completes the conversion with one rounding
 * addition, while zero sends the value to SlowFloatToHalf. BuildImageHalfTables must run before
 * either conversion, because the tables hold only zeros until then.
 */
#include "Runtime/textures/image/ImageHalfFloat.h"

#include "Runtime/foundation/math/HalfFloat.h"

#include <bit>

namespace
{
float s_HalfToFloat[65536];
// By sign and biased float exponent: the half's sign and exponent for exponents 113 to 141, else 0.
uint16_t s_FloatToHalfBase[512];

// Exponents outside 113-141: tiny values, huge values, infinities and NaNs.
uint16_t SlowFloatToHalf(uint32_t sign, uint32_t exponent, uint32_t mantissa)
{
    if (exponent == 255)
        return static_cast<uint16_t>(sign | 0x7C00u | (mantissa >> 13));
    if (exponent >= 142)
    {
        if ((mantissa & 0x1000u) != 0)
        {
            // From 0x7FE000 on, rounding up would carry out of the mantissa, so the exponent rises
            // instead. 65520 (exponent 142, mantissa 0x7FF000) becomes exponent 143 and so returns
            // infinity.
            if (mantissa < 0x7FE000u)
                mantissa += 0x2000u;
            else
            {
                mantissa = 0;
                ++exponent;
            }
        }
        const uint32_t halfExponent = exponent - 112;
        if (halfExponent >= 31)
            return static_cast<uint16_t>(sign | 0x7C00u);
        return static_cast<uint16_t>(sign | (halfExponent << 10) | (mantissa >> 13));
    }
    if (exponent < 102)
        return 0;
    // The implicit leading one joins the mantissa, and the last bit shifted out rounds the
    // subnormal result. For 2^-25 the shift is 24, which leaves 0 plus 1.
    const uint32_t value = mantissa | 0x800000u;
    const uint32_t shift = 126 - exponent;
    return static_cast<uint16_t>(sign | ((value >> shift) + ((value >> (shift - 1)) & 1u)));
}
} // namespace

void ImageHalf::BuildImageHalfTables()
{
    for (uint32_t half = 0; half < 65536; ++half)
        s_HalfToFloat[half] = ::HalfToFloat(static_cast<uint16_t>(half));
    for (uint32_t index = 0; index < 512; ++index)
    {
        const uint32_t exponent = index & 0xFFu;
        const uint32_t sign = (index >> 8) << 15;
        s_FloatToHalfBase[index] =
            exponent >= 113 && exponent <= 141 ? static_cast<uint16_t>(sign | ((exponent - 112) << 10)) : 0;
    }
}

uint16_t ImageHalf::FloatToHalf(float value)
{
    if (value == 0.0f)
        return 0;
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const uint32_t mantissa = bits & 0x7FFFFFu;
    const uint16_t base = s_FloatToHalfBase[bits >> 23];
    // A rounding carry runs into the exponent bits as intended: mantissa 0x7FFFFF gives 0x400, one
    // exponent step.
    if (base != 0)
        return static_cast<uint16_t>(base + ((mantissa + 0x1000u) >> 13));
    return SlowFloatToHalf((bits >> 16) & 0x8000u, (bits >> 23) & 0xFFu, mantissa);
}

float ImageHalf::HalfToFloat(uint16_t half)
{
    return s_HalfToFloat[half];
}
