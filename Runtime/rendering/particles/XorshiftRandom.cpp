/*
 * Supplies xorshift random numbers from three separate global generators, so draws from one do not
 * disturb the sequence of another. Each starts from a fixed seed, and its reset function replays
 * the same sequence.
 */
#include "Runtime/rendering/particles/XorshiftRandom.h"

#include <bit>

namespace
{
constexpr uint32_t kSeedMultiplier = 1812433253u;
constexpr uint32_t kEmissionSeed = 5;
constexpr uint32_t kShapeSeed = 3;
constexpr uint32_t kForceSeed = 2;

XorshiftRandom g_EmissionRandom(kEmissionSeed);
XorshiftRandom g_ShapeRandom(kShapeSeed);
XorshiftRandom g_ForceRandom(kForceSeed);
} // namespace

void XorshiftRandom::SetSeed(uint32_t seed)
{
    x = seed;
    // The added 1 keeps the state from being all zero, from which Get would return 0 forever: seed
    // 0 still gives y = 1.
    y = x * kSeedMultiplier + 1;
    z = y * kSeedMultiplier + 1;
    w = z * kSeedMultiplier + 1;
}

uint32_t XorshiftRandom::Get()
{
    const uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
}

float XorshiftRandom::GetFloat()
{
    // Slightly above 2^-23, so the largest masked value, 8388607, rounds to exactly 1. The range
    // is 0 to 1 with both ends included.
    static const float kScale = std::bit_cast<float>(0x34000001u);
    return static_cast<float>(Get() & 0x007FFFFFu) * kScale;
}

XorshiftRandom& GetEmissionRandom()
{
    return g_EmissionRandom;
}

XorshiftRandom& GetShapeRandom()
{
    return g_ShapeRandom;
}

XorshiftRandom& GetForceRandom()
{
    return g_ForceRandom;
}

void ResetEmissionRandom()
{
    g_EmissionRandom.SetSeed(kEmissionSeed);
}

void ResetShapeRandom()
{
    g_ShapeRandom.SetSeed(kShapeSeed);
}

void ResetForceRandom()
{
    g_ForceRandom.SetSeed(kForceSeed);
}
