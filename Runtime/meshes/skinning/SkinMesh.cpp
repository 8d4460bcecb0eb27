/*
 * Deforms a mesh's vertices on the CPU as a SkinMeshInfo record describes, taking one of three
 * routes. Without weights and bones the vertices are copied and their positions optionally
 * rotated; with bones alone the kernels read the record's input directly; with blend shapes a
 * temporary buffer in the input's layout stands between the two steps. Skin picks the kernel table
 * from the bones per vertex, and SkinWithKernel either runs the kernel straight over the buffers
 * or gathers and scatters small blocks. The record's fence must have completed before its matrices
 * are read, so SkinMesh waits on it before anything else.
 */
#include "Runtime/meshes/skinning/SkinMesh.h"

#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/SkinningKernels.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/meshes/skinning/SkinMeshInfo.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr size_t kPositionBytes = 12;
constexpr size_t kNormalBytes = 12;
constexpr size_t kTangentBytes = 16;
// Vertices gathered into packed form at a time when the record's layout is not the kernels' own.
constexpr size_t kGatherVertices = 64;

template <typename Influence>
using SkinKernel = void (*)(const Matrix4x4f*, const void*, const void*, const Influence*, void*);

// The kernels of one influence form: positions; positions and normals; positions, normals and tangents.
template <typename Influence> struct SkinKernels
{
    // Indexed by the form that Skin computes: 0, 1 or 2. The same number is the last channel the
    // gather loops visit, so the order here and there must agree.
    SkinKernel<Influence> forms[3];
};

constexpr SkinKernels<uint32_t> kOneBone = {
    {&SkinVertices1Bone, &SkinVertices1BoneNormals, &SkinVertices1BoneNormalsTangents}};
constexpr SkinKernels<BoneInfluence2> kTwoBones = {
    {&SkinVertices2Bones, &SkinVertices2BonesNormals, &SkinVertices2BonesNormalsTangents}};
constexpr SkinKernels<BoneInfluence4> kFourBones = {
    {&SkinVertices4Bones, &SkinVertices4BonesNormals, &SkinVertices4BonesNormalsTangents}};

// Copies the first bytes of every vertex (the smaller stride), whole blocks when the strides agree.
void CopyVertices(const uint8_t* input, size_t inStride, uint8_t* output, size_t outStride, size_t count)
{
    if (inStride == outStride)
    {
        std::memcpy(output, input, count * inStride);
        return;
    }
    // With an input stride of 40 and an output stride of 32, the last 8 bytes of each vertex are
    // dropped; the other way round, the last 8 bytes of each output vertex are left as they were.
    const size_t bytes = std::min(inStride, outStride);
    for (size_t vertex = 0; vertex < count; ++vertex)
        std::memcpy(output + vertex * outStride, input + vertex * inStride, bytes);
}

// Skins the input with one kernel form. Vertices laid out as the kernel's packed form (position, then the
// normal at 12, then the tangent at 24, nothing else) are skinned in place; any other layout is gathered into
// packed form a block at a time and the results are put back over a copy of the input vertex.
template <typename Influence>
void SkinWithKernel(const SkinKernels<Influence>& kernels, int32_t form, const SkinMeshInfo& info,
                    const uint8_t* input)
{
    // Gives 12, 24 or 40 bytes for forms 0, 1 and 2.
    const size_t packedStride =
        kPositionBytes + (form >= 1 ? kNormalBytes : 0) + (form == 2 ? kTangentBytes : 0);
    const size_t inStride = static_cast<size_t>(info.inStride);
    const size_t outStride = static_cast<size_t>(info.outStride);
    const size_t count = static_cast<size_t>(info.vertexCount);
    const auto* influences = static_cast<const Influence*>(info.influences);
    auto* output = static_cast<uint8_t*>(info.outVertices);
    const SkinKernel<Influence> kernel = kernels.forms[form];
    // Offsets are compared only for channels the form uses, so a mesh without normals still
    // qualifies whatever its normalOffset holds. Any extra attribute in the vertex makes a stride
    // differ and sends it through the gather path.
    const bool packed =
        inStride == packedStride && outStride == packedStride &&
        (form < 1 || info.normalOffset == static_cast<int32_t>(kPositionBytes)) &&
        (form < 2 || info.tangentOffset == static_cast<int32_t>(kPositionBytes + kNormalBytes));
    if (packed)
    {
        // The kernel takes the end of its input rather than a vertex count.
        kernel(info.boneMatrices, input, input + count * inStride, influences, output);
        return;
    }

    // Must come before the loop: it carries over the attributes no kernel touches, and the scatter
    // step then overwrites just the skinned channels. Done afterwards, it would put the undeformed
    // values back.
    CopyVertices(input, inStride, output, outStride, count);
    const size_t offsets[3] = {0, static_cast<size_t>(info.normalOffset),
                               static_cast<size_t>(info.tangentOffset)};
    const size_t sizes[3] = {kPositionBytes, kNormalBytes, kTangentBytes};
    // Sized for the largest form, 64 * 40 = 2560 bytes each; smaller forms fill only the front.
    alignas(16) uint8_t source[kGatherVertices * (kPositionBytes + kNormalBytes + kTangentBytes)];
    alignas(16) uint8_t skinned[sizeof(source)];
    for (size_t first = 0; first < count; first += kGatherVertices)
    {
        // The last block may be short: 100 vertices run as 64 and then 36.
        const size_t block = std::min(kGatherVertices, count - first);
        for (size_t vertex = 0; vertex < block; ++vertex)
        {
            // In form 1, for example, vertex 2 starts at byte 48 and its normal lands at byte 60.
            size_t at = vertex * packedStride;
            for (int32_t channel = 0; channel <= form; ++channel)
            {
                std::memcpy(source + at, input + (first + vertex) * inStride + offsets[channel],
                            sizes[channel]);
                at += sizes[channel];
            }
        }
        // Influences are one record a vertex and are not gathered, so their pointer advances with
        // the block while the two scratch buffers start again from the front.
        kernel(info.boneMatrices, source, source + block * packedStride, influences + first, skinned);
        for (size_t vertex = 0; vertex < block; ++vertex)
        {
            size_t at = vertex * packedStride;
            for (int32_t channel = 0; channel <= form; ++channel)
            {
                // The input's channel offsets are used for the output too, so the output stride
                // has to cover the channels being skinned.
                std::memcpy(output + (first + vertex) * outStride + offsets[channel], skinned + at,
                            sizes[channel]);
                at += sizes[channel];
            }
        }
    }
}

void Skin(const SkinMeshInfo& info, const uint8_t* input)
{
    // Returns before any copy, so the output keeps what it held.
    if (info.influences == nullptr || info.boneMatrices == nullptr)
        return;
    // Tangents are skinned only with normals; tangents alone leave positions only.
    const int32_t form = !info.hasNormals ? 0 : (info.hasTangents ? 2 : 1);
    switch (info.bonesPerVertex)
    {
    case 1:
        SkinWithKernel(kOneBone, form, info, input);
        break;
    case 2:
        SkinWithKernel(kTwoBones, form, info, input);
        break;
    case 4:
        SkinWithKernel(kFourBones, form, info, input);
        break;
    // Any other bone count writes nothing to the output.
    default:
        break;
    }
}

// Each output position becomes the 3x3 part of the matrix times the input position.
void RotatePositions(const SkinMeshInfo& info)
{
    // Only the first matrix is read, and the caller has checked that the pointer is set.
    const Matrix4x4f& matrix = *info.boneMatrices;
    const auto* input = static_cast<const uint8_t*>(info.inVertices);
    auto* output = static_cast<uint8_t*>(info.outVertices);
    for (int32_t vertex = 0; vertex < info.vertexCount; ++vertex)
    {
        Vector3f position;
        // Copying through a local avoids assuming that the vertex bytes are aligned for Vector3f.
        std::memcpy(&position, input + static_cast<size_t>(vertex) * static_cast<size_t>(info.inStride),
                    sizeof(position));
        position = matrix.MultiplyVector3(position);
        std::memcpy(output + static_cast<size_t>(vertex) * static_cast<size_t>(info.outStride), &position,
                    sizeof(position));
    }
}
} // namespace

void SkinMesh(SkinMeshInfo& info)
{
    // The job behind the fence may still be writing the bone matrices. The wait precedes the early
    // return below, so the work is finished on every way out.
    if (!info.jobFence.IsEmpty())
        WaitForJobGroup(info.jobFence);
    if (info.outVertices == nullptr || info.vertexCount <= 0)
        return;
    const bool blendShapes = info.blendShapeWeightCount > 0;
    const bool bones = info.boneCount > 0;
    const auto* input = static_cast<const uint8_t*>(info.inVertices);
    const size_t inStride = static_cast<size_t>(info.inStride);
    const size_t count = static_cast<size_t>(info.vertexCount);
    if (!blendShapes && !bones)
    {
        // The copy goes first because it writes whole vertices; after the rotation it would undo
        // the new positions.
        CopyVertices(input, inStride, static_cast<uint8_t*>(info.outVertices),
                     static_cast<size_t>(info.outStride), count);
        if (info.boneMatrices != nullptr)
            RotatePositions(info);
        return;
    }
    if (!blendShapes)
    {
        Skin(info, input);
        return;
    }
    // The buffer keeps the input's stride, so Skin can read it with the same offsets as the
    // original vertices. It lives only for this call and is freed once the output is written.
    auto* blended = static_cast<uint8_t*>(OXLEN_MALLOC_ALIGNED(kMemTempAlloc, count * inStride, 16));
    ApplyBlendShapes(info, blended);
    if (bones)
        Skin(info, blended);
    else
        CopyVertices(blended, inStride, static_cast<uint8_t*>(info.outVertices),
                     static_cast<size_t>(info.outStride), count);
    OXLEN_FREE(kMemTempAlloc, blended);
}
