#pragma once
#include <cstdint>

// The post-processing of an albedo or emission image read back from the Meta pass (four bytes per pixel,
// red, green, blue, alpha; alpha 0 where no chart lies).

// One dilation pass from source to target (both width x height, at least 2 x 2): a covered pixel is copied;
// an uncovered one takes the alpha-weighted average of the covered pixels of its 3 x 3 neighbourhood (with a
// chart map, only those of its own chart) at their average alpha; with none it is not written.
void DilateAlbedoPass(const uint8_t* source, uint8_t* target, int32_t width, int32_t height,
                      const int32_t* chartMap);
// Halves the even width and height in place: each 2 x 2 block becomes the sums of its bytes shifted right
// by 2, packed from the start with row length width / 2.
void DownsampleAlbedo(uint8_t* pixels, int32_t width, int32_t height);
// Without postProcess the width x height pixels are copied as they are. Otherwise dilationPasses passes on
// scratch copies, then downsampleCount halvings; the destination receives the reduced image. False when the
// sizes do not allow it (odd sizes before a halving, or below 2 x 2 for a dilation).
bool PostProcessAlbedoImage(const uint8_t* image, int32_t width, int32_t height, uint8_t* destination,
                            int32_t downsampleCount, int32_t dilationPasses, bool postProcess,
                            const int32_t* chartMap);
