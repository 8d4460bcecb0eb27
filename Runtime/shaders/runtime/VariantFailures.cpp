/*
 * Holds the error shader's runtime form and the two lists of failed shaders for the whole process;
 * the lists are handed out by reference, so changes persist.
 */
#include "Runtime/shaders/runtime/VariantFailures.h"

namespace Prismatica
{
namespace
{
RuntimeShader* s_ErrorRuntimeShader = nullptr;
} // namespace

RuntimeShader* GetErrorRuntimeShader()
{
    return s_ErrorRuntimeShader;
}

void SetErrorRuntimeShader(RuntimeShader* shader)
{
    s_ErrorRuntimeShader = shader;
}

std::vector<int32_t>& ShadersToRecheck()
{
    static std::vector<int32_t> shaders;
    return shaders;
}

std::vector<int32_t>& ShadersToSwitchToError()
{
    static std::vector<int32_t> shaders;
    return shaders;
}

} // namespace Prismatica
