/*
 * Draws script random values by stepping one shared global state, so the number and order of draws
 * in a call decide what later calls return.
 */
#include "artifacts/generated/common/runtime/RandomNatives.h"

#include "Runtime/player/startup/GlobalRandomState.h"

#include <cmath>

namespace random_natives
{
uint32_t DrawNumber()
{
    uint32_t* words = GetGlobalRandomState().words;
    const uint32_t t = words[0] ^ (words[0] << 11);
    // t is taken first because this shift overwrites x.
    words[0] = words[1];
    words[1] = words[2];
    words[2] = words[3];
    words[3] = words[3] ^ (words[3] >> 19) ^ t ^ (t >> 8);
    return words[3];
}

float DrawFraction()
{
    return static_cast<float>(DrawNumber() & 0x7FFFFFu) * 1.1920930e-07f;
}

float Range(float min, float max)
{
    const float f = DrawFraction();
    // f = 0 gives max and f near 1 approaches min: 0.25 over 0 to 10 gives 7.5.
    return f * min + (1.0f - f) * max;
}

int32_t RandomRangeInt(int32_t min, int32_t max)
{
    if (min == max)
        return min;
    const uint32_t low = static_cast<uint32_t>(min);
    const uint32_t high = static_cast<uint32_t>(max);
    const uint32_t number = DrawNumber();
    // max is left out: bounds 5 and 8 with a draw of 7 give 5 + 7 mod 3 = 6.
    if (min < max)
        return static_cast<int32_t>(low + number % (high - low));
    return static_cast<int32_t>(low - number % (low - high));
}

float GetValue()
{
    return DrawFraction();
}

void GetInsideUnitSphere(Vector3f* value)
{
    const float f1 = DrawFraction();
    const float f2 = DrawFraction();
    const float f3 = DrawFraction();
    const float m = 1.0f - 2.0f * f1;
    const float angle = (1.0f - f2) * 6.2831855f;
    // The cube root spreads the points evenly by volume; without it they would crowd towards the
    // centre.
    const float radius = std::pow(f3, 0.33333334f);
    const float s = std::sqrt(1.0f - m * m);
    *value = Vector3f(radius * s * std::cos(angle), radius * s * std::sin(angle), radius * m);
}
} // namespace random_natives
