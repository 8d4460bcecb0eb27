#pragma once
#include "Runtime/animation/vantor/clips/ClipMuscleConstant.h"
#include "Runtime/animation/vantor/memory/Allocator.h"

#include <cstdint>
#include <vector>

// A compiled clip made in code (by content builders): only dense curves, sampled at a fixed rate from time
// 0, frame-major (every curve's value of frame 0, then of frame 1, ...), lasting to the stop time; a value
// delta of zeros per curve.
namespace vantor
{
ClipMuscleConstant* CreateDenseClip(const std::vector<float>& samples, uint32_t curveCount, float sampleRate,
                                    float stopTime, bool loopTime, memory::Allocator& allocator);
} // namespace vantor
