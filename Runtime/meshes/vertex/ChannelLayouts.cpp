/*
 * Computes the byte layout of vertices whose channels are packed one after another in a single
 * stream. Each function walks the channels in ascending order and adds up their sizes, so the same
 * mask and formats give the same offsets and stride in all of them.
 */
#include "Runtime/meshes/vertex/ChannelLayouts.h"

namespace
{
uint32_t FormatSize(const ChannelFormat& format)
{
    return format.dimension * GetVertexFormatSize(format.format);
}
} // namespace

uint32_t BuildInterleavedChannelLayout(uint32_t channelMask, const ChannelFormats& formats,
                                       ChannelLayout& layout)
{
    if (channelMask == 0)
        return 0;
    uint32_t stride = 0;
    for (int32_t channel = 0; channel < kShaderChannelCount; ++channel)
    {
        ChannelInfo& info = layout[static_cast<size_t>(channel)];
        // Clears the record before the mask test, so a reused layout keeps no channel from an
        // earlier call.
        info = ChannelInfo();
        if ((channelMask & ChannelBit(channel)) == 0)
            continue;
        const ChannelFormat& format = formats[static_cast<size_t>(channel)];
        // The offset is the stride so far: after a normal of 3 floats the next channel starts at
        // 12. The record stores it in one byte.
        info = {0, static_cast<uint8_t>(stride), format.format, format.dimension};
        stride += FormatSize(format);
    }
    return stride;
}

uint32_t BuildMergedChannelLayout(uint32_t firstMask, const ChannelFormats& firstFormats, uint32_t secondMask,
                                  const ChannelFormats& secondFormats, ChannelLayout& layout)
{
    // Starting from the second formats and overwriting those in the first mask makes the first win
    // where both masks hold a channel.
    ChannelFormats merged = secondFormats;
    for (int32_t channel = 0; channel < kShaderChannelCount; ++channel)
        if ((firstMask & ChannelBit(channel)) != 0)
            merged[static_cast<size_t>(channel)] = firstFormats[static_cast<size_t>(channel)];
    return BuildInterleavedChannelLayout(firstMask | secondMask, merged, layout);
}

uint32_t CalculateChannelOffsets(uint32_t channelMask, const ChannelFormats& formats, uint8_t* offsets)
{
    uint32_t stride = 0;
    for (int32_t channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((channelMask & ChannelBit(channel)) == 0)
            continue;
        // Indexed by channel number, not by position within the mask; entries of channels outside
        // the mask keep their old values.
        if (offsets != nullptr)
            offsets[channel] = static_cast<uint8_t>(stride);
        stride += FormatSize(formats[static_cast<size_t>(channel)]);
    }
    return stride;
}
