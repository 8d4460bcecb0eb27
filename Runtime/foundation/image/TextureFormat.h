#pragma once
#include <cstdint>

// Texture format numbers: the pixel layout every texture, image and upload names. Stored as a signed 32-bit
// value in memory and in serialized files. Numbers not listed here (0, 24-29, 37-40, 62 and above) are not
// texture formats; 22, 60 and 61 are valid but have no defined layout or size.
enum TextureFormat : int32_t
{
    kTexFormatAlpha8 = 1,
    kTexFormatARGB4444 = 2,
    kTexFormatRGB24 = 3,
    kTexFormatRGBA32 = 4,
    kTexFormatARGB32 = 5,
    kTexFormatARGBFloat = 6,
    kTexFormatRGB565 = 7,
    kTexFormatBGR24 = 8,
    kTexFormatAlpha16 = 9,
    kTexFormatDXT1 = 10,
    kTexFormatDXT3 = 11,
    kTexFormatDXT5 = 12,
    kTexFormatRGBA4444 = 13,
    kTexFormatBGRA32 = 14,
    kTexFormatRHalf = 15,
    kTexFormatRGHalf = 16,
    kTexFormatRGBAHalf = 17,
    kTexFormatRFloat = 18,
    kTexFormatRGFloat = 19,
    kTexFormatRGBAFloat = 20,
    kTexFormatYUV422 = 21,
    kTexFormatRGBFloat = 23, // images only; not a valid texture format
    kTexFormatPVRTC_RGB2 = 30,
    kTexFormatPVRTC_RGBA2 = 31,
    kTexFormatPVRTC_RGB4 = 32,
    kTexFormatPVRTC_RGBA4 = 33,
    kTexFormatETC_RGB4 = 34,
    kTexFormatATC_RGB4 = 35,
    kTexFormatATC_RGBA8 = 36,
    kTexFormatCompressed41 = 41,
    kTexFormatCompressed42 = 42,
    kTexFormatCompressed43 = 43,
    kTexFormatCompressed44 = 44,
    kTexFormatETC2_RGB4 = 45,
    kTexFormatETC2_RGBA4 = 46,
    kTexFormatETC2_RGBA8 = 47,
    kTexFormatASTC_RGB_4x4 = 48,
    kTexFormatASTC_RGB_5x5 = 49,
    kTexFormatASTC_RGB_6x6 = 50,
    kTexFormatASTC_RGB_8x8 = 51,
    kTexFormatASTC_RGB_10x10 = 52,
    kTexFormatASTC_RGB_12x12 = 53,
    kTexFormatASTC_RGBA_4x4 = 54,
    kTexFormatASTC_RGBA_5x5 = 55,
    kTexFormatASTC_RGBA_6x6 = 56,
    kTexFormatASTC_RGBA_8x8 = 57,
    kTexFormatASTC_RGBA_10x10 = 58,
    kTexFormatASTC_RGBA_12x12 = 59,
};

// Every function here is a pure function of its arguments, safe on any thread. A format number read from a
// file may be anything: numbers outside 0-61 answer 0 bytes and fail every predicate.

// Bytes of one pixel; 0 for the compressed formats and the formats without a size.
int32_t GetBytesFromTextureFormat(int32_t format);
// width x bytes per pixel (0 for compressed formats).
int32_t GetRowBytesFromWidthAndFormat(int32_t width, int32_t format);
bool IsValidTextureFormat(int32_t format);
bool IsCompressedTextureFormat(int32_t format);
bool HasAlphaTextureFormat(int32_t format);
bool IsFloat32TextureFormat(int32_t format);
// The multiple a width and height of the format are aligned to: 4 for the 4x4 block formats, else 1.
int32_t GetTextureSizeAlignment(int32_t format);
// The smallest level edge used when a device converts the format: 16 and 8 for PVRTC at 2 and 4 bits per
// pixel, 4 for the 4x4 block formats, else 1.
int32_t GetTextureFormatMinimumLevelSize(int32_t format);
// Bytes allocated after an image's pixel data: one pixel, none for compressed formats.
int32_t GetTextureFormatPadding(int32_t format);

// The edge of mip level `level` of an edge: halved per level, never below 1.
inline int32_t GetMipLevelEdge(int32_t edge, int32_t level)
{
    const int32_t halved = edge >> level;
    return halved > 1 ? halved : 1;
}
// Bytes of one width x height level of the format (32-bit arithmetic).
int32_t CalculateImageSize(int32_t width, int32_t height, int32_t format);
// Levels of a full chain: floor(log2(max(width, height, depth))) + 1.
int32_t CalculateMipMapCount(int32_t width, int32_t height, int32_t depth);
// Bytes of the levels before `level`; 0 when width, height or level is not positive.
int32_t CalculateMipMapOffset(int32_t width, int32_t height, int32_t format, int32_t level);
// Bytes of a full chain of a width x height image.
int32_t CalculateImageMipMapSize(int32_t width, int32_t height, int32_t format);
// The number of halvings after which the source, on both axes, is still no smaller than the target (sizes
// rounded up to powers of two first); 0 for a target larger than the source. Callers clamp it to the last
// level.
int32_t CalculateClosestMipLevel(int32_t sourceWidth, int32_t sourceHeight, int32_t targetWidth,
                                 int32_t targetHeight);

// The names the graphics device knows these by.
inline int32_t GetImageSizeInBytes(int32_t width, int32_t height, int32_t format)
{
    return CalculateImageSize(width, height, format);
}
inline int32_t CalculateMipCount(int32_t width, int32_t height, int32_t depth)
{
    return CalculateMipMapCount(width, height, depth);
}
inline int32_t GetMinimumMipSize(int32_t format)
{
    return GetTextureFormatMinimumLevelSize(format);
}
