/*
 * Decides where the parts of a program block go: which slot its type text selects, which list
 * takes a value or matrix parameter, and whether the renderer keeps a sub-program at all.
 */
#include "Runtime/shaders/prismatica/ProgramBlocks.h"

#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/ProgramText.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace Prismatica
{
namespace
{
constexpr size_t kReservedValueParams = 8;
constexpr size_t kReservedMatrixParams = 4;
constexpr size_t kReservedTextureParams = 4;

// The platform name each renderer kind looks for in a sub-program's name; null for the kinds that keep all.
const char* PlatformNameOf(int32_t rendererKind)
{
    switch (rendererKind)
    {
    case 0:
        return "opengl";
    case 1:
        return "d3d9";
    case 2:
        return "d3d11";
    case 3:
        return "ps3";
    case 6:
        return "xbox360";
    case 12:
        return "psp2";
    case 13:
        return "ps4";
    case 14:
        return "xboxone";
    default:
        return nullptr;
    }
}
} // namespace

int32_t ProgramTypeFromName(const char* name)
{
    constexpr const char* kNames[kProgramTypeCount] = {nullptr, "vp", "fp", "gp", "hp", "dp"};
    // Starts at 1 because entry 0 is null and must not reach strcmp; "gp" stops at 3. Letter case
    // counts.
    for (int32_t type = kProgramVertex; type < kProgramTypeCount; ++type)
        if (std::strcmp(name, kNames[type]) == 0)
            return type;
    return 0;
}

ParserSubProgram::ParserSubProgram()
{
    valueParams.reserve(kReservedValueParams);
    matrixParams.reserve(kReservedMatrixParams);
    textureParams.reserve(kReservedTextureParams);
}

// The reference points into a vector that later additions can move, so it has to be fetched again
// for each parameter.
std::vector<ParserValueParam>& ParserSubProgram::ValueParamsTarget()
{
    return constantBuffers.empty() ? valueParams : constantBuffers.back().valueParams;
}

std::vector<ParserMatrixParam>& ParserSubProgram::MatrixParamsTarget()
{
    return constantBuffers.empty() ? matrixParams : constantBuffers.back().matrixParams;
}

bool SkipSubProgram(int32_t rendererKind, const char* text)
{
    if (text == nullptr)
        return false;
    // A substring test: for kind 2 a text holding "d3d11" anywhere is kept, and one naming only
    // "d3d9" is dropped.
    if (const char* platform = PlatformNameOf(rendererKind))
        return std::strstr(text, platform) == nullptr;
    if (!IsOpenGLESRendererKind(rendererKind))
        return false;
    const GfxCapsGLES& gles = GetGfxCaps().gles;
    // The reported count is capped at the array's size so that the loop stays inside it; with no
    // tags, any named sub-program is dropped.
    const int32_t count = std::min<int32_t>(gles.shaderPlatformTagCount, std::size(gles.shaderPlatformTags));
    for (int32_t i = 0; i < count; ++i)
        if (gles.shaderPlatformTags[i] != nullptr && std::strstr(text, gles.shaderPlatformTags[i]) != nullptr)
            return false;
    return true;
}

} // namespace Prismatica
