/*
 * Keeps a small table of shader values in fixed arrays, which the setters fill by name and
 * SendProperties hands to the device. Setting a name again overwrites its slot, so a filter can
 * set its textures once and change only the level between draws.
 */
#include "Runtime/rendering/cubemaps/CubeFilterPass.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/PropertyNameIds.h"
#include "Runtime/rendering/services/ShaderPassServices.h"

#include <bit>

namespace
{
constexpr uint8_t kCubeDimension = 4;
} // namespace

bool CubeFilterPass::SetPass()
{
    ShaderPassServices* shaders = ServiceSlot<ShaderPassServices>::Get();
    m_Channels = shaders != nullptr ? shaders->SetPass(m_Material, 0) : nullptr;
    return m_Channels != nullptr;
}

ShaderPropertyEntry* CubeFilterPass::EntryOf(const char* name, uint8_t textureDimension)
{
    const int32_t nameId = PropertyNameIdOf(name);
    // The dimension is compared too, so one name can hold a cube and a float in separate entries.
    for (int32_t index = 0; index < m_Count; ++index)
        if (m_Entries[index].nameId == nameId && m_Entries[index].textureDimension == textureDimension)
            return &m_Entries[index];
    // With eight entries in use a new name gets null, and the setters then leave the stored values
    // as they are.
    if (m_Count == kMaxProperties)
        return nullptr;
    ShaderPropertyEntry& entry = m_Entries[m_Count];
    entry.nameId = nameId;
    entry.type = kShaderPropertyVector;
    entry.componentCount = textureDimension != 0 ? 1 : kVectorSize;
    entry.textureDimension = textureDimension;
    // An entry owns four words whatever its component count, so entry 3 starts at word 12; a
    // texture uses just the first.
    entry.valueIndex = m_Count * kVectorSize;
    ++m_Count;
    return &entry;
}

void CubeFilterPass::SetCubeTexture(const char* name, int32_t textureID)
{
    if (ShaderPropertyEntry* entry = EntryOf(name, kCubeDimension))
        m_Values[entry->valueIndex] = static_cast<uint32_t>(textureID);
}

void CubeFilterPass::SetFloat(const char* name, float value)
{
    if (ShaderPropertyEntry* entry = EntryOf(name, 0))
    {
        // The bits are kept, not the number: 1.0f is stored as 0x3F800000, where a plain integer
        // cast would store 1.
        m_Values[entry->valueIndex] = std::bit_cast<uint32_t>(value);
        for (int32_t component = 1; component < kVectorSize; ++component)
            m_Values[entry->valueIndex + component] = 0;
    }
}

void CubeFilterPass::SendProperties(GfxDevice& device) const
{
    device.SetShaderProperties(ShaderPropertyList{m_Entries.data(), m_Count, m_Values.data()});
}
