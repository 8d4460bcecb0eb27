#pragma once
#include <cstdint>

// What a program's parameter layout needs of a material property sheet (seam: the shaders library's property
// sheets implement it), and of the set of properties a pass's programs read.

// The kinds of values a sheet keeps.
enum class ShaderPropertyKind
{
    kFloat,
    kVector,
    kMatrix,
    kTexture,
    kBuffer,
};

// A texture parameter's prepared binding: {texture unit, sampler index, texture id}.
struct ProgramTextureBinding
{
    int32_t textureUnit = 0;
    int32_t samplerIndex = 0;
    int32_t textureID = 0;
};
static_assert(sizeof(ProgramTextureBinding) == 12);

class ShaderPropertySheetView
{
public:
    virtual ~ShaderPropertySheetView() = default;
    // The offset in the value buffer of the property's value of that kind; -1 when the sheet has none.
    virtual int32_t FindPropertyOffset(ShaderPropertyKind kind, int32_t nameId) const = 0;
    // Floats at 4 bytes, vectors at 16, matrices at 64 (columns first), buffer ids at 4 bytes.
    virtual const uint8_t* GetValueBuffer() const = 0;
    // The binding of the texture entry at the offset for the unit and sampler; false when the entry holds no
    // texture of the dimension.
    virtual bool PrepareTextureBinding(int32_t offset, int32_t dimension, int32_t textureUnit,
                                       int32_t samplerIndex, ProgramTextureBinding& binding) const = 0;
};

// The properties a pass's programs read, noted while their parameter layouts are built (seam: the shaders
// library's pass set-up implements it).
class ShaderPropertyUses
{
public:
    virtual ~ShaderPropertyUses() = default;
    // Notes that a program reads the property; a property new to the set grows the set's value size by the
    // size.
    virtual void RecordPropertyUse(int32_t nameId, int32_t valueSize) = 0;
};

// Where a value prepared for a program came from.
enum ShaderValueSource : int32_t
{
    kValueFromMaterialSheet = 1,
    kValueFromGlobalSheet = 2,
    kValueFromBuiltins = 3,
    kValueNotFound = 4,
};

// One value a program read, as PrepareValues wrote it.
struct RecordedProgramValue
{
    ShaderValueSource source = kValueNotFound;
    ShaderPropertyKind kind = ShaderPropertyKind::kFloat;
    int32_t nameId = 0;
    // Where the value's bytes start, from the start of the prepared buffer (a matrix's after its marker).
    int32_t offset = 0;
    // The value's offset in the material sheet it came from; -1 for any other source.
    int32_t sheetOffset = -1;
    // Texture values only: the unit and sampler index of the binding.
    int32_t textureUnit = 0;
    int32_t samplerIndex = 0;
};

// Notes the values a program read, so that a recorded draw can fetch them again (the threaded device's
// display lists implement it).
class ProgramValueRecorder
{
public:
    virtual ~ProgramValueRecorder() = default;
    virtual void RecordValue(const RecordedProgramValue& value) = 0;
};
