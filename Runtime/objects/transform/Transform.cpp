#include "Runtime/objects/transform/Transform.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/transform/TransformMath.h"

#include <cmath>

namespace
{
// A non-finite value (exponent bits all ones) becomes 0.
float FiniteOrZero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}
} // namespace

Transform::Transform(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode), m_Children(label)
{
}

void Transform::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (mode != kAwakePlain)
        return;
    InvalidateHierarchyCache();
    UpdateScaleKind();
    SendTransformChanged(kChangedByLayout | kPositionRotationScaleChanged);
}

void Transform::CheckConsistency()
{
    Super::CheckConsistency();

    m_LocalRotation = Quaternionf(FiniteOrZero(m_LocalRotation.x), FiniteOrZero(m_LocalRotation.y),
                                  FiniteOrZero(m_LocalRotation.z), FiniteOrZero(m_LocalRotation.w));
    for (int axis = 0; axis < 3; ++axis)
    {
        m_LocalPosition[axis] = FiniteOrZero(m_LocalPosition[axis]);
        m_LocalScale[axis] = FiniteOrZero(m_LocalScale[axis]);
    }
    m_LocalRotation = NormalizeSafe(m_LocalRotation);

    if (m_Father != nullptr && m_Father->FindChildSlot(this) == m_Father->m_Children.size())
    {
        m_Father->m_Children.push_back(this);
        m_Father->MarkSubtreeForNotification();
    }

    for (size_t i = 0; i < m_Children.size();)
    {
        Transform* child = m_Children[i];
        if (child == nullptr)
        {
            ErrorStringObject("CheckConsistency: Transform child can't be loaded", GetInstanceID());
            m_Children.erase(m_Children.begin() + i);
            continue;
        }
        if (child->m_Father != this)
        {
            m_Children.erase(m_Children.begin() + i);
            ErrorStringObject("CheckConsistency: Transform child has another parent", child->GetInstanceID());
            continue;
        }
        bool removedLinks = false;
        for (size_t later = i + 1; later < m_Children.size();)
        {
            if (m_Children[later] == child)
            {
                m_Children.erase(m_Children.begin() + later);
                removedLinks = true;
            }
            else
                ++later;
        }
        if (removedLinks)
            ErrorStringObject("CheckConsistency: Transform child is linked multiple times to parent; removed "
                              "extraneous links from parent",
                              child->GetInstanceID());
        ++i;
    }
}

void Transform::Reset()
{
    m_LocalRotation = Quaternionf::Identity();
    m_LocalPosition = Vector3f(0.0f, 0.0f, 0.0f);
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    UpdateScaleKind();
    m_CacheValid = false;
    if (GetGameObject() != nullptr)
        SendTransformChanged(kPositionRotationScaleChanged);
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
    SetHasChangeListener((mask & kSupportsTransformChanged) != 0);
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
