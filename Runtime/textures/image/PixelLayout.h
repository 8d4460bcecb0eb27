#pragma once
#include <cstdint>

// The pixel layouts of the image formats: the pixel size in bits, a kind, and per channel (red, green, blue,
// alpha) a bit mask within the pixel read as a little-endian integer of its size; for the float kinds the
// channel's element index (kNoElement where the channel is absent).
enum PixelLayoutKind : uint8_t
{
    kLayoutInteger,
    kLayoutAlphaOnly,
    kLayoutHalf,
    kLayoutFloat,
};

enum PixelLayoutIndex : int32_t
{
    kLayoutAlpha8,
    kLayoutARGB4444,
    kLayoutRGB24,
    kLayoutRGBA32,
    kLayoutARGB32,
    kLayoutARGBFloat,
    kLayoutRGB565,
    kLayoutBGR24,
    kLayoutRGBA4444,
    kLayoutBGRA32,
    kLayoutRHalf,
    kLayoutRGHalf,
    kLayoutRGBAHalf,
    kLayoutRFloat,
    kLayoutRGFloat,
    kLayoutRGBAFloat,
    kLayoutYUV422,
    kLayoutRGBFloat,
    kLayoutABGR32,
    kPixelLayoutCount,
    kNoPixelLayout = -1,
};

struct PixelLayout
{
    static constexpr uint32_t kNoElement = 0xFFFFFFFFu;

    uint32_t bits;
    PixelLayoutKind kind;
    uint32_t channels[4];

    constexpr uint32_t BytesPerPixel() const { return bits / 8; }
    constexpr bool IsFloatKind() const { return kind == kLayoutHalf || kind == kLayoutFloat; }
};

inline constexpr uint32_t kNoElement = PixelLayout::kNoElement;

inline constexpr PixelLayout kPixelLayouts[kPixelLayoutCount] = {
    {8, kLayoutAlphaOnly, {0, 0, 0, 0xFF}},
    {16, kLayoutInteger, {0x0F00, 0x00F0, 0x000F, 0xF000}},
    {24, kLayoutInteger, {0x0000FF, 0x00FF00, 0xFF0000, 0}},
    {32, kLayoutInteger, {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}},
    {32, kLayoutInteger, {0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF}},
    {128, kLayoutFloat, {1, 2, 3, 0}},
    {16, kLayoutInteger, {0xF800, 0x07E0, 0x001F, 0}},
    {24, kLayoutInteger, {0xFF0000, 0x00FF00, 0x0000FF, 0}},
    {16, kLayoutInteger, {0xF000, 0x0F00, 0x00F0, 0x000F}},
    {32, kLayoutInteger, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}},
    {16, kLayoutHalf, {0, kNoElement, kNoElement, kNoElement}},
    {32, kLayoutHalf, {0, 1, kNoElement, kNoElement}},
    {64, kLayoutHalf, {0, 1, 2, 3}},
    {32, kLayoutFloat, {0, kNoElement, kNoElement, kNoElement}},
    {64, kLayoutFloat, {0, 1, kNoElement, kNoElement}},
    {128, kLayoutFloat, {0, 1, 2, 3}},
    {16, kLayoutInteger, {0xFF00, 0x00FF, 0, 0}},
    {96, kLayoutFloat, {0, 1, 2, kNoElement}},
    {32, kLayoutInteger, {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF}},
};

// The layout of an image format (texture formats 1-8, 13-21, 23 and the image-only 1000, ABGR32);
// kNoPixelLayout for any other number.
PixelLayoutIndex PixelLayoutOfFormat(int32_t format);
