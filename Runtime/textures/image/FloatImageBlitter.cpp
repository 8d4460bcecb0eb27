/*
 * Copies or scales images where a side holds float or half channels. BlitFloatImage picks the
 * route: plain conversion goes pixel by pixel through FloatPixel, with a temporary BGRA32 image
 * for integer layouts that cannot be read or written directly. Scaling goes through
 * BilinearBlitFloat, which needs one four-channel float layout on both sides, so a conversion is
 * done before or after it in a temporary image.
 */
#include "Runtime/textures/image/FloatImageBlitter.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/textures/image/ImageHalfFloat.h"
#include "Runtime/textures/image/ScalingSteps.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace
{
constexpr float kByteToFloat = 0.003921569f;

// One pixel as four named channels, each with whether the layout has it.
struct FloatPixel
{
    // A slot means the same channel in each layout, so copying slot to slot also reorders
    // channels. An absent channel is 0 here but is written as full.
    float values[4];
    bool present[4];
};

// The integer layouts floats are read from and written to directly: 8-bit channels only.
bool IsDirectByteLayout(PixelLayoutIndex layout)
{
    return layout == kLayoutRGB24 || layout == kLayoutBGR24 || layout == kLayoutBGRA32 ||
           layout == kLayoutARGB32 || layout == kLayoutABGR32;
}

FloatPixel ReadFloatPixel(const PixelLayout& layout, const uint8_t* pixel)
{
    FloatPixel result = {};
    for (int channel = 0; channel < 4; ++channel)
    {
        // The entry's meaning depends on the layout's kind. For integers it is a bit mask with 0
        // for absent: 0x00FF0000 has 16 trailing zeros, so the channel is byte 2. For float and
        // half it is an element index, scaled by 4 or 2 bytes, with kNoElement for absent.
        const uint32_t where = layout.channels[channel];
        if (!layout.IsFloatKind())
        {
            result.present[channel] = where != 0;
            if (where != 0)
                result.values[channel] =
                    static_cast<float>(pixel[std::countr_zero(where) / 8]) * kByteToFloat;
            continue;
        }
        result.present[channel] = where != kNoElement;
        if (where == kNoElement)
            continue;
        if (layout.kind == kLayoutHalf)
        {
            uint16_t half = 0;
            std::memcpy(&half, pixel + where * 2, 2);
            result.values[channel] = ImageHalf::HalfToFloat(half);
        }
        else
            std::memcpy(&result.values[channel], pixel + where * 4, 4);
    }
    return result;
}

uint8_t FloatToByte(float value)
{
    // Adding 0.5 rounds to nearest: 0.5 gives 128 and 1.0 gives 255. Values outside 0 to 1 are
    // clamped first, so 2.0 also gives 255.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Channels the destination lacks are dropped, and those the source lacks become 255 or 1.0, so a
// picture without alpha comes out opaque.
void WriteFloatPixel(const PixelLayout& layout, uint8_t* pixel, const FloatPixel& source)
{
    for (int channel = 0; channel < 4; ++channel)
    {
        const uint32_t where = layout.channels[channel];
        const bool present = source.present[channel];
        if (!layout.IsFloatKind())
        {
            if (where != 0)
                pixel[std::countr_zero(where) / 8] = present ? FloatToByte(source.values[channel]) : 255;
            continue;
        }
        if (where == kNoElement)
            continue;
        const float value = present ? source.values[channel] : 1.0f;
        if (layout.kind == kLayoutHalf)
        {
            const uint16_t half = ImageHalf::FloatToHalf(value);
            std::memcpy(pixel + where * 2, &half, 2);
        }
        else
            std::memcpy(pixel + where * 4, &value, 4);
    }
}

// Converts the overlap at (0, 0) between two layouts that are float, half or directly read bytes.
void ConvertOverlap(const BlitterImage& destination, const BlitterImage& source)
{
    const PixelLayout& from = kPixelLayouts[source.layout];
    const PixelLayout& to = kPixelLayouts[destination.layout];
    // A 64 x 32 source and a 32 x 64 destination share 32 x 32 pixels; destination pixels outside
    // that are left as they were.
    const size_t width = std::min(destination.width, source.width);
    const size_t height = std::min(destination.height, source.height);
    for (size_t row = 0; row < height; ++row)
    {
        const uint8_t* in = source.Row(row);
        uint8_t* out = destination.Row(row);
        for (size_t column = 0; column < width; ++column)
            WriteFloatPixel(to, out + column * to.BytesPerPixel(),
                            ReadFloatPixel(from, in + column * from.BytesPerPixel()));
    }
}

// An image of the size and layout in memory of its own, under the engine's array label.
struct TemporaryImage
{
    TemporaryImage(size_t width, size_t height, PixelLayoutIndex layout) : bytes(kMemNewDelete)
    {
        bytes.resize(width * height * kPixelLayouts[layout].BytesPerPixel());
        // Rows are packed without padding. The view points into bytes, so it is valid only while
        // this object lives and the array is not resized.
        view = {width, height, width * kPixelLayouts[layout].BytesPerPixel(), layout, bytes.data()};
    }

    dynamic_array<uint8_t> bytes;
    BlitterImage view;
};

// Integer layouts other than the directly read ones pass through BGRA32.
void ConvertIntegerToFloat(const BlitterImage& destination, const BlitterImage& source)
{
    if (IsDirectByteLayout(source.layout))
    {
        ConvertOverlap(destination, source);
        return;
    }
    // The hub has the source's size, so the copy into it does not scale. It holds 8 bits a
    // channel, which limits the precision that reaches the floats.
    TemporaryImage hub(source.width, source.height, kLayoutBGRA32);
    PixelBlitter::Blit(hub.view, source, kPixelBlitCopy);
    ConvertOverlap(destination, hub.view);
}

void ConvertFloatToInteger(const BlitterImage& destination, const BlitterImage& source)
{
    if (IsDirectByteLayout(destination.layout))
    {
        ConvertOverlap(destination, source);
        return;
    }
    TemporaryImage hub(destination.width, destination.height, kLayoutBGRA32);
    ConvertOverlap(hub.view, source);
    PixelBlitter::Blit(destination, hub.view, kPixelBlitCopy);
}

bool IsRGBAFloat(PixelLayoutIndex layout)
{
    return layout == kLayoutRGBAFloat || layout == kLayoutARGBFloat;
}
} // namespace

// Positions are 16.16 fixed point: the high half picks the source pixel and the low half is the
// weight of the next one. The two layout checks come first because the loops index four 32-bit
// floats a pixel; when either fails, the destination is left untouched.
void BilinearBlitFloat(const BlitterImage& destination, const BlitterImage& source)
{
    if (destination.layout != source.layout)
    {
        ErrorString("Bilinear floating-point blitter is not supported for different pixel formats");
        return;
    }
    if (!IsRGBAFloat(source.layout))
    {
        ErrorString("Bilinear floating-point blitter is only supported for RGBA float formats");
        return;
    }
    const AxisSteps across = BilinearSteps(source.width, destination.width);
    const AxisSteps down = BilinearSteps(source.height, destination.height);
    constexpr float kFraction = 1.0f / 65536.0f;
    uint32_t y = down.start;
    for (size_t row = 0; row < destination.height; ++row, y += down.step)
    {
        // For y = 0x18000 this is row 1 with fy = 0.5, an even mix of rows 1 and 2.
        const size_t first = y >> 16;
        // The last row has no successor and is blended with itself. Only the second row is
        // clamped, so BilinearSteps has to keep the first one inside the source; the columns work
        // the same way.
        const size_t second = first + 1 < source.height ? first + 1 : first;
        const float* row0 = reinterpret_cast<const float*>(source.Row(first));
        const float* row1 = reinterpret_cast<const float*>(source.Row(second));
        const float fy = static_cast<float>(y & 0xFFFFu) * kFraction;
        float* out = reinterpret_cast<float*>(destination.Row(row));
        uint32_t x = across.start;
        for (size_t column = 0; column < destination.width; ++column, x += across.step)
        {
            const size_t left = x >> 16;
            const size_t right = left + 1 < source.width ? left + 1 : left;
            const float fx = static_cast<float>(x & 0xFFFFu) * kFraction;
            for (size_t channel = 0; channel < 4; ++channel)
            {
                // Blends along x in both rows, then along y: neighbours 2 and 4 with fx = 0.25
                // give 2.5.
                const float top = row0[left * 4 + channel] * (1.0f - fx) + row0[right * 4 + channel] * fx;
                const float bottom = row1[left * 4 + channel] * (1.0f - fx) + row1[right * 4 + channel] * fx;
                out[column * 4 + channel] = top * (1.0f - fy) + bottom * fy;
            }
        }
    }
}

void BlitFloatImage(const BlitterImage& destination, const BlitterImage& source, int32_t mode)
{
    if (destination.layout == kLayoutYUV422 || source.layout == kLayoutYUV422)
        return; // YUV422 converts to nothing
    // Point and bilinear modes both scale with the bilinear filter. In any other mode images of
    // different size are converted without scaling.
    const bool scaling = (destination.width != source.width || destination.height != source.height) &&
                         (mode == kPixelBlitPoint || mode == kPixelBlitBilinear);
    const bool fromFloat = kPixelLayouts[source.layout].IsFloatKind();
    const bool toFloat = kPixelLayouts[destination.layout].IsFloatKind();
    // This branch does not look at toFloat: an integer source is expected to come with a float or
    // half destination.
    if (!fromFloat)
    {
        if (!scaling)
        {
            ConvertIntegerToFloat(destination, source);
            return;
        }
        // Converting to the destination's layout before scaling gives the filter equal layouts; it
        // still reports an error unless that layout is RGBA or ARGB float.
        TemporaryImage converted(source.width, source.height, destination.layout);
        ConvertIntegerToFloat(converted.view, source);
        BilinearBlitFloat(destination, converted.view);
        return;
    }
    if (toFloat)
    {
        if (scaling)
            BilinearBlitFloat(destination, source);
        else
            ConvertOverlap(destination, source);
        return;
    }
    if (!scaling)
    {
        ConvertFloatToInteger(destination, source);
        return;
    }
    // Checked here because BilinearBlitFloat returns no result: after its refusal the unfilled
    // temporary would still be converted into the destination.
    if (!IsRGBAFloat(source.layout))
    {
        ErrorString("Bilinear floating-point blitter is only supported for RGBA float formats");
        return;
    }
    // Filtering happens in float at the destination's size, so values are rounded to bytes only
    // after the blend.
    TemporaryImage scaled(destination.width, destination.height, source.layout);
    BilinearBlitFloat(scaled.view, source);
    ConvertFloatToInteger(destination, scaled.view);
}
