/*
 * Checks the stored form of vertex data and what reading makes of older or malformed input. The
 * helpers spell out the expected bytes by hand, in either byte order, so the writer and the
 * readers are tested against a form they did not produce. A record holds a channel's stream,
 * offset, format and dimension; the streams themselves are not stored and are derived after
 * reading. The number of records, 8, 6 or 0, selects how they and the mask are understood, and
 * input that fits none of this is reported.
 */
#include "Runtime/meshes/vertex/VertexData.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/CommonStringPoolEnvironment.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Initialised before main, so the environment is registered before the tests run. The pointer
// exists to make that call happen; GoogleTest owns the object.
const ::testing::Environment* const g_VertexDataTransferEnvironment =
    ::testing::AddGlobalTestEnvironment(new CommonStringPoolEnvironment);

using Bytes = std::vector<uint8_t>;

// Bits 0, 2 and 3: position, colour and texture coordinate 0. The stream masks below split them
// into 0x05 for the first two and 0x08 for the last.
constexpr uint32_t kPositionColorUV = 0x0D;
constexpr StreamMasks kTransferTwoStreams = {0x05, 0x08, 0, 0};

// Two vertices: position and colour in stream 0 (16 bytes a vertex), texture coordinate 0 in stream 1 at 32.
const float kPositions[2][3] = {{1.0f, 2.0f, 3.0f}, {-4.0f, 0.5f, 8.0f}};
const uint8_t kColors[2][4] = {{10, 20, 30, 40}, {50, 60, 70, 80}};
const float kUVs[2][2] = {{0.25f, 0.75f}, {-1.0f, 2.0f}};

// Writes at fixed offsets that follow from the masks above: vertex 1 has its position at 16, its
// colour at 28 and its texture coordinate at 32 + 8 = 40. A change to the masks or formats needs
// these changed too.
void MakeTwoStreams(VertexData& data)
{
    data.Resize(2, kPositionColorUV, 0, kTransferTwoStreams, kDefaultChannelFormats);
    for (uint32_t vertex = 0; vertex < 2; ++vertex)
    {
        std::memcpy(data.GetData() + vertex * 16, kPositions[vertex], 12);
        std::memcpy(data.GetData() + vertex * 16 + 12, kColors[vertex], 4);
        std::memcpy(data.GetData() + 32 + vertex * 8, kUVs[vertex], 8);
    }
}

// The stored form of the two-stream data in the byte order, with the channel records given.
Bytes TwoStreamBytes(bool bigEndian, const std::vector<ChannelInfo>& records)
{
    StreamBytes bytes(bigEndian);
    // The order is mask, vertex count, record count, records, byte count and data. With 8 records
    // that is 12 + 32 + 4 + 48 = 96 bytes, so the final alignment adds nothing.
    bytes.Add<uint32_t>(kPositionColorUV).Add<uint32_t>(2).Add<int32_t>(static_cast<int32_t>(records.size()));
    for (const ChannelInfo& record : records)
        bytes.Add(record.stream).Add(record.offset).Add(record.format).Add(record.dimension);
    bytes.Add<int32_t>(48);
    for (uint32_t vertex = 0; vertex < 2; ++vertex)
    {
        for (float value : kPositions[vertex])
            bytes.Add(value);
        for (uint8_t value : kColors[vertex])
            bytes.Add(value);
    }
    for (uint32_t vertex = 0; vertex < 2; ++vertex)
        for (float value : kUVs[vertex])
            bytes.Add(value);
    return bytes.Align().Bytes();
}

const std::vector<ChannelInfo> kTwoStreamRecords = {{0, 0, 0, 3}, {}, {0, 12, 2, 4}, {1, 0, 0, 2}, {}, {},
                                                    {},           {}};

void ExpectTwoStreams(const VertexData& data)
{
    VertexData expected;
    MakeTwoStreams(expected);
    EXPECT_EQ(data.GetCurrentChannels(), kPositionColorUV);
    EXPECT_EQ(data.GetVertexCount(), 2u);
    EXPECT_EQ(data.GetChannels(), expected.GetChannels());
    EXPECT_EQ(data.GetStreams(), expected.GetStreams());
    // Asserted before the comparison below reads 48 bytes. A failing ASSERT leaves this helper,
    // but the calling test goes on.
    ASSERT_EQ(data.GetDataSize(), 48u);
    ASSERT_NE(data.GetData(), nullptr);
    EXPECT_EQ(Bytes(data.GetData(), data.GetData() + 48), Bytes(expected.GetData(), expected.GetData() + 48));
}

// The byte count is given apart from the vertex count so that tests can make them disagree. Each
// data byte holds its index, which shows whether it was kept in place.
Bytes OneStreamBytes(uint32_t mask, uint32_t vertexCount, const std::vector<ChannelInfo>& records,
                     int32_t dataSize, bool bigEndian = false)
{
    StreamBytes bytes(bigEndian);
    bytes.Add(mask).Add(vertexCount).Add<int32_t>(static_cast<int32_t>(records.size()));
    for (const ChannelInfo& record : records)
        bytes.Add(record.stream).Add(record.offset).Add(record.format).Add(record.dimension);
    bytes.Add(dataSize);
    for (int32_t index = 0; index < dataSize; ++index)
        bytes.Add(static_cast<uint8_t>(index));
    return bytes.Align().Bytes();
}
} // namespace

TEST(VertexDataTransfer, TwoStreamsAreWrittenAndReadByteForByte)
{
    VertexData data;
    MakeTwoStreams(data);
    const Bytes expected = TwoStreamBytes(false, kTwoStreamRecords);
    EXPECT_EQ(WriteToBytes(data), expected);

    VertexData read;
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(read, expected), expected.size());
    ExpectTwoStreams(read);

    VertexData swapped;
    const Bytes bigEndian = TwoStreamBytes(true, kTwoStreamRecords);
    EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(swapped, bigEndian), bigEndian.size());
    ExpectTwoStreams(swapped);
}

TEST(VertexDataTransfer, TheTypeTreeNamesTheStoredTypesAndGuidesAReadOfEveryKind)
{
    VertexData data;
    MakeTwoStreams(data);
    StoredForm form = MakeStoredForm(data);
    std::vector<std::string> nodes;
    for (size_t position = 0; position < form.tree.NodeCount(); ++position)
    {
        TypeTreeIterator node(&form.tree, position);
        nodes.push_back(std::string(2 * node.GetNode().m_Depth, ' ') + node.GetName() + " " + node.GetType());
    }
    EXPECT_EQ(nodes,
              (std::vector<std::string>{
                  "Base VertexData", "  m_CurrentChannels unsigned int", "  m_VertexCount unsigned int",
                  "  m_Channels vector", "    Array Array", "      size int", "      data ChannelInfo",
                  "        stream UInt8", "        offset UInt8", "        format UInt8",
                  "        dimension UInt8", "  m_DataSize TypelessData", "    size int", "    data UInt8"}));

    VertexData guided;
    ReadGuided(guided, form.tree, form.bytes);
    ExpectTwoStreams(guided);
}

TEST(VertexDataTransfer, StoredOffsetsAreRecomputedFromTheChannels)
{
    std::vector<ChannelInfo> records = kTwoStreamRecords;
    // These offsets contradict the layout, yet reading gives 0, 12 and 0 again, because they are
    // worked out anew from the streams, formats and dimensions.
    records[0].offset = 200;
    records[2].offset = 3;
    records[3].offset = 77;
    VertexData read;
    ReadFromBytes<StreamReadTransfer>(read, TwoStreamBytes(false, records));
    ExpectTwoStreams(read);
}

TEST(VertexDataTransfer, SixRecordsAreTheOlderSetWithTheTangentLast)
{
    // In the six-record set index 5 is the tangent, which moves to index 7, and the colour's
    // stored dimension of 1 becomes 4. The colour takes 4 bytes in all, so a vertex has 12 + 12 +
    // 4 + 8 + 16 = 52.
    const std::vector<ChannelInfo> records = {
        {0, 0, 0, 3}, {0, 12, 0, 3}, {0, 24, kChannelFormatColor, 1}, {0, 28, 0, 2}, {}, {0, 36, 0, 4}};
    VertexData read;
    ReadFromBytes<StreamReadTransfer>(read, OneStreamBytes(0x8F, 1, records, 52));
    EXPECT_EQ(read.GetChannel(kShaderChannelColor), (ChannelInfo{0, 24, kChannelFormatColor, 4}));
    EXPECT_EQ(read.GetChannel(kShaderChannelTangent), (ChannelInfo{0, 36, kChannelFormatFloat, 4}));
    EXPECT_EQ(read.GetChannel(kShaderChannelTexCoord2), ChannelInfo());
    EXPECT_EQ(read.GetCurrentChannels(), 0x8Fu);
    EXPECT_EQ(read.GetStream(0).stride, 52);
}

TEST(VertexDataTransfer, WithoutRecordsTheOldMaskGetsTheDefaultLayout)
{
    VertexData read;
    // 0x23 has bits 0, 1 and 5; bit 5 moves to bit 7, giving 0x01 + 0x02 + 0x80 = 0x83, and bit 8
    // is lost. The default layout takes 12 + 12 + 16 = 40 bytes a vertex, 80 for two.
    ReadFromBytes<StreamReadTransfer>(read, OneStreamBytes(0x23 | 0x100, 2, {}, 80));
    EXPECT_EQ(read.GetCurrentChannels(), 0x83u) << "bit 5 was the tangent; higher bits are dropped";
    EXPECT_EQ(read.GetChannel(kShaderChannelVertex), (ChannelInfo{0, 0, kChannelFormatFloat, 3}));
    EXPECT_EQ(read.GetChannel(kShaderChannelNormal), (ChannelInfo{0, 12, kChannelFormatFloat, 3}));
    EXPECT_EQ(read.GetChannel(kShaderChannelTangent), (ChannelInfo{0, 24, kChannelFormatFloat, 4}));
    EXPECT_EQ(read.GetStream(0).stride, 40);
    EXPECT_EQ(read.GetData()[79], 79) << "the stored bytes as they are";
}

TEST(VertexDataTransfer, AnUnknownRecordCountClearsTheMaskAndStillReadsTheBytes)
{
    const Bytes bytes = OneStreamBytes(0x01, 1, {{0, 0, 0, 3}, {}, {}}, 12);
    VertexData read;
    ReportCapture reports;
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(read, bytes), bytes.size());
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "Unknown shader channel count");
    EXPECT_EQ(read.GetCurrentChannels(), 0u);
    EXPECT_EQ(read.GetDataSize(), 12u);
}

TEST(VertexDataTransfer, RecordsBeyondTheDataModelOrTooFewBytesAreRefused)
{
    const std::vector<ChannelInfo> position = {{0, 0, 0, 3}, {}, {}, {}, {}, {}, {}, {}};
    struct Case
    {
        const char* what;
        ChannelInfo normal;
        int32_t dataSize;
    };
    // The 64 bytes are enough even for two vertices of 12 + 5 x 4 = 32 bytes, so in the first
    // three rows the record alone causes the refusal. In the last the record is good, but two
    // vertices of 12 + 12 bytes need 48, not 24.
    for (const Case& row :
         {Case{"dimension 5", {0, 0, 0, 5}, 64}, Case{"format 4", {0, 0, 4, 3}, 64},
          Case{"stream 4", {4, 0, 0, 3}, 64}, Case{"bytes for 1 of 2 vertices", {0, 0, 0, 3}, 24}})
    {
        SCOPED_TRACE(row.what);
        std::vector<ChannelInfo> records = position;
        records[kShaderChannelNormal] = row.normal;
        const Bytes bytes = OneStreamBytes(0x03, 2, records, row.dataSize);
        VertexData read;
        // Starts from filled data, so the checks below show that a refused read also drops what
        // was there before.
        MakeTwoStreams(read);
        ReportCapture reports;
        EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(read, bytes), bytes.size()) << "the bytes are consumed";
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text,
                  "Vertex data refused: its channel records or its byte count do not fit its layout");
        EXPECT_EQ(read.GetVertexCount(), 0u);
        EXPECT_EQ(read.GetCurrentChannels(), 0u);
        EXPECT_EQ(read.GetChannels(), ChannelLayout());
        EXPECT_EQ(read.GetData(), nullptr);
    }
}

TEST(VertexDataTransfer, MoreBytesThanTheLayoutAddressesAreKept)
{
    VertexData read;
    // Dimension 0 alone makes a record absent: a stream of 9 would be refused in a present one,
    // but here the fields are cleared.
    const ChannelInfo absentWithAnyFields = {9, 9, 9, 0};
    ReadFromBytes<StreamReadTransfer>(
        read, OneStreamBytes(0x01, 1, {{0, 0, 0, 3}, absentWithAnyFields, {}, {}, {}, {}, {}, {}}, 20));
    EXPECT_EQ(read.GetChannel(kShaderChannelNormal), ChannelInfo());
    // One position needs 12 bytes; the 8 beyond it are kept and counted in the data size.
    EXPECT_EQ(read.GetDataSize(), 20u);
    EXPECT_EQ(read.GetData()[19], 19);

    VertexData empty;
    EXPECT_EQ(WriteToBytes(empty), OneStreamBytes(0, 0, std::vector<ChannelInfo>(8), 0))
        << "no buffer: 0 bytes";
}

// The older six-record set gives a colour record its four components after reading: one stored absent with a
// stream beyond the four is present once settled, and is refused like any record beyond the data model.
TEST(VertexDataTransfer, AnOlderColourRecordMadePresentWithAStreamBeyondTheFourIsRefused)
{
    // The colour is stored with dimension 0 but settled to 4, so its stream 246 counts and the
    // check has to come after the settling. The 16 bytes would fit one vertex of 12 + 4, which
    // leaves the stream as the reason for the refusal.
    const std::vector<ChannelInfo> records = {{0, 0, 0, 3}, {}, {246, 0, kChannelFormatColor, 0}, {}, {}, {}};
    const Bytes little = OneStreamBytes(0x05, 1, records, 16);
    const Bytes big = OneStreamBytes(0x05, 1, records, 16, true);
    // An empty object is enough, since the type tree is what the guided read takes from it, and
    // that describes the types, not the values.
    VertexData shape;
    const StoredForm form = MakeStoredForm(shape);
    struct Read
    {
        const char* kind;
        std::function<size_t(VertexData&)> run;
        // The guided read skips by position alone: its reader stays before the 16 bytes.
        size_t consumed;
    };
    for (const Read& row :
         {Read{"plain", [&](VertexData& data) { return ReadFromBytes<StreamReadTransfer>(data, little); },
               little.size()},
          Read{"swapped",
               [&](VertexData& data) { return ReadFromBytes<SwappedStreamReadTransfer>(data, big); },
               big.size()},
          Read{"guided", [&](VertexData& data) { return ReadGuided(data, form.tree, little); },
               little.size() - 16}})
    {
        SCOPED_TRACE(row.kind);
        VertexData read;
        MakeTwoStreams(read);
        ReportCapture reports;
        EXPECT_EQ(row.run(read), row.consumed) << "the bytes are skipped";
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text,
                  "Vertex data refused: its channel records or its byte count do not fit its layout");
        EXPECT_EQ(read.GetCurrentChannels(), 0u);
        EXPECT_EQ(read.GetChannels(), ChannelLayout());
        EXPECT_EQ(read.GetData(), nullptr);
    }
}
