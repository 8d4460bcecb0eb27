#include "Runtime/networking/StatePacker.h"

#include <gtest/gtest.h>

#include <vector>

using RakNet::BitStream;

namespace
{
// One side's packed state, kept between sends as a view keeps it.
struct DeltaEnd
{
    std::vector<uint8_t> state;

    StatePacker Packer(BitStream& stream, std::vector<uint8_t>& next, bool reading) const
    {
        return StatePacker(stream, &next, state.data(), state.size(), reading);
    }
};
} // namespace

TEST(StatePacker, UnchangedIntsWriteOneBitEachAndNoChange)
{
    DeltaEnd sender;
    int32_t values[3] = {5, -7, 1 << 20};
    {
        BitStream first;
        std::vector<uint8_t> next;
        StatePacker packer = sender.Packer(first, next, false);
        for (int32_t& value : values)
            packer.Serialize(value);
        EXPECT_TRUE(packer.HasChanged());
        EXPECT_EQ(first.GetNumberOfBitsUsed(), 3u * 33);
        sender.state = next;
    }
    BitStream second;
    std::vector<uint8_t> next;
    StatePacker packer = sender.Packer(second, next, false);
    for (int32_t& value : values)
        packer.Serialize(value);
    EXPECT_FALSE(packer.HasChanged());
    EXPECT_EQ(second.GetNumberOfBitsUsed(), 3u);
    EXPECT_EQ(next, sender.state);
}

TEST(StatePacker, AFloatWithinItsPrecisionKeepsTheLastSentValue)
{
    DeltaEnd sender;
    sender.state = {0, 0, 0x80, 0x3F}; // 1.0f in host order
    float withinPrecision = 1.5f;
    BitStream unchanged;
    std::vector<uint8_t> kept;
    StatePacker same = sender.Packer(unchanged, kept, false);
    same.Serialize(withinPrecision, 0.5f);
    EXPECT_FALSE(same.HasChanged());
    EXPECT_EQ(unchanged.GetNumberOfBitsUsed(), 1u);
    EXPECT_EQ(kept, sender.state);

    float beyond = 2.0f;
    BitStream changed;
    std::vector<uint8_t> next;
    StatePacker moved = sender.Packer(changed, next, false);
    moved.Serialize(beyond, 0.5f);
    EXPECT_TRUE(moved.HasChanged());
    EXPECT_EQ(changed.GetNumberOfBitsUsed(), 33u);
    bool bit = false;
    float sent = 0.0f;
    ASSERT_TRUE(changed.Read(bit) && changed.Read(sent));
    EXPECT_TRUE(bit);
    EXPECT_EQ(sent, 2.0f);
}

TEST(StatePacker, AFloatDriftingByAFractionOfItsPrecisionTravelsEveryThirdSendAndBothEndsAgree)
{
    DeltaEnd sender;
    DeltaEnd receiver;
    const float precision = 1.0f;
    std::vector<int> sentAt;
    float received = 0.0f;
    float lastSent = 0.0f;
    for (int send = 1; send <= 9; ++send)
    {
        float value = 0.4f * precision * static_cast<float>(send);
        BitStream stream;
        std::vector<uint8_t> next;
        StatePacker writer = sender.Packer(stream, next, false);
        writer.Serialize(value, precision);
        if (writer.HasChanged())
        {
            sentAt.push_back(send);
            lastSent = value;
        }
        sender.state = next;

        std::vector<uint8_t> receivedState;
        StatePacker reader = receiver.Packer(stream, receivedState, true);
        reader.Serialize(received, precision);
        EXPECT_TRUE(reader.NoError());
        receiver.state = receivedState;
        EXPECT_EQ(received, lastSent) << "send " << send;
    }
    EXPECT_EQ(sentAt, (std::vector<int>{3, 6, 9}));
}

TEST(StatePacker, BoolsAlwaysTravelAndCountAsChangedOnlyWhenTheyDiffer)
{
    DeltaEnd sender;
    sender.state = {1, 1};
    bool same = true;
    BitStream stream;
    std::vector<uint8_t> next;
    StatePacker packer = sender.Packer(stream, next, false);
    packer.Serialize(same);
    EXPECT_FALSE(packer.HasChanged());
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 1u);
    bool flipped = false;
    packer.Serialize(flipped);
    EXPECT_TRUE(packer.HasChanged());
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 2u);
}

TEST(StatePacker, EveryKindRoundTripsAgainstAnEmptyPreviousState)
{
    BitStream stream;
    std::vector<uint8_t> written;
    bool flag = true;
    uint8_t byte = 0;
    int32_t integer = 42;
    float real = 0.25f;
    Vector3f position(1.0f, 2.0f, 3.0f);
    Quaternionf rotation(0.0f, 0.0f, 0.0f, 1.0f);
    NetworkViewID viewID = NetworkViewID::Allocated(300);
    char block[3] = {'a', 'b', 'c'};
    int blockLength = 3;
    {
        StatePacker writer(stream, &written, nullptr, 0, false);
        writer.Serialize(flag);
        writer.Serialize(byte);
        writer.Serialize(integer);
        writer.Serialize(real, 0.01f);
        writer.Serialize(position, 0.00001f);
        writer.Serialize(rotation, 0.0001f);
        writer.Serialize(viewID);
        writer.Serialize(block, blockLength);
        EXPECT_TRUE(writer.HasChanged());
        EXPECT_TRUE(writer.NoError());
    }
    EXPECT_EQ(written.size(), 1u + 1 + 4 + 4 + 12 + 16 + 12 + 4 + 3);

    std::vector<uint8_t> read;
    bool readFlag = false;
    uint8_t readByte = 9;
    int32_t readInteger = 0;
    float readReal = 0.0f;
    Vector3f readPosition;
    Quaternionf readRotation(1.0f, 1.0f, 1.0f, 1.0f);
    NetworkViewID readViewID;
    char readBlock[8] = {};
    int readBlockLength = 3;
    StatePacker reader(stream, &read, nullptr, 0, true);
    reader.Serialize(readFlag);
    reader.Serialize(readByte);
    reader.Serialize(readInteger);
    reader.Serialize(readReal, 0.01f);
    reader.Serialize(readPosition, 0.00001f);
    reader.Serialize(readRotation, 0.0001f);
    reader.Serialize(readViewID);
    reader.Serialize(readBlock, readBlockLength);
    EXPECT_TRUE(reader.NoError());
    EXPECT_TRUE(readFlag);
    EXPECT_EQ(readByte, 0);
    EXPECT_EQ(readInteger, 42);
    EXPECT_EQ(readReal, 0.25f);
    EXPECT_EQ(readPosition, position);
    EXPECT_EQ(readRotation, rotation);
    EXPECT_EQ(readViewID, viewID);
    EXPECT_EQ(std::string(readBlock, static_cast<size_t>(readBlockLength)), "abc");
    EXPECT_EQ(read, written);
    EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u);
}

TEST(StatePacker, AStreamEndingEarlyKeepsThePreviousValuesAndReportsTheError)
{
    DeltaEnd receiver;
    {
        BitStream first;
        std::vector<uint8_t> written;
        int32_t a = 10;
        int32_t b = 20;
        float c = 3.0f;
        StatePacker writer(first, &written, nullptr, 0, false);
        writer.Serialize(a);
        writer.Serialize(b);
        writer.Serialize(c, 0.1f);
        receiver.state = written;
    }
    // One changed int, then the stream ends.
    BitStream cut;
    cut.Write1();
    cut.Write(static_cast<int32_t>(11));
    int32_t a = 0;
    int32_t b = 0;
    float c = 0.0f;
    std::vector<uint8_t> next;
    StatePacker reader = receiver.Packer(cut, next, true);
    reader.Serialize(a);
    reader.Serialize(b);
    reader.Serialize(c, 0.1f);
    EXPECT_FALSE(reader.NoError());
    EXPECT_EQ(a, 11);
    EXPECT_EQ(b, 20);
    EXPECT_EQ(c, 3.0f);
}

TEST(StatePacker, ValuesBeyondThePreviousStateCountAsZero)
{
    const std::vector<uint8_t> previous = {7, 0, 0, 0};
    int32_t kept = 7;
    int32_t zero = 0;
    int32_t nonZero = 3;
    BitStream stream;
    std::vector<uint8_t> next;
    StatePacker writer(stream, &next, previous.data(), previous.size(), false);
    writer.Serialize(kept);
    writer.Serialize(zero);
    EXPECT_FALSE(writer.HasChanged());
    writer.Serialize(nonZero);
    EXPECT_TRUE(writer.HasChanged());
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 1u + 1 + 33);
}

TEST(StatePacker, AChangedBlockIsReadWithThePreviousLengthAndALongerOneIsAnError)
{
    BitStream stream;
    std::vector<uint8_t> previous;
    char first[4] = {'a', 'b', 'c', 'd'};
    int length = 4;
    StatePacker(stream, &previous, nullptr, 0, false).Serialize(first, length);

    BitStream changed;
    std::vector<uint8_t> written;
    char second[4] = {'w', 'x', 'y', 'z'};
    StatePacker writer(changed, &written, previous.data(), previous.size(), false);
    writer.Serialize(second, length);
    EXPECT_TRUE(writer.HasChanged());

    char buffer[8] = {};
    int bufferLength = 8;
    std::vector<uint8_t> read;
    StatePacker reader(changed, &read, previous.data(), previous.size(), true);
    reader.Serialize(buffer, bufferLength);
    EXPECT_TRUE(reader.NoError());
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(bufferLength)), "wxyz");

    char tooSmall[2] = {};
    int tooSmallLength = 2;
    changed.ResetReadPointer();
    std::vector<uint8_t> refused;
    StatePacker small(changed, &refused, previous.data(), previous.size(), true);
    small.Serialize(tooSmall, tooSmallLength);
    EXPECT_FALSE(small.NoError());
    EXPECT_EQ(tooSmallLength, 0);
}

TEST(StatePacker, APlainPackerWritesValuesWithoutChangedBits)
{
    BitStream stream;
    int32_t value = 1;
    NetworkViewID viewID = NetworkViewID::Scene(1, 1);
    StatePacker writer(stream, false);
    writer.Serialize(value);
    writer.Serialize(viewID);
    EXPECT_TRUE(writer.HasChanged());
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 32u + 16);

    int32_t read = 0;
    NetworkViewID readID;
    StatePacker reader(stream, true);
    reader.Serialize(read);
    reader.Serialize(readID);
    EXPECT_TRUE(reader.NoError());
    EXPECT_EQ(read, 1);
    EXPECT_EQ(readID, viewID);
    reader.Serialize(read);
    EXPECT_FALSE(reader.NoError());
}
