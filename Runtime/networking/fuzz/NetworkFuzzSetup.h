#pragma once
#include "Platform/RakNet/RakNetTypes.h"
#include "Runtime/networking/startup/NetworkingStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/testsupport/FuzzSupport.h"
#include "Runtime/testsupport/ObjectModelClasses.h"

#include <cstddef>
#include <cstdint>

// What the networking fuzz targets over the managers share: the quiet console, the networking kit and the
// object model started once, and arbitrary bytes as a packet from a sender.
inline void StartNetworkingForFuzzing()
{
    InstallQuietConsole();
    StartNetworking();
    StartObjectModel([](void*) { RegisterObjectModelClasses(); }, nullptr);
    PostInitializeAllClasses();
}

inline RakNet::Packet PacketOf(const RakNet::SystemAddress& sender, const uint8_t* data, size_t size)
{
    RakNet::Packet packet;
    packet.systemAddress = sender;
    packet.storage.assign(data, data + size);
    packet.length = static_cast<uint32_t>(packet.storage.size());
    packet.bitSize = packet.length * 8;
    packet.data = packet.storage.empty() ? nullptr : packet.storage.data();
    return packet;
}
