#pragma once
#include <cstdint>

// The tag number of a name a script passed, for the tag searches of the script API. A null name and an
// undefined tag raise a script error and answer -1.
int32_t TagNameToNumberForScripting(const char* tagName);
