#include "Runtime/foundation/math/SkinningKernels.h"

#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/StreamKernelLevel.h"
#include "Runtime/foundation/math/StreamKernelSimd.h"
#include "Runtime/foundation/math/StreamKernelSimdAvx2.h"

using namespace stream_simd;

namespace
{
[[gnu::always_inline]] inline Columns BlendedBones(const Matrix4x4f* bones, const uint32_t& influence)
{
    return LoadColumns(bones[influence].m_Data);
}

[[gnu::always_inline]] inline Columns BlendedBones(const Matrix4x4f* bones, const BoneInfluence2& influence)
{
    return BlendColumns(bones[influence.boneIndex[0]].m_Data, _mm_set1_ps(influence.weight[0]),
                        bones[influence.boneIndex[1]].m_Data, _mm_set1_ps(influence.weight[1]));
}

[[gnu::always_inline]] inline Columns BlendedBones(const Matrix4x4f* bones, const BoneInfluence4& influence)
{
    Columns sum = BlendColumns(bones[influence.boneIndex[0]].m_Data, _mm_set1_ps(influence.weight[0]),
                               bones[influence.boneIndex[1]].m_Data, _mm_set1_ps(influence.weight[1]));
    sum = AddWeightedColumns(sum, bones[influence.boneIndex[2]].m_Data, _mm_set1_ps(influence.weight[2]));
    return AddWeightedColumns(sum, bones[influence.boneIndex[3]].m_Data, _mm_set1_ps(influence.weight[3]));
}

template <bool WithNormal, bool WithTangent, class Influence>
void SkinVertices(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                  const Influence* influences, void* output)
{
    constexpr size_t kStride = 12 + (WithNormal ? 12 : 0) + (WithTangent ? 16 : 0);
    const unsigned char* in = static_cast<const unsigned char*>(source);
    const unsigned char* end = static_cast<const unsigned char*>(sourceEnd);
    unsigned char* out = static_cast<unsigned char*>(output);
    do
    {
        const Columns m = BlendedBones(bones, *influences);
        const float* vertex = reinterpret_cast<const float*>(in);
        const unsigned char* next = in + kStride;
        bool lastVertex = next == end;
        // Components followed by another one of the same vertex are stored with a spilling store.
        if constexpr (WithNormal)
            Store3Spill(out, TransformPoint(m, vertex));
        else
            Store3Final(out, TransformPoint(m, vertex), lastVertex);
        if constexpr (WithNormal && WithTangent)
            Store3Spill(out + 12, TransformDirection(m, vertex + 3));
        else if constexpr (WithNormal)
            Store3Final(out + 12, TransformDirection(m, vertex + 3), lastVertex);
        if constexpr (WithTangent)
            Store3W(out + 24, TransformDirection(m, vertex + 6), _mm_load_ss(vertex + 9));
        ++influences;
        in = next;
        out += kStride;
    } while (in != end);
}

namespace avx2
{
namespace wide = stream_simd_avx2;

[[gnu::target("avx2"), gnu::always_inline]] inline wide::Columns BlendedBones(const Matrix4x4f* bones,
                                                                              const uint32_t& influence)
{
    return wide::LoadColumns(bones[influence].m_Data);
}

[[gnu::target("avx2"), gnu::always_inline]] inline wide::Columns BlendedBones(const Matrix4x4f* bones,
                                                                              const BoneInfluence2& influence)
{
    return wide::BlendColumns(bones[influence.boneIndex[0]].m_Data, wide::Splat(&influence.weight[0]),
                              bones[influence.boneIndex[1]].m_Data, wide::Splat(&influence.weight[1]));
}

[[gnu::target("avx2"), gnu::always_inline]] inline wide::Columns BlendedBones(const Matrix4x4f* bones,
                                                                              const BoneInfluence4& influence)
{
    wide::Columns sum =
        wide::BlendColumns(bones[influence.boneIndex[0]].m_Data, wide::Splat(&influence.weight[0]),
                           bones[influence.boneIndex[1]].m_Data, wide::Splat(&influence.weight[1]));
    sum = wide::AddWeightedColumns(sum, bones[influence.boneIndex[2]].m_Data,
                                   wide::Splat(&influence.weight[2]));
    return wide::AddWeightedColumns(sum, bones[influence.boneIndex[3]].m_Data,
                                    wide::Splat(&influence.weight[3]));
}

// The same loop with the blended matrix in two 256-bit registers; the stores are those of the baseline.
template <bool WithNormal, bool WithTangent, class Influence>
[[gnu::target("avx2")]] void SkinVertices(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                                          const Influence* influences, void* output)
{
    constexpr size_t kStride = 12 + (WithNormal ? 12 : 0) + (WithTangent ? 16 : 0);
    const unsigned char* in = static_cast<const unsigned char*>(source);
    const unsigned char* end = static_cast<const unsigned char*>(sourceEnd);
    unsigned char* out = static_cast<unsigned char*>(output);
    do
    {
        const wide::Columns m = BlendedBones(bones, *influences);
        const float* vertex = reinterpret_cast<const float*>(in);
        const unsigned char* next = in + kStride;
        bool lastVertex = next == end;
        if constexpr (WithNormal)
            Store3Spill(out, wide::TransformPoint(m, vertex));
        else
            Store3Final(out, wide::TransformPoint(m, vertex), lastVertex);
        if constexpr (WithNormal && WithTangent)
            Store3Spill(out + 12, wide::TransformDirection(m, vertex + 3));
        else if constexpr (WithNormal)
            Store3Final(out + 12, wide::TransformDirection(m, vertex + 3), lastVertex);
        if constexpr (WithTangent)
            _mm_storeu_ps(
                reinterpret_cast<float*>(out + 24),
                _mm_blend_ps(wide::TransformDirection(m, vertex + 6), _mm_broadcast_ss(vertex + 9), 0x08));
        ++influences;
        in = next;
        out += kStride;
    } while (in != end);
}
} // namespace avx2

template <bool WithNormal, bool WithTangent, class Influence>
void SkinVerticesAtLevel(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                         const Influence* influences, void* output)
{
    if (GetStreamKernelLevel() == kStreamKernelAvx2)
        avx2::SkinVertices<WithNormal, WithTangent>(bones, source, sourceEnd, influences, output);
    else
        SkinVertices<WithNormal, WithTangent>(bones, source, sourceEnd, influences, output);
}
} // namespace

void SkinVertices1Bone(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                       const uint32_t* influences, void* output)
{
    SkinVerticesAtLevel<false, false>(bones, source, sourceEnd, influences, output);
}

void SkinVertices1BoneNormals(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                              const uint32_t* influences, void* output)
{
    SkinVerticesAtLevel<true, false>(bones, source, sourceEnd, influences, output);
}

void SkinVertices1BoneNormalsTangents(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                                      const uint32_t* influences, void* output)
{
    SkinVerticesAtLevel<true, true>(bones, source, sourceEnd, influences, output);
}

void SkinVertices2Bones(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                        const BoneInfluence2* influences, void* output)
{
    SkinVerticesAtLevel<false, false>(bones, source, sourceEnd, influences, output);
}

void SkinVertices2BonesNormals(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                               const BoneInfluence2* influences, void* output)
{
    SkinVerticesAtLevel<true, false>(bones, source, sourceEnd, influences, output);
}

void SkinVertices2BonesNormalsTangents(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                                       const BoneInfluence2* influences, void* output)
{
    SkinVerticesAtLevel<true, true>(bones, source, sourceEnd, influences, output);
}

void SkinVertices4Bones(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                        const BoneInfluence4* influences, void* output)
{
    SkinVerticesAtLevel<false, false>(bones, source, sourceEnd, influences, output);
}

void SkinVertices4BonesNormals(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                               const BoneInfluence4* influences, void* output)
{
    SkinVerticesAtLevel<true, false>(bones, source, sourceEnd, influences, output);
}

void SkinVertices4BonesNormalsTangents(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                                       const BoneInfluence4* influences, void* output)
{
    SkinVerticesAtLevel<true, true>(bones, source, sourceEnd, influences, output);
}
