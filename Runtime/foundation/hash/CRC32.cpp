#include "Runtime/foundation/hash/CRC32.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

uint32_t CRC32Update(uint32_t crc, const void* data, size_t length)
{
    // zlib complements the register on entry and on exit; undo both so the register runs raw.
    uLong value = ~crc & 0xFFFFFFFFu;
    const Bytef* bytes = static_cast<const Bytef*>(data);
    while (length > 0)
    {
        const uInt piece = static_cast<uInt>(std::min<size_t>(length, std::numeric_limits<uInt>::max()));
        value = crc32(value, bytes, piece);
        bytes += piece;
        length -= piece;
    }
    return ~static_cast<uint32_t>(value);
}
