#pragma once
#include <cstddef>
#include <cstdint>

// Texture formats of PVRTC 1 data: 2 bits per pixel (blocks of 8 × 4 pixels) and 4 bits per pixel (blocks of
// 4 × 4 pixels), each without and with alpha. The two members of a pair decode alike: the alpha is in the
// data.
enum PVRTCFormat : uint32_t
{
    kPVRTCFormatRGB2 = 30,
    kPVRTCFormatRGBA2 = 31,
    kPVRTCFormatRGB4 = 32,
    kPVRTCFormatRGBA4 = 33,
};

// Decodes one PVRTC 1 image into 8-bit red, green, blue, alpha pixels: row r of the image starts r × pitch
// pixels after the destination's start, and the pixels of a row beyond the width are left as they are.
//
// The source is a grid of 64-bit words in Morton order, one per block, at least 2 words wide and 2 high
// (docs/player.md gives the layout of a word). Answers false and writes nothing for a format outside 30 to
// 33, a width or height that is not positive, a pitch below the width, a source shorter than its grid, or a
// destination smaller than height rows of pitch pixels.
bool DecompressPVRTC(uint32_t format, int32_t width, int32_t height, const uint8_t* source, size_t sourceSize,
                     int32_t pitch, uint8_t* destination, size_t destinationSize);
