#pragma once
#include "Runtime/objects/EditorExtension.h"
#include "Runtime/objects/ObjectTransferOptions.h"
#include "Runtime/objects/messages/EngineMessage.h"
#include "Runtime/objects/messages/MessageData.h"
#include "Runtime/objects/registry/ImmediatePtr.h"

#include <cstdint>

class GameObject;

// Why a component's game object stopped being active in the hierarchy.
enum DeactivateOperation : int32_t
{
    kDeactivateNormal = 0,
    kDeactivateForComponentDestroy = 1,
    kDeactivateForGameObjectDestroy = 2,
};

// The base of everything a game object holds (transforms, renderers, colliders, behaviours, ...). A
// component belongs to at most one game object and points back to it; it is detached while it has none.
class Component : public EditorExtension
{
    OXLEN_CLASS(Component, EditorExtension)

public:
    Component(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    // A detached component does nothing; otherwise a game object that does not list the component gets it
    // added, with a report.
    void CheckConsistency() override;
    // The game object's name; the class name while detached.
    const char* GetName() const override;
    // Names the game object; ignored while detached.
    void SetName(const char* name) override;

    // The message kinds the component wants its game object to track, as bits; the game object keeps their
    // union (its supported-messages mask).
    virtual int32_t GetSupportedMessages() { return 0; }
    // Told the game object's new supported-messages mask.
    virtual void SupportedMessagesDidChange(int32_t) {}
    // Told that the component is about to be destroyed together with its game object.
    virtual void WillDestroyComponent() {}
    // Told that its game object stopped being active in the hierarchy.
    virtual void Deactivate(DeactivateOperation) {}

    GameObject* GetGameObject() const { return m_GameObject; }
    // Only the game object attaches and detaches its components.
    void SetGameObjectInternal(GameObject* gameObject) { m_GameObject = gameObject; }

    // Sends the message to the components of the game object; nothing while detached.
    void SendMessage(const EngineMessage& message, MessageData& data);

    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        if ((transfer.GetOptions() & kTransferSkipHierarchyLinks) == 0)
            transfer.Transfer(m_GameObject, "m_GameObject", kHierarchyLinkMetaFlags);
    }

private:
    ImmediatePtr<GameObject> m_GameObject;
};

void RegisterComponentClass();
