/*
 * Builds, frees, upgrades and checks the avatar record, whose index maps tie the nodes of a human
 * or root-motion skeleton to those of the avatar skeleton. Creation fills the maps from the
 * skeletons it is given, while AvatarConstant::Transfer calls the upgrade once the fields are
 * read, to add what older data lacks. The fault check changes nothing and returns the text of the
 * first broken rule, or null. Throughout, -1 means "no node", and a null skeleton or pose counts
 * as having no entries.
 */
#include "Runtime/animation/vantor/avatar/AvatarConstant.h"

#include "Runtime/animation/vantor/skeleton/SkeletonOperations.h"
#include "Runtime/objects/classes/FieldRenaming.h"

namespace vantor
{
namespace
{
// Leaves the pointer in the record as it was, so the record has to be released or the field
// replaced afterwards.
template <typename T> void ReleaseIndexMap(const OffsetPtr<T>& elements, memory::Allocator& allocator)
{
    if (!elements.IsNull())
        allocator.Deallocate(elements.Get());
}

// Tests the sign before the cast, since a negative index would turn into a huge unsigned one. With
// a count of 3, the values -1 to 2 pass while -2 and 3 fail; with a count of 0 only -1 passes.
bool IndexWithin(int32_t index, uint32_t count)
{
    return index == -1 || (index >= 0 && static_cast<uint32_t>(index) < count);
}

// Takes the array by reference so that N is its real length and no slot can be missed by passing a
// wrong count.
template <size_t N> bool IndicesWithin(const int32_t (&indices)[N], uint32_t count)
{
    for (int32_t index : indices)
    {
        if (!IndexWithin(index, count))
            return false;
    }
    return true;
}

// The length belongs to the map and the count to the skeleton its entries point into. A length of
// 0 passes without touching the pointer, so an empty map may be null.
bool MapWithin(uint32_t length, const OffsetPtr<int32_t>& map, uint32_t count)
{
    const int32_t* entries = map.Get();
    for (uint32_t i = 0; i < length; ++i)
    {
        if (!IndexWithin(entries[i], count))
            return false;
    }
    return true;
}

uint32_t NodeCountOf(const OffsetPtr<Skeleton>& skeleton)
{
    return skeleton.IsNull() ? 0 : skeleton->m_NodeCount;
}

uint32_t PoseCountOf(const OffsetPtr<SkeletonPose>& pose)
{
    return pose.IsNull() ? 0 : pose->m_Count;
}

// Checks one skeleton by itself, before its node count is used as a limit for poses and maps.
const char* FindSkeletonFault(const Skeleton& skeleton)
{
    if (skeleton.m_NodeCount != 0 && skeleton.m_ID.IsNull())
        return "a skeleton's ID count differs from its node count";
    const Node* nodes = skeleton.m_Node.Get();
    for (uint32_t i = 0; i < skeleton.m_NodeCount; ++i)
    {
        int32_t parent = nodes[i].m_ParentId;
        // Node 0 must be the root, and a later node must name a parent with a smaller index, so a
        // walk in index order meets parents before children. Parents -1, 0, 0, 2 pass; -1, 2, 0
        // fail at node 1, whose parent 2 comes after it.
        bool ordered = i == 0 ? parent == -1 : parent >= 0 && static_cast<uint32_t>(parent) < i;
        if (!ordered)
            return "a skeleton node's parent is not below it";
        if (!IndexWithin(nodes[i].m_AxesId, skeleton.m_AxesCount))
            return "a skeleton node's axes lie outside its axes";
    }
    return nullptr;
}

// The bone and finger indices count within the human skeleton, not the avatar's; avatarNodes only
// tells whether there is an avatar skeleton to map onto.
const char* FindHumanFault(const Human& human, uint32_t avatarNodes)
{
    uint32_t humanNodes = NodeCountOf(human.m_Skeleton);
    if (humanNodes != 0 && avatarNodes == 0)
        return "the human has no avatar skeleton";
    if (PoseCountOf(human.m_SkeletonPose) < humanNodes)
        return "the human pose is shorter than its skeleton";
    // Without a human skeleton the count is 0, so a bone index other than -1 is a fault.
    if (!IndicesWithin(human.m_HumanBoneIndex, humanNodes))
        return "a human bone lies outside the human skeleton";
    // Either hand may be absent; one that is present follows the same rule as the body bones.
    for (const OffsetPtr<Hand>* hand : {&human.m_LeftHand, &human.m_RightHand})
    {
        if (!hand->IsNull() && !IndicesWithin((*hand)->m_HandBoneIndex, humanNodes))
            return "a finger bone lies outside the human skeleton";
    }
    if (!IndicesWithin(human.m_ColliderIndex, human.m_ColliderCount))
        return "a human bone's collider lies outside the colliders";
    return nullptr;
}
} // namespace

bool IsHumanAvatar(const AvatarConstant& constant)
{
    return !constant.m_Human.IsNull() && NodeCountOf(constant.m_Human->m_Skeleton) > 0;
}

// Stores the parts by pointer, so they must outlive the record. The human maps and the root-motion
// map exclude each other: a human without a skeleton gets neither, even when a root-motion bone is
// given.
AvatarConstant* CreateAvatarConstant(Skeleton* skeleton, SkeletonPose* skeletonPose,
                                     SkeletonPose* defaultPose, Human* human, Skeleton* rootMotionSkeleton,
                                     int32_t rootMotionBoneIndex, const xform& rootMotionBoneX,
                                     memory::Allocator& allocator)
{
    AvatarConstant* constant = AllocateBlobElements<AvatarConstant>(&allocator, 1);
    if (constant == nullptr)
        return nullptr;
    constant->m_AvatarSkeleton.Set(skeleton);
    constant->m_AvatarSkeletonPose.Set(skeletonPose);
    constant->m_DefaultPose.Set(defaultPose);
    constant->m_Human.Set(human);
    constant->m_RootMotionSkeleton.Set(rootMotionSkeleton);
    constant->m_RootMotionBoneIndex = rootMotionBoneIndex;
    constant->m_RootMotionBoneX = rootMotionBoneX;
    if (human != nullptr && !human->m_Skeleton.IsNull() && skeleton != nullptr)
    {
        const Skeleton& humanSkeleton = *human->m_Skeleton;
        CreateBlobArray(constant->m_HumanSkeletonIndexCount, constant->m_HumanSkeletonIndexArray,
                        humanSkeleton.m_NodeCount, allocator);
        // The count tells whether the array got the length asked for; the map is written only
        // then, so a failed allocation is not written through.
        if (constant->m_HumanSkeletonIndexCount == humanSkeleton.m_NodeCount)
            BuildSkeletonIndexMap(constant->m_HumanSkeletonIndexArray.Get(), humanSkeleton, *skeleton);
        CreateBlobArray(constant->m_HumanSkeletonReverseIndexCount,
                        constant->m_HumanSkeletonReverseIndexArray, skeleton->m_NodeCount, allocator);
        // The reverse map is derived from the forward one, so both need their full length. The
        // forward map has an entry per human node and the reverse an entry per avatar node: 20
        // human and 50 avatar nodes give lengths 20 and 50.
        if (constant->m_HumanSkeletonIndexCount == humanSkeleton.m_NodeCount &&
            constant->m_HumanSkeletonReverseIndexCount == skeleton->m_NodeCount)
            BuildReverseIndexMap(constant->m_HumanSkeletonReverseIndexArray.Get(),
                                 constant->m_HumanSkeletonIndexArray.Get(), humanSkeleton, *skeleton);
    }
    else if (human == nullptr && rootMotionBoneIndex != -1 && rootMotionSkeleton != nullptr &&
             skeleton != nullptr)
    {
        CreateBlobArray(constant->m_RootMotionSkeletonIndexCount, constant->m_RootMotionSkeletonIndexArray,
                        rootMotionSkeleton->m_NodeCount, allocator);
        if (constant->m_RootMotionSkeletonIndexCount == rootMotionSkeleton->m_NodeCount)
            BuildSkeletonIndexMap(constant->m_RootMotionSkeletonIndexArray.Get(), *rootMotionSkeleton,
                                  *skeleton);
    }
    return constant;
}

// Accepts null. The allocator must be the one the record was created with, and the arrays go first
// because their pointers live inside the record.
void DestroyAvatarConstant(AvatarConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    ReleaseIndexMap(constant->m_HumanSkeletonIndexArray, allocator);
    ReleaseIndexMap(constant->m_HumanSkeletonReverseIndexArray, allocator);
    ReleaseIndexMap(constant->m_RootMotionSkeletonIndexArray, allocator);
    allocator.Deallocate(constant);
}

// The two flags overlap: data of version 1 sets both, so both blocks are considered for it, while
// version 2 reaches only the second.
void AvatarConstant::UpgradeStoredVersion(bool versionOneOrLower, bool versionTwoOrLower,
                                          memory::Allocator& allocator)
{
    if (versionOneOrLower && m_RootMotionBoneIndex != -1 && !m_AvatarSkeleton.IsNull())
    {
        const Skeleton& avatar = *m_AvatarSkeleton;
        Skeleton* chain = CreateSkeleton(avatar.m_NodeCount, avatar.m_AxesCount, allocator);
        // Copies only when both counts came out as asked and the source has IDs.
        if (chain != nullptr && chain->m_NodeCount == avatar.m_NodeCount &&
            chain->m_AxesCount == avatar.m_AxesCount && !avatar.m_ID.IsNull())
            CopySkeleton(avatar, *chain);
        m_RootMotionSkeleton.Set(chain);
        SkeletonPose* pose = chain == nullptr ? nullptr : CreateSkeletonPose(*chain, allocator);
        if (pose != nullptr && !m_AvatarSkeletonPose.IsNull())
            CopySkeletonPose(*m_AvatarSkeletonPose, *pose);
        m_RootMotionSkeletonPose.Set(pose);
        CreateBlobArray(m_RootMotionSkeletonIndexCount, m_RootMotionSkeletonIndexArray, avatar.m_NodeCount,
                        allocator);
        // The chain has the avatar skeleton's node count and order, so node i maps to node i: four
        // nodes give 0, 1, 2, 3. The loop runs to the count obtained, not the one asked for.
        for (uint32_t i = 0; i < m_RootMotionSkeletonIndexCount; ++i)
            m_RootMotionSkeletonIndexArray[i] = static_cast<int32_t>(i);
    }
    // The forward map must cover the whole human skeleton, since the reverse map is built from it.
    if (versionTwoOrLower && IsHumanAvatar(*this) && !m_AvatarSkeleton.IsNull() &&
        m_HumanSkeletonIndexCount == m_Human->m_Skeleton->m_NodeCount)
    {
        CreateBlobArray(m_HumanSkeletonReverseIndexCount, m_HumanSkeletonReverseIndexArray,
                        m_AvatarSkeleton->m_NodeCount, allocator);
        // The forward entries come from stored data, so they are range-checked here before they
        // are used.
        if (m_HumanSkeletonReverseIndexCount == m_AvatarSkeleton->m_NodeCount &&
            MapWithin(m_HumanSkeletonIndexCount, m_HumanSkeletonIndexArray, m_AvatarSkeleton->m_NodeCount))
            BuildReverseIndexMap(m_HumanSkeletonReverseIndexArray.Get(), m_HumanSkeletonIndexArray.Get(),
                                 *m_Human->m_Skeleton, *m_AvatarSkeleton);
    }
}

// The former name comes first and the current one second; the current one must match the string
// that Transfer passes for the field.
void DeclareAvatarConstantRenamings()
{
    DeclareFieldRenaming("AvatarConstant", "m_Skeleton", "m_AvatarSkeleton");
    DeclareFieldRenaming("AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose");
}

// The order matters: skeletons are checked before the poses and maps measured against them. The
// texts are string literals, so the caller has nothing to release.
const char* FindAvatarConstantFault(const AvatarConstant& constant)
{
    for (const OffsetPtr<Skeleton>* skeleton : {&constant.m_AvatarSkeleton, &constant.m_RootMotionSkeleton})
    {
        if (!skeleton->IsNull())
        {
            if (const char* fault = FindSkeletonFault(**skeleton))
                return fault;
        }
    }
    uint32_t avatarNodes = NodeCountOf(constant.m_AvatarSkeleton);
    uint32_t rootMotionNodes = NodeCountOf(constant.m_RootMotionSkeleton);
    // A missing pose has length 0 and so fails once the skeleton has a node; a longer pose passes.
    if (PoseCountOf(constant.m_AvatarSkeletonPose) < avatarNodes)
        return "the avatar pose is shorter than its skeleton";
    // These two poses may be absent or empty, but one with entries must cover its own skeleton.
    // For 10 nodes, lengths 0, 10 and 12 pass and 7 fails.
    for (const OffsetPtr<SkeletonPose>* pose : {&constant.m_DefaultPose, &constant.m_RootMotionSkeletonPose})
    {
        uint32_t nodes = pose == &constant.m_DefaultPose ? avatarNodes : rootMotionNodes;
        if (PoseCountOf(*pose) != 0 && PoseCountOf(*pose) < nodes)
            return "a pose is shorter than its skeleton";
    }
    if (!IndexWithin(constant.m_RootMotionBoneIndex, avatarNodes))
        return "the root-motion bone lies outside the avatar skeleton";
    // A non-human avatar with a root-motion bone walks its root-motion chain through the map; elsewhere the
    // map may be empty.
    bool walksRootMotion = !IsHumanAvatar(constant) && constant.m_RootMotionBoneIndex != -1;
    uint32_t rootMotionMap = constant.m_RootMotionSkeletonIndexCount;
    // For a chain of 6 nodes, a map of 6 passes and one of 4 fails; an empty map passes only if
    // the chain is not walked.
    if (rootMotionMap != rootMotionNodes && (walksRootMotion || rootMotionMap != 0))
        return "the root-motion index map's length differs from its skeleton";
    // The length follows the root-motion skeleton, but the entries are avatar nodes.
    if (!MapWithin(constant.m_RootMotionSkeletonIndexCount, constant.m_RootMotionSkeletonIndexArray,
                   avatarNodes))
        return "a root-motion index map entry lies outside the avatar skeleton";
    if (constant.m_Human.IsNull())
        return nullptr;

    const Human& human = *constant.m_Human;
    if (!human.m_Skeleton.IsNull())
    {
        if (const char* fault = FindSkeletonFault(*human.m_Skeleton))
            return fault;
    }
    if (const char* fault = FindHumanFault(human, avatarNodes))
        return fault;
    uint32_t humanNodes = NodeCountOf(human.m_Skeleton);
    // The forward map may be left empty, whereas the reverse map below must have its full length
    // as soon as the human has nodes.
    if (constant.m_HumanSkeletonIndexCount != humanNodes && constant.m_HumanSkeletonIndexCount != 0)
        return "the human index map's length differs from the human skeleton";
    if (!MapWithin(constant.m_HumanSkeletonIndexCount, constant.m_HumanSkeletonIndexArray, avatarNodes))
        return "a human index map entry lies outside the avatar skeleton";
    if (humanNodes != 0 && constant.m_HumanSkeletonReverseIndexCount != avatarNodes)
        return "the reverse index map's length differs from the avatar skeleton";
    // For a human without nodes the length is not compared, but the entries must then all be -1.
    if (!MapWithin(constant.m_HumanSkeletonReverseIndexCount, constant.m_HumanSkeletonReverseIndexArray,
                   humanNodes))
        return "a reverse index map entry lies outside the human skeleton";
    return nullptr;
}
} // namespace vantor
