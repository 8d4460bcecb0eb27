/*
 * Runs punch-through between peers in this process, with the facilitator and each address
 * translator running as child servers on loopback. A PunchingPeer joins the facilitator first,
 * then one side calls OpenNAT and the test pumps until the expected messages have arrived. The
 * checks read what each TestPeer recorded: message bytes in side.received and the matching packets
 * in side.packets. The three cases cover a punch that works, one that cannot, and a target that is
 * unknown or leaves midway.
 */
#include "ChildServer.h"
#include "PeerHarness.h"
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/NatPunchthroughClient.h"

#include <string>

using namespace RakNet;

namespace
{
// The port is in host order as the child servers report it; only the address part is fixed.
SystemAddress Loopback(unsigned short port)
{
    SystemAddress address;
    address.SetBinaryAddress("127.0.0.1");
    address.port = port;
    return address;
}

// A peer behind its own translator (none for an empty kind), connected to the facilitator, with the
// punch-through plug-in attached.
struct PunchingPeer
{
    PunchingPeer(const char* kind, const char* outside)
    {
        // An empty kind leaves box null, and Join then skips the gateway, so the peer talks to the
        // facilitator directly.
        if (kind[0] != '\0')
            box = std::make_unique<ChildServer>(OXLEN_NAT_BOX, std::vector<std::string>{kind, outside});
    }

    // The joining steps stand here and not in the constructor because gtest's ASSERT macros return
    // from the enclosing function and so need one that returns void.
    void Join(SystemAddress facilitator, bool withPlugin = true)
    {
        ASSERT_TRUE(side.Start(2));
        // The gateway is set before Connect so that the facilitator meets this peer through its
        // translator from the first datagram on.
        if (box != nullptr)
        {
            ASSERT_NE(box->Port(), 0);
            ASSERT_TRUE(side.peer->SetGateway(Loopback(box->Port())));
        }
        ASSERT_TRUE(side.peer->Connect("127.0.0.1", facilitator.port, nullptr, 0, 0, 4, 100));
        ASSERT_TRUE(PumpUntil({&side}, [&] { return side.Count(ID_CONNECTION_REQUEST_ACCEPTED) > 0; }));
        // Forgetting the facilitator's own acceptance lets a test later expect exactly one
        // ID_CONNECTION_REQUEST_ACCEPTED and know that it came from the other peer. Both
        // containers are cleared together because First uses one index for the two.
        side.received.clear();
        side.packets.clear();
        if (withPlugin)
        {
            side.peer->AttachPlugin(&punchthrough);
            punchthrough.SetFacilitator(facilitator);
        }
    }

    // The first packet that starts with the identifier, or null.
    const RakNet::Packet* First(unsigned char identifier) const
    {
        // received and packets run in parallel: the bytes at an index belong to the packet at the
        // same index. The pointer returned leads into side.packets, so use it before pumping
        // again.
        for (size_t index = 0; index < side.received.size(); ++index)
            if (side.received[index][0] == identifier)
                return &side.packets[index];
        return nullptr;
    }

    const std::vector<unsigned char>& Bytes(unsigned char identifier) const
    {
        for (const auto& bytes : side.received)
            if (bytes[0] == identifier)
                return bytes;
        // The result is a reference, so the empty answer needs static storage. With it, at(1) on a
        // message that never came throws instead of reading stray memory.
        static const std::vector<unsigned char> none;
        return none;
    }

    // Members are destroyed in reverse order, so the translator, declared first, outlives the peer
    // whose traffic it carries.
    std::unique_ptr<ChildServer> box;
    TestPeer side;
    NatPunchthroughClient punchthrough;
};

// gtest builds a new fixture for each test, so each one gets its own facilitator process and no
// registration carries over.
class PunchthroughTest : public NetworkKitTest
{
protected:
    SystemAddress Facilitator() const { return Loopback(facilitator.Port()); }

    ChildServer facilitator{OXLEN_MASTER_SERVER};
};

// Pumps until both sides have a result, 74 or 73.
bool PumpUntilBothKnow(PunchingPeer& first, PunchingPeer& second)
{
    // Both sides have to be pumped together, since each must handle its own part of the exchange.
    // Either result ends the wait, so callers still check which one came.
    return PumpUntil({&first.side, &second.side},
                     [&]
                     {
                         const auto known = [](const PunchingPeer& peer) {
                             return peer.side.Count(ID_NAT_PUNCHTHROUGH_SUCCEEDED) +
                                        peer.side.Count(ID_NAT_PUNCHTHROUGH_FAILED) >
                                    0;
                         };
                         return known(first) && known(second);
                     });
}

TEST_F(PunchthroughTest, PeersBehindPortRestrictedTranslatorsPunchThroughAndConnectToEachOthersOutside)
{
    PunchingPeer initiator("port-restricted", "127.0.0.2");
    PunchingPeer target("port-restricted", "127.0.0.3");
    initiator.Join(Facilitator());
    target.Join(Facilitator());

    // Only the initiator asks. The target makes no call of its own and takes part through its
    // attached plug-in.
    ASSERT_TRUE(initiator.punchthrough.OpenNAT(target.side.peer->GetMyGUID(), Facilitator()));
    ASSERT_TRUE(PumpUntilBothKnow(initiator, target));

    ASSERT_EQ(initiator.side.Count(ID_NAT_PUNCHTHROUGH_SUCCEEDED), 1u);
    ASSERT_EQ(target.side.Count(ID_NAT_PUNCHTHROUGH_SUCCEEDED), 1u);
    // Here the byte after the identifier tells the roles apart: 1 on the side that called OpenNAT,
    // 0 on the other.
    EXPECT_EQ(initiator.Bytes(ID_NAT_PUNCHTHROUGH_SUCCEEDED).at(1), 1);
    EXPECT_EQ(target.Bytes(ID_NAT_PUNCHTHROUGH_SUCCEEDED).at(1), 0);
    // Each side is seen from the other's outside address, not its own.
    const SystemAddress targetOutside = initiator.First(ID_NAT_PUNCHTHROUGH_SUCCEEDED)->systemAddress;
    EXPECT_EQ(targetOutside.ToString(false), "127.0.0.3");
    EXPECT_EQ(target.First(ID_NAT_PUNCHTHROUGH_SUCCEEDED)->systemAddress.ToString(false), "127.0.0.2");
    EXPECT_EQ(initiator.First(ID_NAT_PUNCHTHROUGH_SUCCEEDED)->guid, target.side.peer->GetMyGUID());

    // The connection goes to the address and port that the punch reported, not to the target's own
    // loopback port, so it shows that the opened path carries ordinary traffic.
    ASSERT_TRUE(initiator.side.peer->Connect(targetOutside.ToString(false).c_str(), targetOutside.port,
                                             nullptr, 0, 0, 4, 100));
    ASSERT_TRUE(PumpUntil({&initiator.side, &target.side},
                          [&]
                          {
                              // Each count can be exactly 1 because Join dropped the messages from
                              // connecting to the facilitator.
                              return initiator.side.Count(ID_CONNECTION_REQUEST_ACCEPTED) == 1 &&
                                     target.side.Count(ID_NEW_INCOMING_CONNECTION) == 1;
                          }));
    EXPECT_EQ(target.First(ID_NEW_INCOMING_CONNECTION)->systemAddress.ToString(false), "127.0.0.2");
    EXPECT_EQ(initiator.First(ID_CONNECTION_REQUEST_ACCEPTED)->systemAddress, targetOutside);
}

TEST_F(PunchthroughTest, BehindSymmetricTranslatorsNoPunchArrivesAndEachSideIsToldWhetherItInitiated)
{
    // A symmetric translator picks a new outside port for each destination. The port the
    // facilitator sees is therefore not the one used towards the other peer, and punches sent to
    // it find no mapping.
    PunchingPeer initiator("symmetric", "127.0.0.2");
    PunchingPeer target("symmetric", "127.0.0.3");
    initiator.Join(Facilitator());
    target.Join(Facilitator());

    ASSERT_TRUE(initiator.punchthrough.OpenNAT(target.side.peer->GetMyGUID(), Facilitator()));
    ASSERT_TRUE(PumpUntilBothKnow(initiator, target));

    EXPECT_EQ(initiator.side.Count(ID_NAT_PUNCHTHROUGH_SUCCEEDED) +
                  target.side.Count(ID_NAT_PUNCHTHROUGH_SUCCEEDED),
              0u);
    ASSERT_EQ(initiator.side.Count(ID_NAT_PUNCHTHROUGH_FAILED), 1u);
    ASSERT_EQ(target.side.Count(ID_NAT_PUNCHTHROUGH_FAILED), 1u);
    // In the failure message the role is a single bit after the 8-bit identifier, so it is read
    // through a BitStream and not compared as a byte. The result is also false if the message is
    // too short.
    const auto initiated = [](const std::vector<unsigned char>& bytes)
    {
        BitStream stream(bytes.data(), bytes.size());
        bool bit = false;
        return stream.IgnoreBits(8) && stream.Read(bit) && bit;
    };
    EXPECT_TRUE(initiated(initiator.Bytes(ID_NAT_PUNCHTHROUGH_FAILED)));
    EXPECT_FALSE(initiated(target.Bytes(ID_NAT_PUNCHTHROUGH_FAILED)));
    // The guid of a failure names the other peer on both sides, which lets a caller match it to
    // its attempt.
    EXPECT_EQ(initiator.First(ID_NAT_PUNCHTHROUGH_FAILED)->guid, target.side.peer->GetMyGUID());
    EXPECT_EQ(target.First(ID_NAT_PUNCHTHROUGH_FAILED)->guid, initiator.side.peer->GetMyGUID());
}

TEST_F(PunchthroughTest, TheFacilitatorAnswersForTargetsItDoesNotKnowAndForTargetsThatLeaveMeanwhile)
{
    PunchingPeer client("", "");
    PunchingPeer target("", "");
    client.Join(Facilitator());
    // The target has no plug-in: it never answers the facilitator's notice, and leaves after it.
    target.Join(Facilitator(), false);

    // Flipping the lowest bit gives an identifier that surely differs from the target's: a g of 6
    // becomes 7, and 7 becomes 6.
    const RakNetGUID stranger{target.side.peer->GetMyGUID().g ^ 1};
    ASSERT_TRUE(client.punchthrough.OpenNAT(stranger, Facilitator()));
    ASSERT_TRUE(
        PumpUntil({&client.side}, [&] { return client.side.Count(ID_NAT_TARGET_NOT_CONNECTED) == 1; }));
    BitStream notConnected(client.Bytes(ID_NAT_TARGET_NOT_CONNECTED).data(),
                           client.Bytes(ID_NAT_TARGET_NOT_CONNECTED).size());
    RakNetGUID named;
    // After the identifier, the answer carries the guid that was asked for.
    ASSERT_TRUE(notConnected.IgnoreBits(8) && notConnected.Read(named));
    EXPECT_EQ(named, stranger);

    ASSERT_TRUE(client.punchthrough.OpenNAT(target.side.peer->GetMyGUID(), Facilitator()));
    // The notice shows that the facilitator has begun this attempt. If the target left sooner, the
    // request could end as another not-connected answer instead of a lost connection.
    ASSERT_TRUE(PumpUntil({&client.side, &target.side},
                          [&] { return target.side.Count(ID_NAT_PUNCHTHROUGH_NOTICE) == 1; }));
    target.side.peer->Shutdown(100);
    // The target has shut down, so only the client is pumped from here on.
    ASSERT_TRUE(
        PumpUntil({&client.side}, [&] { return client.side.Count(ID_NAT_TARGET_CONNECTION_LOST) == 1; }));
    BitStream lost(client.Bytes(ID_NAT_TARGET_CONNECTION_LOST).data(),
                   client.Bytes(ID_NAT_TARGET_CONNECTION_LOST).size());
    // named still holds the stranger's guid, so the read must succeed before the comparison means
    // anything.
    ASSERT_TRUE(lost.IgnoreBits(8) && lost.Read(named));
    EXPECT_EQ(named, target.side.peer->GetMyGUID());
    // Both requests ended in the facilitator's own answers, so neither may also produce a punch
    // result.
    EXPECT_EQ(
        client.side.Count(ID_NAT_PUNCHTHROUGH_SUCCEEDED) + client.side.Count(ID_NAT_PUNCHTHROUGH_FAILED), 0u);
}
} // namespace
