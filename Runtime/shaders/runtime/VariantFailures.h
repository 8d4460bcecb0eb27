#pragma once
#include <vector>

class Shader;

namespace Prismatica
{
class RuntimeShader;

// The error shader's runtime form, whose programs a pass draws with when its own variants fail; null until
// the error shader is loaded.
RuntimeShader* GetErrorRuntimeShader();
void SetErrorRuntimeShader(RuntimeShader* shader);

// Shaders whose passes found no usable variants since the lists were last processed: those that saw
// rejected variants are rechecked, the others switch to the error shader.
std::vector<Shader*>& ShadersToRecheck();
std::vector<Shader*>& ShadersToSwitchToError();

} // namespace Prismatica
