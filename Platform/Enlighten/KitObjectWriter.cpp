/*
 * Builds the kit's data files as byte vectors in memory. The four object writers differ only in
 * the version and header type they pass to WriteObjectFile, which lays out header and blocks
 * without padding. WriteSystemFiles fills the headers from one content record and assembles a
 * matching set of files for a system; the visibility, normal and grid files are bare values
 * without magic or version.
 */
#include "Platform/Enlighten/KitObjectWriter.h"

namespace Enlighten
{
namespace
{
// Copies the value's memory as it stands, so the argument's type sets the width written, and a
// type with pointers or padding must not be passed.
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
    // Each block costs 8 bytes plus its content, and the next follows directly. A core file with a
    // 48-byte header and three blocks of 1, 0 and 0 bytes takes 8 + 48 + 24 + 1 = 81 bytes.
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

// Empty data still gives a 4-byte file holding the length 0.
std::vector<uint8_t> WriteVisibilityDataFile(const std::vector<uint8_t>& visibilityData)
{
    std::vector<uint8_t> bytes;
    AppendValue(bytes, static_cast<uint32_t>(visibilityData.size()));
    bytes.insert(bytes.end(), visibilityData.begin(), visibilityData.end());
    return bytes;
}

std::vector<SystemFile> WriteSystemFiles(const SystemFilesContent& content)
{
    // Zeroing first leaves the flags and reserved words 0, so the core reports no directional
    // output.
    RadSystemCoreHeader core = {};
    core.systemGuid = content.systemGuid;
    core.outputWidth = content.outputWidth;
    core.outputHeight = content.outputHeight;
    core.albedoWidth = content.albedoWidth;
    core.albedoHeight = content.albedoHeight;
    InputWorkspaceHeader workspace = {};
    workspace.systemGuid = content.systemGuid;
    std::vector<BlockContent> workspaceBlocks = {{1, 0, RecordBytes(content.inputPoints)}};
    // Empty blocks of types 2 to 6 bring the count to the six of InputWorkspace. With two points
    // the file takes 8 + 16 + 48 + 56 = 128 bytes.
    for (uint16_t type = 2; type <= 6; ++type)
        workspaceBlocks.push_back({type, 0, {}});
    // The radiosity normal texture's width and height, both 0; the grid's width and height, then its cell.
    std::vector<uint8_t> normals;
    // The int32_t casts fix each field at 4 bytes, so this file is 8 bytes long and the grid file
    // 12.
    AppendValue(normals, int32_t(0));
    AppendValue(normals, int32_t(0));
    std::vector<uint8_t> grid;
    AppendValue(grid, int32_t(1));
    AppendValue(grid, int32_t(1));
    AppendValue(grid, content.gridValue);
    std::vector<SystemFile> files;
    files.push_back({"iws.neo", WriteInputWorkspaceFile(workspace, workspaceBlocks)});
    files.push_back({"vis", WriteVisibilityDataFile(content.visibilityData)});
    files.push_back({"rsc.neo", WriteRadSystemCoreFile(core, {{1, 0, {1}}, {2, 0, {}}, {3, 0, {}}})});
    files.push_back({"rnt", normals});
    files.push_back({"ecm", grid});
    // The albedo size here must equal the one in the core: UpdateMaterialInAlbedoTextures refuses
    // a texture whose size differs from this header.
    files.push_back({"taw", WriteMaterialDataFile({content.albedoWidth, content.albedoHeight, {}},
                                                  {{1, 0, {}}, {2, 0, {}}})});
    return files;
}
} // namespace Enlighten
