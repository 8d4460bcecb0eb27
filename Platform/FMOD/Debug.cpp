/*
 * Keeps one atomic level, stored by Debug_SetLevel and tested first by KitLog, so nothing is
 * formatted at level 0.
 */
#include "Platform/FMOD/Debug.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace
{
std::atomic<FMOD_DEBUGLEVEL> s_Level{FMOD_DEBUG_LEVEL_NONE};
}

namespace FMOD
{
FMOD_RESULT Debug_SetLevel(FMOD_DEBUGLEVEL level)
{
    s_Level = level;
    return FMOD_OK;
}

void KitLog(const char* format, ...)
{
    if (s_Level.load() == FMOD_DEBUG_LEVEL_NONE)
        return;
    // vsnprintf cuts a longer message to 511 characters and its terminator.
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "FMOD: %s\n", line);
}
} // namespace FMOD
