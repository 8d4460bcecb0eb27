#pragma once
#include "Runtime/gfx_device/VertexChannelFormatSize.h"
#include "Runtime/gfx_device/VertexDeclarationCache.h"

#include <array>
#include <cstdint>

// The vertex channels a mesh can hold, by number; a channel mask holds bit 1 << channel for each.
enum ShaderChannel : int32_t
{
    kShaderChannelVertex = 0,
    kShaderChannelNormal = 1,
    kShaderChannelColor = 2,
    kShaderChannelTexCoord0 = 3,
    kShaderChannelTexCoord1 = 4,
    kShaderChannelTexCoord2 = 5,
    kShaderChannelTexCoord3 = 6,
    kShaderChannelTangent = 7,
    kShaderChannelCount = 8,
};

constexpr uint32_t ChannelBit(int32_t channel)
{
    return 1u << channel;
}

constexpr uint32_t kAllShaderChannels = 0xFF;
// The four texture-coordinate sets.
constexpr uint32_t kTexCoordChannels = 0x78;

constexpr bool IsTexCoordChannel(int32_t channel)
{
    return channel >= kShaderChannelTexCoord0 && channel <= kShaderChannelTexCoord3;
}

// The format of one component of a channel.
enum VertexChannelFormat : uint8_t
{
    kChannelFormatFloat = 0,
    kChannelFormatFloat16 = 1,
    kChannelFormatColor = 2,
    kChannelFormatByte = 3,
    kChannelFormatCount = 4,
};

// Bytes of one component of the format: the device's table (float 4, half float 2, colour byte 1, byte 1; 0
// for a number that is no format).
constexpr uint32_t GetVertexFormatSize(uint32_t format)
{
    return VertexChannelFormatSize(format);
}

// Bytes of the channel in one vertex: its dimension times its component size.
constexpr uint32_t GetChannelSize(const ChannelInfo& channel)
{
    return channel.dimension * GetVertexFormatSize(channel.format);
}

// A channel's format and dimension, as layouts are asked for (dimension 0: the channel is absent).
struct ChannelFormat
{
    uint8_t format = kChannelFormatFloat;
    uint8_t dimension = 0;
    bool operator==(const ChannelFormat&) const = default;
};

using ChannelFormats = std::array<ChannelFormat, kShaderChannelCount>;
// The channel mask of each of the four streams.
using StreamMasks = std::array<uint32_t, 4>;

// The default formats: position float 3, normal float 3, colour 4 colour bytes, the texture coordinates float
// 2, tangent float 4.
constexpr ChannelFormats kDefaultChannelFormats = {{{kChannelFormatFloat, 3},
                                                    {kChannelFormatFloat, 3},
                                                    {kChannelFormatColor, 4},
                                                    {kChannelFormatFloat, 2},
                                                    {kChannelFormatFloat, 2},
                                                    {kChannelFormatFloat, 2},
                                                    {kChannelFormatFloat, 2},
                                                    {kChannelFormatFloat, 4}}};

// Every channel in stream 0.
constexpr StreamMasks kDefaultStreamMasks = {kAllShaderChannels, 0, 0, 0};
