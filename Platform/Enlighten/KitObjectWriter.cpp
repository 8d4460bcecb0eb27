#include "Platform/Enlighten/KitObjectWriter.h"

namespace Enlighten
{
namespace
{
template <typename Value> void AppendValue(std::vector<uint8_t>& bytes, const Value& value)
{
    const uint8_t* first = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), first, first + sizeof(Value));
}

template <typename Header>
std::vector<uint8_t> WriteObjectFile(uint32_t version, const Header& header,
                                     const std::vector<BlockContent>& blocks)
{
    std::vector<uint8_t> bytes;
    AppendValue(bytes, kObjectFileMagic);
    AppendValue(bytes, version);
    AppendValue(bytes, header);
    for (const BlockContent& block : blocks)
    {
        AppendValue(bytes, block.dataType);
        AppendValue(bytes, block.variant);
        AppendValue(bytes, static_cast<uint32_t>(block.bytes.size()));
        bytes.insert(bytes.end(), block.bytes.begin(), block.bytes.end());
    }
    return bytes;
}
} // namespace

std::vector<uint8_t> WriteInputWorkspaceFile(const InputWorkspaceHeader& header,
                                             const std::vector<BlockContent>& blocks)
{
    return WriteObjectFile(InputWorkspace::kFormatVersion, header, blocks);
}

std::vector<uint8_t> WriteMaterialDataFile(const MaterialDataHeader& header,
                                           const std::vector<BlockContent>& blocks)
{
    return WriteObjectFile(TextureAlbedoWorkspaceMaterialData::kFormatVersion, header, blocks);
}

std::vector<uint8_t> WriteRadSystemCoreFile(const RadSystemCoreHeader& header,
                                            const std::vector<BlockContent>& blocks)
{
    return WriteObjectFile(RadSystemCore::kFormatVersion, header, blocks);
}

std::vector<uint8_t> WriteRadProbeSetCoreFile(const RadProbeSetCoreHeader& header,
                                              const std::vector<BlockContent>& blocks)
{
    return WriteObjectFile(RadProbeSetCore::kFormatVersion, header, blocks);
}

std::vector<uint8_t> WriteVisibilityDataFile(const std::vector<uint8_t>& visibilityData)
{
    std::vector<uint8_t> bytes;
    AppendValue(bytes, static_cast<uint32_t>(visibilityData.size()));
    bytes.insert(bytes.end(), visibilityData.begin(), visibilityData.end());
    return bytes;
}
} // namespace Enlighten
