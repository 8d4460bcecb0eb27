/*
 * Puts a fixed prefix before a parse message and files it under the given line.
 */
#include "Runtime/shaders/prismatica/ParseError.h"

namespace Prismatica
{

void AddParseError(ShaderErrors& errors, const char* text, int32_t line)
{
    const EngineString message = EngineString("Parse error: ") + text;
    errors.Add(message.c_str(), line, false, false);
}

} // namespace Prismatica
