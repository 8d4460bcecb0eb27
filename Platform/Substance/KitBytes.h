#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Little-endian reads and writes of the kit's formats. A reader never reads past its end: a read that does
// not fit fails, and every later read fails too.
namespace SubstanceKit
{
class KitByteReader
{
public:
    KitByteReader(const uint8_t* bytes, size_t size) : m_Bytes(bytes), m_Size(size) {}

    size_t Left() const { return m_Failed ? 0 : m_Size - m_Position; }
    bool Failed() const { return m_Failed; }
    bool AtEnd() const { return !m_Failed && m_Position == m_Size; }

    bool ReadU32(uint32_t& value)
    {
        if (Left() < 4)
            return Fail();
        value = uint32_t(m_Bytes[m_Position]) | uint32_t(m_Bytes[m_Position + 1]) << 8 |
                uint32_t(m_Bytes[m_Position + 2]) << 16 | uint32_t(m_Bytes[m_Position + 3]) << 24;
        m_Position += 4;
        return true;
    }

    // A count of records of at least recordSize bytes each, bounded by the bytes left.
    bool ReadCount(uint32_t& count, size_t recordSize)
    {
        if (!ReadU32(count))
            return false;
        if (count > Left() / recordSize)
            return Fail();
        return true;
    }

    bool ReadString(std::string& text)
    {
        uint32_t length = 0;
        if (!ReadCount(length, 1))
            return false;
        text.assign(reinterpret_cast<const char*>(m_Bytes + m_Position), length);
        m_Position += length;
        return true;
    }

    bool ReadMagic(const char (&magic)[5])
    {
        if (Left() < 4 || std::memcmp(m_Bytes + m_Position, magic, 4) != 0)
            return Fail();
        m_Position += 4;
        return true;
    }

private:
    bool Fail()
    {
        m_Failed = true;
        return false;
    }

    const uint8_t* m_Bytes;
    size_t m_Size;
    size_t m_Position = 0;
    bool m_Failed = false;
};

inline void WriteKitU32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(uint8_t(value >> shift));
}

inline void WriteKitString(std::vector<uint8_t>& bytes, const std::string& text)
{
    WriteKitU32(bytes, uint32_t(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

inline void WriteKitMagic(std::vector<uint8_t>& bytes, const char (&magic)[5])
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(magic[i]));
}
} // namespace SubstanceKit
