#pragma once
#include <cstdint>

// Bytes of one component of a vertex channel by its format number (ChannelInfo::format): float 4, half float
// 2, colour byte 1, byte 1; 0 for a number that is no format.
constexpr uint32_t VertexChannelFormatSize(uint32_t format)
{
    constexpr uint32_t kSizes[] = {4, 2, 1, 1};
    return format < sizeof(kSizes) / sizeof(kSizes[0]) ? kSizes[format] : 0;
}
