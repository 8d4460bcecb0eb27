/*
 * Builds the list of parameters a GPU program reads and packs their current values into one flat
 * byte buffer. The Add methods resolve a name to an id, normally append a record, and grow
 * valueSize by the bytes that record will take. PrepareValues later walks the same lists in a
 * fixed order and looks the ids up, and ApplyTextures hands the texture part of the buffer to the
 * device. The packed entries carry no ids, so the lists must not change between packing and
 * reading. Finalise keeps a separate sorted index for lookups by id.
 */
#include "Runtime/gfx_device/ProgramParameterLayout.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/ProgramText.h"
#include "Runtime/gfx_device/PropertyNameIds.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
// Bytes that each kind of entry takes in the prepared buffer. The Add methods count them into
// valueSize and PrepareValues advances by them, so both sides have to use the same sizes.
constexpr int32_t kVectorValueBytes = 16;
// A four-byte marker followed by sixteen floats: 4 + 64 = 68.
constexpr int32_t kMatrixValueBytes = 68;
// Must equal the size of ProgramTextureBinding, because ApplyTextures copies the packed entries
// back as an array of them.
constexpr int32_t kTextureValueBytes = 12;
constexpr int32_t kBufferValueBytes = 4;
constexpr int32_t kMatrixValueMarker = 16;

// The tag of a built-in id: its top two bits (01 vector, 10 matrix, 11 texture) and its index below.
constexpr uint32_t kBuiltinTagMask = 0xC0000000u;
constexpr uint32_t kBuiltinVectorTag = 0x40000000u;
constexpr uint32_t kBuiltinMatrixTag = 0x80000000u;
constexpr uint32_t kBuiltinTextureTag = 0xC0000000u;
constexpr uint32_t kBuiltinIndexMask = 0x3FFFFFFFu;

// Wanted texture dimension 5 takes a texture of any dimension.
constexpr int32_t kAnyTextureDimension = 5;

// Tells whether the id carries the tag and indexes an existing entry: 0x40000003 with the vector
// tag gives index 3, accepted when count is above 3. After a tag match the index is written even
// if it is out of range, so use it only when the result is true.
bool IsBuiltinId(int32_t nameId, uint32_t tag, uint32_t count, uint32_t& index)
{
    const uint32_t id = static_cast<uint32_t>(nameId);
    // The missing id is -1, all bits set, so without its own test it would pass for a texture id.
    if (nameId == kNoPropertyNameId || (id & kBuiltinTagMask) != tag)
        return false;
    index = id & kBuiltinIndexMask;
    return index < count;
}

bool IsOpenGLESDevice()
{
    // The real device is asked for its kind only once a device exists.
    return IsGfxDeviceCreated() && IsOpenGLESRendererKind(GetRealGfxDevice().rendererKind);
}

// The first sheet, the material's then the global one, holding the property with an entry the check accepts.
template <typename Accept>
ShaderValueSource FindInSheets(const ShaderPropertySources& sources, ShaderPropertyKind kind, int32_t nameId,
                               Accept accept)
{
    // Gap records and names without an id stop here, and the callers then fall back to their
    // default value.
    if (nameId == kNoPropertyNameId)
        return kValueNotFound;
    const std::pair<const ShaderPropertySheetView*, ShaderValueSource> sheets[2] = {
        {sources.material, kValueFromMaterialSheet}, {sources.global, kValueFromGlobalSheet}};
    for (const auto& [sheet, source] : sheets)
    {
        if (sheet == nullptr)
            continue;
        const int32_t offset = sheet->FindPropertyOffset(kind, nameId);
        // An entry that the check turns down does not end the search: the global sheet still gets
        // its turn after the material's.
        if (offset >= 0 && accept(*sheet, offset))
            return source;
    }
    return kValueNotFound;
}

// The bytes of a value of the kind and where they were found.
ShaderValueSource FindInSheets(const ShaderPropertySources& sources, ShaderPropertyKind kind, int32_t nameId,
                               const uint8_t*& value)
{
    return FindInSheets(sources, kind, nameId,
                        [&value](const ShaderPropertySheetView& sheet, int32_t offset)
                        {
                            value = sheet.GetValueBuffer() + offset;
                            return true;
                        });
}

// Four floats: a vector, or a float followed by three zeros.
ShaderValueSource LookupVector(const ShaderPropertySources& sources, int32_t nameId, bool single, float* out)
{
    // Cleared first, so a float 2.5 comes out as (2.5, 0, 0, 0) and a value found nowhere as four
    // zeros.
    std::memset(out, 0, 4 * sizeof(float));
    uint32_t index = 0;
    // Built-in values come before both sheets. With no built-in block, or an index outside the
    // table, the search goes on in the sheets.
    if (sources.builtins != nullptr && IsBuiltinId(nameId, kBuiltinVectorTag, kBuiltinVectorCount, index))
    {
        std::memcpy(out, &sources.builtins->vectors[index].x, (single ? 1 : 4) * sizeof(float));
        return kValueFromBuiltins;
    }
    const uint8_t* value = nullptr;
    const ShaderValueSource source = FindInSheets(
        sources, single ? ShaderPropertyKind::kFloat : ShaderPropertyKind::kVector, nameId, value);
    if (source != kValueNotFound)
        std::memcpy(out, value, (single ? 1 : 4) * sizeof(float));
    return source;
}

ShaderValueSource LookupMatrix(const ShaderPropertySources& sources, int32_t nameId, float* out)
{
    uint32_t index = 0;
    if (sources.builtins != nullptr &&
        IsBuiltinId(nameId, kBuiltinMatrixTag, kBuiltinFrameMatrixCount, index))
    {
        std::memcpy(out, sources.builtins->matrices[index].m_Data, 16 * sizeof(float));
        return kValueFromBuiltins;
    }
    const uint8_t* value = nullptr;
    const ShaderValueSource source = FindInSheets(sources, ShaderPropertyKind::kMatrix, nameId, value);
    if (source != kValueNotFound)
    {
        std::memcpy(out, value, 16 * sizeof(float));
        return source;
    }
    // A matrix found nowhere becomes the identity rather than zeros, but the source still says not
    // found, so the recorder learns of it.
    Matrix4x4f identity;
    identity.SetIdentity();
    std::memcpy(out, identity.m_Data, 16 * sizeof(float));
    return source;
}

ShaderValueSource LookupTexture(const ShaderPropertySources& sources, const ProgramTextureParam& param,
                                ProgramTextureBinding& binding)
{
    binding = {param.textureUnit, param.samplerIndex, 0};
    uint32_t index = 0;
    if (sources.builtins != nullptr &&
        IsBuiltinId(param.nameId, kBuiltinTextureTag, kBuiltinTextureCount, index))
    {
        const Prismatica::TexEnv& texture = sources.builtins->textures[index];
        // An unset built-in texture, or one of another dimension, is passed over in favour of the
        // sheets. Wanted dimension 2 skips a texture assigned as 4, while wanted dimension 5 takes
        // it.
        if (texture.textureID != 0 &&
            (param.dimension == kAnyTextureDimension || texture.assignedDimension == param.dimension))
        {
            binding.textureID = static_cast<int32_t>(texture.effectiveTextureID);
            return kValueFromBuiltins;
        }
    }
    const ShaderValueSource source =
        FindInSheets(sources, ShaderPropertyKind::kTexture, param.nameId,
                     [&param, &binding](const ShaderPropertySheetView& sheet, int32_t offset)
                     {
                         return sheet.PrepareTextureBinding(offset, param.dimension, param.textureUnit,
                                                            param.samplerIndex, binding);
                     });
    if (source != kValueNotFound)
        return source;
    // The sheets were given the binding to fill in, so it is set back to texture 0 on the wanted
    // unit and sampler.
    binding = {param.textureUnit, param.samplerIndex, 0};
    return kValueNotFound;
}

// Notes an entry found in a sheet or not found; a built-in value is the device's to fetch again.
void Note(ProgramValueRecorder* recorder, const ShaderPropertySources& sources, RecordedProgramValue value,
          const uint8_t* valueBytes, const uint8_t* bufferStart)
{
    if (recorder == nullptr || value.source == kValueFromBuiltins)
        return;
    // Both pointers must lie in the same buffer. The offset counts from its start, not from where
    // this layout began to write.
    value.offset = static_cast<int32_t>(valueBytes - bufferStart);
    // Only a material entry also gets its offset inside the sheet. The sheet cannot be null here,
    // since the value was found through it.
    if (value.source == kValueFromMaterialSheet)
        value.sheetOffset = sources.material->FindPropertyOffset(value.kind, value.nameId);
    recorder->RecordValue(value);
}

uint8_t* PrepareValueList(const dynamic_array<ProgramValueParam>& params,
                          const ShaderPropertySources& sources, uint8_t* destination,
                          const uint8_t* bufferStart, ProgramValueRecorder* recorder)
{
    for (const ProgramValueParam& param : params)
    {
        ShaderValueSource source;
        if (param.isMatrix != 0 || param.arraySize > 1)
        {
            const int32_t marker = kMatrixValueMarker;
            float matrix[16];
            source = LookupMatrix(sources, param.nameId, matrix);
            std::memcpy(destination, &marker, sizeof(marker));
            std::memcpy(destination + sizeof(marker), matrix, sizeof(matrix));
            // The recorded offset points at the floats, past the marker: for a matrix entry that
            // starts at byte 16 it is 20.
            Note(recorder, sources, {source, ShaderPropertyKind::kMatrix, param.nameId},
                 destination + sizeof(marker), bufferStart);
            destination += kMatrixValueBytes;
            continue;
        }
        float vector[4];
        source = LookupVector(sources, param.nameId, param.columnCount == 1, vector);
        std::memcpy(destination, vector, sizeof(vector));
        // Has to be the same choice that LookupVector made, because Note looks the material entry
        // up again by this kind.
        const ShaderPropertyKind kind =
            param.columnCount == 1 ? ShaderPropertyKind::kFloat : ShaderPropertyKind::kVector;
        Note(recorder, sources, {source, kind, param.nameId}, destination, bufferStart);
        destination += kVectorValueBytes;
    }
    return destination;
}
} // namespace

int32_t PropertyNameIdOf(const char* name)
{
    // Without the name service a parameter is still added, only with no id. It keeps its place in
    // the buffer and is packed with its default value.
    PropertyNameIds* ids = ServiceSlot<PropertyNameIds>::Get();
    return ids != nullptr ? ids->GetPropertyNameId(name) : kNoPropertyNameId;
}

ProgramParameterLayout::ProgramParameterLayout() = default;

// Answers null for an index past the last constant buffer; the Add methods then drop the parameter
// and leave valueSize and state alone. Use the pointer at once, as growing constantBuffers can
// move the list it points to.
dynamic_array<ProgramValueParam>* ProgramParameterLayout::ValueListOf(int32_t constantBuffer)
{
    if (constantBuffer < 0)
        return &valueParams;
    if (static_cast<size_t>(constantBuffer) < constantBuffers.size())
        return &constantBuffers[constantBuffer].params;
    return nullptr;
}

// Must run once for each appended record, or valueSize would no longer match what PrepareValues
// writes.
void ProgramParameterLayout::Added(int32_t nameId, int32_t bytes, ShaderPropertyUses* uses)
{
    valueSize += bytes;
    if (uses != nullptr && IsSheetPropertyNameId(nameId))
        uses->RecordPropertyUse(nameId, bytes);
    state = kStateIndexStale;
}

void ProgramParameterLayout::AddVectorParam(int32_t location, int32_t valueType, int32_t columnCount,
                                            const char* name, int32_t constantBuffer,
                                            ShaderPropertyUses* uses)
{
    const int32_t nameId = PropertyNameIdOf(name);
    dynamic_array<ProgramValueParam>* list = ValueListOf(constantBuffer);
    if (list == nullptr)
        return;
    // The column count decides the later lookup: 1 reads a float, any other count a full vector of
    // four floats. Both take 16 bytes.
    list->push_back({nameId, location, 1, valueType, 1, static_cast<uint8_t>(columnCount), 0});
    Added(nameId, kVectorValueBytes, uses);
}

void ProgramParameterLayout::AddMatrixParam(int32_t location, int32_t valueType, const char* name,
                                            int32_t rowCount, int32_t columnCount, int32_t constantBuffer,
                                            ShaderPropertyUses* uses)
{
    const int32_t nameId = PropertyNameIdOf(name);
    dynamic_array<ProgramValueParam>* list = ValueListOf(constantBuffer);
    if (list == nullptr)
        return;
    // The null check above has already proved the index in range. A buffer with name id 5 and size
    // 64 gives 5 + 64 * 65536 = 4194309; the top level gives 0.
    const int32_t reference =
        constantBuffer < 0 ? 0
                           : static_cast<int32_t>(ConstantBufferKey(constantBuffers[constantBuffer].nameId,
                                                                    constantBuffers[constantBuffer].size));
    // A per-object built-in matrix gets no record and adds no bytes, so PrepareValues does not
    // pack it; its location is kept in builtinMatrices instead.
    if (SetBuiltinMatrixParamSlot(builtinMatrices, name, location, static_cast<uint16_t>(rowCount),
                                  static_cast<uint16_t>(columnCount), reference))
    {
        state = kStateIndexStale;
        return;
    }
    list->push_back({nameId, location, 1, valueType, static_cast<uint8_t>(rowCount),
                     static_cast<uint8_t>(columnCount), 1});
    Added(nameId, kMatrixValueBytes, uses);
}

void ProgramParameterLayout::AddTextureParam(int32_t textureUnit, int32_t samplerIndex, const char* name,
                                             int32_t dimension, ShaderPropertyUses* uses)
{
    const int32_t nameId = PropertyNameIdOf(name);
    textureParams.push_back({nameId, textureUnit, samplerIndex, dimension});
    Added(nameId, kTextureValueBytes, uses);
}

void ProgramParameterLayout::AddBufferParam(int32_t bindIndex, const char* name, ShaderPropertyUses* uses,
                                            int32_t extraValue)
{
    const int32_t nameId = PropertyNameIdOf(name);
    // A negative bind index cannot be a list position, so such a buffer is appended on OpenGL ES
    // too.
    if (!IsOpenGLESDevice() || bindIndex < 0)
    {
        bufferParams.push_back({nameId, bindIndex, extraValue});
        Added(nameId, kBufferValueBytes, uses);
        return;
    }
    // On an empty list, bind index 2 adds three records and 12 bytes, and the last record is then
    // replaced below. A later bind index 1 adds nothing, as its place is already there and
    // counted.
    while (bufferParams.size() <= static_cast<size_t>(bindIndex))
    {
        bufferParams.push_back({kNoPropertyNameId, 0, -1});
        valueSize += kBufferValueBytes;
    }
    bufferParams[bindIndex] = {nameId, bindIndex, extraValue};
    // Added is not called on this path, because the loop has already counted the bytes.
    if (uses != nullptr && IsSheetPropertyNameId(nameId))
        uses->RecordPropertyUse(nameId, kBufferValueBytes);
    state = kStateIndexStale;
}

void ProgramParameterLayout::Finalise()
{
    // Returns at once when the layout is empty or the index is current. Code that puts records
    // straight into the public lists must mark the state stale itself, or the index will miss
    // them.
    if (state != kStateIndexStale)
        return;
    nameIndex.clear();
    for (size_t index = 0; index < valueParams.size(); ++index)
        nameIndex.push_back({valueParams[index].nameId, -1, static_cast<uint16_t>(index)});
    for (size_t buffer = 0; buffer < constantBuffers.size(); ++buffer)
    {
        const dynamic_array<ProgramValueParam>& params = constantBuffers[buffer].params;
        for (size_t index = 0; index < params.size(); ++index)
            nameIndex.push_back(
                {params[index].nameId, static_cast<int16_t>(buffer), static_cast<uint16_t>(index)});
    }
    // The sort has to be stable: equal ids keep the order in which they were collected, top level
    // first and then the constant buffers by index. FindValueParam relies on this for its first
    // match.
    std::stable_sort(nameIndex.begin(), nameIndex.end(),
                     [](const ProgramNameIndexEntry& a, const ProgramNameIndexEntry& b)
                     { return a.nameId < b.nameId; });
    state = kStateIndexCurrent;
}

// With the same id at the top level and in constant buffer 0, the top-level parameter is returned.
// When nothing matches, constantBuffer is left as it was. The pointer goes into a parameter list,
// so do not keep it across an Add call.
const ProgramValueParam* ProgramParameterLayout::FindValueParam(int32_t nameId, int32_t& constantBuffer)
{
    Finalise();
    for (const ProgramNameIndexEntry& entry : nameIndex)
    {
        if (entry.nameId != nameId)
            continue;
        constantBuffer = entry.constantBuffer;
        const dynamic_array<ProgramValueParam>& list =
            entry.constantBuffer < 0 ? valueParams : constantBuffers[entry.constantBuffer].params;
        return &list[entry.paramIndex];
    }
    return nullptr;
}

// The dimension must match exactly; 5 does not act as a wildcard here as it does in LookupTexture.
const ProgramTextureParam* ProgramParameterLayout::FindTextureParam(int32_t nameId, int32_t dimension) const
{
    for (const ProgramTextureParam& param : textureParams)
    {
        if (param.nameId == nameId && param.dimension == dimension)
            return &param;
    }
    return nullptr;
}

// The destination needs room for valueSize bytes. One vector, one matrix, one texture and one
// buffer take 16 + 68 + 12 + 4 = 100 bytes and start at 0, 16, 84 and 96. Values that are not
// found are still written as defaults, so the position of an entry depends on the lists alone.
uint8_t* ProgramParameterLayout::PrepareValues(const ShaderPropertySources& sources, uint8_t* destination,
                                               const uint8_t* bufferStart, ProgramValueRecorder* recorder,
                                               bool& missing) const
{
    destination = PrepareValueList(valueParams, sources, destination, bufferStart, recorder);
    for (const ProgramConstantBuffer& buffer : constantBuffers)
        destination = PrepareValueList(buffer.params, sources, destination, bufferStart, recorder);
    for (const ProgramTextureParam& param : textureParams)
    {
        ProgramTextureBinding binding;
        const ShaderValueSource source = LookupTexture(sources, param, binding);
        std::memcpy(destination, &binding, sizeof(binding));
        Note(recorder, sources,
             {source, ShaderPropertyKind::kTexture, param.nameId, 0, -1, param.textureUnit,
              param.samplerIndex},
             destination, bufferStart);
        // The flag is set but not cleared here, so the caller starts it at false and can pass one
        // flag through several layouts.
        if (source == kValueNotFound)
            missing = true;
        destination += kTextureValueBytes;
    }
    for (const ProgramBufferParam& param : bufferParams)
    {
        // A gap record has no id and is packed as 0. Writing it keeps the ids in list order, which
        // on OpenGL ES is the order of the bind indices.
        int32_t bufferID = 0;
        const uint8_t* value = nullptr;
        const ShaderValueSource source =
            FindInSheets(sources, ShaderPropertyKind::kBuffer, param.nameId, value);
        if (source != kValueNotFound)
            std::memcpy(&bufferID, value, sizeof(bufferID));
        std::memcpy(destination, &bufferID, sizeof(bufferID));
        Note(recorder, sources, {source, ShaderPropertyKind::kBuffer, param.nameId}, destination,
             bufferStart);
        destination += kBufferValueBytes;
    }
    return destination;
}

// Expects `textures` to point at the first texture entry, just after the packed values. With three
// texture parameters the result lies 36 bytes further on, where the buffer ids begin.
const uint8_t* ProgramParameterLayout::ApplyTextures(GfxDevice& device, int32_t stage,
                                                     const uint8_t* textures) const
{
    if (textureParams.empty())
        return textures;
    // The prepared bytes are copied into binding records: on the stack for as many as a device has units.
    constexpr size_t kBindingsOnStack = 32;
    const size_t count = textureParams.size();
    ProgramTextureBinding onStack[kBindingsOnStack];
    dynamic_array<ProgramTextureBinding> onHeap(kMemTempAlloc);
    ProgramTextureBinding* bindings = onStack;
    // Up to 32 bindings stay on the stack; from 33 on the temporary array takes over, and it is
    // resized before its data pointer is taken.
    if (count > kBindingsOnStack)
    {
        onHeap.resize(count);
        bindings = onHeap.data();
    }
    std::memcpy(bindings, textures, count * kTextureValueBytes);
    device.SetTextures(stage, static_cast<int32_t>(count), bindings);
    return textures + count * kTextureValueBytes;
}
