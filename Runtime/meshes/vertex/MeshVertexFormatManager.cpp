#include "Runtime/meshes/vertex/MeshVertexFormatManager.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/meshes/vertex/ChannelLayouts.h"

#include <cstring>

namespace
{
MeshVertexFormatManager* s_Manager = nullptr;
} // namespace

VertexFormat& MeshVertexFormatManager::GetVertexFormat(const ChannelLayout& channels)
{
    Key key;
    std::memcpy(key.data(), channels.data(), key.size());
    auto found = m_Formats.find(key);
    if (found == m_Formats.end())
        found = m_Formats.try_emplace(key, ++m_FormatCount, channels, false).first;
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
    return *s_Manager;
}

void CreateMeshVertexFormatManager()
{
    s_Manager = OXLEN_NEW(MeshVertexFormatManager, kMemGeometry);
}

void DestroyMeshVertexFormatManager()
{
    OXLEN_DELETE(s_Manager, kMemGeometry);
    s_Manager = nullptr;
}

VertexDeclaration* GetLayoutVertexDeclaration(const ChannelLayout& layout, uint32_t channelMask)
{
    if (s_Manager == nullptr)
        return nullptr;
    return s_Manager->GetVertexFormat(layout).GetVertexDeclaration(channelMask, nullptr);
}
