#pragma once

namespace SpriteUI
{
// The sprite text's texts: its default text and mask, the truncation suffix, the two colour-tag openers (the
// float opener is the script API's Color text form, "RGBA(r, g, b, a)", so that a colour's text inside a game
// text colours what follows), and the warnings of Init, each joined around names.
namespace SpriteTextTexts
{
constexpr const char* kDefaultText = "Text";
constexpr const char* kDefaultMask = "*";
constexpr const char* kTruncationSuffix = "...";
constexpr const char16_t* kFloatTagOpener = u"RGBA(";
constexpr const char16_t* kHexTagOpener = u"[#";
// No font texture while playing: around the object's name.
constexpr const char* kNoTextureBefore = "SpriteText \"";
constexpr const char* kNoTextureAfter = "\" has no font texture in its material.";
// A font asset that does not load: the object's name, then the asset's name.
constexpr const char* kFontNotLoadedBefore = "SpriteText \"";
constexpr const char* kFontNotLoadedBetween = "\": the font \"";
constexpr const char* kFontNotLoadedAfter = "\" could not be loaded.";
// No font asset while playing: around the object's name.
constexpr const char* kNoFontBefore = "SpriteText \"";
constexpr const char* kNoFontAfter = "\" has no font asset.";
} // namespace SpriteTextTexts
} // namespace SpriteUI
