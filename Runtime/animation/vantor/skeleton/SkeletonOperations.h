#pragma once
#include "Runtime/animation/vantor/memory/Allocator.h"
#include "Runtime/animation/vantor/skeleton/Skeleton.h"

#include <cstdint>

// The operations the runtime's bone steps share on skeletons and their poses: creation with default
// elements, copies, ID lookups and index maps between skeletons, and local-to-global conversions of whole
// poses and of single chains. Parent indices are taken as the skeleton invariant has them (every parent below
// its node); readers of stored skeletons check that before these run.
namespace vantor
{
// A skeleton of the node count (nodes -1, -1; IDs 0) and the axes count (default axes); null when the record
// cannot be had.
Skeleton* CreateSkeleton(uint32_t nodeCount, uint32_t axesCount, memory::Allocator& allocator);
// Releases the arrays and the record (null does nothing).
void DestroySkeleton(Skeleton* skeleton, memory::Allocator& allocator);
// One identity transform per node of the skeleton.
SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator);
void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator);

// The source's counts, nodes, IDs and axes; the destination's arrays must have room.
void CopySkeleton(const Skeleton& source, Skeleton& destination);
// The first min(source count, destination count) transforms.
void CopySkeletonPose(const SkeletonPose& source, SkeletonPose& destination);
// destination[map[i]] = source[i] for i below count; -1 entries are skipped.
void CopySkeletonPoseToIndices(const SkeletonPose& source, SkeletonPose& destination, uint32_t count,
                               const int32_t* map);

// The smallest node index with the ID, or -1.
int32_t FindSkeletonNode(const Skeleton& skeleton, uint32_t id);
// For every source node: the destination node of the same ID, or -1.
void BuildSkeletonIndexMap(int32_t* map, const Skeleton& source, const Skeleton& destination);
// For every destination node: the (last) source node mapped onto it, or -1.
void BuildReverseIndexMap(int32_t* reverse, const int32_t* map, const Skeleton& source,
                          const Skeleton& destination);

// Whole-pose forward pass: global[0] = local[0], then each node composed with its parent's global.
void LocalToGlobalPose(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global);
// The globals of the chain from the top node down to the node, over the top node's parent's global.
void LocalToGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                        int32_t node, int32_t top);
void LocalToGlobalRotationChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                int32_t node, int32_t top);
// The locals of the chain from the node up to the top node (or the root).
void GlobalToLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                        int32_t node, int32_t top);
void GlobalToLocalRotationChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                int32_t node, int32_t top);
} // namespace vantor
