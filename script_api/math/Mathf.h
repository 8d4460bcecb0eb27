#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <bit>
#include <cstdint>

namespace OxlenEngine
{
// The float limits Mathf's Epsilon derives from: the smallest normal float, the smallest denormal and
// whether denormals flush to zero.
struct MathfFloatLimits : ScriptingObject
{
    static inline float FloatMinNormal = std::bit_cast<float>(uint32_t{0x800000});
    static inline float FloatMinDenormal = std::bit_cast<float>(uint32_t{1});
    static inline bool IsFlushToZeroEnabled = true;
};

// Single-precision math helpers of script code. Functions marked "via double" widen their arguments,
// call the C library's double function and round the result back to float.
struct Mathf : ScriptingObject
{
    // FloatMinNormal when denormals flush to zero, else FloatMinDenormal: 1.17549435e-38.
    static inline float Epsilon = MathfFloatLimits::IsFlushToZeroEnabled ? MathfFloatLimits::FloatMinNormal
                                                                         : MathfFloatLimits::FloatMinDenormal;

    // Via double.
    static float Sin(float f);
    static float Cos(float f);
    static float Tan(float f);
    static float Asin(float f);
    static float Atan(float f);
    static float Atan2(float y, float x);
    static float Pow(float f, float p);
    static float Log10(float f);
    // log(f) / log(p) in double; a zero quotient is +0.
    static float Log(float f, float p);

    static float Sqrt(float f);
    static float AbsFloat(float f);
    // Wraps: the most negative int stays itself.
    static int32_t AbsInt(int32_t value);
    static float MinFloat(float a, float b);
    static int32_t MinInt(int32_t a, int32_t b);
    static float MaxFloat(float a, float b);
    static int32_t MaxInt(int32_t a, int32_t b);
    static float Ceil(float f);
    static float Floor(float f);
    // NaN and values outside the int range give the most negative int, as the processor's truncating
    // conversion does.
    static int32_t CeilToInt(float f);
    static int32_t FloorToInt(float f);
    // Halves to the even neighbour, in double.
    static float Round(float f);
    static int32_t RoundToInt(float f);
    // 1 for zero, negative zero and NaN.
    static float Sign(float f);
    // NaN passes through.
    static float ClampFloat(float value, float min, float max);
    static int32_t ClampInt(int32_t value, int32_t min, int32_t max);
    static float Clamp01(float value);
    static float Lerp(float a, float b, float t);
    static float InverseLerp(float a, float b, float value);
    static float Repeat(float t, float length);
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static bool Approximately(float a, float b);
    // A critically damped approach of target; writes the new velocity back.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
};

// The int of a double already rounded to an integer value: the most negative int for NaN and values
// outside the int range.
int32_t TruncateToInt32(double value);
} // namespace OxlenEngine
