#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"

#include <cstdint>
#include <functional>

class Texture2D;

// An RGBA texture of the name and size drawn in code: the colour of each pixel (x, y), rows counted from the
// bottom; null when it cannot be made.
Texture2D* MakeCodeTexture(const char* name, int32_t width, int32_t height,
                           const std::function<ColorRGBA32(int32_t, int32_t)>& pixel);
// The same, square.
inline Texture2D* MakeCodeTexture(const char* name, int32_t side,
                                  const std::function<ColorRGBA32(int32_t, int32_t)>& pixel)
{
    return MakeCodeTexture(name, side, side, pixel);
}

// A square texture of the name drawn in code as MakeCodeTexture draws it, written as PNG bytes (8-bit RGBA,
// the same bytes every build) and decoded from them by the engine's image loading, so its level 0 is what
// the PNG holds (ARGB32); null when it cannot be made or the bytes do not decode.
Texture2D* MakePngTexture(const char* name, int32_t side,
                          const std::function<ColorRGBA32(int32_t, int32_t)>& pixel);
