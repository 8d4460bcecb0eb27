#pragma once

namespace RakNet
{
// The first byte of a delivered packet: the kit's own notices, and where a caller's own messages begin.
enum DefaultMessageIDTypes : unsigned char
{
    ID_RPC = 11,
    ID_CONNECTION_REQUEST_ACCEPTED = 14,
    ID_CONNECTION_ATTEMPT_FAILED = 15,
    ID_ALREADY_CONNECTED = 16,
    ID_NEW_INCOMING_CONNECTION = 17,
    ID_NO_FREE_INCOMING_CONNECTIONS = 18,
    ID_DISCONNECTION_NOTIFICATION = 19,
    ID_CONNECTION_LOST = 20,
    // Never produced here: the kit exchanges no public keys, keeps no ban list and checks no tampering.
    ID_RSA_PUBLIC_KEY_MISMATCH = 21,
    ID_CONNECTION_BANNED = 22,
    ID_INVALID_PASSWORD = 23,
    ID_MODIFIED_PACKET = 26,
    // A time stamp: the byte, then the time as a 64-bit number of milliseconds, then the real identifier.
    ID_TIMESTAMP = 27,
    // The answer to an unconnected ping, carrying the pinger's time.
    ID_PONG = 28,
    // Punch-through results: the target is not connected to the facilitator, the connection to it was lost,
    // the attempt failed, it succeeded.
    ID_NAT_TARGET_NOT_CONNECTED = 69,
    ID_NAT_TARGET_CONNECTION_LOST = 71,
    // The punch-through exchange with the facilitator (PunchthroughFrames.h): client to facilitator, and
    // facilitator to client; the plug-in takes them, the caller never sees them.
    ID_NAT_PUNCHTHROUGH_REQUEST = 70,
    ID_NAT_PUNCHTHROUGH_NOTICE = 72,
    ID_NAT_PUNCHTHROUGH_FAILED = 73,
    ID_NAT_PUNCHTHROUGH_SUCCEEDED = 74,
    // The lightweight database's requests (client to server) and answers (server to client).
    ID_DATABASE_QUERY_REQUEST = 75,
    ID_DATABASE_UPDATE_ROW = 76,
    ID_DATABASE_REMOVE_ROW = 77,
    ID_DATABASE_QUERY_REPLY = 78,
    ID_DATABASE_UNKNOWN_TABLE = 79,
    ID_DATABASE_INCORRECT_PASSWORD = 80,
    // The NAT type detection's request (client to tester) and result (tester to client: the type, 0 to 4).
    ID_NAT_TYPE_DETECTION_REQUEST = 107,
    ID_NAT_TYPE_DETECTION_RESULT = 108,
    // The tester asks the detecting peer for a mapping check (NatTypeDetectionFrames.h); the plug-in takes
    // it.
    ID_NAT_TYPE_MAPPING_CHECK = 109,
    ID_USER_PACKET_ENUM = 127
};
} // namespace RakNet
