#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

// The process's one FreeType library, made with the engine's memory (label 27 "Font", 16-byte alignment),
// and the bitmap that glyph bitmaps other than 8-bit grey are converted into.

// Allocates the memory record under label 27, copies the template into it and makes a library over it
// with FreeType's default modules. Answers 0, FreeType's error (the record freed again) or 7 with
// "FT_Init_FreeType: cannot allocate memory manager" when the record cannot be allocated.
int32_t OpenFreeTypeLibrary(FT_Library* library, const FT_MemoryRec_& memoryTemplate);

// Opens the library over the engine's memory functions; a failure reports "Could not initialize FreeType".
// Either way the library counts as started.
void StartFreeType();
// Releases the conversion bitmap when it was made, then the library and its memory record.
void StopFreeType();

// Null when the library is not started or could not be made.
FT_Library GetFreeTypeLibrary();

// The conversion bitmap, initialised on first use.
FT_Bitmap& GetGlyphConversionBitmap();
