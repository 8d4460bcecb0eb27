#pragma once
#include <cstdint>

// Kind flags of a pixel format's descriptor word.
enum PixelFormatKind : uint32_t
{
    kPixelFormatIntegerMasks = 0x80000000u, // integer channels given by bit masks
    kPixelFormatHalfFloat = 0x40000000u,
    kPixelFormatFloat = 0x20000000u,
};

// Where a channel lies inside a packed pixel: its width in bits (gaps included) and the index of its
// highest bit; width 0 and top -1 for an absent channel.
struct ChannelBits
{
    uint8_t width;
    int8_t top;
};

ChannelBits ChannelMaskInfo(uint32_t mask);

// The description of a packed pixel layout, channels in the order red, green, blue, alpha.
struct PixelFormatDescriptor
{
    enum Channel
    {
        kRed = 0,
        kGreen = 1,
        kBlue = 2,
        kAlpha = 3,
    };

    uint32_t word; // bits per pixel | kind | 0x10000000
    uint32_t masks[4];
    uint8_t widths[4];
    int8_t tops[4];

    void Init(uint32_t bitsPerPixel, uint32_t redMask, uint32_t greenMask, uint32_t blueMask,
              uint32_t alphaMask, uint32_t kind);

    uint32_t GetBytesPerPixel() const { return (word >> 3) & 0x1FFFu; }
    uint32_t GetKind() const
    {
        return word & (kPixelFormatIntegerMasks | kPixelFormatHalfFloat | kPixelFormatFloat);
    }
};
