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

// Sets the face's glyph size to `pixels` (FT_Set_Char_Size at 72 dots per inch), unless this call set that
// size last: the size is kept in the face's client field, so that a font rendering glyph after glyph at one
// size asks FreeType to scale the face once. Answers FreeType's error, 0 when the size was already set.
FT_Error SetFaceGlyphSize(FT_Face face, int32_t pixels);
// Forgets the size SetFaceGlyphSize set, after the face's size was set another way.
void ForgetFaceGlyphSize(FT_Face face);
