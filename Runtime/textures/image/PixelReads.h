#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"

#include <cstdint>

// Reads of texture pixels from raw image memory: width x height pixels of a texture format, rows of
// width x bytes per pixel back to back. Block-compressed formats are read by decompressing the blocks that
// cover the request. Pure functions over memory the caller holds; any thread.

// One pixel as floats. Decodes every uncompressed texture format but YUV422; any other format is reported
// and reads as (0, 0, 0, 0).
ColorRGBA ReadPixel(const uint8_t* pixel, int32_t format);
// One pixel as bytes: 8-bit channels as stored, 4-, 5- and 6-bit channels widened by repeating their bits,
// float and half channels through ReadPixel and the byte colour conversion.
ColorRGBA32 ReadPixel32(const uint8_t* pixel, int32_t format);

// One pixel; coordinates outside the image are clamped into it (clamp) or wrapped around it (repeat). An
// image without pixels reads as (0, 0, 0, 0), as does each bilinear sample of it.
ColorRGBA GetImagePixel(const uint8_t* pixels, int32_t width, int32_t height, int32_t format, bool clamp,
                        int32_t x, int32_t y);
// The bilinear blend of the four texels around (u x width, v x height); texel centres lie at integer
// positions. Corners outside the image are clamped or wrapped as GetImagePixel does.
ColorRGBA GetImagePixelBilinear(const uint8_t* pixels, int32_t width, int32_t height, int32_t format,
                                bool clamp, float u, float v);
// The w x h rectangle at (x, y), row by row from row y, into `output`. A rectangle that is empty or not
// inside the image, or a format without a rectangle read, is reported and answers false with the output
// untouched.
bool GetImagePixels(const uint8_t* pixels, int32_t width, int32_t height, int32_t format, int32_t x,
                    int32_t y, int32_t w, int32_t h, ColorRGBA* output);
bool GetImagePixels32(const uint8_t* pixels, int32_t width, int32_t height, int32_t format, int32_t x,
                      int32_t y, int32_t w, int32_t h, ColorRGBA32* output);
