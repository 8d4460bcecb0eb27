/*
 * Checks the bit layout of BitStream and of the texts StringCompressor puts into it, against bytes
 * worked out by hand as well as by reading values back. The fixed bytes matter because a writer
 * and a reader changed in the same wrong way would still agree with each other. Several tests
 * start off a byte boundary, where a value is spread over neighbouring bytes. Reads advance one
 * offset in the stream, so the order of the reads follows the order of the writes.
 */
#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/StringCompressor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using RakNet::BitStream;

namespace
{
// Includes the last byte when it is partly filled, so its padding bits are compared too.
std::vector<unsigned char> Bytes(const BitStream& stream)
{
    return std::vector<unsigned char>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}
} // namespace

TEST(BitStream, TypedValuesAreBigEndianAndBitsFillFromTheHighBit)
{
    BitStream stream;
    stream.Write1();
    stream.Write0();
    stream.Write1();
    stream.Write(static_cast<uint16_t>(0x1234));
    stream.Write(static_cast<int32_t>(-2));
    stream.Write(1.0f);
    stream.Write(static_cast<uint64_t>(0x0102030405060708ull));
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 3u + 16 + 32 + 32 + 64);
    const std::vector<unsigned char> bytes = Bytes(stream);
    // 101 then 0x1234 shifted by three bits.
    EXPECT_EQ(bytes[0], 0xA2);
    EXPECT_EQ(bytes[1], 0x46);
    // The last three bits of 0x1234 (100), then the first five ones of -2: 10011111.
    EXPECT_EQ(bytes[2], 0x9F);

    bool first, second, third;
    uint16_t ushort;
    int32_t integer;
    float real;
    uint64_t wide;
    ASSERT_TRUE(stream.Read(first) && stream.Read(second) && stream.Read(third));
    ASSERT_TRUE(stream.Read(ushort) && stream.Read(integer) && stream.Read(real) && stream.Read(wide));
    EXPECT_TRUE(first && !second && third);
    EXPECT_EQ(ushort, 0x1234);
    EXPECT_EQ(integer, -2);
    EXPECT_EQ(real, 1.0f);
    EXPECT_EQ(wide, 0x0102030405060708ull);
    EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u);
}

TEST(BitStream, AlignedTypedValuesHaveNetworkOrderBytes)
{
    BitStream stream;
    stream.Write(static_cast<uint32_t>(0xA1B2C3D4));
    stream.Write(1.0f);
    // 1.0f has the IEEE bit pattern 0x3F800000.
    EXPECT_EQ(Bytes(stream), (std::vector<unsigned char>{0xA1, 0xB2, 0xC3, 0xD4, 0x3F, 0x80, 0x00, 0x00}));
}

TEST(BitStream, SystemAddressIsTheInvertedAddressBytesThenThePort)
{
    RakNet::SystemAddress address;
    ASSERT_TRUE(address.SetBinaryAddress("127.0.0.1"));
    address.port = 0x1F90;
    BitStream stream;
    stream.Write(address);
    // The address bytes are inverted, 127 (0x7F) to 0x80, 0 to 0xFF and 1 to 0xFE; the port 0x1F90
    // (8080) is left as it is.
    EXPECT_EQ(Bytes(stream), (std::vector<unsigned char>{0x80, 0xFF, 0xFF, 0xFE, 0x1F, 0x90}));
    RakNet::SystemAddress read;
    ASSERT_TRUE(stream.Read(read));
    EXPECT_EQ(read, address);
    EXPECT_EQ(read.ToString(), "127.0.0.1:8080");
    EXPECT_EQ(read.ToString(false), "127.0.0.1");
    EXPECT_FALSE(read.SetBinaryAddress("localhost"));
}

TEST(BitStream, RightAlignedBitsTakeTheLowBitsOfTheLastByte)
{
    struct Case
    {
        std::vector<unsigned char> input;
        RakNet::BitSize_t bits;
        std::vector<unsigned char> written;
    };
    // The last byte's bits move up to the high end: three bits of 0x05 (101) become 10100000,
    // 0xA0; 14 bits leave six for 0x01 (000001), which become 00000100, 0x04.
    const Case cases[] = {
        {{0x05}, 3, {0xA0}},
        {{0xFF, 0x03}, 10, {0xFF, 0xC0}},
        {{0x2C, 0x01}, 14, {0x2C, 0x04}},
        {{0x00, 0x40, 0x00, 0x00}, 29, {0x00, 0x40, 0x00, 0x00}},
    };
    for (const Case& entry : cases)
    {
        BitStream stream;
        stream.WriteBits(entry.input.data(), entry.bits, true);
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), entry.bits);
        EXPECT_EQ(Bytes(stream), entry.written) << entry.bits << " bits";
        // Filled with 0xEE so that high bits of the last byte the read fails to clear would show
        // up in the comparison.
        std::vector<unsigned char> read(entry.input.size(), 0xEE);
        ASSERT_TRUE(stream.ReadBits(read.data(), entry.bits, true));
        EXPECT_EQ(read, entry.input) << entry.bits << " bits";
    }
}

TEST(BitStream, ReadsOfAShortStreamFailWithoutMoving)
{
    BitStream stream;
    stream.Write(static_cast<uint16_t>(7));
    stream.Write1();
    // The stream holds 17 bits, so the reads of 32 and 24 bits and the skip of 18 must fail.
    uint32_t wide = 99;
    EXPECT_FALSE(stream.Read(wide));
    EXPECT_EQ(wide, 99u);
    EXPECT_EQ(stream.GetReadOffset(), 0u);
    char bytes[4];
    EXPECT_FALSE(stream.Read(bytes, 3));
    EXPECT_FALSE(stream.IgnoreBits(18));
    RakNet::SystemAddress address;
    EXPECT_FALSE(stream.Read(address));
    uint16_t value = 0;
    bool bit = false;
    EXPECT_TRUE(stream.Read(value) && stream.Read(bit));
    EXPECT_FALSE(stream.Read(bit));
    EXPECT_EQ(stream.GetReadOffset(), stream.GetNumberOfBitsUsed());
}

TEST(BitStream, StreamsCopyBitForBitAtAnyOffset)
{
    BitStream source;
    source.Write1();
    source.Write(static_cast<uint8_t>(0x5A));
    source.Write0();
    source.Write1();
    BitStream target;
    // One leading bit puts the copied bits at another offset than they have in source.
    target.Write0();
    target.Write(source);
    EXPECT_EQ(target.GetNumberOfBitsUsed(), 1u + source.GetNumberOfBitsUsed());
    target.IgnoreBits(1);
    bool first, last, beforeLast;
    uint8_t byte;
    ASSERT_TRUE(target.Read(first) && target.Read(byte) && target.Read(beforeLast) && target.Read(last));
    EXPECT_TRUE(first && !beforeLast && last);
    EXPECT_EQ(byte, 0x5A);

    source.ResetReadPointer();
    source.IgnoreBits(1);
    BitStream part;
    ASSERT_TRUE(part.Write(source, 8));
    EXPECT_EQ(Bytes(part), std::vector<unsigned char>{0x5A});
    // Of the source's 11 bits one was skipped and eight copied, so two are left and three are too
    // many.
    EXPECT_FALSE(part.Write(source, 3));
}

TEST(BitStream, BytesWrittenAndReadAtEveryBitOffsetKeepTheirBitsInOrder)
{
    for (unsigned offset = 1; offset < 8; ++offset)
    {
        SCOPED_TRACE(offset);
        BitStream stream;
        for (unsigned bit = 0; bit < offset; ++bit)
            stream.Write1();
        stream.Write(uint32_t{0x12345678});
        stream.Write(uint16_t{0xA55A});
        // The offset's ones, then the six bytes, shifted right by the offset, then zeros.
        const uint64_t written = (uint64_t{0x12345678A55A} << 16) >> offset | ~(~uint64_t{0} >> offset);
        std::vector<unsigned char> expected;
        // Seven bytes hold the 48 bits and any offset from 1 to 7, so the lowest byte is dropped.
        // Offset 4 gives F1 23 45 67 8A 55 A0.
        for (int byte = 7; byte >= 1; --byte)
            expected.push_back(static_cast<unsigned char>(written >> (8 * byte)));
        EXPECT_EQ(Bytes(stream), expected);
        stream.IgnoreBits(offset);
        uint32_t wide = 0;
        uint16_t narrow = 0;
        ASSERT_TRUE(stream.Read(wide) && stream.Read(narrow));
        EXPECT_EQ(wide, 0x12345678u);
        EXPECT_EQ(narrow, 0xA55Au);
        EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u);
    }
}

TEST(StringCompressor, TextsRoundTripAndALongOneIsCutWithTheRestSkipped)
{
    const std::string longText(5000, 'x');
    BitStream stream;
    stream.Write1();
    // A limit of 0 means no cut, so all 5000 characters of the next text reach the stream and the
    // cut happens in DecodeString.
    RakNet::StringCompressor::Instance()->EncodeString("hello", 0, &stream);
    RakNet::StringCompressor::Instance()->EncodeString(longText.c_str(), 0, &stream);
    stream.Write(static_cast<uint32_t>(77));

    stream.IgnoreBits(1);
    char small[4096];
    ASSERT_TRUE(RakNet::StringCompressor::Instance()->DecodeString(small, sizeof(small), &stream));
    EXPECT_STREQ(small, "hello");
    ASSERT_TRUE(RakNet::StringCompressor::Instance()->DecodeString(small, sizeof(small), &stream));
    EXPECT_EQ(std::strlen(small), 4095u);
    uint32_t after = 0;
    ASSERT_TRUE(stream.Read(after));
    // Reads 77 if the 905 characters that did not fit were skipped.
    EXPECT_EQ(after, 77u);
}

TEST(StringCompressor, ACountBeyondTheStreamIsRefused)
{
    BitStream stream;
    stream.Write(static_cast<uint32_t>(1000));
    stream.Write("abc", 3);
    char text[16] = "unchanged";
    EXPECT_FALSE(RakNet::StringCompressor::Instance()->DecodeString(text, sizeof(text), &stream));
    // The count itself could be read, yet the offset is back in front of it.
    EXPECT_EQ(stream.GetReadOffset(), 0u);
}
