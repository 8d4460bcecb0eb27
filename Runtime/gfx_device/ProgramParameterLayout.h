#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/ShaderPropertySheetView.h"

#include <cstdint>

class GfxDevice;

// A value a program reads: a vector or a matrix, at the top level or in a constant buffer.
struct ProgramValueParam
{
    int32_t nameId;
    // The GL location, or the byte offset inside a constant buffer.
    int32_t location;
    int32_t arraySize;
    // 0 float, 1 int, 2 bool, 5 unsigned int.
    int32_t valueType;
    uint8_t rowCount;
    uint8_t columnCount;
    uint8_t isMatrix;
};
static_assert(sizeof(ProgramValueParam) == 20);

struct ProgramNameIndexEntry
{
    int32_t nameId;
    // -1 for the top level.
    int16_t constantBuffer;
    uint16_t paramIndex;
};
static_assert(sizeof(ProgramNameIndexEntry) == 8);

struct ProgramTextureParam
{
    int32_t nameId;
    int32_t textureUnit;
    int32_t samplerIndex;
    // 2 two-dimensional, 3 three-dimensional, 4 cube.
    int32_t dimension;
};
static_assert(sizeof(ProgramTextureParam) == 16);

struct ProgramBufferParam
{
    int32_t nameId;
    int32_t bindIndex;
    int32_t extraValue;
};
static_assert(sizeof(ProgramBufferParam) == 12);

struct ProgramConstantBuffer
{
    int32_t nameId = -1;
    int32_t blockIndex = -1;
    int32_t size = 0;
    dynamic_array<ProgramValueParam> params{kMemShader};
};
static_assert(sizeof(ProgramConstantBuffer) == 48);

// How a per-object built-in matrix and the device name a constant buffer: its name id in the low 16 bits, its
// size in bytes in the high 16.
inline uint32_t ConstantBufferKey(int32_t nameId, int32_t size)
{
    return (static_cast<uint32_t>(nameId) & 0xFFFFu) | (static_cast<uint32_t>(size) << 16);
}

struct ProgramImageParam
{
    int32_t nameId;
    int32_t imageUnit;
};

// Where PrepareValues reads values: the material's sheet, the global sheet and the device's built-in values
// (for the tagged built-in ids); each may be null.
struct ShaderPropertySources
{
    const ShaderPropertySheetView* material = nullptr;
    const ShaderPropertySheetView* global = nullptr;
    const BuiltinShaderValueBlock* builtins = nullptr;
};

// Everything a GPU program reads by property name id: values, textures, buffers, constant buffers, images and
// the per-object built-in matrices. The device programs fill it while they enumerate a compiled program;
// PrepareValues then packs the current values in its order.
class ProgramParameterLayout
{
public:
    enum State : int32_t
    {
        kStateEmpty = 0,
        // A parameter was added since the name index was built.
        kStateIndexStale = 1,
        kStateIndexCurrent = 2,
    };

    ProgramParameterLayout();

    // Each resolves the name to its id first; a given use set notes the use of an ordinary id (or -1) with
    // the bytes the parameter adds to the prepared values. A constant buffer index of -1 means the top level.
    void AddVectorParam(int32_t location, int32_t valueType, int32_t columnCount, const char* name,
                        int32_t constantBuffer, ShaderPropertyUses* uses);
    // A per-object built-in matrix only fills its built-in matrix entry.
    void AddMatrixParam(int32_t location, int32_t valueType, const char* name, int32_t rowCount,
                        int32_t columnCount, int32_t constantBuffer, ShaderPropertyUses* uses);
    void AddTextureParam(int32_t textureUnit, int32_t samplerIndex, const char* name, int32_t dimension,
                         ShaderPropertyUses* uses);
    // On an OpenGL ES device the buffer list is indexed by bind index, empty records {-1, 0, -1} filling the
    // gap; elsewhere the record is appended.
    void AddBufferParam(int32_t bindIndex, const char* name, ShaderPropertyUses* uses, int32_t extraValue);

    // Rebuilds the name index when a parameter was added since.
    void Finalise();
    // The first value parameter with the id and its constant buffer (-1 for the top level); null when none.
    const ProgramValueParam* FindValueParam(int32_t nameId, int32_t& constantBuffer);
    // The first texture parameter with the id and the dimension.
    const ProgramTextureParam* FindTextureParam(int32_t nameId, int32_t dimension) const;

    // Writes the current values from `destination` on (values of the top level, then of each constant
    // buffer; then texture bindings; then buffer ids) and answers the end of what it wrote. The recorder
    // notes every entry found in a sheet or not found, with its offset from `bufferStart`; a texture not
    // found sets `missing`.
    uint8_t* PrepareValues(const ShaderPropertySources& sources, uint8_t* destination,
                           const uint8_t* bufferStart, ProgramValueRecorder* recorder, bool& missing) const;
    // Hands the prepared texture bindings at `textures` (one per texture parameter) to the device for the
    // stage in one call, when there are any; answers the position after them.
    const uint8_t* ApplyTextures(GfxDevice& device, int32_t stage, const uint8_t* textures) const;

    dynamic_array<ProgramValueParam> valueParams{kMemShader};
    dynamic_array<ProgramNameIndexEntry> nameIndex{kMemShader};
    dynamic_array<ProgramTextureParam> textureParams{kMemShader};
    dynamic_array<ProgramBufferParam> bufferParams{kMemShader};
    dynamic_array<ProgramConstantBuffer> constantBuffers{kMemShader};
    dynamic_array<ProgramImageParam> imageParams{kMemShader};
    // Kept by the device programs for their own use.
    // Not braces: a brace list would take the label for the array's one element.
    dynamic_array<int32_t> deviceParams = dynamic_array<int32_t>(kMemShader);
    BuiltinMatrixParamSlots builtinMatrices;
    // Bytes a prepared value buffer needs.
    int32_t valueSize = 0;
    State state = kStateEmpty;

private:
    dynamic_array<ProgramValueParam>* ValueListOf(int32_t constantBuffer);
    void Added(int32_t nameId, int32_t bytes, ShaderPropertyUses* uses);
};
