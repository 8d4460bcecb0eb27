#pragma once
#include "Runtime/foundation/math/Vector3.h"

#include <cstddef>

class Matrix4x4f;

// Bulk transforms of points and directions by one matrix. Strides are in bytes.

// dst[i] = upper 3x3 of m times src[i]: directions, no translation.
void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* src, Vector3f* dst, size_t count);
void TransformPoints3x3Strided(const Matrix4x4f& m, const void* src, size_t srcStride, void* dst,
                               size_t dstStride, size_t count);
// dst[i] = rows 0-2 of m (src[i], 1): points with translation, no division.
void TransformPoints3x4Strided(const Matrix4x4f& m, const void* src, size_t srcStride, void* dst,
                               size_t dstStride, size_t count);
