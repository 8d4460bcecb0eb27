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

// The two floats at pair (only 4-byte aligned) in every 64-bit lane, read as bytes: a read through a double
// pointer would claim an alignment of 8 that the vertex does not have.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 BroadcastFloatPair(const float* pair)
{
    double bits;
    std::memcpy(&bits, pair, sizeof(bits));
    return _mm256_castpd_ps(_mm256_set1_pd(bits));
}

// One vertex with normal and tangent in two 32-byte stores: bytes 0-31 (position, normal, colour, u) and
// bytes 20-51 (normal z, colour, uv, tangent); the 12 bytes both cover get the same values.
[[gnu::target("avx2"), gnu::always_inline]] inline void
WriteOneVertex(const wide::Columns& m, const float* vertex, __m256 head, __m256 tail, unsigned char* out)
{
    const __m256 position = _mm256_castps128_ps256(wide::TransformPoint(m, vertex));
    const __m256 u = _mm256_broadcast_ss(vertex + 3);
    const __m256 uv = BroadcastFloatPair(vertex + 3);
    _mm256_storeu_ps(reinterpret_cast<float*>(out),
                     _mm256_blend_ps(_mm256_blend_ps(head, position, 0x07), u, 0x80));
    _mm256_storeu_ps(reinterpret_cast<float*>(out + 20), _mm256_blend_ps(tail, uv, 0x0C));
}

// Vertices in pairs: both positions in one register (each half the columns times one vertex), the 104
// output bytes in three 32-byte stores and the constant tangent of the second vertex in a 16-byte one. A
// last single vertex takes the one-vertex path. Nothing past the output is written, and nothing past the
// vertices the scalar loop reads is read (the pair's 32-byte load stays within its 40 bytes).
[[gnu::target("avx2")]] void TransformSpriteWithNormalAndTangent(const void* source, const void* sourceEnd,
                                                                 const Matrix4x4f& matrix, void* output,
                                                                 uint32_t colour)
{
    const wide::Columns m = wide::LoadColumns(matrix.m_Data);
    const float* c = matrix.m_Data;
    float colourBits;
    std::memcpy(&colourBits, &colour, 4);
    const float nx = -c[8], ny = -c[9], nz = -c[10];
    // One vertex: see WriteOneVertex.
    const __m256 head = _mm256_setr_ps(0.0f, 0.0f, 0.0f, nx, ny, nz, colourBits, 0.0f);
    const __m256 tail = _mm256_setr_ps(nz, colourBits, 0.0f, 0.0f, c[0], c[1], c[2], -1.0f);
    // A pair, floats 0-25: position, normal, colour, u of the first vertex (0-7); its v and tangent, the
    // second position (8-15); the second normal, colour, uv and tangent x, y (16-23); tangent (22-25).
    const __m256 pairFirst = head;
    const __m256 pairSecond = _mm256_setr_ps(0.0f, c[0], c[1], c[2], -1.0f, 0.0f, 0.0f, 0.0f);
    const __m256 pairThird = _mm256_setr_ps(nx, ny, nz, colourBits, 0.0f, 0.0f, c[0], c[1]);
    const __m128 tangent = _mm_setr_ps(c[0], c[1], c[2], -1.0f);
    const __m256 column0 = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(c));
    const __m256 column1 = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(c + 4));
    const __m256 column2 = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(c + 8));
    const __m256 column3 = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(c + 12));
    // Of the pair's first eight floats (x0 y0 z0 u0 v0 x1 y1 z1): each coordinate of both vertices, and the
    // second position moved to lanes 5-7.
    const __m256i spreadX = _mm256_setr_epi32(0, 0, 0, 0, 5, 5, 5, 5);
    const __m256i spreadY = _mm256_setr_epi32(1, 1, 1, 1, 6, 6, 6, 6);
    const __m256i spreadZ = _mm256_setr_epi32(2, 2, 2, 2, 7, 7, 7, 7);
    const __m256i secondPosition = _mm256_setr_epi32(0, 0, 0, 0, 0, 4, 5, 6);
    const unsigned char* in = static_cast<const unsigned char*>(source);
    const unsigned char* end = static_cast<const unsigned char*>(sourceEnd);
    unsigned char* out = static_cast<unsigned char*>(output);
    do
    {
        const float* vertex = reinterpret_cast<const float*>(in);
        if (in + kSpriteSourceStride < end)
        {
            const __m256 block = _mm256_loadu_ps(vertex);
            __m256 positions = _mm256_mul_ps(column0, _mm256_permutevar8x32_ps(block, spreadX));
            positions =
                _mm256_add_ps(positions, _mm256_mul_ps(column1, _mm256_permutevar8x32_ps(block, spreadY)));
            positions =
                _mm256_add_ps(positions, _mm256_mul_ps(column2, _mm256_permutevar8x32_ps(block, spreadZ)));
            positions = _mm256_add_ps(positions, column3);
            float* floats = reinterpret_cast<float*>(out);
            _mm256_storeu_ps(floats, _mm256_blend_ps(_mm256_blend_ps(pairFirst, positions, 0x07),
                                                     _mm256_broadcast_ss(vertex + 3), 0x80));
            _mm256_storeu_ps(
                floats + 8,
                _mm256_blend_ps(_mm256_blend_ps(pairSecond, _mm256_broadcast_ss(vertex + 4), 0x01),
                                _mm256_permutevar8x32_ps(positions, secondPosition), 0xE0));
            const __m256 secondUv = BroadcastFloatPair(vertex + 8);
            _mm256_storeu_ps(floats + 16, _mm256_blend_ps(pairThird, secondUv, 0x30));
            _mm_storeu_ps(floats + 22, tangent);
            in += 2 * kSpriteSourceStride;
            out += 104;
        }
        else
        {
            WriteOneVertex(m, vertex, head, tail, out);
            in += kSpriteSourceStride;
            out += 52;
        }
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
