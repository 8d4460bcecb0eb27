/*
 * Keeps shader property overrides as a list of entries, giving name, shape and offset, and one
 * float buffer that the offsets point into. The Add methods append through AddProperty, while the
 * Set methods first look for an entry by name and overwrite its floats in place. The getters
 * search by name and shape and read straight from the buffer. Changing values leaves the stored
 * hash alone, so ComputeHash must run after the last change before GetHash describes the block.
 * ComputeEmptyPropertyBlockHash must run before blocks are constructed, because the constructor
 * copies its result.
 */
#include "Runtime/shaders/blocks/MaterialPropertyBlock.h"

#include "Runtime/foundation/hash/MurmurHash2.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/ColorSpace.h"

#include <cstring>

namespace
{
constexpr uint32_t kHashSeed = 0x9747b28cu;

// Zero until ComputeEmptyPropertyBlockHash runs; a block constructed earlier starts with that zero
// as its hash.
uint32_t s_EmptyBlockHash = 0;

uint32_t HashValues(const dynamic_array<float>& values)
{
    // The size is in bytes, four per float. Names and shapes take no part, so two blocks with
    // equal values under different names hash alike.
    return MurmurHash2Standard(values.data(), values.size() * sizeof(float), kHashSeed);
}

float TextureIDBits(uint32_t textureID)
{
    // Copying the bytes keeps the bit pattern; a numeric conversion would turn id 1 into 1.0f,
    // whose bits are 0x3f800000.
    float slot;
    std::memcpy(&slot, &textureID, sizeof(slot));
    return slot;
}
} // namespace

void ComputeEmptyPropertyBlockHash()
{
    s_EmptyBlockHash = HashValues(dynamic_array<float>());
}

uint32_t GetEmptyPropertyBlockHash()
{
    return s_EmptyBlockHash;
}

MaterialPropertyBlock::MaterialPropertyBlock(MemoryLabel label)
    : m_Properties(label), m_Values(label), m_Hash(GetEmptyPropertyBlockHash())
{
}

// Written out because the atomic reference count cannot be copied by a defaulted constructor; the
// new block starts with a count of one.
MaterialPropertyBlock::MaterialPropertyBlock(const MaterialPropertyBlock& other)
    : m_Properties(other.m_Properties), m_Values(other.m_Values), m_Hash(other.m_Hash)
{
}

MaterialPropertyBlock& MaterialPropertyBlock::operator=(const MaterialPropertyBlock& other)
{
    // The reference count stays as it is, since the holders of this block do not change when its
    // contents do.
    m_Properties = other.m_Properties;
    m_Values = other.m_Values;
    m_Hash = other.m_Hash;
    return *this;
}

void MaterialPropertyBlock::InitFromArrays(Property* properties, size_t propertyCount, float* values,
                                           size_t valueCount)
{
    m_Properties.set_memory_label(kMemDynamicArray);
    m_Values.set_memory_label(kMemDynamicArray);
    m_Properties.assign_external(properties, properties + propertyCount);
    m_Values.assign_external(values, values + valueCount);
    m_Hash = 0;
}

void MaterialPropertyBlock::AddProperty(FastPropertyName name, const float* values, int32_t rows,
                                        int32_t columns, int32_t arrayCount)
{
    // The offset is the buffer's size before the insert below, so the entry has to be pushed
    // first. After one float and one vector, the next entry starts at 5.
    m_Properties.push_back({name.index, static_cast<uint8_t>(rows), static_cast<uint8_t>(columns), 0,
                            arrayCount, static_cast<int32_t>(m_Values.size())});
    m_Values.insert(m_Values.end(), values, values + rows * columns * arrayCount);
}

void MaterialPropertyBlock::AddFloat(FastPropertyName name, float value)
{
    AddProperty(name, &value, 1, 1, 1);
}

void MaterialPropertyBlock::AddVector(FastPropertyName name, const Vector4f& value)
{
    const float values[4] = {value.x, value.y, value.z, value.w};
    AddProperty(name, values, 1, 4, 1);
}

void MaterialPropertyBlock::AddTexture(FastPropertyName name, int32_t dimension, uint32_t textureID)
{
    const float slot = TextureIDBits(textureID);
    AddProperty(name, &slot, 1, 1, 1);
    // AddProperty stores dimension 0, so the entry it just appended is marked as a texture here.
    m_Properties.back().textureDimension = static_cast<uint8_t>(dimension);
}

MaterialPropertyBlock::Property* MaterialPropertyBlock::FindFirst(FastPropertyName name)
{
    for (Property& property : m_Properties)
        if (property.name == name.index)
            return &property;
    return nullptr;
}

const MaterialPropertyBlock::Property* MaterialPropertyBlock::FindShaped(FastPropertyName name, int32_t rows,
                                                                         int32_t columns) const
{
    // Passes over same-named entries of another shape and goes on to later duplicates, where
    // FindFirst would stop. The array count is not compared, so an array entry matches too and the
    // getters return its first element.
    for (const Property& property : m_Properties)
        if (property.name == name.index && property.rows == rows && property.columns == columns)
            return &property;
    return nullptr;
}

MaterialPropertyBlock::Property* MaterialPropertyBlock::FindForSetting(FastPropertyName name, int32_t rows,
                                                                       int32_t columns, bool& found)
{
    Property* property = FindFirst(name);
    // Tells the callers why the result is null: false means the name is absent and may be added,
    // true means an entry of another shape exists and no duplicate may be added.
    found = property != nullptr;
    if (property == nullptr)
        return nullptr;
    if (property->rows != rows || property->columns != columns || property->arrayCount != 1)
    {
        ErrorString("The material property is different from already stored property.");
        return nullptr;
    }
    return property;
}

void MaterialPropertyBlock::SetFloat(FastPropertyName name, float value)
{
    // A float is stored as a row of one column, so component 0 is the only one.
    SetVectorComponent(name, 1, 0, value);
}

void MaterialPropertyBlock::SetVectorComponent(FastPropertyName name, int32_t columns, int32_t component,
                                               float value)
{
    // An entry holds at most four columns; a component outside the entry would write past it.
    if (columns < 1 || columns > 4 || component < 0 || component >= columns)
        return;
    bool found = false;
    Property* property = FindForSetting(name, 1, columns, found);
    if (property != nullptr)
        m_Values[static_cast<size_t>(property->offset + component)] = value;
    else if (!found)
    {
        // Components that were not given start at zero: columns 4, component 2 and value 5 add (0,
        // 0, 5, 0).
        float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        values[component] = value;
        AddProperty(name, values, 1, columns, 1);
    }
}

void MaterialPropertyBlock::SetColorComponent(FastPropertyName name, int32_t columns, int32_t component,
                                              float value)
{
    // Converted before storing, so the buffer holds linear values and GetColor has to convert them
    // back.
    if (GetActiveColorSpace() == kLinearColorSpace)
        value = GammaToLinearSpace(value);
    SetVectorComponent(name, columns, component, value);
}

void MaterialPropertyBlock::SetVector(FastPropertyName name, const Vector4f& value)
{
    bool found = false;
    Property* property = FindForSetting(name, 1, 4, found);
    if (property != nullptr)
    {
        // The plain array keeps the copy independent of how Vector4f lays out its members.
        const float values[4] = {value.x, value.y, value.z, value.w};
        std::memcpy(m_Values.data() + property->offset, values, sizeof(values));
    }
    else if (!found)
        AddVector(name, value);
}

void MaterialPropertyBlock::SetTexture(FastPropertyName name, int32_t dimension, uint32_t textureID)
{
    bool found = false;
    Property* property = FindForSetting(name, 1, 1, found);
    if (property != nullptr)
    {
        m_Values[static_cast<size_t>(property->offset)] = TextureIDBits(textureID);
        // A plain float has the same 1x1 shape, so the match may be a value entry; writing the
        // dimension turns it into a texture entry.
        property->textureDimension = static_cast<uint8_t>(dimension);
    }
    else if (!found)
        AddTexture(name, dimension, textureID);
}

const float* MaterialPropertyBlock::GetFloat(FastPropertyName name) const
{
    const Property* property = FindShaped(name, 1, 1);
    // Points into m_Values: adding a property can reallocate the buffer and leave the pointer
    // dangling.
    return property != nullptr ? m_Values.data() + property->offset : nullptr;
}

const float* MaterialPropertyBlock::GetVector(FastPropertyName name) const
{
    const Property* property = FindShaped(name, 1, 4);
    return property != nullptr ? m_Values.data() + property->offset : nullptr;
}

bool MaterialPropertyBlock::GetColor(FastPropertyName name, ColorRGBA& color) const
{
    const float* values = GetVector(name);
    if (values == nullptr)
        return false;
    color = {values[0], values[1], values[2], values[3]};
    if (GetActiveColorSpace() == kLinearColorSpace)
    {
        // Alpha is returned as stored.
        color.r = LinearToGammaSpace(color.r);
        color.g = LinearToGammaSpace(color.g);
        color.b = LinearToGammaSpace(color.b);
    }
    return true;
}

uint32_t MaterialPropertyBlock::ComputeHash()
{
    m_Hash = HashValues(m_Values);
    return m_Hash;
}

void MaterialPropertyBlock::Release()
{
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
    // The acquire-release order makes writes that other holders made before their own release
    // visible before the delete.
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        OXLEN_DELETE(this, kMemRenderer);
}
