/*
 * Keeps a behaviour's manager registration in step with its enabled flag and its game object's
 * active state. Loading and enabling both go through UpdateManagerMembership, while Deactivate
 * unregisters directly.
 */
#include "Runtime/objects/behaviours/Behaviour.h"

#include "Runtime/objects/behaviours/BehaviourManagers.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"

void Behaviour::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    UpdateManagerMembership(IsGameObjectActive());
}

void Behaviour::Deactivate(DeactivateOperation)
{
    if (!m_IsAdded)
        return;
    // Cleared before the virtual call, so a nested Deactivate returns early.
    m_IsAdded = false;
    RemoveFromManager();
}

void Behaviour::SetEnabled(bool enabled)
{
    if (enabled == GetEnabled())
        return;
    m_Enabled = enabled ? 1 : 0;
    UpdateManagerMembership(IsGameObjectActive());
}

void Behaviour::UpdateManagerMembership(bool active)
{
    bool enabled = GetEnabled();
    // An inactive behaviour must get past this test: enabled and added but inactive, it reaches
    // the removal branch below.
    if (active && enabled == m_IsAdded)
        return;
    if (active && enabled)
    {
        m_IsAdded = true;
        AddToManager();
    }
    else if (m_IsAdded)
    {
        m_IsAdded = false;
        RemoveFromManager();
    }
}

bool Behaviour::IsGameObjectActive() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

void RegisterBehaviourClass()
{
    RegisterClassOf<Behaviour>(&CreateBehaviourManagers, nullptr, &DestroyBehaviourManagers);
}
