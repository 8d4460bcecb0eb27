/*
 * Parses the header at the start of a web stream by moving a bounds-checked cursor over the bytes
 * field by field. A field that passes the end asks for more bytes, while a wrong signature or
 * impossible level count is invalid. Parsing keeps no position between calls: a retry starts again
 * from the first byte. Fields are stored as they are read, so the header is complete only when the
 * result is parsed.
 */
#include "Runtime/serialization/webstream/WebStreamHeader.h"

#include <algorithm>
#include <cstring>

namespace
{
// Reads big-endian words and NUL-terminated texts; false once a field would pass the end.
class HeaderCursor
{
public:
    HeaderCursor(const uint8_t* begin, const uint8_t* end) : m_Position(begin), m_End(end) {}

    // The bytes 00 00 01 2C give 300. On failure neither the value nor the position changes.
    bool Read(uint32_t& value)
    {
        if (m_End - m_Position < 4)
            return false;
        value = uint32_t(m_Position[0]) << 24 | uint32_t(m_Position[1]) << 16 | uint32_t(m_Position[2]) << 8 |
                uint32_t(m_Position[3]);
        m_Position += 4;
        return true;
    }

    bool Read(EngineString& text)
    {
        if (m_Position == m_End)
            return false;
        const void* nul = std::memchr(m_Position, 0, static_cast<size_t>(m_End - m_Position));
        if (nul == nullptr)
            return false;
        const uint8_t* textEnd = static_cast<const uint8_t*>(nul);
        text.assign(reinterpret_cast<const char*>(m_Position), static_cast<size_t>(textEnd - m_Position));
        // Steps over the NUL, so an empty text still uses up one byte.
        m_Position = textEnd + 1;
        return true;
    }

    size_t Remaining() const { return static_cast<size_t>(m_End - m_Position); }

private:
    const uint8_t* m_Position;
    const uint8_t* m_End;
};
} // namespace

WebStreamHeaderResult ParseWebStreamHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end)
{
    HeaderCursor cursor(begin, end);
    EngineString signature;
    if (!cursor.Read(signature))
        return kWebStreamHeaderNeedsMoreBytes;
    if (signature != "OxlenWeb" && signature != "OxlenRaw")
        return kWebStreamHeaderInvalid;
    header.compressed = signature == "OxlenWeb";

    if (!cursor.Read(header.streamVersion) || !cursor.Read(header.versionText1) ||
        !cursor.Read(header.versionText2) || !cursor.Read(header.unnamedValue) ||
        !cursor.Read(header.headerSize))
        return kWebStreamHeaderNeedsMoreBytes;
    if (static_cast<size_t>(end - begin) < header.headerSize)
        return kWebStreamHeaderNeedsMoreBytes;

    uint32_t levelCount = 0;
    if (!cursor.Read(header.levelsBeforeStreaming) || !cursor.Read(levelCount))
        return kWebStreamHeaderNeedsMoreBytes;
    if (levelCount < header.levelsBeforeStreaming)
        return kWebStreamHeaderInvalid;

    // Drops levels that an earlier, incomplete attempt left in the same header.
    header.levels.clear();
    // A count from the data reserves no more than the bytes present can hold.
    header.levels.reserve(std::min<size_t>(levelCount, cursor.Remaining() / 8));
    // With a count of 1000 and 80 bytes left, 10 pairs are reserved and read, and the eleventh
    // asks for more bytes.
    for (uint32_t level = 0; level < levelCount; ++level)
    {
        std::pair<uint32_t, uint32_t> entry;
        if (!cursor.Read(entry.first) || !cursor.Read(entry.second))
            return kWebStreamHeaderNeedsMoreBytes;
        header.levels.push_back(entry);
    }
    header.completeFileSize = 0;
    if (header.streamVersion >= 2 && !cursor.Read(header.completeFileSize))
        return kWebStreamHeaderNeedsMoreBytes;
    uint32_t unused;
    // Read only to require its presence. The body's start comes from headerSize, not from where
    // the cursor stops.
    if (header.streamVersion >= 3 && !cursor.Read(unused))
        return kWebStreamHeaderNeedsMoreBytes;
    header.parsed = true;
    return kWebStreamHeaderParsed;
}
