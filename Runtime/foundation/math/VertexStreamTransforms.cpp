/*
 * Transforms interleaved vertices one at a time into a packed output, with one template instance
 * for each stream kind and copied size. The table at the end maps those combinations to functions.
 * Components are written front to back, because a position or normal store may spill four bytes
 * that the next component then overwrites. Only positions alone choose between two implementations
 * at run time.
 */
#include "Runtime/foundation/math/VertexStreamTransforms.h"

#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/StreamKernelLevel.h"
#include "Runtime/foundation/math/StreamKernelSimd.h"
#include "Runtime/foundation/math/VertexPositionsLoop.h"

#include <cstring>

using namespace stream_simd;

namespace
{
// Both parameters are compile-time constants, so each instance has a fixed output size: kind 2
// with 8 copied bytes writes 12 + 12 + 8 + 16 = 48 bytes a vertex.
template <int Kind, size_t CopyBytes>
void TransformVertexStream(const void* positions, const void* positionsEnd, const void* copySource,
                           const Matrix4x4f& matrix, void* output, size_t stride, const void* tangents)
{
    const Columns m = LoadColumns(matrix.m_Data);
    const unsigned char* position = static_cast<const unsigned char*>(positions);
    const unsigned char* end = static_cast<const unsigned char*>(positionsEnd);
    const unsigned char* copy = static_cast<const unsigned char*>(copySource);
    const unsigned char* tangent = static_cast<const unsigned char*>(tangents);
    unsigned char* out = static_cast<unsigned char*>(output);
    // The body runs before the end test, so an empty stream must not get here.
    do
    {
        const float* p = reinterpret_cast<const float*>(position);
        const unsigned char* next = position + stride;
        // Nothing overwrites a spill after the last vertex, so its final three floats must be
        // stored exactly.
        bool lastVertex = next == end;
        // Components followed by another one of the same vertex are stored with a spilling store.
        constexpr bool kPositionIsFinal = Kind == kStreamPositions && CopyBytes == 0;
        constexpr bool kNormalIsFinal = Kind == kStreamPositionsNormals && CopyBytes == 0;
        if constexpr (kPositionIsFinal)
            Store3Final(out, TransformPoint(m, p), lastVertex);
        else
            Store3Spill(out, TransformPoint(m, p));
        out += 12;
        if constexpr (Kind >= kStreamPositionsNormals)
        {
            if constexpr (kNormalIsFinal)
                Store3Final(out, TransformDirection(m, p + 3), lastVertex);
            else
                Store3Spill(out, TransformDirection(m, p + 3));
            out += 12;
        }
        // At least 4 bytes are copied here, enough to cover the spill of the store before.
        if constexpr (CopyBytes > 0)
        {
            std::memcpy(out, copy, CopyBytes);
            out += CopyBytes;
            copy += stride;
        }
        if constexpr (Kind == kStreamPositionsNormalsTangents)
        {
            const float* t = reinterpret_cast<const float*>(tangent);
            // The fourth float bypasses the matrix, keeping the tangent's sign value as it was.
            Store3W(out, TransformDirection(m, t), _mm_load_ss(t + 3));
            out += 16;
            tangent += stride;
        }
        // The end is tested by equality, so it must lie a whole number of strides from the start.
        position = next;
    } while (position != end);
}
// Positions alone: at the AVX2 level the compiler's own vectorisation of the formula loop beats the
// one-vertex kernel (docs/foundation-math.md).
void TransformPositions(const void* positions, const void* positionsEnd, const void* copySource,
                        const Matrix4x4f& matrix, void* output, size_t stride, const void* tangents)
{
    if (GetStreamKernelLevel() == kStreamKernelAvx2)
        TransformPositionsLoop(positions, positionsEnd, copySource, matrix, output, stride, tangents);
    else
        TransformVertexStream<0, 0>(positions, positionsEnd, copySource, matrix, output, stride, tangents);
}
} // namespace

// Six entries a kind: kind 2 with 8 copied bytes is 2 x 6 + 8 / 4 = 14, the instance <2, 8>.
const TransformVertexStreamKernel kTransformVertexStreamKernels[18] = {
    &TransformPositions,           &TransformVertexStream<0, 4>,  &TransformVertexStream<0, 8>,
    &TransformVertexStream<0, 12>, &TransformVertexStream<0, 16>, &TransformVertexStream<0, 20>,
    &TransformVertexStream<1, 0>,  &TransformVertexStream<1, 4>,  &TransformVertexStream<1, 8>,
    &TransformVertexStream<1, 12>, &TransformVertexStream<1, 16>, &TransformVertexStream<1, 20>,
    &TransformVertexStream<2, 0>,  &TransformVertexStream<2, 4>,  &TransformVertexStream<2, 8>,
    &TransformVertexStream<2, 12>, &TransformVertexStream<2, 16>, &TransformVertexStream<2, 20>,
};
