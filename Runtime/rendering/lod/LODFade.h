#pragma once
#include <cstdint>

// The fade factor of one renderer for its shaders, from the renderer's level bits (0: in no LOD group) and
// its group's mask and fade in a camera's arrays (LODGroupManager::GetCameraLODData).
//  - In no group: 0. A group showing one level: -fade (0 for a negative fade). A renderer in every visible
//    level: 0.
//  - Two levels cross-fading: the fade, or 1 - fade for a renderer not in the finer level, kept inside
//    [0.0001, 0.4999] or [0.5001, 0.9999], so that it is never exactly 0, 0.5 or 1.
float ComputeLODFade(uint32_t groupIndex, uint32_t rendererLevels, const uint8_t* masks, const float* fades);
