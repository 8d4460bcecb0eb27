#pragma once
#include <cstdint>

// The image layer's half-float conversions: rounding to nearest with ties away from zero, unlike the
// foundation's FloatToHalf, which truncates and whose callers rely on that. Their tables are built by
// BuildImageHalfTables at the textures' start (StartTextures) and never change afterwards.
namespace ImageHalf
{
void BuildImageHalfTables();

// The half bits of a float: +0 for either zero and below 2^-25, infinity from 65520 up, NaN kept.
uint16_t FloatToHalf(float value);
// The exact value of the half bits.
float HalfToFloat(uint16_t half);
} // namespace ImageHalf
