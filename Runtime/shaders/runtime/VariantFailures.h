#pragma once
#include <cstdint>
#include <vector>

namespace Prismatica
{
class RuntimeShader;

// The error shader's runtime form, whose programs a pass draws with when its own variants fail; null until
// the error shader is loaded.
RuntimeShader* GetErrorRuntimeShader();
void SetErrorRuntimeShader(RuntimeShader* shader);

// Instance IDs of the shaders whose passes found no usable variants since the lists were last processed
// (0 for a pass set up without its shader): those that saw rejected variants are rechecked, the others
// switch to the error shader.
std::vector<int32_t>& ShadersToRecheck();
std::vector<int32_t>& ShadersToSwitchToError();

} // namespace Prismatica
