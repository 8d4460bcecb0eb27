// Arbitrary bytes as a frame from any sender: a connection frame, a call by name handed to a peer with one
// registered function, and a raw datagram. Each is refused cleanly or read within its bytes; a frame that
// parses encodes back to the same bytes.
#include "Platform/RakNet/ConnectionFrames.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/RakNet/RemoteProcedureCalls.h"
#include "Platform/RakNet/UnconnectedPing.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

std::vector<unsigned char> Reencoded(const RakNet::ConnectionFrame& frame)
{
    switch (frame.kind)
    {
    case RakNet::FrameKind::UserData:
        return RakNet::EncodeUserDataFrame(frame.payload, frame.payloadLength);
    case RakNet::FrameKind::Challenge:
        return RakNet::EncodeChallengeFrame(frame.guid, frame.nonce);
    case RakNet::FrameKind::Response:
        return RakNet::EncodeResponseFrame(frame.guid, frame.proof);
    case RakNet::FrameKind::Verdict:
        return RakNet::EncodeVerdictFrame(frame.verdict);
    }
    return {};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Copies of exactly the input's length, so that a read past the end is the sanitizer's to see.
    const std::vector<unsigned char> bytes(data, data + size);

    RakNet::ConnectionFrame frame;
    if (RakNet::ParseConnectionFrame(bytes.data(), bytes.size(), frame))
        Check(Reencoded(frame) == bytes);

    RakNet::RPCFrame call;
    if (RakNet::ParseRPCFrame(bytes.data(), bytes.size(), call) == RakNet::RPCFrameProblem::None)
    {
        Check(call.arguments.size() == (call.argumentBits + 7) / 8);
        Check(RakNet::IsRPCPacket(bytes.data(), bytes.size()));
    }

    static RakNet::RakPeerInterface* peer = []
    {
        auto* created = new RakNet::RakPeerInterface();
        created->RegisterAsRemoteProcedureCall(
            "Known",
            [](RakNet::RPCParameters* parameters)
            {
                RakNet::BitStream arguments(parameters->input, (parameters->numberOfBitsOfData + 7) / 8);
                uint32_t value = 0;
                arguments.Read(value);
            });
        return created;
    }();
    RakNet::SystemAddress sender;
    sender.binaryAddress = 0x0100007F;
    sender.port = 1;
    const std::string problem = peer->HandleRPCPacket(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<int>(bytes.size()), sender);
    Check(problem.empty() || problem.find("127.0.0.1:1") != std::string::npos);

    RakNet::RakNetTime time = 0;
    const RakNet::UnconnectedKind kind = RakNet::ParseUnconnectedDatagram(bytes.data(), bytes.size(), time);
    if (kind == RakNet::UnconnectedKind::Pong)
    {
        const RakNet::UnconnectedDatagram again = RakNet::EncodeUnconnectedPong(time);
        Check(std::memcmp(again.data(), bytes.data(), again.size()) == 0);
    }
    return 0;
}
