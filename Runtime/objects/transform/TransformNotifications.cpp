// The change notifications a transform sends down its subtree, and the cache invalidation that goes with
// them.
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/transform/Transform.h"

namespace
{
// Parent and sibling-order changes reach every game object of the subtree; other changes reach only the
// flagged subtrees.
bool ReachesEveryChild(uint32_t changeBits)
{
    return (changeBits & (kParentChanged | kSiblingOrderChanged)) != 0;
}

// Whether a walk down from the node still has a child to visit: the count of flagged children falls as the
// walk clears their flags, so a walk that visits flagged children only stops after the last of them, and a
// node without any reads none of its children.
bool HasChildToVisit(TransformNode& node, bool everyChild)
{
    return everyChild || FlaggedChildCount(node) != 0;
}
} // namespace

void Transform::SendTransformChanged(uint32_t changeBits)
{
    NotifySubtree(*m_Node, changeBits);
}

void Transform::NotifySubtree(TransformNode& node, uint32_t changeBits)
{
    uint32_t pending = node.pendingChangeBits;
    node.pendingChangeBits = 0;
    node.cacheValid = false;

    uint32_t combined = changeBits | pending;
    if (node.hasChangeListener || (combined & kParentChanged) != 0)
        node.owner->SendChangeMessages(pending != 0 ? combined & ~kChangedThroughAncestor : combined);

    uint32_t childBits = combined | kChangedThroughAncestor | kPositionChanged;
    const bool everyChild = ReachesEveryChild(childBits);
    const TransformChildNodes& children = ChildNodes(node);
    for (size_t i = 0; i < children.Count() && HasChildToVisit(node, everyChild); ++i)
    {
        TransformNode* child = children[i];
        if (child != nullptr && (everyChild || child->subtreeNeedsNotification))
            NotifySubtree(*child, childBits);
    }

    // The messages above may have cached matrices, recorded changes or added listeners anywhere below, so
    // the flag is taken from what the subtree holds now.
    SetSubtreeFlag(node, node.hasChangeListener || node.cacheValid || node.pendingChangeBits != 0 ||
                             FlaggedChildCount(node) != 0);
}

void Transform::SendChangeMessages(uint32_t sent)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    if (m_Node->hasChangeListener)
    {
        MessageData data(static_cast<int32_t>(sent), kMessageParameterInt);
        gameObject->SendMessage(Messages::OnTransformChanged, data);
    }
    if ((sent & (kParentChanged | kSiblingOrderChanged)) != 0)
    {
        gameObject->RefreshActivation();
        MessageData none;
        gameObject->SendMessage(Messages::OnTransformParentChanged, none);
    }
}

void Transform::MarkSubtreeForNotification()
{
    for (TransformNode* node = m_Node; node != nullptr && !node->subtreeNeedsNotification;
         node = node->parent)
        SetSubtreeFlag(*node, true);
}

void Transform::SetHasChangeListener(bool listens)
{
    m_Node->hasChangeListener = listens;
    if (listens)
        MarkSubtreeForNotification();
}

void Transform::AddPendingChangeBits(uint32_t bits)
{
    m_Node->pendingChangeBits |= static_cast<uint8_t>(bits);
    MarkSubtreeForNotification();
}

void Transform::SetParentInternal(Transform* parent)
{
    // The flag is cleared under the old parent and set again under the new one, so that each counts it
    // while the link names it. A transfer stores the same link again, which changes no count.
    bool flagged = m_Node->subtreeNeedsNotification;
    TransformNode* parentNode = parent != nullptr ? parent->m_Node : nullptr;
    if (parentNode != m_Node->parent)
    {
        SetSubtreeFlag(*m_Node, false);
        m_Node->parent = parentNode;
        SetSubtreeFlag(*m_Node, flagged);
    }
    if (parent != nullptr && flagged)
        parent->MarkSubtreeForNotification();
}

void Transform::FlushDeferredChanges()
{
    FlushDeferredChanges(*m_Node);
}

void Transform::FlushDeferredChanges(TransformNode& node)
{
    if (node.pendingChangeBits != 0)
    {
        NotifySubtree(node, node.pendingChangeBits);
        return;
    }
    const TransformChildNodes& children = ChildNodes(node);
    for (size_t i = 0; i < children.Count() && HasChildToVisit(node, false); ++i)
    {
        TransformNode* child = children[i];
        if (child != nullptr && child->subtreeNeedsNotification)
            FlushDeferredChanges(*child);
    }
}

void Transform::InvalidateHierarchyCache()
{
    InvalidateSubtreeCache(*m_Node);
}

void Transform::InvalidateSubtreeCache(TransformNode& node)
{
    node.cacheValid = false;
    const TransformChildNodes& children = ChildNodes(node);
    for (size_t i = 0; i < children.Count() && HasChildToVisit(node, false); ++i)
    {
        TransformNode* child = children[i];
        if (child != nullptr && child->subtreeNeedsNotification)
            InvalidateSubtreeCache(*child);
    }
}

void Transform::SendBeforeTransformParentChanged()
{
    MessageData none;
    SendMessageToHierarchy(Messages::OnBeforeTransformParentChanged, none);
}

void Transform::SendMessageToHierarchy(const EngineMessage& message, MessageData& data)
{
    if (GameObject* gameObject = GetGameObject())
        gameObject->SendMessage(message, data);
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        if (Transform* child = m_Children[i])
            child->SendMessageToHierarchy(message, data);
    }
}
