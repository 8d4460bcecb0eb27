#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/foundation/threads/ThreadSharedObject.h"
#include "Runtime/gfx_device/ShaderPropertySheetView.h"
#include "Runtime/gfx_device/TexEnv.h"
#include "Runtime/shaders/properties/FastPropertyName.h"

#include <cstdint>
#include <cstring>

class Texture;

namespace Prismatica
{
// The owner of a material's sheet: told when a texture's coordinate scale changes the sheet's values.
class PropertySheetOwner
{
public:
    virtual void SetPropertiesChanged() = 0;

protected:
    ~PropertySheetOwner() = default;
};

// The kinds of a sheet's entries, in the order of their index ranges.
enum PropertyKind : int32_t
{
    kFloatProperty = 0,
    kVectorProperty = 1,
    kMatrixProperty = 2,
    kTextureProperty = 3,
    kBufferProperty = 4,
    kPropertyKindCount = 5,
};

// Flags of an entry.
enum PropertyFlags : uint8_t
{
    // A colour authored in gamma space, converted when written or read in linear colour space.
    kPropertyGamma = 1,
    // A companion vector of a texture entry ("_ST", "_TexelSize", "_HDR").
    kPropertyDerived = 2,
};

// The value of a texture entry: its record (owned by the sheet) and the value offsets of its three vectors.
struct TextureEntryValue
{
    TexEnv* texEnv;
    int32_t stOffset;
    int32_t texelSizeOffset;
    int32_t hdrOffset;
};
static_assert(sizeof(TextureEntryValue) == 24);

// Shader property values under property name ids: floats, vectors, matrices, textures and buffers. Entries
// are grouped by kind over one index space (floats [b0, b1), vectors [b1, b2), ... buffers [b4, b5)); their
// values share one buffer, appended in the order the entries were added. Entries are only ever added.
class PropertySheet : public ThreadSharedObject, public ShaderPropertySheetView
{
public:
    explicit PropertySheet(MemoryLabel label);
    // A copy of the source's entries and values; its texture records are copies belonging to this sheet,
    // with no "_ST" linked until their texture is set again. The copy has no owner.
    PropertySheet(const PropertySheet& source, MemoryLabel label);
    ~PropertySheet() override;
    PropertySheet& operator=(const PropertySheet&) = delete;

    // The source's entries, values and owner, with copies of its texture records.
    void CopyFrom(const PropertySheet& source);

    // The value offset of the first entry of the kind with the id; -1 when there is none.
    int32_t FindFloat(FastPropertyName name) const { return FindOffset(kFloatProperty, name); }
    int32_t FindVector(FastPropertyName name) const { return FindOffset(kVectorProperty, name); }
    int32_t FindMatrix(FastPropertyName name) const { return FindOffset(kMatrixProperty, name); }
    int32_t FindTexture(FastPropertyName name) const { return FindOffset(kTextureProperty, name); }
    int32_t FindBuffer(FastPropertyName name) const { return FindOffset(kBufferProperty, name); }
    int32_t FindOffset(PropertyKind kind, FastPropertyName name) const;
    // The index of the first entry of the kind with the id; -1 when there is none. Inline: every material
    // property access searches its kind's range.
    [[gnu::always_inline]] int32_t FindIndex(PropertyKind kind, FastPropertyName name) const
    {
        const int32_t* names = m_Names.data();
        if (m_Lookup.empty())
        {
            for (int32_t index = m_Boundaries[kind]; index < m_Boundaries[kind + 1]; ++index)
                if (names[index] == name.index)
                    return index;
            return -1;
        }
        const size_t mask = m_Lookup.size() - 1;
        for (size_t slot = LookupSlot(kind, name);; slot = (slot + 1) & mask)
        {
            const LookupEntry& entry = m_Lookup[slot];
            if (entry.indexPlusOne == 0)
                return -1;
            const int32_t index = entry.indexPlusOne - 1;
            if (entry.name == name.index && index >= m_Boundaries[kind] && index < m_Boundaries[kind + 1])
                return index;
        }
    }
    // The index of the first entry of any kind with the id; -1 when there is none.
    int32_t FindProperty(FastPropertyName name) const;

    // Overwrite the value of the entry of that kind, or add one. Nothing is converted.
    void SetFloat(FastPropertyName name, float value);
    void SetVector(FastPropertyName name, const Vector4f& value);
    void SetMatrix(FastPropertyName name, const Matrix4x4f& value);

    // Texture entries (found, or made with a default record), their record, "_TexelSize", "_HDR" and "_ST".
    void SetTexture(FastPropertyName name, const Texture* texture);
    void SetTextureWithPlacement(FastPropertyName name, const Texture* texture, float scaleX, float scaleY,
                                 float offsetX, float offsetY);
    // A texture known only by its device id (render targets), with its size, texel size, coordinate scale and
    // dimension (2D unless told).
    void SetTextureById(FastPropertyName name, uint32_t textureID, int32_t width, int32_t height,
                        float texelSizeX, float texelSizeY, float uvScaleX, float uvScaleY,
                        int32_t dimension = 2);
    void SetTextureOffset(FastPropertyName name, float x, float y);
    void SetTextureScale(FastPropertyName name, float x, float y);
    // Component 0 scale x, 1 scale y, 2 offset x, 3 offset y.
    void SetTextureScaleOffsetComponent(FastPropertyName name, int32_t component, float value);

    // Adds the three derived vectors and then the texture entry with a record copied from the given one,
    // owned by this sheet.
    TexEnv& AddTextureEntry(FastPropertyName name, const TexEnv& record);
    // The entry's record; a new entry with a default record when there is none.
    TexEnv& GetOrCreateTextureEntry(FastPropertyName name);

    void SetGammaFlag(int32_t index) { m_Flags[static_cast<size_t>(index)] |= kPropertyGamma; }

    // 176 plus the element counts of the names, offsets, values and flags.
    size_t GetMemoryEstimate() const;

    int32_t RangeBegin(PropertyKind kind) const { return m_Boundaries[kind]; }
    int32_t RangeEnd(PropertyKind kind) const { return m_Boundaries[kind + 1]; }
    int32_t PropertyCount() const { return m_Boundaries[kPropertyKindCount]; }
    FastPropertyName GetName(int32_t index) const { return {m_Names[static_cast<size_t>(index)]}; }
    int32_t GetOffset(int32_t index) const { return m_Offsets[static_cast<size_t>(index)]; }
    uint8_t GetFlags(int32_t index) const { return m_Flags[static_cast<size_t>(index)]; }
    size_t GetValueSize() const { return m_Values.size(); }

    // The values at an offset of the buffer.
    float GetFloatAt(int32_t offset) const;
    Vector4f GetVectorAt(int32_t offset) const;
    Matrix4x4f GetMatrixAt(int32_t offset) const;
    TextureEntryValue GetTextureAt(int32_t offset) const;
    void SetFloatAt(int32_t offset, float value)
    {
        std::memcpy(m_Values.data() + offset, &value, sizeof(value));
    }
    void SetVectorAt(int32_t offset, const Vector4f& value)
    {
        std::memcpy(m_Values.data() + offset, &value, sizeof(value));
    }

    PropertySheetOwner* GetOwner() const { return m_Owner; }
    void SetOwner(PropertySheetOwner* owner) { m_Owner = owner; }

    // The program parameter layouts' view.
    int32_t FindPropertyOffset(ShaderPropertyKind kind, int32_t nameId) const override;
    const uint8_t* GetValueBuffer() const override { return m_Values.data(); }
    // Binds the entry's texture when it has one of the wanted dimension (5 takes any).
    bool PrepareTextureBinding(int32_t offset, int32_t dimension, int32_t textureUnit, int32_t samplerIndex,
                               ProgramTextureBinding& binding) const override;

private:
    // Appends an entry at the end of its kind's range; answers the value's offset.
    int32_t AddEntry(PropertyKind kind, FastPropertyName name, int32_t size, int32_t alignment);
    // The offset of the derived vector of the texture's name with the suffix, written and flagged derived.
    int32_t AddDerivedVector(FastPropertyName texture, const char* suffix, const Vector4f& value);
    void CopyEntries(const PropertySheet& source);
    // The lookup's first slot for an entry of the kind with the id.
    size_t LookupSlot(PropertyKind kind, FastPropertyName name) const
    {
        const uint32_t hash =
            static_cast<uint32_t>(name.index) * 0x9E3779B1u + static_cast<uint32_t>(kind) * 0x85EBCA6Bu;
        return static_cast<size_t>(hash >> m_LookupShift);
    }
    // Fills the lookup anew from the entries; left empty (the ranges then searched) without memory for it.
    void RebuildLookup();
    void CopyTextureRecords(const PropertySheet& source);
    void FreeTextureRecords();
    void WriteScaleOffset(const TextureEntryValue& entry);
    void SetTextureAndPlacement(FastPropertyName name, const Texture* texture, const float* placement);

    int32_t m_Boundaries[kPropertyKindCount + 1] = {};
    dynamic_array<int32_t> m_Names;
    dynamic_array<int32_t> m_Offsets;
    dynamic_array<uint8_t> m_Values;
    dynamic_array<uint8_t> m_Flags;
    // An open-addressed table of the first entry of each kind and id: a slot holds the entry's id beside its
    // index + 1 (0 for none), so that a probe reads the slot alone; the slot count is a power of two at
    // least twice the entries. Rebuilt whenever an entry is added or the entries are copied, so that finding
    // one reads a slot or two instead of its kind's range.
    struct LookupEntry
    {
        int32_t name;
        int32_t indexPlusOne;
    };
    dynamic_array<LookupEntry> m_Lookup;
    uint32_t m_LookupShift = 32;
    PropertySheetOwner* m_Owner = nullptr;
};
} // namespace Prismatica
