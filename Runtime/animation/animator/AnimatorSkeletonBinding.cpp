/*
 * Ties skeleton nodes to the transforms of a hierarchy and writes poses back to them. Both bind
 * functions walk the transforms under the root, match them by hash against the avatar's tables and
 * listen to each one they keep. The listener holds the binding's address as its user data and
 * clears a transform's entries when it is destroyed, so later writes meet null instead of a dead
 * pointer. A binding is owned by the caller and ends in DestroySkeletonBinding, with the allocator
 * that made its pose.
 */
#include "Runtime/animation/animator/AnimatorSkeletonBinding.h"

#include "Runtime/animation/animator/AnimatorCurveBindings.h"
#include "Runtime/animation/vantor/avatar/AvatarConstant.h"
#include "Runtime/animation/vantor/human/Human.h"
#include "Runtime/animation/vantor/math/Quaternion.h"
#include "Runtime/animation/vantor/skeleton/SkeletonOperations.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/SkinnedMeshRenderer.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"

#include <algorithm>

namespace
{
// A linear search in which the first of equal hashes wins. With a count of 0 the array is not
// read, so a null array is accepted; BindExposedTransforms relies on this when the avatar has no
// skeleton.
int32_t IndexOf(const uint32_t* ids, uint32_t count, uint32_t pathHash)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        if (ids[i] == pathHash)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void OnBoundTransformEvent(void* userData, Object* object, int32_t eventCode)
{
    if (eventCode != kEventObjectDestroyed)
        return;
    auto& binding = *static_cast<AnimatorSkeletonBinding*>(userData);
    // The slot is set to null and not erased, because the position in m_NodeTransforms is the
    // node's index.
    std::replace(binding.m_NodeTransforms.begin(), binding.m_NodeTransforms.end(),
                 static_cast<Transform*>(object), static_cast<Transform*>(nullptr));
    for (ExposedTransform& exposed : binding.m_Exposed)
    {
        if (exposed.transform == object)
            exposed.transform = nullptr;
    }
    // Forgotten here so that DestroySkeletonBinding does not call RemoveEvent on a destroyed
    // object.
    std::erase(binding.m_Listened, object);
}

// Registers a transform at most once, so that the single RemoveEvent made for each entry of
// m_Listened balances the AddEvent.
void Listen(AnimatorSkeletonBinding& binding, Transform& transform)
{
    if (std::find(binding.m_Listened.begin(), binding.m_Listened.end(), &transform) !=
        binding.m_Listened.end())
        return;
    transform.AddEvent(&OnBoundTransformEvent, &binding);
    binding.m_Listened.push_back(&transform);
}

AnimatorSkeletonBinding* NewBinding(Transform& root)
{
    auto* binding = new AnimatorSkeletonBinding();
    GameObject* gameObject = root.GetGameObject();
    binding->m_RootInstanceID = gameObject != nullptr ? gameObject->GetInstanceID() : 0;
    return binding;
}

// The avatar skeleton nodes the human pose drives: the human skeleton's root node with its ancestors, and
// every human bone's node.
std::vector<bool> RequiredNodes(const vantor::AvatarConstant& avatar, uint32_t nodeCount)
{
    std::vector<bool> required(nodeCount, false);
    if (avatar.m_Human.IsNull() || avatar.m_HumanSkeletonIndexCount == 0)
        return required;
    const vantor::Skeleton& skeleton = *avatar.m_AvatarSkeleton;
    // Climbs from the human root's node through the parent indices; a negative parent ends the
    // walk.
    for (int32_t node = avatar.m_HumanSkeletonIndexArray[0];
         node >= 0 && static_cast<uint32_t>(node) < nodeCount; node = skeleton.m_Node[node].m_ParentId)
        required[node] = true;
    // Two lookups lead from a bone to its node: the bone gives a human skeleton index, which the
    // index array turns into an avatar skeleton node. If a bone holds 4 and entry 4 of the array
    // is 9, node 9 is required. A negative index at either step means there is nothing to mark.
    for (int32_t humanNode : avatar.m_Human->m_HumanBoneIndex)
    {
        if (humanNode < 0 || static_cast<uint32_t>(humanNode) >= avatar.m_HumanSkeletonIndexCount)
            continue;
        const int32_t node = avatar.m_HumanSkeletonIndexArray[humanNode];
        if (node >= 0 && static_cast<uint32_t>(node) < nodeCount)
            required[node] = true;
    }
    return required;
}
} // namespace

AnimatorSkeletonBinding* BindSkeletonTransforms(Transform& root, const vantor::AvatarConstant& avatar,
                                                vantor::memory::Allocator& allocator)
{
    if (avatar.m_AvatarSkeleton.IsNull())
        return nullptr;
    const vantor::Skeleton& skeleton = *avatar.m_AvatarSkeleton;
    AnimatorSkeletonBinding* binding = NewBinding(root);
    binding->m_SkeletonPose = vantor::CreateSkeletonPose(skeleton, allocator);
    if (binding->m_SkeletonPose == nullptr)
    {
        DestroySkeletonBinding(binding, allocator);
        return nullptr;
    }
    binding->m_NodeTransforms.assign(skeleton.m_NodeCount, nullptr);
    const std::vector<bool> required = RequiredNodes(avatar, skeleton.m_NodeCount);
    for (const HierarchyTransform& entry : CollectHierarchyTransforms(root))
    {
        const int32_t node = IndexOf(skeleton.m_ID.Get(), skeleton.m_NodeCount, entry.pathHash);
        // A node passed over here keeps a null transform, which WriteSkeletonPose skips, and the
        // pose values it was created with. If two transforms share a path hash, the later one
        // takes the slot.
        if (node < 0 || !required[node])
            continue;
        binding->m_NodeTransforms[node] = entry.transform;
        binding->m_Flags = kSkeletonBindingHasTransforms;
        // Only translation and rotation are read from the transform; the scale stays as
        // CreateSkeletonPose left it.
        vantor::xform& x = binding->m_SkeletonPose->m_X[node];
        const Vector3f& p = entry.transform->GetLocalPosition();
        const Quaternionf& q = entry.transform->GetLocalRotation();
        x.t = {p.x, p.y, p.z, 0.0f};
        x.q = {q.x, q.y, q.z, q.w};
        Listen(*binding, *entry.transform);
    }
    return binding;
}

AnimatorSkeletonBinding* BindExposedTransforms(Transform& root, const vantor::AvatarConstant& avatar)
{
    AnimatorSkeletonBinding* binding = NewBinding(root);
    const uint32_t* skeletonIDs =
        avatar.m_AvatarSkeleton.IsNull() ? nullptr : avatar.m_AvatarSkeleton->m_ID.Get();
    const uint32_t skeletonCount =
        avatar.m_AvatarSkeleton.IsNull() ? 0 : avatar.m_AvatarSkeleton->m_NodeCount;
    for (const HierarchyTransform& entry : CollectHierarchyTransforms(root))
    {
        if (entry.transform->GetParent() != &root)
            continue;
        // The path of a direct child is its name alone, so its path hash can be looked up among
        // the skeleton's name IDs.
        const int32_t node =
            IndexOf(avatar.m_SkeletonNameIDArray.Get(), avatar.m_SkeletonNameIDCount, entry.pathHash);
        ExposedTransform exposed{entry.transform, node, node};
        GameObject* gameObject = entry.transform->GetGameObject();
        const auto* skin = gameObject != nullptr
                               ? static_cast<const SkinnedMeshRenderer*>(
                                     gameObject->FindComponentExact(SkinnedMeshRenderer::kClassID))
                               : nullptr;
        if (const Mesh* mesh = skin != nullptr ? skin->GetMesh() : nullptr)
        {
            const int32_t rootBone = IndexOf(skeletonIDs, skeletonCount, mesh->GetRootBoneNameHash());
            // The mesh's root bone takes precedence over the transform's own node. A child found
            // at node 12 whose mesh has its root bone at node 3 is kept as node 12 with bone node
            // 3. A child without a node of its own is still kept, with node -1, when the root bone
            // is found.
            if (rootBone >= 0)
                exposed.boneNode = rootBone;
        }
        if (exposed.boneNode < 0)
            continue;
        binding->m_Exposed.push_back(exposed);
        Listen(*binding, *entry.transform);
    }
    return binding;
}

void DestroySkeletonBinding(AnimatorSkeletonBinding* binding, vantor::memory::Allocator& allocator)
{
    if (binding == nullptr)
        return;
    // The listeners go first, since a later event would reach OnBoundTransformEvent with a pointer
    // to the deleted binding.
    for (Object* object : binding->m_Listened)
        object->RemoveEvent(&OnBoundTransformEvent, binding);
    vantor::DestroySkeletonPose(binding->m_SkeletonPose, allocator);
    delete binding;
}

void WriteSkeletonPose(const AnimatorSkeletonBinding& binding, const vantor::SkeletonPose& localPose,
                       uint32_t firstNode, uint32_t& pendingChangeBits)
{
    // Bounded by both arrays, so a binding made by BindExposedTransforms, which has no node
    // transforms, writes nothing.
    const uint32_t count =
        std::min<uint32_t>(localPose.m_Count, static_cast<uint32_t>(binding.m_NodeTransforms.size()));
    for (uint32_t node = firstNode; node < count; ++node)
    {
        Transform* transform = binding.m_NodeTransforms[node];
        if (transform == nullptr)
            continue;
        const vantor::xform& x = localPose.m_X[node];
        const vantor::float4 q = vantor::NormalizeQuaternion(x.q);
        // Assigned in place through the getters' references, so the change is reported only by the
        // bits gathered below, which the caller has to flush.
        const_cast<Vector3f&>(transform->GetLocalPosition()) = Vector3f(x.t.x, x.t.y, x.t.z);
        const_cast<Quaternionf&>(transform->GetLocalRotation()) = Quaternionf(q.x, q.y, q.z, q.w);
        pendingChangeBits |= kPositionChanged | kRotationChanged;
    }
}
