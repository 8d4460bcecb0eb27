/*
 * Draws a bitmap font from a table of glyph bits and writes the text that describes it. The
 * table's order fixes the layout: entry n lies in cell n, counted row by row from the top-left.
 * MakeKitFontTexture goes from a pixel to its entry and KitFontDefinition from an entry to its
 * cell, so both must keep the same cell arithmetic. KitFontCovers answers for one character's
 * pixel with the same bit test the texture uses, without needing the texture.
 */
#include "tools/datafolder/KitFont.h"

#include "Runtime/foundation/math/ColorRGBA.h"
#include "tools/datafolder/CodeTexture.h"

#include <cctype>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace
{
constexpr int32_t kGlyphWidth = 5;
constexpr int32_t kGlyphHeight = 7;
// The glyph's place in its cell: one pixel in from the left, one down from the top.
constexpr int32_t kGlyphLeft = 1;
// At scale 2 a glyph is 10 x 14 pixels, so in the 12 x 16 cell it fills columns 1 to 10 and rows 1
// to 14. That leaves a clear pixel on every side, which keeps neighbouring glyphs apart.
constexpr int32_t kGlyphTop = 1;

struct GlyphBitmap
{
    char character;
    // Seven rows from the top, five columns from the left, the leftmost the highest bit.
    uint8_t rows[kGlyphHeight];
};

// A new entry shifts the cells of those after it, in the texture and the definition alike.
// Capitals stand for their small letters too, so a small letter needs no entry; one added here
// would never be found, as FindGlyph looks for the capital.
constexpr GlyphBitmap kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},  {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},  {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},  {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},  {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},  {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},  {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},  {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},  {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},  {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},  {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},  {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},  {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}},  {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},  {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},  {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},  {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},  {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},  {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},  {',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},  {';', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x04, 0x08}},
    {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}},  {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},  {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
    {'\'', {0x04, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00}}, {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}},
    {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},  {'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}},
    {'#', {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A}},  {'[', {0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0E}},
    {']', {0x0E, 0x02, 0x02, 0x02, 0x02, 0x02, 0x0E}},  {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}},
};
constexpr size_t kGlyphCount = std::size(kGlyphs);
// 256 / 12 gives 21 cells, which take 252 pixels; the 4 columns at the right edge belong to no
// cell.
constexpr int32_t kCellsPerRow = kKitFontTextureWidth / kKitFontCellWidth;
// The rows are rounded up: 52 glyphs at 21 to a row need 3 rows, 48 pixels of the 128. A table
// that outgrows the texture fails to compile instead of losing glyphs.
static_assert((kGlyphCount + kCellsPerRow - 1) / kCellsPerRow * kKitFontCellHeight <= kKitFontTextureHeight);

// The table entry of the character (small letters by their capitals), or null.
const GlyphBitmap* FindGlyph(char character, size_t* index = nullptr)
{
    // The cast comes first because toupper is undefined for negative values other than EOF, which
    // a plain char can hold.
    const char shape = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    for (size_t entry = 0; entry < kGlyphCount; ++entry)
        if (kGlyphs[entry].character == shape)
        {
            if (index != nullptr)
                *index = entry;
            return &kGlyphs[entry];
        }
    return nullptr;
}

bool GlyphCovers(const GlyphBitmap& glyph, int32_t x, int32_t y)
{
    const int32_t column = (x - kGlyphLeft) / kKitFontGlyphScale;
    const int32_t row = (y - kGlyphTop) / kKitFontGlyphScale;
    // The left and top edges are tested on x and y themselves, since integer division rounds
    // toward zero: x = 0 gives (0 - 1) / 2 = 0, which would pass for column 0. The tests also come
    // before the row is used as an index.
    if (x < kGlyphLeft || y < kGlyphTop || column >= kGlyphWidth || row >= kGlyphHeight)
        return false;
    // For 'A', pixel (3, 1) is column 1 of row 0: 0x0E shifted right by 3 is 1, so it is covered.
    // Pixel (1, 1) is column 0: shifted right by 4 the row gives 0, so it is clear.
    return (glyph.rows[row] >> (kGlyphWidth - 1 - column) & 1) != 0;
}

// The characters of the definition: every table entry, and the small letters on their capitals' cells.
std::vector<std::pair<int32_t, size_t>> DefinedCharacters()
{
    std::vector<std::pair<int32_t, size_t>> characters;
    for (size_t entry = 0; entry < kGlyphCount; ++entry)
    {
        characters.emplace_back(static_cast<unsigned char>(kGlyphs[entry].character), entry);
        // Only capitals get a second entry, with the same cell index, so 52 glyphs give 52 + 26 =
        // 78 characters.
        if (std::isupper(static_cast<unsigned char>(kGlyphs[entry].character)))
            characters.emplace_back(std::tolower(static_cast<unsigned char>(kGlyphs[entry].character)),
                                    entry);
    }
    return characters;
}
} // namespace

bool KitFontCovers(char character, int32_t x, int32_t y)
{
    const GlyphBitmap* glyph = FindGlyph(character);
    return glyph != nullptr && GlyphCovers(*glyph, x, y);
}

Texture2D* MakeKitFontTexture()
{
    return MakeCodeTexture(
        "Kit Font", kKitFontTextureWidth, kKitFontTextureHeight,
        [](int32_t x, int32_t y)
        {
            // The texture's rows count from the bottom, the cells' from the top.
            const int32_t fromTop = kKitFontTextureHeight - 1 - y;
            // Pixel (25, 127) is in the top row, so fromTop is 0 and the entry is 25 / 12 = 2, the
            // 'C'.
            const auto entry =
                static_cast<size_t>(fromTop / kKitFontCellHeight * kCellsPerRow + x / kKitFontCellWidth);
            // Without the column test the strip at the right edge would count as cell 21 and
            // repeat the left edge of the next row's first glyph. The entry test keeps the cells
            // after the last glyph empty and must come before the table is read.
            const bool covered =
                x / kKitFontCellWidth < kCellsPerRow && entry < kGlyphCount &&
                GlyphCovers(kGlyphs[entry], x % kKitFontCellWidth, fromTop % kKitFontCellHeight);
            // Clear pixels stay white and differ in alpha only, so smoothing between pixels brings
            // no dark rim into a glyph's edge.
            return ColorRGBA32(255, 255, 255, covered ? 255 : 0);
        });
}

std::string KitFontDefinition()
{
    const std::vector<std::pair<int32_t, size_t>> characters = DefinedCharacters();
    // The base line is the glyph's bottom edge, 1 + 7 * 2 = 15 pixels below the top of the line.
    // The character count includes the space, which is written apart from the table: 78 + 1 = 79.
    std::string text = "info face=\"Kit\" size=-" + std::to_string(kKitFontLineHeight) +
                       "\ncommon lineHeight=" + std::to_string(kKitFontLineHeight) +
                       " base=" + std::to_string(kGlyphTop + kGlyphHeight * kKitFontGlyphScale) +
                       " scaleW=" + std::to_string(kKitFontTextureWidth) +
                       " scaleH=" + std::to_string(kKitFontTextureHeight) +
                       " pages=1\nchars count=" + std::to_string(characters.size() + 1) + "\n";
    text += "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=" +
            std::to_string(kKitFontCellWidth) + "\n";
    for (const auto& [character, entry] : characters)
    {
        // Entry 21, the 'V', is the first to wrap: column 21 % 21 = 0 and row 21 / 21 = 1 put its
        // cell at x 0, y 16. Here y counts down from the top, which is why the texture's rows are
        // flipped when it is drawn.
        const int32_t cellLeft = static_cast<int32_t>(entry) % kCellsPerRow * kKitFontCellWidth;
        const int32_t cellTop = static_cast<int32_t>(entry) / kCellsPerRow * kKitFontCellHeight;
        text += "char id=" + std::to_string(character) + " x=" + std::to_string(cellLeft) +
                " y=" + std::to_string(cellTop) + " width=" + std::to_string(kKitFontCellWidth) +
                " height=" + std::to_string(kKitFontCellHeight) +
                " xoffset=0 yoffset=0 xadvance=" + std::to_string(kKitFontCellWidth) + "\n";
    }
    return text;
}
