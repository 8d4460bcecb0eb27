#include "Runtime/objects/transform/Transform.h"

#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"

#include <cmath>

Transform::Transform(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode), m_Children(label)
{
}

void Transform::Reset()
{
    m_LocalRotation = Quaternionf::Identity();
    m_LocalPosition = Vector3f(0.0f, 0.0f, 0.0f);
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    UpdateScaleKind();
}

int32_t Transform::GetSupportedMessages()
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return 0;
    for (const GameObject::ComponentPair& pair : gameObject->GetComponentList())
    {
        if (ClassHandlesMessage(pair.classID, Messages::OnTransformChanged.messageIndex))
            return kSupportsTransformChanged;
    }
    return 0;
}

void Transform::SupportedMessagesDidChange(int32_t mask)
{
    m_HasChangeListener = (mask & kSupportsTransformChanged) != 0;
}

void Transform::RemoveChildFromList(Transform* child)
{
    size_t slot = FindChildSlot(child);
    if (slot < m_Children.size())
        m_Children.erase(m_Children.begin() + slot);
}

size_t Transform::FindChildSlot(const Transform* child) const
{
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        if (m_Children[i].Get() == child)
            return i;
    }
    return m_Children.size();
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

void Transform::UpdateScaleKind()
{
    constexpr float kTolerance = 1e-4f;
    float x = m_LocalScale.x;
    float y = m_LocalScale.y;
    float z = m_LocalScale.z;
    if (std::fabs(x - y) > kTolerance || std::fabs(y - z) > kTolerance)
        m_ScaleKind = x * y * z < 0.0f ? 6 : 2;
    else if (std::fabs(x - 1.0f) <= kTolerance)
        m_ScaleKind = 0;
    else
        m_ScaleKind = x < 0.0f ? 6 : 1;
}

void RegisterTransformClass()
{
    RegisterClassOf<Transform>();
}
