#pragma once
#include "Runtime/animation/vantor/memory/Allocator.h"

#include <cstdint>
#include <vector>

class Object;
class Transform;

namespace vantor
{
struct AvatarConstant;
struct SkeletonPose;
} // namespace vantor

// A transform directly below an optimised Animator's root, placed each frame from the global pose of its
// bone node (its own skeleton node, or the root bone of the skinned mesh it carries).
struct ExposedTransform
{
    Transform* transform = nullptr;
    int32_t node = -1;
    int32_t boneNode = -1;
};

// The avatar skeleton tied to the hierarchy. With a transform hierarchy, the transform of each skeleton node
// the human pose drives (null for the others) and a pose of the skeleton read from them; in the optimised
// mode only the exposed transforms. Each bound transform is listened to: a destroyed one is dropped.
struct AnimatorSkeletonBinding
{
    std::vector<Transform*> m_NodeTransforms;
    // 3 when a node has a transform, else 0.
    int32_t m_Flags = 0;
    int32_t m_RootInstanceID = 0;
    std::vector<ExposedTransform> m_Exposed;
    vantor::SkeletonPose* m_SkeletonPose = nullptr;
    std::vector<Object*> m_Listened;
};

constexpr int32_t kSkeletonBindingHasTransforms = 3;

// Hierarchy mode: the transform of every human bone's node and of the human skeleton's root node and its
// ancestors, matched by path hash under the root; their local position and rotation copied into the pose.
// Null when the pose cannot be had.
AnimatorSkeletonBinding* BindSkeletonTransforms(Transform& root, const vantor::AvatarConstant& avatar,
                                                vantor::memory::Allocator& allocator);
// Optimised mode: each transform directly below the root whose name is a skeleton name, or that carries a
// skinned mesh whose root bone is a skeleton node.
AnimatorSkeletonBinding* BindExposedTransforms(Transform& root, const vantor::AvatarConstant& avatar);
// Removes the listeners, then frees the pose and the record; null does nothing.
void DestroySkeletonBinding(AnimatorSkeletonBinding* binding, vantor::memory::Allocator& allocator);

// The local pose into the node transforms from the first node on: position and the rotation normalised
// (scale stays); the change bits written are added to pendingChangeBits for the flush.
void WriteSkeletonPose(const AnimatorSkeletonBinding& binding, const vantor::SkeletonPose& localPose,
                       uint32_t firstNode, uint32_t& pendingChangeBits);
