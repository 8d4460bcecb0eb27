#pragma once
#include "Platform/RakNet/RakNetTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace RakNet
{
// A growable stream of bits, written at its end and read from a read position. Bits fill each byte from its
// most significant bit. Typed values (integers, floats) are written in network byte order (big-endian); a
// bool is one bit. A system address is its four address bytes in network order with every bit inverted, then
// the port. Every read answers false when the stream holds fewer unread bits than the value needs; it then
// reads nothing and leaves the read position where it was.
class BitStream
{
public:
    BitStream() = default;
    // A stream holding a copy of the bytes, all of them unread.
    BitStream(const unsigned char* data, size_t lengthInBytes);

    void Reset();
    void ResetReadPointer() { m_ReadOffset = 0; }
    void ResetWritePointer();

    void Write(bool value);
    void Write0() { Write(false); }
    void Write1() { Write(true); }
    void Write(uint8_t value);
    void Write(uint16_t value);
    void Write(int32_t value);
    void Write(uint32_t value);
    void Write(uint64_t value);
    void Write(float value);
    void Write(const SystemAddress& address);
    void Write(const RakNetGUID& guid);
    // The bytes as they are, 8 bits each.
    void Write(const char* bytes, size_t numberOfBytes);
    // Every bit of the other stream, bit for bit.
    void Write(const BitStream& source);
    // The next bits of the source from its read position, which moves past them; false when it holds fewer.
    bool Write(BitStream& source, BitSize_t numberOfBits);
    // The first numberOfBits of the input bytes: whole bytes from the first, 8 bits each; of a last, partial
    // byte its low bits when rightAlignedBits, else its high bits.
    void WriteBits(const unsigned char* input, BitSize_t numberOfBits, bool rightAlignedBits = true);

    bool Read(bool& value);
    bool Read(uint8_t& value);
    bool Read(uint16_t& value);
    bool Read(int32_t& value);
    bool Read(uint32_t& value);
    bool Read(uint64_t& value);
    bool Read(float& value);
    bool Read(SystemAddress& address);
    bool Read(RakNetGUID& guid);
    bool Read(char* bytes, size_t numberOfBytes);
    // The inverse of WriteBits: whole bytes first, then the last partial byte right-aligned (low bits) when
    // alignBitsToRight, else in its high bits; the output's unused bits are cleared.
    bool ReadBits(unsigned char* output, BitSize_t numberOfBits, bool alignBitsToRight = true);
    // Moves the read position past the bits; false (and no move) when fewer remain.
    bool IgnoreBits(BitSize_t numberOfBits);
    bool IgnoreBytes(size_t numberOfBytes) { return IgnoreBits(static_cast<BitSize_t>(numberOfBytes * 8)); }

    BitSize_t GetNumberOfBitsUsed() const { return m_BitsUsed; }
    BitSize_t GetWriteOffset() const { return m_BitsUsed; }
    size_t GetNumberOfBytesUsed() const { return (m_BitsUsed + 7) / 8; }
    BitSize_t GetReadOffset() const { return m_ReadOffset; }
    // Clamped to the bits written.
    void SetReadOffset(BitSize_t offset) { m_ReadOffset = offset < m_BitsUsed ? offset : m_BitsUsed; }
    BitSize_t GetNumberOfUnreadBits() const { return m_BitsUsed - m_ReadOffset; }
    const unsigned char* GetData() const { return m_Data.data(); }

private:
    static constexpr size_t kFirstCapacityBytes = 64;

    void ReserveForWriting();
    void WriteBit(bool bit);
    bool ReadBit();
    void WriteBigEndian(uint64_t value, unsigned byteCount);
    bool ReadBigEndian(uint64_t& value, unsigned byteCount);

    std::vector<unsigned char> m_Data;
    BitSize_t m_BitsUsed = 0;
    BitSize_t m_ReadOffset = 0;
};
} // namespace RakNet
