#pragma once

namespace SpriteUI
{
// The sprite layer's texts: the name suffix of a copied object, the two halves of the missing-manager error
// (around the object's name) and the sliced mesh's warnings.
namespace SpriteTexts
{
constexpr const char* kCopySuffix = "(Clone)";
constexpr const char* kNoManagerBefore = "The sprite \"";
constexpr const char* kNoManagerAfter = "\" is set to be managed but names no SpriteBatchManager.";
// The sliced mesh's warnings: a tiled axis without room for a tile, a build of many vertices.
constexpr const char* kNoTileSize =
    "SlicedSpriteMesh: the borders leave no room for a tile; the axis is stretched instead.";
constexpr const char* kManySlicedVertices =
    "SlicedSpriteMesh: the sliced sprite has 300 vertices or more; consider larger tiles or stretching.";
} // namespace SpriteTexts
} // namespace SpriteUI
