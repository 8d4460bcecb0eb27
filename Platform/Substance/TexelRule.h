#pragma once
#include "Platform/Substance/LinkedDataFormat.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The texel rule by which the kit computes its outputs (README.md). The input sum s adds up every input but
// the output size: an integer component as its value, a float component as 255 times its value truncated (0
// when that lies outside +-2^24), an image as the red byte of its first texel. Base output k (its assembly
// id), level texel (x, y), channel c: (s + k + 64 c + x + 2 y) mod 256. A linked output writes its four
// channels in order, each the source's channel, through the levels when they are on.
namespace SubstanceKit
{
struct OutputSize
{
    uint32_t width = 256;
    uint32_t height = 256;
};

uint32_t InputContribution(uint32_t type, const std::array<uint32_t, 4>& value);
// From the output-size input (an integer pair of log2 sizes, each clamped to 0..11), 256 x 256 without one.
OutputSize ComputeOutputSize(const LinkedData& data);
// The level count that a mip count asks for: 0 or more than the full chain gives the full chain.
uint32_t LevelCount(OutputSize size, uint32_t mipCount);
size_t LevelSize(uint32_t formatCode, uint32_t width, uint32_t height);
size_t OutputPixelsSize(uint32_t formatCode, OutputSize size, uint32_t levelCount);
void ComputeOutputPixels(const LinkedOutput& output, uint32_t inputSum, OutputSize size, uint32_t levelCount,
                         uint8_t* pixels);
} // namespace SubstanceKit
