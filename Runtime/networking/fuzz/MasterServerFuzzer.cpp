// Arbitrary bytes as what a master server or its client reads: a host table as the answer to a query (the
// bytes after the identifier), the host list made of it, and a database request from a host. Each is refused
// cleanly or read within its bytes; a table that is read writes back to the bytes it was read from.
#include "Platform/RakNet/DataTable.h"
#include "Platform/RakNet/LightweightDatabaseClient.h"
#include "Runtime/networking/HostList.h"
#include "Runtime/testsupport/FuzzSupport.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (InstallQuietConsole(), true);
    (void)quiet;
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
    return 0;
}
