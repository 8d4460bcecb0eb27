#pragma once
#include <cstdint>
#include <string>

class Texture2D;

// The kit's bitmap font of the data folder, drawn in code from a table of 5 x 7 glyphs: the capital letters
// (the small letters share their shapes), the digits and the punctuation of kKitFontPunctuation, each glyph
// scaled kKitFontGlyphScale times, white on transparent, in a cell of kKitFontCellWidth x kKitFontCellHeight
// pixels of a 256 x 128 texture, the cells in character order from the top-left, row by row; and its
// definition text: a kKitFontLineHeight pixel line, each glyph its whole cell with an advance of the cell's
// width, the space an empty glyph of that advance.
inline constexpr int32_t kKitFontTextureWidth = 256;
inline constexpr int32_t kKitFontTextureHeight = 128;
inline constexpr int32_t kKitFontGlyphScale = 2;
inline constexpr int32_t kKitFontCellWidth = 12;
inline constexpr int32_t kKitFontCellHeight = 16;
inline constexpr int32_t kKitFontLineHeight = 16;
constexpr const char* kKitFontPunctuation = ".,:;!?-+'()/#[]%<>=*&\"_@$";

// The glyph texture "Kit Font"; null when it cannot be made.
Texture2D* MakeKitFontTexture();
// The definition text of the font in the kit's format.
std::string KitFontDefinition();
// Whether the font's glyph of the character covers the pixel (x, y) of its cell, rows counted from the
// cell's top (false for a character the font does not have).
bool KitFontCovers(char character, int32_t x, int32_t y);
