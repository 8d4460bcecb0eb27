#pragma once
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/rendering/lod/LODGroupRecord.h"

#include <cstdint>

// What one computation of a camera shares across its groups.
struct LODSelectionContext
{
    bool orthographic = false;
    Vector3f cameraPosition;
    // 2 x orthographic size, or 2 x tan(half the field of view), divided by the LOD bias.
    float scale = 0.0f;
    // The maximum LOD level: finer levels are never chosen.
    int32_t startLevel = 0;
    // The share of a time-based cross-fade that passes in this computation (time step / fade duration).
    float step = 0.0f;
};

// Chooses the visible levels of one group (bit i = level i) and the fade, from the mask and fade the group
// had for this camera before (time-based fades go on from there).
void SelectLODLevels(const LODGroupRecord& group, const LODSelectionContext& context, uint8_t& mask,
                     float& fade);

// One step of a time-based cross-fade towards the level of bit levelBit, from the stored mask and fade.
// Answers false, changing nothing, when the stored state is no step of such a fade or the step is not
// positive. The both-ways mode first fades in from the finer level; both modes fade towards the coarser one.
bool StepTimeCrossFade(uint32_t mode, uint32_t levelBit, uint32_t& mask, float& fade, float step);
