/*
 * Manages a game object's component list and the state that follows from it: lookups by class,
 * layer, tag, message sending and the mask of messages its components support. Lookups and message
 * sending go by the class ID stored in each pair, so a pair must always match its component.
 * Ordinary adding and removing changes the list first, then informs the components, then rebuilds
 * the mask. Callbacks may change the list, so the loops that notify components run by index and
 * read the size again each turn.
 */
#include "Runtime/objects/gameobject/GameObject.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/ComponentRules.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/transform/Transform.h"

GameObject::GameObject(MemoryLabel label, ObjectCreationMode mode)
    : EditorExtension(label, mode), m_Component(label)
{
    // The node is embedded in the game object and needs this way back to it before it is linked
    // into a list.
    m_ActiveListNode.owner = this;
}

// A destroyed game object never stays in an active list.
GameObject::~GameObject()
{
    m_ActiveListNode.Unlink();
}

// The player loads without CheckConsistency: after loading from a file the component list is repaired here,
// so that a damaged file's unresolved, doubled or foreign entries are never followed as components.
void GameObject::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (mode == kAwakeLoadedFromFile)
        CheckConsistency();
    // Must follow the repair: the mask is gathered from the component list, and the activity
    // needed for the active list is found through the transform in it.
    UpdateSupportedMessages();
    UpdateActiveList();
}

Component* GameObject::TakeLastComponentSilently()
{
    if (m_Component.empty())
        return nullptr;
    Component* component = m_Component.back().component;
    m_Component.pop_back();
    return component;
}

void GameObject::Reset()
{
    m_Layer = 0;
    m_Tag = 0;
}

void GameObject::SetName(const char* name)
{
    m_Name.Set(name, GetMemoryLabel());
}

void GameObject::SetHideFlags(uint32_t flags)
{
    Object::SetHideFlags(flags);
    for (const ComponentPair& pair : m_Component)
    {
        if (pair.component != nullptr)
            pair.component->SetHideFlags(flags);
    }
}

Component* GameObject::FindComponentExact(int32_t classID) const
{
    for (const ComponentPair& pair : m_Component)
    {
        if (pair.classID == classID)
            return pair.component;
    }
    return nullptr;
}

Component* GameObject::FindComponentDerived(int32_t classID) const
{
    for (const ComponentPair& pair : m_Component)
    {
        if (IsDerivedFrom(pair.classID, classID))
            return pair.component;
    }
    return nullptr;
}

// Searches the whole list instead of taking index 0, because the transform is certain to be there
// only once the list is consistent.
Transform* GameObject::GetTransformComponent() const
{
    for (const ComponentPair& pair : m_Component)
    {
        if (IsTransformClassID(pair.classID))
            return static_cast<Transform*>(pair.component.Get());
    }
    return nullptr;
}

int32_t GameObject::CountDerivedComponents(int32_t classID) const
{
    int32_t count = 0;
    for (const ComponentPair& pair : m_Component)
    {
        if (IsDerivedFrom(pair.classID, classID))
            ++count;
    }
    return count;
}

Component* GameObject::FindConflictingComponent(int32_t classID) const
{
    const ComponentClassSet& conflicts = FindConflictingComponentClasses(classID);
    for (const ComponentPair& pair : m_Component)
    {
        for (int32_t conflict : conflicts)
        {
            if (IsDerivedFrom(pair.classID, conflict))
                return pair.component;
        }
    }
    return nullptr;
}

int32_t GameObject::GetComponentIndex(const Component* component) const
{
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        if (m_Component[i].component == component)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void GameObject::AddComponentInternal(Component* component)
{
    // The component is listed and attached before it is woken, so its awake can already reach the
    // game object and be found through it.
    m_Component.push_back({component->GetClassID(), component});
    component->SetHideFlags(GetHideFlags());
    component->SetGameObjectInternal(this);
    // Both IDs are read now, because after the awake neither this object nor the component may be
    // touched until its ID proves to be still registered.
    const int32_t gameObjectID = GetInstanceID();
    const int32_t componentID = component->GetInstanceID();
    component->AwakeFromLoad(IsActiveInHierarchy() ? kAwakeActivated : kAwakePlain);
    // The awake may have destroyed the component or this game object; then nothing is left to tell.
    if (!IsInstanceIDRegistered(gameObjectID) || !IsInstanceIDRegistered(componentID))
        return;
    MessageData data(component, Component::kClassID);
    SendMessage(Messages::OnDidAddComponent, data);
    UpdateSupportedMessages();
}

// Neither the hide flags nor the supported-messages mask is updated here.
void GameObject::AddTransformDirect(Transform* transform)
{
    m_Component.push_back({transform->GetClassID(), transform});
    transform->SetGameObjectInternal(this);
}

void GameObject::RemoveComponentAtIndex(size_t index)
{
    if (index >= m_Component.size())
        return;
    // Read before the erase, which moves the next entry into this position: removing index 1 from
    // T, A, B leaves T, B.
    Component* removed = m_Component[index].component;
    m_Component.erase(m_Component.begin() + index);
    if (removed != nullptr)
        removed->SetGameObjectInternal(nullptr);
    // The message carries the detached component, so it must still be alive here;
    // DestroyComponentImmediate destroys it only after this method returns.
    MessageData data(removed, Component::kClassID);
    SendMessage(Messages::OnDidRemoveComponent, data);
    UpdateSupportedMessages();
}

void GameObject::SetLayer(uint32_t layer)
{
    // The parameter is unsigned, so a negative number passed in is refused too: -1 arrives as
    // 4294967295. The old layer is kept.
    if (layer >= kLayerCount)
    {
        ErrorString("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    m_Layer = layer;
    MessageData none;
    SendMessage(Messages::OnLayersChanged, none);
}

void GameObject::SetTag(uint16_t tag)
{
    m_Tag = tag;
    // An unlinked object only stores the tag, and its list is chosen when it becomes active. For a
    // linked one, going from tag 0 to 5 changes lists, while 5 to 7 relinks it at the front of the
    // same list.
    if (m_ActiveListNode.IsLinked())
        UpdateActiveList();
}

// The count is read again after every call: components added by a handler are reached, and later ones move
// up when one is removed. A pair holds its component's class (CheckConsistency keeps it so), so a component
// whose class does not handle the message is passed over without reading the component itself.
void GameObject::SendMessage(const EngineMessage& message, MessageData& data)
{
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        const ComponentPair& pair = m_Component[i];
        if (!ClassHandlesMessage(pair.classID, message.messageIndex))
            continue;
        // The pair is not used after this call: a handler that adds components may make the array
        // grow and move, leaving the reference dangling.
        if (Component* component = pair.component)
            SendMessageToComponent(component, message, data);
    }
}

bool GameObject::WillHandleMessage(const EngineMessage& message)
{
    for (const ComponentPair& pair : m_Component)
    {
        if (pair.component != nullptr && ComponentWillHandleMessage(pair.component, message.messageIndex))
            return true;
    }
    return false;
}

void GameObject::UpdateSupportedMessages()
{
    int32_t previous = m_SupportedMessages;
    m_SupportedMessages = 0;
    // During destruction the mask stays 0 and the components are not told.
    if (IsBeingDestroyed())
        return;
    for (const ComponentPair& pair : m_Component)
    {
        if (pair.component != nullptr)
            m_SupportedMessages |= pair.component->GetSupportedMessages();
    }
    // Components that support 1 and 4 give the mask 5. If one supporting 4 is added, the mask is
    // still 5 and nobody is told.
    if (m_SupportedMessages == previous)
        return;
    // The member is passed at each call, so if a notice changes the mask, the components after it
    // receive the newer value.
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        if (Component* component = m_Component[i].component)
            component->SupportedMessagesDidChange(m_SupportedMessages);
    }
}

void GameObject::MarkBeingDestroyed()
{
    // Raised before the callbacks, so a handler that asks for the immediate destruction of this
    // game object is refused instead of starting a second teardown.
    m_IsDestroying = 1;
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        if (Component* component = m_Component[i].component)
            component->WillDestroyComponent();
    }
}

void GameObject::CopyFieldsForClone(const GameObject& source)
{
    m_Layer = source.m_Layer;
    m_Tag = source.m_Tag;
    m_IsActive = source.m_IsActive;
    // The source's cached activity depends on the source's own parents, so the clone must not take
    // it over. Unknown makes the next question work it out from the clone's place.
    m_ActiveCache = kActivityUnknown;
    m_Name.Assign(source.m_Name);
}

namespace
{
void InitializeGameObjectClass()
{
    CreateActiveGameObjectLists();
}

void CleanupGameObjectClass()
{
    DestroyActiveGameObjectLists();
    DestroyMessageDispatchTable();
}
} // namespace

void RegisterGameObjectClass()
{
    RegisterClassOf<GameObject>(&InitializeGameObjectClass, nullptr, &CleanupGameObjectClass);
}
