/*
 * Packs values into a byte vector bit by bit and takes them out again in the same order. Writing
 * happens at m_BitsUsed and reading at m_ReadOffset, and the typed overloads add only a width and
 * a byte order on top of the bit functions. No types are stored, so a reader must ask for the same
 * types in the same order as the writer. ReadBit checks no length; its callers compare with
 * GetNumberOfUnreadBits first.
 */
#include "Platform/RakNet/BitStream.h"

#include <cstring>

namespace RakNet
{
BitStream::BitStream(const unsigned char* data, size_t lengthInBytes)
    : m_Data(data, data + lengthInBytes), m_BitsUsed(static_cast<BitSize_t>(lengthInBytes * 8))
{
}

void BitStream::Reset()
{
    m_Data.clear();
    m_BitsUsed = 0;
    m_ReadOffset = 0;
}

void BitStream::ResetWritePointer()
{
    m_Data.clear();
    m_BitsUsed = 0;
    // The read position may not stay beyond the now empty content, since GetNumberOfUnreadBits
    // subtracts it from m_BitsUsed.
    if (m_ReadOffset > 0)
        m_ReadOffset = 0;
}

void BitStream::ReserveForWriting()
{
    // A message's stream is short: one allocation holds it, not a doubling from one byte.
    if (m_Data.capacity() < kFirstCapacityBytes)
        m_Data.reserve(kFirstCapacityBytes);
}

void BitStream::WriteBit(bool bit)
{
    const size_t byteIndex = m_BitsUsed >> 3;
    if (byteIndex >= m_Data.size())
    {
        ReserveForWriting();
        m_Data.push_back(0);
    }
    // With 10 bits used, the next bit goes to byte 1 under the mask 0x80 >> 2 = 0x20.
    const unsigned char mask = static_cast<unsigned char>(0x80u >> (m_BitsUsed & 7));
    // A zero is cleared explicitly, so the result does not depend on what the byte held before.
    if (bit)
        m_Data[byteIndex] |= mask;
    else
        m_Data[byteIndex] &= static_cast<unsigned char>(~mask);
    ++m_BitsUsed;
}

bool BitStream::ReadBit()
{
    const bool bit = (m_Data[m_ReadOffset >> 3] & (0x80u >> (m_ReadOffset & 7))) != 0;
    ++m_ReadOffset;
    return bit;
}

void BitStream::WriteBits(const unsigned char* input, BitSize_t numberOfBits, bool rightAlignedBits)
{
    const BitSize_t wholeBytes = numberOfBits / 8;
    if ((m_BitsUsed & 7) == 0 && wholeBytes > 0)
    {
        ReserveForWriting();
        // Cuts the vector to the bytes in use, so that the insert at its end lands on the write
        // position.
        m_Data.resize(m_BitsUsed / 8);
        m_Data.insert(m_Data.end(), input, input + wholeBytes);
        m_BitsUsed += wholeBytes * 8;
    }
    else if (wholeBytes > 0)
    {
        // Each byte straddles two: its high bits end the partial byte, its low bits begin the next.
        const unsigned shift = m_BitsUsed & 7;
        size_t byteIndex = m_BitsUsed >> 3;
        // The shift is 1 to 7 here, so the last input byte spills into one more byte.
        m_Data.resize(byteIndex + wholeBytes + 1);
        // Clears the unused low bits so that the OR below meets zeros. With 3 bits used kept is
        // 0xE0, and an input byte 0xAB adds 0x15 to this byte and puts 0x60 in the next.
        const auto kept = static_cast<unsigned char>(0xFFu << (8 - shift));
        m_Data[byteIndex] &= kept;
        for (BitSize_t byte = 0; byte < wholeBytes; ++byte, ++byteIndex)
        {
            m_Data[byteIndex] |= static_cast<unsigned char>(input[byte] >> shift);
            m_Data[byteIndex + 1] = static_cast<unsigned char>(input[byte] << (8 - shift));
        }
        m_BitsUsed += wholeBytes * 8;
    }
    const unsigned remainder = numberOfBits & 7;
    if (remainder == 0)
        return;
    const unsigned char last = input[wholeBytes];
    for (unsigned index = 0; index < remainder; ++index)
    {
        // Both alignments write the highest of the chosen bits first. For 3 bits, 0x05
        // right-aligned is read at shifts 2, 1, 0 and 0xA0 left-aligned at 7, 6, 5; each writes
        // 101.
        const unsigned shift = rightAlignedBits ? remainder - 1 - index : 7 - index;
        WriteBit(((last >> shift) & 1) != 0);
    }
}

bool BitStream::ReadBits(unsigned char* output, BitSize_t numberOfBits, bool alignBitsToRight)
{
    // This one check covers the whole request, including the ReadBit calls for the remainder, and
    // comes before the output is touched.
    if (numberOfBits > GetNumberOfUnreadBits())
        return false;
    const BitSize_t wholeBytes = numberOfBits / 8;
    if ((m_ReadOffset & 7) == 0)
    {
        std::memcpy(output, m_Data.data() + m_ReadOffset / 8, wholeBytes);
        m_ReadOffset += wholeBytes * 8;
    }
    else
    {
        const unsigned shift = m_ReadOffset & 7;
        const size_t first = m_ReadOffset >> 3;
        // Reading byte + 1 stays inside the data: from an offset within a byte, 8 unread bits
        // reach into the following byte.
        for (BitSize_t byte = 0; byte < wholeBytes; ++byte)
            output[byte] = static_cast<unsigned char>(m_Data[first + byte] << shift |
                                                      m_Data[first + byte + 1] >> (8 - shift));
        m_ReadOffset += wholeBytes * 8;
    }
    const unsigned remainder = numberOfBits & 7;
    if (remainder == 0)
        return true;
    unsigned char value = 0;
    for (unsigned index = 0; index < remainder; ++index)
        value = static_cast<unsigned char>((value << 1) | (ReadBit() ? 1 : 0));
    // Three bits 101 are gathered as 0x05 and move up by 5 to 0xA0.
    if (!alignBitsToRight)
        value = static_cast<unsigned char>(value << (8 - remainder));
    output[wholeBytes] = value;
    return true;
}

bool BitStream::IgnoreBits(BitSize_t numberOfBits)
{
    if (numberOfBits > GetNumberOfUnreadBits())
        return false;
    m_ReadOffset += numberOfBits;
    return true;
}

// Shifts the bytes out highest first, so the host's byte order plays no part: 0x1234 with a
// byteCount of 2 gives 0x12, 0x34. A byteCount above 8 would overrun the buffer.
void BitStream::WriteBigEndian(uint64_t value, unsigned byteCount)
{
    unsigned char bytes[8];
    for (unsigned index = 0; index < byteCount; ++index)
        bytes[index] = static_cast<unsigned char>(value >> (8 * (byteCount - 1 - index)));
    WriteBits(bytes, byteCount * 8);
}

// Sets value only on success, so the typed reads built on it leave their output alone when the
// stream is too short.
bool BitStream::ReadBigEndian(uint64_t& value, unsigned byteCount)
{
    unsigned char bytes[8];
    if (!ReadBits(bytes, byteCount * 8))
        return false;
    value = 0;
    for (unsigned index = 0; index < byteCount; ++index)
        value = (value << 8) | bytes[index];
    return true;
}

void BitStream::Write(bool value)
{
    WriteBit(value);
}

void BitStream::Write(uint8_t value)
{
    WriteBits(&value, 8);
}

void BitStream::Write(uint16_t value)
{
    WriteBigEndian(value, 2);
}

void BitStream::Write(int32_t value)
{
    WriteBigEndian(static_cast<uint32_t>(value), 4);
}

void BitStream::Write(uint32_t value)
{
    WriteBigEndian(value, 4);
}

void BitStream::Write(uint64_t value)
{
    WriteBigEndian(value, 8);
}

void BitStream::Write(float value)
{
    // The bit pattern is copied into an integer so that a float gets the same byte order as the
    // integers.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    WriteBigEndian(bits, 4);
}

void BitStream::Write(const SystemAddress& address)
{
    // The address goes out as it lies in memory, without a swap, so binaryAddress must already be
    // in network order.
    const uint32_t inverted = ~address.binaryAddress;
    WriteBits(reinterpret_cast<const unsigned char*>(&inverted), 32);
    Write(address.port);
}

void BitStream::Write(const RakNetGUID& guid)
{
    Write(guid.g);
}

void BitStream::Write(const char* bytes, size_t numberOfBytes)
{
    WriteBits(reinterpret_cast<const unsigned char*>(bytes), static_cast<BitSize_t>(numberOfBytes * 8));
}

void BitStream::Write(const BitStream& source)
{
    // The source is taken from its first bit, whatever its read position. Its last partial byte is
    // filled from the top, hence the false.
    WriteBits(source.m_Data.data(), source.m_BitsUsed, false);
}

bool BitStream::Write(BitStream& source, BitSize_t numberOfBits)
{
    if (numberOfBits > source.GetNumberOfUnreadBits())
        return false;
    for (BitSize_t bit = 0; bit < numberOfBits; ++bit)
        WriteBit(source.ReadBit());
    return true;
}

bool BitStream::Read(bool& value)
{
    if (GetNumberOfUnreadBits() < 1)
        return false;
    value = ReadBit();
    return true;
}

bool BitStream::Read(uint8_t& value)
{
    return ReadBits(&value, 8);
}

bool BitStream::Read(uint16_t& value)
{
    uint64_t read;
    if (!ReadBigEndian(read, 2))
        return false;
    value = static_cast<uint16_t>(read);
    return true;
}

bool BitStream::Read(int32_t& value)
{
    uint64_t read;
    if (!ReadBigEndian(read, 4))
        return false;
    value = static_cast<int32_t>(static_cast<uint32_t>(read));
    return true;
}

bool BitStream::Read(uint32_t& value)
{
    uint64_t read;
    if (!ReadBigEndian(read, 4))
        return false;
    value = static_cast<uint32_t>(read);
    return true;
}

bool BitStream::Read(uint64_t& value)
{
    return ReadBigEndian(value, 8);
}

bool BitStream::Read(float& value)
{
    uint32_t bits;
    if (!Read(bits))
        return false;
    std::memcpy(&value, &bits, sizeof(value));
    return true;
}

bool BitStream::Read(SystemAddress& address)
{
    // Address and port, 32 + 16 bits, are checked together; otherwise a stream holding just the
    // address would fail with its read position already moved.
    if (GetNumberOfUnreadBits() < 48)
        return false;
    uint32_t inverted;
    ReadBits(reinterpret_cast<unsigned char*>(&inverted), 32);
    address.binaryAddress = ~inverted;
    return Read(address.port);
}

bool BitStream::Read(RakNetGUID& guid)
{
    return Read(guid.g);
}

bool BitStream::Read(char* bytes, size_t numberOfBytes)
{
    // Compared in bytes, so that a huge count is refused before the multiplication by 8 can
    // overflow.
    if (numberOfBytes > GetNumberOfUnreadBits() / 8)
        return false;
    return ReadBits(reinterpret_cast<unsigned char*>(bytes), static_cast<BitSize_t>(numberOfBytes * 8));
}
} // namespace RakNet
