/*
 * Derives each channel's width and top bit from its mask once, so pixel conversion need not scan
 * masks.
 */
#include "Runtime/foundation/image/PixelFormatDescriptor.h"

#include <bit>

ChannelBits ChannelMaskInfo(uint32_t mask)
{
    if (mask == 0)
        return {0, -1};
    // Mask 0x07E0 has top bit 10 and bottom bit 5, giving width 6. An empty mask has neither,
    // hence the early return.
    const int top = 31 - std::countl_zero(mask);
    const int bottom = std::countr_zero(mask);
    return {static_cast<uint8_t>(top - bottom + 1), static_cast<int8_t>(top)};
}

void PixelFormatDescriptor::Init(uint32_t bitsPerPixel, uint32_t redMask, uint32_t greenMask,
                                 uint32_t blueMask, uint32_t alphaMask, uint32_t kind)
{
    // The kind flags and the constant use the top four bits, so the bit count must stay below
    // them.
    word = bitsPerPixel | kind | 0x10000000u;
    masks[kRed] = redMask;
    masks[kGreen] = greenMask;
    masks[kBlue] = blueMask;
    masks[kAlpha] = alphaMask;
    for (int channel = 0; channel < 4; ++channel)
    {
        const ChannelBits bits = ChannelMaskInfo(masks[channel]);
        widths[channel] = bits.width;
        tops[channel] = bits.top;
    }
}
