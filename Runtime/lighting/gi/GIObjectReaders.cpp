/*
 * Loads the kit's precomputed objects from a stream, keeping only the blocks that are wanted. The
 * four named readers differ just in object type and mask; ReadKitObject does the work, checking
 * magic and version, reading the fixed header and then passing each block to ReadBlock. A table
 * per type ties each block's position in the file to a mask bit. Visibility data has no such
 * container and is read separately as a length and its bytes. Each successful reader returns
 * memory that the caller must release through the kit.
 */
#include "Runtime/lighting/gi/GIObjectReaders.h"

#include "Platform/Enlighten/GeoMemory.h"

#include <cstdint>
#include <iterator>

namespace
{
// Which blocks an object keeps, in file order: -1 always, else the mask bit that selects it.
template <typename Object> struct BlockSelection;
template <> struct BlockSelection<Enlighten::InputWorkspace>
{
    // The reader's mask of 4 sets bit 2 alone, so the blocks at index 0 and 3 are kept and the
    // other four skipped.
    static constexpr int8_t kBits[] = {-1, 0, 1, 2, 3, 4};
};
template <> struct BlockSelection<Enlighten::TextureAlbedoWorkspaceMaterialData>
{
    static constexpr int8_t kBits[] = {-1, 0};
};
template <> struct BlockSelection<Enlighten::RadSystemCore>
{
    // With a mask of 0 only the first block is kept.
    static constexpr int8_t kBits[] = {-1, 0, 1};
};
template <> struct BlockSelection<Enlighten::RadProbeSetCore>
{
    // No block is unconditional here, and bits do not follow file order: the second block answers
    // to bit 3, so a mask of 8 would keep that one alone.
    static constexpr int8_t kBits[] = {0, 3, 1, 2, 4};
};

template <typename Value> bool ReadValue(Geo::IGeoStream& stream, Value& value)
{
    return stream.Read(&value, sizeof(Value), 1) == 1;
}

bool ReadBlock(Geo::IGeoStream& stream, bool keep, Enlighten::DataBlock& block)
{
    uint16_t dataType = 0;
    uint16_t variant = 0;
    uint32_t length = 0;
    // Type, variant and length form an 8-byte prologue. Checking the length against the rest of
    // the stream comes before the allocation, so a corrupt length cannot ask for more memory than
    // the stream has data.
    if (!ReadValue(stream, dataType) || !ReadValue(stream, variant) || !ReadValue(stream, length) ||
        length > RemainingBytes(stream))
        return false;
    // A skipped block leaves its entry in the object untouched. With the position at 40 after the
    // prologue and a length of 100, the stream moves to 140.
    if (!keep)
        return stream.SetPosition(stream.GetPosition() + length);
    block = Enlighten::DataBlock{nullptr, length, dataType, variant};
    // An empty block is valid: it keeps its type and variant with a null data pointer.
    if (length < 1)
        return true;
    block.data = Geo::AlignedMalloc(length, 16, "block");
    // On a short read the memory stays attached to the block, and the caller frees it by releasing
    // the object.
    return block.data != nullptr && stream.Read(block.data, 1, length) == length;
}
} // namespace

uint64_t RemainingBytes(Geo::IGeoStream& stream)
{
    const uint64_t size = stream.GetSize();
    const uint64_t position = stream.GetPosition();
    // The comparison guards the unsigned subtraction: size 100 with position 120 gives 0 instead
    // of wrapping to a huge number.
    return position < size ? size - position : 0;
}

template <typename Object> Object* ReadKitObject(Geo::IGeoStream& stream, uint32_t mask)
{
    // Stops the build if a selection table and its object's block count drift apart, which would
    // otherwise index past the table.
    static_assert(std::size(BlockSelection<Object>::kBits) == Object::kBlockCount);
    uint32_t magic = 0;
    uint32_t version = 0;
    if (!ReadValue(stream, magic) || !ReadValue(stream, version) || magic != Enlighten::kObjectFileMagic ||
        version != Object::kFormatVersion)
        return nullptr;
    Object* object = Enlighten::AllocateKitObject<Object>();
    if (object == nullptr)
        return nullptr;
    bool read = stream.Read(object->header, 1, Object::kHeaderSize) == Object::kHeaderSize;
    Enlighten::ConvertHeaderByteOrder(Enlighten::ByteOrderConversion::kNone, *object);
    // Every block is visited in file order, even unwanted ones, because the next one is found only
    // by getting past the one before. The first failure ends the loop.
    for (size_t index = 0; read && index < Object::kBlockCount; ++index)
    {
        const int8_t bit = BlockSelection<Object>::kBits[index];
        read = ReadBlock(stream, bit < 0 || (mask & (1u << bit)) != 0, object->blocks[index]);
    }
    if (!read || !stream.IsOk())
    {
        // The object may hold some blocks already, so it is released as a whole.
        Enlighten::ReleaseKitObject(object);
        return nullptr;
    }
    Enlighten::ConvertObjectByteOrder(Enlighten::ByteOrderConversion::kNone, *object);
    return object;
}

// The template is defined in this source file, so other sources can link only against the types
// instantiated here. A new object type needs a line here and its own selection table.
template Enlighten::InputWorkspace* ReadKitObject<Enlighten::InputWorkspace>(Geo::IGeoStream&, uint32_t);
template Enlighten::TextureAlbedoWorkspaceMaterialData*
ReadKitObject<Enlighten::TextureAlbedoWorkspaceMaterialData>(Geo::IGeoStream&, uint32_t);
template Enlighten::RadSystemCore* ReadKitObject<Enlighten::RadSystemCore>(Geo::IGeoStream&, uint32_t);
template Enlighten::RadProbeSetCore* ReadKitObject<Enlighten::RadProbeSetCore>(Geo::IGeoStream&, uint32_t);

Enlighten::InputWorkspace* ReadInputWorkspace(Geo::IGeoStream& stream)
{
    return ReadKitObject<Enlighten::InputWorkspace>(stream, kInputWorkspaceBlockMask);
}

Enlighten::TextureAlbedoWorkspaceMaterialData* ReadTextureAlbedoWorkspaceMaterialData(Geo::IGeoStream& stream)
{
    return ReadKitObject<Enlighten::TextureAlbedoWorkspaceMaterialData>(stream, kMaterialDataBlockMask);
}

Enlighten::RadSystemCore* ReadRadSystemCore(Geo::IGeoStream& stream)
{
    return ReadKitObject<Enlighten::RadSystemCore>(stream, kRadSystemCoreBlockMask);
}

Enlighten::RadProbeSetCore* ReadRadProbeSetCore(Geo::IGeoStream& stream)
{
    return ReadKitObject<Enlighten::RadProbeSetCore>(stream, kRadProbeSetCoreBlockMask);
}

void* ReadVisibilityData(Geo::IGeoStream& stream)
{
    uint32_t length = 0;
    // The length is not passed back to the caller, who gets the bare bytes.
    if (!ReadValue(stream, length) || length > RemainingBytes(stream))
        return nullptr;
    void* block = Geo::AlignedMalloc(length, 16, "visibility data");
    if (block == nullptr)
        return nullptr;
    if (stream.Read(block, 1, length) != length || !stream.IsOk())
    {
        Enlighten::ReleaseVisibilityData(block);
        return nullptr;
    }
    return block;
}
