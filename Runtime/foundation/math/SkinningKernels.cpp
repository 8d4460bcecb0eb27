/*
 * Skins a stream of packed vertices by blending bone matrices for each vertex and transforming its
 * position, and optionally its normal and tangent, by the result. The exported functions differ
 * only in the number of bones and the components present; they fix template arguments and pass
 * through SkinVerticesAtLevel, which picks a one-vertex loop or an AVX2 loop working on pairs. In
 * both, overloads of BlendedBones chosen by the influence type supply the matrix, so the loops do
 * not depend on the bone count. Stores may run past a three-float component, so components and
 * vertices must be written in ascending order.
 */
#include "Runtime/foundation/math/SkinningKernels.h"

#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/StreamKernelLevel.h"
#include "Runtime/foundation/math/StreamKernelSimd.h"
#include "Runtime/foundation/math/StreamKernelSimdAvx2.h"

using namespace stream_simd;

namespace
{
// A single influence is a bare bone index with no weight. Neither this nor the other overloads
// check indices against the size of bones.
[[gnu::always_inline]] inline Columns BlendedBones(const Matrix4x4f* bones, const uint32_t& influence)
{
    return LoadColumns(bones[influence].m_Data);
}

// Weights are passed on as given, so they should sum to 1. Weights 0.75 and 0.25 on bones that
// move by 4 and 8 along x give a move of 5.
[[gnu::always_inline]] inline Columns BlendedBones(const Matrix4x4f* bones, const BoneInfluence2& influence)
{
    return BlendColumns(bones[influence.boneIndex[0]].m_Data, _mm_set1_ps(influence.weight[0]),
                        bones[influence.boneIndex[1]].m_Data, _mm_set1_ps(influence.weight[1]));
}

// All four slots are looked up whatever their weights, so an unused slot needs a valid index as
// well as weight 0.
[[gnu::always_inline]] inline Columns BlendedBones(const Matrix4x4f* bones, const BoneInfluence4& influence)
{
    Columns sum = BlendColumns(bones[influence.boneIndex[0]].m_Data, _mm_set1_ps(influence.weight[0]),
                               bones[influence.boneIndex[1]].m_Data, _mm_set1_ps(influence.weight[1]));
    sum = AddWeightedColumns(sum, bones[influence.boneIndex[2]].m_Data, _mm_set1_ps(influence.weight[2]));
    return AddWeightedColumns(sum, bones[influence.boneIndex[3]].m_Data, _mm_set1_ps(influence.weight[3]));
}

// The body runs before the end test, so there must be at least one vertex, and sourceEnd must lie
// a whole number of strides after source or the loop never meets it.
template <bool WithNormal, bool WithTangent, class Influence>
void SkinVertices(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                  const Influence* influences, void* output)
{
    // Bytes per vertex, the same for input and output: 12 for a position, 24 with a normal, 40
    // with a normal and a tangent.
    constexpr size_t kStride = 12 + (WithNormal ? 12 : 0) + (WithTangent ? 16 : 0);
    const unsigned char* in = static_cast<const unsigned char*>(source);
    const unsigned char* end = static_cast<const unsigned char*>(sourceEnd);
    unsigned char* out = static_cast<unsigned char*>(output);
    do
    {
        // One blend serves all components of the vertex.
        const Columns m = BlendedBones(bones, *influences);
        const float* vertex = reinterpret_cast<const float*>(in);
        const unsigned char* next = in + kStride;
        // A store that spills beyond the final vertex would write outside the output, so that
        // vertex has to be known before its last component is stored.
        bool lastVertex = next == end;
        // Components followed by another one of the same vertex are stored with a spilling store.
        if constexpr (WithNormal)
            Store3Spill(out, TransformPoint(m, vertex));
        else
            Store3Final(out, TransformPoint(m, vertex), lastVertex);
        // The normal is read after the position's store has spilled over the bytes that follow it,
        // so output must not be the source buffer.
        if constexpr (WithNormal && WithTangent)
            Store3Spill(out + 12, TransformDirection(m, vertex + 3));
        else if constexpr (WithNormal)
            Store3Final(out + 12, TransformDirection(m, vertex + 3), lastVertex);
        // The tangent's fourth float is copied from the input untransformed. The fixed offset 24
        // presumes a normal before the tangent; the callers below never ask for a tangent alone.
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

// These overloads hide the ones of the enclosing namespace for calls made in here. They carry the
// avx2 target themselves because an always_inline function using AVX2 can only be inlined into a
// function compiled for it.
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

// Starts from the first two bones and adds the other two, in the same order as the one-vertex
// version.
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

// The components of one skinned vertex, stored in order so that each spilling store is overwritten by the
// next one; the last component of the stream's last vertex is stored exactly.
template <bool WithNormal, bool WithTangent>
[[gnu::target("avx2"), gnu::always_inline]] inline void
StoreVertex(unsigned char* out, __m128 point, __m128 normal, __m128 tangent, bool lastVertex)
{
    if constexpr (WithNormal)
        Store3Spill(out, point);
    else
        Store3Final(out, point, lastVertex);
    if constexpr (WithNormal && WithTangent)
        Store3Spill(out + 12, normal);
    else if constexpr (WithNormal)
        Store3Final(out + 12, normal, lastVertex);
    // A tangent fills all four lanes, so this store is exact and needs no special case for the
    // last vertex.
    if constexpr (WithTangent)
        _mm_storeu_ps(reinterpret_cast<float*>(out + 24), tangent);
}

// Vertices go in pairs: the two blended matrices side by side, one column a register, so each component of
// both vertices takes one transform. A single last vertex goes through the one-vertex transforms.
template <bool WithNormal, bool WithTangent, class Influence>
[[gnu::target("avx2")]] void SkinVertices(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                                          const Influence* influences, void* output)
{
    constexpr size_t kStride = 12 + (WithNormal ? 12 : 0) + (WithTangent ? 16 : 0);
    const unsigned char* in = static_cast<const unsigned char*>(source);
    const unsigned char* end = static_cast<const unsigned char*>(sourceEnd);
    unsigned char* out = static_cast<unsigned char*>(output);
    // Compares the bytes left, so an odd vertex stays for the code after the loop. Five vertices
    // of 40 bytes are 200 bytes: pairs are taken at 200 and 120, and the 40 left are less than 80.
    while (static_cast<size_t>(end - in) >= 2 * kStride)
    {
        const wide::ColumnPairs m =
            wide::PairColumns(BlendedBones(bones, influences[0]), BlendedBones(bones, influences[1]));
        const float* first = reinterpret_cast<const float*>(in);
        const float* second = reinterpret_cast<const float*>(in + kStride);
        const __m256 points = wide::TransformPoints(m, wide::LoadSpread(first, second));
        // The zeros only give StoreVertex something to receive when the component is absent; it
        // then ignores them.
        __m256 normals = _mm256_setzero_ps();
        __m256 tangents = _mm256_setzero_ps();
        if constexpr (WithNormal)
            normals = wide::TransformDirections(m, wide::LoadSpread(first + 3, second + 3));
        if constexpr (WithTangent)
        {
            // The tangents are 16 bytes each: both halves load forward, and w comes from lane 3.
            const __m256 given = wide::LoadHalves(first + 6, second + 6);
            // Mask 0x88 has bits 3 and 7 set, which takes lane 3 of each half, the two w values,
            // from the input and the rest from the transformed directions.
            tangents = _mm256_blend_ps(wide::TransformDirections(m, wide::Spread<0>(given)), given, 0x88);
        }
        // True only for an even number of vertices; otherwise the single vertex after the loop
        // ends the stream.
        const bool lastPair = in + 2 * kStride == end;
        // The lower vertex is never the last one. It must be stored first, since its spill lands
        // in the bytes of the upper vertex, whose own store then replaces them.
        StoreVertex<WithNormal, WithTangent>(out, wide::LowHalf(points), wide::LowHalf(normals),
                                             wide::LowHalf(tangents), false);
        StoreVertex<WithNormal, WithTangent>(out + kStride, wide::HighHalf(points), wide::HighHalf(normals),
                                             wide::HighHalf(tangents), lastPair);
        influences += 2;
        in += 2 * kStride;
        out += 2 * kStride;
    }
    // Reached with no vertex left for an even count, and also for an empty stream.
    if (in == end)
        return;
    const wide::Columns m = BlendedBones(bones, *influences);
    const float* vertex = reinterpret_cast<const float*>(in);
    __m128 normal = _mm_setzero_ps();
    __m128 tangent = _mm_setzero_ps();
    if constexpr (WithNormal)
        normal = wide::TransformDirection(m, vertex + 3);
    // The broadcast puts w in all lanes and mask 0x08 keeps it in lane 3 only.
    if constexpr (WithTangent)
        tangent = _mm_blend_ps(wide::TransformDirection(m, vertex + 6), _mm_broadcast_ss(vertex + 9), 0x08);
    // This vertex ends the stream, so its last component is stored exactly.
    StoreVertex<WithNormal, WithTangent>(out, wide::TransformPoint(m, vertex), normal, tangent, true);
}
} // namespace avx2

template <bool WithNormal, bool WithTangent, class Influence>
void SkinVerticesAtLevel(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                         const Influence* influences, void* output)
{
    // The level is read once per call, outside the loops. The AVX2 branch must stay behind this
    // test, because its instructions fault on a processor without them.
    if (GetStreamKernelLevel() == kStreamKernelAvx2)
        avx2::SkinVertices<WithNormal, WithTangent>(bones, source, sourceEnd, influences, output);
    else
        SkinVertices<WithNormal, WithTangent>(bones, source, sourceEnd, influences, output);
}
} // namespace

// Positions only, 12 bytes a vertex, with one bone index per vertex in influences.
void SkinVertices1Bone(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                       const uint32_t* influences, void* output)
{
    SkinVerticesAtLevel<false, false>(bones, source, sourceEnd, influences, output);
}

// Position at byte 0 and normal at 12, 24 bytes a vertex.
void SkinVertices1BoneNormals(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                              const uint32_t* influences, void* output)
{
    SkinVerticesAtLevel<true, false>(bones, source, sourceEnd, influences, output);
}

// Position at byte 0, normal at 12 and a four-float tangent at 24, 40 bytes a vertex.
void SkinVertices1BoneNormalsTangents(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                                      const uint32_t* influences, void* output)
{
    SkinVerticesAtLevel<true, true>(bones, source, sourceEnd, influences, output);
}

// The BoneInfluence2 argument selects the two-bone blend by overload; the vertex layout is that of
// the one-bone form.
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

// The BoneInfluence4 argument selects the four-bone blend in the same way.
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

// The costliest combination: four matrices are blended per vertex and the result is applied to
// three components.
void SkinVertices4BonesNormalsTangents(const Matrix4x4f* bones, const void* source, const void* sourceEnd,
                                       const BoneInfluence4* influences, void* output)
{
    SkinVerticesAtLevel<true, true>(bones, source, sourceEnd, influences, output);
}
