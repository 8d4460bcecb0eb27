/*
 * Works out whether game objects are active in the hierarchy, caches the answer and carries
 * changes through a subtree. The setters change the object's own flag first; the walk then
 * recomputes each cache from the top down, since a child's answer reads its parent's, and compares
 * it with the old one. On the way back up, components that stopped being active are told, while
 * those that started are queued. The queue is woken only when the walk is over.
 */
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/loading/PostLoadQueue.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/transform/Transform.h"

// The components that became active, woken together once the hierarchy was walked. Without an installed
// post-load queue factory they are woken in the order they were queued.
class ActivationQueue
{
public:
    ActivationQueue() : m_Factory(ServiceSlot<PostLoadQueueFactory>::Get()), m_InstanceIDs(kMemTempAlloc)
    {
        if (m_Factory != nullptr)
            m_Queue = m_Factory->CreateQueue(kMemTempAlloc);
    }
    ~ActivationQueue()
    {
        // The queue goes back to the factory that made it; the stored pointer is used rather than
        // asking the service slot again.
        if (m_Queue != nullptr)
            m_Factory->DestroyQueue(m_Queue);
    }
    // A copy would hold the same queue and destroy it a second time.
    ActivationQueue(const ActivationQueue&) = delete;
    ActivationQueue& operator=(const ActivationQueue&) = delete;

    void Add(Component& component)
    {
        if (m_Queue != nullptr)
            m_Queue->Add(component);
        else
            m_InstanceIDs.push_back(component.GetInstanceID());
    }

    // Wakes with mode 8 every queued component that still exists.
    void AwakeAll()
    {
        if (m_Queue != nullptr)
        {
            m_Queue->AwakeAllInScriptOrder(kAwakeActivated, false);
            return;
        }
        for (int32_t instanceID : m_InstanceIDs)
        {
            if (Object* object = DereferencePPtr(instanceID))
                object->AwakeFromLoad(kAwakeActivated);
        }
    }

private:
    PostLoadQueueFactory* m_Factory;
    PostLoadQueue* m_Queue = nullptr;
    // Used only without a queue. IDs are kept instead of pointers because waking one component may
    // destroy another that is still waiting.
    dynamic_array<int32_t> m_InstanceIDs;
};

bool GameObject::IsActiveInHierarchy()
{
    if (m_ActiveCache != kActivityUnknown)
        return m_ActiveCache != 0;

    // Objects of serialized files that are not instantiated into a scene (prefab assets) are never active.
    bool active = m_IsActive && !IsPersistent();
    Transform* transform = GetTransformComponent();
    Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
    GameObject* parentObject = parent != nullptr ? parent->GetGameObject() : nullptr;
    // An object whose own flag is off does not ask its parent. With its own and its parent's flag
    // on but the grandparent's off, the question climbs to the grandparent, and all three are
    // cached as inactive.
    if (parentObject != nullptr && active)
        active = parentObject->IsActiveInHierarchy();
    // The value stays until it is reset to unknown, so a change of flag or parent has to be
    // followed by the activation walk to be noticed.
    m_ActiveCache = active ? 1 : 0;
    return active;
}

void GameObject::SetActive(bool active)
{
    if (active)
        Activate();
    else
        Deactivate(kDeactivateNormal);
}

void GameObject::Activate()
{
    if (IsActiveInHierarchy())
        return;
    // Under an inactive parent only this flag changes: the walk computes inactive again, finds no
    // difference and wakes nothing until the parent becomes active.
    m_IsActive = true;
    ActivateAwakeRecursively(*this, kDeactivateNormal);
}

void GameObject::Deactivate(DeactivateOperation operation)
{
    // Asked before the flag is cleared. With an unknown cache, asking afterwards would answer
    // false, and the components would never be told.
    bool wasActive = IsActiveInHierarchy();
    m_IsActive = false;
    if (wasActive)
        ActivateAwakeRecursively(*this, operation);
}

void GameObject::SetActiveFlagRecursively(bool active)
{
    m_IsActive = active;
    Transform* transform = GetTransformComponent();
    if (transform == nullptr)
        return;
    for (size_t i = 0; i < transform->GetChildCount(); ++i)
    {
        if (GameObject* child = transform->GetChild(i).GetGameObject())
            child->SetActiveFlagRecursively(active);
    }
}

void GameObject::SetActiveRecursively(bool active)
{
    // All flags are set before the walk starts, so each descendant is computed from its final
    // flag.
    SetActiveFlagRecursively(active);
    ActivateAwakeRecursively(*this, kDeactivateNormal);
}

void GameObject::RefreshActivation()
{
    // An unknown activity needs no walk: the next question computes it with the new parent.
    if (m_ActiveCache != kActivityUnknown)
        ActivateAwakeRecursively(*this, kDeactivateNormal);
}

bool GameObject::UpdateActiveList()
{
    // Unlinked first, so the object is never in both lists, and one that turns out to be inactive
    // is left in neither.
    m_ActiveListNode.Unlink();
    if (!IsActiveInHierarchy())
        return false;
    ActiveGameObjectListKind kind = m_Tag != 0 ? kTaggedActiveGameObjects : kUntaggedActiveGameObjects;
    if (ActiveGameObjectList* list = GetActiveGameObjectList(kind))
        list->PushFront(m_ActiveListNode);
    return true;
}

// Recomputes the activity of the object and then of its descendants (children before the parent's
// components). Components of an object that stopped being active are told at once, so the deepest are told
// first; those of an object that became active are queued.
void GameObject::ActivateAwakeRecursivelyInner(DeactivateOperation operation, ActivationQueue& queue)
{
    // Reached when a component being deactivated asks for an activity change on an object the walk
    // has not finished. Refusing keeps its component loop from being entered twice.
    if (m_IsActivating != 0)
    {
        ErrorStringObject("GameObject is already being activated or deactivated.", GetInstanceID());
        return;
    }
    m_IsActivating = 1;

    // An unknown cache counts as a change, so on the first walk the components are queued or
    // deactivated whatever the result is.
    bool changed = true;
    if (m_ActiveCache == kActivityUnknown)
        IsActiveInHierarchy();
    else
    {
        uint8_t previous = m_ActiveCache;
        // Without this reset IsActiveInHierarchy would just return the cached value.
        m_ActiveCache = kActivityUnknown;
        IsActiveInHierarchy();
        changed = m_ActiveCache != previous;
    }
    bool active = m_ActiveCache != 0;

    // The children are visited even if this object did not change, since SetActiveRecursively may
    // have changed flags further down. Their answers read the cache set above, so they cannot come
    // earlier.
    if (Transform* transform = GetTransformComponent())
    {
        for (size_t i = 0; i < transform->GetChildCount(); ++i)
        {
            if (GameObject* child = transform->GetChild(i).GetGameObject())
                child->ActivateAwakeRecursivelyInner(operation, queue);
        }
    }

    if (changed)
    {
        for (size_t i = 0; i < m_Component.size(); ++i)
        {
            Component* component = m_Component[i].component;
            if (component == nullptr)
                continue;
            if (active)
            {
                component->SetGameObjectInternal(this);
                queue.Add(*component);
            }
            else
                component->Deactivate(operation);
        }
        if (active)
            UpdateActiveList();
        else
            m_ActiveListNode.Unlink();
    }
    // Cleared before the queue is woken, so awake callbacks that destroy this object or change its
    // activity are not refused because of this walk.
    m_IsActivating = 0;
}

void ActivateAwakeRecursively(GameObject& gameObject, DeactivateOperation operation)
{
    ActivationQueue queue;
    gameObject.ActivateAwakeRecursivelyInner(operation, queue);
    queue.AwakeAll();
}
