#pragma once
#include <cstdint>

namespace Prismatica
{

class ParseContext;

// Parses the tokens of the context's scanner to the end of the text, building the context's tree: 0 when the
// text is one complete shader, 1 after a syntax error, 2 when the parser's stack would pass 10000 entries.
int32_t RunShaderParser(ParseContext& context);

} // namespace Prismatica
