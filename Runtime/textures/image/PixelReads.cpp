/*
 * Decodes texels from raw texture memory into float or 8-bit RGBA colours, one at a time, as a
 * rectangle or blended from four neighbours. Compressed formats go through a temporary
 * decompressed region that is freed after its colours are copied out; other formats are addressed
 * directly and decoded by a switch on the format. Rectangles must lie inside the image, while
 * single and bilinear reads wrap or clamp their coordinates. Nothing is kept between calls.
 */
#include "Runtime/textures/image/PixelReads.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/textures/image/ImageHalfFloat.h"
#include "Runtime/textures/image/ImageRegionDecompression.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
const char* const kUnsupportedFormatText = "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, "
                                           "RGB24, Alpha8, RGBAFloat, RGBAHalf or one "
                                           "of supported compressed formats.";

// The nearest floats to 1/15, 1/31 and 1/63.
constexpr float k4 = 0.06666667f;
constexpr float k5 = 0.032258064f;
constexpr float k6 = 0.015873017f;

float Byte(const uint8_t* pixel, int32_t index)
{
    return static_cast<float>(pixel[index]) / 255.0f;
}

// Assembled from single bytes, low byte first, so neither the pointer's alignment nor the host's
// byte order matters: bytes 0x34, 0x12 give 0x1234.
uint16_t Word(const uint8_t* pixel)
{
    return static_cast<uint16_t>(pixel[0] | (pixel[1] << 8));
}

float Element(const uint8_t* pixel, int32_t index)
{
    float value;
    // A copy rather than a cast, because the pixel pointer need not be aligned for a float.
    std::memcpy(&value, pixel + index * 4, 4);
    return value;
}

float Half(const uint8_t* pixel, int32_t index)
{
    return ImageHalf::HalfToFloat(Word(pixel + index * 2));
}

float Bits(uint16_t word, int32_t shift, int32_t mask, float scale)
{
    return static_cast<float>((word >> shift) & mask) * scale;
}

// Expects 0 to 31. Repeating the top bits in the gap makes both ends exact: 31 gives 248 | 7 =
// 255, 0 stays 0, and 16 gives 128 | 4 = 132.
uint8_t Widen5(uint32_t value)
{
    return static_cast<uint8_t>((value << 3) | (value >> 2));
}

// Expects 0 to 63: 63 gives 252 | 3 = 255, and 32 gives 128 | 2 = 130.
uint8_t Widen6(uint32_t value)
{
    return static_cast<uint8_t>((value << 2) | (value >> 4));
}

// Brings a coordinate into 0 to size - 1. For size 4, clamping turns -1 into 0 and 5 into 3, while
// repeating turns them into 3 and 1.
int32_t Wrap(int32_t value, int32_t size, bool clamp)
{
    if (value >= 0 && value < size)
        return value;
    if (size < 1)
        return 0;
    if (clamp)
        return value < 0 ? 0 : size - 1;
    // The remainder takes the sign of the value in C++, so -1 % 4 is -1 and needs size added to
    // become 3.
    const int32_t remainder = value % size;
    return remainder < 0 ? remainder + size : remainder;
}

// Truncation, after lowering a negative non-integer by just under one.
int32_t Floor(float value)
{
    // The cast below truncates towards zero, so -1.5 is first lowered to about -2.5 to give -2.
    // Whole numbers are left out because -2 would otherwise end up as -3.
    if (value < 0.0f && value != std::trunc(value))
        value -= 0.99999994f;
    return static_cast<int32_t>(value);
}

// Rows are taken as tightly packed, with no padding between them: in an image 4 wide with 3-byte
// pixels, (1, 2) lies at (2 * 4 + 1) * 3 = 27. The coordinates are not checked, so callers wrap or
// validate them first.
const uint8_t* PixelAt(const uint8_t* pixels, int32_t width, int32_t format, int32_t x, int32_t y)
{
    const intptr_t bytes = GetBytesFromTextureFormat(format);
    return pixels + (static_cast<intptr_t>(y) * width + x) * bytes;
}

ColorRGBA BytesToColor(const uint8_t* rgba)
{
    return ColorRGBA(Byte(rgba, 0), Byte(rgba, 1), Byte(rgba, 2), Byte(rgba, 3));
}

// The formats the rectangle reads decode directly.
bool HasRectangleRead(int32_t format)
{
    // Narrower than the switch in ReadPixel: BGR24, ARGB4444 or RHalf, for example, can be read
    // one pixel at a time but not as a rectangle.
    switch (format)
    {
    case kTexFormatAlpha8:
    case kTexFormatRGB24:
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatBGRA32:
    case kTexFormatRGB565:
    case kTexFormatRGBAHalf:
    case kTexFormatRGBAFloat:
        return true;
    default:
        return false;
    }
}

// The checks of a rectangle read; each applicable bounds text replaces the one before.
bool CheckRectangle(int32_t width, int32_t height, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (w <= 0 || h <= 0)
    {
        ErrorString("Width and height must be positive");
        return false;
    }
    // Summed in 64 bits, so a huge x plus w cannot overflow to a negative number and pass the
    // test.
    const int64_t right = static_cast<int64_t>(x) + w;
    const int64_t bottom = static_cast<int64_t>(y) + h;
    if (x >= 0 && y >= 0 && right <= width && bottom <= height)
        return true;
    char text[255] = {};
    if (x < 0)
        std::snprintf(text, sizeof(text), "Texture rectangle is out of bounds (%d < 0)", x);
    if (y < 0)
        std::snprintf(text, sizeof(text), "Texture rectangle is out of bounds (%d < 0)", y);
    if (right > width)
        std::snprintf(text, sizeof(text), "Texture rectangle is out of bounds (%d + %d > %d)", x, w, width);
    if (bottom > height)
        std::snprintf(text, sizeof(text), "Texture rectangle is out of bounds (%d + %d > %d)", y, h, height);
    ErrorString(text);
    return false;
}

// The unnamed pointer is never read. It only selects the overload by colour type, since C++ cannot
// overload on the return type, which lets ReadRectangle serve both outputs.
ColorRGBA FromBytes(const uint8_t* rgba, ColorRGBA*)
{
    return BytesToColor(rgba);
}

ColorRGBA32 FromBytes(const uint8_t* rgba, ColorRGBA32*)
{
    return ColorRGBA32(rgba[0], rgba[1], rgba[2], rgba[3]);
}

ColorRGBA FromPixel(const uint8_t* pixel, int32_t format, ColorRGBA*)
{
    if (format == kTexFormatRGBAFloat)
    {
        ColorRGBA color;
        // Relies on ColorRGBA being exactly four floats in r, g, b, a order, the same as the pixel
        // in memory.
        std::memcpy(&color, pixel, sizeof(color));
        return color;
    }
    return ReadPixel(pixel, format);
}

ColorRGBA32 FromPixel(const uint8_t* pixel, int32_t format, ColorRGBA32*)
{
    return ReadPixel32(pixel, format);
}

// Writes w * h colours row by row without gaps, so output must have room for them all: a 2 x 2
// read at (3, 1) yields (3, 1), (4, 1), (3, 2), (4, 2). Every failure is found before the first
// write, so a false result leaves output untouched.
template <typename Color>
bool ReadRectangle(const uint8_t* pixels, int32_t width, int32_t height, int32_t format, int32_t x, int32_t y,
                   int32_t w, int32_t h, Color* output)
{
    if (!CheckRectangle(width, height, x, y, w, h))
        return false;
    if (IsDecompressibleFormat(format))
    {
        DecompressedRegion region = DecompressImageRegion(pixels, width, height, format, x, y, w, h);
        if (region.pixels == nullptr)
            return false;
        // The region is addressed with coordinates of the whole image, not relative to the
        // rectangle, hence x + column and y + row.
        for (int32_t row = 0; row < h; ++row)
            for (int32_t column = 0; column < w; ++column)
                *output++ = FromBytes(region.Pixel(x + column, y + row), static_cast<Color*>(nullptr));
        FreeDecompressedRegion(region);
        return true;
    }
    if (!HasRectangleRead(format))
    {
        ErrorString(kUnsupportedFormatText);
        return false;
    }
    for (int32_t row = 0; row < h; ++row)
        for (int32_t column = 0; column < w; ++column)
            *output++ = FromPixel(PixelAt(pixels, width, format, x + column, y + row), format,
                                  static_cast<Color*>(nullptr));
    return true;
}

// A texel coordinate kept within ±2^30, where its floor and the next texel still fit an int: far beyond any
// image, so a clamped read still takes the edge it lies past. A coordinate that is no number reads as 0.
float LimitTexelCoordinate(float coordinate)
{
    constexpr float kLimit = 1073741824.0f;
    // Clamping cannot catch a NaN, because comparisons with it are false, and converting one to an
    // integer is undefined. Infinities are caught by the clamp.
    if (std::isnan(coordinate))
        return 0.0f;
    return std::clamp(coordinate, -kLimit, kLimit);
}
} // namespace

// Reads one uncompressed pixel. Channels the format lacks become 1, so Alpha8 reads as white with
// its alpha and RFloat has green, blue and alpha of 1. Float and half values are passed on without
// being limited to 0 to 1. An unknown format logs an error and gives a default colour.
ColorRGBA ReadPixel(const uint8_t* pixel, int32_t format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
        return ColorRGBA(1.0f, 1.0f, 1.0f, Byte(pixel, 0));
    case kTexFormatRGB24:
        return ColorRGBA(Byte(pixel, 0), Byte(pixel, 1), Byte(pixel, 2), 1.0f);
    case kTexFormatRGBA32:
        return ColorRGBA(Byte(pixel, 0), Byte(pixel, 1), Byte(pixel, 2), Byte(pixel, 3));
    case kTexFormatARGB32:
        return ColorRGBA(Byte(pixel, 1), Byte(pixel, 2), Byte(pixel, 3), Byte(pixel, 0));
    case kTexFormatBGR24:
        return ColorRGBA(Byte(pixel, 2), Byte(pixel, 1), Byte(pixel, 0), 1.0f);
    case kTexFormatBGRA32:
        return ColorRGBA(Byte(pixel, 2), Byte(pixel, 1), Byte(pixel, 0), Byte(pixel, 3));
    case kTexFormatARGB4444:
    {
        const uint16_t word = Word(pixel);
        return ColorRGBA(Bits(word, 8, 15, k4), Bits(word, 4, 15, k4), Bits(word, 0, 15, k4),
                         Bits(word, 12, 15, k4));
    }
    case kTexFormatRGBA4444:
    {
        const uint16_t word = Word(pixel);
        return ColorRGBA(Bits(word, 12, 15, k4), Bits(word, 8, 15, k4), Bits(word, 4, 15, k4),
                         Bits(word, 0, 15, k4));
    }
    case kTexFormatRGB565:
    {
        const uint16_t word = Word(pixel);
        return ColorRGBA(Bits(word, 11, 31, k5), Bits(word, 5, 63, k6), Bits(word, 0, 31, k5), 1.0f);
    }
    case kTexFormatARGBFloat:
        return ColorRGBA(Element(pixel, 1), Element(pixel, 2), Element(pixel, 3), Element(pixel, 0));
    case kTexFormatRFloat:
        return ColorRGBA(Element(pixel, 0), 1.0f, 1.0f, 1.0f);
    case kTexFormatRGFloat:
        return ColorRGBA(Element(pixel, 0), Element(pixel, 1), 1.0f, 1.0f);
    case kTexFormatRGBFloat:
        return ColorRGBA(Element(pixel, 0), Element(pixel, 1), Element(pixel, 2), 1.0f);
    case kTexFormatRGBAFloat:
        return ColorRGBA(Element(pixel, 0), Element(pixel, 1), Element(pixel, 2), Element(pixel, 3));
    case kTexFormatRHalf:
        return ColorRGBA(Half(pixel, 0), 1.0f, 1.0f, 1.0f);
    case kTexFormatRGHalf:
        return ColorRGBA(Half(pixel, 0), Half(pixel, 1), 1.0f, 1.0f);
    case kTexFormatRGBAHalf:
        return ColorRGBA(Half(pixel, 0), Half(pixel, 1), Half(pixel, 2), Half(pixel, 3));
    default:
        ErrorString(kUnsupportedFormatText);
        return ColorRGBA();
    }
}

// Integer formats are decoded without passing through floats, so 8-bit channels come out
// unchanged; only the float and half formats go by way of ReadPixel.
ColorRGBA32 ReadPixel32(const uint8_t* pixel, int32_t format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
        return ColorRGBA32(255, 255, 255, pixel[0]);
    case kTexFormatRGB24:
        return ColorRGBA32(pixel[0], pixel[1], pixel[2], 255);
    case kTexFormatRGBA32:
        return ColorRGBA32(pixel[0], pixel[1], pixel[2], pixel[3]);
    case kTexFormatARGB32:
        return ColorRGBA32(pixel[1], pixel[2], pixel[3], pixel[0]);
    case kTexFormatBGR24:
        return ColorRGBA32(pixel[2], pixel[1], pixel[0], 255);
    case kTexFormatBGRA32:
        return ColorRGBA32(pixel[2], pixel[1], pixel[0], pixel[3]);
    case kTexFormatARGB4444:
    case kTexFormatRGBA4444:
    {
        const uint16_t word = Word(pixel);
        // Multiplying by 17 repeats the four bits, so 15 becomes 255 and 8 becomes 136 (0x88). The
        // ARGB4444 word 0xF80F gives red 136, green 0, blue 255 and alpha 255.
        const auto nibble = [word](int32_t shift)
        { return static_cast<uint8_t>(((word >> shift) & 15) * 17); };
        if (format == kTexFormatARGB4444)
            return ColorRGBA32(nibble(8), nibble(4), nibble(0), nibble(12));
        return ColorRGBA32(nibble(12), nibble(8), nibble(4), nibble(0));
    }
    case kTexFormatRGB565:
    {
        const uint16_t word = Word(pixel);
        // Red needs no mask, as shifting a 16-bit word by 11 leaves just five bits. The word
        // 0xFFE0 gives 255, 255, 0.
        return ColorRGBA32(Widen5(word >> 11), Widen6((word >> 5) & 63), Widen5(word & 31), 255);
    }
    case kTexFormatARGBFloat:
    case kTexFormatRFloat:
    case kTexFormatRGFloat:
    case kTexFormatRGBFloat:
    case kTexFormatRGBAFloat:
    case kTexFormatRHalf:
    case kTexFormatRGHalf:
    case kTexFormatRGBAHalf:
        return ColorRGBA32(ReadPixel(pixel, format));
    default:
        ErrorString(kUnsupportedFormatText);
        return ColorRGBA32();
    }
}

ColorRGBA GetImagePixel(const uint8_t* pixels, int32_t width, int32_t height, int32_t format, bool clamp,
                        int32_t x, int32_t y)
{
    if (width < 1 || height < 1)
        return ColorRGBA();
    // Wrapping first guarantees a texel inside the image for both paths below.
    x = Wrap(x, width, clamp);
    y = Wrap(y, height, clamp);
    if (IsDecompressibleFormat(format))
    {
        // A region is decompressed for each call, so reading many neighbouring texels is cheaper
        // through GetImagePixels.
        DecompressedRegion region = DecompressImageRegion(pixels, width, height, format, x, y, 1, 1);
        if (region.pixels == nullptr)
            return ColorRGBA();
        const ColorRGBA color = BytesToColor(region.Pixel(x, y));
        FreeDecompressedRegion(region);
        return color;
    }
    return ReadPixel(PixelAt(pixels, width, format, x, y), format);
}

// Texel positions are u * width and v * height with no half-texel shift, so a texel's own colour
// is returned at its index divided by the size. With width 4, u = 0.375 lands on 1.5 and mixes
// columns 1 and 2 equally.
ColorRGBA GetImagePixelBilinear(const uint8_t* pixels, int32_t width, int32_t height, int32_t format,
                                bool clamp, float u, float v)
{
    if (width < 1 || height < 1)
        return ColorRGBA();
    const float fx0 = LimitTexelCoordinate(u * static_cast<float>(width));
    const float fy0 = LimitTexelCoordinate(v * static_cast<float>(height));
    const int32_t ix = Floor(fx0);
    const int32_t iy = Floor(fy0);
    const float fx = fx0 - static_cast<float>(ix);
    const float fy = fy0 - static_cast<float>(iy);

    ColorRGBA corners[4]; // (ix, iy), (ix + 1, iy), (ix, iy + 1), (ix + 1, iy + 1)
    // When all four texels lie inside, no wrapping is needed and one 2 x 2 decompression replaces
    // four single ones. The rectangle read fills corners in the same order as the loop below.
    const bool inside = ix >= 0 && ix + 1 < width && iy >= 0 && iy + 1 < height;
    if (IsDecompressibleFormat(format) && inside)
        GetImagePixels(pixels, width, height, format, ix, iy, 2, 2, corners);
    else
    {
        for (int32_t corner = 0; corner < 4; ++corner)
        {
            // Bit 0 of corner steps right and bit 1 steps down, so corner 2 is (ix, iy + 1). At
            // the last column of a width of 4, ix + 1 = 4 wraps to column 0, or stays at 3 when
            // clamping.
            const int32_t x = ix + (corner & 1);
            const int32_t y = iy + (corner >> 1);
            if (IsDecompressibleFormat(format))
                corners[corner] = GetImagePixel(pixels, width, height, format, clamp, x, y);
            else
                corners[corner] = ReadPixel(
                    PixelAt(pixels, width, format, Wrap(x, width, clamp), Wrap(y, height, clamp)), format);
        }
    }
    // Blends along x in both rows, then between the rows. The four weights add up to 1: fx = 0.25
    // and fy = 0.5 give 0.375, 0.125, 0.375 and 0.125.
    const auto blend = [fx, fy](float c00, float c10, float c01, float c11)
    { return (c00 * (1.0f - fx) + c10 * fx) * (1.0f - fy) + (c01 * (1.0f - fx) + c11 * fx) * fy; };
    const ColorRGBA* c = corners;
    return ColorRGBA(blend(c[0].r, c[1].r, c[2].r, c[3].r), blend(c[0].g, c[1].g, c[2].g, c[3].g),
                     blend(c[0].b, c[1].b, c[2].b, c[3].b), blend(c[0].a, c[1].a, c[2].a, c[3].a));
}

bool GetImagePixels(const uint8_t* pixels, int32_t width, int32_t height, int32_t format, int32_t x,
                    int32_t y, int32_t w, int32_t h, ColorRGBA* output)
{
    return ReadRectangle(pixels, width, height, format, x, y, w, h, output);
}

bool GetImagePixels32(const uint8_t* pixels, int32_t width, int32_t height, int32_t format, int32_t x,
                      int32_t y, int32_t w, int32_t h, ColorRGBA32* output)
{
    // The output type makes the template decode through ReadPixel32, under the same bounds and
    // format checks as the float read.
    return ReadRectangle(pixels, width, height, format, x, y, w, h, output);
}
