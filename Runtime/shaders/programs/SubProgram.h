#pragma once
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/shaders/properties/ShaderKeywordSet.h"

class GpuProgram;
class ProgramParameterLayout;
class ShaderPropertyUses;

namespace Prismatica
{

// One compiled variant of a stage program: the program text for the running device and one keyword
// combination, its parameter layout, its vertex input channels and, once made, its GPU program. Made under
// the shader label (OXLEN_NEW); the device destroys it (GfxDevice::DestroySubProgram).
class SubProgram
{
public:
    // The shader's name is the one being parsed (CurrentShaderName).
    SubProgram(const char* text, ShaderPropertyUses* usedProperties);
    ~SubProgram();
    SubProgram(const SubProgram&) = delete;
    SubProgram& operator=(const SubProgram&) = delete;

    // Has the device make the GPU program from the text unless it exists. The device's parameter layout and
    // vertex inputs, when it makes them, replace the sub-program's; once a program exists the text and the
    // name are emptied.
    void EnsureGpuProgram();

    ProgramParameterLayout* parameters;
    VertexInputMap channels;
    GpuProgram* gpuProgram = nullptr;
    ShaderKeywordSet keywords;
    EngineString text;
    EngineString shaderName;
    // The owning pass's set of the properties its programs read, handed to the device with the text.
    ShaderPropertyUses* usedProperties;
};

} // namespace Prismatica
