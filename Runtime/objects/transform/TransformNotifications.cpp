// The change notifications a transform sends down its subtree, and the cache invalidation that goes with
// them.
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/transform/Transform.h"

void Transform::SendTransformChanged(uint32_t changeBits)
{
    uint32_t pending = m_PendingChangeBits;
    m_PendingChangeBits = 0;
    m_CacheValid = false;

    uint32_t combined = changeBits | pending;
    uint32_t sent = pending != 0 ? combined & ~kChangedThroughAncestor : combined;
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && (m_HasChangeListener || (sent & kParentChanged) != 0))
    {
        if (m_HasChangeListener)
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
    bool needsNotification = m_HasChangeListener || m_CacheValid || m_PendingChangeBits != 0;
    for (size_t i = 0; i < m_Children.size() && !needsNotification; ++i)
    {
        Transform* child = m_Children[i];
        needsNotification = child != nullptr && child->m_SubtreeNeedsNotification;
    }
    m_SubtreeNeedsNotification = needsNotification;
}

bool Transform::NotificationMustVisit(uint32_t changeBits) const
{
    return m_SubtreeNeedsNotification || (changeBits & (kParentChanged | kSiblingOrderChanged)) != 0;
}

void Transform::MarkSubtreeForNotification()
{
    for (Transform* transform = this; transform != nullptr && !transform->m_SubtreeNeedsNotification;
         transform = transform->m_Father)
        transform->m_SubtreeNeedsNotification = true;
}

void Transform::SetHasChangeListener(bool listens)
{
    m_HasChangeListener = listens;
    if (listens)
        MarkSubtreeForNotification();
}

void Transform::AddPendingChangeBits(uint32_t bits)
{
    m_PendingChangeBits |= static_cast<uint8_t>(bits);
    MarkSubtreeForNotification();
}

void Transform::SetParentInternal(Transform* parent)
{
    m_Father = parent;
    if (parent != nullptr && m_SubtreeNeedsNotification)
        parent->MarkSubtreeForNotification();
}

void Transform::FlushDeferredChanges()
{
    if (m_PendingChangeBits != 0)
    {
        SendTransformChanged(m_PendingChangeBits);
        return;
    }
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        Transform* child = m_Children[i];
        if (child != nullptr && child->m_SubtreeNeedsNotification)
            child->FlushDeferredChanges();
    }
}

void Transform::InvalidateHierarchyCache()
{
    m_CacheValid = false;
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        Transform* child = m_Children[i];
        if (child != nullptr && child->m_SubtreeNeedsNotification)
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
