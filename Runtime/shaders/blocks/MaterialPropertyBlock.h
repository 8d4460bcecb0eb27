#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/shaders/properties/FastPropertyName.h"

#include <atomic>
#include <cstdint>

// Property values that override a material's for one draw or one renderer: typed entries in insertion order
// over one float buffer, compared through a hash of the values.
class MaterialPropertyBlock
{
public:
    struct Property
    {
        int32_t name;
        // 1 for floats, vectors and textures.
        uint8_t rows;
        // 1 for floats and textures, 4 for vectors.
        uint8_t columns;
        // 0 for values, else the texture's dimension.
        uint8_t textureDimension;
        int32_t arrayCount;
        // The index of the entry's first float in the values.
        int32_t offset;
    };
    static_assert(sizeof(Property) == 16);

    // An empty block whose hash is the empty block's.
    explicit MaterialPropertyBlock(MemoryLabel label);
    // Copies entries, values and hash (into arrays of the block's own); the reference count is not copied.
    MaterialPropertyBlock(const MaterialPropertyBlock& other);
    MaterialPropertyBlock& operator=(const MaterialPropertyBlock& other);

    // Makes the block a view over arrays it does not own (under the dynamic array label, hash 0); adding to
    // it copies them first.
    void InitFromArrays(Property* properties, size_t propertyCount, float* values, size_t valueCount);

    // Appending, without looking for an entry of the name: duplicates are kept.
    void AddProperty(FastPropertyName name, const float* values, int32_t rows, int32_t columns,
                     int32_t arrayCount);
    void AddFloat(FastPropertyName name, float value);
    void AddVector(FastPropertyName name, const Vector4f& value);
    // The texture's device id, bit for bit in the entry's one float.
    void AddTexture(FastPropertyName name, int32_t dimension, uint32_t textureID);

    // Setting the first entry of the name, or adding one. An entry of another shape is reported and kept.
    void SetFloat(FastPropertyName name, float value);
    void SetVectorComponent(FastPropertyName name, int32_t columns, int32_t component, float value);
    // The value from gamma to linear space when the active colour space is linear.
    void SetColorComponent(FastPropertyName name, int32_t columns, int32_t component, float value);
    void SetVector(FastPropertyName name, const Vector4f& value);
    void SetTexture(FastPropertyName name, int32_t dimension, uint32_t textureID);

    // The first entry with the name and the shape; null (false) when there is none.
    const float* GetFloat(FastPropertyName name) const;
    const float* GetVector(FastPropertyName name) const;
    // r, g and b back to gamma space when the active colour space is linear.
    bool GetColor(FastPropertyName name, ColorRGBA& color) const;

    // The standard MurmurHash2 (seed 0x9747b28c) of the values' bytes; stored as the block's hash.
    uint32_t ComputeHash();
    uint32_t GetHash() const { return m_Hash; }

    const dynamic_array<Property>& GetProperties() const { return m_Properties; }
    const dynamic_array<float>& GetValues() const { return m_Values; }

    // A block a script object holds: the last release frees it (made under the renderer label).
    void AddReference() { m_ReferenceCount.fetch_add(1, std::memory_order_relaxed); }
    void Release();

private:
    // The first entry of the name; null when there is none.
    Property* FindFirst(FastPropertyName name);
    const Property* FindShaped(FastPropertyName name, int32_t rows, int32_t columns) const;
    // The first entry of the name when it has the shape; null when there is none or it has another shape
    // (reported).
    Property* FindForSetting(FastPropertyName name, int32_t rows, int32_t columns, bool& found);

    dynamic_array<Property> m_Properties;
    dynamic_array<float> m_Values;
    uint32_t m_Hash;
    std::atomic<int32_t> m_ReferenceCount{1};
};

// The hash of a block with no values, made at the shaders' start: the hash of a renderer without a block.
void ComputeEmptyPropertyBlockHash();
uint32_t GetEmptyPropertyBlockHash();
