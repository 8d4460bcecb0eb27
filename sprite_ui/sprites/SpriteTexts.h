#pragma once

namespace SpriteUI
{
// The sprite layer's texts: the name suffix of a copied object, the two halves of the missing-manager error
// (around the object's name), the state sprites' atlas texts and the sliced mesh's warnings.
namespace SpriteTexts
{
constexpr const char* kCopySuffix = "(Clone)";
constexpr const char* kNoManagerBefore = "The sprite \"";
constexpr const char* kNoManagerAfter = "\" is set to be managed but names no SpriteBatchManager.";
// The state sprites' atlas texts around the sprite's name: the missing default frame's warning, the packed
// material's error texts (the first one set at every call, the second for a managed sprite without a
// manager).
constexpr const char* kAtlasNameBefore = "The state sprite \"";
constexpr const char* kNoDefaultFrameAfter = "\" has no default frame; its default pixel size is (0, 0).";
constexpr const char* kNoPackedMaterialAfter = "\" has no material to pack its frames into.";
constexpr const char* kNoPackManagerAfter =
    "\" is managed but names no SpriteBatchManager to pack its frames into.";
// The sliced mesh's warnings: a tiled axis without room for a tile, a build of many vertices.
constexpr const char* kNoTileSize =
    "SlicedSpriteMesh: the borders leave no room for a tile; the axis is stretched instead.";
constexpr const char* kManySlicedVertices =
    "SlicedSpriteMesh: the sliced sprite has 300 vertices or more; consider larger tiles or stretching.";
} // namespace SpriteTexts
} // namespace SpriteUI
