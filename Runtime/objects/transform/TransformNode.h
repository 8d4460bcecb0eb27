#pragma once
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstddef>
#include <cstdint>

class Transform;

// The part of a transform that the walks along the parent chain read: its local values, its parent's node
// and its flags, in one cache line; its cached world matrix lies at a fixed distance after it, in the block
// of matrices beside the block of nodes. Nodes come from a pool of large blocks, so the nodes of transforms
// created one after the other lie next to each other, and a walk up a chain touches one line per transform.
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
    // matrix. Set on a node implies set on its parent's.
    bool subtreeNeedsNotification;
    // The pool's block that holds the node.
    uint16_t poolBlock;
};
static_assert(sizeof(TransformNode) == 64, "a transform node fills one cache line");

constexpr size_t kTransformNodesPerBlock = 1024;
// From a node to its matrix: the pool's blocks hold their nodes, then as many matrices.
constexpr size_t kTransformNodeToMatrixBytes = kTransformNodesPerBlock * sizeof(TransformNode);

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

// A node for a new transform (fields zeroed, no parent); any thread. The pool keeps its blocks for the life
// of the process and hands freed nodes out again.
TransformNode* AllocateTransformNode();
void FreeTransformNode(TransformNode* node);

// Blocks and nodes in use, for tests and memory figures.
struct TransformNodePoolStats
{
    size_t blockCount;
    size_t nodesInUse;
    size_t bytesPerBlock;
    // A node with its matrix.
    size_t bytesPerNode;
};
TransformNodePoolStats GetTransformNodePoolStats();
