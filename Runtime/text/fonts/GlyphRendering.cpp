/*
 * Draws one character with FreeType: a face is found, given the size and any style it lacks, and
 * its glyph is loaded, rendered and, when not 8-bit grey, converted. The pixels are not copied:
 * the record's bitmap points into the face's glyph slot or the shared conversion bitmap, so it
 * must be used before the next glyph is drawn. The record is emptied first, so a step that returns
 * early leaves no old values in it.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/serialization/resources/BuiltinResources.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/text/fonts/FreeTypeLibrary.h"

#include FT_BITMAP_H

#include <cmath>
#include <cstdlib>

namespace
{
const char* const kBuiltinFontName = "Arial.ttf";
// The alignment of the rows of converted bitmaps.
constexpr int kConversionAlignment = 4;
// FreeType's 16.16 fixed-point values of the synthetic style transform.
constexpr FT_Fixed kFixedOne = 0x10000;
constexpr FT_Fixed kSyntheticBoldWidth = 0x14000;
constexpr FT_Fixed kSyntheticItalicSlant = 0x4000;

// Converts a bitmap that is not 8-bit grey into the conversion bitmap, its levels spread over 0-255; null
// when FreeType cannot convert it.
const FT_Bitmap* ConvertToGrey(const FT_Bitmap& bitmap)
{
    FT_Bitmap& converted = GetGlyphConversionBitmap();
    if (FT_Bitmap_Convert(GetFreeTypeLibrary(), &bitmap, &converted, kConversionAlignment) != 0)
        return nullptr;
    const int levels = converted.num_grays;
    // Levels run from 0 to num_grays - 1: with two levels 1 becomes 1 * 255 / 1 = 255, with four 2
    // becomes 170. A single level would divide by zero.
    if (levels != 256 && levels > 1)
    {
        const size_t count = size_t(converted.rows) * static_cast<size_t>(std::abs(converted.pitch));
        for (size_t i = 0; i < count; ++i)
            converted.buffer[i] = static_cast<unsigned char>(converted.buffer[i] * 255 / (levels - 1));
    }
    return &converted;
}
} // namespace

int32_t GetFontRenderingLoadFlags(int32_t mode)
{
    switch (mode)
    {
    case 0:
    case 3:
        return FT_LOAD_NO_HINTING;
    case 1:
        return FT_LOAD_DEFAULT;
    case 2:
        // The target sits in bits 16 to 19 of the flags, where RenderGlyph reads the render mode
        // back; the other modes leave 0 there, normal grey.
        return FT_LOAD_TARGET_MONO;
    default:
        ErrorString("Unknown font rendering mode.");
        return FT_LOAD_NO_HINTING;
    }
}

void Font::RenderGlyph(uint32_t code, int32_t size, int32_t style, RenderedGlyph& glyph)
{
    glyph = RenderedGlyph();
    if (size == 0)
        size = m_FontSize;
    FT_Face face = m_FaceCache->FindFaceForCharacter(m_FontNames, m_FallbackFonts, style, code);
    if (face == nullptr)
    {
        Font* builtin = DynamicCast<Font>(GetBuiltinResources().GetResource(ClassID::Font, kBuiltinFontName));
        if (builtin != nullptr)
            face = builtin->m_FaceCache->FindFaceForCharacter(builtin->m_FontNames, builtin->m_FallbackFonts,
                                                              style, code);
    }
    if (face == nullptr)
        return;

    FT_Matrix transform;
    // A style is imitated only when the face lacks it: bold widens by 0x14000 / 0x10000 = 1.25,
    // italic moves a point right by a quarter of its height.
    const bool syntheticBold = (style & kFontStyleBold) != 0 && (face->style_flags & FT_STYLE_FLAG_BOLD) == 0;
    const bool syntheticItalic =
        (style & kFontStyleItalic) != 0 && (face->style_flags & FT_STYLE_FLAG_ITALIC) == 0;
    transform.xx = syntheticBold ? kSyntheticBoldWidth : kFixedOne;
    transform.xy = syntheticItalic ? kSyntheticItalicSlant : 0;
    transform.yx = 0;
    transform.yy = kFixedOne;
    // The cached face keeps its transform between calls, so even the plain one is set; otherwise
    // an earlier slant would remain.
    FT_Set_Transform(face, &transform, nullptr);
    SetFaceGlyphSize(face, size);

    const FT_UInt glyphIndex = FT_Get_Char_Index(face, code);
    if (glyphIndex == 0)
        return;
    const int32_t loadFlags = GetFontRenderingLoadFlags(m_FontRenderingMode);
    if (FT_Load_Glyph(face, glyphIndex, loadFlags) != 0)
        return;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, static_cast<FT_Render_Mode>((loadFlags >> 16) & 15)) != 0)
        return;

    const FT_Bitmap* bitmap = &slot->bitmap;
    if (bitmap->pixel_mode != FT_PIXEL_MODE_GRAY)
        bitmap = ConvertToGrey(*bitmap);
    // After a failed conversion the size stays 0 and the bitmap null, but placement and advance
    // are still filled in.
    if (bitmap != nullptr)
    {
        glyph.width = static_cast<int32_t>(bitmap->width);
        glyph.rows = static_cast<int32_t>(bitmap->rows);
        glyph.pitch = bitmap->pitch;
    }
    // With a top of 12, an ascent of 15 and 10 rows, y is -3 and the height -10.
    glyph.vert = Rectf(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top) - m_Ascent,
                       static_cast<float>(glyph.width), -static_cast<float>(glyph.rows));
    // The advance is in 64ths of a pixel: 416 / 64 = 6.5 becomes 7.
    glyph.advance =
        static_cast<float>(std::floor(static_cast<double>(slot->metrics.horiAdvance) / 64.0 + 0.5));
    if (glyph.width != 0 && glyph.rows != 0)
        glyph.bitmap = bitmap->buffer;
}
