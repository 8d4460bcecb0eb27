/*
 * Checks the conversion of one vertex channel between formats and dimensions. Each test builds a
 * source and a destination that hold texture coordinate 0 alone, fills them with raw values, runs
 * CopyChannels through the Copy helper and compares the destination's values or bits. Put and Get
 * move tightly packed values, so the element type they are given has to match the channel's stored
 * format. Destinations are filled beforehand where a test must tell a written zero, or an
 * untouched channel, from fresh memory.
 */
#include "Runtime/meshes/vertex/CopyChannels.h"
#include "Runtime/meshes/vertex/VertexData.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// One channel (texture coordinate 0) of the format and dimension for the vertex count, in its own buffer.
void MakeChannel(VertexData& data, uint32_t vertexCount, uint8_t format, uint8_t dimension)
{
    ChannelFormats formats = kDefaultChannelFormats;
    formats[kShaderChannelTexCoord0] = {format, dimension};
    // The mask names a single channel, so its values lie next to each other and Put and Get can
    // treat the buffer as a plain array.
    data.Resize(vertexCount, ChannelBit(kShaderChannelTexCoord0), 0, kDefaultStreamMasks, formats);
}

template <typename T> void Put(VertexData& data, const std::vector<T>& values)
{
    // No size is checked here: the values must number at most vertex count times dimension, or the
    // copy runs past the channel.
    std::memcpy(data.GetChannelData(kShaderChannelTexCoord0), values.data(), values.size() * sizeof(T));
}

template <typename T> std::vector<T> Get(const VertexData& data, size_t count)
{
    std::vector<T> values(count);
    std::memcpy(values.data(), data.GetChannelData(kShaderChannelTexCoord0), count * sizeof(T));
    return values;
}

void Copy(const VertexData& source, VertexData& destination)
{
    // The source gives the vertex count, so the destination must have been made for at least as
    // many vertices.
    CopyChannels(source.GetVertexCount(), ChannelBit(kShaderChannelTexCoord0), source, destination);
}

uint32_t Bits(float value)
{
    // Copies the bits out, since -0.0f == 0.0f holds and a float comparison would miss a lost
    // sign.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}
} // namespace

TEST(CopyChannels, FloatsClampAndRoundIntoColoursAndBytes)
{
    const std::vector<float> values = {1.5f, -0.2f, 0.5f, 0.999f, -1.0f, 2.0f, -0.5f, -3.0f, NAN};
    VertexData source;
    MakeChannel(source, 9, kChannelFormatFloat, 1);
    Put(source, values);

    VertexData colors;
    MakeChannel(colors, 9, kChannelFormatColor, 1);
    Copy(source, colors);
    // Colours clamp to 0..1, then scale by 255 and round: 0.5 x 255 + 0.5 = 128, and 0.999 gives
    // 255.245, stored as 255. NaN becomes 0.
    EXPECT_EQ(Get<uint8_t>(colors, 9), (std::vector<uint8_t>{255, 0, 128, 255, 0, 255, 0, 0, 0}));

    VertexData bytes;
    MakeChannel(bytes, 9, kChannelFormatByte, 1);
    Copy(source, bytes);
    // NaN ends at the lower bound here too, which is -127 and not -128. At -0.5 the sum is -63.5 +
    // 0.5 = -63 exactly.
    EXPECT_EQ(Get<int8_t>(bytes, 9), (std::vector<int8_t>{127, -25, 64, 127, -127, 127, -63, -127, -127}))
        << "rounded down: -0.2 x 127 + 0.5 = -24.9 gives -25; below -1 counts as -1";
}

TEST(CopyChannels, HalvesColoursAndBytesBecomeFloats)
{
    VertexData halves;
    MakeChannel(halves, 6, kChannelFormatFloat16, 1);
    // The type is spelled out because it cannot be deduced from a braced list.
    Put<uint16_t>(halves, {0x3C00, 0x8000, 0x0001, 0x7C00, 0xFC00, 0x7E00});
    VertexData floats;
    MakeChannel(floats, 6, kChannelFormatFloat, 1);
    Copy(halves, floats);
    // Checked one by one: a NaN equals nothing, itself included, so comparing whole vectors would
    // fail.
    const std::vector<float> converted = Get<float>(floats, 6);
    EXPECT_EQ(converted[0], 1.0f);
    EXPECT_EQ(Bits(converted[1]), 0x80000000u) << "-0.0";
    EXPECT_EQ(converted[2], std::ldexp(1.0f, -24)) << "the smallest subnormal half";
    EXPECT_EQ(converted[3], INFINITY);
    EXPECT_EQ(converted[4], -INFINITY);
    EXPECT_TRUE(std::isnan(converted[5]));

    VertexData colors;
    MakeChannel(colors, 2, kChannelFormatColor, 2);
    Put<uint8_t>(colors, {255, 51, 0, 128});
    VertexData wide;
    MakeChannel(wide, 2, kChannelFormatFloat, 3);
    // The 9s make the third component's zero provable: it must be written by the copy.
    Put<float>(wide, std::vector<float>(6, 9.0f));
    Copy(colors, wide);
    EXPECT_EQ(Get<float>(wide, 6), (std::vector<float>{1.0f, 0.2f, 0.0f, 0.0f, 128.0f / 255.0f, 0.0f}))
        << "components the source lacks become zero";

    VertexData bytes;
    MakeChannel(bytes, 2, kChannelFormatByte, 1);
    Put<int8_t>(bytes, {127, -127});
    VertexData fromBytes;
    MakeChannel(fromBytes, 2, kChannelFormatFloat, 1);
    Copy(bytes, fromBytes);
    // The factor is 1/127 rounded, so the expected values repeat the multiplication instead of
    // assuming exactly 1 and -1.
    EXPECT_EQ(Get<float>(fromBytes, 2), (std::vector<float>{127 * 0.007874016f, -127 * 0.007874016f}));
}

TEST(CopyChannels, TheSameFormatCopiesTheCommonBytesAndZeroesTheRest)
{
    struct Case
    {
        uint8_t sourceDimension, destinationDimension;
    };
    // Equal, growing and shrinking dimensions. With 2 -> 4 the values 1 2 3 4 become 1 2 0 0 3 4 0
    // 0; with 4 -> 1 the values 1 to 8 leave 1 and 5.
    for (const Case& row : {Case{3, 3}, Case{2, 4}, Case{4, 1}, Case{1, 1}})
    {
        SCOPED_TRACE(testing::Message()
                     << int(row.sourceDimension) << " -> " << int(row.destinationDimension));
        VertexData source;
        MakeChannel(source, 2, kChannelFormatFloat, row.sourceDimension);
        std::vector<float> values(2u * row.sourceDimension);
        // Counting from 1 keeps each source value distinct from the zero fill and from the -1
        // already in the destination.
        for (size_t index = 0; index < values.size(); ++index)
            values[index] = static_cast<float>(index + 1);
        Put(source, values);
        VertexData destination;
        MakeChannel(destination, 2, kChannelFormatFloat, row.destinationDimension);
        Put(destination, std::vector<float>(2u * row.destinationDimension, -1.0f));
        Copy(source, destination);
        const std::vector<float> copied = Get<float>(destination, 2u * row.destinationDimension);
        for (uint32_t vertex = 0; vertex < 2; ++vertex)
            for (uint32_t component = 0; component < row.destinationDimension; ++component)
                EXPECT_EQ(copied[vertex * row.destinationDimension + component],
                          component < row.sourceDimension ? values[vertex * row.sourceDimension + component]
                                                          : 0.0f);
    }
}

TEST(CopyChannels, AnUnsupportedPairIsReportedAndLeavesTheChannel)
{
    VertexData colors;
    MakeChannel(colors, 2, kChannelFormatColor, 4);
    VertexData halves;
    MakeChannel(halves, 2, kChannelFormatFloat16, 2);
    // Arbitrary bit patterns, compared as integers afterwards, so a partial write would show.
    Put<uint16_t>(halves, {1, 2, 3, 4});
    ReportCapture reports;
    Copy(colors, halves);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "Unsupported conversion of vertex formats");
    EXPECT_EQ(Get<uint16_t>(halves, 4), (std::vector<uint16_t>{1, 2, 3, 4}));
}
