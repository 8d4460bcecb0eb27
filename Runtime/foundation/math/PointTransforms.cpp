/*
 * Applies one matrix to a run of Vector3f values read and written at byte strides, so they may sit
 * inside larger vertex records. The packed direction form forwards to the strided one with
 * sizeof(Vector3f) as both strides.
 */
#include "Runtime/foundation/math/PointTransforms.h"

#include "Runtime/foundation/math/Matrix4x4.h"

#include <cstring>

namespace
{
// Copies bytes instead of casting the pointer, so a stride may lead to an address that is not
// aligned for float.
Vector3f LoadVector(const unsigned char* at)
{
    Vector3f v;
    std::memcpy(&v, at, sizeof(v));
    return v;
}

void StoreVector(unsigned char* at, const Vector3f& v)
{
    std::memcpy(at, &v, sizeof(v));
}
} // namespace

void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* src, Vector3f* dst, size_t count)
{
    TransformPoints3x3Strided(m, src, sizeof(Vector3f), dst, sizeof(Vector3f), count);
}

void TransformPoints3x3Strided(const Matrix4x4f& m, const void* src, size_t srcStride, void* dst,
                               size_t dstStride, size_t count)
{
    const unsigned char* in = static_cast<const unsigned char*>(src);
    unsigned char* out = static_cast<unsigned char*>(dst);
    // An element is loaded in full before its result is stored, so dst may be src when the strides
    // are equal.
    for (size_t i = 0; i < count; ++i)
        StoreVector(out + i * dstStride, m.MultiplyVector3(LoadVector(in + i * srcStride)));
}

void TransformPoints3x4Strided(const Matrix4x4f& m, const void* src, size_t srcStride, void* dst,
                               size_t dstStride, size_t count)
{
    const unsigned char* in = static_cast<const unsigned char*>(src);
    unsigned char* out = static_cast<unsigned char*>(dst);
    for (size_t i = 0; i < count; ++i)
        StoreVector(out + i * dstStride, m.MultiplyPoint3(LoadVector(in + i * srcStride)));
}
