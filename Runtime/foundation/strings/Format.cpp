/*
 * Formats through a stack buffer; Format hands its variable arguments on to VFormat.
 */
#include "Runtime/foundation/strings/Format.h"

#include <cstdio>

EngineString Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    EngineString text = VFormat(format, arguments);
    va_end(arguments);
    return text;
}

EngineString VFormat(const char* format, va_list arguments)
{
    char buffer[kFormatBufferSize];
    int length = std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    if (length < 0)
        return EngineString();
    // vsnprintf returns the full length even when it cut the output, so 12,000 is limited to
    // 10,239 here.
    return EngineString(buffer, length < static_cast<int>(sizeof(buffer)) ? length : sizeof(buffer) - 1);
}
