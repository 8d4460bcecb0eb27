/*
 * Turns a mesh's channel layout into device vertex declarations and caches them.
 * GetVertexDeclaration narrows the requested mask, searches the sorted cache and on a miss has
 * BuildDeclarationChannels pick a source for the channels: the additional layout, the mesh, a
 * lower texture-coordinate set or a default stream. Streams are numbered by owner: the mesh's
 * first, then the additional format's, then the default ones.
 */
#include "Runtime/meshes/vertex/VertexFormat.h"

#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/vertex/DefaultVertexStreams.h"

#include <algorithm>

namespace
{
uint32_t AvailableChannelsOf(const ChannelLayout& channels)
{
    uint32_t mask = 0;
    for (int32_t channel = 0; channel < kShaderChannelCount; ++channel)
        if (channels[static_cast<size_t>(channel)].dimension != 0)
            mask |= ChannelBit(channel);
    return mask;
}

// Counts up to the highest stream used, gaps included: channels in streams 0 and 2 give 3.
uint32_t StreamCountOf(const ChannelLayout& channels)
{
    uint32_t count = 1;
    for (const ChannelInfo& channel : channels)
        if (channel.dimension != 0)
            count = std::max(count, channel.stream + 1u);
    return count;
}

// Where a default stream's vertex holds the channel's value: the normal and the colour at 0, the others at 4.
uint8_t DefaultStreamOffset(int32_t channel)
{
    return channel == kShaderChannelNormal || channel == kShaderChannelColor ? 0 : 4;
}
} // namespace

VertexFormat::VertexFormat(uint32_t id, const ChannelLayout& channels, bool useRealDevice)
    : m_ID(id), m_AvailableChannels(AvailableChannelsOf(channels)), m_Channels(channels),
      m_UseRealDevice(useRealDevice)
{
}

uint32_t VertexFormat::GetStreamCount() const
{
    return StreamCountOf(m_Channels);
}

VertexDeclaration* VertexFormat::GetVertexDeclaration(uint32_t channelMask, const VertexFormat* additional)
{
    // Leaves before the cache is touched, so a later request with a device still makes the
    // declaration.
    if (!IsGfxDeviceCreated())
        return nullptr;
    // Channels dropped here do not reach the key, so masks differing only in them share one
    // declaration.
    const uint32_t mask =
        channelMask & (m_AvailableChannels | GetGfxCaps().defaultStreamChannelMask | kTexCoordChannels);
    // Mask 0x9 with an additional format of ID 2 gives the key 0x200000009.
    const uint64_t key =
        mask | (static_cast<uint64_t>(additional != nullptr ? additional->GetID() : 0) << 32);
    auto place =
        std::lower_bound(m_Declarations.begin(), m_Declarations.end(), key,
                         [](const CachedDeclaration& entry, uint64_t value) { return entry.first < value; });
    if (place != m_Declarations.end() && place->first == key)
        return place->second;
    VertexDeclaration* declaration = CreateVertexDeclaration(mask, additional);
    // Making the declaration does not touch the vector, so place is still valid, and inserting
    // there keeps the order lower_bound relies on.
    m_Declarations.insert(place, {key, declaration});
    return declaration;
}

VertexDeclaration* VertexFormat::CreateVertexDeclaration(uint32_t channelMask,
                                                         const VertexFormat* additional) const
{
    GfxDevice& device = m_UseRealDevice ? GetRealGfxDevice() : GetGfxDevice();
    return device.CreateVertexDeclaration(BuildDeclarationChannels(channelMask, additional));
}

ChannelLayout VertexFormat::BuildDeclarationChannels(uint32_t channelMask,
                                                     const VertexFormat* additional) const
{
    uint32_t streams = GetStreamCount();
    ChannelLayout extra = {};
    if (additional != nullptr)
    {
        extra = additional->GetChannels();
        for (ChannelInfo& channel : extra)
            if (channel.dimension != 0)
                channel.stream = static_cast<uint8_t>(channel.stream + streams);
        streams += additional->GetStreamCount();
    }

    const uint32_t required = GetGfxCaps().defaultStreamChannelMask;
    ChannelLayout output = {};
    int32_t defaultStreams[2] = {-1, -1};
    const ChannelInfo* lastTexCoord = nullptr;
    for (int32_t channel = 0; channel < kShaderChannelCount && ChannelBit(channel) <= channelMask; ++channel)
    {
        const size_t index = static_cast<size_t>(channel);
        // The additional layout wins where both have the channel.
        const ChannelInfo& candidate = extra[index].dimension != 0 ? extra[index] : m_Channels[index];
        // Runs before the mask test so that a set not asked for can still stand in: with mask 0x10
        // and only set 0 present, channel 4 reads set 0. The pointer refers into extra or
        // m_Channels, which both outlive the loop.
        if (IsTexCoordChannel(channel) && candidate.dimension != 0)
            lastTexCoord = &candidate;
        if ((channelMask & ChannelBit(channel)) == 0)
            continue;
        if (candidate.dimension != 0)
            output[index] = candidate;
        else if (IsTexCoordChannel(channel) && lastTexCoord != nullptr)
            output[index] = *lastTexCoord;
        else if ((required & ChannelBit(channel)) != 0)
        {
            // A default stream gets its number at the first channel that needs it, and later
            // channels of the same kind share it. With one mesh stream and no additional format,
            // the first is stream 1.
            int32_t& stream = defaultStreams[DefaultStreamKind(channel)];
            if (stream < 0)
                stream = static_cast<int32_t>(streams++);
            output[index] = {static_cast<uint8_t>(stream), DefaultStreamOffset(channel), kChannelFormatColor,
                             4};
        }
    }
    return output;
}
