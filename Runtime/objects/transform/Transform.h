#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Matrix3x3.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/TransformType.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/ObjectTransferOptions.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/registry/ImmediatePtr.h"
#include "Runtime/objects/transform/TransformNode.h"

#include <cstddef>
#include <cstdint>

// The classes a game object's one transform component may have: Transform or RectTransform.
constexpr bool IsTransformClassID(int32_t classID)
{
    return classID == ClassID::Transform || classID == ClassID::RectTransform;
}

// The value a change notification carries. A transform records the first three as pending bits until it
// sends them; 0x100 exists only in sent values.
enum TransformChangeBits : uint32_t
{
    kPositionChanged = 0x01,
    kRotationChanged = 0x02,
    kScaleChanged = 0x08,
    kParentChanged = 0x20,
    // The change was made by the rect transform layout itself.
    kChangedByLayout = 0x40,
    kSiblingOrderChanged = 0x80,
    // The change reached the transform through an ancestor and it had no pending change of its own.
    kChangedThroughAncestor = 0x100,
};

// What a change of the position, rotation and scale sends (a reset, a new scale).
constexpr uint32_t kPositionRotationScaleChanged = kPositionChanged | kRotationChanged | kScaleChanged;

// Options of Transform::SetParent.
enum SetParentOptions : uint32_t
{
    // Keep the world position, rotation and scale.
    kWorldPositionStays = 1,
    // Keep the local values.
    kLocalPositionStays = 2,
    // Send nothing and leave the local values as they are.
    kSilentReparent = 8,
};

// The supported-messages bit of a transform: some component of its game object handles
// "OnTransformChanged".
constexpr int32_t kSupportsTransformChanged = 8;

// A game object's place in space and in the scene tree: its rotation, position and scale relative to its
// parent, its children in sibling order and its parent, and its cached local-to-world matrix.
//
// Every edit sends a change notification down the subtree ("OnTransformChanged" to the game objects whose
// components listen) and invalidates the cached world matrices on the way; the deferred setters record
// their change bits instead, and FlushDeferredChanges sends them.
class Transform : public Component
{
    OXLEN_CLASS(Transform, Component)

public:
    using ChildList = dynamic_array<ImmediatePtr<Transform>>;

    Transform(MemoryLabel label, ObjectCreationMode mode);
    ~Transform() override;

    // Unlinks the node from the nodes of the parent and the children on the main thread, so that the
    // destructor, which may run on the batch-delete thread, reads no other transform's node.
    void CleanupBeforeDestroy() override;

    // A plain awake (mode 0) invalidates the subtree's caches and announces every local value (0x4B). An
    // awake after loading from a file (mode 3) makes the links to the parent and the children consistent, as
    // CheckConsistency does: a damaged file may list a child whose own link names no parent or another one,
    // and destroying that child would otherwise leave the freed transform in the list.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // After loading: non-finite local values become 0, the rotation is normalised, and the links to the
    // parent and the children are made consistent, each broken link reported.
    void CheckConsistency() override;
    // Identity rotation, zero position, unit scale; an attached transform announces them (0x0B).
    void Reset() override;
    // 8 when a component of the game object handles "OnTransformChanged", else 0.
    int32_t GetSupportedMessages() override;
    void SupportedMessagesDidChange(int32_t mask) override;

    // Hierarchy.
    Transform* GetParent() const { return m_Node->parent != nullptr ? m_Node->parent->owner : nullptr; }
    size_t GetChildCount() const { return m_Children.size(); }
    Transform& GetChild(size_t index) const { return *m_Children[index].Get(); }

    // Moves the transform below the new parent (null: makes it a root), appended after the parent's other
    // children; options are SetParentOptions bits. True when it is there afterwards. Refused (false) while
    // either game object is being destroyed, while the old or new parent's game object is being activated
    // (reported), and when the new parent is the transform itself or one of its descendants.
    bool SetParent(Transform* newParent, uint32_t options);
    // Moves the transform to the index among its siblings; an index outside the list (negative included)
    // moves it to the last place.
    void SetSiblingIndex(int32_t index, bool notify);
    // Takes the transform out of its parent's children; its own parent link stays, since the caller destroys
    // it next.
    void RemoveFromParent(bool notify);

    const ChildList& GetChildren() const { return m_Children; }
    // The links themselves, without any notification: the caller keeps both directions consistent.
    void AppendChildInternal(Transform* child);
    void ClearChildrenInternal();
    void SetParentInternal(Transform* parent);
    // Removes the first occurrence of the child from the children (later ones move up); the child's parent
    // link stays.
    void RemoveChildFromList(Transform* child);
    // The position of the first occurrence of the child; the child count when it is not there.
    size_t FindChildSlot(const Transform* child) const;

    // True when the ancestor is this transform or on its parent chain.
    bool IsChildOf(const Transform& ancestor) const;
    // The number of ancestors: 0 for a root.
    int32_t GetHierarchyDepth() const;

    // The transform at the path below this one: names separated by "/", ".." for the parent, and a leading
    // "/" for a search from the roots. Null when nothing matches.
    Transform* Find(const char* path, bool activeOnly);
    // The transform at the path, whose first name is that of an active game object (of a root one when the
    // path begins with "/"), searched in the active game object lists.
    static Transform* FindFromRoot(const char* path);
    // The game object names from this transform up to the root (excluded), outermost first, joined by "/".
    EngineString CalculateTransformPath(const Transform* root) const;

    // Notifications.
    // Sends the bits with the pending ones to this transform's game object and, with 0x101 added, to every
    // descendant's; clears the pending bits and the cached world matrices on the way.
    void SendTransformChanged(uint32_t changeBits);
    // Sends the pending bits of the whole subtree.
    void FlushDeferredChanges();
    void InvalidateHierarchyCache();
    // "OnBeforeTransformParentChanged" to the game objects of the subtree, each before its children.
    void SendBeforeTransformParentChanged();
    // Sends the message to this transform's game object, then to each child's, depth first in child order.
    void SendMessageToHierarchy(const EngineMessage& message, MessageData& data);

    // Local values. The setters send their change only when the stored value changes (exact comparison).
    const Quaternionf& GetLocalRotation() const { return m_Node->localRotation; }
    const Vector3f& GetLocalPosition() const { return m_Node->localPosition; }
    const Vector3f& GetLocalScale() const { return m_Node->localScale; }
    void SetLocalPosition(const Vector3f& position);
    // Stores the rotation as given.
    void SetLocalRotation(const Quaternionf& rotation);
    // Normalises the rotation first; a rotation too short to normalise becomes the identity.
    void SetLocalRotationSafe(const Quaternionf& rotation);
    void SetLocalScale(const Vector3f& scale);
    void SetLocalEulerAngles(const Vector3f& degrees);
    Vector3f GetLocalEulerAngles() const;
    // One notification for all three values: 0x03, or 0x0B when the scale changed too.
    void SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    // Copies rotation, position, scale and scale kind, without notification.
    void CopyLocalValues(const Transform& source);

    // Deferred setters: a change above 1e-5 is stored and its bit recorded as pending; nothing is sent and
    // the cached world matrices stay until FlushDeferredChanges runs on the subtree's root.
    void SetLocalPositionDeferred(const Vector3f& position);
    void SetLocalRotationDeferred(const Quaternionf& rotation);
    void SetLocalScaleDeferred(const Vector3f& scale);

    // World values, computed along the parent chain (never from the cached matrix).
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    TransformType GetPositionRotationAndType(Vector3f& position, Quaternionf& rotation) const;
    // The parent's result (for a root, the identity) x R x S of the local rotation and scale.
    Matrix3x3f GetWorldRotationScaleMatrix() const;
    // The world scale and skew with the world rotation taken out.
    Matrix3x3f GetWorldRotationAndScale() const;
    Vector3f GetLossyScale() const;
    Vector3f TransformPoint(const Vector3f& point) const;
    // An axis scaled by 1e-5 or less maps to 0.
    Vector3f InverseTransformPoint(const Vector3f& point) const;
    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformDirection(const Vector3f& direction) const;

    // The cached local-to-world matrix and its type, computed for this transform and its ancestors that
    // have none.
    TransformType GetLocalToWorldMatrix(Matrix4x4f& matrix);
    Matrix4x4f GetLocalToWorldMatrix();
    // Uncached.
    Matrix4x4f GetWorldToLocalMatrix() const;
    Matrix4x4f GetWorldMatrixNoScale() const;
    Matrix4x4f GetWorldToLocalMatrixNoScale() const;
    // The world matrix's scale part (the identity when it does not scale); answers the world matrix's type.
    TransformType GetWorldScaleMatrix(Matrix4x4f& matrix);
    bool IsWorldMatrixCacheValid() const { return m_Node->cacheValid; }

    // World setters. Those without notification store only: the caller notifies.
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void SetRotationUnnormalized(const Quaternionf& rotation);
    // Always sends 0x03, even when nothing changed.
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation);
    void SetPositionWithoutNotification(const Vector3f& position);
    void SetRotationWithoutNotification(const Quaternionf& rotation);
    void SetPositionAndRotationWithoutNotification(const Vector3f& position, const Quaternionf& rotation);
    // The local scale that gives the target world rotation-scale matrix; no notification.
    void SetLocalScaleFromWorldMatrix(const Matrix3x3f& target);
    // Moves the transform so that the local point lands on the world target.
    void MoveLocalPointTo(const Vector3f& worldTarget, const Vector3f& localPoint);

    bool HasChangeListener() const { return m_Node->hasChangeListener; }
    uint8_t GetPendingChangeBits() const { return m_Node->pendingChangeBits; }
    // 0 unit, 1 uniform, 2 non-uniform, 6 non-uniform with a negative product (or negative uniform).
    uint8_t GetScaleKind() const { return m_Node->scaleKind; }
    void UpdateScaleKind();

    template <typename TransferFunction> void Transfer(TransferFunction& transfer);

protected:
    void SetHasChangeListener(bool listens);
    void AddPendingChangeBits(uint32_t bits);
    // Stores the position without notification.
    void StoreLocalPosition(const Vector3f& position) { m_Node->localPosition = position; }

private:
    friend void MergeTransformInto(Transform& source, Transform& target, bool copyValues);

    // The local rotation the world rotation gives below the parent (the rotation itself for a root).
    Quaternionf WorldToLocalRotation(const Quaternionf& rotation) const;
    // The local position the world position gives below the parent (the position itself for a root).
    Vector3f WorldToLocalPosition(const Vector3f& position) const;
    // Records that this transform's subtree holds something a notification must reach (a listener, pending
    // bits or a valid cached matrix), on this transform and on every ancestor up to the first already marked.
    void MarkSubtreeForNotification();
    // The notification walk goes from node to node; it reaches a transform object only for its messages:
    // when the transform has a change listener or the bits carry a parent change.
    static void NotifySubtree(TransformNode& node, uint32_t changeBits);
    // "OnTransformChanged" to a listening game object, and the parent-change messages for those bits.
    void SendChangeMessages(uint32_t sent);
    static void FlushDeferredChanges(TransformNode& node);
    static void InvalidateSubtreeCache(TransformNode& node);
    // Every edit of the child list goes through these, which keep the node's child list beside it.
    void InsertChild(size_t index, Transform* child);
    void EraseChild(size_t index);
    void ReplaceChild(size_t index, Transform* child);
    // Takes the node's child list from the child list after the list was read or remapped in place.
    void RebuildChildNodes();
    // No link may name the node once it is freed: children that outlive the transform become roots, and its
    // parent stops counting its flag; the node's child list is emptied.
    void DetachNodeFromHierarchy();
    // Lists this transform at its parent when the parent misses it, and removes the empty entries, the
    // children whose parent link names another transform (or none) and the repeated entries, each reported.
    void RepairHierarchyLinks();

    // The local values, flags and cached world matrix, in the node pool.
    TransformNode* m_Node;
    ChildList m_Children;
};

template <typename TransferFunction> void Transform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Node->localRotation, "m_LocalRotation", 0x800);
    transfer.Transfer(m_Node->localPosition, "m_LocalPosition", 0x800);
    transfer.Transfer(m_Node->localScale, "m_LocalScale", 0x800);
    if constexpr (TransferFunction::IsReading())
        UpdateScaleKind();
    if ((transfer.GetOptions() & kTransferSkipHierarchyLinks) == 0)
    {
        transfer.Transfer(m_Children, "m_Children", kHierarchyLinkMetaFlags);
        RebuildChildNodes();
        ImmediatePtr<Transform> father(GetParent());
        transfer.Transfer(father, "m_Father", kParentLinkMetaFlags);
        // Reading or remapping may have changed the links.
        SetParentInternal(father);
        MarkSubtreeForNotification();
    }
}

void RegisterTransformClass();
