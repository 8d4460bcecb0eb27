#pragma once
#include "Platform/FMOD/FmodNumbers.h"

// The text of a result: one for each of 0 to 95, "Unknown error." for any other value.
const char* FMOD_ErrorString(FMOD_RESULT result);
