#pragma once
#include <cstdint>

// Table of the float-to-half conversion, indexed by the 8-bit float exponent.
struct FloatToHalfTable
{
    uint16_t base[256];
    uint8_t shift[256];
    uint8_t built;
};

void BuildFloatToHalfTable(FloatToHalfTable& table);

// The half-precision bits of value; the mantissa is truncated, not rounded. Builds the table first when
// it has not been built.
uint16_t FloatToHalf(FloatToHalfTable& table, float value);
// The same through the engine's shared table.
uint16_t FloatToHalf(float value);

// The exact float value of half-precision bits: signed zeros, subnormals, infinities and NaNs kept.
float HalfToFloat(uint16_t half);
