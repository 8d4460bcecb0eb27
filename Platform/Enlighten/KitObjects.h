#pragma once
#include "Platform/Enlighten/GeoGuid.h"

#include <cstddef>
#include <cstdint>

// The kit's loaded data objects: a fixed header and a fixed list of data blocks, each block {data type,
// solver variant, bytes}. The objects and their blocks come from the kit's allocator; the release functions
// give both back. What each header and block holds is written down in README.md.
namespace Enlighten
{
// The first word of every object file and the object formats' versions.
inline constexpr uint32_t kObjectFileMagic = 0xAD105174u;

struct DataBlock
{
    void* data;
    uint32_t length;
    uint16_t dataType;
    uint16_t variant;
};

// An object's fixed layout: its file format's version, its header and its blocks.
template <uint32_t Version, size_t HeaderSize, size_t BlockCount> struct KitObjectLayout
{
    static constexpr uint32_t kFormatVersion = Version;
    static constexpr size_t kHeaderSize = HeaderSize;
    static constexpr size_t kBlockCount = BlockCount;
    uint8_t header[HeaderSize];
    DataBlock blocks[BlockCount];
};

struct InputWorkspace : KitObjectLayout<15, 16, 6>
{
};

struct TextureAlbedoWorkspaceMaterialData : KitObjectLayout<3, 16, 2>
{
};

struct RadSystemCore : KitObjectLayout<32, 48, 3>
{
    RadSystemCore();
};

struct RadProbeSetCore : KitObjectLayout<27, 128, 5>
{
    RadProbeSetCore();
};

// An object with a zeroed header and empty blocks from the kit's allocator (placed with its constructor), or
// null when the memory is not there; ReleaseKitObject frees its blocks and the object.
template <typename Object> Object* AllocateKitObject();
template <typename Object> void ReleaseKitObject(Object* object);

void ReleaseInputWorkspace(InputWorkspace* workspace);
void ReleaseTextureAlbedoWorkspaceMaterialData(TextureAlbedoWorkspaceMaterialData* materialData);
void ReleaseRadSystemCore(RadSystemCore* core);
void ReleaseRadProbeSetCore(RadProbeSetCore* core);
// Visibility data is one block of the kit's allocator.
void ReleaseVisibilityData(void* visibilityData);

// The kit's byte-order conversion of a loaded header or object. The files hold the device's byte order, so
// the one mode, no conversion, leaves everything as it is.
enum class ByteOrderConversion : int32_t
{
    kNone = 0,
};
template <typename Object> void ConvertHeaderByteOrder(ByteOrderConversion mode, Object& object);
template <typename Object> void ConvertObjectByteOrder(ByteOrderConversion mode, Object& object);

// A core's header begins with its GUID.
Geo::GeoGuid GetSystemGuid(const RadSystemCore& core);
Geo::GeoGuid GetProbeSetGuid(const RadProbeSetCore& core);
} // namespace Enlighten
