/*
 * Turns a group's visible-level mask and fade into one renderer's shader fade.
 */
#include "Runtime/rendering/lod/LODFade.h"

#include <algorithm>
#include <bit>

float ComputeLODFade(uint32_t groupIndex, uint32_t rendererLevels, const uint8_t* masks, const float* fades)
{
    if (rendererLevels == 0)
        return 0.0f;
    const uint32_t mask = masks[groupIndex];
    const float fade = fades[groupIndex];
    if (std::popcount(mask) == 1)
        return fade < 0.0f ? 0.0f : -fade;
    // An empty mask also ends here, so the code below has at least two levels.
    if ((rendererLevels & mask) == mask)
        return 0.0f;

    // Isolates the lowest set bit: mask 0b0110 gives 0b0010, level 1.
    const uint32_t finerLevel = mask & (~mask + 1);
    const float value = (rendererLevels & finerLevel) != 0 ? fade : 1.0f - fade;
    if (value <= 0.5f)
        return std::clamp(value, 0.0001f, 0.4999f);
    return std::clamp(value, 0.5001f, 0.9999f);
}
