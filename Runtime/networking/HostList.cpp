/*
 * Turns the table a master server sends into host records, one row at a time. A row is first
 * checked for its size and for the cells a client needs to reach the host, then copied cell by
 * cell; a refused row is logged and skipped, so the result can be shorter than the table. Cells
 * are found by position, not by column name, so the cell order here must match the rows received.
 */
#include "Runtime/networking/HostList.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"

#include <cstring>

namespace
{
// The row's cells, after the four of the master server's own.
enum HostCell
{
    // Starting at 4 makes kHostCellCount 13, the smallest row size accepted.
    kUseNatCell = 4,
    kGameNameCell,
    kConnectedPlayersCell,
    kPlayerLimitCell,
    kPasswordCell,
    kAddressCell,
    kPortCell,
    kCommentCell,
    kGuidCell,
    kHostCellCount
};

constexpr size_t kAddressSlotBytes = 16;

bool HasText(const RakNet::TableCell& cell)
{
    return !cell.isEmpty && !cell.bytes.empty();
}

// An empty cell counts as 0, so a missing port fails the row check while a missing player count is
// simply 0.
int32_t Number(const RakNet::TableCell& cell)
{
    return cell.isEmpty ? 0 : static_cast<int32_t>(cell.number);
}

// A slot's text ends at its first zero byte; one without a zero byte holds all 16 characters.
std::vector<std::string> ReadAddressSlots(const std::vector<unsigned char>& bytes)
{
    std::vector<std::string> addresses;
    for (size_t offset = 0; offset + kAddressSlotBytes <= bytes.size(); offset += kAddressSlotBytes)
    {
        const char* slot = reinterpret_cast<const char*>(bytes.data() + offset);
        // The bound keeps the scan inside the slot when all 16 characters are used and no zero
        // byte follows.
        const std::string text(slot, strnlen(slot, kAddressSlotBytes));
        if (text.empty())
            break;
        addresses.push_back(text);
    }
    return addresses;
}
} // namespace

std::vector<HostData> ReadHostList(const RakNet::DataTable& table, const std::string& gameType)
{
    std::vector<HostData> hosts;
    for (const RakNet::TableRow& row : table.rows)
    {
        const std::vector<RakNet::TableCell>& cells = row.cells;
        // The size test must stay first, because the later ones index cells up to 12.
        if (cells.size() < kHostCellCount || !HasText(cells[kGameNameCell]) ||
            !HasText(cells[kAddressCell]) || Number(cells[kPortCell]) == 0 || !HasText(cells[kGuidCell]))
        {
            ErrorString("Received malformed data in the host list from the master server\n");
            continue;
        }
        HostData host;
        host.useNat = Number(cells[kUseNatCell]);
        host.gameType = gameType;
        host.gameName = cells[kGameNameCell].Text();
        host.connectedPlayers = Number(cells[kConnectedPlayersCell]);
        host.playerLimit = Number(cells[kPlayerLimitCell]);
        const std::vector<unsigned char>& addresses = cells[kAddressCell].bytes;
        // A 20-byte cell leaves a remainder of 4: the host is still listed, with an empty address
        // list.
        if (addresses.size() % kAddressSlotBytes != 0)
            ErrorString(Format("Malformed data inside IP information packet. Size was %u",
                               static_cast<unsigned>(addresses.size()))
                            .c_str());
        else
            host.ip = ReadAddressSlots(addresses);
        host.port = Number(cells[kPortCell]);
        host.passwordProtected = Number(cells[kPasswordCell]) != 0;
        host.comment = cells[kCommentCell].Text();
        host.guid = cells[kGuidCell].Text();
        hosts.push_back(std::move(host));
    }
    return hosts;
}
