// The built-in call that clones a prefab on every peer at a position and rotation and gives the clone's
// network views the view IDs the caller chose; a server passes it on to the other players and buffers it for
// later ones.
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/networking/BuiltinRPCPayloads.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/NetworkView.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/cloning/CloneObject.h"
#include "Runtime/objects/cloning/CloneRemapTable.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"

#include <string>

namespace
{
// The mode a server relays an instantiation with: passed on to the other players and buffered.
constexpr int32_t kInstantiateRelayMode = 2 | NetworkManager::kRPCBuffered;

// Depth-first, parent before children, components in their order: each network view takes the next ID. When
// the IDs run out, the count becomes -1 and the walk ends; the views after keep their IDs.
void AssignViewIDs(Transform& transform, const NetworkViewID*& viewIDs, int32_t& count)
{
    GameObject* object = transform.GetGameObject();
    if (object == nullptr)
        return;
    for (const GameObject::ComponentPair& entry : object->GetComponentList())
    {
        if (entry.component == nullptr || !IsDerivedFrom(entry.classID, ClassID::NetworkView))
            continue;
        if (count <= 0)
        {
            count = -1;
            return;
        }
        static_cast<NetworkView&>(*entry.component).AssignViewID(*viewIDs++);
        --count;
    }
    for (size_t index = 0; index < transform.GetChildCount() && count >= 0; ++index)
        AssignViewIDs(transform.GetChild(index), viewIDs, count);
}

// The transform at the top of what was cloned: the game object's own, or that of the component's game object.
Transform* RootTransformOf(Object& clone)
{
    if (GameObject* object = DynamicCast<GameObject>(&clone))
        return object->GetTransformComponent();
    if (Component* component = DynamicCast<Component>(&clone))
        return component->GetGameObject() != nullptr ? component->GetGameObject()->GetTransformComponent()
                                                     : nullptr;
    return nullptr;
}
} // namespace

void NetworkManager::OnRPCNetworkInstantiate(const RakNet::RPCParameters& call)
{
    const RakNet::BitStream arguments = CallArguments(call);
    RakNet::BitStream stream = CallArguments(call);
    NetworkInstantiatePayload payload;
    if (!ReadNetworkInstantiatePayload(stream, payload))
    {
        NetError(0, "The network instantiation from %s is malformed; it is ignored.",
                 call.sender.ToString().c_str());
        return;
    }
    const NetworkPlayerRecord* record = GetPlayerRecord(call.sender);
    if (record == nullptr || payload.group < 0 || payload.group >= 32 ||
        (record->receiveGroupMask >> payload.group & 1u) == 0)
    {
        NetLog(0, "Network.Instantiate was ignored since the group of the network view is disabled.");
        return;
    }
    // A client could otherwise take over any view by instantiating an object with its ID, everywhere: a
    // server takes an instantiation only when every view ID lies in the sender's own batches.
    if (IsServer())
        for (const NetworkViewID& viewID : payload.viewIDs)
            if (m_ViewIDAllocator.FindOwner(viewID) != record->playerIndex)
            {
                NetError(0,
                         "Network.Instantiate from %s carries the view ID '%s', which is not its own; it is "
                         "refused.",
                         call.sender.ToString().c_str(), viewID.ToString().c_str());
                return;
            }
    NetworkInstantiate(payload, call.sender, call.remoteTimestamp);
    RelayRPC(kRPCNetworkInstantiate, kInstantiateRelayMode, NetworkViewID(), payload.group,
             &call.remoteTimestamp, call.sender, arguments);
}

Object* NetworkManager::NetworkInstantiate(const NetworkInstantiatePayload& payload,
                                           const RakNet::SystemAddress& sender, RakNet::RakNetTime timestamp)
{
    GUID guid;
    for (size_t word = 0; word < 4; ++word)
        guid.data[word] = payload.prefabGuid[word];
    const auto found = m_AssetToPrefab.find(guid);
    if (found == m_AssetToPrefab.end())
    {
        NetError(0,
                 "Network.Instantiate on the receiving client failed because the asset couldn't be found in "
                 "the project");
        return nullptr;
    }
    GameObject* prefab = found->second;
    if (prefab == nullptr)
    {
        NetError(0, "Network.Instantiate sent component but found asset is not a prefab.");
        return nullptr;
    }
    Object* source = prefab;
    if (payload.componentIndex != kInstantiateWholeGameObject)
    {
        if (payload.componentIndex >= prefab->GetComponentCount())
        {
            NetError(0, "Network.Instantiate component index is out of bounds.");
            return nullptr;
        }
        source = &prefab->GetComponentAtIndex(payload.componentIndex);
    }

    CloneRemapTable table = MakeCloneRemapTable();
    Object* clone = CloneObjectImpl(*source, table);
    if (clone == nullptr)
        return nullptr;
    clone->SetName((std::string(clone->GetName()) + "(Clone)").c_str());
    Transform* root = RootTransformOf(*clone);
    const NetworkViewID* viewIDs = payload.viewIDs.data();
    int32_t count = static_cast<int32_t>(payload.viewIDs.size());
    if (root != nullptr)
    {
        root->SetPosition(payload.position);
        root->SetRotation(payload.rotation);
        AssignViewIDs(*root, viewIDs, count);
    }
    if (count != 0)
        NetError(0, "Network.Instantiate received non-matching number of view id's as contained in prefab");
    AwakeClonedObjects(table);
    if (root != nullptr)
        CallOnNetworkInstantiate(*root, sender, timestamp);
    return clone;
}

void NetworkManager::CallOnNetworkInstantiate(Transform& transform, const RakNet::SystemAddress& sender,
                                              RakNet::RakNetTime timestamp)
{
    GameObject* object = transform.GetGameObject();
    if (object == nullptr)
        return;
    // By position: a script's method may add components or children.
    for (size_t index = 0; index < object->GetComponentCount(); ++index)
    {
        const GameObject::ComponentPair& entry = object->GetComponentList()[index];
        if (entry.component == nullptr || !IsDerivedFrom(entry.classID, ClassID::MonoBehaviour))
            continue;
        auto& behaviour = static_cast<MonoBehaviour&>(*entry.component);
        if (behaviour.GetInstance() == nullptr)
        {
            NetError(object->GetInstanceID(),
                     "Network instantiated object, %s, has a missing script component attached",
                     object->GetName());
            continue;
        }
        if (ScriptingMethod method = behaviour.GetMethod(kSlotOnNetworkInstantiate))
        {
            RakNet::BitStream empty;
            InvokeRPC(behaviour, method, empty, sender, NetworkViewID(), timestamp,
                      behaviour.GetInstanceID());
        }
    }
    for (size_t index = 0; index < transform.GetChildCount(); ++index)
        CallOnNetworkInstantiate(transform.GetChild(index), sender, timestamp);
}
