#pragma once
#include <bit>
#include <cstdint>

class Material;
class Shader;
struct VisibleNode;

// One renderer and material slot in a camera's render queue, with everything the loops' sort keys need.
struct RenderQueueEntry
{
    // The sub-shader index of an entry whose sub-shader the loop chooses (bits 0-14 of the sub-shader field).
    static constexpr uint16_t kSubShaderNotChosen = 0x7FFF;
    static constexpr uint16_t kSubShaderIndexMask = 0x7FFF;
    // Bit 15 of the sub-shader field: the node's transform mirrors (odd negative scale).
    static constexpr uint16_t kOddNegativeScaleBit = 0x8000;

    uint16_t GetSubShaderIndex() const { return static_cast<uint16_t>(subShader & kSubShaderIndexMask); }
    // Writes the chosen index back, keeping bit 15.
    void SetSubShaderIndex(int32_t index)
    {
        subShader = static_cast<uint16_t>((subShader & kOddNegativeScaleBit) |
                                          (static_cast<uint32_t>(index) & kSubShaderIndexMask));
    }
    bool IsOddNegativeScale() const { return (subShader & kOddNegativeScaleBit) != 0; }
    uint16_t GetStaticLightmapIndex() const { return static_cast<uint16_t>(lightmapIndices & 0xFFFFu); }
    uint16_t GetRealtimeLightmapIndex() const { return static_cast<uint16_t>(lightmapIndices >> 16); }
    // The sign, exponent and top mantissa bit of the sort distance: the coarse distance class the opaque
    // orders compare when the device sorts front to back coarsely.
    uint32_t GetCoarseSortDistance() const { return std::bit_cast<uint32_t>(sortDistance) >> 24; }

    // The slot's material, or the default material when the slot has none.
    Material* material = nullptr;
    int16_t queue = 0;
    int16_t subsetIndex = 0;
    uint16_t subShader = kSubShaderNotChosen;
    uint16_t materialSlot = 0;
    // The static lightmap index in the low 16 bits, the realtime one in the high 16 bits.
    uint32_t lightmapIndices = 0;
    int32_t staticBatchMeshID = 0;
    // Grows towards the camera: ascending order is back to front.
    float sortDistance = 0.0f;
    // The bounds centre's distance along the view direction.
    float viewDepth = 0.0f;
    const VisibleNode* node = nullptr;
    // The replacement shader when one is used, else the material's shader.
    Shader* shader = nullptr;
    uint16_t subSortOrder = 0;
    uint32_t sortingKey = 0;
};
