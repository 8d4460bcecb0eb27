// Arbitrary bytes as a packet from any system to our facilitator and our proxy, each on a peer that is not
// started (so that what they answer goes nowhere): both read within the bytes and keep going.
#include "Platform/RakNet/RakPeerInterface.h"
#include "tools/netservers/Facilitator.h"
#include "tools/netservers/NetProxy.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    static RakNet::RakPeerInterface peer;
    static Facilitator facilitator(peer);
    static NetProxy proxy(peer, 40000, 40001);
    // The first byte picks the sender among a few, so that state built by one packet meets the next.
    RakNet::Packet packet;
    packet.systemAddress.SetBinaryAddress("127.0.0.1");
    packet.systemAddress.port = static_cast<uint16_t>(4000 + data[0] % 4);
    packet.guid = RakNet::RakNetGUID{data[0] % 4u};
    packet.storage.assign(data + 1, data + size);
    packet.data = packet.storage.data();
    packet.length = static_cast<uint32_t>(packet.storage.size());
    facilitator.Handle(packet);
    proxy.Handle(packet);
    return 0;
}
