// Arbitrary bytes as what a master server or its client reads. With the first byte even: a host table as the
// answer to a query (the bytes after the identifier), the host list made of it, and a database request from
// a host; each is refused cleanly or read within its bytes, and a table that is read writes back to the bytes
// it was read from. With it odd: the rest as a packet from the master server to the master server interface.
// Redirections (201) are left out, as they would send to the addresses they carry.
#include "Platform/RakNet/DataTable.h"
#include "Platform/RakNet/LightweightDatabaseClient.h"
#include "Runtime/networking/HostList.h"
#include "Runtime/networking/MasterServerInterface.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/NetworkMessageIdentifiers.h"
#include "Runtime/networking/fuzz/NetworkFuzzSetup.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/testsupport/FuzzSupport.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
// Nothing listens there: the interface's connection attempts stay on the loopback.
const RakNet::SystemAddress kMasterServer{0x0100007Fu, 9};

std::unique_ptr<NetworkManager>& Manager()
{
    static std::unique_ptr<NetworkManager> manager;
    return manager;
}

std::unique_ptr<MasterServerInterface>& Interface()
{
    static std::unique_ptr<MasterServerInterface> masterServer;
    return masterServer;
}

void ReadTableAndRequest(const uint8_t* data, size_t size)
{
    RakNet::BitStream input(data, size);
    RakNet::DataTable table;
    if (RakNet::DeserializeTable(input, table))
    {
        RakNet::BitStream written;
        RakNet::SerializeTable(table, written);
        const size_t readBytes = (input.GetReadOffset() + 7) / 8;
        FuzzCheck(written.GetNumberOfBytesUsed() == readBytes);
        FuzzCheck(readBytes == 0 || std::memcmp(written.GetData(), data, readBytes - 1) == 0);
        for (const HostData& host : ReadHostList(table, "fuzz"))
            for (const std::string& address : host.ip)
                FuzzCheck(!address.empty() && address.size() <= 16);
    }
    else
        FuzzCheck(table.columns.empty() && table.rows.empty());
    RakNet::DatabaseRequest request;
    RakNet::ParseDatabaseRequest(data, size, request);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartNetworkingForFuzzing();
    Manager() = std::make_unique<NetworkManager>(kMemBaseObject, kCreateObjectDefault);
    Manager()->Reset();
    Interface() = std::make_unique<MasterServerInterface>(kMemBaseObject, kCreateObjectDefault);
    Interface()->SetMasterServerAddress(kMasterServer);
    SetManagerInSlot(kNetworkManagerSlot, Manager().get());
    SetManagerInSlot(kMasterServerInterfaceSlot, Interface().get());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    if ((data[0] & 1) == 0)
    {
        ReadTableAndRequest(data + 1, size - 1);
        return 0;
    }
    if (data[1] == kMasterServerRedirection)
        return 0;
    RakNet::Packet packet = PacketOf(kMasterServer, data + 1, size - 1);
    Interface()->HandleMasterServerMessage(packet);
    // A query the packet started does not outlive it (without waiting for its connection to close).
    Interface()->GetPeer().Shutdown(0);
    return 0;
}
