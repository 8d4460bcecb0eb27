/*
 * Keeps a deformed mesh's renderer consistent: its mesh, bones, blend weights, animator binding,
 * skinning-list entry and device buffers. Loading and SetSharedMesh run UpdateCachedMesh;
 * visibility, activation and enabling decide list membership; Render deforms on demand and draws
 * from the output buffer. Bone matrices come from explicit transforms or, when none are set, from
 * an animator bound on first need. Jobs may still be using the mesh, the skeleton indices or the
 * output buffer, so changes to these are preceded by WaitForBoneJob or ReleasePendingDeformation.
 */
#include "Runtime/meshes/renderers/SkinnedMeshRenderer.h"

#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/drawing/MeshDrawing.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/BlendshapePropertyBinding.h"
#include "Runtime/meshes/skinning/SkinMeshInfo.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/FieldRenaming.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/modules/AnimationInterface.h"
#include "Runtime/objects/queries/SceneQueries.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/services/PropertyBlockServices.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

namespace
{
constexpr int32_t kSkinnedMeshRendererVersion = 2;
constexpr uint32_t kQualityMetaFlags = 0x800;
constexpr uint32_t kBonesMetaFlags = 1;
// The animator's event that its binding data went away.
constexpr int32_t kAnimatorBindingLostEvent = 3;
// Bones per vertex without quality settings: the mesh's full four-bone form.
constexpr int32_t kDefaultBonesPerVertex = 4;

void OnVisible(Component* component, int32_t, MessageData&)
{
    static_cast<SkinnedMeshRenderer*>(component)->OnBecameVisible();
}

void OnInvisible(Component* component, int32_t, MessageData&)
{
    static_cast<SkinnedMeshRenderer*>(component)->OnBecameInvisible();
}

void OnSkinnedMeshDeleted(Component* component, int32_t, MessageData&)
{
    static_cast<SkinnedMeshRenderer*>(component)->ForgetDeletedMesh();
}

void OnSkinnedMeshModified(Component*, int32_t, MessageData&) {}

// The user data is the renderer that BindToAnimator registered. After a lost binding the listener
// is still removed from the animator; after destruction the animator must not be touched, so only
// the renderer's side is dropped.
void OnAnimatorEvent(void* userData, Object*, int32_t eventCode)
{
    auto* renderer = static_cast<SkinnedMeshRenderer*>(userData);
    if (eventCode == kAnimatorBindingLostEvent)
        renderer->ClearAnimatorBinding();
    else if (eventCode == kEventObjectDestroyed)
        renderer->ForgetDestroyedAnimator();
}

void InitializeSkinnedMeshRendererClass()
{
    using Renderer = SkinnedMeshRenderer;
    RegisterMessageCallback(Renderer::kClassID, Messages::OnBecameVisible, &OnVisible, kMessageParameterNone);
    RegisterMessageCallback(Renderer::kClassID, Messages::OnBecameInvisible, &OnInvisible,
                            kMessageParameterNone);
    RegisterMessageCallback(Renderer::kClassID, Messages::OnDidModifyMeshDelete, &OnSkinnedMeshDeleted,
                            ClassID::Mesh);
    RegisterMessageCallback(Renderer::kClassID, Messages::OnDidModifyMesh, &OnSkinnedMeshModified,
                            kMessageParameterNone);
    DeclareFieldRenaming(Renderer::kClassName, "m_LodMesh", "m_Mesh");
    DeclareFieldRenaming(Renderer::kClassName, "m_Animation", "m_DisableAnimationWhenOffscreen");
    RegisterBlendShapeAnimationBinding();
}

void CleanupSkinnedMeshRendererClass()
{
    FreeBlendShapeAnimationBinding();
}

bool IsActive(const Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}
} // namespace

IntrusiveList<SkinnedMeshRenderer>& GetSkinningList()
{
    static IntrusiveList<SkinnedMeshRenderer> list;
    return list;
}

SkinnedMeshRenderer::SkinnedMeshRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kRendererSkinnedMesh, label, mode), m_Bones(kMemDynamicArray), m_BlendShapeWeights(label),
      m_SkeletonIndices(kMemDynamicArray), m_CPUOutput(label), m_MeshNode(this), m_SkinningNode(this)
{
}

SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    // Both jobs are finished before any member goes away. The pending handle is reached through
    // m_DeformationRequest, so the request is released last.
    WaitForBoneJob();
    ReleasePendingDeformation();
    if (m_DeformationRequest != nullptr)
        m_DeformationRequest->Release();
}

void SkinnedMeshRenderer::CleanupBeforeDestroy()
{
    // Out of both lists first, so that neither the mesh nor the per-frame skinning can reach a
    // renderer whose resources are being taken apart below.
    m_MeshNode.Unlink();
    m_SkinningNode.Unlink();
    ClearAnimatorBinding();
    ReleasePendingDeformation();
    if (IsGfxDeviceCreated())
    {
        if (m_PoseBuffer != nullptr)
            GetGfxDevice().DeleteGPUSkinPoseBuffer(m_PoseBuffer);
        m_PoseBuffer = nullptr;
    }
    DeleteOutputBuffer();
    Super::CleanupBeforeDestroy();
}

void SkinnedMeshRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_PoseBuffer == nullptr && IsGfxDeviceCreated())
        m_PoseBuffer = GetGfxDevice().CreateGPUSkinPoseBuffer();
    Super::AwakeFromLoad(mode);
    UpdateCachedMesh();
    UpdateSkinnedListMembership(IsActive(*this));
    SetTransformDirty();
}

void SkinnedMeshRenderer::Reset()
{
    Super::Reset();
    m_AABB = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    m_Quality = 0;
    m_UpdateWhenOffscreen = false;
}

template <typename TransferFunction> void SkinnedMeshRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // One body serves every transfer function, so the order of the fields and Align calls is the
    // stored layout for reading and writing alike.
    transfer.SetVersion(kSkinnedMeshRendererVersion);
    transfer.Transfer(m_Quality, "m_Quality", kQualityMetaFlags);
    transfer.Transfer(m_UpdateWhenOffscreen, "m_UpdateWhenOffscreen", kQualityMetaFlags);
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Bones, "m_Bones", kBonesMetaFlags);
    transfer.Align();
    transfer.Transfer(m_BlendShapeWeights, "m_BlendShapeWeights");
    transfer.Transfer(m_RootBone, "m_RootBone");
    transfer.Transfer(m_AABB, "m_AABB");
    transfer.Transfer(m_DirtyAABB, "m_DirtyAABB", kBonesMetaFlags);
    transfer.Align();
}

OXLEN_DEFINE_TRANSFER(SkinnedMeshRenderer)

void SkinnedMeshRenderer::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    // Passes false outright instead of asking IsActive, so the renderer leaves the list whatever
    // the game object reports at this moment.
    UpdateSkinnedListMembership(false);
    ClearAnimatorBinding();
}

void SkinnedMeshRenderer::UpdateSceneRegistration()
{
    const bool active = IsActive(*this);
    // Bounds that follow bones or a root bone can change while the game object itself stands
    // still, so such a renderer queues an update and marks its transform dirty before the base
    // step.
    if (IsEnabled() && active && (m_UpdateWhenOffscreen || m_RootBone.GetInstanceID() != 0))
    {
        QueueSceneUpdate(true);
        SetTransformDirty();
    }
    UpdateSkinnedListMembership(active);
    Super::UpdateSceneRegistration();
}

void SkinnedMeshRenderer::OnBecameVisible()
{
    m_Visible = true;
    if (m_UpdateWhenOffscreen || m_RootBone.GetInstanceID() != 0)
        SetTransformDirty();
    UpdateSkinnedListMembership(IsActive(*this));
    // The output buffer may hold a pose from before the renderer was hidden; the flag makes Render
    // skin again before it draws.
    m_SkinDirty = true;
}

void SkinnedMeshRenderer::OnBecameInvisible()
{
    m_Visible = false;
    UpdateSkinnedListMembership(IsActive(*this));
}

void SkinnedMeshRenderer::ForgetDeletedMesh()
{
    // Jobs may still read the mesh's data, so both are finished before the pointer is dropped.
    WaitForBoneJob();
    ReleasePendingDeformation();
    m_CachedMesh = nullptr;
    // With a count of 0 GetBlendShapeWeight returns 0 and SetBlendShapeWeight refuses the write,
    // whatever the index; the stored weights themselves stay.
    m_BlendShapeChannelCount = 0;
}

void SkinnedMeshRenderer::UpdateSkinnedListMembership(bool active)
{
    if (m_Visible && IsEnabled() && active)
    {
        // An already linked node is left where it is, so repeated calls neither insert it twice
        // nor change its place.
        if (!m_SkinningNode.IsLinked())
            GetSkinningList().PushBack(m_SkinningNode);
    }
    else
        m_SkinningNode.Unlink();
}

Mesh* SkinnedMeshRenderer::GetMesh() const
{
    return DereferencePPtr<Mesh>(m_Mesh.GetInstanceID());
}

void SkinnedMeshRenderer::SetSharedMesh(Mesh* mesh)
{
    m_Mesh.SetInstanceID(mesh != nullptr ? mesh->GetInstanceID() : 0);
    UpdateCachedMesh();
}

void SkinnedMeshRenderer::SetBones(const int32_t* transformIDs, size_t count)
{
    WaitForBoneJob();
    m_Bones.resize(count);
    for (size_t index = 0; index < count; ++index)
        m_Bones[index].SetInstanceID(transformIDs[index]);
    // CalculateBoneWorldMatrices turns to the animator only while m_Bones is empty, so explicit
    // bones make the binding useless; an empty list leaves it in place.
    if (count != 0)
        ClearAnimatorBinding();
}

void SkinnedMeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = GetMesh();
    if (mesh != m_CachedMesh)
    {
        // Jobs started for the old mesh end before the pointer changes; the cloth follows once the
        // new mesh is in place.
        WaitForBoneJob();
        ReleasePendingDeformation();
        m_CachedMesh = mesh;
        SetBoundsDirty();
        m_DirtyAABB = true;
        m_MeshNode.Unlink();
        if (mesh != nullptr)
            mesh->AddObjectUser(m_MeshNode);
        if (m_Cloth != nullptr)
            SkinClothForNewMesh();
    }
    // Counted even when the mesh is the same object, since its channels may have changed in
    // between.
    m_BlendShapeChannelCount =
        m_CachedMesh != nullptr ? static_cast<int32_t>(m_CachedMesh->GetBlendShapeData().channels.size()) : 0;
    // The skeleton indices were looked up from the mesh's bone name hashes, so they are dropped
    // here; CalculateBoneWorldMatrices binds again when it needs them.
    ClearAnimatorBinding();
}

Transform* SkinnedMeshRenderer::GetActualRootBone() const
{
    if (Transform* root = m_RootBone)
        return root;
    return GetRenderTransform();
}

int32_t SkinnedMeshRenderer::GetBonesPerVertex() const
{
    if (m_Quality != 0)
        return m_Quality;
    const QualitySettings* quality = FindQualitySettings();
    return quality != nullptr ? quality->GetCurrent().blendWeights : kDefaultBonesPerVertex;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(uint32_t index) const
{
    // The weight array and the channel count may differ, and an index must lie inside both. With 2
    // stored weights and 5 channels, index 4 returns 0; with 5 weights and 3 channels, index 3
    // returns 0 although a weight is stored.
    const size_t limit = std::min(m_BlendShapeWeights.size(), static_cast<size_t>(m_BlendShapeChannelCount));
    return index < limit ? m_BlendShapeWeights[index] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(uint32_t index, float weight)
{
    if (index >= static_cast<uint32_t>(m_BlendShapeChannelCount))
    {
        ErrorStringObject(Format("Array index (%d) is out of bounds (size=%d)", static_cast<int32_t>(index),
                                 static_cast<int32_t>(m_BlendShapeWeights.size()))
                              .c_str(),
                          GetInstanceID());
        return;
    }
    // The array grows on the first write that finds it too short, filled with 0: for 5 channels
    // and no weights, setting index 2 leaves 0 at the other four.
    if (m_BlendShapeWeights.size() < static_cast<size_t>(m_BlendShapeChannelCount))
        m_BlendShapeWeights.resize(static_cast<size_t>(m_BlendShapeChannelCount), 0.0f);
    m_BlendShapeWeights[index] = weight;
}

void SkinnedMeshRenderer::BindToAnimator()
{
    ClearAnimatorBinding();
    if (m_CachedMesh == nullptr)
        return;
    const dynamic_array<uint32_t>& hashes = m_CachedMesh->GetBoneNameHashes();
    // Hash i has to name the bone of bind pose i, because the indices found from the hashes are
    // later used by bone number.
    if (hashes.size() != m_CachedMesh->GetBindposes().size())
    {
        ErrorStringObject("Bones do not match bindpose.", m_CachedMesh->GetInstanceID());
        return;
    }
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    Component* animator = FindComponentInParents(*gameObject, ClassID::Animator);
    IAnimation* animation = GetVantorAnimation();
    if (animator == nullptr || animation == nullptr)
        return;
    m_Animator = animator;
    WaitForBoneJob();

    uint16_t rootIndex = 0;
    if (animator->GetGameObject() != gameObject)
    {
        uint32_t rootHash = m_CachedMesh->GetRootBoneNameHash();
        Transform* own = gameObject->GetTransformComponent();
        Transform* animatorTransform = animator->GetGameObject()->GetTransformComponent();
        // Reached only when the animator sits on another game object; on the same one the root
        // index stays 0. A mesh without a root name hash falls back to the CRC32 of this
        // transform's path relative to the animator's, so one lookup serves both cases.
        if (rootHash == 0 && own != nullptr)
        {
            const EngineString path = own->CalculateTransformPath(animatorTransform);
            rootHash = CRC32Done(CRC32Update(CRC32Begin(), path.data(), path.size()));
        }
        if (rootHash == 0 || !animation->GetSkeletonIndices(*animator, &rootHash, 1, &rootIndex))
            return;
    }
    m_RootSkeletonIndex = rootIndex;
    m_SkeletonIndices.resize(hashes.size());
    // An empty array is the sign of a failed lookup: CalculateBoneWorldMatrices then returns
    // false.
    if (!animation->GetSkeletonIndices(*animator, hashes.data(), hashes.size(), m_SkeletonIndices.data()))
        m_SkeletonIndices.clear();
    animator->AddEvent(&OnAnimatorEvent, this);
}

void SkinnedMeshRenderer::ClearAnimatorBinding()
{
    if (m_Animator != nullptr)
        m_Animator->RemoveEvent(&OnAnimatorEvent, this);
    ForgetDestroyedAnimator();
}

void SkinnedMeshRenderer::ForgetDestroyedAnimator()
{
    // AnimatorSkinJobData carries a raw pointer into m_SkeletonIndices, so a running job must end
    // before the storage is freed.
    WaitForBoneJob();
    m_SkeletonIndices.clear();
    m_SkeletonIndices.shrink_to_fit();
    m_RootSkeletonIndex = 0;
    m_Animator = nullptr;
}

// Chooses between two sources: the animator's skeleton when m_Bones is empty and the mesh has bind
// poses, else the listed transforms. The output must have room for count matrices.
bool SkinnedMeshRenderer::CalculateBoneWorldMatrices(Matrix4x4f* matrices, int32_t count)
{
    if (m_Bones.empty() && m_CachedMesh != nullptr && !m_CachedMesh->GetBindposes().empty())
    {
        if (m_Animator == nullptr)
            BindToAnimator();
        IAnimation* animation = GetVantorAnimation();
        if (m_Animator == nullptr || animation == nullptr || m_SkeletonIndices.empty() ||
            count > static_cast<int32_t>(m_SkeletonIndices.size()))
            return false;
        WaitForBoneJob();
        // The animator's own jobs must have finished the pose before the matrices are calculated
        // from it.
        WaitForJobGroup(animation->GetAnimatorJobFence(*m_Animator));
        AnimatorSkinJobData data;
        data.animator = m_Animator;
        data.skeletonIndices = m_SkeletonIndices.data();
        data.rootIndex = m_RootSkeletonIndex;
        data.boneCount = count;
        data.output = matrices;
        animation->CalculateSkinMatrices(data);
        return true;
    }
    if (count <= 0 || static_cast<size_t>(count) > m_Bones.size())
        return false;
    // One resolved transform is enough for success, and a missing one gets the identity. Of three
    // bones with the middle one gone, matrix 1 is the identity and the result is true.
    bool resolved = false;
    for (int32_t bone = 0; bone < count; ++bone)
    {
        if (Transform* transform = m_Bones[static_cast<size_t>(bone)])
        {
            transform->GetLocalToWorldMatrix(matrices[bone]);
            resolved = true;
        }
        else
            matrices[bone].SetIdentity();
    }
    return resolved;
}

// Works in place on the output of CalculateBoneWorldMatrices and needs a cached mesh. With
// translations along x only, a root at 2, a bone at 5 and a bind pose of -3 give 5 - 2 - 3 = 0, so
// the vertices stay put; moving the bone to 6 shifts them by 1.
bool SkinnedMeshRenderer::CalculateSkinMatrices(const Matrix4x4f& rootWorldToLocal, Matrix4x4f* matrices,
                                                int32_t count)
{
    if (!CalculateBoneWorldMatrices(matrices, count))
        return false;
    const dynamic_array<Matrix4x4f>& bindPoses = m_CachedMesh->GetBindposes();
    for (int32_t bone = 0; bone < count; ++bone)
    {
        // Holds the root-relative matrix, so neither product writes over a matrix it is reading; a
        // bone past the last bind pose keeps this value.
        Matrix4x4f placed;
        MultiplyMatrices4x4(&rootWorldToLocal, &matrices[bone], &placed);
        if (static_cast<size_t>(bone) < bindPoses.size())
            MultiplyMatrices4x4(&placed, &bindPoses[static_cast<size_t>(bone)], &matrices[bone]);
        else
            matrices[bone] = placed;
    }
    return true;
}

void SkinnedMeshRenderer::Render(int32_t subsetIndex, const VertexInputMap& channels)
{
    if (m_CachedMesh == nullptr)
        return;
    // Skins on the spot when the output is outdated or missing, and draws nothing if that fails.
    // The buffer is tested again below because SkinSingle reports only whether a record was made.
    if ((m_SkinDirty || m_OutputBuffer == nullptr) && !SkinSingle())
        return;
    if (m_OutputBuffer == nullptr)
        return;
    if (const MaterialPropertyBlock* properties = GetCustomProperties())
        if (PropertyBlockServices* materials = ServiceSlot<PropertyBlockServices>::Get())
            materials->SetPropertyBlockOnDevice(*properties);
    // The deformation job may still be writing the output buffer, so its write ends before the
    // draw binds it.
    ReleasePendingDeformation();
    MeshBuffers buffers;
    if (!m_CachedMesh->GetMeshBuffers(buffers, channels.channelMask, nullptr, false) ||
        buffers.streamCount == 0)
        return;
    // Only stream 0 is replaced; other streams still come from the mesh. That is why a mesh with
    // no stream at all has been turned away above.
    buffers.streams[0].buffer = m_OutputBuffer;
    DrawMeshBuffersSubset(buffers, *m_CachedMesh, channels, subsetIndex);
}

void SkinnedMeshRenderer::WaitForBoneJob()
{
    if (!m_BoneJobFence.IsEmpty())
        WaitForJobGroup(m_BoneJobFence);
}

void SkinnedMeshRenderer::ReleasePendingDeformation()
{
    // A set flag implies that m_DeformationRequest exists, which is why the pointer is read
    // unchecked below. With nothing pending the call does nothing, so callers need not ask first.
    if (!m_DeformationPending)
        return;
    if (IsGfxDeviceCreated())
        GetGfxDevice().ReleaseAsyncHandle(m_DeformationRequest->handle);
    m_DeformationPending = false;
}

void SkinnedMeshRenderer::EnsureOutputBuffer(int32_t usage, size_t bytes)
{
    GfxDevice& device = GetGfxDevice();
    if (m_OutputBuffer == nullptr)
        m_OutputBuffer = device.CreateVertexBuffer();
    if (m_OutputBuffer == nullptr)
        return;
    // A buffer that already fits is left alone. Otherwise a running deformation has to finish
    // before the storage under it is specified anew; no data is supplied, so the contents are left
    // for a later deformation to write.
    if (m_OutputBuffer->usageMode != usage || m_OutputBuffer->size != bytes)
    {
        ReleasePendingDeformation();
        device.UpdateVertexBuffer(m_OutputBuffer, usage, 0, bytes, nullptr);
    }
}

void SkinnedMeshRenderer::DeleteOutputBuffer()
{
    ReleasePendingDeformation();
    // Without a device only the pointer is dropped.
    if (m_OutputBuffer != nullptr && IsGfxDeviceCreated())
        GetGfxDevice().DeleteVertexBuffer(m_OutputBuffer);
    m_OutputBuffer = nullptr;
}

void RegisterSkinnedMeshRendererClass()
{
    RegisterClassOf<SkinnedMeshRenderer>(&InitializeSkinnedMeshRendererClass, nullptr,
                                         &CleanupSkinnedMeshRendererClass);
}
