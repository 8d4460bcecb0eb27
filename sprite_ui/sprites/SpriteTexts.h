#pragma once

namespace SpriteUI
{
// The sprite layer's texts: the name suffix of a copied object and the two halves of the missing-manager
// error (around the object's name).
namespace SpriteTexts
{
constexpr const char* kCopySuffix = "(Clone)";
constexpr const char* kNoManagerBefore = "The sprite \"";
constexpr const char* kNoManagerAfter = "\" is set to be managed but names no SpriteBatchManager.";
} // namespace SpriteTexts
} // namespace SpriteUI
