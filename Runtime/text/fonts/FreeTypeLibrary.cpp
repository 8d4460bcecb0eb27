/*
 * Runs one FreeType library for the process on the engine's allocator, so that FreeType's
 * allocations count under the font label. StartFreeType builds the library over a heap-held record
 * of allocation callbacks, and StopFreeType takes both down again. Library, record and conversion
 * bitmap are file-level state without locking. The glyph size helpers need none of it: they keep
 * their state in the face itself.
 */
#include "Runtime/text/fonts/FreeTypeLibrary.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include FT_BITMAP_H
#include FT_MODULE_H

#include <cstddef>

namespace
{
constexpr uint32_t kFreeTypeAlignment = 16;
// FreeType's "Out_Of_Memory" error.
constexpr int32_t kOutOfMemoryError = 7;

FT_Library s_Library = nullptr;
FT_Memory s_Memory = nullptr;
bool s_Started = false;
FT_Bitmap s_ConversionBitmap;
bool s_ConversionBitmapMade = false;

// FreeType handles a null answer as running out of memory, so these never end the process.
void* AllocateForFreeType(FT_Memory, long size)
{
    return OXLEN_TRY_MALLOC_ALIGNED(kMemFont, static_cast<size_t>(size), kFreeTypeAlignment);
}

void FreeForFreeType(FT_Memory, void* block)
{
    OXLEN_FREE(kMemFont, block);
}

void* ReallocateForFreeType(FT_Memory, long, long newSize, void* block)
{
    return OXLEN_TRY_REALLOC_ALIGNED(kMemFont, block, static_cast<size_t>(newSize), kFreeTypeAlignment);
}
} // namespace

int32_t OpenFreeTypeLibrary(FT_Library* library, const FT_MemoryRec_& memoryTemplate)
{
    void* record = OXLEN_TRY_MALLOC_ALIGNED(kMemFont, sizeof(FT_MemoryRec_), alignof(FT_MemoryRec_));
    if (record == nullptr)
    {
        ErrorString("FT_Init_FreeType: cannot allocate memory manager");
        return kOutOfMemoryError;
    }
    // The library keeps this pointer and allocates through it for its whole life, so the caller's
    // template, a local in StartFreeType, has to be copied to the heap.
    FT_Memory memory = static_cast<FT_Memory>(record);
    *memory = memoryTemplate;
    const FT_Error error = FT_New_Library(memory, library);
    if (error != 0)
    {
        OXLEN_FREE(kMemFont, record);
        return error;
    }
    s_Memory = memory;
    FT_Add_Default_Modules(*library);
    return 0;
}

void StartFreeType()
{
    const FT_MemoryRec_ memoryTemplate = {nullptr, &AllocateForFreeType, &FreeForFreeType,
                                          &ReallocateForFreeType};
    if (OpenFreeTypeLibrary(&s_Library, memoryTemplate) != 0)
    {
        s_Library = nullptr;
        ErrorString("Could not initialize FreeType");
    }
    s_Started = true;
}

void StopFreeType()
{
    if (s_ConversionBitmapMade)
    {
        // Must come before the library goes, because the bitmap's pixels are freed through the
        // library's memory record.
        FT_Bitmap_Done(s_Library, &s_ConversionBitmap);
        s_ConversionBitmapMade = false;
    }
    if (!s_Started)
        return;
    if (s_Library != nullptr)
        FT_Done_Library(s_Library);
    s_Library = nullptr;
    // FT_Done_Library frees through the record but leaves the record itself, so it is released
    // here, afterwards.
    OXLEN_FREE(kMemFont, s_Memory);
    s_Memory = nullptr;
    s_Started = false;
}

FT_Library GetFreeTypeLibrary()
{
    return s_Library;
}

FT_Bitmap& GetGlyphConversionBitmap()
{
    if (!s_ConversionBitmapMade)
    {
        FT_Bitmap_Init(&s_ConversionBitmap);
        s_ConversionBitmapMade = true;
    }
    return s_ConversionBitmap;
}

FT_Error SetFaceGlyphSize(FT_Face face, int32_t pixels)
{
    // The client field holds the size plus one, so that a fresh face (a null field) holds none.
    void* const marker = reinterpret_cast<void*>(static_cast<intptr_t>(pixels) + 1);
    if (face->generic.data == marker)
        return 0;
    // At 72 dots per inch a point is one pixel, and sizes are in 64ths: 12 pixels become 768.
    // Width 0 means the same as the height.
    const FT_Error error = FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixels) * 64, 72, 72);
    // After an error the field is cleared, so the next call asks FreeType again instead of taking
    // the size as set.
    face->generic.data = error == 0 ? marker : nullptr;
    return error;
}

void ForgetFaceGlyphSize(FT_Face face)
{
    face->generic.data = nullptr;
}
