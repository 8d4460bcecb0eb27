#include "Runtime/shaders/properties/ShaderKeywordSet.h"

#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/shaders/properties/ShaderKeywordRegistry.h"

#include <cstring>

void ShaderKeywordSet::EnableKeywordsFromString(const char* text)
{
    *this = ShaderKeywordSet();
    if (text == nullptr)
        return;
    // The pieces are ended in place in a scratch copy on the temporary stack.
    EngineTempString scratch(text);
    for (char& c : scratch)
        if (c == ' ')
            c = '\0';
    const char* const end = scratch.data() + scratch.size();
    for (const char* piece = scratch.data(); piece < end; piece += std::strlen(piece) + 1)
        if (*piece != '\0')
            Enable(GetOrCreateShaderKeyword(piece));
}
