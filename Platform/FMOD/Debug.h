#pragma once
// The kit's diagnostics: why a file was refused, why an output did not open. Written to the standard error
// stream while the debug level is not 0.
#include "Platform/FMOD/FmodNumbers.h"

namespace FMOD
{
FMOD_RESULT Debug_SetLevel(FMOD_DEBUGLEVEL level);

// One line, printf-style, prefixed "FMOD: ".
void KitLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
} // namespace FMOD
