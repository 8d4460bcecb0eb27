#pragma once
#include "Platform/Metal/MTLTexture.h"

#include <cstdint>

// The Metal pixel formats of the engine's formats.

// A render texture format's colour pixel format (the sRGB one when asked); Invalid for formats Metal does
// not render to.
MTLPixelFormat ColorPixelFormatMetal(int32_t renderTextureFormat, bool srgb);
// A depth format's pixel format: none for depth format 0, else Depth32Float.
MTLPixelFormat DepthPixelFormatMetal(int32_t depthFormat);

// How a texture format is uploaded: the format its bytes are converted to first (the same when none is
// needed) and the pixel format of the texture (Invalid when Metal has none).
struct UploadFormatMetal
{
    int32_t uploadFormat;
    MTLPixelFormat pixelFormat;
};
UploadFormatMetal UploadFormatOfMetal(int32_t textureFormat, bool srgb);

// The texture format of bytes read back from a pixel format: RGBA32 (4) for RGBA8, RGBAHalf (17),
// RGBAFloat (20), else BGRA32 (14).
int32_t ReadbackTextureFormatMetal(MTLPixelFormat format);
