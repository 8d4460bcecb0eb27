#pragma once
#include <cstddef>

class Matrix4x4f;

// Four-wide matrix products. Each element is the plain column-by-column sum
// a(r,0) b(0,c) + a(r,1) b(1,c) + a(r,2) b(2,c) + a(r,3) b(3,c), rounded after every step.

void CopyMatrix4x4(const float* src, float* dst);
// out = a x b; both inputs are read completely first, so out may be either of them.
void MultiplyMatrices4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out);
// out[i] = a[i] x b[i] for i < count (count at least 1).
void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, size_t count);
// out[i] = (base x a[i]) x b[i] for i < count (count at least 1); out may be the array a.
void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b,
                                    Matrix4x4f* out, size_t count);
