/*
 * Approximates reciprocals, trigonometry, logarithm and power with short polynomials and bit
 * operations, trading accuracy for speed. Each function first reduces its input to a small range,
 * or refines a hardware estimate.
 */
#include "Runtime/animation/vantor/math/FastMath.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <xmmintrin.h>

namespace vantor
{
namespace
{
constexpr float kTurnsPerRadian = 0.15915494f;

// sin (2 pi u) for u in [-0.25, 0.25].
float QuarterTurnSine(float u)
{
    // At u = 0.25 this is 0.25 * (6.2832 - 2.5802 + 0.2970), or about 1.
    float u2 = u * u;
    return u * (6.2831855f - 41.283184f * u2 + 76.035461f * u2 * u2);
}

// cos (2 pi x) for x in turns: the sine of the distance to the nearest quarter turn below a peak.
float TurnsCosine(float x)
{
    return QuarterTurnSine(0.25f - std::fabs(x - std::nearbyint(x)));
}
} // namespace

float ReciprocalEstimate(float x)
{
    // Each Newton step roughly squares the relative error: for x = 4, 0.24 becomes 0.2496. Zero
    // gives NaN, from 0 times infinity.
    float estimate = _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(x)));
    for (int step = 0; step < 2; ++step)
        estimate = estimate * (2.0f - x * estimate);
    return estimate;
}

float ReciprocalSquareRootEstimate(float x)
{
    float estimate = _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(x)));
    for (int step = 0; step < 2; ++step)
        estimate = estimate * (3.0f - x * estimate * estimate) * 0.5f;
    return estimate;
}

float FastSin(float angle)
{
    return TurnsCosine(angle * kTurnsPerRadian - 0.25f);
}

float FastCos(float angle)
{
    return TurnsCosine(angle * kTurnsPerRadian);
}

float FastAtan2(float a, float b)
{
    float absA = std::fabs(a);
    float absB = std::fabs(b);
    // The tiny floor keeps 0/0 out, so two zeros give 0. For a = 1, b = -1, p is 0.781 and the
    // result 2.361.
    float r = std::min(absA, absB) / std::max({absA, absB, 1.17549435e-38f});
    float p = r * (0.970562756f - 0.18951416f * r * r);
    if (absA > absB)
        p = kHalfPi - p;
    if (b < 0.0f)
        p = kPi - p;
    return std::copysign(p, a);
}

float FastAsin(float s)
{
    float u = std::fabs(s);
    // Needs |s| <= 1; beyond that the square root is NaN.
    float p = 1.57045996f - std::sqrt(1.0f - u) * (1.57045996f - 0.202755004f * u + 0.047259599f * u * u);
    return std::copysign(p, s);
}

float FastFourLog2(float x)
{
    uint32_t bits = std::bit_cast<uint32_t>(x);
    float exponent = static_cast<float>((bits >> 23) & 0xFFu);
    float m = std::bit_cast<float>((bits & 0x007FFFFFu) | 0x3F800000u);
    // The constant includes the exponent bias, 4 * 127 = 508, so x = 1 gives about 0. The sign bit
    // is ignored, and 0 gives about -508.
    return -517.058289f + m * (13.1425076f + m * (-4.86172628f + m * 0.777524531f)) + 4.0f * exponent;
}

float FastPow2(float x)
{
    float clamped = std::max(x, -127.0f);
    float whole = std::floor(clamped);
    float f = clamped - whole;
    // The polynomial runs from 1 to 2, so whole steps join up: -1.5 splits into -2 and 0.5, giving
    // 1.4206 / 4 = 0.355.
    return std::ldexp(1.0f + f * (0.682270110f + f * 0.317729920f), static_cast<int>(whole));
}
} // namespace vantor
