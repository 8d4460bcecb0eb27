#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/containers/IntrusiveList.h"
#include "Runtime/foundation/jobs/JobWaitHandle.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/meshes/mesh/MeshUsers.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/rendering/renderer/Renderer.h"

#include <cstddef>
#include <cstdint>

class AsyncJobRequest;
class GfxDevice;
class GPUSkinPoseBuffer;
class JobBatchSubmitter;
class Matrix4x4f;
class Mesh;
class PhysicsCloth;
class SkinMeshAsyncRequest;
class Transform;
class VertexBuffer;
struct SkinMeshInfo;

// Draws a mesh whose vertices are deformed every frame by bones (explicit transforms or an animator's
// skeleton) and blend shapes (class 137, renderer type 2). While it is visible, enabled and active it is in
// the process-wide skinning list that UpdateAllSkinnedMeshes deforms once a frame, on the CPU in device jobs
// or on the GPU; its draw replaces the mesh's stream 0 by the deformed output buffer.
//
// Stored form (version 2), after the renderer's: "m_Quality", "m_UpdateWhenOffscreen" (align), "m_Mesh",
// "m_Bones" (align), "m_BlendShapeWeights", "m_RootBone", "m_AABB", "m_DirtyAABB" (align).
class SkinnedMeshRenderer final : public Renderer
{
    OXLEN_CLASS(SkinnedMeshRenderer, Renderer)

public:
    // PrepareSkin flags.
    static constexpr uint32_t kNoOutputBufferFlag = 1;
    static constexpr uint32_t kCPUOutputFlag = 2;
    static constexpr uint32_t kAllowGPUSkinningFlag = 8;
    // A blend-shape channel is active above this weight.
    static constexpr float kBlendShapeWeightEpsilon = 0.0001f;

    SkinnedMeshRenderer(MemoryLabel label, ObjectCreationMode mode);
    // Waits for a pending bone job and deformation job first.
    ~SkinnedMeshRenderer() override;

    void CleanupBeforeDestroy() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    OXLEN_DECLARE_TRANSFER
    void Deactivate(DeactivateOperation operation) override;
    const TransformInfo& UpdateTransformInfo() override;
    void UpdateSceneRegistration() override;
    void Render(int32_t subsetIndex, const VertexInputMap& channels) override;

    void OnBecameVisible();
    void OnBecameInvisible();
    // The mesh is being destroyed: the renderer forgets it and its channel count.
    void ForgetDeletedMesh();

    // The mesh of "m_Mesh"; none when it does not resolve.
    Mesh* GetMesh() const;
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    void SetSharedMesh(Mesh* mesh);
    void SetBones(const int32_t* transformIDs, size_t count);
    const dynamic_array<PPtr<Transform>>& GetBones() const { return m_Bones; }
    void SetRootBone(int32_t transformID) { m_RootBone.SetInstanceID(transformID); }
    void SetQuality(int32_t quality) { m_Quality = quality; }
    void SetUpdateWhenOffscreen(bool update) { m_UpdateWhenOffscreen = update; }
    const AABB& GetLocalBounds() const { return m_AABB; }
    bool IsBoundsCacheDirty() const { return m_DirtyAABB; }
    // Resolves "m_Mesh"; a new mesh marks the bounds dirty and moves the renderer into its user list (a
    // cloth is skinned for it at once). Always takes the channel count again and drops the animator binding.
    void UpdateCachedMesh();
    // The transform of "m_RootBone" when it resolves, else the render transform.
    Transform* GetActualRootBone() const;
    // Bones per vertex in use: m_Quality, or the current quality level's value when 0.
    int32_t GetBonesPerVertex() const;

    float GetBlendShapeWeight(uint32_t index) const;
    void SetBlendShapeWeight(uint32_t index, float weight);

    // Binds the mesh's bone name hashes to the skeleton of the first animator at or above the game object.
    void BindToAnimator();
    void ClearAnimatorBinding();
    // The bound animator is being destroyed (its listeners go with it): the binding is dropped without
    // removing the listener.
    void ForgetDestroyedAnimator();
    bool HasAnimatorBinding() const { return m_Animator != nullptr; }

    // The world matrices of the first n bones; false when none resolves, n is 0 or beyond the bones, or
    // the animator binding fails.
    bool CalculateBoneWorldMatrices(Matrix4x4f* matrices, int32_t count);
    // Root world-to-local x bone world matrix x bind pose, for the first n bones.
    bool CalculateSkinMatrices(const Matrix4x4f& rootWorldToLocal, Matrix4x4f* matrices, int32_t count);
    // The union of the per-bone boxes through the bone matrices; false without mesh, with a bone index not
    // below n or fewer cached boxes than n.
    bool CalculateBoundsFromBones(const Matrix4x4f* matrices, int32_t count, MinMaxAABB& bounds);

    // In the skinning list exactly while visible, enabled and active.
    void UpdateSkinnedListMembership(bool active);
    bool IsInSkinningList() const { return m_SkinningNode.IsLinked(); }
    bool IsSkinDirty() const { return m_SkinDirty; }

    // The per-frame step (SkinnedMeshSkinning.cpp): the renderers of the skinning list without a cloth
    // (for rendering) or with one (the physics step), prepared, their bone jobs submitted and deformed; the
    // prepared renderers are put into `prepared` when given.
    static void UpdateAllSkinnedMeshes(bool forRendering, dynamic_array<SkinnedMeshRenderer*>* prepared);
    // One deformation record of the renderer (flags above), or none.
    SkinMeshInfo* PrepareSkin(uint32_t flags, JobBatchSubmitter* batch);
    SkinMeshInfo* PrepareSkinWithGPUBuffer(uint32_t flags, JobBatchSubmitter* batch);
    // Runs the record on the GPU or appends its CPU device job to `jobs`.
    void SkinMesh(SkinMeshInfo* info, bool lastGPU, GfxDevice& device, AsyncJobRequest** jobs,
                  int32_t& jobCount);
    // Deforms the renderer on its own (never on the GPU); whether a record was made.
    bool SkinSingle();
    bool UseGPUSkinning() const;
    // After the cloth simulation: each renderer's CPU output into its output buffer, its bounds from the
    // cloth.
    static void UploadClothVertices(SkinnedMeshRenderer* const* renderers, size_t count);

    void SetCloth(PhysicsCloth* cloth) { m_Cloth = cloth; }
    PhysicsCloth* GetCloth() const { return m_Cloth; }
    VertexBuffer* GetOutputBuffer() const { return m_OutputBuffer; }
    bool HasPendingDeformation() const { return m_DeformationPending; }
    const JobWaitHandle& GetBoneJobFence() const { return m_BoneJobFence; }

    // Waits for a pending bone-matrix job.
    void WaitForBoneJob();
    // Waits for a pending deformation job and ends its buffer write.
    void ReleasePendingDeformation();

private:
    // The skinned part of UpdateTransformInfo (SkinnedMeshBounds.cpp).
    void UpdateSkinnedBounds(bool skinned, const Vector3f& position, const Quaternionf& rotation);
    // Makes or re-specifies the output buffer for the usage and byte size.
    void EnsureOutputBuffer(int32_t usage, size_t bytes);
    void DeleteOutputBuffer();
    // Schedules the animator's bone-matrix job into the record's matrices.
    bool ScheduleAnimatorBoneJob(SkinMeshInfo& info, JobBatchSubmitter* batch);
    // Gives the cloth the record's deformed vertices.
    void HandOverToCloth(const SkinMeshInfo& info, bool newMesh);
    // Prepares, deforms and hands over at once after the mesh changed.
    void SkinClothForNewMesh();

    int32_t m_Quality = 0;
    bool m_UpdateWhenOffscreen = false;
    PPtr<Mesh> m_Mesh;
    dynamic_array<PPtr<Transform>> m_Bones;
    dynamic_array<float> m_BlendShapeWeights;
    PPtr<Transform> m_RootBone;
    AABB m_AABB;
    bool m_DirtyAABB = true;

    Mesh* m_CachedMesh = nullptr;
    int32_t m_BlendShapeChannelCount = 0;
    bool m_Visible = false;
    bool m_SkinDirty = false;
    Component* m_Animator = nullptr;
    dynamic_array<uint16_t> m_SkeletonIndices;
    uint16_t m_RootSkeletonIndex = 0;
    JobWaitHandle m_BoneJobFence;
    // The device request of the CPU deformation, made on first use and carrying each frame's record; its
    // handle is in use while the deformation is pending.
    SkinMeshAsyncRequest* m_DeformationRequest = nullptr;
    bool m_DeformationPending = false;
    VertexBuffer* m_OutputBuffer = nullptr;
    dynamic_array<uint8_t> m_CPUOutput;
    uint32_t m_SourceChannels = 0;
    PhysicsCloth* m_Cloth = nullptr;
    GPUSkinPoseBuffer* m_PoseBuffer = nullptr;
    MeshObjectUser m_MeshNode;
    IntrusiveListNode<SkinnedMeshRenderer> m_SkinningNode;
};

// The process-wide skinning list.
IntrusiveList<SkinnedMeshRenderer>& GetSkinningList();

// Registers class 137 (the renderer base first when missing) with its message handlers, field renamings and,
// with an animation module, its blend-shape animation binding.
void RegisterSkinnedMeshRendererClass();
