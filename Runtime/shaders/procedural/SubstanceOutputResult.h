#pragma once
#include <cstdint>

// One computed image of a procedural output as the Substance system hands it to its texture: the pixels of
// every level from level 0 on (the system frees them after the upload), the level-0 size, the kit's pixel
// format and channel order codes, and the mip count, 0 meaning the full chain of the size.
struct SubstanceOutputResult
{
    uint8_t* pixels = nullptr;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t pixelFormat = 0;
    uint8_t channelOrder = 0;
    uint8_t mipCount = 0;
};
