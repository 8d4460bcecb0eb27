#pragma once

class Shader;

namespace Prismatica
{
class RuntimeShader;

// The built-in clear shader ("Internal-Clear.shader") as the quad clear draws with it: the asset and its
// runtime form. The shader asset class sets it when it loads the shader from the built-in resources; until
// then there is none and the quad clear draws nothing.
struct ClearShader
{
    Shader* asset = nullptr;
    RuntimeShader* runtime = nullptr;
};

const ClearShader& GetClearShader();
void SetClearShader(const ClearShader& shader);
} // namespace Prismatica
