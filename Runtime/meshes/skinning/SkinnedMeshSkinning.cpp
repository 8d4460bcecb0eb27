/*
 * Prepares skinning records for skinned mesh renderers and sends them to the GPU, to the device's
 * asynchronous jobs or to the physics module's cloth. PrepareSkin turns a renderer's mesh, bones
 * and weights into a record, whose matrices are computed at once or by an animation job guarded by
 * the record's fence. The SkinMesh member then either skins on the GPU and deletes the record, or
 * queues a request whose job deletes it. Cloth renderers are deformed into their own CPU buffer,
 * handed to physics, and later copied into the vertex buffer by UploadClothVertices. When bone
 * jobs are batched, the batch is flushed before any record is waited on.
 */
#include "Runtime/foundation/jobs/JobBatchSubmitter.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/AABBTransforms.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/SkinnedMeshRenderer.h"
#include "Runtime/meshes/skinning/SkinMesh.h"
#include "Runtime/meshes/skinning/SkinMeshInfo.h"
#include "Runtime/meshes/skinning/StackOrTempArray.h"
#include "Runtime/objects/modules/AnimationInterface.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/loop/PhysicsModule.h"
#include "Runtime/player/settings/PlayerSettings.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

namespace
{
// The device job array of a frame stays on the stack while it needs at most this many bytes.
constexpr size_t kStackJobArrayBytes = 1984;
// Output buffer usages: skinned by the GPU, written by the CPU, and written by the CPU on a device of
// renderer kind 0.
constexpr int32_t kGPUOutputUsage = 3;
constexpr int32_t kCPUOutputUsage = 1;
constexpr int32_t kCPUOutputUsageKindNone = 2;
constexpr int32_t kBoneJobBatchSize = 64;

// A bone-matrix job of the animation module: its data, the module and the shared mesh data whose bind
// poses it reads.
struct AnimatorBoneJob
{
    IAnimation* animation = nullptr;
    AnimatorSkinJobData data;
    SharedMeshData* meshData = nullptr;
};

void RunAnimatorBoneJob(void* userData)
{
    auto* job = static_cast<AnimatorBoneJob*>(userData);
    // The bind poses belong to the shared mesh data, so the reference is released only after the
    // matrices are computed. The job was built with placement new, hence the explicit destructor
    // before the free.
    job->animation->CalculateSkinMatrices(job->data);
    job->meshData->Release();
    job->~AnimatorBoneJob();
    OXLEN_FREE(kMemTempJobAlloc, job);
}

// A cloth's deformation job: the record is kept for the hand-over to the physics module.
void DeformRecordJob(void* info)
{
    // Unlike SkinMeshJob, this leaves the record alive; UpdateAllSkinnedMeshes deletes it after
    // the hand-over.
    SkinMesh(*static_cast<SkinMeshInfo*>(info));
}

int32_t Stride0(const Mesh& mesh)
{
    // Only stream 0 is deformed, so its stride serves as both the input and the output stride.
    return static_cast<int32_t>(mesh.GetSharedMeshData().m_VertexData.GetStream(0).stride);
}
} // namespace

bool SkinnedMeshRenderer::UseGPUSkinning() const
{
    const PlayerSettings* settings = FindPlayerSettings();
    // All conditions must hold. A renderer with cloth stays on the CPU because physics needs its
    // skinned vertices in memory.
    return m_Cloth == nullptr && m_PoseBuffer != nullptr && settings != nullptr &&
           settings->GetGPUSkinning() && GetGfxCaps().hasTransformFeedback;
}

bool SkinnedMeshRenderer::ScheduleAnimatorBoneJob(SkinMeshInfo& info, JobBatchSubmitter* batch)
{
    // Returning false makes PrepareSkin delete the record and give up on this renderer.
    IAnimation* animation = GetVantorAnimation();
    if (animation == nullptr || m_Animator == nullptr)
        return false;
    auto* job = new (OXLEN_MALLOC(kMemTempJobAlloc, sizeof(AnimatorBoneJob))) AnimatorBoneJob();
    job->animation = animation;
    // This reference keeps the bind poses alive until the job has run, even if the mesh lets go of
    // its data; RunAnimatorBoneJob releases it.
    job->meshData = m_CachedMesh->AcquireSharedMeshData();
    job->data.animator = m_Animator;
    job->data.skeletonIndices = m_SkeletonIndices.data();
    job->data.rootIndex = m_RootSkeletonIndex;
    job->data.boneCount = info.boneCount;
    job->data.bindPoses = job->meshData->m_BindPose.data();
    job->data.output = info.boneMatrices;
    // A reference into the animation module: its current value is the dependency of this job, and
    // it is overwritten below.
    JobWaitHandle& animatorFence = animation->GetAnimatorJobFence(*m_Animator);
    if (batch != nullptr)
        batch->Add(m_BoneJobFence, &RunAnimatorBoneJob, job, animatorFence);
    else
        ScheduleSingleJobAfter(m_BoneJobFence, &RunAnimatorBoneJob, job, animatorFence);
    // The animator's fence now stands for this job as well, so whatever later depends on it also
    // waits for these matrices to be written.
    animatorFence = m_BoneJobFence;
    // Makes SkinMesh and DeleteSkinMeshInfo wait before the matrices are read or their memory is
    // freed.
    info.jobFence = m_BoneJobFence;
    return true;
}

SkinMeshInfo* SkinnedMeshRenderer::PrepareSkin(uint32_t flags, JobBatchSubmitter* batch)
{
    // Cleared even when no record results, so a mesh that cannot be skinned does not stay dirty.
    m_SkinDirty = false;
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0)
        return nullptr;

    int32_t boneCount = static_cast<int32_t>(mesh->GetBindposes().size());
    int32_t blendShapeCount = 0;
    // Weights beyond the mesh's channels are ignored.
    const size_t weightLimit =
        std::min(m_BlendShapeWeights.size(), static_cast<size_t>(m_BlendShapeChannelCount));
    // Searches from the end for the last active weight, so the count covers everything up to it.
    // Weights {0, 0.5, 0} give 2: the leading zero stays, because a weight's index is its channel.
    for (size_t index = weightLimit; index > 0; --index)
        if (m_BlendShapeWeights[index - 1] > kBlendShapeWeightEpsilon)
        {
            blendShapeCount = static_cast<int32_t>(index);
            break;
        }

    bool boneSkinning = false;
    bool blendShapes = false;
    bool gpuSkinning = false;
    const bool hasSkin = !mesh->GetSharedMeshData().m_Skin.empty();
    if (boneCount > 0)
    {
        const int32_t maxBone = mesh->CalculateMaxBoneIndex();
        // The kernels do not check bone indices, so this is where the bound is enforced. With 4
        // bind poses the valid indices are 0 to 3, and a largest index of 4 is rejected.
        if (maxBone == -2 || maxBone >= boneCount)
        {
            ErrorStringObject("Bone influences do not match bones.", GetInstanceID());
            return nullptr;
        }
        if (hasSkin)
        {
            // Binding is tried only when the renderer has neither bones of its own nor an
            // animator; the test below then sees whether skeleton indices came of it.
            if (m_Bones.empty() && m_Animator == nullptr)
                BindToAnimator();
            // With no source of bone transforms the mesh is treated as unskinned rather than as an
            // error.
            if (m_Bones.empty() && m_SkeletonIndices.empty())
                boneCount = 0;
            else
            {
                boneSkinning = true;
                blendShapes = blendShapeCount > 0;
                // A single active blend shape forces the CPU path, as does a caller that does not
                // pass the flag.
                gpuSkinning =
                    (flags & kAllowGPUSkinningFlag) != 0 && blendShapeCount == 0 && UseGPUSkinning();
            }
        }
        else
            boneCount = 0;
    }
    // Here the channel count decides, not the active weights, so blendShapes may be true with a
    // count of 0. The record then has no weights, and SkinMesh takes its plain copy route.
    if (!boneSkinning)
        blendShapes = m_BlendShapeChannelCount > 0;

    m_SourceChannels = mesh->GetAvailableChannels();
    // The size of the record's tail is fixed here, so the bone and blend-shape decisions must be
    // final by now.
    SkinMeshInfo* info = CreateSkinMeshInfo(boneSkinning ? boneCount : 0, blendShapes ? blendShapeCount : 0);
    info->vertexCount = static_cast<int32_t>(mesh->GetVertexCount());
    info->gpuSkinning = gpuSkinning;

    Transform* root = GetActualRootBone();
    // Without bone skinning, a cloth with a root bone uses the record's single matrix for the
    // root's rotation and scale. Otherwise the matrix pointer is cleared, which tells SkinMesh to
    // copy positions unchanged.
    if (boneSkinning)
    {
        info->bonesPerVertex = GetBonesPerVertex();
        info->influences = mesh->GetSkinForm(info->bonesPerVertex);
        info->boneCount = boneCount;
        const Matrix4x4f rootWorldToLocal =
            root != nullptr ? root->GetWorldToLocalMatrixNoScale() : Matrix4x4f().SetIdentity();
        // The renderer's own bones take precedence and are computed immediately. Animator bones
        // are computed by a job, so the matrices may not be ready when this function returns.
        const bool matrices = !m_Bones.empty()
                                  ? CalculateSkinMatrices(rootWorldToLocal, info->boneMatrices, boneCount)
                                  : ScheduleAnimatorBoneJob(*info, batch);
        if (!matrices)
        {
            DeleteSkinMeshInfo(info);
            return nullptr;
        }
    }
    else if (m_Cloth != nullptr && root != nullptr && info->boneMatrices != nullptr)
        *info->boneMatrices = Matrix4x4f(root->GetWorldRotationScaleMatrix());
    else
        info->boneMatrices = nullptr;

    if (blendShapes)
    {
        // The weights are copied into the record, so later changes to the renderer's array do not
        // reach a job already queued.
        std::copy_n(m_BlendShapeWeights.data(), blendShapeCount, info->blendShapeWeights);
        info->blendShapeWeightCount = blendShapeCount;
        info->blendShapes = &mesh->GetBlendShapeData();
    }

    const VertexData& vertices = mesh->GetSharedMeshData().m_VertexData;
    const int32_t stride = Stride0(*mesh);
    info->inVertices =
        vertices.GetData() != nullptr ? vertices.GetData() + vertices.GetStream(0).offset : nullptr;
    info->inStride = stride;
    info->outStride = stride;
    const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(info->vertexCount);

    // The new-mesh cloth path passes this flag because it needs only the CPU copy.
    if ((flags & kNoOutputBufferFlag) == 0)
    {
        const int32_t usage = gpuSkinning                                    ? kGPUOutputUsage
                              : GetGfxDevice().rendererKind == kRendererNone ? kCPUOutputUsageKindNone
                                                                             : kCPUOutputUsage;
        EnsureOutputBuffer(usage, bytes);
    }
    if (!gpuSkinning)
    {
        const ChannelInfo& normal = vertices.GetChannel(kShaderChannelNormal);
        const ChannelInfo& tangent = vertices.GetChannel(kShaderChannelTangent);
        // The offsets are relative to a stream 0 vertex, so a normal or tangent stored in another
        // stream counts as absent and is not skinned.
        info->hasNormals = normal.dimension != 0 && normal.stream == 0;
        info->normalOffset = normal.offset;
        info->hasTangents = tangent.dimension != 0 && tangent.stream == 0;
        info->tangentOffset = tangent.offset;
        // Without this flag outVertices stays null until SkinMeshJob fetches the mapped address.
        if ((flags & kCPUOutputFlag) != 0)
        {
            // The record points into this array, so it must not be resized until the deformation
            // has finished.
            m_CPUOutput.resize(bytes);
            info->outVertices = m_CPUOutput.data();
        }
    }
    return info;
}

SkinMeshInfo* SkinnedMeshRenderer::PrepareSkinWithGPUBuffer(uint32_t flags, JobBatchSubmitter* batch)
{
    SkinMeshInfo* info = PrepareSkin(flags, batch);
    if (info != nullptr && info->gpuSkinning)
        info->skinBuffer = m_CachedMesh->GetSkinBuffer(info->bonesPerVertex);
    return info;
}

void SkinnedMeshRenderer::SkinMesh(SkinMeshInfo* info, bool lastGPU, GfxDevice& device,
                                   AsyncJobRequest** jobs, int32_t& jobCount)
{
    // Takes over the record. The pending deformation is released first, since the request object
    // reused below may still belong to it.
    ReleasePendingDeformation();
    if (info->gpuSkinning)
    {
        // The matrices are uploaded from the calling thread next, so an animation job still
        // writing them has to finish first.
        if (!info->jobFence.IsEmpty())
            WaitForJobGroup(info->jobFence);
        device.UpdateSkinPoseBuffer(m_PoseBuffer, info->boneMatrices, info->boneCount);
        const uint32_t channels = m_CachedMesh->GetSharedMeshData().m_VertexData.GetStream(0).channelMask;
        MeshBuffers buffers;
        m_CachedMesh->GetMeshBuffers(buffers, channels, nullptr, false);
        device.SkinOnGPU(buffers.streams[0], info->skinBuffer, m_PoseBuffer, m_OutputBuffer,
                         info->vertexCount, info->bonesPerVertex, channels, lastGPU);
        device.frameStats.skinnedVertices += info->vertexCount;
        ++device.frameStats.skinnedMeshes;
        // Nothing is queued on the GPU path, so the record ends here and jobCount is unchanged.
        DeleteSkinMeshInfo(info);
        return;
    }
    // The job reads the input vertices and influences through raw pointers; this reference keeps
    // them alive until DeleteSkinMeshInfo releases it.
    info->sharedMeshData = m_CachedMesh->AcquireSharedMeshData();
    // The pending deformation was released above, so the request is free to carry this record.
    if (m_DeformationRequest == nullptr)
        m_DeformationRequest = OXLEN_NEW(SkinMeshAsyncRequest, kMemGfxDevice, info);
    else
        m_DeformationRequest->Carry(info);
    SkinMeshAsyncRequest* request = m_DeformationRequest;
    request->handle = device.asyncHandles.Allocate();
    request->vertexBuffer = m_OutputBuffer;
    request->vertexOffset = 0;
    request->vertexBytes = m_OutputBuffer != nullptr ? static_cast<uint32_t>(m_OutputBuffer->size) : 0;
    m_DeformationPending = true;
    // Each call adds at most one entry, so an array with one slot a renderer is large enough. The
    // caller must pass the array to ExecuteAsync.
    jobs[jobCount++] = request;
}

bool SkinnedMeshRenderer::SkinSingle()
{
    // Flags of 0 rule out GPU skinning and ask for no CPU copy, so the result goes through an
    // asynchronous job into the output buffer. With no batch, a bone job is scheduled right away.
    SkinMeshInfo* info = PrepareSkinWithGPUBuffer(0, nullptr);
    if (info == nullptr)
        return false;
    GfxDevice& device = GetGfxDevice();
    AsyncJobRequest* jobs[1] = {};
    int32_t jobCount = 0;
    SkinMesh(info, false, device, jobs, jobCount);
    if (jobCount > 0)
        device.ExecuteAsync(&SkinMeshAsyncJob, jobs, jobCount);
    return true;
}

void SkinnedMeshRenderer::UpdateAllSkinnedMeshes(bool forRendering,
                                                 dynamic_array<SkinnedMeshRenderer*>* prepared)
{
    // The list is walked twice: once to size the arrays, once to fill them.
    IntrusiveList<SkinnedMeshRenderer>& list = GetSkinningList();
    size_t listed = 0;
    for (auto* node = list.Begin(); node != list.End(); node = node->GetNext())
        ++listed;
    StackOrTempArray<SkinnedMeshRenderer*, 0> renderers(listed);
    StackOrTempArray<SkinMeshInfo*, 0> records(listed);
    std::optional<JobBatchSubmitter> batch;
    // Without a job queue the batch stays empty and the code below runs its unbatched branches.
    if (JobQueue* queue = GetJobQueue())
        batch.emplace(*queue, 0, kBoneJobBatchSize);
    JobBatchSubmitter* batchPointer = batch ? &*batch : nullptr;

    size_t count = 0;
    SkinMeshInfo* lastGPU = nullptr;
    for (auto* node = list.Begin(); node != list.End(); node = node->GetNext())
    {
        SkinnedMeshRenderer& renderer = *node->GetOwner();
        // A rendering pass takes the renderers without cloth, the other pass those with cloth.
        if ((renderer.m_Cloth == nullptr) != forRendering)
            continue;
        SkinMeshInfo* info = renderer.PrepareSkinWithGPUBuffer(
            forRendering ? kAllowGPUSkinningFlag : kCPUOutputFlag, batchPointer);
        if (info == nullptr)
            continue;
        renderers[count] = &renderer;
        records[count] = info;
        // Remembers the last GPU record so the device can be told which dispatch ends the series.
        if (info->gpuSkinning)
            lastGPU = info;
        ++count;
    }
    // Flushed before the loops below, which can wait on the records' fences.
    if (batch)
        batch->Flush();

    if (count > 0 && forRendering)
    {
        GfxDevice& device = GetGfxDevice();
        // With 8-byte pointers the stack holds 1984 / 8 = 248 entries; larger frames use temporary
        // memory.
        StackOrTempArray<AsyncJobRequest*, kStackJobArrayBytes> jobs(count);
        int32_t jobCount = 0;
        for (size_t index = 0; index < count; ++index)
            renderers[index]->SkinMesh(records[index], records[index] == lastGPU, device, jobs.data(),
                                       jobCount);
        device.ExecuteAsync(&SkinMeshAsyncJob, jobs.data(), jobCount);
    }
    else if (count > 0)
    {
        StackOrTempArray<JobWaitHandle, 0> fences(count);
        for (size_t index = 0; index < count; ++index)
        {
            // No dependency on the bone job is given here, because the free SkinMesh function
            // waits on the record's own fence.
            if (batch)
                batch->Add(fences[index], &DeformRecordJob, records[index]);
            else
                ::SkinMesh(*records[index]);
        }
        if (batch)
            batch->Flush();
        for (size_t index = 0; index < count; ++index)
        {
            // Physics reads the deformed vertices, so each job must finish before its hand-over,
            // and the record is deleted only after that.
            WaitForJobGroup(fences[index]);
            renderers[index]->HandOverToCloth(*records[index], false);
            DeleteSkinMeshInfo(records[index]);
        }
    }
    // Holds only renderers that produced a record, in list order.
    if (prepared != nullptr)
        prepared->assign(renderers.data(), renderers.data() + count);
}

void SkinnedMeshRenderer::HandOverToCloth(const SkinMeshInfo& info, bool newMesh)
{
    IPhysics* physics = GetPhysicsModule();
    if (physics == nullptr || m_Cloth == nullptr || info.outVertices == nullptr)
        return;
    auto* output = static_cast<uint8_t*>(info.outVertices);
    // Positions, normals and tangents are interleaved in one buffer, so the three pointers share
    // one stride; a null pointer marks a missing channel.
    physics->SetClothSkinnedVertices(*m_Cloth, output, info.hasNormals ? output + info.normalOffset : nullptr,
                                     info.hasTangents ? output + info.tangentOffset : nullptr, info.outStride,
                                     info.vertexCount, newMesh);
}

void SkinnedMeshRenderer::SkinClothForNewMesh()
{
    // Runs entirely on the calling thread, apart from a possible bone job, and leaves the vertex
    // buffer alone.
    SkinMeshInfo* info = PrepareSkin(kNoOutputBufferFlag | kCPUOutputFlag, nullptr);
    if (info == nullptr)
        return;
    ::SkinMesh(*info);
    HandOverToCloth(*info, true);
    DeleteSkinMeshInfo(info);
}

void SkinnedMeshRenderer::UploadClothVertices(SkinnedMeshRenderer* const* renderers, size_t count)
{
    IPhysics* physics = GetPhysicsModule();
    GfxDevice& device = GetGfxDevice();
    for (size_t index = 0; index < count; ++index)
    {
        SkinnedMeshRenderer& renderer = *renderers[index];
        if (renderer.m_CPUOutput.empty() || renderer.m_OutputBuffer == nullptr)
            continue;
        // The smaller size is used, so neither the CPU array nor the vertex buffer is overrun if
        // they differ.
        const size_t bytes = std::min(renderer.m_CPUOutput.size(), renderer.m_OutputBuffer->size);
        // If mapping fails, the upload is skipped but the bounds are still updated.
        if (void* mapped = device.BeginVertexBufferWrite(renderer.m_OutputBuffer, 0, bytes))
        {
            std::memcpy(mapped, renderer.m_CPUOutput.data(), bytes);
            device.EndVertexBufferWrite(renderer.m_OutputBuffer, bytes);
        }
        Transform* root = renderer.GetActualRootBone();
        if (physics == nullptr || renderer.m_Cloth == nullptr || root == nullptr)
            continue;
        // Physics reports world bounds while the renderer stores its box relative to the root
        // bone. The box is current after this, so its dirty flag is cleared.
        TransformAABB(physics->GetClothWorldBounds(*renderer.m_Cloth), root->GetWorldToLocalMatrix(),
                      renderer.m_AABB);
        renderer.m_DirtyAABB = false;
        renderer.SetBoundsDirty();
    }
}
