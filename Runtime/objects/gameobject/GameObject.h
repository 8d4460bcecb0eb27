#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/strings/PooledString.h"
#include "Runtime/objects/EditorExtension.h"
#include "Runtime/objects/ObjectTransferOptions.h"
#include "Runtime/objects/gameobject/ActiveGameObjectLists.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/messages/EngineMessage.h"
#include "Runtime/objects/messages/MessageData.h"
#include "Runtime/objects/registry/ImmediatePtr.h"

#include <cstdint>

class Transform;

class ActivationQueue;

// A named, layered, tagged container of components. Index 0 of its component list holds its transform once
// it is consistent. Its own active flag and its parents' decide whether it is active in the hierarchy; the
// active game objects are kept in two lists (tagged and untagged).
class GameObject : public EditorExtension
{
    OXLEN_CLASS(GameObject, EditorExtension)

public:
    static constexpr uint32_t kLayerCount = 32;
    static constexpr uint8_t kActivityUnknown = 255;

    // One entry of the component list: the component's class ID and the component.
    struct ComponentPair
    {
        int32_t classID = 0;
        ImmediatePtr<Component> component;

        static const char* GetTypeString() { return "pair"; }
        template <typename TransferFunction> void Transfer(TransferFunction& transfer)
        {
            transfer.Transfer(classID, "first");
            transfer.Transfer(component, "second");
        }
    };
    using ComponentList = dynamic_array<ComponentPair>;

    GameObject(MemoryLabel label, ObjectCreationMode mode);
    ~GameObject() override;

    // Refreshes the supported-messages mask, then the object's place in the active lists.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Repairs the component list after loading (duplicates, unloadable and foreign components, a missing or
    // second transform), reporting each repair.
    void CheckConsistency() override;
    // Layer 0, tag 0.
    void Reset() override;
    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override;
    // The game object's hide flags, and the same flags on every component.
    void SetHideFlags(uint32_t flags) override;

    // Component list.
    size_t GetComponentCount() const { return m_Component.size(); }
    Component& GetComponentAtIndex(size_t index) const { return *m_Component[index].component; }
    int32_t GetComponentClassIDAtIndex(size_t index) const { return m_Component[index].classID; }
    const ComponentList& GetComponentList() const { return m_Component; }
    // The first component of exactly that class; null when none.
    Component* FindComponentExact(int32_t classID) const;
    // The first component whose class derives from that one; null when none.
    Component* FindComponentDerived(int32_t classID) const;
    // The first Transform or RectTransform; null when none.
    Transform* GetTransformComponent() const;
    int32_t CountDerivedComponents(int32_t classID) const;
    // The first component, in list order, derived from a class that the given class conflicts with; null
    // when none.
    Component* FindConflictingComponent(int32_t classID) const;
    // The component's position in the list; -1 when it is not there.
    int32_t GetComponentIndex(const Component* component) const;

    // Appends the component, gives it the game object's hide flags and attaches it, wakes it (mode 8 when
    // the game object is active in the hierarchy, else 0), tells every component "OnDidAddComponent" and
    // refreshes the supported-messages mask.
    void AddComponentInternal(Component* component);
    // Appends and attaches a transform without waking it or sending anything.
    void AddTransformDirect(Transform* transform);
    // Removes the entry (later ones move up), detaches its component, tells the remaining components
    // "OnDidRemoveComponent" and refreshes the supported-messages mask.
    void RemoveComponentAtIndex(size_t index);
    // Takes the last entry off the list without telling anyone and answers its component, which keeps its
    // game object; null when the list is empty. For the destruction of the objects left at the end.
    Component* TakeLastComponentSilently();

    // Activity.
    bool IsSelfActive() const { return m_IsActive; }
    bool IsActiveInHierarchy();
    void SetActive(bool active);
    void Activate();
    void Deactivate(DeactivateOperation operation);
    // Sets the active flag of the object and of every descendant, then re-runs the activation.
    void SetActiveRecursively(bool active);
    // Re-runs the activation when the activity is known (after the object was moved to another parent).
    void RefreshActivation();
    bool IsActivating() const { return m_IsActivating != 0; }
    // Relinks the object into the active list of its tag when it is active in the hierarchy; answers that.
    bool UpdateActiveList();

    uint32_t GetLayer() const { return m_Layer; }
    // A layer of 32 or more is refused with a report; otherwise the components hear "OnLayersChanged".
    void SetLayer(uint32_t layer);
    uint16_t GetTag() const { return m_Tag; }
    // Stores the tag and moves a listed object to the active list of its new tag.
    void SetTag(uint16_t tag);

    // Messages.
    void SendMessage(const EngineMessage& message, MessageData& data);
    bool WillHandleMessage(const EngineMessage& message);
    int32_t GetSupportedMessages() const { return m_SupportedMessages; }
    void UpdateSupportedMessages();

    // Destruction and cloning.
    bool IsBeingDestroyed() const { return m_IsDestroying != 0; }
    void MarkBeingDestroyed();
    // Layer, tag, active flag and name of the source; the activity is computed afresh.
    void CopyFieldsForClone(const GameObject& source);

    // Keeps one transform (class 4 or 224) at index 0, merging further ones into it, or adds one when there
    // is none; answers whether exactly one was found. A persistent object keeps several unless
    // allow-persistent is set.
    bool EnsureUniqueTransform(bool preferLater, bool allowPersistent);

    template <typename TransferFunction> void Transfer(TransferFunction& transfer);

private:
    friend void ActivateAwakeRecursively(GameObject& gameObject, DeactivateOperation operation);

    void ActivateAwakeRecursivelyInner(DeactivateOperation operation, ActivationQueue& queue);
    void SetActiveFlagRecursively(bool active);

    // The number of transforms the walk found: 0 (one was added), 1, or more.
    int32_t KeepUniqueTransform(bool preferLater, bool allowPersistent);
    void AddMissingTransform();
    void RemoveDuplicateComponentEntries();
    void RemoveUnloadableComponentEntries();
    void RepairComponentOwners();

    ComponentList m_Component;
    uint32_t m_Layer = 0;
    uint16_t m_Tag = 0;
    bool m_IsActive = false;
    uint8_t m_ActiveCache = kActivityUnknown;
    uint8_t m_IsDestroying = 0;
    uint8_t m_IsActivating = 0;
    int32_t m_SupportedMessages = 0;
    PooledString m_Name;
    ActiveGameObjectNode m_ActiveListNode;
};

template <typename TransferFunction> void GameObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    if ((transfer.GetOptions() & kTransferSkipHierarchyLinks) == 0)
        transfer.Transfer(m_Component, "m_Component", kHierarchyLinkMetaFlags);
    transfer.Transfer(m_Layer, "m_Layer");
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(m_Tag, "m_Tag");
    transfer.Transfer(m_IsActive, "m_IsActive");
    // Game objects of files stored before version 4 were active.
    if (transfer.IsVersionSmallerOrEqual(3) && IsPersistent())
        m_IsActive = true;
}

// Runs the activation over the object and its descendants: deactivated components are told at once, the
// deepest first; newly active components are woken (mode 8) through a post-load queue once the whole
// hierarchy was walked.
void ActivateAwakeRecursively(GameObject& gameObject, DeactivateOperation operation);

void RegisterGameObjectClass();
