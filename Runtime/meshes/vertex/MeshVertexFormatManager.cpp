/*
 * Keeps the vertex formats in two maps keyed by the raw bytes of their layouts, one for each kind
 * of device, and manages the single global manager that holds them. Requests for a declaration
 * pass through the format found or made for the layout.
 */
#include "Runtime/meshes/vertex/MeshVertexFormatManager.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/meshes/vertex/ChannelLayouts.h"

#include <cstring>

namespace
{
MeshVertexFormatManager* s_Manager = nullptr;
} // namespace

VertexFormat& MeshVertexFormatManager::GetVertexFormat(const ChannelLayout& channels, bool realDevice)
{
    Key key;
    std::memcpy(key.data(), channels.data(), key.size());
    // Both maps draw on the same counter, so an ID is unique across them.
    auto& formats = realDevice ? m_RealDeviceFormats : m_Formats;
    auto found = formats.find(key);
    // Looked up first so that the counter advances only for a new layout. The format is built
    // inside its map node, which does not move on later insertions, so returned references stay
    // valid.
    if (found == formats.end())
        found = formats.try_emplace(key, ++m_FormatCount, channels, realDevice).first;
    return found->second;
}

VertexFormat& MeshVertexFormatManager::GetDefaultVertexFormat(uint32_t channelMask)
{
    ChannelLayout channels = {};
    BuildInterleavedChannelLayout(channelMask, kDefaultChannelFormats, channels);
    return GetVertexFormat(channels);
}

MeshVertexFormatManager& GetMeshVertexFormatManager()
{
    // Dereferenced without a check, so call this only between creation and destruction of the
    // manager.
    return *s_Manager;
}

void CreateMeshVertexFormatManager()
{
    s_Manager = OXLEN_NEW(MeshVertexFormatManager, kMemGeometry);
}

void DestroyMeshVertexFormatManager()
{
    OXLEN_DELETE(s_Manager, kMemGeometry);
    // Clearing the pointer lets GetLayoutVertexDeclaration return null after the library has
    // stopped.
    s_Manager = nullptr;
}

VertexDeclaration* GetLayoutVertexDeclaration(const ChannelLayout& layout, uint32_t channelMask,
                                              bool realDevice)
{
    if (s_Manager == nullptr)
        return nullptr;
    return s_Manager->GetVertexFormat(layout, realDevice).GetVertexDeclaration(channelMask, nullptr);
}
