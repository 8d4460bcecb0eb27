#include "Runtime/foundation/math/SpriteVertexTransforms.h"

#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/StreamKernelLevel.h"
#include "Runtime/foundation/math/StreamKernelSimd.h"
#include "Runtime/foundation/math/StreamKernelSimdAvx2.h"

#include <cstring>

using namespace stream_simd;

namespace
{
constexpr size_t kSpriteSourceStride = 20;

template <bool WithNormal, bool WithTangent>
void TransformSprite(const void* source, const void* sourceEnd, const Matrix4x4f& matrix, void* output,
                     uint32_t colour)
{
    const Columns m = LoadColumns(matrix.m_Data);
    // The normal and the tangent are the same for every vertex; lane 3 of the normal spills into the
    // colour and is overwritten.
    const __m128 normal = _mm_xor_ps(m.c2, _mm_set1_ps(-0.0f));
    const __m128 tangent = _mm_setr_ps(matrix.m_Data[0], matrix.m_Data[1], matrix.m_Data[2], -1.0f);
    const __m128i colourLane = _mm_cvtsi32_si128(static_cast<int>(colour));
    const unsigned char* in = static_cast<const unsigned char*>(source);
    const unsigned char* end = static_cast<const unsigned char*>(sourceEnd);
    unsigned char* out = static_cast<unsigned char*>(output);
    do
    {
        const float* vertex = reinterpret_cast<const float*>(in);
        const unsigned char* next = in + kSpriteSourceStride;
        bool lastVertex = !(next < end);
        // (colour, u, v): the uv's 8 bytes moved up by one lane next to the colour.
        __m128i uv = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(vertex + 3));
        __m128 colourUv = _mm_castsi128_ps(_mm_or_si128(colourLane, _mm_slli_si128(uv, 4)));

        Store3Spill(out, TransformPoint(m, vertex));
        out += 12;
        if constexpr (WithNormal)
        {
            Store3Spill(out, normal);
            out += 12;
        }
        if constexpr (WithTangent)
        {
            Store3Spill(out, colourUv);
            _mm_storeu_ps(reinterpret_cast<float*>(out + 12), tangent);
            out += 28;
        }
        else
        {
            Store3Final(out, colourUv, lastVertex);
            out += 12;
        }
        in = next;
    } while (in < end);
}

namespace avx2
{
namespace wide = stream_simd_avx2;

// The vertex with normal and tangent in two 32-byte stores: bytes 0-31 (position, normal, colour, u) and
// bytes 20-51 (normal z, colour, uv, tangent); the 12 bytes both cover get the same values. Nothing past
// the vertex is written.
[[gnu::target("avx2")]] void TransformSpriteWithNormalAndTangent(const void* source, const void* sourceEnd,
                                                                 const Matrix4x4f& matrix, void* output,
                                                                 uint32_t colour)
{
    const wide::Columns m = wide::LoadColumns(matrix.m_Data);
    const float* c = matrix.m_Data;
    float colourBits;
    std::memcpy(&colourBits, &colour, 4);
    // Lane 3 of the first half is the normal's x; lanes 4-6 the normal's y and z and the colour, lane 7 u.
    const __m256 head = _mm256_setr_ps(0.0f, 0.0f, 0.0f, -c[8], -c[9], -c[10], colourBits, 0.0f);
    // Normal z, colour, (u, v), tangent.
    const __m256 tail = _mm256_setr_ps(-c[10], colourBits, 0.0f, 0.0f, c[0], c[1], c[2], -1.0f);
    const unsigned char* in = static_cast<const unsigned char*>(source);
    const unsigned char* end = static_cast<const unsigned char*>(sourceEnd);
    unsigned char* out = static_cast<unsigned char*>(output);
    do
    {
        const float* vertex = reinterpret_cast<const float*>(in);
        const __m256 position = _mm256_castps128_ps256(wide::TransformPoint(m, vertex));
        const __m256 u = _mm256_broadcast_ss(vertex + 3);
        const __m256 uv = _mm256_castpd_ps(_mm256_broadcast_sd(reinterpret_cast<const double*>(vertex + 3)));
        _mm256_storeu_ps(reinterpret_cast<float*>(out),
                         _mm256_blend_ps(_mm256_blend_ps(head, position, 0x07), u, 0x80));
        _mm256_storeu_ps(reinterpret_cast<float*>(out + 20), _mm256_blend_ps(tail, uv, 0x0C));
        in += kSpriteSourceStride;
        out += 52;
    } while (in < end);
}

} // namespace avx2

// Only the vertex with normal and tangent has a wider form: the others are bound by their stores already.
template <bool WithNormal, bool WithTangent>
void TransformSpriteAtLevel(const void* source, const void* sourceEnd, const Matrix4x4f& matrix, void* output,
                            uint32_t colour)
{
    if (WithNormal && WithTangent && GetStreamKernelLevel() == kStreamKernelAvx2)
        avx2::TransformSpriteWithNormalAndTangent(source, sourceEnd, matrix, output, colour);
    else
        TransformSprite<WithNormal, WithTangent>(source, sourceEnd, matrix, output, colour);
}
} // namespace

void TransformSpriteVertices(const void* source, const void* sourceEnd, const Matrix4x4f& matrix,
                             void* output, uint32_t colour)
{
    TransformSpriteAtLevel<false, false>(source, sourceEnd, matrix, output, colour);
}

void TransformSpriteVerticesWithNormal(const void* source, const void* sourceEnd, const Matrix4x4f& matrix,
                                       void* output, uint32_t colour)
{
    TransformSpriteAtLevel<true, false>(source, sourceEnd, matrix, output, colour);
}

void TransformSpriteVerticesWithNormalAndTangent(const void* source, const void* sourceEnd,
                                                 const Matrix4x4f& matrix, void* output, uint32_t colour)
{
    TransformSpriteAtLevel<true, true>(source, sourceEnd, matrix, output, colour);
}
