/*
 * Collects shader values for the next draw as entries that index into one shared array of 32-bit
 * words, then hands both arrays to the device together. Send empties them, so values must be added
 * again for a later draw.
 */
#include "Runtime/rendering/loop/PerDrawProperties.h"

#include "Runtime/gfx_device/GfxDevice.h"

#include <bit>

PerDrawProperties::PerDrawProperties() : m_Entries(kMemRenderer), m_Values(kMemRenderer) {}

void PerDrawProperties::AddVector(int32_t nameId, const Vector4f& value)
{
    ShaderPropertyEntry entry;
    entry.nameId = nameId;
    entry.type = kShaderPropertyVector;
    entry.componentCount = 4;
    // Taken before the words are pushed, so it names the first one: a vector followed by a texture
    // gets indices 0 and 4.
    entry.valueIndex = static_cast<int32_t>(m_Values.size());
    m_Entries.push_back(entry);
    // Floats are stored by bit pattern, not converted to integers.
    for (float component : {value.x, value.y, value.z, value.w})
        m_Values.push_back(std::bit_cast<uint32_t>(component));
}

void PerDrawProperties::AddTexture(int32_t nameId, int32_t dimension, int32_t textureID)
{
    ShaderPropertyEntry entry;
    entry.nameId = nameId;
    entry.type = kShaderPropertyVector;
    entry.componentCount = 1;
    entry.textureDimension = static_cast<uint8_t>(dimension);
    entry.valueIndex = static_cast<int32_t>(m_Values.size());
    m_Entries.push_back(entry);
    m_Values.push_back(static_cast<uint32_t>(textureID));
}

void PerDrawProperties::Send(GfxDevice& device)
{
    if (m_Entries.empty())
        return;
    device.SetShaderProperties(
        ShaderPropertyList{m_Entries.data(), static_cast<int32_t>(m_Entries.size()), m_Values.data()});
    m_Entries.resize(0);
    m_Values.resize(0);
}
