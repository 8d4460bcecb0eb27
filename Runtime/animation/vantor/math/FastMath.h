#pragma once

// The runtime's own approximations of the functions its joint and body steps use. They trade accuracy
// (about 5.5e-3 rad for atan2, 1e-3 for asin, 4e-4 for sine and cosine, a few units in the last place for the
// estimates) for straight-line arithmetic without library calls.
namespace vantor
{
constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = 1.57079633f;
constexpr float kTwoPi = 6.2831855f;

// 1 / x: the vector unit's reciprocal estimate refined by two Newton-Raphson steps, e = e (2 - x e).
float ReciprocalEstimate(float x);
// 1 / sqrt(x): the reciprocal-square-root estimate refined by two Newton-Raphson steps.
float ReciprocalSquareRootEstimate(float x);

// Sine and cosine of an angle in radians by a fifth-degree polynomial over a quarter turn.
float FastSin(float angle);
float FastCos(float angle);

// atan2 (a, b) by a cubic over the octant, folded out by the signs and the larger of |a| and |b|; (0, 0)
// gives 0.
float FastAtan2(float a, float b);
// asin (s) for s in [-1, 1] by a quadratic times sqrt (1 - |s|).
float FastAsin(float s);

// 4 log2 (x) for x > 0: four times the unbiased exponent plus a cubic in the mantissa (within 1e-3). A zero
// reads as the smallest exponent, about -508.
float FastFourLog2(float x);
// 2^x as 2^i (1 + 0.68227011 f + 0.31772992 f^2) for x = i + f, 0 <= f < 1; x is held at -127 or above.
float FastPow2(float x);
} // namespace vantor
