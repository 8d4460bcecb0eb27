/*
 * Formats each message in two passes, the first only measuring it, and writes it to standard
 * error.
 */
#include "Platform/Foundation/SystemLog.h"

#include <cstdio>
#include <cstring>
#include <string>

void SystemLogV(const char* format, va_list arguments)
{
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and the second pass can
    // still read the original.
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0)
        return;
    std::string text(static_cast<size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    if (text.empty() || text.back() != '\n')
        text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void SystemLog(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    SystemLogV(format, arguments);
    va_end(arguments);
}
