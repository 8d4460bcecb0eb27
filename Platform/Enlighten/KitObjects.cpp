/*
 * Creates and destroys the kit's loaded objects and reads the GUIDs of the two core types. An
 * object and its blocks are separate allocations, and the object owns the blocks: whoever fills a
 * block must take its memory from Geo's aligned allocator, because ReleaseKitObject returns it
 * there. The named release functions forward to that template.
 */
#include "Platform/Enlighten/KitObjects.h"

#include "Platform/Enlighten/GeoMemory.h"

#include <cstring>
#include <new>

namespace Enlighten
{
namespace
{
template <typename Object> void ClearObject(Object& object)
{
    std::memset(object.header, 0, sizeof(object.header));
    for (DataBlock& block : object.blocks)
        block = DataBlock{nullptr, 0, 0, 0};
}

Geo::GeoGuid GuidAtStart(const uint8_t* header)
{
    Geo::GeoGuid guid;
    std::memcpy(guid.bytes, header, sizeof(guid.bytes));
    return guid;
}
} // namespace

RadSystemCore::RadSystemCore()
{
    ClearObject(*this);
}

RadProbeSetCore::RadProbeSetCore()
{
    ClearObject(*this);
}

template <typename Object> Object* AllocateKitObject()
{
    void* storage = Geo::AlignedMalloc(sizeof(Object), alignof(Object), "kit object");
    if (storage == nullptr)
        return nullptr;
    // Default initialisation leaves a type without a constructor of its own, such as
    // InputWorkspace, with indeterminate bytes, so the clearing below is needed. Otherwise
    // releasing a partly loaded object would free garbage pointers.
    Object* object = new (storage) Object;
    ClearObject(*object);
    return object;
}

template <typename Object> void ReleaseKitObject(Object* object)
{
    if (object == nullptr)
        return;
    // The blocks go first, as their pointers live inside the object. Blocks never filled still
    // hold null and are passed on as such.
    for (DataBlock& block : object->blocks)
        Geo::AlignedFree(block.data, "block");
    object->~Object();
    Geo::AlignedFree(object, "kit object");
}

template <typename Object> void ConvertHeaderByteOrder(ByteOrderConversion, Object&) {}

template <typename Object> void ConvertObjectByteOrder(ByteOrderConversion, Object&) {}

// The template bodies are visible only in this source file, so a new object type needs its own
// line below or its callers will not link.
#define OXLEN_KIT_OBJECT_FUNCTIONS(Object)                                                                   \
    template Object* AllocateKitObject<Object>();                                                            \
    template void ReleaseKitObject<Object>(Object*);                                                         \
    template void ConvertHeaderByteOrder<Object>(ByteOrderConversion, Object&);                              \
    template void ConvertObjectByteOrder<Object>(ByteOrderConversion, Object&);
OXLEN_KIT_OBJECT_FUNCTIONS(InputWorkspace)
OXLEN_KIT_OBJECT_FUNCTIONS(TextureAlbedoWorkspaceMaterialData)
OXLEN_KIT_OBJECT_FUNCTIONS(RadSystemCore)
OXLEN_KIT_OBJECT_FUNCTIONS(RadProbeSetCore)
#undef OXLEN_KIT_OBJECT_FUNCTIONS

void ReleaseInputWorkspace(InputWorkspace* workspace)
{
    ReleaseKitObject(workspace);
}

void ReleaseTextureAlbedoWorkspaceMaterialData(TextureAlbedoWorkspaceMaterialData* materialData)
{
    ReleaseKitObject(materialData);
}

void ReleaseRadSystemCore(RadSystemCore* core)
{
    ReleaseKitObject(core);
}

void ReleaseRadProbeSetCore(RadProbeSetCore* core)
{
    ReleaseKitObject(core);
}

void ReleaseVisibilityData(void* visibilityData)
{
    // There is no object around this data, so the pointer must be the start of the allocation
    // itself.
    Geo::AlignedFree(visibilityData, "visibility data");
}

Geo::GeoGuid GetSystemGuid(const RadSystemCore& core)
{
    // Relies on the GUID being the first member of RadSystemCoreHeader; a core that was allocated
    // but not filled gives an all-zero GUID.
    return GuidAtStart(core.header);
}

Geo::GeoGuid GetProbeSetGuid(const RadProbeSetCore& core)
{
    return GuidAtStart(core.header);
}
} // namespace Enlighten
