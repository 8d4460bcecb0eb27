#pragma once
#include "Runtime/gfx_device/ShaderPropertyList.h"

#include <array>
#include <cstdint>

class GfxDevice;
class Material;
struct VertexInputMap;

// One shader pass of a cube filter: the hidden material whose pass 0 draws the faces, its channel assignment
// once set, and the per-draw values the filter writes ("_MainTex", "_Level", ...) for the device.
class CubeFilterPass
{
public:
    explicit CubeFilterPass(Material& material) : m_Material(material) {}

    // Sets pass 0 of the material on the device through the shader service; false when the pass cannot be
    // used (or no service is installed).
    bool SetPass();
    // The channel assignment SetPass answered.
    const VertexInputMap* GetChannels() const { return m_Channels; }

    // A cube texture by its device texture ID.
    void SetCubeTexture(const char* name, int32_t textureID);
    // A float as the first component of a vector.
    void SetFloat(const char* name, float value);
    // Sends the per-draw values to the device.
    void SendProperties(GfxDevice& device) const;

private:
    static constexpr int32_t kMaxProperties = 8;
    static constexpr int32_t kVectorSize = 4;

    // The entry of the name, added when new; null when the buffer is full.
    ShaderPropertyEntry* EntryOf(const char* name, uint8_t textureDimension);

    Material& m_Material;
    const VertexInputMap* m_Channels = nullptr;
    std::array<ShaderPropertyEntry, kMaxProperties> m_Entries = {};
    std::array<uint32_t, kMaxProperties* kVectorSize> m_Values = {};
    int32_t m_Count = 0;
};
