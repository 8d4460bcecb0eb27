#pragma once
#include "Runtime/objects/gameobject/Component.h"

#include <cstdint>

// The base of every component that can be switched on and off and may want a call every frame (cameras,
// lights, audio sources, animators, canvases, script behaviours). A behaviour is registered with its
// update managers exactly while it is enabled and its game object is active in the hierarchy; each
// subclass decides which managers it uses by the list nodes it registers. Abstract.
class Behaviour : public Component
{
    OXLEN_ABSTRACT_CLASS(Behaviour, Component)

public:
    // The meta flags m_Enabled is stored with.
    static constexpr uint32_t kEnabledMetaFlags = 0x101;

    Behaviour(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

    // The component's part, then registers when enabled and active.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Leaves the managers when registered.
    void Deactivate(DeactivateOperation operation) override;

    // Called by the BehaviourManager and the UpdateManager.
    virtual void Update() {}
    // Called by the FixedBehaviourManager.
    virtual void FixedUpdate() {}
    // Called by the LateBehaviourManager.
    virtual void LateUpdate() {}
    // Stores the value and registers or unregisters accordingly; nothing when it is the current value.
    virtual void SetEnabled(bool enabled);
    // Registers the subclass's list nodes with the managers it uses.
    virtual void AddToManager() = 0;
    // Unlinks the subclass's list nodes.
    virtual void RemoveFromManager() = 0;

    bool GetEnabled() const { return m_Enabled != 0; }
    // Whether the behaviour is registered with its managers now.
    bool IsAddedToManager() const { return m_IsAdded; }

    // Registers when active and enabled and not yet registered; unregisters when registered and either
    // inactive or disabled.
    void UpdateManagerMembership(bool active);

    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(m_Enabled, "m_Enabled", kEnabledMetaFlags);
        transfer.Align();
    }

private:
    // Whether the game object is active in the hierarchy; false while detached.
    bool IsGameObjectActive() const;

    uint8_t m_Enabled = 1;
    bool m_IsAdded = false;
};

void RegisterBehaviourClass();
