#pragma once
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/shaders/properties/ShaderKeywordSet.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Prismatica
{

// Program types, the slots of a pass's program sets; 0 is never used.
enum ProgramType : int32_t
{
    kProgramVertex = 1,
    kProgramFragment = 2,
    kProgramGeometry = 3,
    kProgramHull = 4,
    kProgramDomain = 5,
    kProgramTypeCount = 6,
};

// The slot of a "Program" block's type text ("vp" 1 ... "dp" 5); 0 for any other text.
int32_t ProgramTypeFromName(const char* name);

// Parameter types.
enum ParameterType : int32_t
{
    kParameterFloat = 0,
    kParameterInt = 1,
    kParameterBool = 2,
    kParameterHalf = 3,
    kParameterShort = 4,
};

struct ParserValueParam
{
    EngineString name;
    int32_t type;
    int32_t index;
    int32_t dimension;
};

struct ParserMatrixParam
{
    EngineString name;
    int32_t type;
    int32_t index;
    int32_t rows;
};

struct ParserTextureParam
{
    EngineString name;
    int32_t index;
    int32_t samplerIndex;
    int32_t dimension;
};

struct ParserBufferParam
{
    EngineString name;
    int32_t index;
};

struct ParserConstantBuffer
{
    EngineString name;
    std::vector<ParserMatrixParam> matrixParams;
    std::vector<ParserValueParam> valueParams;
    int32_t size;
};

// One sub-program of a "Program" block: the program text for a platform and keyword combination, its
// channel bindings and the reflection data written beside it.
struct ParserSubProgram
{
    ParserSubProgram();

    EngineString text;
    VertexInputMap channels;
    ShaderKeywordSet keywords;
    std::vector<ParserValueParam> valueParams;
    std::vector<ParserMatrixParam> matrixParams;
    std::vector<ParserTextureParam> textureParams;
    std::vector<ParserBufferParam> bufferParams;
    std::vector<ParserConstantBuffer> constantBuffers;
    std::vector<ParserBufferParam> constantBufferBindings;

    // Value and matrix parameters go to the last constant buffer declared so far, or to the sub-program's
    // own lists when none is.
    std::vector<ParserValueParam>& ValueParamsTarget();
    std::vector<ParserMatrixParam>& MatrixParamsTarget();
};

// The sub-programs of one "Program" block that this renderer keeps, in text order.
struct ParserProgramSet
{
    std::vector<std::unique_ptr<ParserSubProgram>> subPrograms;
};

// The program sets of a pass, by program type; entry 0 stays empty.
using ParserProgramSlots = std::unique_ptr<ParserProgramSet>[kProgramTypeCount];

// Whether a renderer of the kind drops a sub-program named for the platforms in `text`. A null text keeps
// it. The OpenGL ES kinds keep it when the text holds one of the device's accepted program names.
bool SkipSubProgram(int32_t rendererKind, const char* text);

} // namespace Prismatica
