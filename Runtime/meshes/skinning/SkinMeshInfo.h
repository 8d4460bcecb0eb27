#pragma once
#include "Runtime/foundation/jobs/JobWaitHandle.h"
#include "Runtime/gfx_device/AsyncJobs.h"

#include <cstddef>
#include <cstdint>

class Matrix4x4f;
class SharedMeshData;
struct BlendShapeData;

// One deformation of a skinned mesh: blend shapes, then skinning, from the input vertices into the output.
// The skinned renderer fills it; the job skins and frees it. Influences are one record a vertex: a 32-bit
// bone index for 1 bone, BoneInfluence2 for 2 and BoneInfluence4 for 4 bones (SkinningKernels.h). Bone
// indices are not checked: the filler guarantees that they lie below the bone count.
struct SkinMeshInfo
{
    // Where the output pointer is found when the job starts (the device's mapped range); null to keep
    // outVertices.
    void* const* deferredOutput = nullptr;
    int32_t bonesPerVertex = 0;
    const void* influences = nullptr;
    int32_t boneCount = 0;
    const void* inVertices = nullptr;
    void* outVertices = nullptr;
    int32_t inStride = 0;
    int32_t outStride = 0;
    // Byte offsets inside a vertex, the same in the input and the output.
    int32_t normalOffset = 0;
    int32_t tangentOffset = 0;
    bool hasNormals = false;
    bool hasTangents = false;
    int32_t vertexCount = 0;
    // In the record's tail: 64 bytes a matrix, then 4 bytes a blend-shape weight.
    Matrix4x4f* boneMatrices = nullptr;
    float* blendShapeWeights = nullptr;
    int32_t blendShapeWeightCount = 0;
    const BlendShapeData* blendShapes = nullptr;
    // The work that fills the record (the bone matrices): waited on before the record is used or freed.
    JobWaitHandle jobFence;
    // A counted reference to the mesh data the input vertices and influences belong to.
    SharedMeshData* sharedMeshData = nullptr;
    // Skinned on the GPU from the mesh's skin buffer for the bones per vertex.
    bool gpuSkinning = false;
    VertexBuffer* skinBuffer = nullptr;
};

// The record's bytes before its tail: the record rounded up to 64 bytes, so the matrices start on a line.
constexpr size_t kSkinMeshInfoHeaderSize = (sizeof(SkinMeshInfo) + 63) / 64 * 64;

// The bytes of one record with its tail: room for the bone count of matrices (one when both counts are 0)
// and the blend-shape weights.
size_t GetSkinMeshInfoSize(int32_t boneCount, int32_t blendShapeCount);

// One allocation, 64-byte aligned: the record with its fields zeroed, then the matrices and the weights;
// each tail pointer is set only when it has entries.
SkinMeshInfo* CreateSkinMeshInfo(int32_t boneCount, int32_t blendShapeCount);
// Waits on the record's fence, releases its shared mesh data and frees it.
void DeleteSkinMeshInfo(SkinMeshInfo* info);

// The job entry (user data: the record): takes the deferred output when set, skins, deletes the record.
void SkinMeshJob(void* info);

// A deformation run through the device's asynchronous jobs: the device maps the output range into
// `mapped` before the job runs, and the record's deferred output points there. Once its handle is released
// the request may carry the next record.
class SkinMeshAsyncRequest : public AsyncJobRequest
{
public:
    explicit SkinMeshAsyncRequest(SkinMeshInfo* skin) { Carry(skin); }

    void Carry(SkinMeshInfo* skin)
    {
        info = skin;
        output = &mapped;
        mapped = AsyncJobOutput{};
        info->deferredOutput = &mapped.vertices;
    }

    AsyncJobOutput mapped;
    SkinMeshInfo* info = nullptr;
};

// The job entry for GfxDevice::ExecuteAsync (user data: a SkinMeshAsyncRequest).
void SkinMeshAsyncJob(void* request);
