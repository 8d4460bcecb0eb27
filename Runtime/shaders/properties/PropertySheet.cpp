/*
 * Stores shader property values in one byte buffer, described by parallel arrays of name ids,
 * offsets and flags that are grouped by kind. Setters look a name up, append an entry when it is
 * missing and write the bytes in place. New values go to the buffer's end, so an offset stays good
 * while entries are added, whereas an index may shift. A texture entry points to a heap record
 * owned by the sheet and refers by offset to three vectors (_ST, _TexelSize and _HDR), which the
 * texture setters keep in step with the record.
 */
#include "Runtime/shaders/properties/PropertySheet.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/shaders/properties/TexEnvOperations.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/TextureDecodeValues.h"

#include <cstring>
#include <string>

namespace Prismatica
{
namespace
{
constexpr int32_t kFloatSize = 4;
constexpr int32_t kVectorSize = 16;
constexpr int32_t kMatrixSize = 64;
constexpr int32_t kTextureSize = static_cast<int32_t>(sizeof(TextureEntryValue));
constexpr int32_t kValueAlignment = 4;
constexpr int32_t kTextureAlignment = 8;

const Vector4f kDefaultScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
const Vector4f kDefaultTexelSize{1.0f, 1.0f, 1.0f, 1.0f};

PropertyKind KindOfView(ShaderPropertyKind kind)
{
    switch (kind)
    {
    case ShaderPropertyKind::kFloat:
        return kFloatProperty;
    case ShaderPropertyKind::kVector:
        return kVectorProperty;
    case ShaderPropertyKind::kMatrix:
        return kMatrixProperty;
    case ShaderPropertyKind::kTexture:
        return kTextureProperty;
    case ShaderPropertyKind::kBuffer:
        break;
    }
    return kBufferProperty;
}

Vector4f DecodeValuesOf(const Texture* texture)
{
    if (texture == nullptr)
        return GetTextureDecodeValues(0, false);
    const int32_t colorSpace =
        GetActiveColorSpace() == kLinearColorSpace ? texture->GetStoredColorSpace() : 0;
    return GetTextureDecodeValues(texture->GetUsageMode(), colorSpace != 0);
}
} // namespace

PropertySheet::PropertySheet(MemoryLabel label)
    : ThreadSharedObject(label), m_Names(label), m_Offsets(label), m_Values(label), m_Flags(label),
      m_Lookup(label)
{
}

PropertySheet::PropertySheet(const PropertySheet& source, MemoryLabel label)
    : ThreadSharedObject(label), m_Names(label), m_Offsets(label), m_Values(label), m_Flags(label),
      m_Lookup(label)
{
    // The entries are copied as bytes, so for a moment the texture entries point to the source's
    // records. CopyTextureRecords has to follow, or both sheets would delete the same records.
    CopyEntries(source);
    CopyTextureRecords(source);
}

PropertySheet::~PropertySheet()
{
    FreeTextureRecords();
}

void PropertySheet::CopyFrom(const PropertySheet& source)
{
    // Without this, a self-copy would delete the records and then read them.
    if (&source == this)
        return;
    // Needs the old boundaries and offsets to find the records, so it runs before CopyEntries
    // replaces them.
    FreeTextureRecords();
    CopyEntries(source);
    m_Owner = source.m_Owner;
    CopyTextureRecords(source);
}

void PropertySheet::CopyEntries(const PropertySheet& source)
{
    std::memcpy(m_Boundaries, source.m_Boundaries, sizeof(m_Boundaries));
    m_Names = source.m_Names;
    m_Offsets = source.m_Offsets;
    m_Values = source.m_Values;
    m_Flags = source.m_Flags;
    RebuildLookup();
}

// Builds a hash table with linear probing from kind and id to entry index. The size is a power of
// two, at least 16 and at least twice the number of entries: 20 entries need 40 slots and get 64.
void PropertySheet::RebuildLookup()
{
    const size_t entries = m_Names.size();
    uint32_t bits = 4;
    while ((size_t(1) << bits) < entries * 2)
        ++bits;
    m_Lookup.clear();
    m_Lookup.resize(size_t(1) << bits, LookupEntry{0, 0});
    // The shift and the mask below hold for exactly 2^bits slots, so a table of another size is
    // dropped and left empty.
    if (m_Lookup.size() != size_t(1) << bits)
    {
        m_Lookup.clear();
        return;
    }
    m_LookupShift = 32 - bits;
    const size_t mask = m_Lookup.size() - 1;
    for (int32_t kind = 0; kind < kPropertyKindCount; ++kind)
        for (int32_t index = m_Boundaries[kind]; index < m_Boundaries[kind + 1]; ++index)
        {
            const FastPropertyName name{m_Names[static_cast<size_t>(index)]};
            // Only the first entry of a kind and id is found, as by the range's search.
            if (FindIndex(static_cast<PropertyKind>(kind), name) >= 0)
                continue;
            size_t slot = LookupSlot(static_cast<PropertyKind>(kind), name);
            // At least half of the slots stay empty, so the walk ends; the mask wraps it from the
            // last slot to the first. An indexPlusOne of 0 marks an empty slot, hence the + 1 on
            // storing.
            while (m_Lookup[slot].indexPlusOne != 0)
                slot = (slot + 1) & mask;
            m_Lookup[slot] = LookupEntry{name.index, index + 1};
        }
}

void PropertySheet::CopyTextureRecords(const PropertySheet& source)
{
    for (int32_t index = RangeBegin(kTextureProperty); index < RangeEnd(kTextureProperty); ++index)
    {
        const int32_t offset = GetOffset(index);
        // After CopyEntries the offsets here equal the source's. Only the record pointer is
        // replaced; the three vector offsets inside the entry count from the start of the buffer
        // and hold in the copy too.
        TextureEntryValue entry = source.GetTextureAt(offset);
        entry.texEnv = OXLEN_NEW(TexEnv, GetMemoryLabel(), *entry.texEnv);
        entry.texEnv->ownerSheet = this;
        std::memcpy(m_Values.data() + offset, &entry, sizeof(entry));
    }
}

void PropertySheet::FreeTextureRecords()
{
    // The deleted pointers stay in the value buffer. The caller must replace the entries, as
    // CopyFrom does, or be ending the sheet.
    for (int32_t index = RangeBegin(kTextureProperty); index < RangeEnd(kTextureProperty); ++index)
        OXLEN_DELETE(GetTextureAt(GetOffset(index)).texEnv, GetMemoryLabel());
}

int32_t PropertySheet::FindOffset(PropertyKind kind, FastPropertyName name) const
{
    const int32_t index = FindIndex(kind, name);
    return index < 0 ? -1 : GetOffset(index);
}

int32_t PropertySheet::FindProperty(FastPropertyName name) const
{
    // Searches across the kinds and returns an entry index, not an offset. If two kinds use the
    // id, the lower kind wins.
    for (size_t index = 0; index < m_Names.size(); ++index)
        if (m_Names[index] == name.index)
            return static_cast<int32_t>(index);
    return -1;
}

int32_t PropertySheet::AddEntry(PropertyKind kind, FastPropertyName name, int32_t size, int32_t alignment)
{
    // The entry goes to the end of its kind's range, and the ranges after it move up by one. With
    // boundaries 0, 2, 5 a new entry of kind 0 gets index 2 and leaves 0, 3, 6.
    const int32_t index = m_Boundaries[kind + 1];
    for (int32_t boundary = kind + 1; boundary <= kPropertyKindCount; ++boundary)
        ++m_Boundaries[boundary];
    // Rounds the end up to the alignment: 52 with alignment 8 gives 59 / 8 * 8 = 56. Existing
    // values keep their offsets, whatever the kind.
    const size_t end = m_Values.size();
    const int32_t offset =
        static_cast<int32_t>((end + static_cast<size_t>(alignment) - 1) / static_cast<size_t>(alignment) *
                             static_cast<size_t>(alignment));
    m_Names.insert(m_Names.begin() + index, name.index);
    m_Offsets.insert(m_Offsets.begin() + index, offset);
    m_Flags.insert(m_Flags.begin() + index, uint8_t{0});
    m_Values.resize(static_cast<size_t>(offset + size), uint8_t{0}, true);
    // The insertion shifted the indices of later entries, which the table stores.
    RebuildLookup();
    return offset;
}

void PropertySheet::SetFloat(FastPropertyName name, float value)
{
    int32_t offset = FindFloat(name);
    if (offset < 0)
        offset = AddEntry(kFloatProperty, name, kFloatSize, kValueAlignment);
    std::memcpy(m_Values.data() + offset, &value, sizeof(value));
}

void PropertySheet::SetVector(FastPropertyName name, const Vector4f& value)
{
    int32_t offset = FindVector(name);
    if (offset < 0)
        offset = AddEntry(kVectorProperty, name, kVectorSize, kValueAlignment);
    SetVectorAt(offset, value);
}

void PropertySheet::SetMatrix(FastPropertyName name, const Matrix4x4f& value)
{
    int32_t offset = FindMatrix(name);
    if (offset < 0)
        offset = AddEntry(kMatrixProperty, name, kMatrixSize, kValueAlignment);
    std::memcpy(m_Values.data() + offset, value.m_Data, sizeof(value.m_Data));
}

// Sets the vector named after the texture, such as "_MainTex" with "_ST" giving "_MainTex_ST", and
// returns its offset. A vector already there under that name is overwritten and becomes derived.
int32_t PropertySheet::AddDerivedVector(FastPropertyName texture, const char* suffix, const Vector4f& value)
{
    const std::string composed = std::string(texture.GetName()) + suffix;
    FastPropertyName name;
    // Must run with the name registry started: before that, Init would queue the addresses of this
    // local id and string.
    name.Init(composed.c_str());
    SetVector(name, value);
    for (int32_t index = RangeBegin(kVectorProperty); index < RangeEnd(kVectorProperty); ++index)
        if (m_Names[static_cast<size_t>(index)] == name.index)
        {
            m_Flags[static_cast<size_t>(index)] |= kPropertyDerived;
            return GetOffset(index);
        }
    return -1;
}

TexEnv& PropertySheet::AddTextureEntry(FastPropertyName name, const TexEnv& record)
{
    TextureEntryValue entry;
    entry.texEnv = OXLEN_NEW(TexEnv, GetMemoryLabel(), record);
    entry.texEnv->ownerSheet = this;
    // The vectors are added first because the entry stores their offsets. In a sheet holding one
    // float they land at 4, 20 and 36, and the texture entry at 56 after padding from 52.
    entry.stOffset = AddDerivedVector(name, "_ST", kDefaultScaleOffset);
    entry.texelSizeOffset = AddDerivedVector(name, "_TexelSize", kDefaultTexelSize);
    entry.hdrOffset = AddDerivedVector(name, "_HDR", GetTextureDecodeValues(0, false));
    const int32_t offset = AddEntry(kTextureProperty, name, kTextureSize, kTextureAlignment);
    std::memcpy(m_Values.data() + offset, &entry, sizeof(entry));
    return *entry.texEnv;
}

TexEnv& PropertySheet::GetOrCreateTextureEntry(FastPropertyName name)
{
    const int32_t offset = FindTexture(name);
    if (offset >= 0)
        return *GetTextureAt(offset).texEnv;
    return AddTextureEntry(name, TexEnv());
}

void PropertySheet::WriteScaleOffset(const TextureEntryValue& entry)
{
    const TexEnv& env = *entry.texEnv;
    // The vector holds the set scale times uvScale: 2 with 0.5 is written as 1. The offset is not
    // multiplied.
    SetVectorAt(entry.stOffset,
                {env.scale.x * env.uvScale.x, env.scale.y * env.uvScale.y, env.offset.x, env.offset.y});
}

void PropertySheet::SetTextureAndPlacement(FastPropertyName name, const Texture* texture,
                                           const float* placement)
{
    TexEnv& env = GetOrCreateTextureEntry(name);
    const TextureEntryValue entry = GetTextureAt(FindTexture(name));
    if (texture != nullptr)
    {
        Prismatica::SetTexture(env, static_cast<uint32_t>(texture->GetTextureID()), texture->GetDimension(),
                               texture, entry.stOffset);
        SetVectorAt(entry.texelSizeOffset, {texture->GetTexelSizeX(), texture->GetTexelSizeY(),
                                            static_cast<float>(texture->GetDataWidth()),
                                            static_cast<float>(texture->GetDataHeight())});
        SetVectorAt(entry.hdrOffset, DecodeValuesOf(texture));
        // A mismatch is reported, but the assignment above stands.
        if (env.expectedDimension != TexEnv::kAnyDimension &&
            env.expectedDimension != texture->GetDimension())
            ErrorString(
                Format("Error assigning %s texture to %s texture property '%s': Dimensions must match",
                       TextureDimensionName(texture->GetDimension()),
                       TextureDimensionName(env.expectedDimension), name.GetName())
                    .c_str());
    }
    else
    {
        Prismatica::SetTexture(env, 0, 0, nullptr, entry.stOffset);
        SetVectorAt(entry.texelSizeOffset, kDefaultTexelSize);
        SetVectorAt(entry.hdrOffset, DecodeValuesOf(nullptr));
    }
    // The order is scale x, scale y, offset x, offset y. Null keeps the record's scale and offset,
    // which is how SetTexture swaps a texture without moving it.
    if (placement != nullptr)
    {
        SetOffset(env, placement[2], placement[3]);
        SetScale(env, placement[0], placement[1]);
    }
    // Comes last, because it reads the scale, uvScale and offset that the calls above may have
    // changed.
    WriteScaleOffset(entry);
}

void PropertySheet::SetTexture(FastPropertyName name, const Texture* texture)
{
    SetTextureAndPlacement(name, texture, nullptr);
}

void PropertySheet::SetTextureWithPlacement(FastPropertyName name, const Texture* texture, float scaleX,
                                            float scaleY, float offsetX, float offsetY)
{
    const float placement[4] = {scaleX, scaleY, offsetX, offsetY};
    SetTextureAndPlacement(name, texture, placement);
}

void PropertySheet::SetTextureById(FastPropertyName name, uint32_t textureID, int32_t width, int32_t height,
                                   float texelSizeX, float texelSizeY, float uvScaleX, float uvScaleY,
                                   int32_t dimension)
{
    TexEnv& env = GetOrCreateTextureEntry(name);
    const TextureEntryValue entry = GetTextureAt(FindTexture(name));
    if (textureID != 0)
    {
        Prismatica::SetTexture(env, textureID, dimension, nullptr, entry.stOffset);
        SetUVScale(env, uvScaleX, uvScaleY);
        SetVectorAt(entry.texelSizeOffset,
                    {texelSizeX, texelSizeY, static_cast<float>(width), static_cast<float>(height)});
    }
    else
    {
        Prismatica::SetTexture(env, 0, 0, nullptr, entry.stOffset);
        SetVectorAt(entry.texelSizeOffset, kDefaultTexelSize);
    }
    WriteScaleOffset(entry);
    // There is no Texture object to ask for its usage mode, so the decode values are those of no
    // texture.
    SetVectorAt(entry.hdrOffset, DecodeValuesOf(nullptr));
}

void PropertySheet::SetTextureOffset(FastPropertyName name, float x, float y)
{
    TexEnv& env = GetOrCreateTextureEntry(name);
    const TextureEntryValue entry = GetTextureAt(FindTexture(name));
    SetOffset(env, x, y);
    // The vector is read back and only z and w are replaced, so the scale half keeps what the
    // buffer holds.
    Vector4f scaleOffset = GetVectorAt(entry.stOffset);
    scaleOffset.z = x;
    scaleOffset.w = y;
    SetVectorAt(entry.stOffset, scaleOffset);
}

void PropertySheet::SetTextureScale(FastPropertyName name, float x, float y)
{
    TexEnv& env = GetOrCreateTextureEntry(name);
    const TextureEntryValue entry = GetTextureAt(FindTexture(name));
    SetScale(env, x, y);
    Vector4f scaleOffset = GetVectorAt(entry.stOffset);
    // The record is given the plain scale; the vector gets it times uvScale, so 3 with 0.5 is
    // stored as 1.5.
    scaleOffset.x = env.uvScale.x * x;
    scaleOffset.y = env.uvScale.y * y;
    SetVectorAt(entry.stOffset, scaleOffset);
}

void PropertySheet::SetTextureScaleOffsetComponent(FastPropertyName name, int32_t component, float value)
{
    // Checked before the lookup, so a bad component does not create an entry.
    if (component < 0 || component > 3)
        return;
    TexEnv& env = GetOrCreateTextureEntry(name);
    const TextureEntryValue entry = GetTextureAt(FindTexture(name));
    SetScaleOffsetComponent(env, component, value);
    Vector4f scaleOffset = GetVectorAt(entry.stOffset);
    // Components 0 and 1 are the scale and take the uvScale factor; 2 and 3 are the offset and are
    // stored as given.
    const float written[4] = {value * env.uvScale.x, value * env.uvScale.y, value, value};
    float* components[4] = {&scaleOffset.x, &scaleOffset.y, &scaleOffset.z, &scaleOffset.w};
    *components[component] = written[component];
    SetVectorAt(entry.stOffset, scaleOffset);
}

size_t PropertySheet::GetMemoryEstimate() const
{
    return 176 + m_Names.size() + m_Offsets.size() + m_Values.size() + m_Flags.size();
}

float PropertySheet::GetFloatAt(int32_t offset) const
{
    float value;
    // Copied out because the buffer is plain bytes. The offset is not checked and has to come from
    // a find call for the same kind.
    std::memcpy(&value, m_Values.data() + offset, sizeof(value));
    return value;
}

Vector4f PropertySheet::GetVectorAt(int32_t offset) const
{
    Vector4f value;
    std::memcpy(&value, m_Values.data() + offset, sizeof(value));
    return value;
}

Matrix4x4f PropertySheet::GetMatrixAt(int32_t offset) const
{
    Matrix4x4f value;
    std::memcpy(value.m_Data, m_Values.data() + offset, sizeof(value.m_Data));
    return value;
}

TextureEntryValue PropertySheet::GetTextureAt(int32_t offset) const
{
    TextureEntryValue value;
    std::memcpy(&value, m_Values.data() + offset, sizeof(value));
    return value;
}

int32_t PropertySheet::FindPropertyOffset(ShaderPropertyKind kind, int32_t nameId) const
{
    return FindOffset(KindOfView(kind), {nameId});
}

bool PropertySheet::PrepareTextureBinding(int32_t offset, int32_t dimension, int32_t textureUnit,
                                          int32_t samplerIndex, ProgramTextureBinding& binding) const
{
    TexEnv* env = GetTextureAt(offset).texEnv;
    // Makes the same test as the texture lookup: the record must exist, hold an id other than 0
    // and fit the dimension. On false the binding is left untouched.
    if (env == nullptr || env->textureID == 0 ||
        (dimension != TexEnv::kAnyDimension && env->assignedDimension != dimension))
        return false;
    Prismatica::PrepareTextureBinding(*env, textureUnit, samplerIndex, binding);
    return true;
}
} // namespace Prismatica
