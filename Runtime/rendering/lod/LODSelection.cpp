#include "Runtime/rendering/lod/LODSelection.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
uint32_t FadeModeBits(float mode)
{
    return std::bit_cast<uint32_t>(mode);
}

bool IsTimeCrossFade(uint32_t bits)
{
    return bits == kLODFadeCrossFade || bits == kLODFadeCrossFadeBothWays;
}

int32_t LevelCount(const LODGroupRecord& group)
{
    return std::clamp(group.levelCount, 0, kMaximumLODLevels);
}

// Beyond the last level: the bit after the last level, which no renderer has. When the last level fades by
// time it first fades out: a mask of the last level alone becomes that level plus the bit after it with
// fade 1, and the fade then falls by the step until it reaches 0. With eight levels the bit after the last
// does not fit the byte mask, so the group shows nothing at once rather than keeping its last level.
void BeyondLastLevel(const LODGroupRecord& group, float step, uint32_t& mask, float& fade)
{
    const int32_t levelCount = LevelCount(group);
    const uint32_t beyondBit = 1u << levelCount;
    if (levelCount > 0 && levelCount < kMaximumLODLevels && step > 0.0f &&
        IsTimeCrossFade(FadeModeBits(group.levelFadeModes[levelCount - 1])))
    {
        const uint32_t lastBit = 1u << (levelCount - 1);
        if (mask == lastBit)
        {
            mask = lastBit | beyondBit;
            fade = 1.0f;
            return;
        }
        if (mask == (lastBit | beyondBit))
        {
            fade -= step;
            if (fade > 0.0f)
                return;
        }
    }
    mask = beyondBit;
    fade = 0.0f;
}

// The first level from the start level whose threshold lies beyond the scaled distance. False when there
// is none; the mask and fade are left as they were then.
bool SelectMatchingLevel(const LODGroupRecord& group, const LODSelectionContext& context,
                         float scaledDistance, float squaredDistance, float level0Lower, uint32_t& mask,
                         float& fade)
{
    const int32_t levelCount = LevelCount(group);
    for (int32_t level = std::max(context.startLevel, 0); level < levelCount; ++level)
    {
        const float threshold = group.levelThresholds[level];
        if (!(squaredDistance < threshold * threshold))
            continue;

        const uint32_t bit = 1u << level;
        const float modeValue = group.levelFadeModes[level];
        const uint32_t modeBits = FadeModeBits(modeValue);
        if (modeValue > 0.0f)
        {
            const float remaining = threshold - scaledDistance;
            if (remaining >= modeValue)
            {
                mask = bit;
                fade = 0.0f;
            }
            else
            {
                mask = bit | (bit << 1);
                fade = remaining / modeValue;
            }
        }
        else if (modeBits == kLODFadePosition)
        {
            const float lower = level == 0 ? level0Lower : group.levelThresholds[level - 1];
            mask = bit;
            fade = (scaledDistance - lower) / (threshold - lower);
        }
        else if (!(IsTimeCrossFade(modeBits) && StepTimeCrossFade(modeBits, bit, mask, fade, context.step)))
        {
            mask = bit;
            fade = 0.0f;
        }
        return true;
    }
    return false;
}
} // namespace

bool StepTimeCrossFade(uint32_t mode, uint32_t levelBit, uint32_t& mask, float& fade, float step)
{
    if (!(step > 0.0f))
        return false;

    if (mode == kLODFadeCrossFadeBothWays)
    {
        const uint32_t finerBit = levelBit >> 1;
        if (mask == finerBit)
        {
            mask = levelBit | finerBit;
            fade = 1.0f;
            return true;
        }
        if (mask == (levelBit | finerBit))
        {
            fade -= step;
            if (fade <= 0.0f)
            {
                mask = levelBit;
                fade = 0.0f;
            }
            return true;
        }
    }

    const uint32_t coarserBit = levelBit << 1;
    if (mask == coarserBit)
    {
        mask = levelBit | coarserBit;
        fade = 0.0f;
        return true;
    }
    if (mask == (levelBit | coarserBit))
    {
        fade += step;
        if (fade >= 1.0f)
        {
            mask = levelBit;
            fade = 0.0f;
        }
        return true;
    }
    return false;
}

void SelectLODLevels(const LODGroupRecord& group, const LODSelectionContext& context, uint8_t& storedMask,
                     float& fade)
{
    uint32_t mask = storedMask;
    if (group.forcedMask != 0)
    {
        mask = static_cast<uint32_t>(group.forcedMask);
        fade = 0.0f;
    }
    else if (context.orthographic)
    {
        const float size = context.scale;
        if (!SelectMatchingLevel(group, context, size, size * size, 0.0f, mask, fade))
            BeyondLastLevel(group, context.step, mask, fade);
    }
    else
    {
        const Vector3f offset = context.cameraPosition - group.referencePoint;
        const float squaredDistance = Dot(offset, offset) * context.scale * context.scale;
        if (squaredDistance > group.cullThreshold)
        {
            BeyondLastLevel(group, context.step, mask, fade);
        }
        else if (!SelectMatchingLevel(group, context, std::sqrt(squaredDistance), squaredDistance,
                                      group.firstBandStart, mask, fade))
        {
            mask = 0;
            fade = 0.0f;
        }
    }
    storedMask = static_cast<uint8_t>(mask);
}
