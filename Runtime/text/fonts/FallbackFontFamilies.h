#pragma once
#include "Runtime/text/fonts/FontFaceCache.h"

// The families tried, in order, for a character that none of a font's names has: six families of the
// engine's, the platform's fallback families, then "LastResort". Filled on first use.
const FontNames& GetFallbackFamilyNames();
// Empties the list; the next use fills it again.
void ClearFallbackFamilyNames();
