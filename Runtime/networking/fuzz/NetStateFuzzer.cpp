// Arbitrary bytes as state messages, destruction and instantiation calls reaching a server with network
// views: its own views in both modes, a view one of its players owns, a view observing nothing and one
// observing a component that cannot travel, and a prefab with two views that instantiations name. The first
// byte picks the sender (a player, a stranger, or the proxy relaying a player), whether the message comes
// wrapped in 135, and what it is: a state message (127 or 128, the rest following the identifier), a
// "__RPCNetworkDestroy" call or a "__RPCNetworkInstantiate" call (the rest its arguments; with bit 6 the
// instantiation starts with group 0 and the prefab's GUID, so that more inputs reach the clone). Whatever
// arrives, nothing is read outside the message and every specified view keeps its ID; a destroyed view is
// made again, and clones and the buffered calls go after each input.
#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/RakNet/RemoteProcedureCalls.h"
#include "Runtime/networking/BuiltinRPCPayloads.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/NetworkMessageIdentifiers.h"
#include "Runtime/networking/NetworkMessages.h"
#include "Runtime/networking/NetworkView.h"
#include "Runtime/networking/startup/NetworkingStartup.h"
#include "Runtime/networking/tests/ViewObjects.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/testsupport/FuzzSupport.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr int32_t kPlayers = 3;

RakNet::SystemAddress PlayerAddress(uint8_t host)
{
    return RakNet::SystemAddress{0x0100007Fu | uint32_t(host) << 24, 4000};
}

const RakNet::SystemAddress kProxyAddress{0x0100007Fu | 9u << 24, 10746};
const GUID kPrefabGuid{{7, 0, 0, 1}};

NetworkManager* s_Server = nullptr;

struct ViewSetup
{
    NetworkViewID viewID;
    int32_t mode;
    ViewObserves observes;
};

const ViewSetup kViews[] = {
    {NetworkViewID::Scene(1, 0), NetworkView::kReliableDeltaCompressed, ViewObserves::Transform},
    {NetworkViewID::Scene(2, 0), NetworkView::kUnreliable, ViewObserves::Transform},
    // Player 1's first batch starts after the server's.
    {NetworkViewID::Allocated(60), NetworkView::kReliableDeltaCompressed, ViewObserves::Transform},
    {NetworkViewID::Scene(3, 0), NetworkView::kReliableDeltaCompressed, ViewObserves::Nothing},
    {NetworkViewID::Scene(4, 0), NetworkView::kUnreliable, ViewObserves::Itself},
};

// A 131 from the address makes it a player of the server.
void AddPlayer(const RakNet::SystemAddress& address)
{
    RakNet::BitStream request;
    WriteClientInitRequest(request);
    RakNet::Packet packet;
    packet.systemAddress = address;
    packet.storage.assign(request.GetData(), request.GetData() + request.GetNumberOfBytesUsed());
    packet.data = packet.storage.data();
    packet.length = static_cast<uint32_t>(packet.storage.size());
    packet.bitSize = packet.length * 8;
    s_Server->HandlePacket(packet);
}

void AddView(const ViewSetup& setup)
{
    MakeViewObject(setup.viewID, setup.mode, setup.observes);
}

bool IsSpecified(const NetworkViewID& viewID)
{
    for (const ViewSetup& setup : kViews)
        if (setup.viewID == viewID)
            return true;
    return false;
}

// A game object with a transform and a view observing it, below the parent when one is given; made while no
// manager is in its slot, so that the view stays out of the lists.
GameObject& AddPrefabPart(Transform* parent)
{
    GameObject* object = Produce<GameObject>();
    object->Reset();
    Transform* transform = Produce<Transform>();
    transform->Reset();
    object->AddComponentInternal(transform);
    if (parent != nullptr)
    {
        parent->AppendChildInternal(transform);
        transform->SetParentInternal(parent);
    }
    NetworkView* view = Produce<NetworkView>();
    view->Reset();
    view->SetObserved(transform);
    object->AddComponentInternal(view);
    return *object;
}

void AddPrefab()
{
    SetManagerInSlot(kNetworkManagerSlot, nullptr);
    GameObject& root = AddPrefabPart(nullptr);
    AddPrefabPart(root.GetTransformComponent());
    SetManagerInSlot(kNetworkManagerSlot, s_Server);
    NetworkManager::AssetToPrefab prefabs;
    prefabs[kPrefabGuid] = &root;
    s_Server->SetAssetToPrefab(prefabs);
}

// Every specified view is in the lists (made again once destroyed); the clones of instantiations go, with the
// buffered calls.
void CheckAndRestoreViews()
{
    std::vector<GameObject*> clones;
    for (const NetworkView* view : s_Server->GetAllViews())
    {
        if (IsSpecified(view->GetViewID()))
            continue;
        const Transform* top = view->GetGameObject()->GetTransformComponent();
        while (top->GetParent() != nullptr)
            top = top->GetParent();
        if (std::find(clones.begin(), clones.end(), top->GetGameObject()) == clones.end())
            clones.push_back(top->GetGameObject());
    }
    for (GameObject* clone : clones)
        DestroyObjectImmediate(clone, false);
    for (const NetworkView* view : s_Server->GetAllViews())
        FuzzCheck(IsSpecified(view->GetViewID()));
    for (const ViewSetup& setup : kViews)
    {
        bool present = false;
        for (const NetworkView* view : s_Server->GetAllViews())
            present = present || view->GetViewID() == setup.viewID;
        if (!present)
            AddView(setup);
    }
    s_Server->RemoveRPCs(-1, NetworkViewID(), ~0u);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietConsole();
    StartNetworking();
    // The copier that gives clones their sources' data.
    StartSerialization();
    StartObjectModel(
        [](void*)
        {
            RegisterObjectModelClasses();
            RegisterNetworkViewClass();
        },
        nullptr);
    PostInitializeAllClasses();
    static std::unique_ptr<NetworkManager> server;
    server = std::make_unique<NetworkManager>(kMemBaseObject, kCreateObjectDefault);
    server->Reset();
    s_Server = server.get();
    SetManagerInSlot(kNetworkManagerSlot, s_Server);
    s_Server->SetUseProxy(true);
    s_Server->SetProxyAddress(kProxyAddress);
    FuzzCheck(s_Server->StartServer(16, 0));
    for (int32_t player = 1; player <= kPlayers; ++player)
        AddPlayer(PlayerAddress(static_cast<uint8_t>(player)));
    for (const ViewSetup& setup : kViews)
        AddView(setup);
    AddPrefab();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    SetManagerInSlot(kNetworkManagerSlot, s_Server);
    // Bits 0 and 1: player 1 to 3 or a stranger; bit 2: through the proxy; bit 3: 128 rather than 127; bit 4:
    // a destruction call; bit 5: an instantiation call; bit 6: the instantiation names the prefab.
    const uint8_t host = static_cast<uint8_t>(1 + (data[0] & 3));
    const RakNet::SystemAddress player = PlayerAddress(host);
    const bool relayed = (data[0] & 4) != 0;
    const uint8_t identifier = (data[0] & 8) != 0 ? kNetworkInitialState : kNetworkStateUpdate;

    RakNet::BitStream rest;
    if ((data[0] & 96) == 96)
    {
        rest.Write(int32_t(0));
        for (uint32_t word : kPrefabGuid.data)
            rest.Write(word);
    }
    if (size > 1)
        rest.WriteBits(data + 1, static_cast<RakNet::BitSize_t>((size - 1) * 8));
    RakNet::BitStream message;
    if ((data[0] & 32) != 0)
        RakNet::WriteRPCFrame(message, kRPCNetworkInstantiate, &rest, nullptr);
    else if ((data[0] & 16) != 0)
        RakNet::WriteRPCFrame(message, kRPCNetworkDestroy, &rest, nullptr);
    else
    {
        message.Write(identifier);
        message.Write(rest);
    }
    RakNet::BitStream wire;
    if (relayed)
        WriteRelayedMessage(wire, player, message);
    else
        wire.Write(message);

    RakNet::Packet packet;
    packet.systemAddress = relayed ? kProxyAddress : player;
    packet.storage.assign(wire.GetData(), wire.GetData() + wire.GetNumberOfBytesUsed());
    packet.length = static_cast<uint32_t>(packet.storage.size());
    packet.bitSize = packet.length * 8;
    packet.data = packet.storage.data();
    s_Server->HandlePacket(packet);

    CheckAndRestoreViews();
    return 0;
}
