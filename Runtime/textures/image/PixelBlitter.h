#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/textures/image/PixelLayout.h"

#include <cstddef>
#include <cstdint>

// The blitter's view of an image.
struct BlitterImage
{
    size_t width = 0;
    size_t height = 0;
    size_t rowBytes = 0;
    PixelLayoutIndex layout = kNoPixelLayout;
    uint8_t* data = nullptr;

    bool IsEmpty() const { return width == 0 || height == 0 || data == nullptr || layout == kNoPixelLayout; }
    uint8_t* Row(size_t y) const { return data + y * rowBytes; }
};

enum PixelBlitMode : int32_t
{
    kPixelBlitCopy = 0,
    kPixelBlitPoint = 1,
    kPixelBlitBilinear = 2,
};

// Copies, converts and scales pixels between integer layouts; blits involving a float or half layout go to
// the float image operations. Every result is defined bit for bit: channels widen to 8 bits by repeating
// their bits and narrow by keeping their top bits; scaling steps through 16.16 fixed-point positions.
namespace PixelBlitter
{
// Mode 0 copies the overlap at (0, 0); modes 1 and 2 scale to the destination's size by point sampling or
// bilinear filtering when the sizes differ.
void Blit(const BlitterImage& destination, const BlitterImage& source, int32_t mode);
// Sets the colour channels (bit 0 of the mask) and the alpha channel (bit 1) of every pixel to the colour's
// top bits. Float and half layouts are refused with an error.
void Clear(const BlitterImage& image, ColorRGBA32 color, uint32_t channelMask);
// Swaps row y with row height - 1 - y.
void FlipY(const BlitterImage& image);

// Converts `count` pixels of one integer layout into another; false, writing nothing, for a pair without a
// converter (a float, half or YUV422 layout).
bool ConvertRow(PixelLayoutIndex destinationLayout, uint8_t* destination, PixelLayoutIndex sourceLayout,
                const uint8_t* source, size_t count);
} // namespace PixelBlitter
