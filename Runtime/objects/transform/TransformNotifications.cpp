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
        if (Transform* child = m_Children[i])
            child->SendTransformChanged(childBits);
    }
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
        if (Transform* child = m_Children[i])
            child->FlushDeferredChanges();
    }
}

void Transform::InvalidateHierarchyCache()
{
    m_CacheValid = false;
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        if (Transform* child = m_Children[i])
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
