#pragma once
// The mixer's level conversions on the fast base-2 exponential: 2^x with the exponent clamped at -127, split
// into its integer part i and fraction f, 2^f ≈ 1 + 0.6822701 f + 0.31772992 f², 2^i built as the float's
// exponent field.
#include <bit>
#include <cmath>
#include <cstdint>

inline float MixerFastExp2(float x)
{
    // A value that is no number counts as the smallest exponent; one past the float's range as its largest.
    if (!(x >= -127.0f))
        x = -127.0f;
    else if (x > 128.0f)
        x = 128.0f;
    const float whole = std::floor(x);
    const float fraction = x - whole;
    const float mantissa = 1.0f + 0.6822701f * fraction + 0.31772992f * fraction * fraction;
    const auto exponent = static_cast<int32_t>(whole) + 127;
    // An exponent beyond the float's range is the largest finite power.
    const uint32_t field = exponent >= 255 ? 254u : static_cast<uint32_t>(exponent);
    return mantissa * std::bit_cast<float>(field << 23);
}

// 10^x = 2^(x log2 10).
inline float MixerFastPow10(float x)
{
    return MixerFastExp2(x * 3.32192809488736f);
}

// A level in decibels as a linear gain: 0 at -80 dB or below.
inline float MixerLinearLevel(float decibels)
{
    return decibels <= -80.0f ? 0.0f : MixerFastPow10(decibels / 20.0f);
}

// A threshold in decibels as a power.
inline float MixerThresholdPower(float decibels)
{
    return MixerFastPow10(decibels / 10.0f);
}
