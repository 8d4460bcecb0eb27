#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/gfx_device/ShaderPropertyList.h"

#include <cstdint>

class GfxDevice;

// The per-draw shader values a render loop collects between two draws (spherical harmonics, reflection
// probes): sent to the device before the next draw and then emptied. Capacity is kept from draw to draw.
class PerDrawProperties
{
public:
    PerDrawProperties();

    void AddVector(int32_t nameId, const Vector4f& value);
    // A texture by device texture ID and dimension.
    void AddTexture(int32_t nameId, int32_t dimension, int32_t textureID);
    bool IsEmpty() const { return m_Entries.empty(); }
    // Hands the values to the device (GfxDevice::SetShaderProperties) and empties the buffer; nothing when it
    // is empty.
    void Send(GfxDevice& device);

private:
    dynamic_array<ShaderPropertyEntry> m_Entries;
    dynamic_array<uint32_t> m_Values;
};
