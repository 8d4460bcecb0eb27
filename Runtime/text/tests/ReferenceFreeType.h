/*
 * Renders single glyphs straight through FreeType so that tests have an independent image and
 * metrics to compare with. A ReferenceFreeType holds its own library and a face over its own copy
 * of the font bytes; Draw copies one rendered bitmap out into a ReferenceGlyph, and
 * AsTexturedGlyph then brings that image into the layout of the glyph texture.
 */
#pragma once
#include "Runtime/text/fonts/FreeTypeLibrary.h"

#include <cstdint>
#include <utility>
#include <vector>

// FreeType's own drawing of a glyph, in a library of the test's, for comparison.
struct ReferenceGlyph
{
    int32_t width = 0;
    int32_t rows = 0;
    std::vector<uint8_t> pixels; // rows of `width` bytes
    int32_t left = 0;
    int32_t top = 0;
    long horizontalAdvance = 0; // 26.6
};

class ReferenceFreeType
{
public:
    explicit ReferenceFreeType(const std::vector<char>& data) : m_Data(data)
    {
        FT_Init_FreeType(&m_Library);
        FT_New_Memory_Face(m_Library, reinterpret_cast<const FT_Byte*>(m_Data.data()),
                           static_cast<FT_Long>(m_Data.size()), 0, &m_Face);
    }
    ~ReferenceFreeType()
    {
        // The face goes first: FT_Done_FreeType also destroys the library's faces, so m_Face would
        // dangle if the order were turned.
        FT_Done_Face(m_Face);
        FT_Done_FreeType(m_Library);
    }

    void Metrics(int32_t pixelSize, float& ascent, float& lineSpacing)
    {
        FT_Set_Pixel_Sizes(m_Face, static_cast<FT_UInt>(pixelSize), 0);
        const float ppem = static_cast<float>(m_Face->size->metrics.y_ppem);
        // Scaled from design units in floating point, hence not rounded to whole pixels: an
        // ascender of 1536 at 2048 units per em and 16 ppem gives 12.
        ascent = static_cast<float>(m_Face->ascender) * ppem / static_cast<float>(m_Face->units_per_EM);
        lineSpacing = static_cast<float>(m_Face->height) * ppem / static_cast<float>(m_Face->units_per_EM);
    }

    ReferenceGlyph Draw(uint32_t code, int32_t size, FT_Fixed xx, FT_Fixed xy, int32_t loadFlags)
    {
        // A 16.16 matrix: xx stretches the width (0x10000 leaves it as it is), xy slants, and
        // heights stay unchanged. The face keeps the matrix until the next Draw sets another.
        FT_Matrix matrix{xx, xy, 0, 0x10000};
        FT_Set_Transform(m_Face, &matrix, nullptr);
        // The size is in 26.6 points, and at 72 dpi a point is a pixel. Width 0 means the same as
        // the height.
        FT_Set_Char_Size(m_Face, 0, size * 64, 72, 72);
        FT_Load_Glyph(m_Face, FT_Get_Char_Index(m_Face, code), loadFlags);
        FT_Render_Glyph(m_Face->glyph, FT_RENDER_MODE_NORMAL);
        // The bitmap belongs to the face's glyph slot and is overwritten by the next load, so its
        // pixels are copied out below.
        const FT_Bitmap& bitmap = m_Face->glyph->bitmap;
        ReferenceGlyph glyph;
        glyph.width = static_cast<int32_t>(bitmap.width);
        glyph.rows = static_cast<int32_t>(bitmap.rows);
        glyph.left = m_Face->glyph->bitmap_left;
        glyph.top = m_Face->glyph->bitmap_top;
        // The slot's metrics are not changed by the matrix, so this is the advance of the
        // unstretched glyph.
        glyph.horizontalAdvance = m_Face->glyph->metrics.horiAdvance;
        // Copied row by row because the pitch may be larger than the width.
        for (int32_t row = 0; row < glyph.rows; ++row)
            glyph.pixels.insert(glyph.pixels.end(), bitmap.buffer + row * bitmap.pitch,
                                bitmap.buffer + row * bitmap.pitch + glyph.width);
        return glyph;
    }

private:
    // FT_New_Memory_Face does not copy the bytes, so they must stay in place as long as m_Face
    // lives.
    std::vector<char> m_Data;
    FT_Library m_Library = nullptr;
    FT_Face m_Face = nullptr;
};

// The glyph's pixels as the glyph texture holds them: turned when wider than high (source row y, column x
// to row width - 1 - x, column rows - 1 - y), so that the stored width is the smaller side.
struct TexturedGlyph
{
    int32_t width = 0;
    int32_t rows = 0;
    bool flipped = false;
    std::vector<uint8_t> pixels;
};

inline TexturedGlyph AsTexturedGlyph(const ReferenceGlyph& glyph)
{
    // A square glyph is not turned.
    TexturedGlyph stored{glyph.width, glyph.rows, glyph.width > glyph.rows, glyph.pixels};
    if (!stored.flipped)
        return stored;
    std::swap(stored.width, stored.rows);
    // The stored row length is now glyph.rows. In a glyph 3 wide and 2 high, the source pixel at
    // row 0, column 0 goes to row 2, column 1, byte 2 * 2 + 1 = 5.
    for (int32_t y = 0; y < glyph.rows; ++y)
        for (int32_t x = 0; x < glyph.width; ++x)
            stored.pixels[size_t(glyph.width - 1 - x) * size_t(glyph.rows) + size_t(glyph.rows - 1 - y)] =
                glyph.pixels[size_t(y) * size_t(glyph.width) + size_t(x)];
    return stored;
}
