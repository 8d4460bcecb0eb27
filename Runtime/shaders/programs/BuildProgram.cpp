/*
 * Turns parsed programs into the runtime's Program and SubProgram objects. BuildProgram drops the
 * parsed entries this device cannot use, has BuildSubProgram make each remaining one and gives it
 * to the Program, which then owns it. BuildSubProgram copies the keywords and channels and fills
 * the parameter layout in a fixed order: loose values, constant buffers with their values,
 * Finalise, then textures and buffers. The parsed data is only read, while `uses` is passed along
 * to every parameter added.
 */
#include "Runtime/shaders/programs/BuildProgram.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/gfx_device/GpuProgram.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/shaders/prismatica/ProgramBlocks.h"
#include "Runtime/shaders/programs/Program.h"
#include "Runtime/shaders/programs/SubProgram.h"
#include "Runtime/shaders/properties/FastPropertyName.h"

namespace Prismatica
{
namespace
{
// The renderer kind whose sub-programs get no parameter set-up.
constexpr int32_t kRendererWithoutParameters = 15;
// Index of the keyword whose sub-programs are left out on devices without native shadow maps.
constexpr int32_t kShadowsNativeKeyword = 11;
// Matrices are read with four columns.
constexpr int32_t kMatrixColumns = 4;

// `constantBuffer` is an index into layout.constantBuffers, or -1 for values outside any constant
// buffer.
void AddValueParams(ProgramParameterLayout& layout, const std::vector<ParserValueParam>& values,
                    const std::vector<ParserMatrixParam>& matrices, int32_t constantBuffer,
                    ShaderPropertyUses* uses)
{
    for (const ParserValueParam& value : values)
        layout.AddVectorParam(value.index, value.type, value.dimension, value.name.c_str(), constantBuffer,
                              uses);
    for (const ParserMatrixParam& matrix : matrices)
        layout.AddMatrixParam(matrix.index, matrix.type, matrix.name.c_str(), matrix.rows, kMatrixColumns,
                              constantBuffer, uses);
}

// The first binding of that name wins; -1 means the buffer has none.
int32_t BindIndexOf(const ParserSubProgram& parsed, const EngineString& name)
{
    for (const ParserBufferParam& binding : parsed.constantBufferBindings)
        if (binding.name == name)
            return binding.index;
    return -1;
}
} // namespace

Program* BuildProgram(const ParserProgramSet& parsed, int32_t stage, int32_t programID,
                      ShaderPropertyUses* uses)
{
    auto* program = OXLEN_NEW(Program, kMemShader, parsed.subPrograms.size(), stage);
    program->gpuProgramID = programID;
    const bool keepsNativeShadows =
        GetGfxDevice().rendererKind == kRendererNull || GetGfxCaps().hasNativeShadowMaps;
    for (size_t i = 0; i < parsed.subPrograms.size(); ++i)
    {
        const ParserSubProgram& parsedSubProgram = *parsed.subPrograms[i];
        if (!keepsNativeShadows && parsedSubProgram.keywords.IsEnabled(kShadowsNativeKeyword))
            continue;
        if (IsProgramTextUnsupported(parsedSubProgram.text.c_str()))
            continue;
        SubProgram* subProgram = BuildSubProgram(parsedSubProgram, uses);
        // `i` counts parsed entries, not added ones: if entry 0 was skipped, no GPU program is
        // made here and each waits for its first lookup. This comes before AddSubProgram, which
        // can reject an unsupported program only once it exists.
        if (i == 0)
            subProgram->EnsureGpuProgram();
        // AddSubProgram may delete the sub-program, so the pointer is not used after it.
        program->AddSubProgram(subProgram);
    }
    return program;
}

SubProgram* BuildSubProgram(const ParserSubProgram& parsed, ShaderPropertyUses* uses)
{
    auto* subProgram = OXLEN_NEW(SubProgram, kMemShader, parsed.text.c_str(), uses);
    subProgram->keywords = parsed.keywords;
    GfxDevice& device = GetGfxDevice();
    // The keywords are already set, so variant matching works for this renderer too; the layout
    // and channels stay as the constructor left them.
    if (device.rendererKind == kRendererWithoutParameters)
        return subProgram;

    if (subProgram->channels.inputMask == 0)
    {
        subProgram->channels = parsed.channels;
        if (subProgram->channels.inputMask == 0)
            subProgram->channels.Set(0, 0);
    }

    ProgramParameterLayout& layout = *subProgram->parameters;
    AddValueParams(layout, parsed.valueParams, parsed.matrixParams, -1, uses);
    for (const ParserConstantBuffer& buffer : parsed.constantBuffers)
    {
        ProgramConstantBuffer added;
        added.nameId = GetFastPropertyID(buffer.name.c_str());
        added.blockIndex = BindIndexOf(parsed, buffer.name);
        // Rounded up to a multiple of 16 bytes: 20 becomes 32, while 32 stays 32.
        added.size = (buffer.size + 15) & ~15;
        // Comes before the move below, which gives `added` away.
        device.RegisterConstantBuffer(added.nameId, added.size);
        layout.constantBuffers.push_back(std::move(added));
        // The buffer just pushed is the last one, so its index is the size less one: 0 for the
        // first buffer. Pushing it later would tie these values to the wrong buffer.
        AddValueParams(layout, buffer.valueParams, buffer.matrixParams,
                       static_cast<int32_t>(layout.constantBuffers.size()) - 1, uses);
    }
    layout.Finalise();
    for (const ParserTextureParam& texture : parsed.textureParams)
        layout.AddTextureParam(texture.index, texture.samplerIndex, texture.name.c_str(), texture.dimension,
                               uses);
    for (const ParserBufferParam& buffer : parsed.bufferParams)
        layout.AddBufferParam(buffer.index, buffer.name.c_str(), uses, -1);
    return subProgram;
}

} // namespace Prismatica
