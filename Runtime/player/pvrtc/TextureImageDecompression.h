#pragma once
#include <cstdint>

// CPU decompression of one level of a compressed texture into 8-bit red, green, blue, alpha pixels, for
// devices that cannot sample the format. The level is width x height texels of the format (its data as long
// as the format's size rule gives for that size); the destination holds destinationHeight rows of
// destinationWidth pixels, and the image fills its top-left corner. Only PVRTC (texture formats 30 to 33) is
// decoded here: every other format, a destination smaller than the image or a size that is not positive
// answers false and writes nothing.
bool DecompressTextureImage(int32_t format, int32_t width, int32_t height, const uint8_t* source,
                            int32_t destinationWidth, int32_t destinationHeight, uint8_t* destination);
