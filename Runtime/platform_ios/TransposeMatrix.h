#pragma once

// out (row r, column c) = in (row c, column r) for a 4 x 4 matrix of 32-bit values; in and out may be the
// same.
void TransposeMatrix4x4(const float* in, float* out);
