#pragma once
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/shaders/prismatica/ParseTree.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class ShaderErrors;

namespace Prismatica
{

// The name the shader text being parsed declares; it keeps the last parse's name afterwards, so that later
// messages can quote it.
EngineString& CurrentShaderName();

// Parses shader text into its tree: a leading UTF-8 byte order mark is skipped; sub-programs are kept or
// dropped for the renderer kind; messages go to `errors`. Null when the text is no complete shader (a syntax
// error or a parser stack past its limit), with the reason in `errors`.
std::unique_ptr<ParserShader> ParseShaderText(const char* text, size_t length, int32_t rendererKind,
                                              ShaderErrors& errors);

} // namespace Prismatica
