#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/foundation/hash/MurmurHash2.h"
#include "Runtime/foundation/hash/SpookyHash.h"
#include "Runtime/foundation/hash/StringHash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(CRC32, CheckValueAndPiecewiseUpdates)
{
    const char* text = "123456789";
    EXPECT_EQ(CRC32Done(CRC32Update(CRC32Begin(), text, 9)), 0xCBF43926u);
    EXPECT_EQ(CRC32Done(CRC32Update(CRC32Begin(), text, 0)), 0u);

    uint32_t crc = CRC32Begin();
    crc = CRC32Update(crc, text, 4);
    crc = CRC32Update(crc, text + 4, 5);
    EXPECT_EQ(CRC32Done(crc), 0xCBF43926u);
    // Begin and Update leave the register raw: one byte of zero from 0xFFFFFFFF.
    EXPECT_EQ(CRC32Update(CRC32Begin(), "\0", 1), 0x2DFD1072u);
}

TEST(ComputeStringHash32, KnownValues)
{
    EXPECT_EQ(ComputeStringHash32(""), 0x5902879Eu);
    EXPECT_EQ(ComputeStringHash32("abc"), 0x02062503u);
    // Bytes above 0x7F are widened as signed values (0xE9 becomes 0xFFFFFFE9 before the XOR).
    EXPECT_EQ(ComputeStringHash32("\xE9"), 0xF0A9D8ECu);
}

TEST(MurmurHash2, TailLengthsAndSeed)
{
    const char* text = "Morrowcart";
    struct Case
    {
        size_t length;
        uint32_t hash;
    };
    // Values of this implementation; lengths 1-3 take each tail case, 4 and 5 a whole block.
    const Case cases[] = {{0, 0x00000000u}, {1, 0x229052E8u}, {2, 0x473BB127u}, {3, 0x1996855Au},
                          {4, 0x1248D4B8u}, {5, 0x247754A2u}, {10, 0x773A0F4Au}};
    for (const Case& c : cases)
        EXPECT_EQ(MurmurHash2(text, c.length, 0), c.hash) << c.length;
    EXPECT_EQ(MurmurHash2(text, 10, 0x9747B28Cu), 0x5ABDCE29u);

    // Reads need no alignment.
    std::vector<char> shifted(11);
    std::memcpy(shifted.data() + 1, text, 10);
    EXPECT_EQ(MurmurHash2(shifted.data() + 1, 10, 0), 0x773A0F4Au);
}

TEST(MurmurHash2Standard, TailLengthsAndSeed)
{
    const char* text = "Morrowcart";
    struct Case
    {
        size_t length;
        uint32_t seed;
        uint32_t hash;
    };
    // Values of the standard algorithm; lengths 1-3 take each tail case, 4 and 5 a whole block.
    const Case cases[] = {{0, 0, 0x00000000u},          {1, 0, 0x1A1015CEu},
                          {2, 0, 0x664CB73Eu},          {3, 0, 0xD379A5E0u},
                          {4, 0, 0x9B417185u},          {5, 0, 0x4728D10Cu},
                          {10, 0, 0x1520C52Eu},         {10, 0x9747B28Cu, 0xD2172EC0u},
                          {0, 0x9747B28Cu, 0x106E08D9u}};
    for (const Case& c : cases)
        EXPECT_EQ(MurmurHash2Standard(text, c.length, c.seed), c.hash) << c.length << " " << c.seed;
}

namespace
{
// The message of the algorithm's published test: byte i is i + 128.
std::vector<uint8_t> SpookyTestMessage()
{
    std::vector<uint8_t> message(512);
    for (size_t index = 0; index < message.size(); ++index)
        message[index] = static_cast<uint8_t>(index + 128);
    return message;
}

uint32_t SpookyHash32(const std::vector<uint8_t>& message, size_t length)
{
    uint64_t hash1 = 0;
    uint64_t hash2 = 0;
    SpookyHash128(message.data(), length, hash1, hash2);
    return static_cast<uint32_t>(hash1);
}
} // namespace

TEST(SpookyHash128, PublishedShortFormValues)
{
    // The low 32 bits of the first hash with both seeds 0, for the message prefixes of length 0 to 39.
    const uint32_t expected[40] = {
        0x6bf50919, 0x70de1d26, 0xa2b37298, 0x35bc5fbf, 0x8223b279, 0x5bcb315e, 0x53fe88a1, 0xf9f1a233,
        0xee193982, 0x54f86f29, 0xc8772d36, 0x9ed60886, 0x5f23d1da, 0x1ed9f474, 0xf2ef0c89, 0x83ec01f9,
        0xf274736c, 0x7e9ac0df, 0xc7aed250, 0xb1015811, 0xe23470f5, 0x48ac20c4, 0xe2ab3cd5, 0x608f8363,
        0xd0639e68, 0xc4e8e7ab, 0x863c7c5b, 0x4ea63579, 0x99ae8622, 0x170c658b, 0x149ba493, 0x027bca7c,
        0xe5cfc8b6, 0xce01d9d7, 0x11103330, 0x5d1f5ed4, 0xca720ecb, 0xef408aec, 0x733b90ec, 0x855737a6,
    };
    const std::vector<uint8_t> message = SpookyTestMessage();
    for (size_t length = 0; length < 40; ++length)
        EXPECT_EQ(SpookyHash32(message, length), expected[length]) << length;
}

TEST(SpookyHash128, LongFormAndSeeds)
{
    const std::vector<uint8_t> message = SpookyTestMessage();
    struct Case
    {
        size_t length;
        uint64_t hash1;
        uint64_t hash2;
    };
    // Values of this implementation around the switch to the long form (192) and its 96-byte blocks.
    const Case cases[] = {
        {191, 0x57067B56E13D9E19ull, 0x2F4AF0DC8BE304D6ull},
        {192, 0x246ED6EE77E012BDull, 0xD3AEED226839E477ull},
        {193, 0x2CC90C582D05114Cull, 0x8D535D63E790B65Cull},
        {287, 0xAE8B1714C22C642Dull, 0x40C6AADCAA589C12ull},
        {288, 0x4371099947880140ull, 0x34556B92BC6745A9ull},
        {511, 0x7195CEB7CC1C8250ull, 0x2E1729409B8FD713ull},
    };
    for (const Case& c : cases)
    {
        uint64_t hash1 = 0;
        uint64_t hash2 = 0;
        SpookyHash128(message.data(), c.length, hash1, hash2);
        EXPECT_EQ(hash1, c.hash1) << c.length;
        EXPECT_EQ(hash2, c.hash2) << c.length;
    }

    uint64_t hash1 = 1;
    uint64_t hash2 = 2;
    SpookyHash128(message.data(), 100, hash1, hash2);
    EXPECT_EQ(hash1, 0xBFED70A9A19D3C3Eull);
    EXPECT_EQ(hash2, 0x3E9D12E896E0F58Aull);

    // Unaligned input gives the same hash in both forms.
    std::vector<uint8_t> shifted(message.size() + 3);
    std::memcpy(shifted.data() + 3, message.data(), message.size());
    for (size_t length : {size_t(37), size_t(300)})
    {
        uint64_t alignedHash1 = 7, alignedHash2 = 9, shiftedHash1 = 7, shiftedHash2 = 9;
        SpookyHash128(message.data(), length, alignedHash1, alignedHash2);
        SpookyHash128(shifted.data() + 3, length, shiftedHash1, shiftedHash2);
        EXPECT_EQ(alignedHash1, shiftedHash1);
        EXPECT_EQ(alignedHash2, shiftedHash2);
    }
}
