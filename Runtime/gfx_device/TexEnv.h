#pragma once
#include "Runtime/foundation/math/Vector2.h"

#include <cstdint>

namespace Prismatica
{
class PropertySheet;

// The texture environment of a texture property: the texture set, the id its binding uses, and the texture's
// placement. Material property sheets own one per texture entry; the device's 24 built-in texture slots are
// records of this kind too. Its operations live with the property sheets (Runtime/shaders).
//
// Dimensions: 0 none, 1 1D, 2 2D, 3 3D, 4 cubemap, 5 any (any accepts every texture).
struct TexEnv
{
    static constexpr int32_t kAnyDimension = 5;

    TexEnv() = default;
    // A copy keeps the texture, its placement and its default texture, but belongs to no sheet and has no
    // "_ST" value linked until its texture is set again.
    TexEnv(const TexEnv& other) { *this = other; }
    TexEnv& operator=(const TexEnv& other)
    {
        assignedDimension = other.assignedDimension;
        expectedDimension = other.expectedDimension;
        textureID = other.textureID;
        effectiveTextureID = other.effectiveTextureID;
        ownerSheet = nullptr;
        stOffset = -1;
        uvScale = other.uvScale;
        scale = other.scale;
        offset = other.offset;
        defaultTexture = other.defaultTexture;
        return *this;
    }

    // The dimension of the texture last set (0 none).
    int32_t assignedDimension = 0;
    // The property's declared dimension.
    int32_t expectedDimension = kAnyDimension;
    // The device texture id of the texture set (0 none).
    uint32_t textureID = 0;
    // The id a binding uses: the texture id, or the default texture's when no texture is set.
    uint32_t effectiveTextureID = 0;
    PropertySheet* ownerSheet = nullptr;
    // The offset of the entry's "_ST" vector in the owner's value buffer; -1 when not linked.
    int32_t stOffset = -1;
    // The texture's own coordinate scale.
    Vector2f uvScale{1.0f, 1.0f};
    // The material's tiling and offset.
    Vector2f scale{1.0f, 1.0f};
    Vector2f offset{0.0f, 0.0f};
    // The property name id of the default texture's name; -1 none.
    int32_t defaultTexture = -1;
};
} // namespace Prismatica
