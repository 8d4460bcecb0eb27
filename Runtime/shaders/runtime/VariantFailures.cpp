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

std::vector<Shader*>& ShadersToRecheck()
{
    static std::vector<Shader*> shaders;
    return shaders;
}

std::vector<Shader*>& ShadersToSwitchToError()
{
    static std::vector<Shader*> shaders;
    return shaders;
}

} // namespace Prismatica
