#pragma once
#include "Runtime/animation/vantor/memory/Allocator.h"
#include "Runtime/animation/vantor/values/ValuePoseCopies.h"
#include "Runtime/objects/modules/AnimationInterface.h"

#include <cstdint>
#include <span>
#include <vector>

class Object;
class Transform;
struct AnimatorSkeletonBinding;
struct ClipSetBindings;

namespace vantor
{
struct AvatarConstant;
struct SkeletonPose;
struct ValueArray;
struct ValueArrayConstant;
} // namespace vantor

// The transform channels an Animator's transform records name.
enum AnimatorTransformChannel : int32_t
{
    kAnimatorChannelPosition = 1,
    kAnimatorChannelRotation = 2,
    kAnimatorChannelScale = 3,
};

// One entry of a body mask: a transform path and how much of it the masked layer takes.
struct BodyMaskEntry
{
    uint32_t path = 0;
    float weight = 0.0f;
};
using BodyMask = std::vector<BodyMaskEntry>;

// The values of a clip set bound to an animated hierarchy: one record per written transform channel (kind
// the channel, target the transform or null), one target per float and per object value, which values the
// Animator writes (the value constant cut to them), their values as the hierarchy held them at binding, and
// where the root's own channels sit. Each bound transform and target object is listened to: when one is
// destroyed, every record holding it is cleared.
struct AnimatorCurveBindings
{
    std::vector<CurveTarget> m_TransformRecords;
    std::vector<CurveTarget> m_FloatTargets;
    std::vector<CurveTarget> m_ObjectTargets;
    // Bits 0 and 1 when any transform record is bound, bit 3 when a bound record is a scale.
    int32_t m_WrittenChannels = 0;
    // The root or a bound transform is a rect transform: transforms are written through their setters,
    // which leave a rect transform's layout to follow.
    bool m_SetterMode = false;
    // Trimming was allowed and no constant channel differed from the hierarchy.
    bool m_ConstantsMatch = false;
    int32_t m_RootPositionIndex = -1;
    int32_t m_RootRotationIndex = -1;
    int32_t m_RootScaleIndex = -1;
    // The clip set's value constant cut to the written values, and their values at binding.
    vantor::ValueArrayConstant* m_ValueConstant = nullptr;
    vantor::ValueArray* m_DefaultValues = nullptr;
    // Per skeleton node of the avatar, the indices of its channels' values.
    std::vector<vantor::SkeletonValueBinding> m_NodeValues;
    // Optimised mode: per exposed transform, whether it takes its scale from the skeleton too.
    std::vector<uint8_t> m_ExposedScaleFlags;
    // Per body mask: whether it takes the root-motion bone (the root without one).
    std::vector<bool> m_MaskIncludesRootMotion;
    // The change bits of the direct transform writes not yet sent.
    uint32_t m_PendingChangeBits = 0;
    std::vector<Object*> m_Listened;
};

// Binds the clip set's values under the root (avatar optional): a transform channel to the transform of its
// path (not a human bone of a human avatar), each float and object value through the binding cache on the
// transform of its path. With trimming allowed, the constant channels from the last one that differs from
// the hierarchy by more than 1e-5 on are not written. Null when the value memory cannot be had.
// Given the exposed transforms of an optimised Animator (and an avatar with a skeleton pose), no transform
// is written through records: the constants are compared with the avatar's skeleton pose, values bind on
// the transform named as their path's skeleton node, and the transform defaults come from that pose.
AnimatorCurveBindings* CreateAnimatorCurveBindings(const ClipSetBindings& set, Transform& root,
                                                   const vantor::AvatarConstant* avatar, bool allowTrimming,
                                                   vantor::memory::Allocator& allocator,
                                                   const AnimatorSkeletonBinding* optimisedSkeleton = nullptr,
                                                   std::span<const BodyMask> masks = {});
// Removes the listeners, then frees the value memory and the record; null does nothing.
void DestroyAnimatorCurveBindings(AnimatorCurveBindings* bindings, vantor::memory::Allocator& allocator);

// Each bound float target takes its value; a changed target is told "AwakeFromLoad" once per run of
// records on it.
void WriteFloatValues(const AnimatorCurveBindings& bindings, const vantor::ValueArray& values);
void WriteObjectValues(const AnimatorCurveBindings& bindings, const vantor::ValueArray& values);
// Every transform record's channel into its transform, except the one given (the root, whose values
// WriteRootTransform writes).
void WriteTransformValues(AnimatorCurveBindings& bindings, const vantor::ValueArray& values,
                          const Transform* skip);
// The root's own channels (its position and rotation unless skipped), then the changes flushed.
void WriteRootTransform(AnimatorCurveBindings& bindings, const vantor::ValueArray& values, Transform& root,
                        bool skipPositionAndRotation);
bool HasRootTransformValues(const AnimatorCurveBindings& bindings, bool skipPositionAndRotation);
// Optimised mode: each exposed transform placed at its bone node of the global pose, and given the node's
// global scale over its parent's local scale when its scale flag is set.
void WriteExposedTransforms(const AnimatorCurveBindings& bindings, const AnimatorSkeletonBinding& skeleton,
                            const vantor::SkeletonPose& globalPose);
// Sends the changes the writes left under the root.
void FlushTransformChanges(AnimatorCurveBindings& bindings, Transform& root);

// The path hashes of the transforms under the root, depth first: 0 for the root, a child's continuing its
// parent's running CRC-32 with "/" and its name.
struct HierarchyTransform
{
    uint32_t pathHash = 0;
    Transform* transform = nullptr;
};
std::vector<HierarchyTransform> CollectHierarchyTransforms(Transform& root);
