/*
 * Transforms and skins vertex streams held as raw bytes, one vertex per loop pass. The three outer
 * templates walk the streams and pass positions and directions to TransformPoint and
 * TransformDirection. Template arguments settle at compile time which attributes exist, so an
 * absent one takes no output space. Skinning first blends one matrix per vertex, through the
 * BlendBones overload chosen by the influence type. Nothing is normalised, and callers supply
 * valid indices and large enough buffers.
 */
#pragma once
// The vertex stream formulas written as plain scalar loops, one float at a time. The four-wide kernels
// must produce exactly these bytes; the tests compare against them and the benchmarks time them.
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/SkinningKernels.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace scalar_streams
{
inline const float* Floats(const unsigned char* at)
{
    return reinterpret_cast<const float*>(at);
}

inline float* Floats(unsigned char* at)
{
    return reinterpret_cast<float*>(at);
}

// m (p, 1), rows 0-2.
inline void TransformPoint(const float* m, const float* p, float* out)
{
    // Element (r, c) lies at r + 4 * c, so m[12 + r] is the translation. The output must not
    // overlap p, because out[0] is written before the next row reads p[0].
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
}

// Upper 3x3 of m times v.
inline void TransformDirection(const float* m, const float* v, float* out)
{
    // Leaving out m[12] to m[14] keeps translation from altering a direction; scale in the matrix
    // still changes its length.
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2];
}

inline void MultiplyMatrices(const float* a, const float* b, float* out)
{
    // The local array lets out be the same memory as a or b.
    float result[16];
    for (int c = 0; c < 4; ++c)
    {
        for (int r = 0; r < 4; ++r)
        {
            result[r + 4 * c] = a[r] * b[4 * c] + a[4 + r] * b[4 * c + 1] + a[8 + r] * b[4 * c + 2] +
                                a[12 + r] * b[4 * c + 3];
        }
    }
    std::memcpy(out, result, sizeof(result));
}

// Kind 0 positions, 1 positions and normals, 2 positions, normals and tangents.
template <int Kind, size_t CopyBytes>
void TransformVertexStream(const void* positions, size_t count, const void* copySource,
                           const Matrix4x4f& matrix, void* output, size_t stride, const void* tangents)
{
    const unsigned char* in = static_cast<const unsigned char*>(positions);
    const unsigned char* copy = static_cast<const unsigned char*>(copySource);
    const unsigned char* tangent = static_cast<const unsigned char*>(tangents);
    unsigned char* out = static_cast<unsigned char*>(output);
    for (size_t i = 0; i < count; ++i)
    {
        // Sources advance by stride while the output is packed: Kind 2 with CopyBytes 8 writes 12
        // + 12 + 8 + 16 = 48 bytes per vertex. The copy source is read only when CopyBytes is
        // above 0, the tangents only for Kind 2.
        const float* vertex = Floats(in + i * stride);
        TransformPoint(matrix.m_Data, vertex, Floats(out));
        out += 12;
        if constexpr (Kind >= 1)
        {
            TransformDirection(matrix.m_Data, vertex + 3, Floats(out));
            out += 12;
        }
        if constexpr (CopyBytes > 0)
        {
            std::memcpy(out, copy + i * stride, CopyBytes);
            out += CopyBytes;
        }
        if constexpr (Kind == 2)
        {
            const float* t = Floats(tangent + i * stride);
            TransformDirection(matrix.m_Data, t, Floats(out));
            // The fourth component is not part of the direction, so it passes through unchanged.
            Floats(out)[3] = t[3];
            out += 16;
        }
    }
}

// Sprite vertices: 20-byte sources (position, uv) to position, [normal], colour, uv, [tangent].
template <bool WithNormal, bool WithTangent>
void TransformSpriteVertices(const void* source, size_t count, const Matrix4x4f& matrix, void* output,
                             uint32_t colour)
{
    const float* m = matrix.m_Data;
    // The source holds no normal or tangent, so one of each, taken from the matrix columns, serves
    // every vertex: (0, 0, -1) maps to the negated third column and (1, 0, 0) to the first.
    const float normal[3] = {-m[8], -m[9], -m[10]};
    const float tangent[4] = {m[0], m[1], m[2], -1.0f};
    const unsigned char* in = static_cast<const unsigned char*>(source);
    unsigned char* out = static_cast<unsigned char*>(output);
    for (size_t i = 0; i < count; ++i)
    {
        const float* vertex = Floats(in + i * 20);
        TransformPoint(m, vertex, Floats(out));
        out += 12;
        if constexpr (WithNormal)
        {
            std::memcpy(out, normal, 12);
            out += 12;
        }
        // Colour goes between position and uv, giving 24 bytes per vertex, or 52 with normal and
        // tangent.
        std::memcpy(out, &colour, 4);
        std::memcpy(out + 4, vertex + 3, 8);
        out += 12;
        if constexpr (WithTangent)
        {
            std::memcpy(out, tangent, 16);
            out += 16;
        }
    }
}

inline void BlendBones(const Matrix4x4f* bones, const uint32_t& influence, float* out)
{
    std::memcpy(out, bones[influence].m_Data, 64);
}

inline void BlendBones(const Matrix4x4f* bones, const BoneInfluence2& influence, float* out)
{
    const float* a = bones[influence.boneIndex[0]].m_Data;
    const float* b = bones[influence.boneIndex[1]].m_Data;
    // Weights apply as given: elements 2 and 4 weighted 0.75 and 0.25 give 2.5. A sum other than 1
    // scales the whole matrix.
    for (int e = 0; e < 16; ++e)
        out[e] = a[e] * influence.weight[0] + b[e] * influence.weight[1];
}

inline void BlendBones(const Matrix4x4f* bones, const BoneInfluence4& influence, float* out)
{
    for (int e = 0; e < 16; ++e)
    {
        // The terms are added strictly in index order. Float addition is not associative, so
        // another grouping could change the resulting bytes.
        float sum = bones[influence.boneIndex[0]].m_Data[e] * influence.weight[0] +
                    bones[influence.boneIndex[1]].m_Data[e] * influence.weight[1];
        sum = sum + bones[influence.boneIndex[2]].m_Data[e] * influence.weight[2];
        out[e] = sum + bones[influence.boneIndex[3]].m_Data[e] * influence.weight[3];
    }
}

// Packed skin vertices: position, [normal], [tangent].
template <bool WithNormal, bool WithTangent, class Influence>
void SkinVertices(const Matrix4x4f* bones, const void* source, size_t count, const Influence* influences,
                  void* output)
{
    // Input and output share this packed layout: 12 bytes for a position, 24 with a normal, 40
    // with both extras.
    constexpr size_t stride = 12 + (WithNormal ? 12 : 0) + (WithTangent ? 16 : 0);
    const unsigned char* in = static_cast<const unsigned char*>(source);
    unsigned char* out = static_cast<unsigned char*>(output);
    for (size_t i = 0; i < count; ++i)
    {
        float m[16];
        BlendBones(bones, influences[i], m);
        const float* vertex = Floats(in + i * stride);
        float* result = Floats(out + i * stride);
        TransformPoint(m, vertex, result);
        if constexpr (WithNormal)
            TransformDirection(m, vertex + 3, result + 3);
        if constexpr (WithTangent)
        {
            TransformDirection(m, vertex + 6, result + 6);
            result[9] = vertex[9];
        }
    }
}
} // namespace scalar_streams
