#pragma once
#include <cstddef>
#include <cstdint>

// Uploads the levels of a 2D texture to the current device under the ID, leaving out the `masterLimit`
// largest levels as long as the first uploaded level stays above 7 pixels on both axes, then any level
// larger than the device's maximum texture size. A texture whose last level is still too large becomes a
// 1x1 ARGB32 texture of the bytes 255, 128, 128, 255.
void UploadTexture2DLevels(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t width,
                           int32_t height, int32_t mipCount, int32_t format, uint32_t uploadFlags,
                           int32_t colorSpace, int32_t masterLimit);
