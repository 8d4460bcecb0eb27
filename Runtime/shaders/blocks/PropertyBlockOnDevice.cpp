/*
 * Translates a property block into the device's entry list and word values, then hands both over
 * in one call. Offsets carry over unchanged because the values are copied whole and in order.
 */
#include "Runtime/shaders/blocks/PropertyBlockOnDevice.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/ShaderPropertyList.h"
#include "Runtime/shaders/blocks/MaterialPropertyBlock.h"

#include <cstring>

void SetPropertiesOnDevice(const MaterialPropertyBlock& block)
{
    const dynamic_array<MaterialPropertyBlock::Property>& properties = block.GetProperties();
    dynamic_array<ShaderPropertyEntry> entries(kMemTempAlloc);
    entries.reserve(properties.size());
    for (const MaterialPropertyBlock::Property& property : properties)
    {
        ShaderPropertyEntry entry;
        entry.nameId = property.name;
        entry.type = property.rows;
        entry.componentCount = property.columns;
        entry.textureDimension = property.textureDimension;
        entry.valueIndex = property.offset;
        entries.push_back(entry);
    }
    // The device reads the values as 32-bit words: a texture's id is kept bit for bit in its float.
    dynamic_array<uint32_t> values(kMemTempAlloc);
    values.resize(block.GetValues().size());
    if (!values.empty())
        std::memcpy(values.data(), block.GetValues().data(), values.size() * sizeof(uint32_t));
    // The list only borrows the two temporary arrays, which are freed on return, so its pointers
    // must not be used after this function ends. An empty block still makes the call, with a count
    // of 0.
    ShaderPropertyList list;
    list.entries = entries.data();
    list.count = static_cast<int32_t>(entries.size());
    list.values = values.data();
    GetGfxDevice().SetShaderProperties(list);
}
