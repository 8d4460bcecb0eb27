#pragma once
#include "Platform/RakNet/MessageIdentifiers.h"

#include <cstddef>
#include <cstdint>

// The identifiers of the legacy network protocol's own messages (the kit's notices keep the kit's numbers),
// the first byte of each packet.
enum NetworkMessageID : uint8_t
{
    kNetworkStateUpdate = 127,
    kNetworkInitialState = 128,
    kNetworkClientInitialization = 129,
    kNetworkRemoveRPCs = 130,
    kNetworkClientInitRequest = 131,
    kNetworkProxiedClientInitRequest = 132,
    kNetworkProxiedStateUpdate = 133,
    kNetworkRelayToClient = 134,
    kNetworkRelayedFromClient = 135,
    kNetworkProxyRelayInit = 136,
    kMasterServerRowIdentifier = 200,
    kMasterServerRedirection = 201,
    kMasterServerMessage = 202,
    kConnectionTesterRequest = 253,
    kConnectionTesterAnswer = 254
};

// The plug-in notices of the kit this protocol handles.
enum NetworkPluginMessageID : uint8_t
{
    kNATTargetNotConnected = 69,
    kNATTargetConnectionLost = 71,
    kNATPunchthroughFailed = 73,
    kNATPunchthroughSucceeded = 74,
    kDatabaseQueryReply = 78,
    kDatabaseUnknownTable = 79,
    kDatabaseIncorrectPassword = 80,
    kNATTypeDetectionResult = 108
};

// The identifier a packet is handled under: its first byte, or, for a time-stamped packet of at least 10
// bytes, the byte after the time (byte 9). An empty packet has none and answers 0.
uint8_t GetPacketIdentifier(const unsigned char* data, size_t length);
