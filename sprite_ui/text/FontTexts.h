#pragma once

namespace SpriteUI
{
// The bitmap font's texts: the key of the info record's optional advance scale and its error lines, each
// joined around the names it carries.
namespace FontTexts
{
constexpr const char* kAdvanceScaleKey = "advanceScale";
// A required key missing from a record: before the key, between key and asset name, after the name.
constexpr const char* kMissingKeyBefore = "SpriteFont: the key \"";
constexpr const char* kMissingKeyBetween = "\" is missing in the font definition \"";
constexpr const char* kMissingKeyAfter = "\"; the font is not loaded.";
// A chars record without a usable count (no '=', not a number, below 0 or above 65,536): around the asset
// name.
constexpr const char* kBadCharsCountBefore = "SpriteFont: the chars record of the font definition \"";
constexpr const char* kBadCharsCountAfter = "\" has no count from 0 to 65536; the font is not loaded.";
// A required record (info, common or chars) that the definition lacks: the asset name, then the record's
// keyword.
constexpr const char* kMissingRecordBefore = "SpriteFont: the font definition \"";
constexpr const char* kMissingRecordBetween = "\" has no ";
constexpr const char* kMissingRecordAfter = " record; the font is not loaded.";
// More than one texture page: around the face name.
constexpr const char* kManyPagesBefore = "SpriteFont: the font \"";
constexpr const char* kManyPagesAfter = "\" has more than one texture page; only the first one is used.";
// A record the font cannot take (a value that is no finite number, a texture side below 1, a glyph rectangle
// beyond the float range, a character id outside 0 to 65535, a repeated character or kerning pair): the asset
// name, then the line.
constexpr const char* kBadRecordBefore = "SpriteFont: the font definition \"";
constexpr const char* kBadRecordAfter = "\" has an invalid record; the font is not loaded: ";
} // namespace FontTexts
} // namespace SpriteUI
