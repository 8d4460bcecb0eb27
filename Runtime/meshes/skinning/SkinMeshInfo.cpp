/*
 * Allocates, sizes and frees the skinning records and provides the job entries that consume them.
 * A record and its matrices and weights share one block, so one free ends them all, and a job
 * entry deletes its record after skinning.
 */
#include "Runtime/meshes/skinning/SkinMeshInfo.h"

#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/meshes/mesh/SharedMeshData.h"
#include "Runtime/meshes/skinning/SkinMesh.h"

#include <new>

namespace
{
constexpr size_t kSkinMeshInfoAlignment = 64;

int32_t MatrixCount(int32_t boneCount, int32_t blendShapeCount)
{
    // Counts (0, 0) still give one matrix, which can rotate an undeformed copy; (0, 3) gives none
    // and (5, 3) gives five.
    return boneCount == 0 && blendShapeCount == 0 ? 1 : boneCount;
}
} // namespace

size_t GetSkinMeshInfoSize(int32_t boneCount, int32_t blendShapeCount)
{
    return kSkinMeshInfoHeaderSize +
           sizeof(Matrix4x4f) * static_cast<size_t>(MatrixCount(boneCount, blendShapeCount)) +
           sizeof(float) * static_cast<size_t>(blendShapeCount);
}

SkinMeshInfo* CreateSkinMeshInfo(int32_t boneCount, int32_t blendShapeCount)
{
    void* block = OXLEN_MALLOC_ALIGNED(kMemTempJobAlloc, GetSkinMeshInfoSize(boneCount, blendShapeCount),
                                       kSkinMeshInfoAlignment);
    auto* info = new (block) SkinMeshInfo();
    uint8_t* tail = static_cast<uint8_t*>(block) + kSkinMeshInfoHeaderSize;
    const int32_t matrixCount = MatrixCount(boneCount, blendShapeCount);
    if (matrixCount > 0)
        info->boneMatrices = reinterpret_cast<Matrix4x4f*>(tail);
    // The weights follow the matrices directly: with two matrices they start 128 bytes into the
    // tail.
    if (blendShapeCount > 0)
        info->blendShapeWeights =
            reinterpret_cast<float*>(tail + sizeof(Matrix4x4f) * static_cast<size_t>(matrixCount));
    return info;
}

void DeleteSkinMeshInfo(SkinMeshInfo* info)
{
    if (info == nullptr)
        return;
    // A bone job may still be writing into this block, so the wait has to precede the free.
    if (!info->jobFence.IsEmpty())
        WaitForJobGroup(info->jobFence);
    if (info->sharedMeshData != nullptr)
        info->sharedMeshData->Release();
    info->~SkinMeshInfo();
    OXLEN_FREE(kMemTempJobAlloc, info);
}

void SkinMeshJob(void* userData)
{
    auto* info = static_cast<SkinMeshInfo*>(userData);
    // Read when the job runs, because the mapped address is not known when the record is prepared.
    if (info->deferredOutput != nullptr)
        info->outVertices = *info->deferredOutput;
    SkinMesh(*info);
    DeleteSkinMeshInfo(info);
}

void SkinMeshAsyncJob(void* request)
{
    // Only the record is consumed; the request stays with its renderer for reuse.
    SkinMeshJob(static_cast<SkinMeshAsyncRequest*>(request)->info);
}
