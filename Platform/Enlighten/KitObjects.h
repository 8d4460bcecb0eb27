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

struct InputWorkspace
{
    static constexpr uint32_t kFormatVersion = 15;
    static constexpr size_t kHeaderSize = 16;
    static constexpr size_t kBlockCount = 6;
    uint8_t header[kHeaderSize];
    DataBlock blocks[kBlockCount];
};

struct TextureAlbedoWorkspaceMaterialData
{
    static constexpr uint32_t kFormatVersion = 3;
    static constexpr size_t kHeaderSize = 16;
    static constexpr size_t kBlockCount = 2;
    uint8_t header[kHeaderSize];
    DataBlock blocks[kBlockCount];
};

struct RadSystemCore
{
    static constexpr uint32_t kFormatVersion = 32;
    static constexpr size_t kHeaderSize = 48;
    static constexpr size_t kBlockCount = 3;
    RadSystemCore();
    uint8_t header[kHeaderSize];
    DataBlock blocks[kBlockCount];
};

struct RadProbeSetCore
{
    static constexpr uint32_t kFormatVersion = 27;
    static constexpr size_t kHeaderSize = 128;
    static constexpr size_t kBlockCount = 5;
    RadProbeSetCore();
    uint8_t header[kHeaderSize];
    DataBlock blocks[kBlockCount];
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
