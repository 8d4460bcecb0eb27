#pragma once
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/RakNetTypes.h"
#include "Runtime/foundation/containers/DynamicBitArray.h"
#include "Runtime/networking/NetworkMessageInfoValue.h"
#include "Runtime/networking/NetworkPlayerRecord.h"
#include "Runtime/networking/NetworkViewID.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>
#include <vector>

class MonoBehaviour;
class StatePacker;

// The component that gives its game object a view ID and keeps one observed component in step across the
// peers: its owner sends the observed state at the network manager's send rate, the full state (128) to each
// player that has not had it, updates (127) to the others, delta-compressed against the last sent state in
// the reliable mode. Per player (by initialization index) the view can be out of scope: that player gets
// nothing. Observed kinds: a Rigidbody (its state through the physics module), a Transform (local position,
// rotation and scale), an Animation (its states through the animation state provider) and a script behaviour
// (its "OnSerializeNetworkView" packs its own state). Once awake the view is in the
// manager's lists (synced or unsynced by its mode, and all views) until it is destroyed. The system registers
// no view class (RegisterNetworkViewClass is for those who need one).
class NetworkView : public Component
{
    OXLEN_CLASS(NetworkView, Component)

public:
    enum StateSynchronization : int32_t
    {
        kSynchronizationOff = 0,
        kReliableDeltaCompressed = 1,
        kUnreliable = 2
    };

    NetworkView(MemoryLabel label, ObjectCreationMode mode);
    ~NetworkView() override;

    // Group 0, reliable delta-compressed, nothing observed.
    void Reset() override;
    // Joins the network manager's view lists.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CleanupBeforeDestroy() override;

    // Stored form, which a clone copies: the base, "m_StateSynchronization" (int), "m_Observed" (a component
    // reference), "m_ViewID" (the level prefix, ID and scene flag) and "m_Group" (int).
    OXLEN_DECLARE_TRANSFER

    const NetworkViewID& GetViewID() const { return m_ViewID; }
    // Stores the ID; the owner becomes this peer when the ID is its own, else on a server the ID's owner and
    // on a client nobody (address 0). Every player index known is put in scope.
    void AssignViewID(const NetworkViewID& viewID);

    Component* GetObserved() const { return m_Observed; }
    void SetObserved(Component* observed) { m_Observed = observed; }
    int32_t GetGroup() const { return m_Group; }
    void SetGroup(int32_t group) { m_Group = group; }
    int32_t GetStateSynchronization() const { return m_StateSynchronization; }
    // Moves the view between the manager's synced and unsynced lists.
    void SetStateSynchronization(int32_t mode);
    const RakNet::SystemAddress& GetOwnerAddress() const { return m_OwnerAddress; }
    bool IsInitialStateReceived() const { return m_InitialStateReceived; }

    // In scope for an index beyond the array (which then grows to take it in).
    bool IsInScope(int32_t initIndex);
    void SetScope(int32_t initIndex, bool inScope);
    void SetInitialStateSent(int32_t initIndex, bool sent);
    bool IsInitialStateSent(int32_t initIndex) const;
    // At the manager's disconnection: no player has had the initial state, and the owner is address 0.
    void ResetNetworkState();

    // The state message: 133 first for a client through the proxy, then 27, the time, the identifier and the
    // view ID, then the observed state (delta against previous when newState is given). Whether anything
    // changed.
    bool PackState(RakNet::BitStream& stream, std::vector<uint8_t>* newState,
                   const std::vector<uint8_t>& previous, uint8_t identifier);
    // Sends the observed state to the players selected: broadcast to everyone but target, else to target
    // only.
    void SendState(const RakNet::SystemAddress& target, bool broadcast);
    // Applies a state message's rest (after its view ID) from the stream; a script behaviour observed hears
    // of the message through info.
    void ReceiveState(RakNet::BitStream& stream, const NetworkMessageInfoValue& info, uint8_t identifier);

private:
    // Packs or unpacks the observed component, a script behaviour told of the message by info; false when
    // nothing can be (reported).
    bool SerializeObserved(StatePacker& packer, const NetworkMessageInfoValue& info);
    // The observed state alone into the state stream (delta against previous when newState is given); false
    // when nothing can be packed. changed: some value differs from previous.
    bool PackObserved(std::vector<uint8_t>* newState, const std::vector<uint8_t>& previous, bool& changed);
    // The message head (133 through the proxy, 27, the time, the identifier, the view ID) and the state
    // stream after it; false when the view ID has no wire form.
    bool WriteStateMessage(RakNet::BitStream& stream, uint8_t identifier) const;
    // "OnSerializeNetworkView"(stream, info) of a behaviour with a script instance, active in the hierarchy.
    void SerializeScriptBehaviour(MonoBehaviour& behaviour, StatePacker& packer,
                                  const NetworkMessageInfoValue& info);
    void JoinManager();
    void LeaveManager();
    // The packed stream to each record, a relayed one wrapped for the proxy.
    void SendPacked(const std::vector<const NetworkPlayerRecord*>& players, const RakNet::BitStream& stream,
                    bool reliable, bool initial);

    NetworkViewID m_ViewID;
    PPtr<Component> m_Observed;
    RakNet::SystemAddress m_OwnerAddress{0, 0};
    int32_t m_Group = 0;
    int32_t m_StateSynchronization = kReliableDeltaCompressed;
    bool m_InitialStateReceived = false;
    bool m_InManager = false;
    std::vector<uint8_t> m_LastSentState;
    std::vector<uint8_t> m_LastReceivedState;
    DynamicBitArray m_InitialStateSent;
    DynamicBitArray m_Scope;
    // Kept between sends for their capacity: the players of a send, the packed message, its state bits and
    // the state.
    std::vector<const NetworkPlayerRecord*> m_UpdateTargets;
    std::vector<const NetworkPlayerRecord*> m_InitialTargets;
    RakNet::BitStream m_PackStream;
    RakNet::BitStream m_StateStream;
    std::vector<uint8_t> m_PackedState;
};

void RegisterNetworkViewClass();
