// The small records many classes hold, as each class stores them: strings, arrays of 32-bit integers and of
// bytes (aligned inside the field), vectors read by field name.
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/serialization/transfer/AlignedByteArray.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/ValueTransfers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using ImageBytes = std::vector<uint8_t>;

struct SharedRecords
{
    EngineString m_Text;
    dynamic_array<uint32_t> m_Words = dynamic_array<uint32_t>(kMemTempAlloc);
    dynamic_array<uint8_t> m_Bytes = dynamic_array<uint8_t>(kMemTempAlloc);
    float m_After = 0.0f;

    static const char* GetTypeString() { return "SharedRecords"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Text, "m_Text");
        transfer.Transfer(m_Words, "m_Words");
        AlignedByteArray bytes{m_Bytes};
        transfer.Transfer(bytes, "m_Bytes");
        transfer.Transfer(m_After, "m_After");
    }
};

ImageBytes StoredImage(bool bigEndian)
{
    StreamBytes bytes(bigEndian);
    bytes.Add<int32_t>(0);
    bytes.Add<int32_t>(2).Add<uint32_t>(0x01020304).Add<uint32_t>(7);
    bytes.Add<int32_t>(3).AddRaw("\x11\x22\x33").Align();
    return bytes.Add(2.5f).Bytes();
}

// A vector stored with "x" and "y" only.
struct FlatVector
{
    float x = 1.0f;
    float y = 2.0f;
    static const char* GetTypeString() { return "Vector3f"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};
} // namespace

TEST(SharedRecordTransfer, StringsWordArraysAndAlignedByteArraysInBothByteOrders)
{
    SharedRecords records;
    const uint32_t words[2] = {0x01020304, 7};
    const uint8_t bytes[3] = {0x11, 0x22, 0x33};
    records.m_Words.assign(words, words + 2);
    records.m_Bytes.assign(bytes, bytes + 3);
    records.m_After = 2.5f;
    // The empty string is its count alone; the bytes keep their order and are padded inside their field.
    EXPECT_EQ(WriteToBytes(records), StoredImage(false));

    for (bool bigEndian : {false, true})
    {
        SharedRecords read;
        read.m_Text = "old";
        const ImageBytes image = StoredImage(bigEndian);
        if (bigEndian)
            ReadFromBytes<SwappedStreamReadTransfer>(read, image);
        else
            ReadFromBytes<StreamReadTransfer>(read, image);
        EXPECT_EQ(read.m_Text, "") << bigEndian;
        EXPECT_EQ(std::vector<uint32_t>(read.m_Words.begin(), read.m_Words.end()),
                  (std::vector<uint32_t>{0x01020304, 7}))
            << bigEndian;
        EXPECT_EQ(ImageBytes(read.m_Bytes.begin(), read.m_Bytes.end()), (ImageBytes{0x11, 0x22, 0x33}))
            << bigEndian;
        EXPECT_EQ(read.m_After, 2.5f) << bigEndian;
    }

    const std::vector<std::string> tree = DescribeValueTree(records);
    EXPECT_EQ(tree[1], "  m_Text string flags 0x8000 size -1 @0");
    EXPECT_EQ(tree[2], "    Array Array flags 0x4001 size -1");
    EXPECT_EQ(tree[9], "  m_Bytes vector flags 0x8000 size -1");
    EXPECT_EQ(tree[10], "    Array Array flags 0x4000 size -1");
    // The field after the bytes is not marked: the alignment belongs to the byte array.
    EXPECT_EQ(tree[13].rfind("  m_After float size 4 ", 0), 0u);
}

TEST(SharedRecordTransfer, AStoredVectorWithoutZLeavesZ)
{
    ValueHolder<FlatVector> stored{FlatVector{4.0f, 5.0f}};
    const StoredForm form = MakeStoredForm(stored);
    ValueHolder<Vector3f> read{Vector3f(0.0f, 0.0f, 9.0f)};
    ReadGuided(read, form.tree, form.bytes);
    EXPECT_EQ(read.m_Value, Vector3f(4.0f, 5.0f, 9.0f));
}
