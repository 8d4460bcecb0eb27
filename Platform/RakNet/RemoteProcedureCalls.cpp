/*
 * Writes a call by name into a bit stream and reads one back from received bytes. WriteRPCFrame
 * and ParseRPCFrame handle the same fields in the same order, so a change to one needs the
 * matching change in the other. IsRPCPacket looks at identifier bytes alone, so a packet it
 * accepts can still be refused by the parser.
 */
#include "Platform/RakNet/RemoteProcedureCalls.h"

#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/StringCompressor.h"

namespace RakNet
{
namespace
{
// The identifier byte and the eight bytes of the time: 1 + 8 = 9, also the index of the identifier
// behind them.
constexpr size_t kTimestampedHeaderBytes = 9;
}

void WriteRPCFrame(BitStream& output, const char* name, const BitStream* arguments,
                   const RakNetTime* timestamp)
{
    if (timestamp != nullptr)
    {
        output.Write(static_cast<uint8_t>(ID_TIMESTAMP));
        output.Write(static_cast<uint64_t>(*timestamp));
    }
    output.Write(static_cast<uint8_t>(ID_RPC));
    // Cut to 255 characters, so that the name and its NUL fit the parser's 256-character buffer.
    StringCompressor::Instance()->EncodeString(name, kMaximumRPCNameLength - 1, &output);
    const BitSize_t bits = arguments != nullptr ? arguments->GetNumberOfBitsUsed() : 0;
    output.Write(static_cast<uint32_t>(bits));
    if (arguments != nullptr)
        output.Write(*arguments);
}

RPCFrameProblem ParseRPCFrame(const unsigned char* data, size_t length, RPCFrame& frame)
{
    BitStream stream(data, length);
    uint8_t identifier = 0;
    if (!stream.Read(identifier))
        return RPCFrameProblem::Malformed;
    frame.hasTimestamp = identifier == ID_TIMESTAMP;
    if (frame.hasTimestamp)
    {
        uint64_t time = 0;
        if (!stream.Read(time) || !stream.Read(identifier))
            return RPCFrameProblem::Malformed;
        frame.timestamp = time;
    }
    if (identifier != ID_RPC)
        return RPCFrameProblem::Malformed;
    char name[kMaximumRPCNameLength];
    if (!StringCompressor::Instance()->DecodeString(name, kMaximumRPCNameLength, &stream))
        return RPCFrameProblem::Malformed;
    frame.name = name;
    uint32_t bits = 0;
    if (!stream.Read(bits))
        return RPCFrameProblem::Malformed;
    frame.argumentBits = bits;
    // Checked before the buffer is sized, so a count beyond the packet makes no allocation. The
    // name and the count are already in frame by then.
    if (bits > stream.GetNumberOfUnreadBits())
        return RPCFrameProblem::ShortArguments;
    // Rounded up to whole bytes: 10 bits take (10 + 7) / 8 = 2.
    frame.arguments.assign((bits + 7) / 8, 0);
    if (bits > 0)
        stream.ReadBits(frame.arguments.data(), bits, false);
    return RPCFrameProblem::None;
}

bool IsRPCPacket(const unsigned char* data, size_t length)
{
    if (length >= 1 && data[0] == ID_RPC)
        return true;
    return length > kTimestampedHeaderBytes && data[0] == ID_TIMESTAMP &&
           data[kTimestampedHeaderBytes] == ID_RPC;
}
} // namespace RakNet
