#pragma once
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/objects/transform/TransformChildNodes.h"

#include <cstddef>
#include <cstdint>

class Transform;

// The part of a transform that the walks along the parent chain read: its local values, its parent's node
// and its flags, in one cache line; its cached world matrix lies at a fixed distance after it, in the block
// of matrices beside the block of nodes, the nodes of its children are listed in the block of child lists
// after that, and the number of its flagged children is kept in the block of counts after the lists. Nodes
// come from a pool of large blocks, so the nodes of transforms created one after the other lie next to each
// other, a walk up a chain touches one line per transform, and a walk down one reads nodes, child lists and
// counts only.
struct alignas(64) TransformNode
{
    Quaternionf localRotation;
    Vector3f localPosition;
    Vector3f localScale;
    // The node of the parent transform; null for a root.
    TransformNode* parent;
    // The transform the node belongs to.
    Transform* owner;
    // TransformType bits of the cached matrix.
    uint8_t cachedTransformType;
    bool cacheValid;
    // Change bits recorded by the deferred setters and not yet sent.
    uint8_t pendingChangeBits;
    // 0 unit, 1 uniform, 2 non-uniform, 6 non-uniform with a negative product (or negative uniform).
    uint8_t scaleKind;
    // A component of the game object handles "OnTransformChanged".
    bool hasChangeListener;
    // Clear only while no transform of the subtree has a change listener, pending bits or a valid cached
    // matrix. Set on a node implies set on its parent's. Written only through SetSubtreeFlag, which keeps
    // the parent's FlaggedChildCount.
    bool subtreeNeedsNotification;
    // The pool's block that holds the node.
    uint16_t poolBlock;
};
static_assert(sizeof(TransformNode) == 64, "a transform node fills one cache line");

constexpr size_t kTransformNodesPerBlock = 1024;
// From a node to its matrix: the pool's blocks hold their nodes, then as many matrices, then as many child
// lists and as many flagged-children counts (which are smaller than a node, so they are found from the node's
// place in the block).
constexpr size_t kTransformNodeToMatrixBytes = kTransformNodesPerBlock * sizeof(TransformNode);
constexpr size_t kTransformBlockChildListsOffset =
    kTransformNodeToMatrixBytes + kTransformNodesPerBlock * sizeof(Matrix4x4f);
constexpr size_t kTransformBlockFlaggedCountsOffset =
    kTransformBlockChildListsOffset + kTransformNodesPerBlock * sizeof(TransformChildNodes);
// Nodes name their pool block in 16 bits.
constexpr size_t kTransformNodeBlockLimit = 65536;

// The child lists of each pool block, by the block's number. An entry is written once, when its block is
// added and before any of its nodes is handed out.
extern TransformChildNodes* g_TransformChildListsByBlock[kTransformNodeBlockLimit];

// The cached local-to-world matrix of the node's transform.
inline Matrix4x4f& CachedWorldMatrix(TransformNode& node)
{
    return *reinterpret_cast<Matrix4x4f*>(reinterpret_cast<unsigned char*>(&node) +
                                          kTransformNodeToMatrixBytes);
}
inline const Matrix4x4f& CachedWorldMatrix(const TransformNode& node)
{
    return *reinterpret_cast<const Matrix4x4f*>(reinterpret_cast<const unsigned char*>(&node) +
                                                kTransformNodeToMatrixBytes);
}

// The node's place in its pool block, found through the block's child lists.
inline size_t PlaceInBlock(const TransformNode& node)
{
    const TransformNode* firstNode = reinterpret_cast<const TransformNode*>(
        reinterpret_cast<const unsigned char*>(g_TransformChildListsByBlock[node.poolBlock]) -
        kTransformBlockChildListsOffset);
    return static_cast<size_t>(&node - firstNode);
}

// The nodes of the children of the node's transform: the entry of the child lists at the node's place in
// its block.
inline TransformChildNodes& ChildNodes(TransformNode& node)
{
    return g_TransformChildListsByBlock[node.poolBlock][PlaceInBlock(node)];
}
inline const TransformChildNodes& ChildNodes(const TransformNode& node)
{
    return ChildNodes(const_cast<TransformNode&>(node));
}

// The number of nodes whose parent link names the node and whose subtree flag is set: while it is 0, a walk
// down from the node has no child to visit for its flag. It follows the node's child list in its block.
inline uint32_t& FlaggedChildCount(TransformNode& node)
{
    unsigned char* lists = reinterpret_cast<unsigned char*>(g_TransformChildListsByBlock[node.poolBlock]);
    return reinterpret_cast<uint32_t*>(
        lists + (kTransformBlockFlaggedCountsOffset - kTransformBlockChildListsOffset))[PlaceInBlock(node)];
}

// Sets or clears the node's subtree flag and keeps its parent's count of flagged children.
inline void SetSubtreeFlag(TransformNode& node, bool flagged)
{
    if (node.subtreeNeedsNotification == flagged)
        return;
    node.subtreeNeedsNotification = flagged;
    if (node.parent == nullptr)
        return;
    if (flagged)
        ++FlaggedChildCount(*node.parent);
    else
        --FlaggedChildCount(*node.parent);
}

// A node for a new transform (fields zeroed, no parent, no children); any thread. The pool keeps its blocks
// for the life of the process and hands freed nodes out again; freeing a node gives its child list back.
TransformNode* AllocateTransformNode();
void FreeTransformNode(TransformNode* node);

// Blocks and nodes in use, for tests and memory figures.
struct TransformNodePoolStats
{
    size_t blockCount;
    size_t nodesInUse;
    size_t bytesPerBlock;
    // A node with its matrix, child list and flagged-children count.
    size_t bytesPerNode;
};
TransformNodePoolStats GetTransformNodePoolStats();
