#pragma once
#include "Runtime/foundation/math/Vector4.h"

#include <cstdint>

// The four constants shaders decode a texture's texels with, from its usage mode (TextureUsageMode.h). The
// linear flag is true only when the active colour space is linear and the texture is stored in sRGB.
Vector4f GetTextureDecodeValues(int32_t usageMode, bool linear);
// The same with an intensity folded in (an intensity of 1 gives GetTextureDecodeValues' values).
Vector4f GetTextureDecodeValuesWithIntensity(int32_t usageMode, bool linear, float intensity);
