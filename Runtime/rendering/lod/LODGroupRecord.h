#pragma once
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>

inline constexpr int32_t kMaximumLODLevels = 8;

// Fade modes of a level, told apart by the bit pattern of the float. A positive value is a fade band width;
// any pattern not listed here (and not positive) means no fading.
inline constexpr uint32_t kLODFadePosition = 0x80000000u;          // negative zero
inline constexpr uint32_t kLODFadeCrossFade = 0x80000001u;         // time-based, towards the coarser level
inline constexpr uint32_t kLODFadeCrossFadeBothWays = 0x80000003u; // also fades in from the finer level

// One LOD group as the LOD group components fill it; index 0 of the manager's list is a zeroed record that
// stands for no group.
struct LODGroupRecord
{
    // World position whose distance to the camera is measured.
    Vector3f referencePoint;
    // Lower bound of level 0's band for position fading (perspective cameras).
    float firstBandStart = 0.0f;
    // Squared scaled distance beyond which no level is visible (perspective cameras).
    float cullThreshold = 0.0f;
    // At most kMaximumLODLevels.
    int32_t levelCount = 0;
    // Level i is visible while the scaled distance is below its threshold.
    float levelThresholds[kMaximumLODLevels] = {};
    float levelFadeModes[kMaximumLODLevels] = {};
    uint32_t unusedWords[2] = {};
    // When not 0, the level mask to use, with fade 0.
    int32_t forcedMask = 0;
    uint32_t lastWord = 0;
};
static_assert(sizeof(LODGroupRecord) == 104, "the group record keeps its field layout");
