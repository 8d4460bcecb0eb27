/*
 * Implements the script-side math helpers as stateless functions on floats and ints. The
 * trigonometric, power and logarithm functions widen to double, call the C library and narrow the
 * result. The conversions to int first round to a whole number, then share one range-checked cast.
 * The angle functions build on wrapping a difference into one turn, and the interpolation and
 * movement functions reuse the clamp, sign and absolute-value helpers, so a change to one of those
 * helpers reaches all its callers.
 */
#include "script_api/math/Mathf.h"

#include <cmath>

namespace OxlenEngine
{
namespace
{
// Splits off the fraction to find exact halves and sends those to the even neighbour: 2.5 gives 2,
// 3.5 gives 4, -2.5 gives -2. NaN fails both tests and comes out of the last line as NaN.
double RoundHalfToEven(float f)
{
    // Widening keeps the later half step exact; in float, 0.49999997 + 0.5 would round up to 1.
    double d = f;
    double integerPart = 0.0;
    double fraction = std::modf(d, &integerPart);
    bool odd = std::fmod(integerPart, 2.0) != 0.0;
    if (f >= 0.0f)
    {
        if (fraction == 0.5)
            return odd ? integerPart + 1.0 : integerPart;
        return std::floor(d + 0.5);
    }
    if (fraction == -0.5)
        return odd ? integerPart - 1.0 : integerPart;
    return std::ceil(d - 0.5);
}
} // namespace

int32_t TruncateToInt32(double value)
{
    // The negated form also catches NaN, for which both comparisons are false. Without the test,
    // the cast below would be undefined for these values.
    if (!(value >= -2147483648.0 && value < 2147483648.0))
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

float Mathf::Sin(float f)
{
    return static_cast<float>(std::sin(static_cast<double>(f)));
}

float Mathf::Cos(float f)
{
    return static_cast<float>(std::cos(static_cast<double>(f)));
}

float Mathf::Tan(float f)
{
    return static_cast<float>(std::tan(static_cast<double>(f)));
}

float Mathf::Asin(float f)
{
    return static_cast<float>(std::asin(static_cast<double>(f)));
}

float Mathf::Atan(float f)
{
    return static_cast<float>(std::atan(static_cast<double>(f)));
}

float Mathf::Atan2(float y, float x)
{
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

float Mathf::Pow(float f, float p)
{
    return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
}

float Mathf::Log10(float f)
{
    return static_cast<float>(std::log10(static_cast<double>(f)));
}

float Mathf::Log(float f, float p)
{
    double quotient = std::log(static_cast<double>(f)) / std::log(static_cast<double>(p));
    // Also true for -0, which the assignment turns into +0: f = 1 with p = 0.5 divides 0 by a
    // negative logarithm.
    if (quotient == 0.0)
        quotient = 0.0;
    return static_cast<float>(quotient);
}

float Mathf::Sqrt(float f)
{
    return std::sqrt(f);
}

float Mathf::AbsFloat(float f)
{
    // Clears the sign bit, so -0 becomes +0 and NaN stays NaN.
    return std::bit_cast<float>(std::bit_cast<uint32_t>(f) & 0x7FFFFFFFu);
}

int32_t Mathf::AbsInt(int32_t value)
{
    // Negates as unsigned because negating the most negative int would overflow.
    return value < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : value;
}

float Mathf::MinFloat(float a, float b)
{
    // A comparison with NaN is false, so b is returned when either argument is NaN; the argument
    // order matters.
    return a < b ? a : b;
}

int32_t Mathf::MinInt(int32_t a, int32_t b)
{
    return a < b ? a : b;
}

float Mathf::MaxFloat(float a, float b)
{
    return a > b ? a : b;
}

int32_t Mathf::MaxInt(int32_t a, int32_t b)
{
    return a > b ? a : b;
}

float Mathf::Ceil(float f)
{
    return std::ceil(f);
}

float Mathf::Floor(float f)
{
    return std::floor(f);
}

int32_t Mathf::CeilToInt(float f)
{
    return TruncateToInt32(std::ceil(f));
}

int32_t Mathf::FloorToInt(float f)
{
    return TruncateToInt32(std::floor(f));
}

float Mathf::Round(float f)
{
    return static_cast<float>(RoundHalfToEven(f));
}

int32_t Mathf::RoundToInt(float f)
{
    return TruncateToInt32(RoundHalfToEven(f));
}

float Mathf::Sign(float f)
{
    return f < 0.0f ? -1.0f : 1.0f;
}

float Mathf::ClampFloat(float value, float min, float max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

int32_t Mathf::ClampInt(int32_t value, int32_t min, int32_t max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

float Mathf::Clamp01(float value)
{
    if (value < 0.0f)
        return 0.0f;
    if (value > 1.0f)
        return 1.0f;
    return value;
}

float Mathf::Lerp(float a, float b, float t)
{
    return (b - a) * Clamp01(t) + a;
}

float Mathf::InverseLerp(float a, float b, float value)
{
    // Equal ends would divide by zero below.
    if (a == b)
        return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Mathf::Repeat(float t, float length)
{
    // The floor makes negative input wrap upwards: t = -30 with length 360 gives -30 + 360 = 330.
    return t - std::floor(t / length) * length;
}

// Signed shortest turn: 350 to 10 wraps -340 to 20, while 10 to 350 wraps to 340 and becomes -20.
// Exactly 180 stays positive.
float Mathf::DeltaAngle(float current, float target)
{
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

// The result isn't wrapped: halfway from 350 to 10 is 360.
float Mathf::LerpAngle(float a, float b, float t)
{
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta * Clamp01(t) + a;
}

float Mathf::MoveTowards(float current, float target, float maxDelta)
{
    // Returning target within the last step prevents overshooting it.
    if (AbsFloat(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta)
{
    // Moves towards the equivalent of target nearest to current, so 350 towards 10 aims at 370.
    return MoveTowards(current, current + DeltaAngle(current, target), maxDelta);
}

bool Mathf::Approximately(float a, float b)
{
    // The tolerance grows with the larger magnitude, about 0.001 at 1000; the Epsilon term keeps
    // it above zero near zero.
    return AbsFloat(b - a) < MaxFloat(1e-6f * MaxFloat(AbsFloat(a), AbsFloat(b)), Epsilon * 8.0f);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime)
{
    // The lower bound keeps the division on the next line finite.
    smoothTime = smoothTime < 0.0001f ? 0.0001f : smoothTime;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Polynomial approximation of exp(-x), near 1 for a small step and falling as x grows.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    // Limits speed by shortening the distance: speed 10 and time 0.5 allow 5, so from 0 towards
    // 100 the goal becomes 5.
    change = ClampFloat(change, -maxChange, maxChange);
    float goal = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = goal + (change + temp) * decay;
    // Detects passing the real target, not the shortened goal, from either side.
    if ((target - current > 0.0f) == (output > target))
    {
        output = target;
        currentVelocity = (output - target) / deltaTime;
    }
    return output;
}
} // namespace OxlenEngine
