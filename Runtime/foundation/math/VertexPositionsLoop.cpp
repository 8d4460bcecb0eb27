#include "Runtime/foundation/math/VertexPositionsLoop.h"

#include "Runtime/foundation/math/Matrix4x4.h"

namespace
{
// M (p, 1), rows 0-2, for each of `count` positions `stride` bytes apart, packed into the output. The sums
// keep the scalar formula's order (the build does not contract or reassociate), so every width gives its
// bytes. Packed positions (stride 12) get a loop of their own, which the compiler vectorises without
// gathers.
template <size_t Stride>
inline __attribute__((always_inline)) void TransformPositions(const float* m, const unsigned char* in,
                                                              size_t count, size_t stride, float* out)
{
    const size_t step = Stride != 0 ? Stride : stride;
    for (size_t i = 0; i < count; ++i)
    {
        const float* p = reinterpret_cast<const float*>(in + i * step);
        for (int r = 0; r < 3; ++r)
            out[3 * i + r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
    }
}

inline __attribute__((always_inline)) void
TransformPositionsAnyStride(const float* m, const unsigned char* in, size_t count, size_t stride, float* out)
{
    if (stride == 12)
        TransformPositions<12>(m, in, count, stride, out);
    else
        TransformPositions<0>(m, in, count, stride, out);
}

__attribute__((target("avx2"))) void TransformPositionsAvx2(const float* m, const unsigned char* in,
                                                            size_t count, size_t stride, float* out)
{
    TransformPositionsAnyStride(m, in, count, stride, out);
}

__attribute__((target("avx2,avx512f,avx512vl"))) void
TransformPositionsAvx512(const float* m, const unsigned char* in, size_t count, size_t stride, float* out)
{
    TransformPositionsAnyStride(m, in, count, stride, out);
}

bool ProcessorHasAvx512()
{
    static const bool hasAvx512 = []
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512vl") != 0;
    }();
    return hasAvx512;
}
} // namespace

void TransformPositionsLoop(const void* positions, const void* positionsEnd, const void*,
                            const Matrix4x4f& matrix, void* output, size_t stride, const void*)
{
    const unsigned char* in = static_cast<const unsigned char*>(positions);
    const size_t count = static_cast<size_t>(static_cast<const unsigned char*>(positionsEnd) - in) / stride;
    float* out = static_cast<float*>(output);
    if (ProcessorHasAvx512())
        TransformPositionsAvx512(matrix.m_Data, in, count, stride, out);
    else
        TransformPositionsAvx2(matrix.m_Data, in, count, stride, out);
}
