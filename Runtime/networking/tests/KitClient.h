#pragma once
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/RakNet/RemoteProcedureCalls.h"
#include "Runtime/networking/NetworkMessages.h"
#include "Runtime/networking/tests/NetworkTestPeers.h"

#include <cstddef>
#include <functional>
#include <vector>

// A client of the protocol's own over a kit peer: it asks for its initialization once connected and keeps
// every message the server sends it.
class KitClient
{
public:
    bool Connect(unsigned short serverPort)
    {
        return StartOnLoopback(peer, 1) && peer.Connect("127.0.0.1", serverPort, nullptr, 0, 0, 4, 100);
    }

    void Pump()
    {
        while (RakNet::Packet* packet = peer.ReceiveIgnoreRPC())
        {
            if (packet->length > 0 && packet->data[0] == RakNet::ID_CONNECTION_REQUEST_ACCEPTED)
            {
                server = packet->systemAddress;
                if (asksForInitialization)
                    SendToServer([](RakNet::BitStream& message) { WriteClientInitRequest(message); });
            }
            else
                messages.emplace_back(packet->data, packet->data + packet->length);
            peer.DeallocatePacket(packet);
        }
    }

    void SendToServer(const std::function<void(RakNet::BitStream&)>& write)
    {
        RakNet::BitStream message;
        write(message);
        peer.Send(&message, RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 0, server, false);
    }

    // The initializations received, in order.
    std::vector<ClientInitialization> Initializations() const
    {
        std::vector<ClientInitialization> found;
        for (const auto& message : messages)
        {
            RakNet::BitStream stream(message.data(), message.size());
            ClientInitialization initialization;
            if (ReadClientInitialization(stream, initialization))
                found.push_back(initialization);
        }
        return found;
    }

    // The remote procedure calls received, in order.
    std::vector<RakNet::RPCFrame> Calls() const
    {
        std::vector<RakNet::RPCFrame> found;
        for (const auto& message : messages)
        {
            RakNet::RPCFrame frame;
            if (RakNet::IsRPCPacket(message.data(), message.size()) &&
                RakNet::ParseRPCFrame(message.data(), message.size(), frame) == RakNet::RPCFrameProblem::None)
                found.push_back(frame);
        }
        return found;
    }

    size_t CallsNamed(const char* name) const
    {
        size_t count = 0;
        for (const RakNet::RPCFrame& frame : Calls())
            count += frame.name == name ? 1 : 0;
        return count;
    }

    RakNet::SystemAddress LocalAddress() const
    {
        RakNet::SystemAddress address = peer.GetInternalID();
        address.SetBinaryAddress("127.0.0.1");
        return address;
    }

    RakNet::RakPeerInterface peer;
    RakNet::SystemAddress server;
    bool asksForInitialization = true;
    std::vector<std::vector<unsigned char>> messages;
};
