// Arbitrary bytes as a network message: every reader of the protocol runs over them, and the state packer
// reads a delta state against a previous state cut from the same bytes. Nothing reads past the stream; what
// a view ID reader accepts writes back, in no more bits, and reads as the same ID.
#include "Platform/RakNet/StringCompressor.h"
#include "Runtime/networking/BuiltinRPCPayloads.h"
#include "Runtime/networking/NetworkMessages.h"
#include "Runtime/networking/StatePacker.h"
#include "Runtime/testsupport/FuzzSupport.h"

#include <cstdint>
#include <vector>

using RakNet::BitStream;

namespace
{
// Each call gives a stream that starts at the first bit, so one reader's progress never moves
// another's.
BitStream StreamOf(const std::vector<unsigned char>& bytes)
{
    return BitStream(bytes.data(), bytes.size());
}

// Tries an ID at every position the loop reaches. An accepted ID moves the loop past its own bits
// and a refused one moves it by a single bit, so IDs are also tried off the byte boundaries.
void ReadViewIDs(const std::vector<unsigned char>& bytes)
{
    BitStream stream = StreamOf(bytes);
    while (stream.GetNumberOfUnreadBits() > 0)
    {
        const RakNet::BitSize_t start = stream.GetReadOffset();
        NetworkViewID viewID;
        if (!viewID.Read(stream))
        {
            // A refusal has to leave the ID unassigned and the offset where it was; the one-bit
            // step below counts on that.
            FuzzCheck(viewID.IsUnassigned() && stream.GetReadOffset() == start);
            // Without this step the same bits would be refused forever. An input of 16 bits
            // refused everywhere takes 16 rounds.
            stream.IgnoreBits(1);
            continue;
        }
        BitStream written;
        FuzzCheck(viewID.Write(written));
        // A small ID may arrive in the long form; the writer always picks the shortest.
        FuzzCheck(written.GetNumberOfBitsUsed() <= stream.GetReadOffset() - start);
        NetworkViewID reread;
        FuzzCheck(reread.Read(written) && reread == viewID);
    }
}

// The readers' results are ignored, because refusing a message is a fine answer here; the readers
// only have to return without a fault. The address and the version are passed to more than one
// reader, so a later one may find an earlier one's value in them.
void ReadMessages(const std::vector<unsigned char>& bytes)
{
    int32_t version = 0;
    BitStream request = StreamOf(bytes);
    ReadClientInitRequest(request, version);
    ProxiedClientInitRequest proxied;
    BitStream proxiedStream = StreamOf(bytes);
    ReadProxiedClientInitRequest(proxiedStream, proxied);
    ClientInitialization initialization;
    BitStream initializationStream = StreamOf(bytes);
    ReadClientInitialization(initializationStream, initialization);
    RemoveRPCsRequest remove;
    BitStream removeStream = StreamOf(bytes);
    ReadRemoveRPCsRequest(removeStream, remove);
    StateMessageHeader header;
    BitStream headerStream = StreamOf(bytes);
    ReadStateMessageHeader(headerStream, header);
    RakNet::SystemAddress address;
    BitStream wrapper = StreamOf(bytes);
    ReadRelayWrapper(wrapper, address);
    RelayedMessage relayed;
    ParseRelayedMessage(bytes.data(), bytes.size(), relayed);
    int32_t proxyVersion = 0;
    BitStream relayedRequest = StreamOf(bytes);
    ReadRelayedClientInitRequest(relayedRequest, address, proxyVersion, version);
    ProxyRelayAnswer answer;
    BitStream answerStream = StreamOf(bytes);
    ReadProxyRelayAnswer(answerStream, answer);
    NetworkInstantiatePayload instantiate;
    BitStream instantiateStream = StreamOf(bytes);
    ReadNetworkInstantiatePayload(instantiateStream, instantiate);
    char text[4096];
    BitStream textStream = StreamOf(bytes);
    // Strings are decoded one after another from the same stream. Only a refusal ends the loop, so
    // the decoder has to fail once the bits run out.
    while (RakNet::StringCompressor::Instance()->DecodeString(text, sizeof(text), &textStream))
    {
    }
}

// The first bytes choose the kinds the packer reads and where the previous state ends.
void ReadDeltaState(const std::vector<unsigned char>& bytes)
{
    // Two bytes are the least that keep the divisor below from being zero.
    if (bytes.size() < 2)
        return;
    // The remainder is at most the size less 2, so the message keeps at least one byte. With 10
    // bytes and a first byte of 200, 200 % 9 is 2: bytes 1 and 2 are the previous state and bytes
    // 3 to 9 the message.
    const size_t previousSize = bytes[0] % (bytes.size() - 1);
    const std::vector<unsigned char> previous(bytes.begin() + 1,
                                              bytes.begin() + 1 + static_cast<long>(previousSize));
    const std::vector<unsigned char> message(bytes.begin() + 1 + static_cast<long>(previousSize),
                                             bytes.end());
    BitStream stream = StreamOf(message);
    std::vector<uint8_t> next;
    // The packer is given pointers to both states, so they are declared before it and outlive it.
    StatePacker packer(stream, &next, previous.data(), previous.size(), true);
    // The message serves twice, as the packed bits and as the list of kinds. The stream can run
    // out before the list does, so reads from an exhausted stream are tried too.
    for (size_t index = 0; index < message.size() && index < 64; ++index)
    {
        switch (message[index] % 8)
        {
        case 0:
        {
            bool value = false;
            packer.Serialize(value);
            break;
        }
        case 1:
        {
            uint8_t value = 0;
            packer.Serialize(value);
            break;
        }
        case 2:
        {
            int32_t value = 0;
            packer.Serialize(value);
            break;
        }
        case 3:
        {
            float value = 0.0f;
            packer.Serialize(value, 0.01f);
            break;
        }
        case 4:
        {
            Vector3f value;
            packer.Serialize(value, 0.01f);
            break;
        }
        case 5:
        {
            Quaternionf value;
            packer.Serialize(value, 0.01f);
            break;
        }
        case 6:
        {
            NetworkViewID value;
            packer.Serialize(value);
            break;
        }
        default:
        {
            // Only bytes with remainder 7 come here, so the length passed in is 7, 15, 23 or 31;
            // byte 47 gives 15. It is checked again after the call because the packer can change
            // it.
            char block[32];
            int length = static_cast<int>(message[index] % sizeof(block));
            packer.Serialize(block, length);
            FuzzCheck(length >= 0 && static_cast<size_t>(length) <= sizeof(block));
            break;
        }
        }
        // Checked after each value, so a failure points at the kind that ran past the end.
        FuzzCheck(stream.GetReadOffset() <= stream.GetNumberOfBitsUsed());
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The static makes the console setup run once, on the first input.
    static const bool quiet = (InstallQuietConsole(), true);
    (void)quiet;
    // An empty input still runs the message readers, on empty streams; the other two functions
    // have nothing to do.
    const std::vector<unsigned char> bytes(data, data + size);
    ReadViewIDs(bytes);
    ReadMessages(bytes);
    ReadDeltaState(bytes);
    return 0;
}
