// Re-parenting, sibling order and detaching.
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/objects/transform/Transform.h"

namespace
{
// A null transform or one without a game object counts as not being destroyed, so a move to or
// from the top level passes the check.
bool IsBeingDestroyed(const Transform* transform)
{
    GameObject* gameObject = transform != nullptr ? transform->GetGameObject() : nullptr;
    return gameObject != nullptr && gameObject->IsBeingDestroyed();
}

bool IsActivating(const Transform* transform)
{
    GameObject* gameObject = transform != nullptr ? transform->GetGameObject() : nullptr;
    return gameObject != nullptr && gameObject->IsActivating();
}

void SendChildrenChanged(Transform* parent)
{
    GameObject* gameObject = parent != nullptr ? parent->GetGameObject() : nullptr;
    if (gameObject == nullptr)
        return;
    MessageData none;
    gameObject->SendMessage(Messages::OnTransformChildrenChanged, none);
}
} // namespace

bool Transform::SetParent(Transform* newParent, uint32_t options)
{
    Transform* oldParent = GetParent();
    // Already there: success without any message, and the sibling order stays.
    if (newParent == oldParent)
        return true;
    if (IsBeingDestroyed(this) || IsBeingDestroyed(newParent))
        return false;
    if (IsActivating(oldParent) || IsActivating(newParent))
    {
        ErrorStringObject("Cannot change GameObject hierarchy while activating or deactivating the parent.",
                          GetInstanceID());
        return false;
    }
    // IsChildOf also answers true for the transform itself. A cycle would make the walks along the
    // parent chain endless.
    if (newParent != nullptr && newParent->IsChildOf(*this))
        return false;

    bool silent = (options & kSilentReparent) != 0;
    bool keepWorld = (options & kWorldPositionStays) != 0;
    // Sent while the old links still stand, and before the world values are read, so edits made by
    // listeners are included in them.
    if (!silent)
        SendBeforeTransformParentChanged();

    Vector3f worldPosition;
    Quaternionf worldRotation;
    Matrix3x3f worldRotationScale;
    if (keepWorld)
    {
        // World values are computed along the parent chain, so they must be taken before the links
        // change.
        GetPositionAndRotation(worldPosition, worldRotation);
        worldRotationScale = GetWorldRotationScaleMatrix();
    }
    RectTransform* rectTransform = DynamicCast<RectTransform>(this);
    RectTransform::SavedLayout savedLayout;
    if (rectTransform != nullptr)
        savedLayout = rectTransform->SaveLayoutForReparent();

    if (oldParent != nullptr)
        oldParent->RemoveChildFromList(this);
    if (newParent != nullptr)
        newParent->InsertChild(newParent->m_Children.size(), this);
    // Everything below sees the new parent; the conversions from world to local values depend on
    // it.
    SetParentInternal(newParent);

    if (!silent)
    {
        // Keeping the world values sends 0x20 alone; otherwise the same local values mean a new
        // place in the world, and 0x20 | 0x0B = 0x2B is sent.
        uint32_t changeBits = kParentChanged;
        if (keepWorld)
        {
            SetPositionAndRotationWithoutNotification(worldPosition, worldRotation);
            // The rotation has to be stored first, because the matrix is the parent's result times
            // local rotation times local scale.
            SetLocalScaleFromWorldMatrix(worldRotationScale);
            if (rectTransform != nullptr)
                rectTransform->RestoreLayoutAfterReparent(savedLayout);
        }
        else
            changeBits |= kPositionRotationScaleChanged;
        SendTransformChanged(changeBits);
        SendChildrenChanged(oldParent);
        SendChildrenChanged(newParent);
    }
    // A silent move sent nothing, so the cached matrices of the subtree are dropped here.
    InvalidateHierarchyCache();
    return true;
}

void Transform::SetSiblingIndex(int32_t index, bool notify)
{
    Transform* parent = GetParent();
    if (parent == nullptr)
        return;
    const ChildList& siblings = parent->m_Children;
    size_t count = siblings.size();
    size_t current = parent->FindChildSlot(this);
    // Detached by RemoveFromParent: there is no place to move.
    if (current == count)
        return;
    // The cast turns -1 into 4294967295, which the clamp below then treats like any index past the
    // end.
    size_t requested = static_cast<uint32_t>(index);
    if (requested < count && siblings[requested] == this)
        return;
    // The target counts places after the removal: moving A to 1 in [A, B, C] leaves [B, C] and
    // then gives [B, A, C]. The transform was found in the list, so the count is at least 1 and
    // count - 1 cannot wrap.
    size_t target = requested <= count - 1 ? requested : count - 1;
    parent->EraseChild(current);
    parent->InsertChild(target, this);
    if (notify)
        SendTransformChanged(kSiblingOrderChanged);
}

void Transform::RemoveFromParent(bool notify)
{
    Transform* parent = GetParent();
    if (parent == nullptr)
        return;
    // Without a game object the removal is silent whatever the caller asked for.
    bool tell = notify && GetGameObject() != nullptr;
    if (tell)
        SendBeforeTransformParentChanged();
    parent->RemoveChildFromList(this);
    if (tell)
    {
        // The parent link is still set at this point, so listeners that ask for the parent get the
        // old one.
        SendTransformChanged(kParentChanged);
        SendChildrenChanged(parent);
    }
}

// Compares pooled nodes and begins with the transform's own, so the cost grows with depth and not
// with the number of children.
bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const TransformNode* node = m_Node; node != nullptr; node = node->parent)
    {
        if (node == ancestor.m_Node)
            return true;
    }
    return false;
}

int32_t Transform::GetHierarchyDepth() const
{
    int32_t depth = 0;
    // Starts at the parent, so a root gives 0 and a grandchild of a root gives 2.
    for (const TransformNode* node = m_Node->parent; node != nullptr; node = node->parent)
        ++depth;
    return depth;
}
