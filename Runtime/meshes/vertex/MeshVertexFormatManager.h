#pragma once
#include "Runtime/foundation/containers/LabelledAllocator.h"
#include "Runtime/meshes/vertex/VertexFormat.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>

// Hands out one VertexFormat per channel layout (the 32 bytes of its records compared byte by byte), made on
// the first request with the next ID from 1. Formats stay until the manager is destroyed, so a format's
// address holds for the rest of the run.
class MeshVertexFormatManager
{
public:
    // `realDevice`: a format whose declarations the device that executes the calls makes (GetRealGfxDevice),
    // kept apart from the global device's.
    VertexFormat& GetVertexFormat(const ChannelLayout& channels, bool realDevice = false);
    // The format of the interleaved layout of the mask's channels in the default formats (fixed-layout
    // geometry).
    VertexFormat& GetDefaultVertexFormat(uint32_t channelMask);

private:
    using Key = std::array<uint8_t, sizeof(ChannelLayout)>;
    // The map's nodes are geometry.
    std::map<Key, VertexFormat, std::less<Key>,
             StaticLabelAllocator<std::pair<const Key, VertexFormat>, kMemGeometry>>
        m_Formats;
    std::map<Key, VertexFormat, std::less<Key>,
             StaticLabelAllocator<std::pair<const Key, VertexFormat>, kMemGeometry>>
        m_RealDeviceFormats;
    uint32_t m_FormatCount = 0;
};

// The manager made by the meshes library's start (StartMeshes) and destroyed with its formats by its stop.
MeshVertexFormatManager& GetMeshVertexFormatManager();
void CreateMeshVertexFormatManager();
void DestroyMeshVertexFormatManager();

// The device's declaration of the channels of the mask in the format of the layout (VertexFormat's
// declaration without an additional format); null while the manager or the device does not exist. With
// `realDevice` the declaration is the real device's (GetRealGfxDevice).
VertexDeclaration* GetLayoutVertexDeclaration(const ChannelLayout& layout, uint32_t channelMask,
                                              bool realDevice = false);
