/*
 * Keeps one string, created on first use, that the setter overwrites and the getter copies.
 */
#include "Runtime/foundation/strings/SystemCopyBuffer.h"

namespace
{
EngineString& CopyBuffer()
{
    static EngineString buffer;
    return buffer;
}
} // namespace

EngineString GetSystemCopyBuffer()
{
    return CopyBuffer();
}

void SetSystemCopyBuffer(std::string_view text)
{
    CopyBuffer().assign(text);
}
