#pragma once
#include "Runtime/foundation/containers/LabelledAllocator.h"
#include "Runtime/meshes/vertex/ShaderChannels.h"

#include <cstdint>
#include <utility>
#include <vector>

class VertexDeclaration;

// One distinct channel layout and the device vertex declarations made for it, one per channel mask and
// additional format, kept sorted by key (the mask in the low 32 bits, the additional format's ID above).
class VertexFormat
{
public:
    VertexFormat(uint32_t id, const ChannelLayout& channels, bool useRealDevice);

    uint32_t GetID() const { return m_ID; }
    // The channels whose dimension is not 0.
    uint32_t GetAvailableChannels() const { return m_AvailableChannels; }
    const ChannelLayout& GetChannels() const { return m_Channels; }

    // The declaration for a program reading the channels of the mask, the mesh's streams first and the
    // streams of the additional format (when given) after them; made on the first request. Channels the
    // layout lacks are kept when the device requires them or when they are texture coordinates. Null while no
    // device exists.
    VertexDeclaration* GetVertexDeclaration(uint32_t channelMask, const VertexFormat* additional);
    // One more than the highest stream of a present channel; 1 without channels.
    uint32_t GetStreamCount() const;

    // The declaration's channels: a missing texture-coordinate set reads the nearest lower set present; a
    // channel the device requires and the layouts lack reads a default stream after the layouts' streams.
    ChannelLayout BuildDeclarationChannels(uint32_t channelMask, const VertexFormat* additional) const;

private:
    // Makes the declaration of the channels BuildDeclarationChannels chooses, on the real device when the
    // format asks for it, else on the current one.
    VertexDeclaration* CreateVertexDeclaration(uint32_t channelMask, const VertexFormat* additional) const;

    using CachedDeclaration = std::pair<uint64_t, VertexDeclaration*>;

    uint32_t m_ID;
    uint32_t m_AvailableChannels;
    ChannelLayout m_Channels;
    std::vector<CachedDeclaration, StaticLabelAllocator<CachedDeclaration, kMemGeometry>> m_Declarations;
    // Declarations are made on the device that executes commands instead of the current one.
    bool m_UseRealDevice;
};
