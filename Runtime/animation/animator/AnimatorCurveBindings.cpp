/*
 * Connects a transform hierarchy and other animated objects to the flat value arrays that
 * animation evaluation reads and fills. Creation hashes the paths below a root, resolves the clip
 * set's bindings against them, trims trailing constant transform values that already match, and
 * stores the targets beside a value layout and its defaults. The write functions then walk those
 * targets and copy a value array into the objects. A transform record stores no value index: it is
 * the number of earlier records with the same channel, so record order and kind must stay fixed
 * after creation. Direct transform writes just gather change bits, so FlushTransformChanges has to
 * follow them.
 */
#include "Runtime/animation/animator/AnimatorCurveBindings.h"

#include "Runtime/animation/animator/AnimatorSkeletonBinding.h"
#include "Runtime/animation/animator/ClipSetBindings.h"
#include "Runtime/animation/binding/AnimationBindingCache.h"
#include "Runtime/animation/vantor/avatar/AvatarConstant.h"
#include "Runtime/animation/vantor/clips/ClipBindingSet.h"
#include "Runtime/animation/vantor/math/Quaternion.h"
#include "Runtime/animation/vantor/skeleton/Skeleton.h"
#include "Runtime/animation/vantor/values/ValueArray.h"
#include "Runtime/animation/vantor/values/ValueArrayOperations.h"
#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace
{
// Bits of the written channels: positions and rotations, and scales.
constexpr int32_t kWrittenPositionRotation = 0x3;
constexpr int32_t kWrittenScale = 0x8;
// The notification an animated component gets after a run of changed values.
constexpr AwakeFromLoadMode kAwakeAnimated = static_cast<AwakeFromLoadMode>(16);
// Largest absolute difference per component that still counts as equal: 1.000005 matches a
// constant of 1, 1.0001 does not.
constexpr float kConstantTolerance = 1e-5f;

// Walks depth first, adding a parent before its children. The recursion passes on the unfinished
// running hash, because CRC32Done yields the final path hash, which cannot be extended with
// further names.
void CollectBelow(Transform& transform, uint32_t running, std::vector<HierarchyTransform>& collected)
{
    for (size_t i = 0; i < transform.GetChildCount(); ++i)
    {
        Transform& child = transform.GetChild(i);
        const uint32_t childRunning = ContinueBindingHash(running, '/', child.GetName());
        collected.push_back({CRC32Done(childRunning), &child});
        CollectBelow(child, childRunning, collected);
    }
}

// Linear search in collection order. When siblings share a name their paths hash alike, and the
// one collected first is returned.
Transform* FindCollected(const std::vector<HierarchyTransform>& collected, uint32_t pathHash)
{
    for (const HierarchyTransform& entry : collected)
    {
        if (entry.pathHash == pathHash)
            return entry.transform;
    }
    return nullptr;
}

// The avatar skeleton's node of the path, -1 when it has none.
int32_t SkeletonNodeOf(const vantor::AvatarConstant* avatar, uint32_t pathHash)
{
    if (avatar == nullptr || avatar->m_AvatarSkeleton.IsNull())
        return -1;
    // Nodes are matched by m_ID, which holds path hashes; the index returned here also addresses
    // the pose, the parent links and the human reverse index.
    const vantor::Skeleton& skeleton = *avatar->m_AvatarSkeleton;
    for (uint32_t i = 0; i < skeleton.m_NodeCount; ++i)
    {
        if (skeleton.m_ID[i] == pathHash)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// A node is a human bone when the human skeleton's reverse index maps it to something other than
// -1. The node test comes before the array access, so a node of -1 from SkeletonNodeOf simply
// gives false.
bool IsHumanBone(const vantor::AvatarConstant* avatar, int32_t node)
{
    return avatar != nullptr && !avatar->m_Human.IsNull() && node >= 0 &&
           static_cast<uint32_t>(node) < avatar->m_HumanSkeletonReverseIndexCount &&
           avatar->m_HumanSkeletonReverseIndexArray[node] != -1;
}

// The channel's current local value of the transform, in four floats (w 0 for a position, 1 for a scale).
vantor::float4 LocalValue(const Transform& transform, uint32_t channel)
{
    if (channel == kAnimatorChannelPosition)
    {
        const Vector3f& p = transform.GetLocalPosition();
        return {p.x, p.y, p.z, 0.0f};
    }
    if (channel == kAnimatorChannelRotation)
    {
        const Quaternionf& q = transform.GetLocalRotation();
        return {q.x, q.y, q.z, q.w};
    }
    const Vector3f& s = transform.GetLocalScale();
    return {s.x, s.y, s.z, 1.0f};
}

// The number of floats that one constant of this channel takes in the packed constant array, and
// so also the step to the next constant.
uint32_t ChannelWidth(uint32_t channel)
{
    return channel == kAnimatorChannelRotation ? 4 : 3;
}

// Compares just the channel's own components, so the w that LocalValue fills in for positions and
// scales never matters. Rotations are compared component by component too: (0, 0, 0, 1) and (0, 0,
// 0, -1) count as different although they describe the same rotation.
bool DiffersFromConstant(const vantor::float4& value, uint32_t channel, const float* constant)
{
    const float components[4] = {value.x, value.y, value.z, value.w};
    for (uint32_t k = 0; k < ChannelWidth(channel); ++k)
    {
        if (std::fabs(components[k] - constant[k]) > kConstantTolerance)
            return true;
    }
    return false;
}

void UnbindRecord(CurveTarget& target)
{
    target = CurveTarget();
}

// Runs when a bound object sends an event, with the bindings that Listen registered as user data.
// On destruction it clears the records that point to the object, so that later writes skip them
// instead of following a dangling pointer.
void OnBoundObjectEvent(void* userData, Object* object, int32_t eventCode)
{
    if (eventCode != kEventObjectDestroyed)
        return;
    auto& bindings = *static_cast<AnimatorCurveBindings*>(userData);
    for (std::vector<CurveTarget>* targets :
         {&bindings.m_TransformRecords, &bindings.m_FloatTargets, &bindings.m_ObjectTargets})
    {
        for (CurveTarget& target : *targets)
        {
            if (target.target == object)
            {
                // A transform record keeps its channel even without a target. The writers count
                // records per channel to find a value's index, so losing the kind would shift the
                // values of later records. Float and object targets are indexed by list position
                // and need no such care.
                const int32_t channel = targets == &bindings.m_TransformRecords ? target.kind : 0;
                UnbindRecord(target);
                target.kind = channel;
            }
        }
    }
    // The object must leave the list here, because DestroyAnimatorCurveBindings calls RemoveEvent
    // on whatever is still in it.
    std::erase(bindings.m_Listened, object);
}

// Registers an object once, however many records point to it. Several channels of one transform
// share a single listener, which matches the single RemoveEvent at destruction.
void Listen(AnimatorCurveBindings& bindings, Object* object)
{
    if (object == nullptr || std::find(bindings.m_Listened.begin(), bindings.m_Listened.end(), object) !=
                                 bindings.m_Listened.end())
        return;
    object->AddEvent(&OnBoundObjectEvent, &bindings);
    bindings.m_Listened.push_back(object);
}

// The defaults: each bound transform's channel, each bound target's value.
void ReadDefaultValues(AnimatorCurveBindings& bindings)
{
    vantor::ValueArray& defaults = *bindings.m_DefaultValues;
    int32_t next[4] = {};
    for (const CurveTarget& record : bindings.m_TransformRecords)
    {
        // The index advances before the target is checked, since a record without a target still
        // occupies a slot in its channel's values. Records of position, rotation, position get the
        // indices 0, 0 and 1.
        const int32_t index = next[record.kind]++;
        if (record.target == nullptr)
            continue;
        const vantor::float4 value = LocalValue(*static_cast<Transform*>(record.target), record.kind);
        if (record.kind == kAnimatorChannelPosition &&
            static_cast<uint32_t>(index) < defaults.m_PositionCount)
            defaults.m_PositionValues[index] = value;
        else if (record.kind == kAnimatorChannelRotation &&
                 static_cast<uint32_t>(index) < defaults.m_QuaternionCount)
            defaults.m_QuaternionValues[index] = value;
        else if (record.kind == kAnimatorChannelScale && static_cast<uint32_t>(index) < defaults.m_ScaleCount)
            defaults.m_ScaleValues[index] = value;
    }
    // Float and object targets pair with their values by list position. Unbound ones leave the
    // default as CreateValueArray made it.
    for (size_t i = 0; i < bindings.m_FloatTargets.size() && i < defaults.m_FloatCount; ++i)
    {
        if (bindings.m_FloatTargets[i].kind != kCurveTargetUnbound)
            defaults.m_FloatValues[i] = GetCurveFloat(bindings.m_FloatTargets[i]);
    }
    for (size_t i = 0; i < bindings.m_ObjectTargets.size() && i < defaults.m_IntCount; ++i)
    {
        if (bindings.m_ObjectTargets[i].kind != kCurveTargetUnbound)
            defaults.m_IntValues[i] = GetCurveObject(bindings.m_ObjectTargets[i]);
    }
}

// Makes one entry per binding, bound or not, so that entry i keeps matching value i. Without a
// binding cache, or when the path finds no transform, the entry stays in its default state.
void BindGenericTargets(const CurveBinding* source, uint64_t count, bool objects,
                        const std::vector<HierarchyTransform>& collected, std::vector<CurveTarget>& targets)
{
    AnimationBindingCache* cache = GetAnimationBindingCache();
    targets.assign(count, CurveTarget());
    for (uint64_t i = 0; i < count && cache != nullptr; ++i)
    {
        Transform* bound = FindCollected(collected, source[i].path);
        if (bound == nullptr)
            continue;
        const int32_t result = objects ? BindObjectCurve(*cache, source[i], *bound, targets[i])
                                       : BindFloatCurve(*cache, source[i], *bound, targets[i]);
        // Resets whatever the failed bind call may have left in the entry.
        if (result == kCurveNotBound)
            UnbindRecord(targets[i]);
    }
}

// Writes one channel value straight into the transform's local fields and gathers the channel's change bit
// for the flush. A scale whose bytes are unchanged is left as it is: its scale kind already matches it.
void WriteChannelDirect(Transform& transform, int32_t channel, const vantor::float4& value,
                        uint32_t& changeBits)
{
    if (channel == kAnimatorChannelRotation)
    {
        // Normalised before storing, since the direct write bypasses the transform's rotation
        // setter.
        const vantor::float4 q = vantor::NormalizeQuaternion(value);
        const_cast<Quaternionf&>(transform.GetLocalRotation()) = Quaternionf(q.x, q.y, q.z, q.w);
        changeBits |= kRotationChanged;
        return;
    }
    const Vector3f vector(value.x, value.y, value.z);
    if (channel == kAnimatorChannelPosition)
    {
        const_cast<Vector3f&>(transform.GetLocalPosition()) = vector;
        changeBits |= kPositionChanged;
        return;
    }
    Vector3f& scale = const_cast<Vector3f&>(transform.GetLocalScale());
    // This is a comparison of bytes, not of float values: 0 and -0 count as a change, while an
    // identical NaN pattern does not. The scale kind has to be updated right after the field is
    // replaced, as the two must agree.
    if (std::memcmp(&scale, &vector, sizeof(Vector3f)) != 0)
    {
        scale = vector;
        transform.UpdateScaleKind();
    }
    // The scale bit is gathered even when the bytes were equal, so listeners may be told of a
    // scale that did not change.
    changeBits |= kScaleChanged;
}

// Writes one channel value into the transform: through the deferred setters in setter mode, else into the
// fields with the channel's change bit kept for the flush.
void WriteChannel(AnimatorCurveBindings& bindings, Transform& transform, int32_t channel,
                  const vantor::float4& value)
{
    if (!bindings.m_SetterMode)
    {
        WriteChannelDirect(transform, channel, value, bindings.m_PendingChangeBits);
        return;
    }
    if (channel == kAnimatorChannelRotation)
    {
        const vantor::float4 q = vantor::NormalizeQuaternion(value);
        transform.SetLocalRotationDeferred(Quaternionf(q.x, q.y, q.z, q.w));
    }
    else if (channel == kAnimatorChannelPosition)
        transform.SetLocalPositionDeferred(Vector3f(value.x, value.y, value.z));
    else
        transform.SetLocalScaleDeferred(Vector3f(value.x, value.y, value.z));
}

// Returns the value array of the channel and stores its length in count. The comma expression
// assigns count first and then yields the pointer. A channel that is neither position nor rotation
// reads the scales.
const vantor::float4* ChannelValues(const vantor::ValueArray& values, int32_t channel, uint32_t& count)
{
    if (channel == kAnimatorChannelPosition)
        return count = values.m_PositionCount, values.m_PositionValues.Get();
    if (channel == kAnimatorChannelRotation)
        return count = values.m_QuaternionCount, values.m_QuaternionValues.Get();
    return count = values.m_ScaleCount, values.m_ScaleValues.Get();
}

// Pushes each bound target's value through set, which returns whether the target needs a
// notification. Notifications are grouped by runs of the same object: changes on A, A, B wake A
// once when B is reached and B after the loop, whereas A, B, A wakes A twice. Keeping an object's
// targets adjacent therefore saves work.
template <typename Setter>
void WriteTargets(const std::vector<CurveTarget>& targets, uint32_t valueCount, Setter set)
{
    Object* changed = nullptr;
    for (size_t i = 0; i < targets.size() && i < valueCount; ++i)
    {
        const CurveTarget& target = targets[i];
        // A target whose set call returns false does not end the current run, because changed
        // keeps pointing to the last object that did change.
        if (target.kind == kCurveTargetUnbound || !set(target, i))
            continue;
        if (changed != nullptr && changed != target.target)
            changed->AwakeFromLoad(kAwakeAnimated);
        changed = target.target;
    }
    if (changed != nullptr)
        changed->AwakeFromLoad(kAwakeAnimated);
}

// The channel's value of the node in the avatar's skeleton pose.
vantor::float4 SkeletonPoseValue(const vantor::AvatarConstant& avatar, int32_t node, uint32_t channel)
{
    const vantor::SkeletonPose& pose = *avatar.m_AvatarSkeletonPose;
    // A node outside the pose gives four zeros, for rotation and scale as well, not an identity
    // value.
    if (node < 0 || static_cast<uint32_t>(node) >= pose.m_Count)
        return {};
    const vantor::xform& x = pose.m_X[node];
    return channel == kAnimatorChannelPosition ? x.t : channel == kAnimatorChannelRotation ? x.q : x.s;
}

// The collected transforms keyed by the path of the skeleton node their name stands for (the optimised
// hierarchy keeps the skeleton's names, not its paths).
std::vector<HierarchyTransform> TransformsBySkeletonPath(const vantor::AvatarConstant& avatar,
                                                         const std::vector<HierarchyTransform>& collected)
{
    const vantor::Skeleton& skeleton = *avatar.m_AvatarSkeleton;
    std::vector<HierarchyTransform> keyed;
    for (const HierarchyTransform& entry : collected)
    {
        // The first node whose name ID equals the entry's hash wins. A transform that matches no
        // name gets no entry in the result, so values cannot bind on it.
        for (uint32_t node = 0; node < avatar.m_SkeletonNameIDCount && node < skeleton.m_NodeCount; ++node)
        {
            if (avatar.m_SkeletonNameIDArray[node] == entry.pathHash)
            {
                keyed.push_back({skeleton.m_ID[node], entry.transform});
                break;
            }
        }
    }
    return keyed;
}

// Per exposed transform: whether its node takes an animated scale, the node's own or an ancestor's passed
// down to every node that is not a human bone.
std::vector<uint8_t> ExposedScaleFlags(const ClipSetBindings& set, const std::vector<int32_t>& nodes,
                                       const vantor::AvatarConstant& avatar,
                                       const AnimatorSkeletonBinding& skeletonBinding)
{
    const vantor::Skeleton& skeleton = *avatar.m_AvatarSkeleton;
    std::vector<uint8_t> scaled(skeleton.m_NodeCount, 0);
    // Covers all transform bindings, including constants that trimming dropped, so a node with a
    // dropped scale curve is still marked. The nodes list runs parallel to the bindings.
    for (uint64_t i = 0; i < set.m_TransformCount; ++i)
    {
        if (set.m_TransformBindings[i].attribute == kAnimatorChannelScale && nodes[i] >= 0)
            scaled[static_cast<size_t>(nodes[i])] = 1;
    }
    // One forward pass is enough because a flag is inherited only from a parent with a lower
    // index, which is already final. A human bone clears its own flag and thereby stops the
    // inheritance: in a chain 0, 1, 2 with a scale on 0 and 1 being a human bone, the flags become
    // 1, 0, 0.
    for (uint32_t node = 0; node < skeleton.m_NodeCount; ++node)
    {
        const int32_t parent = skeleton.m_Node[node].m_ParentId;
        if (IsHumanBone(&avatar, static_cast<int32_t>(node)))
            scaled[node] = 0;
        else if (parent >= 0 && static_cast<uint32_t>(parent) < node && scaled[parent] != 0)
            scaled[node] = 1;
    }
    std::vector<uint8_t> flags;
    for (const ExposedTransform& exposed : skeletonBinding.m_Exposed)
    {
        const bool inSkeleton =
            exposed.node >= 0 && static_cast<uint32_t>(exposed.node) < skeleton.m_NodeCount;
        // One flag is added for each exposed transform, also for those outside the skeleton,
        // because WriteExposedTransforms looks the flags up by the same index.
        flags.push_back(inSkeleton ? scaled[static_cast<size_t>(exposed.node)] : 0);
    }
    return flags;
}

// The transform defaults of the optimised mode: the avatar's skeleton pose at each node's value indices.
void ReadSkeletonPoseDefaults(AnimatorCurveBindings& bindings, const vantor::AvatarConstant& avatar)
{
    vantor::ValueArray& defaults = *bindings.m_DefaultValues;
    for (size_t node = 0; node < bindings.m_NodeValues.size(); ++node)
    {
        const vantor::SkeletonValueBinding& indices = bindings.m_NodeValues[node];
        const auto at = [&](uint32_t channel)
        { return SkeletonPoseValue(avatar, static_cast<int32_t>(node), channel); };
        // A node without a value for a channel has index -1 there and is passed over; the upper
        // bound keeps the write inside the trimmed array.
        if (indices.m_PositionIndex >= 0 &&
            static_cast<uint32_t>(indices.m_PositionIndex) < defaults.m_PositionCount)
            defaults.m_PositionValues[indices.m_PositionIndex] = at(kAnimatorChannelPosition);
        if (indices.m_QuaternionIndex >= 0 &&
            static_cast<uint32_t>(indices.m_QuaternionIndex) < defaults.m_QuaternionCount)
            defaults.m_QuaternionValues[indices.m_QuaternionIndex] = at(kAnimatorChannelRotation);
        if (indices.m_ScaleIndex >= 0 && static_cast<uint32_t>(indices.m_ScaleIndex) < defaults.m_ScaleCount)
            defaults.m_ScaleValues[indices.m_ScaleIndex] = at(kAnimatorChannelScale);
    }
}

// The path of the avatar's root-motion bone, 0 (the root) without one.
uint32_t RootMotionBonePath(const vantor::AvatarConstant* avatar)
{
    if (avatar == nullptr || avatar->m_AvatarSkeleton.IsNull() || avatar->m_RootMotionBoneIndex < 0 ||
        static_cast<uint32_t>(avatar->m_RootMotionBoneIndex) >= avatar->m_AvatarSkeleton->m_NodeCount)
        return 0;
    return avatar->m_AvatarSkeleton->m_ID[avatar->m_RootMotionBoneIndex];
}

// An empty mask takes everything; otherwise the path counts when its entry weighs above 0.
bool MaskIncludesPath(const BodyMask& mask, uint32_t path)
{
    if (mask.empty())
        return true;
    for (const BodyMaskEntry& entry : mask)
    {
        // The first entry for the path decides. A path that a non-empty mask does not list is
        // excluded.
        if (entry.path == path)
            return entry.weight > 0.0f;
    }
    return false;
}
} // namespace

std::vector<HierarchyTransform> CollectHierarchyTransforms(Transform& root)
{
    std::vector<HierarchyTransform> collected;
    // The root is entered with hash 0, so a binding whose path is 0 resolves to the root itself.
    collected.push_back({0, &root});
    CollectBelow(root, CRC32Begin(), collected);
    return collected;
}

// Returns null when the clip set has no value constant, or when cloning the layout or creating the
// defaults fails. Otherwise the caller owns the result and must release it through
// DestroyAnimatorCurveBindings with the same allocator. Binding attributes are used as indices
// into four-element counters, so they must lie between 0 and 3.
AnimatorCurveBindings* CreateAnimatorCurveBindings(const ClipSetBindings& set, Transform& root,
                                                   const vantor::AvatarConstant* avatar, bool allowTrimming,
                                                   vantor::memory::Allocator& allocator,
                                                   const AnimatorSkeletonBinding* optimisedSkeleton,
                                                   std::span<const BodyMask> masks)
{
    // The optimised mode needs the avatar's skeleton and its pose.
    if (optimisedSkeleton != nullptr &&
        (avatar == nullptr || avatar->m_AvatarSkeleton.IsNull() || avatar->m_AvatarSkeletonPose.IsNull()))
        optimisedSkeleton = nullptr;
    const vantor::ClipBindingSet* animationSet = set.m_AnimationSet;
    if (animationSet == nullptr || animationSet->m_ValueConstant == nullptr)
        return nullptr;
    auto bindings = std::make_unique<AnimatorCurveBindings>();
    const std::vector<HierarchyTransform> collected = CollectHierarchyTransforms(root);

    // The transform of each channel binding, none for a path under no transform or a human bone.
    std::vector<Transform*> bound(set.m_TransformCount, nullptr);
    std::vector<int32_t> nodes(set.m_TransformCount, -1);
    for (uint64_t i = 0; i < set.m_TransformCount; ++i)
    {
        const uint32_t path = set.m_TransformBindings[i].path;
        nodes[i] = SkeletonNodeOf(avatar, path);
        if (optimisedSkeleton == nullptr && !IsHumanBone(avatar, nodes[i]))
            bound[i] = FindCollected(collected, path);
    }

    // Number of leading transform bindings that keep a value. The bindings are ordered with the
    // varying ones first and the constant ones behind them, and the kept part has to be a prefix
    // of that list.
    uint64_t written = set.m_TransformCount;
    if (allowTrimming)
    {
        written = set.m_VaryingTransformCount;
        const float* constant = set.m_ConstantValues;
        // Looks for the last constant that differs from the current pose. With 10 bindings, 6 of
        // them varying, and only binding 7 differing, written becomes 8: bindings 8 and 9 are
        // dropped, while 6 stays although it matches, because it lies before 7.
        for (uint64_t i = set.m_VaryingTransformCount; i < set.m_TransformCount; ++i)
        {
            const uint32_t channel = set.m_TransformBindings[i].attribute;
            if (optimisedSkeleton == nullptr && bound[i] != nullptr &&
                DiffersFromConstant(LocalValue(*bound[i], channel), channel, constant))
                written = i + 1;
            if (optimisedSkeleton != nullptr && nodes[i] >= 0 &&
                DiffersFromConstant(SkeletonPoseValue(*avatar, nodes[i], channel), channel, constant))
                written = i + 1;
            // The constants are packed without padding, so the pointer has to advance for unbound
            // bindings too. A position, a rotation and a scale start at offsets 0, 3 and 7.
            constant += ChannelWidth(channel);
        }
    }
    // True when trimming was allowed and no constant had to be kept. Bindings that resolved to
    // nothing do not count as a difference.
    bindings->m_ConstantsMatch = allowTrimming && written == set.m_VaryingTransformCount;

    // A single RectTransform, be it the root or any written target, switches all transform writes
    // to the deferred setters.
    bindings->m_SetterMode = IsDerivedFrom(root.GetClassID(), ClassID::RectTransform);
    int32_t next[4] = {};
    // The optimised mode writes no transform through records: the skeleton pose holds them.
    bindings->m_TransformRecords.resize(optimisedSkeleton != nullptr ? 0 : written);
    for (uint64_t i = 0; i < bindings->m_TransformRecords.size(); ++i)
    {
        const int32_t channel = static_cast<int32_t>(set.m_TransformBindings[i].attribute);
        CurveTarget& record = bindings->m_TransformRecords[i];
        record.kind = channel;
        record.target = bound[i];
        // Counted before the null check so that the numbering agrees with the other walks over the
        // records.
        const int32_t index = next[channel]++;
        if (bound[i] == nullptr)
            continue;
        bindings->m_SetterMode |= IsDerivedFrom(bound[i]->GetClassID(), ClassID::RectTransform);
        // Any bound channel sets the position and rotation bits, a scale included; a lone scale
        // binding thus yields 0x3 | 0x8 = 0xB.
        bindings->m_WrittenChannels |= kWrittenPositionRotation;
        if (channel == kAnimatorChannelScale)
            bindings->m_WrittenChannels |= kWrittenScale;
        if (bound[i] == &root)
        {
            // Remembers where the root's own values lie so that WriteRootTransform can write them
            // apart from the other records.
            int32_t& rootIndex = channel == kAnimatorChannelPosition   ? bindings->m_RootPositionIndex
                                 : channel == kAnimatorChannelRotation ? bindings->m_RootRotationIndex
                                                                       : bindings->m_RootScaleIndex;
            rootIndex = index;
        }
    }

    // In the optimised mode a value binds on the transform named as its path's skeleton node.
    std::vector<HierarchyTransform> targetsByPath = collected;
    if (optimisedSkeleton != nullptr)
        targetsByPath = TransformsBySkeletonPath(*avatar, collected);
    BindGenericTargets(set.m_FloatBindings, set.m_FloatCount, false, targetsByPath, bindings->m_FloatTargets);
    BindGenericTargets(set.m_ObjectBindings, set.m_ObjectCount, true, targetsByPath,
                       bindings->m_ObjectTargets);
    if (optimisedSkeleton != nullptr)
        bindings->m_ExposedScaleFlags = ExposedScaleFlags(set, nodes, *avatar, *optimisedSkeleton);

    const uint32_t rootMotionPath = RootMotionBonePath(avatar);
    // Gives one entry per mask, in the order of the masks.
    for (const BodyMask& mask : masks)
        bindings->m_MaskIncludesRootMotion.push_back(MaskIncludesPath(mask, rootMotionPath));

    const vantor::ValueArrayConstant& full = *animationSet->m_ValueConstant;
    // Trimming removes transform values alone. With 15 values in total, 10 of them transforms and
    // 8 of those written, 15 - 10 + 8 = 13 are kept.
    const uint32_t kept = static_cast<uint32_t>(full.m_Count - set.m_TransformCount + written);
    bindings->m_ValueConstant = vantor::CloneValueArrayConstant(full, kept, allocator);
    if (bindings->m_ValueConstant == nullptr)
        return nullptr;
    bindings->m_DefaultValues = vantor::CreateValueArray(*bindings->m_ValueConstant, allocator);
    if (bindings->m_DefaultValues == nullptr)
    {
        // The value constant comes from the allocator, so releasing the unique_ptr's object would
        // not return it; it is destroyed explicitly before leaving.
        vantor::DestroyValueArrayConstant(bindings->m_ValueConstant, allocator);
        return nullptr;
    }

    if (avatar != nullptr && !avatar->m_AvatarSkeleton.IsNull())
    {
        bindings->m_NodeValues.resize(avatar->m_AvatarSkeleton->m_NodeCount);
        int32_t nodeNext[4] = {};
        for (uint64_t i = 0; i < written; ++i)
        {
            const int32_t channel = static_cast<int32_t>(set.m_TransformBindings[i].attribute);
            // Repeats the per-channel numbering of the records, because the optimised mode has
            // none. Human bones get their indices here as well, although they have no transform
            // target in the records.
            const int32_t index = nodeNext[channel]++;
            if (nodes[i] < 0)
                continue;
            vantor::SkeletonValueBinding& node = bindings->m_NodeValues[static_cast<size_t>(nodes[i])];
            (channel == kAnimatorChannelPosition   ? node.m_PositionIndex
             : channel == kAnimatorChannelRotation ? node.m_QuaternionIndex
                                                   : node.m_ScaleIndex) = index;
        }
    }

    // Listening begins after the last early return. A failed creation thus leaves no listener
    // holding a pointer to freed bindings.
    for (const std::vector<CurveTarget>* targets :
         {&bindings->m_TransformRecords, &bindings->m_FloatTargets, &bindings->m_ObjectTargets})
    {
        for (const CurveTarget& target : *targets)
            Listen(*bindings, target.target);
    }
    // In the optimised mode the record list is empty, so this call fills just the float and object
    // defaults; the transform defaults then come from the skeleton pose.
    ReadDefaultValues(*bindings);
    if (optimisedSkeleton != nullptr)
        ReadSkeletonPoseDefaults(*bindings, *avatar);
    return bindings.release();
}

void DestroyAnimatorCurveBindings(AnimatorCurveBindings* bindings, vantor::memory::Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    // Listeners go first, since an object destroyed later would otherwise call back with a deleted
    // bindings pointer. Objects destroyed earlier have already left the list.
    for (Object* object : bindings->m_Listened)
        object->RemoveEvent(&OnBoundObjectEvent, bindings);
    vantor::DestroyValueArray(bindings->m_DefaultValues, allocator);
    vantor::DestroyValueArrayConstant(bindings->m_ValueConstant, allocator);
    delete bindings;
}

// Writes the floats by list position and stops at the shorter of the target list and the value
// array.
void WriteFloatValues(const AnimatorCurveBindings& bindings, const vantor::ValueArray& values)
{
    const float* floats = values.m_FloatValues.Get();
    WriteTargets(bindings.m_FloatTargets, values.m_FloatCount,
                 [floats](const CurveTarget& target, size_t i) { return SetCurveFloat(target, floats[i]); });
}

void WriteObjectValues(const AnimatorCurveBindings& bindings, const vantor::ValueArray& values)
{
    const int32_t* ids = values.m_IntValues.Get();
    WriteTargets(bindings.m_ObjectTargets, values.m_IntCount,
                 [ids](const CurveTarget& target, size_t i) { return SetCurveObject(target, ids[i]); });
}

// Copies the values into the bound transforms except skip, for instance a root that is to be
// written separately. In direct mode nothing is announced yet: the change bits collect in the
// bindings until FlushTransformChanges runs.
void WriteTransformValues(AnimatorCurveBindings& bindings, const vantor::ValueArray& values,
                          const Transform* skip)
{
    // Each record takes the next value of its channel; the channels are looked up once for the whole list (a
    // record of no channel reads the scales, as the single-channel writer does).
    const vantor::float4* channelValues[4] = {values.m_ScaleValues.Get(), values.m_PositionValues.Get(),
                                              values.m_QuaternionValues.Get(), values.m_ScaleValues.Get()};
    const uint32_t channelCounts[4] = {values.m_ScaleCount, values.m_PositionCount, values.m_QuaternionCount,
                                       values.m_ScaleCount};
    uint32_t next[4] = {};
    const bool setterMode = bindings.m_SetterMode;
    uint32_t changeBits = 0;
    for (const CurveTarget& record : bindings.m_TransformRecords)
    {
        // Advances for skipped and unbound records as well. If the first of three position records
        // is skipped, the other two must still read the values 1 and 2.
        const uint32_t index = next[record.kind]++;
        if (record.target == nullptr || record.target == skip || index >= channelCounts[record.kind])
            continue;
        Transform& transform = *static_cast<Transform*>(record.target);
        if (setterMode)
            WriteChannel(bindings, transform, record.kind, channelValues[record.kind][index]);
        else
            WriteChannelDirect(transform, record.kind, channelValues[record.kind][index], changeBits);
    }
    // Merged with what earlier writes left pending, so several writes can share one flush.
    bindings.m_PendingChangeBits |= changeBits;
}

// Tells whether WriteRootTransform would have a bound root channel to write under the same flag.
// Scale counts regardless of the flag, which concerns position and rotation alone.
bool HasRootTransformValues(const AnimatorCurveBindings& bindings, bool skipPositionAndRotation)
{
    if (bindings.m_RootScaleIndex != -1)
        return true;
    return !skipPositionAndRotation &&
           (bindings.m_RootPositionIndex != -1 || bindings.m_RootRotationIndex != -1);
}

void WriteRootTransform(AnimatorCurveBindings& bindings, const vantor::ValueArray& values, Transform& root,
                        bool skipPositionAndRotation)
{
    const auto write = [&](int32_t channel, int32_t index)
    {
        uint32_t count = 0;
        const vantor::float4* channelValues = ChannelValues(values, channel, count);
        // An index of -1 means that the root has no binding for the channel. The check must come
        // before the cast to unsigned and the array access.
        if (index != -1 && static_cast<uint32_t>(index) < count)
            WriteChannel(bindings, root, channel, channelValues[index]);
    };
    if (!skipPositionAndRotation)
    {
        write(kAnimatorChannelPosition, bindings.m_RootPositionIndex);
        write(kAnimatorChannelRotation, bindings.m_RootRotationIndex);
    }
    write(kAnimatorChannelScale, bindings.m_RootScaleIndex);
    // Also announces changes still pending from WriteTransformValues, even when no root channel
    // was written here.
    FlushTransformChanges(bindings, root);
}

void FlushTransformChanges(AnimatorCurveBindings& bindings, Transform& root)
{
    // Both ways of writing are completed here: the deferred setters through this call, the direct
    // field writes through the gathered bits. The message from the root carries the union of the
    // bits, not those of a single transform.
    root.FlushDeferredChanges();
    if (bindings.m_PendingChangeBits != 0)
        root.SendTransformChanged(bindings.m_PendingChangeBits);
    // Cleared so that the next flush does not announce the same changes again.
    bindings.m_PendingChangeBits = 0;
}

// Places the exposed transforms from a pose whose positions and rotations are passed to
// SetPositionAndRotation without conversion. Entries with no transform, or with a bone node
// outside the pose, are left untouched.
void WriteExposedTransforms(const AnimatorCurveBindings& bindings, const AnimatorSkeletonBinding& skeleton,
                            const vantor::SkeletonPose& globalPose)
{
    for (size_t e = 0; e < skeleton.m_Exposed.size(); ++e)
    {
        const ExposedTransform& exposed = skeleton.m_Exposed[e];
        if (exposed.transform == nullptr || exposed.boneNode < 0 ||
            static_cast<uint32_t>(exposed.boneNode) >= globalPose.m_Count)
            continue;
        const vantor::xform& x = globalPose.m_X[exposed.boneNode];
        const vantor::float4 q = vantor::NormalizeQuaternion(x.q);
        exposed.transform->SetPositionAndRotation(Vector3f(x.t.x, x.t.y, x.t.z),
                                                  Quaternionf(q.x, q.y, q.z, q.w));
        // Scale is written just for transforms flagged at creation; the others keep the local
        // scale they have.
        if (e >= bindings.m_ExposedScaleFlags.size() || bindings.m_ExposedScaleFlags[e] == 0)
            continue;
        const Transform* parent = exposed.transform->GetParent();
        const Vector3f parentScale = parent != nullptr ? parent->GetLocalScale() : Vector3f(1.0f, 1.0f, 1.0f);
        // Dividing by the parent's local scale turns the pose's scale into a local one: a pose
        // scale of 3 under a parent scaled by 1.5 gives 2. Without a parent the divisor is 1.
        exposed.transform->SetLocalScale(
            Vector3f(x.s.x / parentScale.x, x.s.y / parentScale.y, x.s.z / parentScale.z));
    }
}
