/*
 * Pins down how a view ID travels in a bit stream: the exact bytes of each form, the limits, the
 * failures, and the printed text. Small numbers take a short form of 16 bits and larger ones a
 * long form of 32 bits, told apart by their leading bits. IDs are checked against fixed bytes as
 * well as read back, so a change made alike to writing and reading still fails.
 */
#include "Runtime/networking/NetworkViewID.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <vector>

using RakNet::BitStream;

namespace
{
std::vector<unsigned char> ViewIDStreamBytes(const BitStream& stream)
{
    return std::vector<unsigned char>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}
} // namespace

TEST(NetworkViewID, EachFormHasItsWireBytesAndReadsBack)
{
    struct Case
    {
        NetworkViewID viewID;
        std::vector<unsigned char> bytes;
    };
    // The leading bits are 00 for a short scene ID, 01 for a short allocated ID, and 100 and 101
    // for the long forms. Numbers go low byte first: 300 is 0x12C, so 01, 00101100, 000001 gives
    // 0x4B 0x01. A scene ID follows its level prefix: Scene(512, 1) is 00, 0001, 00000000, 10,
    // which is 0x04 0x02.
    const Case cases[] = {
        {NetworkViewID::Scene(1023, 15), {0x3F, 0xFF}},
        {NetworkViewID::Scene(512, 1), {0x04, 0x02}},
        {NetworkViewID::Scene(1024, 0), {0x80, 0x00, 0x00, 0x04}},
        {NetworkViewID::Scene(2000, 3), {0x80, 0x60, 0x34, 0x07}},
        {NetworkViewID::Scene(16383, 32767), {0x9F, 0xFF, 0xFF, 0xFF}},
        {NetworkViewID::Allocated(300), {0x4B, 0x01}},
        {NetworkViewID::Allocated(16383), {0x7F, 0xFF}},
        {NetworkViewID::Allocated(16384), {0xA0, 0x08, 0x00, 0x00}},
        {NetworkViewID::Allocated(536870911), {0xBF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& entry : cases)
    {
        BitStream stream;
        ASSERT_TRUE(entry.viewID.Write(stream)) << entry.viewID.ToString();
        EXPECT_EQ(ViewIDStreamBytes(stream), entry.bytes) << entry.viewID.ToString();
        // The byte count rounds up, so only the bit count shows that a form fills its last byte.
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), entry.bytes.size() * 8);
        NetworkViewID read;
        ASSERT_TRUE(read.Read(stream)) << entry.viewID.ToString();
        EXPECT_EQ(read, entry.viewID);
    }
}

TEST(NetworkViewID, AnIDOutsideTheRangesIsRefusedAndWritesNothing)
{
    // Each is one past a limit of the long form: 2^29 for allocated IDs, 2^14 for scene IDs, 2^15
    // for level prefixes.
    const NetworkViewID refused[] = {NetworkViewID::Allocated(536870912), NetworkViewID::Scene(16384, 0),
                                     NetworkViewID::Scene(5, 32768)};
    for (const NetworkViewID& viewID : refused)
    {
        ReportCapture reports;
        BitStream stream;
        EXPECT_FALSE(viewID.Write(stream));
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), 0u);
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text,
                  "The view ID '" + viewID.ToString() +
                      "' lies outside the ranges a message can carry; it is not sent.");
    }
}

TEST(NetworkViewID, ShortStreamsAndTheReservedPrefixFailWithTheZeroID)
{
    BitStream fifteenBits;
    fifteenBits.WriteBits(reinterpret_cast<const unsigned char*>("\xFF\xFF"), 15, false);
    // Starts as a real ID, so the zero ID afterwards shows that the failed read cleared it.
    NetworkViewID read = NetworkViewID::Allocated(9);
    EXPECT_FALSE(read.Read(fifteenBits));
    EXPECT_TRUE(read.IsUnassigned());
    EXPECT_EQ(fifteenBits.GetReadOffset(), 0u);

    // A long form cut after 16 bits.
    const unsigned char cut[] = {0x80, 0x60};
    BitStream cutStream(cut, sizeof(cut));
    EXPECT_FALSE(read.Read(cutStream));
    EXPECT_TRUE(read.IsUnassigned());
    EXPECT_EQ(cutStream.GetReadOffset(), 0u);

    // Leading bits 11 belong to none of the forms. Eight bytes are given, so a lack of data cannot
    // be the cause.
    const unsigned char reserved[] = {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    BitStream reservedStream(reserved, sizeof(reserved));
    EXPECT_FALSE(read.Read(reservedStream));
    EXPECT_TRUE(read.IsUnassigned());
}

TEST(NetworkViewID, TextsNameTheSceneIDFirstAndAnAllocatedIDAlone)
{
    EXPECT_EQ(NetworkViewID::Scene(1023, 15).ToString(), "SceneID: 1023 Level Prefix: 15");
    EXPECT_EQ(NetworkViewID::Allocated(300).ToString(), "AllocatedID: 300");
    // The braces put the level prefix first, the reverse of Scene's arguments.
    EXPECT_EQ(NetworkViewID::Scene(1, 2), (NetworkViewID{2, 1, 1}));
    EXPECT_FALSE(NetworkViewID::Scene(1, 0) == NetworkViewID::Allocated(1));
}
