#pragma once
#include "Runtime/serialization/ByteSwap.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// Builds a byte stream by hand, in either byte order, so that tests state the expected layout independently
// of the transfer kinds.
class StreamBytes
{
public:
    explicit StreamBytes(bool bigEndian = false) : m_BigEndian(bigEndian) {}

    template <typename T> StreamBytes& Add(T value)
    {
        if (m_BigEndian)
            SwapEndianBytes(value);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&value);
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + sizeof(T));
        return *this;
    }

    StreamBytes& AddRaw(std::string_view bytes)
    {
        m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }

    // Length, characters, alignment.
    StreamBytes& AddString(std::string_view text)
    {
        Add<int32_t>(static_cast<int32_t>(text.size()));
        AddRaw(text);
        return Align();
    }

    StreamBytes& Align()
    {
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
        return *this;
    }

    std::vector<uint8_t>& Bytes() { return m_Bytes; }

private:
    bool m_BigEndian;
    std::vector<uint8_t> m_Bytes;
};
