// Network view state sends against the same values sent by hand, run by hand: build/Runtime/networking/
// oxlen_state_sync_bench. A server and two clients in one process (stepped in turn, on the loopback): 500
// views observe Transforms on each, the server owns them, and each of 300 rounds moves a third of the
// server's transforms, lets the server's send clock fire (SendState, reliable delta-compressed) and steps the
// clients until both have applied the round's last moved view. The peer writes the moved views' state message
// (the same header and the ten floats of position, rotation and scale) with direct BitStream calls, sends it
// with the kit's Send to two kit peers, which read the floats back into their transforms. The two alternate
// in one process; prints the medians of three rounds with their spread and the ratio against its target
// of 1.3x.
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/NetworkMessageIdentifiers.h"
#include "Runtime/networking/NetworkMessages.h"
#include "Runtime/networking/NetworkView.h"
#include "Runtime/networking/startup/NetworkingStartup.h"
#include "Runtime/networking/tests/ViewObjects.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// The thirds are uneven: of the indices 0 to 499, 167 leave remainder 0, 167 remainder 1 and 166
// remainder 2, so 300 sync rounds make 50,000 moves.
constexpr int kViews = 500;
constexpr int kSyncRounds = 300;
constexpr int kRounds = 3;
// Limits one wait, not a whole timed round: each sync round sets a new deadline from it.
constexpr std::chrono::seconds kTimeAllowed{30};

// Time as the three managers see it, handed to each through SetClocks. Sync alone moves it, so it
// stands still while the managers are stepped; the deadlines of the waits therefore run on the
// steady clock.
double s_BenchNow = 0.0;

double BenchNow()
{
    return s_BenchNow;
}

bool Before(std::chrono::steady_clock::time_point deadline)
{
    return std::chrono::steady_clock::now() < deadline;
}

// Without a list it builds a bare object with a transform for the direct sends and ignores
// sceneID. With one it builds a view that observes a transform and notes it in the list, from
// which the destructor of ManagerTrio later removes it.
Transform* MakeObservedTransform(std::vector<NetworkView*>* views, uint32_t sceneID)
{
    if (views == nullptr)
    {
        GameObject* object = Produce<GameObject>();
        object->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        object->AddComponentInternal(transform);
        object->Activate();
        return transform;
    }
    NetworkView& view = MakeViewObject(NetworkViewID::Scene(sceneID, 0),
                                       NetworkView::kReliableDeltaCompressed, ViewObserves::Transform);
    views->push_back(&view);
    return static_cast<Transform*>(view.GetObserved());
}

// Where view `index` stands in `round`: a third of the views move each round.
Vector3f PlaceOf(int index, int round)
{
    // Both callers pass a running count of moves as `round`, not the number of the sync round, so
    // y differs at each move: the first move puts view 0 at (0, 1, 1), the second puts view 3 at
    // (3, 2, 1).
    return Vector3f(static_cast<float>(index), static_cast<float>(round), 1.0f);
}

bool Moves(int index, int round)
{
    // Round 0 moves views 0, 3, ... 498, round 1 moves 1, 4, ... 499 and round 2 moves 2, 5, ...
    // 497, so three successive rounds move every view once.
    return index % 3 == round % 3;
}

int LastMoving(int round)
{
    int last = 0;
    for (int index = 0; index < kViews; ++index)
        if (Moves(index, round))
            last = index;
    return last;
}

// Peer 0 is the server, 1 and 2 are the clients, and the three arrays share that index. The
// managers also share one slot of the manager table, so a peer is put there before its views are
// made or removed and before each of its updates.
class ManagerTrio
{
public:
    bool Start()
    {
        for (auto& peer : peers)
        {
            peer = std::make_unique<NetworkManager>(kMemBaseObject, kCreateObjectDefault);
            peer->Reset();
            peer->SetClocks(&BenchNow, &BenchNow);
        }
        NetworkManager& server = *peers[0];
        InSlot(server);
        // Port 0 leaves the choice to the system; the clients are given the chosen port through
        // GetLocalPort.
        if (!server.StartServer(2, 0))
            return false;
        for (int client = 1; client <= 2; ++client)
        {
            RakNet::SocketDescriptor descriptor(0, "127.0.0.1");
            if (!peers[client]->GetPeer().Startup(1, 0, &descriptor, 1) ||
                peers[client]->ConnectToServer("127.0.0.1", server.GetLocalPort(), "") != 0)
                return false;
        }
        if (!StepUntil([&] { return peers[1]->IsClient() && peers[2]->IsClient(); }))
            return false;
        for (int peer = 0; peer < 3; ++peer)
        {
            InSlot(*peers[peer]);
            // Scene IDs run from 1 to 500 in the same order on each peer, so one index names the
            // same view in all three lists.
            for (int index = 0; index < kViews; ++index)
                transforms[peer].push_back(
                    MakeObservedTransform(&views[peer], static_cast<uint32_t>(index + 1)));
        }
        // The initial states go out with the first send.
        return Sync(-1);
    }

    // The body runs before the members are destroyed, so each view is removed from a manager that
    // still exists. Clearing the slot last keeps it from pointing at a destroyed manager.
    ~ManagerTrio()
    {
        for (int peer = 0; peer < 3; ++peer)
            if (peers[peer] != nullptr)
            {
                InSlot(*peers[peer]);
                for (NetworkView* view : views[peer])
                    peers[peer]->RemoveView(*view);
            }
        SetManagerInSlot(kNetworkManagerSlot, nullptr);
    }

    double Round()
    {
        return bench_figures::SecondsOf(
            [this]
            {
                for (int round = 0; round < kSyncRounds; ++round)
                {
                    // No manager is updated between these moves, so all of them are in place when
                    // Sync advances the clock.
                    for (int index = 0; index < kViews; ++index)
                        if (Moves(index, round))
                            transforms[0][index]->SetLocalPosition(PlaceOf(index, ++m_Moves));
                    Sync(LastMoving(round));
                }
            });
    }

private:
    static void InSlot(NetworkManager& manager) { SetManagerInSlot(kNetworkManagerSlot, &manager); }

    // One send of the server; true once both clients have the last moved view where the server has it.
    bool Sync(int lastMoving)
    {
        s_BenchNow += 1.0;
        // A negative argument stands for the first send, which has no moved view, and watches view
        // 499 instead.
        const int watched = lastMoving < 0 ? kViews - 1 : lastMoving;
        const Vector3f expected = transforms[0][watched]->GetLocalPosition();
        return StepUntil(
            [&]
            {
                return transforms[1][watched]->GetLocalPosition() == expected &&
                       transforms[2][watched]->GetLocalPosition() == expected;
            });
    }

    bool StepUntil(const std::function<bool()>& done)
    {
        // The condition is asked before the first pass, so one that already holds costs no step,
        // and once more after the loop, so one met in the last pass before the deadline still
        // counts.
        const auto deadline = std::chrono::steady_clock::now() + kTimeAllowed;
        while (!done() && Before(deadline))
            for (auto& peer : peers)
            {
                InSlot(*peer);
                peer->Update();
            }
        return done();
    }

    std::array<std::unique_ptr<NetworkManager>, 3> peers;
    std::array<std::vector<NetworkView*>, 3> views;
    std::array<std::vector<Transform*>, 3> transforms;
    // Carried over from one timed round to the next: starting again at 0 would bring back earlier
    // positions, and a client's old position could then pass for the new one.
    int m_Moves = 0;
};

// The same exchange without managers or views. Transforms of index 0 belong to the server, so
// client c applies its messages to transforms[c + 1], while clients and addresses count from 0.
class KitTrio
{
public:
    bool Start()
    {
        RakNet::SocketDescriptor descriptor(0, "127.0.0.1");
        if (!server.Startup(2, 0, &descriptor, 1))
            return false;
        for (int client = 0; client < 2; ++client)
            if (!clients[client].Startup(1, 0, &descriptor, 1) ||
                !clients[client].Connect("127.0.0.1", server.GetInternalID().port, nullptr, 0, 0, 4, 100))
                return false;
        int accepted = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (accepted < 2 && Before(deadline))
        {
            while (RakNet::Packet* packet = server.Receive())
            {
                // The addresses fill in the order in which the server sees the connections, which
                // need not be that of the clients; nothing depends on it, as each message goes to
                // both.
                if (packet->data[0] == RakNet::ID_NEW_INCOMING_CONNECTION)
                    addresses[accepted++] = packet->systemAddress;
                server.DeallocatePacket(packet);
            }
            for (auto& client : clients)
                while (RakNet::Packet* packet = client.Receive())
                    client.DeallocatePacket(packet);
        }
        for (int peer = 0; peer < 3; ++peer)
            for (int index = 0; index < kViews; ++index)
                transforms[peer].push_back(MakeObservedTransform(nullptr, 0));
        return accepted == 2;
    }

    double Round()
    {
        return bench_figures::SecondsOf(
            [this]
            {
                for (int round = 0; round < kSyncRounds; ++round)
                {
                    int last = 0;
                    for (int index = 0; index < kViews; ++index)
                        if (Moves(index, round))
                        {
                            Transform& moved = *transforms[0][index];
                            moved.SetLocalPosition(PlaceOf(index, ++m_Moves));
                            Send(moved, static_cast<uint32_t>(index + 1));
                            last = index;
                        }
                    // The moved views go out in index order, reliable and ordered on one channel,
                    // so a client that has applied the last one has already received the earlier
                    // ones of this round.
                    const Vector3f expected = transforms[0][last]->GetLocalPosition();
                    const auto deadline = std::chrono::steady_clock::now() + kTimeAllowed;
                    while (!(transforms[1][last]->GetLocalPosition() == expected &&
                             transforms[2][last]->GetLocalPosition() == expected) &&
                           Before(deadline))
                    {
                        while (RakNet::Packet* packet = server.Receive())
                            server.DeallocatePacket(packet);
                        for (int client = 0; client < 2; ++client)
                            ReceiveInto(client);
                    }
                }
            });
    }

private:
    void Send(const Transform& moved, uint32_t sceneID)
    {
        RakNet::BitStream stream;
        StateMessageHeader header;
        header.time = RakNet::GetTime();
        header.identifier = kNetworkStateUpdate;
        header.viewID = NetworkViewID::Scene(sceneID, 0);
        WriteStateMessageHeader(stream, header);
        const Vector3f& position = moved.GetLocalPosition();
        const Quaternionf& rotation = moved.GetLocalRotation();
        const Vector3f& scale = moved.GetLocalScale();
        // ReceiveInto relies on this order: values 0 to 2 are the position, 3 to 6 the rotation
        // with w last, and 7 to 9 the scale.
        for (float value : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z,
                            rotation.w, scale.x, scale.y, scale.z})
            stream.Write(value);
        for (const RakNet::SystemAddress& address : addresses)
            server.Send(&stream, RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 0, address, false);
    }

    void ReceiveInto(int client)
    {
        while (RakNet::Packet* packet = clients[client].Receive())
        {
            RakNet::BitStream stream(packet->data, packet->length);
            StateMessageHeader header;
            float values[10];
            // Once a read fails, `read` stays false and stops the later ones. A short packet thus
            // leaves some values unset, which is why they are used only when it is still true.
            bool read = ReadStateMessageHeader(stream, header);
            for (float& value : values)
                read = read && stream.Read(value);
            // ID 1 selects transform 0 and ID 500 selects transform 499; 0 or anything above 500
            // would index outside the list.
            if (read && header.viewID.id >= 1 && header.viewID.id <= static_cast<uint32_t>(kViews))
            {
                Transform& transform = *transforms[client + 1][header.viewID.id - 1];
                transform.SetLocalPosition(Vector3f(values[0], values[1], values[2]));
                transform.SetLocalRotation(Quaternionf(values[3], values[4], values[5], values[6]));
                transform.SetLocalScale(Vector3f(values[7], values[8], values[9]));
            }
            clients[client].DeallocatePacket(packet);
        }
    }

    RakNet::RakPeerInterface server;
    std::array<RakNet::RakPeerInterface, 2> clients;
    std::array<RakNet::SystemAddress, 2> addresses;
    std::array<std::vector<Transform*>, 3> transforms;
    int m_Moves = 0;
};
} // namespace

int main()
{
    StartNetworking();
    StartObjectModel(
        [](void*)
        {
            RegisterObjectModelClasses();
            RegisterNetworkViewClass();
        },
        nullptr);
    PostInitializeAllClasses();
    // Stays 1 when a connection fails, so an exit status of 0 means that both sides ran and
    // PrintRatioFigure returned true.
    int status = 1;
    {
        // The inner block destroys both trios before the object model and networking are stopped,
        // as the destructor of ManagerTrio still needs its managers, views and slot.
        ManagerTrio managers;
        KitTrio kit;
        if (!managers.Start() || !kit.Start())
            std::printf("the loopback connections could not be made\n");
        else
        {
            const std::vector<std::vector<double>> seconds = bench_figures::Alternate(
                kRounds, {[&] { return managers.Round(); }, [&] { return kit.Round(); }});
            std::printf("%d views, %d sends (a third moving), a server and two clients:\n", kViews,
                        kSyncRounds);
            status = bench_figures::PrintRatioFigure("view state sends / direct sends", seconds[0],
                                                     seconds[1], 1000.0, " ms", 1.3)
                         ? 0
                         : 1;
        }
    }
    StopObjectModel();
    StopNetworking();
    return status;
}
