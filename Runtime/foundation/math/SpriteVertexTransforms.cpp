#include "Runtime/foundation/math/SpriteVertexTransforms.h"

#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/StreamKernelSimd.h"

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
} // namespace

void TransformSpriteVertices(const void* source, const void* sourceEnd, const Matrix4x4f& matrix,
                             void* output, uint32_t colour)
{
    TransformSprite<false, false>(source, sourceEnd, matrix, output, colour);
}

void TransformSpriteVerticesWithNormal(const void* source, const void* sourceEnd, const Matrix4x4f& matrix,
                                       void* output, uint32_t colour)
{
    TransformSprite<true, false>(source, sourceEnd, matrix, output, colour);
}

void TransformSpriteVerticesWithNormalAndTangent(const void* source, const void* sourceEnd,
                                                 const Matrix4x4f& matrix, void* output, uint32_t colour)
{
    TransformSprite<true, true>(source, sourceEnd, matrix, output, colour);
}
