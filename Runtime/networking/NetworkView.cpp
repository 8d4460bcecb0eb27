/*
 * Keeps an observed component in step between peers. SendState sorts the players into those due an
 * update and those still lacking an initial state; PackObserved packs the component through
 * SerializeObserved, WriteStateMessage puts the header before it, and SendPacked sends it directly
 * or through the proxy. ReceiveState runs the same serializers with a reading packer. In delta
 * mode m_LastSentState and m_LastReceivedState are the baselines for comparison, and m_PackedState
 * is a scratch buffer shared by both directions. The view registers with the network manager on
 * awakening and leaves it before destruction.
 */
#include "Runtime/networking/NetworkView.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/animation/component/Animation.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/NetworkMessageIdentifiers.h"
#include "Runtime/networking/NetworkMessages.h"
#include "Runtime/networking/StatePacker.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/modules/AnimationInterface.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/loop/PhysicsModule.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/SerializeTraits.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>

namespace
{
constexpr float kPositionPrecision = 0.00001f;
constexpr float kRotationPrecision = 0.0001f;
// The debug level of NetLogVerbose.
constexpr int32_t kVerboseLevel = 2;

const RakNet::SystemAddress kAddressZero{0, 0};
// The previous state of an initial state.
const std::vector<uint8_t> kNoState;

constexpr float kAnimationPrecision = 0.01f;
// States of an Animation held on the stack; more go to the heap.
constexpr int32_t kAnimationStatesOnStack = 165;

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}

// The body's state record from the physics module; reading hands it back, which sets the velocities under
// the body's freeze constraints.
void SerializeRigidbody(IPhysics& physics, Rigidbody& body, StatePacker& packer)
{
    // The state starts as the body's current one in both directions: writing packs it, reading
    // overwrites it field by field. It goes back to the body only if the whole read succeeded, so
    // a message that ends early changes nothing.
    RigidbodyState state = physics.GetRigidbodyState(body);
    packer.Serialize(state.position, kPositionPrecision);
    packer.Serialize(state.rotation, kRotationPrecision);
    packer.Serialize(state.velocity, kPositionPrecision);
    packer.Serialize(state.angularVelocity, kPositionPrecision);
    if (packer.IsReading() && packer.NoError())
        physics.SetRigidbodyState(body, state);
}

void SerializeTransform(Transform& transform, StatePacker& packer)
{
    Vector3f position = transform.GetLocalPosition();
    Quaternionf rotation = transform.GetLocalRotation();
    Vector3f scale = transform.GetLocalScale();
    packer.Serialize(position, kPositionPrecision);
    packer.Serialize(rotation, kRotationPrecision);
    packer.Serialize(scale, kPositionPrecision);
    // The three values are applied together after the last read, so a failed read cannot leave a
    // new position beside an old rotation.
    if (packer.IsReading() && packer.NoError())
    {
        transform.SetLocalPosition(position);
        transform.SetLocalRotation(rotation);
        transform.SetLocalScale(scale);
    }
}

// Per state whether it is enabled, its weight and its time; both peers hold the same states in one order.
void SerializeAnimation(IAnimationStateNetworkProvider& provider, Animation& animation, StatePacker& packer)
{
    // The count is not packed: each peer uses its own, and a differing one would shift the reads
    // that follow. A negative count is treated as no states, which also keeps the conversion to
    // size_t below from becoming huge.
    const int32_t count = std::max(provider.GetStateCount(animation), 0);
    AnimationNetworkState onStack[kAnimationStatesOnStack];
    std::vector<AnimationNetworkState> onHeap;
    AnimationNetworkState* states = onStack;
    // 165 states still fit on the stack; 166 switch to the vector, which must outlive the pointer
    // taken from it.
    if (count > kAnimationStatesOnStack)
    {
        onHeap.resize(static_cast<size_t>(count));
        states = onHeap.data();
    }
    if (packer.IsWriting())
        provider.WriteStates(animation, states, count);
    for (int32_t index = 0; index < count; ++index)
    {
        // The packer is given a bool, so the stored flag is converted before the call and written
        // back as 0 or 1 after it, ready for ReadStates.
        bool enabled = states[index].enabled != 0;
        packer.Serialize(enabled);
        packer.Serialize(states[index].weight, kAnimationPrecision);
        packer.Serialize(states[index].time, kAnimationPrecision);
        states[index].enabled = enabled ? 1 : 0;
    }
    if (packer.IsReading() && packer.NoError())
        provider.ReadStates(animation, states, count);
}
} // namespace

NetworkView::NetworkView(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

NetworkView::~NetworkView()
{
    // Usually a repeat of the call in CleanupBeforeDestroy, which then does nothing because
    // m_InManager is already false. It covers an object destroyed without that cleanup, whose
    // address the manager would otherwise keep.
    LeaveManager();
}

void NetworkView::Reset()
{
    Super::Reset();
    m_Group = 0;
    m_StateSynchronization = kReliableDeltaCompressed;
    m_Observed = nullptr;
}

void NetworkView::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Loading may wake the object more than once; the m_InManager test in JoinManager keeps it
    // from being added twice.
    JoinManager();
}

void NetworkView::CleanupBeforeDestroy()
{
    // Leaves while the component is still whole, before the base class begins its own cleanup.
    LeaveManager();
    Super::CleanupBeforeDestroy();
}

void NetworkView::JoinManager()
{
    NetworkManager* manager = FindNetworkManager();
    // With no manager the view stays unregistered and the flag stays false, so a later call can
    // still join.
    if (manager == nullptr || m_InManager)
        return;
    manager->AddView(*this);
    m_InManager = true;
}

void NetworkView::LeaveManager()
{
    NetworkManager* manager = FindNetworkManager();
    if (!m_InManager)
        return;
    // The manager may already be gone at shutdown. The flag is cleared in that case too, since
    // there is no list left to be in.
    if (manager != nullptr)
        manager->RemoveView(*this);
    m_InManager = false;
}

void NetworkView::SetStateSynchronization(int32_t mode)
{
    if (m_InManager)
    {
        // The manager sees the view leave under its old mode and join under the new one, so
        // whatever it does by mode in RemoveView and AddView matches what was registered. An
        // unregistered view only stores the value.
        LeaveManager();
        m_StateSynchronization = mode;
        JoinManager();
    }
    else
        m_StateSynchronization = mode;
}

// Besides the ID this settles who owns the view: the local address for an ID of our own, on the
// server the address of the player the allocator names for it, and on a client the zero address
// for anything else, since the client does not look up the owner.
void NetworkView::AssignViewID(const NetworkViewID& viewID)
{
    NetLogVerbose(0, "Assigning a view ID: old view ID '%s', new view ID '%s'\n", m_ViewID.ToString().c_str(),
                  viewID.ToString().c_str());
    NetworkManager& manager = GetNetworkManager();
    if (manager.IsMine(viewID))
        m_OwnerAddress = manager.GetLocalAddress();
    else if (manager.IsServer())
        m_OwnerAddress = manager.GetAddressFromIndex(manager.GetViewIDAllocator().FindOwner(viewID));
    else
        m_OwnerAddress = kAddressZero;
    // Slots that are new to this view start in scope; bits already set by SetScope within the new
    // size keep their value.
    m_Scope.resize(manager.GetInitIndexCount(), true);
    const NetworkViewID previous = m_ViewID;
    m_ViewID = viewID;
    // Called after m_ViewID has changed, with the old ID passed along, so the manager gets both.
    if (m_InManager)
        manager.ViewIDChanged(*this, previous);
}

// Not const, because asking about a slot beyond the end records it as in scope. Negative slots are
// out of scope and record nothing.
bool NetworkView::IsInScope(int32_t initIndex)
{
    if (initIndex < 0)
        return false;
    if (static_cast<size_t>(initIndex) < m_Scope.size())
        return m_Scope.test(static_cast<size_t>(initIndex));
    SetScope(initIndex, true);
    return true;
}

void NetworkView::SetScope(int32_t initIndex, bool inScope)
{
    if (initIndex < 0)
        return;
    const size_t index = static_cast<size_t>(initIndex);
    if (index < m_Scope.size())
    {
        m_Scope.set(index, inScope);
        NetLog(0, "Scope index %d is now %s scope for %s", initIndex, inScope ? "in" : "out of",
               m_ViewID.ToString().c_str());
        return;
    }
    // The bit array grows to index + 1, so slot 4 needs a size of 5.
    m_Scope.resize(index + 1, false);
    m_Scope.set(index, inScope);
    NetLog(0, "New scope index %d is now %s scope for %s", initIndex, inScope ? "in" : "out of",
           m_ViewID.ToString().c_str());
}

void NetworkView::SetInitialStateSent(int32_t initIndex, bool sent)
{
    if (initIndex < 0)
        return;
    const size_t index = static_cast<size_t>(initIndex);
    if (index < m_InitialStateSent.size())
    {
        m_InitialStateSent.set(index, sent);
        NetLog(0, "Initial state being sent to index %d", initIndex);
        return;
    }
    // A slot beyond the end already reads as not sent, so clearing it needs no growth.
    if (!sent)
        return;
    m_InitialStateSent.resize(index + 1, false);
    m_InitialStateSent.set(index, true);
}

// Slots never recorded count as not sent, which makes SendState give a new player the initial
// state first.
bool NetworkView::IsInitialStateSent(int32_t initIndex) const
{
    return initIndex >= 0 && static_cast<size_t>(initIndex) < m_InitialStateSent.size() &&
           m_InitialStateSent.test(static_cast<size_t>(initIndex));
}

void NetworkView::ResetNetworkState()
{
    // With no bits left each player in scope is due an initial state again at the next send.
    m_InitialStateSent.clear();
    m_OwnerAddress = kAddressZero;
}

// Chooses the serializer by the observed component's class and answers whether one was found. True
// does not mean that the data was good: read errors stay in the packer, so callers test NoError as
// well. A Rigidbody without a physics module, or an Animation without its provider, ends in the
// unsupported branch.
bool NetworkView::SerializeObserved(StatePacker& packer, const NetworkMessageInfoValue& info)
{
    Component* observed = m_Observed;
    if (observed == nullptr)
    {
        // When writing, a view that observes nothing is simply skipped; only an incoming state for
        // it is worth a log line.
        if (packer.IsReading())
            LogString("Receiving state for an object whose network view exists but the observed object no "
                      "longer exists");
        return false;
    }
    const int32_t classID = observed->GetClassID();
    IPhysics* physics = GetPhysicsModule();
    IAnimationStateNetworkProvider* animations = GetAnimationStateNetworkProvider();
    if (IsDerivedFrom(classID, ClassID::Rigidbody) && physics != nullptr)
    {
        SerializeRigidbody(*physics, static_cast<Rigidbody&>(*observed), packer);
        return true;
    }
    if (IsDerivedFrom(classID, ClassID::Transform))
    {
        SerializeTransform(static_cast<Transform&>(*observed), packer);
        return true;
    }
    if (IsDerivedFrom(classID, ClassID::Animation) && animations != nullptr)
    {
        SerializeAnimation(*animations, static_cast<Animation&>(*observed), packer);
        return true;
    }
    if (IsDerivedFrom(classID, ClassID::MonoBehaviour))
    {
        SerializeScriptBehaviour(static_cast<MonoBehaviour&>(*observed), packer, info);
        return true;
    }
    if (packer.IsReading())
        ErrorString(
            "Network View synchronization error. Received packet but the observed class is not supported "
            "as a synchronization type");
    else
        NetError(
            GetInstanceID(),
            "Network View synchronization of  %s is not supported. Pack the state manually from a script.",
            observed->GetClassName());
    return false;
}

void NetworkView::SerializeScriptBehaviour(MonoBehaviour& behaviour, StatePacker& packer,
                                           const NetworkMessageInfoValue& info)
{
    GameObject* object = behaviour.GetGameObject();
    ScriptingObject* instance = behaviour.GetInstance();
    // An inactive object or a missing script instance is passed over without an error. Nothing is
    // read or written then, yet SerializeObserved still answers true.
    if (object == nullptr || !object->IsActiveInHierarchy() || instance == nullptr)
        return;
    ScriptingMethod method = behaviour.GetMethod(kSlotOnSerializeNetworkView);
    ScriptingClass* streamClass = GetScriptingManager().GetCommonClasses().bitStream;
    ScriptingField* link = streamClass != nullptr ? ScriptingClassFindField(streamClass, "m_Ptr") : nullptr;
    if (method == nullptr || link == nullptr)
        return;
    // The script's stream reaches the packer through its link only while the method runs.
    ScriptingObject* stream = ScriptingObjectNew(streamClass);
    // Native code holds the new object only through a raw pointer, so the handle keeps it from
    // being collected during the call.
    const ScriptingGCHandle held = ScriptingGCHandleNew(stream);
    void** packerLink =
        reinterpret_cast<void**>(reinterpret_cast<char*>(stream) + ScriptingFieldGetOffset(link));
    *packerLink = &packer;
    // The method receives the address of this copy, so the caller's const info is never handed to
    // the script.
    NetworkMessageInfoValue argument = info;
    void* arguments[] = {stream, &argument};
    ScriptingObject* exception = nullptr;
    ScriptingMethodInvoke(method, instance, arguments, &exception);
    *packerLink = nullptr;
    ScriptingGCHandleFree(held);
    // The exception is logged only after the link is cleared and the handle freed, so a throwing
    // script goes through the same cleanup as one that returns normally.
    if (exception != nullptr)
        LogScriptingException(exception, behaviour.GetInstanceID(), "");
}

// Packs the observed state into m_StateStream, compared with the previous state. The two vectors
// must be different ones, because newState is cleared before previous is read. A null newState
// means that the caller keeps no baseline. changed is meaningful only when the answer is true.
bool NetworkView::PackObserved(std::vector<uint8_t>* newState, const std::vector<uint8_t>& previous,
                               bool& changed)
{
    m_StateStream.Reset();
    if (newState != nullptr)
        newState->clear();
    StatePacker packer(m_StateStream, newState, previous.data(), previous.size(), false);
    changed = false;
    // A packed state is nobody's message yet: no time, no sender.
    NetworkMessageInfoValue info;
    info.time = -1.0;
    info.sender = -1;
    info.viewID = m_ViewID;
    if (!SerializeObserved(packer, info) || !packer.NoError())
        return false;
    changed = packer.HasChanged();
    return true;
}

bool NetworkView::WriteStateMessage(RakNet::BitStream& stream, uint8_t identifier) const
{
    NetworkManager& manager = GetNetworkManager();
    stream.Reset();
    StateMessageHeader header;
    // Only a client that uses the proxy puts the proxy byte first. The server's messages to
    // relayed players get their wrapper in SendPacked instead.
    header.throughProxy = manager.IsUsingProxy() && manager.IsClient();
    header.time = RakNet::GetTime();
    header.identifier = identifier;
    header.viewID = m_ViewID;
    if (!WriteStateMessageHeader(stream, header))
        return false;
    // Appends what the last PackObserved left in m_StateStream, so that call has to come first,
    // with no other packing in between.
    stream.Write(m_StateStream);
    return true;
}

bool NetworkView::PackState(RakNet::BitStream& stream, std::vector<uint8_t>* newState,
                            const std::vector<uint8_t>& previous, uint8_t identifier)
{
    bool changed = false;
    const bool packed = PackObserved(newState, previous, changed);
    // WriteStateMessage stands first in the condition, so the stream holds a message even when the
    // answer is false. True means that it was written, the packing succeeded and the state differs
    // from the previous one.
    return WriteStateMessage(stream, identifier) && packed && changed;
}

void NetworkView::SendPacked(const std::vector<const NetworkPlayerRecord*>& players,
                             const RakNet::BitStream& stream, bool reliable, bool initial)
{
    NetworkManager& manager = GetNetworkManager();
    RakNet::RakPeerInterface& peer = manager.GetPeer();
    // Ordered delivery is needed for deltas, since each builds on the one before. Whole states can
    // be lost, and the sequenced mode drops those that arrive late.
    const RakNet::PacketReliability reliability =
        reliable ? RakNet::RELIABLE_ORDERED : RakNet::UNRELIABLE_SEQUENCED;
    for (const NetworkPlayerRecord* record : players)
    {
        if (record->relayed)
        {
            NetLogVerbose(0,
                          initial ? "Sending initial state relay message through proxy, destination is %s"
                                  : "Sending state update relay message through proxy, destination is %s",
                          record->address.ToString().c_str());
            // Each relayed player needs a wrapper of its own, because the final receiver's address
            // is part of it; the packet itself goes to the proxy.
            RakNet::BitStream wrapped;
            WriteRelayWrapper(wrapped, record->address, stream);
            // A failed send is logged and the loop goes on, so one unreachable player does not
            // keep the state from the others.
            if (!peer.Send(&wrapped, RakNet::HIGH_PRIORITY, reliability, 0, manager.GetProxyAddress(), false))
                NetError(0, "%s",
                         initial ? "Failed to send relayed initial update"
                                 : "Failed to send relayed state update");
        }
        else if (!peer.Send(&stream, RakNet::HIGH_PRIORITY, reliability, 0, record->address, false))
            NetError(0, "%s", initial ? "Failed to send initial update" : "Failed to send state update");
    }
}

void NetworkView::SendState(const RakNet::SystemAddress& target, bool broadcast)
{
    NetworkManager& manager = GetNetworkManager();
    // The records are read in place: nothing in a send changes the player list.
    m_UpdateTargets.clear();
    m_InitialTargets.clear();
    for (const NetworkPlayerRecord& record : manager.GetPlayerRecords())
    {
        // The target has two meanings: in a broadcast it is the one address left out, otherwise it
        // is the only one served.
        const bool selected = broadcast ? !(record.address == target) : record.address == target;
        // The record's own send mask: the group check of the player list without looking the record up.
        const bool inGroup = m_Group >= 0 && m_Group < 32 && (record.sendGroupMask >> m_Group & 1u) != 0;
        // Both tests bind the server only; a client goes on to the scope check with each record it
        // has. For group 3, a mask of 8 gives 8 >> 3 & 1 = 1 and lets the player through. Groups
        // outside 0 to 31 match no player, and the range test keeps the shift defined.
        if (manager.IsServer() && (!selected || !inGroup))
            continue;
        if (!IsInScope(record.initIndex))
            continue;
        if (IsInitialStateSent(record.initIndex))
            m_UpdateTargets.push_back(&record);
        else
        {
            m_InitialTargets.push_back(&record);
            // Marked while sorting, so the next SendState puts this player among the update
            // targets.
            SetInitialStateSent(record.initIndex, true);
            NetLog(0, "Initial state being sent to index %d", record.initIndex);
        }
    }
    const bool delta = m_StateSynchronization == kReliableDeltaCompressed;
    // The state is packed alone first: the message around it is made only when it goes out, so that a view
    // whose state did not change costs its comparison only.
    bool changed = false;
    // The conditions run from left to right: without targets nothing is packed, and without a
    // change no header is built. The baseline is then left as it was.
    if (!m_UpdateTargets.empty() &&
        PackObserved(delta ? &m_PackedState : nullptr, m_LastSentState, changed) && changed &&
        WriteStateMessage(m_PackStream, kNetworkStateUpdate))
    {
        SendPacked(m_UpdateTargets, m_PackStream, delta, false);
        // The level is tested first so that the view ID is not turned into text when the line
        // would be dropped.
        if (NetLogsAtLevel(kVerboseLevel))
            NetLogVerbose(0, "Sending generic state update, broadcast %s, view ID '%s'\n", OnOff(broadcast),
                          m_ViewID.ToString().c_str());
        // Swapping avoids a copy. m_PackedState then holds the outdated baseline, which the next
        // PackObserved clears before use.
        if (delta)
            m_LastSentState.swap(m_PackedState);
    }
    // An initial state is packed against an empty baseline and goes out whether or not it changed,
    // since these players have nothing yet. It travels reliably in every mode.
    if (!m_InitialTargets.empty() && PackObserved(delta ? &m_PackedState : nullptr, kNoState, changed) &&
        WriteStateMessage(m_PackStream, kNetworkInitialState))
    {
        SendPacked(m_InitialTargets, m_PackStream, true, true);
        if (NetLogsAtLevel(kVerboseLevel))
            NetLogVerbose(0, "Sending generic initial state update, broadcast %s, view ID '%s'\n",
                          OnOff(broadcast), m_ViewID.ToString().c_str());
        // The full state just sent becomes the baseline, so the next delta starts from what the
        // new players received.
        if (delta)
            m_LastSentState.swap(m_PackedState);
    }
}

void NetworkView::ReceiveState(RakNet::BitStream& stream, const NetworkMessageInfoValue& info,
                               uint8_t identifier)
{
    const bool delta = m_StateSynchronization == kReliableDeltaCompressed;
    if (identifier == kNetworkInitialState)
    {
        m_InitialStateReceived = true;
        // The sender packed the initial state against nothing, so the baseline here must be empty
        // too for the packer to read it the same way.
        m_LastReceivedState.clear();
    }
    else if (delta && !m_InitialStateReceived)
    {
        // A delta without its baseline cannot be decoded, so it is refused. Outside delta mode
        // each update stands alone and is accepted without an initial state.
        NetError(0,
                 "Received state update for view ID %s but no initial state has ever been sent. Ignoring "
                 "message.\n",
                 m_ViewID.ToString().c_str());
        return;
    }
    m_PackedState.clear();
    StatePacker packer(stream, delta ? &m_PackedState : nullptr, m_LastReceivedState.data(),
                       m_LastReceivedState.size(), true);
    // On an early return the baseline is not replaced by the partly read state.
    if (!SerializeObserved(packer, info) || !packer.NoError())
        return;
    if (NetLogsAtLevel(kVerboseLevel))
        NetLogVerbose(0, "Received state update for view ID %s\n", m_ViewID.ToString().c_str());
    // The state just read becomes the baseline for the next update, mirroring the swap on the
    // sending side.
    if (delta)
        m_LastReceivedState.swap(m_PackedState);
}

// A view ID in stored form: "NetworkViewID" of three "unsigned int" fields.
template <> struct SerializeTraits<NetworkViewID>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return "NetworkViewID"; }
    template <typename TransferFunction>
    static void Transfer(NetworkViewID& viewID, TransferFunction& transfer)
    {
        // The strings are the names in the stored data, so renaming a C++ member must leave them
        // unchanged.
        transfer.Transfer(viewID.levelPrefix, "m_LevelPrefix");
        transfer.Transfer(viewID.id, "m_ID");
        transfer.Transfer(viewID.isSceneID, "m_IsSceneID");
    }
};

// Only the settings are stored. The owner, the scope bits and the sent and received states belong
// to a running session and are built up again there.
template <typename TransferFunction> void NetworkView::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_StateSynchronization, "m_StateSynchronization");
    transfer.Transfer(m_Observed, "m_Observed");
    transfer.Transfer(m_ViewID, "m_ViewID");
    transfer.Transfer(m_Group, "m_Group");
}

OXLEN_DEFINE_TRANSFER(NetworkView)

void RegisterNetworkViewClass()
{
    RegisterClassOf<NetworkView>();
}
