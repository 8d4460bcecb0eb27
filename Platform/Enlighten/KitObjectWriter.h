#pragma once
#include "Platform/Enlighten/GeoGuid.h"
#include "Platform/Enlighten/KitHeaders.h"
#include "Platform/Enlighten/KitObjects.h"

#include <cstdint>
#include <vector>

// Writes the kit's object files in the container the engine reads (README.md): the magic, the object's
// version, its fixed header, then each block as {uint16 data type, uint16 solver variant, uint32 length, the
// bytes}, in the device's byte order. The tests, the fuzz seeds and the data folder builder make their GI
// data with it.
namespace Enlighten
{
struct BlockContent
{
    uint16_t dataType;
    uint16_t variant;
    std::vector<uint8_t> bytes;
};

// The bytes of records as one block's content.
template <typename Record> std::vector<uint8_t> RecordBytes(const std::vector<Record>& records)
{
    const uint8_t* first = reinterpret_cast<const uint8_t*>(records.data());
    return std::vector<uint8_t>(first, first + records.size() * sizeof(Record));
}

// The blocks are written in the order given; the reader expects the object's block count.
std::vector<uint8_t> WriteInputWorkspaceFile(const InputWorkspaceHeader& header,
                                             const std::vector<BlockContent>& blocks);
std::vector<uint8_t> WriteMaterialDataFile(const MaterialDataHeader& header,
                                           const std::vector<BlockContent>& blocks);
std::vector<uint8_t> WriteRadSystemCoreFile(const RadSystemCoreHeader& header,
                                            const std::vector<BlockContent>& blocks);
std::vector<uint8_t> WriteRadProbeSetCoreFile(const RadProbeSetCoreHeader& header,
                                              const std::vector<BlockContent>& blocks);
// The visibility data file: uint32 length, then the bytes.
std::vector<uint8_t> WriteVisibilityDataFile(const std::vector<uint8_t>& visibilityData);

// What a system's data files hold: its core of the GUID, the output size and the albedo size, an input
// workspace of the GUID with the points, the visibility data, no radiosity normals, a one-cell grid of the
// value and material data of the albedo size without charts.
struct SystemFilesContent
{
    Geo::GeoGuid systemGuid = {};
    int32_t outputWidth = 0;
    int32_t outputHeight = 0;
    int32_t albedoWidth = 0;
    int32_t albedoHeight = 0;
    std::vector<InputWorkspaceDebugPoint> inputPoints;
    std::vector<uint8_t> visibilityData;
    int32_t gridValue = 0;
};

struct SystemFile
{
    const char* extension;
    std::vector<uint8_t> bytes;
};

// The system's six files by extension: "iws.neo", "vis", "rsc.neo", "rnt", "ecm" and "taw".
std::vector<SystemFile> WriteSystemFiles(const SystemFilesContent& content);
} // namespace Enlighten
