#include "Platform/Substance/TexelRule.h"

#include "Platform/Substance/AssemblyFormat.h"
#include "Platform/Substance/SubstanceKit.h"

#include <algorithm>
#include <bit>

namespace SubstanceKit
{
namespace
{
uint32_t LevelEdge(uint32_t edge, uint32_t level)
{
    return std::max(edge >> level, 1u);
}

uint8_t ApplyLevels(const LinkedChannel& channel, uint8_t value)
{
    const float mapped = channel.lowLevel + (channel.highLevel - channel.lowLevel) * (float(value) / 255.0f);
    const float scaled = mapped * 255.0f + 0.5f;
    if (!(scaled >= 0.0f))
        return 0;
    return scaled >= 255.0f ? 255 : uint8_t(scaled);
}

uint8_t ChannelTexel(const LinkedOutput& output, uint32_t inputSum, uint32_t x, uint32_t y, uint32_t channel)
{
    const LinkedChannel& entry = output.channels[channel];
    const uint8_t value = uint8_t(inputSum + entry.sourceKey + 64 * entry.sourceChannel + x + 2 * y);
    return output.levelsEnabled == 1 ? ApplyLevels(entry, value) : value;
}
} // namespace

uint32_t InputContribution(uint32_t type, const std::array<uint32_t, 4>& value)
{
    uint32_t sum = 0;
    const uint32_t count = InputComponentCount(type);
    for (uint32_t i = 0; i < count; ++i)
    {
        if (IsIntegerInputType(type))
        {
            sum += value[i];
            continue;
        }
        const float scaled = std::bit_cast<float>(value[i]) * 255.0f;
        if (scaled > -16777216.0f && scaled < 16777216.0f)
            sum += uint32_t(int32_t(scaled));
    }
    return sum;
}

OutputSize ComputeOutputSize(const LinkedData& data)
{
    for (const LinkedInput& input : data.inputs)
    {
        if ((input.flags & kLinkedInputOutputSize) == 0 || input.type != kSubstanceInputInteger2)
            continue;
        const auto edge = [](uint32_t word) { return 1u << std::clamp(int32_t(word), 0, 11); };
        return {edge(input.value[0]), edge(input.value[1])};
    }
    return {};
}

uint32_t LevelCount(OutputSize size, uint32_t mipCount)
{
    const uint32_t fullChain = uint32_t(std::bit_width(std::max(size.width, size.height)));
    return mipCount == 0 || mipCount > fullChain ? fullChain : mipCount;
}

size_t LevelSize(uint32_t formatCode, uint32_t width, uint32_t height)
{
    const size_t blocks = size_t((width + 3) / 4) * ((height + 3) / 4);
    switch (formatCode)
    {
    case kSubstanceFormatBC1:
        return blocks * 8;
    case kSubstanceFormatBC3:
        return blocks * 16;
    case kSubstanceFormatPVRTC4:
        return (size_t(std::max(height, 8u)) * std::max(4 * width, 32u) + 7) / 8;
    case kSubstanceFormatETC1:
        return (size_t(std::max(height, 4u)) * std::max(4 * width, 16u) + 7) / 8;
    default:
        return size_t(width) * height * 4;
    }
}

size_t OutputPixelsSize(uint32_t formatCode, OutputSize size, uint32_t levelCount)
{
    size_t total = 0;
    for (uint32_t level = 0; level < levelCount; ++level)
        total += LevelSize(formatCode, LevelEdge(size.width, level), LevelEdge(size.height, level));
    return total;
}

// A compressed level is not encoded: its bytes repeat the level's texel bytes from the first texel on.
void ComputeOutputPixels(const LinkedOutput& output, uint32_t inputSum, OutputSize size, uint32_t levelCount,
                         uint8_t* pixels)
{
    for (uint32_t level = 0; level < levelCount; ++level)
    {
        const uint32_t width = LevelEdge(size.width, level);
        const uint32_t height = LevelEdge(size.height, level);
        const size_t levelSize = LevelSize(output.formatCode, width, height);
        const size_t texels = size_t(width) * height;
        for (size_t i = 0; i < levelSize; ++i)
        {
            const size_t texel = (i / 4) % texels;
            pixels[i] = ChannelTexel(output, inputSum, uint32_t(texel % width), uint32_t(texel / width),
                                     uint32_t(i % 4));
        }
        pixels += levelSize;
    }
}
} // namespace SubstanceKit
