#include "Runtime/serialization/transfer/BlobWriteTransfer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
std::vector<uint8_t> Bytes(const dynamic_array<uint8_t>& blob)
{
    return std::vector<uint8_t>(blob.begin(), blob.end());
}

// A record of one 32-bit value and one offset field, as a caller writes a structure holding a pointer.
struct Record
{
    int32_t value;
};

// Writes {value, offset} and, when there is a target, the pointed 32-bit value as a record of its own.
BlobWriteTransfer::Link WriteRecordWithPointer(BlobWriteTransfer& transfer, int32_t value,
                                               const int32_t* target)
{
    Record record{value};
    transfer.Push(16, &record, 4);
    transfer.TransferBasicData(record.value);
    BlobWriteTransfer::Link link;
    transfer.TransferOffsetPointer(target != nullptr, &link, 4);
    transfer.Pop();
    if (target != nullptr)
    {
        int32_t pointed = *target;
        transfer.Transfer(pointed, "data");
        transfer.ReduceCopy(link, 4);
    }
    return link;
}

TEST(BlobWriteTransfer, AnAbsentTargetHoldsZeroAndLinksNowhere)
{
    dynamic_array<uint8_t> blob;
    BlobWriteTransfer transfer(blob, kNoTransferOptions, 9);
    EXPECT_TRUE(transfer.GetPushNext());
    BlobWriteTransfer::Link link = WriteRecordWithPointer(transfer, 7, nullptr);
    EXPECT_EQ(link.fieldPosition, 0xFFFFFu);
    EXPECT_EQ(link.targetPosition, 0xFFFFFu);
    EXPECT_EQ(link.blobLength, 0xFFFFFu);
    EXPECT_EQ(Bytes(blob), std::vector<uint8_t>({7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(transfer.GetPushNext());
}

TEST(BlobWriteTransfer, OffsetWidthsFollowTheTarget)
{
    struct Case
    {
        int32_t target;
        size_t width;
        size_t cursorAdvance;
    } cases[] = {{-2, 8, 16}, {19, 8, 8}, {24, 8, 8}, {25, 8, 8}, {9, 4, 4}, {0, 4, 4}};
    for (const Case& c : cases)
    {
        dynamic_array<uint8_t> blob;
        BlobWriteTransfer transfer(blob, kNoTransferOptions, c.target);
        EXPECT_EQ(transfer.GetOffsetWidth(), c.width) << c.target;
        EXPECT_EQ(transfer.IsDebugTarget(), c.target == -2);
        int32_t marker = 0;
        transfer.Push(32, &marker, 4);
        transfer.TransferOffsetPointer(false, nullptr, 4);
        // The next field lies behind the offset (and the debug target's 8 zero bytes).
        uint8_t next = 0xAB;
        transfer.TransferBasicData(next);
        EXPECT_EQ(blob[c.cursorAdvance], 0xAB) << c.target;
    }
}

TEST(BlobWriteTransfer, PointedDataStartsAtTheAlignedEndAndTheOffsetReachesIt)
{
    dynamic_array<uint8_t> blob;
    BlobWriteTransfer transfer(blob, kNoTransferOptions, -2);
    uint8_t header[3] = {1, 2, 3};
    transfer.Push(3, header, 1);
    for (uint8_t& byte : header)
        transfer.TransferBasicData(byte);
    transfer.Pop();
    // A record after a 3-byte blob, aligned to 8, starts at 8 with zeros in 3 to 7.
    uint64_t value = 0x1122334455667788;
    transfer.Push(8, &value, 8);
    transfer.TransferBasicData(value);
    transfer.Pop();
    ASSERT_EQ(blob.size(), 16u);
    EXPECT_EQ(Bytes(blob),
              std::vector<uint8_t>({1, 2, 3, 0, 0, 0, 0, 0, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}));

    // An offset field at 16 whose target lands at the padded end.
    int32_t target = 5;
    BlobWriteTransfer::Link link = WriteRecordWithPointer(transfer, 9, &target);
    EXPECT_EQ(link.fieldPosition, 20u);
    EXPECT_EQ(link.targetPosition, 32u);
    EXPECT_EQ(link.blobLength, 32u);
    int64_t offset;
    std::memcpy(&offset, blob.data() + 20, 8);
    EXPECT_EQ(offset, 12);
    EXPECT_EQ(blob[32], 5);
}

TEST(BlobWriteTransfer, SwappedOffsetsAreStoredAsAWhole)
{
    dynamic_array<uint8_t> blob;
    BlobWriteTransfer transfer(blob, kTransferSwapEndianess, 24);
    blob.resize(8, 0);
    transfer.WriteOffset(0, 16);
    EXPECT_EQ(Bytes(blob), std::vector<uint8_t>({0, 0, 0, 0, 0, 0, 0, 0x10}));
}

TEST(BlobWriteTransfer, ReduceCopyPointsAtAnEarlierEqualRunOnlyWhenSwitchedOn)
{
    for (bool reduce : {false, true})
    {
        dynamic_array<uint8_t> blob;
        BlobWriteTransfer transfer(blob, kNoTransferOptions, 9);
        transfer.SetReduceCopy(reduce);
        int32_t shared = 0x01020304;
        // The first record holds the value 0x01020304 in its first field.
        WriteRecordWithPointer(transfer, shared, nullptr);
        // The second record points at a copy of that value.
        BlobWriteTransfer::Link link = WriteRecordWithPointer(transfer, 0, &shared);
        if (reduce)
        {
            EXPECT_EQ(blob.size(), 32u);
            int32_t offset;
            std::memcpy(&offset, blob.data() + link.fieldPosition, 4);
            EXPECT_EQ(static_cast<int32_t>(link.fieldPosition) + offset, 0);
        }
        else
            EXPECT_EQ(blob.size(), 36u);
    }
}
} // namespace
