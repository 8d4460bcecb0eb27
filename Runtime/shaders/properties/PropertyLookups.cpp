/*
 * Resolves a property id to the value a draw should use, trying the device's built-in values, then
 * the material sheet, then the global sheet, and ending in an empty or default value. The float,
 * vector and matrix lookups share that path through FindInSheets; textures add a test of the
 * dimension and a built-in default named by the entry, and buffers have no built-in step. Helpers
 * that fail leave the source code alone, so the lookup itself fills it in before it returns.
 */
#include "Runtime/shaders/properties/PropertyLookups.h"

#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/TexEnv.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/properties/PropertySheet.h"
#include "Runtime/shaders/runtime/ShaderRuntime.h"

#include <cstring>

namespace Prismatica
{
namespace
{
Matrix4x4f Identity()
{
    Matrix4x4f matrix;
    matrix.SetIdentity();
    return matrix;
}

const BuiltinShaderValueBlock& Builtins()
{
    return GetGfxDevice().builtinValues;
}

// The built-in index of a tagged id when it lies inside a table of the count; -1 else.
int32_t BuiltinIndexWithin(FastPropertyName name, int32_t count)
{
    if (!name.IsBuiltin())
        return -1;
    // The mask turns 0x40000003 into 3. An index at or past the count becomes -1, which keeps the
    // callers' array reads inside the table.
    const int32_t index = name.BuiltinIndex();
    return index < count ? index : -1;
}

// Finds the value of the kind in the material sheet, then the global sheet.
template <typename Read>
bool FindInSheets(const PropertySheet* material, const GlobalShaderState& global, PropertyKind kind,
                  FastPropertyName name, uint64_t& source, Read read)
{
    // The material comes first, so its value hides a global one of the same name. The read
    // callback may refuse an entry by returning false, and the search then goes on as if the sheet
    // had no such entry; the buffer lookup uses this for handle 0.
    if (material != nullptr)
    {
        const int32_t offset = material->FindOffset(kind, name);
        if (offset >= 0 && read(*material, offset))
        {
            source = MakeSourceCode(kSourceMaterialSheet, static_cast<uint32_t>(offset));
            return true;
        }
    }
    const int32_t offset = global.sheet.FindOffset(kind, name);
    if (offset >= 0 && read(global.sheet, offset))
    {
        source = MakeSourceCode(kSourceGlobalSheet, static_cast<uint32_t>(offset));
        return true;
    }
    return false;
}

bool HoldsTexture(const TexEnv* env, int32_t dimension)
{
    // An id of 0 means that the record holds no texture. Otherwise a record assigned with
    // dimension 2 meets a request for 2 or for kAnyDimension, but not for 3.
    return env != nullptr && env->textureID != 0 &&
           (dimension == TexEnv::kAnyDimension || env->assignedDimension == dimension);
}

// The device's built-in texture of the tagged id when it holds a texture of the dimension; null else.
const TexEnv* BuiltinTexture(FastPropertyName name, int32_t dimension, uint64_t& source)
{
    // Tags other than the texture one give -1, so ordinary names and built-in vectors or matrices
    // are turned away here.
    const int32_t index = name.IsBuiltinTexture() ? BuiltinIndexWithin(name, kBuiltinTextureCount) : -1;
    if (index == -1 || !HoldsTexture(&Builtins().textures[index], dimension))
        return nullptr;
    source = MakeSourceCode(kSourceBuiltin, static_cast<uint32_t>(index));
    return &Builtins().textures[index];
}

const TexEnv* SheetTexture(const PropertySheet& sheet, FastPropertyName name, int32_t dimension,
                           PropertySource sheetSource, bool builtinDefault, uint64_t& source)
{
    const int32_t offset = sheet.FindTexture(name);
    if (offset < 0)
        return nullptr;
    const TexEnv* env = sheet.GetTextureAt(offset).texEnv;
    if (env == nullptr)
        return nullptr;
    if (HoldsTexture(env, dimension))
    {
        source = MakeSourceCode(sheetSource, static_cast<uint32_t>(offset));
        return env;
    }
    // The entry exists but has no fitting texture. With builtinDefault set, the id stored as its
    // default is tried as a built-in texture, and the source then names the built-in index instead
    // of the sheet offset.
    if (!builtinDefault)
        return nullptr;
    return BuiltinTexture(FastPropertyName{env->defaultTexture}, dimension, source);
}
} // namespace

float LookupFloatProperty(const PropertySheet* material, const GlobalShaderState& global, int32_t nameId,
                          uint64_t& source)
{
    const FastPropertyName name{nameId};
    if (!name.IsValid())
    {
        source = MakeSourceCode(kSourceNoProperty, 0);
        return 0.0f;
    }
    if (const int32_t index = BuiltinIndexWithin(name, kBuiltinVectorCount); index != -1)
    {
        source = MakeSourceCode(kSourceBuiltin, static_cast<uint32_t>(index));
        return Builtins().vectors[index].x;
    }
    float value = 0.0f;
    // A tagged id that reaches this point lies past the built-in table. It is not searched for in
    // the sheets and ends as not found.
    if (!name.IsBuiltin() && FindInSheets(material, global, kFloatProperty, name, source,
                                          [&](const PropertySheet& sheet, int32_t offset)
                                          {
                                              value = sheet.GetFloatAt(offset);
                                              return true;
                                          }))
        return value;
    source = MakeSourceCode(kSourceNotFound, 0);
    return 0.0f;
}

Vector4f LookupVectorProperty(const PropertySheet* material, const GlobalShaderState& global, int32_t nameId,
                              uint64_t& source)
{
    const FastPropertyName name{nameId};
    if (!name.IsValid())
    {
        source = MakeSourceCode(kSourceNoProperty, 0);
        return Vector4f(0, 0, 0, 0);
    }
    if (const int32_t index = BuiltinIndexWithin(name, kBuiltinVectorCount); index != -1)
    {
        source = MakeSourceCode(kSourceBuiltin, static_cast<uint32_t>(index));
        return Builtins().vectors[index];
    }
    Vector4f value(0, 0, 0, 0);
    // The callback stores the value in the local and accepts whatever it finds, so a zero vector
    // in a sheet counts as found.
    if (!name.IsBuiltin() && FindInSheets(material, global, kVectorProperty, name, source,
                                          [&](const PropertySheet& sheet, int32_t offset)
                                          {
                                              value = sheet.GetVectorAt(offset);
                                              return true;
                                          }))
        return value;
    source = MakeSourceCode(kSourceNotFound, 0);
    return Vector4f(0, 0, 0, 0);
}

Matrix4x4f LookupMatrixProperty(const PropertySheet* material, const GlobalShaderState& global,
                                int32_t nameId, uint64_t& source)
{
    const FastPropertyName name{nameId};
    if (!name.IsValid())
    {
        source = MakeSourceCode(kSourceNoProperty, 0);
        return Identity();
    }
    if (const int32_t index = BuiltinIndexWithin(name, kBuiltinFrameMatrixCount); index != -1)
    {
        source = MakeSourceCode(kSourceBuiltin, static_cast<uint32_t>(index));
        return Builtins().matrices[index];
    }
    Matrix4x4f value = Identity();
    // A matrix is taken from the sheet whatever it holds; an identity stored there is told from a
    // missing matrix by the source code alone.
    if (!name.IsBuiltin() && FindInSheets(material, global, kMatrixProperty, name, source,
                                          [&](const PropertySheet& sheet, int32_t offset)
                                          {
                                              value = sheet.GetMatrixAt(offset);
                                              return true;
                                          }))
        return value;
    source = MakeSourceCode(kSourceNotFound, 0);
    return Identity();
}

const TexEnv* LookupTextureProperty(const PropertySheet* material, const GlobalShaderState& global,
                                    int32_t nameId, int32_t dimension, uint64_t& source)
{
    const FastPropertyName name{nameId};
    if (name.IsValid())
    {
        // A built-in texture that is empty or of another dimension falls through to the sheets,
        // unlike a built-in vector or matrix id, which never reaches them.
        if (const TexEnv* builtin = BuiltinTexture(name, dimension, source))
            return builtin;
        if (material != nullptr)
            if (const TexEnv* env =
                    SheetTexture(*material, name, dimension, kSourceMaterialSheet, true, source))
                return env;
        // The global sheet passes false: the default texture of an entry is followed for the
        // material sheet only.
        if (const TexEnv* env =
                SheetTexture(global.sheet, name, dimension, kSourceGlobalSheet, false, source))
            return env;
    }
    source = MakeSourceCode(kSourceNotFound, 0);
    return &GetDefaultTexEnv(dimension);
}

uint32_t LookupBufferProperty(const PropertySheet* material, const GlobalShaderState& global, int32_t nameId,
                              uint64_t& source)
{
    const FastPropertyName name{nameId};
    if (!name.IsValid())
    {
        source = MakeSourceCode(kSourceNoProperty, 0);
        return 0;
    }
    uint32_t value = 0;
    if (FindInSheets(material, global, kBufferProperty, name, source,
                     [&](const PropertySheet& sheet, int32_t offset)
                     {
                         std::memcpy(&value, sheet.GetValueBuffer() + offset, sizeof(value));
                         // A material entry of 0 does not hide the global one: with 0 in the
                         // material and 7 in the global sheet, the result is 7 with the global
                         // source.
                         return value != 0;
                     }))
        return value;
    source = MakeSourceCode(kSourceNotFound, 0);
    return 0;
}

} // namespace Prismatica
