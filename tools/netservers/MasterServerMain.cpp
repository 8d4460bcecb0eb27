// oxlen_master_server PORT: the master server on 127.0.0.1 (PORT 0: any free port, printed as "port N").
// Hosts write rows into tables named by their game type (76; answered with the row's identifier, 200) and
// remove them (77, or by leaving); anyone reads a table (75; answered with the table, 78, or 79 for a table
// no host has written). It is also the punch-through facilitator of the systems connected to it
// (Facilitator.h). Ends when standard input closes or after 60 seconds.
#include "Platform/RakNet/LightweightDatabaseClient.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "tools/netservers/Facilitator.h"
#include "tools/netservers/HostTables.h"
#include "tools/netservers/ServerLoop.h"

#include <cstdio>
#include <string>

namespace
{
constexpr unsigned short kMaximumConnections = 32;
constexpr unsigned char kRowIdentifier = 200;
constexpr unsigned char kRedirection = 201;
constexpr unsigned char kServerMessage = 202;

// The port is cut to 16 bits here, so the caller checks first that it is at most 65535.
RakNet::SystemAddress LoopbackAddress(unsigned port)
{
    RakNet::SystemAddress address;
    address.SetBinaryAddress("127.0.0.1");
    address.port = static_cast<uint16_t>(port);
    return address;
}

class MasterServer
{
public:
    explicit MasterServer(RakNet::RakPeerInterface& peer) : m_Peer(peer), m_Facilitator(peer) {}

    // The length check comes first because the facilitator and this method both read the first
    // byte. The facilitator answers false for a departure, and that is what lets the same packet
    // reach RemoveRowsOf below.
    void Handle(const RakNet::Packet& packet)
    {
        if (packet.length == 0)
            return;
        if (m_Facilitator.Handle(packet))
            return;
        const unsigned char identifier = packet.data[0];
        if (identifier == RakNet::ID_DISCONNECTION_NOTIFICATION || identifier == RakNet::ID_CONNECTION_LOST)
        {
            m_Tables.RemoveRowsOf(packet.systemAddress);
            return;
        }
        RakNet::DatabaseRequest request;
        // A packet that does not parse as a database request is dropped without an answer.
        if (!RakNet::ParseDatabaseRequest(packet.data, packet.length, request))
            return;
        if (identifier == RakNet::ID_DATABASE_QUERY_REQUEST)
            AnswerQuery(request, packet.systemAddress);
        else if (identifier == RakNet::ID_DATABASE_UPDATE_ROW)
        {
            // The answer is the byte 200 and then the row's 32-bit identifier. It can differ from
            // the one requested, since UpdateRow starts a new row when the named one is not the
            // sender's, so the host needs it to address the row later.
            RakNet::BitStream answer;
            answer.Write(kRowIdentifier);
            answer.Write(m_Tables.UpdateRow(request, packet.systemAddress, packet.guid, RakNet::GetTime()));
            Send(answer, packet.systemAddress);
        }
        else
            m_Tables.RemoveRow(request, packet.systemAddress);
    }

    void Command(const std::string& line)
    {
        RakNet::BitStream notice;
        unsigned master = 0;
        unsigned facilitator = 0;
        // "redirect 7000 7001" sends 201 and two loopback addresses with those ports, the master's
        // first. A port such as 70000 fails the range check, and the line ends as an unknown
        // command.
        if (std::sscanf(line.c_str(), "redirect %u %u", &master, &facilitator) == 2 && master <= 65535 &&
            facilitator <= 65535)
        {
            notice.Write(kRedirection);
            notice.Write(LoopbackAddress(master));
            notice.Write(LoopbackAddress(facilitator));
        }
        else if (line.rfind("message ", 0) == 0)
        {
            // The prefix with its space is 8 characters, so "message hello" sends the length 5 and
            // then five bytes without a terminator. Nothing after the space gives length 0.
            const std::string text = line.substr(8);
            notice.Write(kServerMessage);
            notice.Write(static_cast<uint32_t>(text.size()));
            notice.Write(text.data(), text.size());
        }
        else
        {
            std::fprintf(stderr, "unknown command: %s\n", line.c_str());
            return;
        }
        // The unassigned address with the broadcast flag set sends the notice to every connected
        // system.
        m_Peer.Send(&notice, RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 0,
                    RakNet::UNASSIGNED_SYSTEM_ADDRESS, true);
    }

private:
    // A table whose hosts have all left is still found and is sent with its columns and no rows; a
    // name never written gets the unknown-table byte alone.
    void AnswerQuery(const RakNet::DatabaseRequest& request, RakNet::SystemAddress asker)
    {
        RakNet::BitStream answer;
        const RakNet::DataTable* table = m_Tables.Find(request.tableName);
        if (table == nullptr)
            answer.Write(static_cast<uint8_t>(RakNet::ID_DATABASE_UNKNOWN_TABLE));
        else
        {
            answer.Write(static_cast<uint8_t>(RakNet::ID_DATABASE_QUERY_REPLY));
            RakNet::SerializeTable(*table, answer);
        }
        Send(answer, asker);
    }

    // Uses the same ordered channel 0 as the broadcasts and the facilitator's messages, so a
    // system receives them all in the order sent.
    void Send(const RakNet::BitStream& answer, RakNet::SystemAddress to)
    {
        m_Peer.Send(&answer, RakNet::HIGH_PRIORITY, RakNet::RELIABLE_ORDERED, 0, to, false);
    }

    // Held by reference here and in the facilitator, so the peer must outlive this object; main
    // declares it first.
    RakNet::RakPeerInterface& m_Peer;
    HostTables m_Tables;
    Facilitator m_Facilitator;
};
} // namespace

int main(int argc, char** argv)
{
    unsigned short port = 0;
    RakNet::RakPeerInterface peer;
    // The tests run left to right, so the port is read before the peer starts on it.
    if (argc != 2 || !netservers::ReadPortArgument(argc, argv, port) ||
        !netservers::StartServerPeer(peer, kMaximumConnections, port))
        return 1;
    MasterServer server(peer);
    netservers::RunServerLoop(
        peer, [&](RakNet::Packet& packet) { server.Handle(packet); },
        [&](const std::string& line) { server.Command(line); });
    return 0;
}
