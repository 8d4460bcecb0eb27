// Remote procedure calls against the same payloads as ENet packets, run by hand: build/Runtime/networking/
// oxlen_rpc_bench. 10,000 calls, each an int, a float and a Vector3, go from a client to the server on the
// loopback in one process: the client manager sends each with SendRPC, and the two managers' Update (stepped
// in turn) dispatch them until the server's function has unpacked all. The peer sends the same payloads,
// packed the same way, as reliable ENet packets between two ENet hosts, queued as they are sent and sent out
// by the next service (as the kit's sends are), and services both hosts until the receiver has unpacked all.
// After each timed round both sides are serviced for a while untimed, so that the acknowledgements of the
// round's last sends arrive and the next round starts with nothing in flight. The two alternate in one
// process; prints the medians of three rounds with their spread and the ratio against its target of 1.3x.
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/StatePacker.h"
#include "Runtime/networking/startup/NetworkingStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"

#include <enet/enet.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace
{
constexpr int kCalls = 10000;
constexpr int kRounds = 3;
constexpr const char* kCallName = "BenchMove";
constexpr std::chrono::seconds kTimeAllowed{30};
// Longer than a round's last round trip on the loopback.
constexpr std::chrono::milliseconds kSettleTime{50};

void PackPayload(RakNet::BitStream& stream, int32_t index)
{
    StatePacker packer(stream, false);
    float amount = static_cast<float>(index) * 0.5f;
    Vector3f place(1.0f, static_cast<float>(index), 3.0f);
    packer.Serialize(index);
    packer.Serialize(amount, 0.0f);
    packer.Serialize(place, 0.0f);
}

// Unpacks one payload; false when it is short.
bool UnpackPayload(RakNet::BitStream& stream)
{
    StatePacker packer(stream, true);
    int32_t index = 0;
    float amount = 0.0f;
    Vector3f place;
    packer.Serialize(index);
    packer.Serialize(amount, 0.0f);
    packer.Serialize(place, 0.0f);
    return packer.NoError();
}

bool Before(std::chrono::steady_clock::time_point deadline)
{
    return std::chrono::steady_clock::now() < deadline;
}

class ManagerPair
{
public:
    bool Start()
    {
        server = std::make_unique<NetworkManager>(kMemBaseObject, kCreateObjectDefault);
        client = std::make_unique<NetworkManager>(kMemBaseObject, kCreateObjectDefault);
        server->Reset();
        client->Reset();
        server->GetPeer().RegisterAsRemoteProcedureCall(
            kCallName,
            [this](RakNet::RPCParameters* call)
            {
                RakNet::BitStream arguments(call->input, (call->numberOfBitsOfData + 7) / 8);
                received += UnpackPayload(arguments) ? 1 : 0;
            });
        RakNet::SocketDescriptor descriptor(0, "127.0.0.1");
        if (!server->StartServer(1, 0) || !client->GetPeer().Startup(1, 0, &descriptor, 1) ||
            client->ConnectToServer("127.0.0.1", server->GetLocalPort(), "") != 0)
            return false;
        return StepUntil([this] { return client->IsClient(); });
    }

    // Seconds to send every call and dispatch it at the server.
    double Round()
    {
        received = 0;
        const double seconds = bench_figures::SecondsOf(
            [this]
            {
                for (int32_t index = 0; index < kCalls; ++index)
                {
                    RakNet::BitStream arguments;
                    PackPayload(arguments, index);
                    client->SendRPC(kCallName, arguments, RakNet::HIGH_PRIORITY,
                                    RakNet::UNASSIGNED_SYSTEM_ADDRESS, nullptr, 0);
                }
                StepUntil([this] { return received == kCalls; });
            });
        const auto settled = std::chrono::steady_clock::now() + kSettleTime;
        StepUntil([&] { return !Before(settled); });
        return seconds;
    }

    bool StepUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + kTimeAllowed;
        while (!done() && Before(deadline))
        {
            Step(*client);
            Step(*server);
        }
        return done();
    }

    int received = 0;

private:
    static void Step(NetworkManager& manager)
    {
        SetManagerInSlot(kNetworkManagerSlot, &manager);
        manager.Update();
    }

    std::unique_ptr<NetworkManager> server;
    std::unique_ptr<NetworkManager> client;
};

class ENetPair
{
public:
    ~ENetPair()
    {
        if (sender != nullptr)
            enet_host_destroy(sender);
        if (receiver != nullptr)
            enet_host_destroy(receiver);
    }

    bool Start()
    {
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = 0;
        receiver = enet_host_create(&address, 1, 2, 0, 0);
        sender = enet_host_create(nullptr, 1, 2, 0, 0);
        if (receiver == nullptr || sender == nullptr ||
            enet_socket_get_address(receiver->socket, &address) != 0)
            return false;
        enet_address_set_host_ip(&address, "127.0.0.1");
        peer = enet_host_connect(sender, &address, 2, 0);
        bool connected = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!connected && Before(deadline))
        {
            ENetEvent event;
            while (enet_host_service(receiver, &event, 0) > 0)
            {
            }
            while (enet_host_service(sender, &event, 0) > 0)
                connected = connected || event.type == ENET_EVENT_TYPE_CONNECT;
        }
        return connected;
    }

    double Round()
    {
        received = 0;
        const double seconds = bench_figures::SecondsOf(
            [this]
            {
                for (int32_t index = 0; index < kCalls; ++index)
                {
                    RakNet::BitStream payload;
                    PackPayload(payload, index);
                    ENetPacket* packet = enet_packet_create(payload.GetData(), payload.GetNumberOfBytesUsed(),
                                                            ENET_PACKET_FLAG_RELIABLE);
                    enet_peer_send(peer, 0, packet);
                }
                ServiceUntil(std::chrono::steady_clock::now() + kTimeAllowed, true);
            });
        ServiceUntil(std::chrono::steady_clock::now() + kSettleTime, false);
        return seconds;
    }

    int received = 0;

private:
    // Services both hosts until the deadline, or until every payload arrived when untilReceived.
    void ServiceUntil(std::chrono::steady_clock::time_point deadline, bool untilReceived)
    {
        while (!(untilReceived && received == kCalls) && Before(deadline))
        {
            ENetEvent event;
            while (enet_host_service(sender, &event, 0) > 0)
            {
            }
            while (enet_host_service(receiver, &event, 0) > 0)
                if (event.type == ENET_EVENT_TYPE_RECEIVE)
                {
                    RakNet::BitStream payload(event.packet->data, event.packet->dataLength);
                    received += UnpackPayload(payload) ? 1 : 0;
                    enet_packet_destroy(event.packet);
                }
        }
    }

    ENetHost* sender = nullptr;
    ENetHost* receiver = nullptr;
    ENetPeer* peer = nullptr;
};
} // namespace

int main()
{
    StartNetworking();
    StartObjectModel([](void*) { RegisterObjectModelClasses(); }, nullptr);
    PostInitializeAllClasses();
    int status = 1;
    {
        ManagerPair managers;
        ENetPair packets;
        if (!managers.Start() || !packets.Start())
            std::printf("the loopback connections could not be made\n");
        else
        {
            const std::vector<std::vector<double>> seconds = bench_figures::Alternate(
                kRounds, {[&] { return managers.Round(); }, [&] { return packets.Round(); }});
            if (managers.received != kCalls || packets.received != kCalls)
                std::printf("not every call arrived: %d and %d of %d\n", managers.received, packets.received,
                            kCalls);
            else
            {
                std::printf("%d calls (int, float, Vector3) client to server:\n", kCalls);
                status = bench_figures::PrintRatioFigure("rpc calls / ENet packets", seconds[0], seconds[1],
                                                         1000.0, " ms", 1.3)
                             ? 0
                             : 1;
            }
        }
        SetManagerInSlot(kNetworkManagerSlot, nullptr);
    }
    StopObjectModel();
    StopNetworking();
    return status;
}
