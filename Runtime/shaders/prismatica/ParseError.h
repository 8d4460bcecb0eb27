#pragma once
#include "Runtime/shaders/prismatica/ShaderErrors.h"

#include <cstdint>

namespace Prismatica
{

// The parse's error report: adds "Parse error: " and the text as an error at the line.
void AddParseError(ShaderErrors& errors, const char* text, int32_t line);

} // namespace Prismatica
