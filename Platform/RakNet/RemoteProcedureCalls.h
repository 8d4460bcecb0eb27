#pragma once
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/RakNetTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace RakNet
{
class RakPeerInterface;

// What a registered function is called with: the argument bits (from the first bit of input), the sender,
// the peer that received the call, the sender's time stamp (0 when the call carried none) and the name.
struct RPCParameters
{
    unsigned char* input = nullptr;
    BitSize_t numberOfBitsOfData = 0;
    SystemAddress sender;
    RakPeerInterface* recipient = nullptr;
    RakNetTime remoteTimestamp = 0;
    const char* functionName = nullptr;
};

using RPCFunction = std::function<void(RPCParameters*)>;

// Longest function name a call carries; a longer one is cut and so names no registered function.
inline constexpr int kMaximumRPCNameLength = 256;

// A call as it travels: when time-stamped ID_TIMESTAMP and the 64-bit time first, then ID_RPC, the name
// (string compressor), the 32-bit count of argument bits and the argument bits themselves.
void WriteRPCFrame(BitStream& output, const char* name, const BitStream* arguments,
                   const RakNetTime* timestamp);

struct RPCFrame
{
    std::string name;
    bool hasTimestamp = false;
    RakNetTime timestamp = 0;
    BitSize_t argumentBits = 0;
    std::vector<unsigned char> arguments;
};

enum class RPCFrameProblem
{
    None,
    // Not a call: no ID_RPC where one belongs, or the name is cut off.
    Malformed,
    // Fewer argument bits arrived than the call announces.
    ShortArguments
};

// Reads one call from the bytes; never reads outside them.
RPCFrameProblem ParseRPCFrame(const unsigned char* data, size_t length, RPCFrame& frame);

// True for a packet that carries a call: ID_RPC first, or ID_TIMESTAMP with ID_RPC after the time.
bool IsRPCPacket(const unsigned char* data, size_t length);
} // namespace RakNet
