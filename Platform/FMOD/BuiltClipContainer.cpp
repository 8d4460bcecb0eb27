/*
 * Reads and checks the entry table at the front of a clip container. ReadContainerEntries takes
 * the header first, then bounds the declared count by the source's size before it reserves memory,
 * then reads the rows one by one and checks each range. A caller therefore gets either a full list
 * of ranges inside the container or an error.
 */
#include "Platform/FMOD/BuiltClipContainer.h"

#include "Platform/FMOD/Debug.h"

#include <cstring>

namespace FMOD
{
namespace
{
constexpr uint64_t kHeaderBytes = 8;
constexpr uint64_t kEntryBytes = 8;

uint32_t Read32(const uint8_t* bytes)
{
    // The top byte is cast before its shift because a promoted int would overflow into the sign
    // bit for values from 0x80 up.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}
} // namespace

bool LooksLikeContainer(const uint8_t* head, size_t size)
{
    return size >= 4 && std::memcmp(head, kContainerMagic, 4) == 0;
}

FMOD_RESULT ReadContainerEntries(ByteSource& source, KitBuffer<ContainerEntry>& entries)
{
    uint8_t header[kHeaderBytes];
    FMOD_RESULT result = source.ReadExactly(0, header, sizeof header);
    if (result != FMOD_OK)
        return result;
    if (!LooksLikeContainer(header, sizeof header))
        return FMOD_ERR_UNSUPPORTED_FORMAT;
    const uint64_t count = Read32(header + 4);
    const uint64_t size = source.Size();
    // Dividing the room left keeps a huge count from reserving memory; a source of 40 bytes holds
    // at most (40 - 8) / 8 = 4 entries. The subtraction cannot wrap, as 8 bytes were just read.
    if (count > (size - kHeaderBytes) / kEntryBytes)
    {
        KitLog("container refused: its table of %llu entries reaches past its end",
               static_cast<unsigned long long>(count));
        return FMOD_ERR_UNSUPPORTED_FORMAT;
    }
    const uint64_t tableEnd = kHeaderBytes + count * kEntryBytes;
    if (!entries.Reserve(count))
        return FMOD_ERR_OUT_OF_MEMORY;
    for (uint64_t index = 0; index < count; ++index)
    {
        uint8_t row[kEntryBytes];
        result = source.ReadExactly(kHeaderBytes + index * kEntryBytes, row, sizeof row);
        if (result != FMOD_OK)
            return result;
        const ContainerEntry entry{Read32(row), Read32(row + 4)};
        // The offset is held to size before size - offset is formed, so that difference cannot
        // wrap.
        if (entry.size == 0 || entry.offset < tableEnd || entry.offset > size ||
            entry.size > size - entry.offset)
        {
            KitLog("container refused: entry %llu lies outside the container",
                   static_cast<unsigned long long>(index));
            return FMOD_ERR_UNSUPPORTED_FORMAT;
        }
        entries.Data()[index] = entry;
    }
    entries.SetSize(count);
    return FMOD_OK;
}
} // namespace FMOD
