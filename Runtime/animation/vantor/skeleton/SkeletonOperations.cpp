/*
 * Allocates, copies, maps and converts skeletons and their poses. What is created here must be
 * destroyed with the same allocator. An index map built from IDs feeds the indexed pose copy, and
 * its reverse answers the same question from the destination's side. The conversions rest on
 * parents coming before children: the whole-pose pass walks the indices upwards, while the chain
 * versions follow parent links and write only the nodes between the two ends.
 */
#include "Runtime/animation/vantor/skeleton/SkeletonOperations.h"

#include "Runtime/animation/vantor/math/Quaternion.h"
#include "Runtime/animation/vantor/math/XformMath.h"

#include <algorithm>

namespace vantor
{
namespace
{
// Leaves the pointer as it was, so a caller whose record lives on must clear it, as CreateSkeleton
// does.
template <typename T> void ReleaseArray(const OffsetPtr<T>& elements, memory::Allocator& allocator)
{
    if (!elements.IsNull())
        allocator.Deallocate(elements.Get());
}

int32_t ParentOf(const Skeleton& skeleton, int32_t node)
{
    return skeleton.m_Node[node].m_ParentId;
}
} // namespace

Skeleton* CreateSkeleton(uint32_t nodeCount, uint32_t axesCount, memory::Allocator& allocator)
{
    Skeleton* skeleton = AllocateBlobElements<Skeleton>(&allocator, 1);
    if (skeleton == nullptr)
        return nullptr;
    CreateBlobArray(skeleton->m_NodeCount, skeleton->m_Node, nodeCount, allocator);
    uint32_t idCount = 0;
    CreateBlobArray(idCount, skeleton->m_ID, skeleton->m_NodeCount, allocator);
    // One count covers both nodes and IDs, so a shortfall in the IDs drops the nodes too: the
    // skeleton ends with 0 nodes rather than a count that overruns its IDs.
    if (idCount != skeleton->m_NodeCount)
    {
        ReleaseArray(skeleton->m_Node, allocator);
        skeleton->m_Node.Set(nullptr);
        skeleton->m_NodeCount = 0;
    }
    CreateBlobArray(skeleton->m_AxesCount, skeleton->m_AxesArray, axesCount, allocator);
    return skeleton;
}

void DestroySkeleton(Skeleton* skeleton, memory::Allocator& allocator)
{
    if (skeleton == nullptr)
        return;
    // The record goes last because the pointers to the arrays live in it.
    ReleaseArray(skeleton->m_Node, allocator);
    ReleaseArray(skeleton->m_ID, allocator);
    ReleaseArray(skeleton->m_AxesArray, allocator);
    allocator.Deallocate(skeleton);
}

SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator)
{
    SkeletonPose* pose = AllocateBlobElements<SkeletonPose>(&allocator, 1);
    if (pose != nullptr)
        CreateBlobArray(pose->m_Count, pose->m_X, skeleton.m_NodeCount, allocator);
    return pose;
}

void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator)
{
    if (pose == nullptr)
        return;
    ReleaseArray(pose->m_X, allocator);
    allocator.Deallocate(pose);
}

void CopySkeleton(const Skeleton& source, Skeleton& destination)
{
    destination.m_NodeCount = source.m_NodeCount;
    std::copy_n(source.m_Node.Get(), source.m_NodeCount, destination.m_Node.Get());
    std::copy_n(source.m_ID.Get(), source.m_NodeCount, destination.m_ID.Get());
    destination.m_AxesCount = source.m_AxesCount;
    std::copy_n(source.m_AxesArray.Get(), source.m_AxesCount, destination.m_AxesArray.Get());
}

void CopySkeletonPose(const SkeletonPose& source, SkeletonPose& destination)
{
    std::copy_n(source.m_X.Get(), std::min(source.m_Count, destination.m_Count), destination.m_X.Get());
}

void CopySkeletonPoseToIndices(const SkeletonPose& source, SkeletonPose& destination, uint32_t count,
                               const int32_t* map)
{
    // Where two entries name the same target the later one wins; destination nodes that no entry
    // names keep their transforms.
    for (uint32_t i = 0; i < count; ++i)
    {
        if (map[i] != -1)
            destination.m_X[map[i]] = source.m_X[i];
    }
}

int32_t FindSkeletonNode(const Skeleton& skeleton, uint32_t id)
{
    // A skeleton can have nodes but no IDs, as after a read whose counts differ; the null test
    // then ends the loop at once and the result is -1.
    const uint32_t* ids = skeleton.m_ID.Get();
    for (uint32_t i = 0; i < skeleton.m_NodeCount && ids != nullptr; ++i)
    {
        if (ids[i] == id)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void BuildSkeletonIndexMap(int32_t* map, const Skeleton& source, const Skeleton& destination)
{
    for (uint32_t i = 0; i < source.m_NodeCount; ++i)
        map[i] = FindSkeletonNode(destination, source.m_ID[i]);
}

void BuildReverseIndexMap(int32_t* reverse, const int32_t* map, const Skeleton& source,
                          const Skeleton& destination)
{
    // With 3 destination nodes and a map of {2, -1, 2} the result is {-1, -1, 2}: the fill covers
    // the nodes nothing maps onto, and source node 2 overwrites source node 0.
    std::fill_n(reverse, destination.m_NodeCount, -1);
    for (uint32_t i = 0; i < source.m_NodeCount; ++i)
    {
        if (map[i] != -1)
            reverse[map[i]] = static_cast<int32_t>(i);
    }
}

void LocalToGlobalPose(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global)
{
    if (skeleton.m_NodeCount == 0)
        return;
    const xform* in = local.m_X.Get();
    xform* out = global.m_X.Get();
    const Node* nodes = skeleton.m_Node.Get();
    out[0] = in[0];
    // Ascending order makes the parent's global final before a child reads it.
    for (uint32_t i = 1; i < skeleton.m_NodeCount; ++i)
        out[i] = ComposeXform(out[nodes[i].m_ParentId], in[i]);
}

// Recurses up to the top node first and composes on the way back down. For a chain 0, 1, 2, 3 with
// node 3 and top 2, it writes globals 2 and 3 and reads global 1, which must already be up to
// date. A top that is not on the path is never met, so the chain then starts at the root.
void LocalToGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                        int32_t node, int32_t top)
{
    int32_t parent = ParentOf(skeleton, node);
    if (parent == -1)
    {
        global.m_X[node] = local.m_X[node];
        return;
    }
    if (node != top)
        LocalToGlobalChain(skeleton, local, global, parent, top);
    global.m_X[node] = ComposeXform(global.m_X[parent], local.m_X[node]);
}

void LocalToGlobalRotationChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                int32_t node, int32_t top)
{
    int32_t parent = ParentOf(skeleton, node);
    if (parent == -1)
    {
        global.m_X[node].q = local.m_X[node].q;
        return;
    }
    if (node != top)
        LocalToGlobalRotationChain(skeleton, local, global, parent, top);
    // Normalising at each joint keeps rounding errors from growing along the chain. The global's
    // translation and scale are not touched.
    global.m_X[node].q = NormalizeQuaternion(QuaternionMultiply(global.m_X[parent].q, local.m_X[node].q));
}

void GlobalToLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                        int32_t node, int32_t top)
{
    // Going upwards, each parent's global is read before that parent's own local is written, so
    // both arguments may be the same pose.
    for (int32_t a = node;;)
    {
        int32_t parent = ParentOf(skeleton, a);
        if (parent == -1)
        {
            local.m_X[a] = global.m_X[a];
            return;
        }
        local.m_X[a] = DecomposeXform(global.m_X[a], global.m_X[parent]);
        if (a == top)
            return;
        a = parent;
    }
}

void GlobalToLocalRotationChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                int32_t node, int32_t top)
{
    for (int32_t a = node;;)
    {
        int32_t parent = ParentOf(skeleton, a);
        if (parent == -1)
        {
            local.m_X[a].q = global.m_X[a].q;
            return;
        }
        // The global is the parent's global times the local, so the parent's inverse on the left
        // leaves the local. The conjugate is that inverse only while the parent's rotation has
        // unit length.
        local.m_X[a].q =
            NormalizeQuaternion(QuaternionMultiply(Conjugate(global.m_X[parent].q), global.m_X[a].q));
        if (a == top)
            return;
        a = parent;
    }
}
} // namespace vantor
