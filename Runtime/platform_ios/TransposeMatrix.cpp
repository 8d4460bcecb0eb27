/*
 * Builds the result in a local array first, because with in equal to out a direct write would
 * overwrite elements still to be read.
 */
#include "Runtime/platform_ios/TransposeMatrix.h"

void TransposeMatrix4x4(const float* in, float* out)
{
    float transposed[16];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            transposed[row * 4 + column] = in[column * 4 + row];
    for (int index = 0; index < 16; ++index)
        out[index] = transposed[index];
}
