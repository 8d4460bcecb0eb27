// The change notifications a transform sends down its subtree, and the cache invalidation that goes with
// them.
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/transform/Transform.h"

void Transform::SendTransformChanged(uint32_t changeBits)
{
    uint32_t pending = m_Node->pendingChangeBits;
    m_Node->pendingChangeBits = 0;
    m_Node->cacheValid = false;

    uint32_t combined = changeBits | pending;
    uint32_t sent = pending != 0 ? combined & ~kChangedThroughAncestor : combined;
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && (m_Node->hasChangeListener || (sent & kParentChanged) != 0))
    {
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

    uint32_t childBits = combined | kChangedThroughAncestor | kPositionChanged;
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        Transform* child = m_Children[i];
        if (child != nullptr && child->NotificationMustVisit(childBits))
            child->SendTransformChanged(childBits);
    }

    // The messages above may have cached matrices, recorded changes or added listeners anywhere below, so
    // the flag is taken from what the subtree holds now.
    bool needsNotification =
        m_Node->hasChangeListener || m_Node->cacheValid || m_Node->pendingChangeBits != 0;
    for (size_t i = 0; i < m_Children.size() && !needsNotification; ++i)
    {
        Transform* child = m_Children[i];
        needsNotification = child != nullptr && child->m_Node->subtreeNeedsNotification;
    }
    m_Node->subtreeNeedsNotification = needsNotification;
}

bool Transform::NotificationMustVisit(uint32_t changeBits) const
{
    return m_Node->subtreeNeedsNotification || (changeBits & (kParentChanged | kSiblingOrderChanged)) != 0;
}

void Transform::MarkSubtreeForNotification()
{
    for (TransformNode* node = m_Node; node != nullptr && !node->subtreeNeedsNotification;
         node = node->parent)
        node->subtreeNeedsNotification = true;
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
    m_Node->parent = parent != nullptr ? parent->m_Node : nullptr;
    if (parent != nullptr && m_Node->subtreeNeedsNotification)
        parent->MarkSubtreeForNotification();
}

void Transform::FlushDeferredChanges()
{
    if (m_Node->pendingChangeBits != 0)
    {
        SendTransformChanged(m_Node->pendingChangeBits);
        return;
    }
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        Transform* child = m_Children[i];
        if (child != nullptr && child->m_Node->subtreeNeedsNotification)
            child->FlushDeferredChanges();
    }
}

void Transform::InvalidateHierarchyCache()
{
    m_Node->cacheValid = false;
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        Transform* child = m_Children[i];
        if (child != nullptr && child->m_Node->subtreeNeedsNotification)
            child->InvalidateHierarchyCache();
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
