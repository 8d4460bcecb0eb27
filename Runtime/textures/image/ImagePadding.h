#pragma once
#include "Runtime/textures/image/ImageReference.h"

#include <cstdint>

// Extends the valid region at the image's origin to the whole image: each valid row repeats its last valid
// pixel, and the rows above repeat the last valid row. Nothing when the valid size is not within 1 .. the
// image's size.
void PadImageBorder(const ImageReference& image, int32_t validWidth, int32_t validHeight);

// Copies a block-compressed level into a larger one, block row by block row (8-byte blocks for formats 10,
// 34, 35, 41, 42, 45 and 46, 16-byte otherwise); with `clear` the rest of the destination is zeroed. Only
// what fits the destination is copied.
void PadCompressedImage(int32_t format, const uint8_t* source, int32_t sourceWidth, int32_t sourceHeight,
                        uint8_t* destination, int32_t destinationWidth, int32_t destinationHeight,
                        bool clear);
