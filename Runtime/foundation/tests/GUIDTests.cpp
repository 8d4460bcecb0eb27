#include "Runtime/foundation/hash/GUID.h"
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/foundation/hash/HexText.h"
#include "Runtime/foundation/hash/UUID.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(GUID, TextFormIsEachWordMostSignificantDigitFirst)
{
    GUID guid = {{0x01234567u, 0x89ABCDEFu, 0x0000000Fu, 0xF0000000u}};
    EXPECT_EQ(GUIDToString(guid), "0123456789abcdef0000000ff0000000");
    ClearGUID(guid);
    EXPECT_EQ(GUIDToString(guid), EngineString(32, '0'));
}

TEST(GUID, CreatedGUIDsAreRandomVersion4Identifiers)
{
    std::set<std::string> seen;
    for (int index = 0; index < 64; ++index)
    {
        GUID guid = CreateGUID();
        EngineString text = GUIDToString(guid);
        seen.insert(std::string(text.c_str()));
        // Byte 6 of the identifier holds the version in its high nibble, byte 8 the variant in its top bits.
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(guid.data);
        EXPECT_EQ(bytes[6] >> 4, 4);
        EXPECT_EQ(bytes[8] >> 6, 2);
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(HexText, Hash128AndBytesToHexUseByteOrder)
{
    Hash128 hash = {
        {0x00, 0x01, 0x7F, 0x80, 0xAB, 0xCD, 0xEF, 0xFF, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x90}};
    EXPECT_EQ(Hash128ToString(hash), "00017f80abcdefff1020304050607090");
    EXPECT_EQ(BytesToHex(hash.bytes, 3), "00017f");
    EXPECT_EQ(BytesToHex(hash.bytes, 0), "");
}

TEST(HexText, HexToBytesAcceptsBothCasesAndNeverReadsPastTheText)
{
    uint8_t bytes[4] = {1, 2, 3, 4};
    HexToBytes("aBcD", 2, bytes);
    EXPECT_EQ(bytes[0], 0xAB);
    EXPECT_EQ(bytes[1], 0xCD);
    EXPECT_EQ(bytes[2], 3);

    // The text ends after three digits: the missing ones read as 0.
    HexToBytes("7f9", 4, bytes);
    EXPECT_EQ(bytes[0], 0x7F);
    EXPECT_EQ(bytes[1], 0x90);
    EXPECT_EQ(bytes[2], 0x00);
    EXPECT_EQ(bytes[3], 0x00);
}

TEST(UUID, TextFormWritesEachByteLowNibbleFirst)
{
    const UuidBytes bytes = {0x1F, 0xA0, 0x00, 0xFF, 0x12, 0x34, 0x56, 0x78,
                             0x9A, 0xBC, 0xDE, 0xF0, 0x01, 0x10, 0x80, 0x08};
    EXPECT_EQ(UUIDToString(bytes), "f10a00ff21436587a9cbed0f10010880");
}

TEST(UUID, CreatedUUIDsDiffer)
{
    std::set<std::string> seen;
    for (int index = 0; index < 64; ++index)
    {
        const std::optional<UuidBytes> uuid = CreateUUID();
        ASSERT_TRUE(uuid.has_value());
        seen.insert(std::string(UUIDToString(*uuid).c_str()));
    }
    EXPECT_EQ(seen.size(), 64u);
}
