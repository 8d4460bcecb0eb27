/*
 * Pins down how vertex data is laid out in memory and what survives a change of layout. Channels
 * are bits of a mask; each stream interleaves its channels, and the streams follow one another in
 * one buffer. CreateStreams computes that layout alone, while Resize also allocates the buffer and
 * carries over the kept channels, so the tests that look at vertex bytes mostly start from Resize.
 * Expected sizes come from the default formats: 12 bytes for a position or normal, 4 for a colour,
 * 8 for a texture coordinate.
 */
#include "Runtime/meshes/vertex/ChannelLayouts.h"
#include "Runtime/meshes/vertex/VertexData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
constexpr uint32_t kLayoutPosition = ChannelBit(kShaderChannelVertex);
constexpr uint32_t kLayoutNormal = ChannelBit(kShaderChannelNormal);
constexpr uint32_t kLayoutColor = ChannelBit(kShaderChannelColor);
constexpr uint32_t kLayoutUV0 = ChannelBit(kShaderChannelTexCoord0);

// Position and colour in stream 0, texture coordinate 0 in stream 1.
constexpr StreamMasks kTwoStreams = {kLayoutPosition | kLayoutColor, kLayoutUV0, 0, 0};

// Gives each byte its own value, as the buffers here hold fewer than 256 bytes, so a misplaced
// copy shows up. Starting at 1 keeps 0 free to mark zeroed bytes. The slack behind the data is not
// written.
void Fill(VertexData& data, uint8_t first)
{
    for (uint32_t index = 0; index < data.GetDataSize(); ++index)
        data.GetData()[index] = static_cast<uint8_t>(first + index);
}

// Collects one channel vertex by vertex through its own start and stride, so channels can be
// compared between buffers whose layouts differ.
std::vector<uint8_t> ChannelBytes(const VertexData& data, int32_t channel)
{
    std::vector<uint8_t> bytes;
    const uint32_t size = GetChannelSize(data.GetChannel(channel));
    for (uint32_t vertex = 0; vertex < data.GetVertexCount(); ++vertex)
    {
        const uint8_t* start = data.GetChannelData(channel) + vertex * data.GetChannelStride(channel);
        bytes.insert(bytes.end(), start, start + size);
    }
    return bytes;
}

bool IsZero(const uint8_t* bytes, size_t count)
{
    for (size_t index = 0; index < count; ++index)
        if (bytes[index] != 0)
            return false;
    return true;
}
} // namespace

TEST(VertexDataLayout, ChannelsFollowEachOtherInTheirStreamsWhichStartAtMultiplesOf16)
{
    VertexData data;
    data.CreateStreams(3, kLayoutPosition | kLayoutColor | kLayoutUV0, 0, kTwoStreams,
                       kDefaultChannelFormats);
    EXPECT_EQ(data.GetCurrentChannels(), kLayoutPosition | kLayoutColor | kLayoutUV0);
    // Position and colour make 12 + 4 = 16 bytes a vertex, so stream 0 fills 3 x 16 = 48, already
    // a multiple of 16, and stream 1 starts there. Its 3 x 8 bytes end the data at 72.
    EXPECT_EQ(data.GetStream(0), (StreamInfo{kLayoutPosition | kLayoutColor, 0, 16}));
    EXPECT_EQ(data.GetStream(1), (StreamInfo{kLayoutUV0, 48, 8}));
    EXPECT_EQ(data.GetStream(2), StreamInfo());
    EXPECT_EQ(data.GetChannel(kShaderChannelVertex), (ChannelInfo{0, 0, kChannelFormatFloat, 3}));
    EXPECT_EQ(data.GetChannel(kShaderChannelColor), (ChannelInfo{0, 12, kChannelFormatColor, 4}));
    EXPECT_EQ(data.GetChannel(kShaderChannelTexCoord0), (ChannelInfo{1, 0, kChannelFormatFloat, 2}));
    EXPECT_EQ(data.GetChannel(kShaderChannelNormal), ChannelInfo());
    EXPECT_EQ(data.GetVertexSize(), 24u);
    EXPECT_EQ(data.GetDataSize(), 72u);
    EXPECT_EQ(data.GetData(), nullptr) << "laying out touches no buffer";

    // 5 vertices: stream 1 after 80 bytes; then kept channels keep their formats while added ones take
    // theirs.
    ChannelFormats formats = kDefaultChannelFormats;
    // Position is already present, so this format must be ignored: it stays three floats, while
    // the normal, being added, takes its four bytes.
    formats[kShaderChannelVertex] = {kChannelFormatFloat16, 4};
    formats[kShaderChannelNormal] = {kChannelFormatByte, 4};
    // The first mask is added and the second removed; the texture coordinate, named in neither,
    // stays. Stream 0 is 12 + 4 = 16 bytes a vertex again, so stream 1 starts at 5 x 16 = 80 and
    // the data ends at 80 + 5 x 8 = 120.
    data.CreateStreams(5, kLayoutNormal, kLayoutColor, {kAllShaderChannels & ~kLayoutUV0, kLayoutUV0, 0, 0},
                       formats);
    EXPECT_EQ(data.GetCurrentChannels(), kLayoutPosition | kLayoutNormal | kLayoutUV0);
    EXPECT_EQ(data.GetChannel(kShaderChannelVertex), (ChannelInfo{0, 0, kChannelFormatFloat, 3}));
    EXPECT_EQ(data.GetChannel(kShaderChannelNormal), (ChannelInfo{0, 12, kChannelFormatByte, 4}));
    EXPECT_EQ(data.GetChannel(kShaderChannelColor), ChannelInfo()) << "a removed channel is all zero";
    EXPECT_EQ(data.GetStream(0).stride, 16);
    EXPECT_EQ(data.GetStream(1).offset, 80u);
    EXPECT_EQ(data.GetDataSize(), 120u);
}

TEST(VertexDataLayout, AStreamAfterAnOddSizedOneStartsAtTheNextMultipleOf16)
{
    VertexData data;
    // Stream 1 is left empty and the gap is kept: the texture coordinate stays in stream 2 rather
    // than moving down.
    data.CreateStreams(3, kLayoutPosition | kLayoutUV0, 0, {kLayoutPosition, 0, kLayoutUV0, 0},
                       kDefaultChannelFormats);
    EXPECT_EQ(data.GetStream(2).offset, 48u) << "3 x 12 = 36 rounds up to 48";
    EXPECT_EQ(data.GetChannel(kShaderChannelTexCoord0).stream, 2);
    EXPECT_EQ(data.GetDataSize(), 72u) << "without the 16 bytes of slack";
}

TEST(VertexDataLayout, AllocatedBuffersAreAlignedZeroedAndCarrySlack)
{
    uint8_t* buffer = AllocateVertexDataBuffer(40);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer) % 32, 0u);
    // The 40 bytes asked for plus 16 of slack make the 56 that may be read.
    EXPECT_TRUE(IsZero(buffer, 56));
    FreeVertexDataBuffer(buffer);
}

TEST(VertexDataLayout, GrowingAnUnchangedLayoutKeepsTheVerticesAndZeroesTheNewOnes)
{
    VertexData data;
    data.Resize(4, kLayoutPosition | kLayoutColor, 0, kDefaultStreamMasks, kDefaultChannelFormats);
    ASSERT_EQ(data.GetDataSize(), 64u);
    Fill(data, 1);
    std::vector<uint8_t> before(data.GetData(), data.GetData() + 64);

    // Masks of 0 add and remove nothing, so the layout stays and the first 4 x 16 bytes must come
    // through unchanged.
    data.Resize(6, 0, 0, kDefaultStreamMasks, kDefaultChannelFormats);
    EXPECT_EQ(data.GetDataSize(), 96u);
    EXPECT_EQ(std::vector<uint8_t>(data.GetData(), data.GetData() + 64), before);
    EXPECT_TRUE(IsZero(data.GetData() + 64, 32 + 16)) << "two new vertices and the slack";
    EXPECT_EQ(reinterpret_cast<uintptr_t>(data.GetData()) % 32, 0u);

    data.Resize(0, 0, 0, kDefaultStreamMasks, kDefaultChannelFormats);
    EXPECT_EQ(data.GetData(), nullptr);
    EXPECT_EQ(data.GetVertexCount(), 0u);
}

TEST(VertexDataLayout, AddingAChannelRebuildsTheBufferAndCopiesTheKeptChannels)
{
    VertexData data;
    data.Resize(4, kLayoutPosition | kLayoutColor, 0, kDefaultStreamMasks, kDefaultChannelFormats);
    Fill(data, 1);
    const std::vector<uint8_t> positions = ChannelBytes(data, kShaderChannelVertex);
    const std::vector<uint8_t> colors = ChannelBytes(data, kShaderChannelColor);

    // The normal goes between position and colour, so the stride grows from 16 to 12 + 12 + 4 = 28
    // and the colour moves from 12 to 24. Keeping the old block as it was would misplace the
    // channels. The fourth vertex is dropped by the smaller count.
    data.Resize(3, kLayoutNormal, 0, kDefaultStreamMasks, kDefaultChannelFormats);
    EXPECT_EQ(data.GetStream(0).stride, 28);
    EXPECT_EQ(data.GetChannel(kShaderChannelColor).offset, 24);
    EXPECT_EQ(ChannelBytes(data, kShaderChannelVertex),
              std::vector<uint8_t>(positions.begin(), positions.begin() + 36));
    EXPECT_EQ(ChannelBytes(data, kShaderChannelColor),
              std::vector<uint8_t>(colors.begin(), colors.begin() + 12));
    EXPECT_EQ(ChannelBytes(data, kShaderChannelNormal), std::vector<uint8_t>(36, 0))
        << "a new channel reads zero";
}

TEST(VertexDataLayout, ACopyTakesTheMaskedChannelsWhateverTheBufferSizes)
{
    // Two vertices: stream 0 of 16 bytes a vertex, then the texture coordinates at 32; without the colour,
    // stream 0 has 12 bytes a vertex and the texture coordinates still start at 32, so both buffers have 48
    // bytes but place the second position differently.
    VertexData source;
    source.Resize(2, kLayoutPosition | kLayoutColor | kLayoutUV0, 0, kTwoStreams, kDefaultChannelFormats);
    Fill(source, 1);

    VertexData same(source, kAllShaderChannels);
    EXPECT_EQ(std::vector<uint8_t>(same.GetData(), same.GetData() + 48),
              std::vector<uint8_t>(source.GetData(), source.GetData() + 48));

    VertexData withoutColor(source, kLayoutPosition | kLayoutUV0);
    // The equal size is the point of this case: with 48 bytes on both sides, the size cannot tell
    // whether a block copy is right; the layout has to be compared.
    ASSERT_EQ(withoutColor.GetDataSize(), source.GetDataSize());
    EXPECT_EQ(withoutColor.GetCurrentChannels(), kLayoutPosition | kLayoutUV0);
    EXPECT_EQ(ChannelBytes(withoutColor, kShaderChannelVertex), ChannelBytes(source, kShaderChannelVertex));
    EXPECT_EQ(ChannelBytes(withoutColor, kShaderChannelTexCoord0),
              ChannelBytes(source, kShaderChannelTexCoord0));
}

TEST(VertexDataLayout, SwapExchangesEverythingAndDeallocateKeepsTheLayout)
{
    VertexData first;
    first.Resize(2, kLayoutPosition, 0, kDefaultStreamMasks, kDefaultChannelFormats);
    VertexData second;
    second.Resize(5, kLayoutColor | kLayoutUV0, 0, kTwoStreams, kDefaultChannelFormats);
    // Comparing the pointer after the swap shows that the buffer itself changes hands and its
    // bytes are not copied to a new one.
    const uint8_t* secondBuffer = second.GetData();

    first.Swap(second);
    EXPECT_EQ(first.GetVertexCount(), 5u);
    EXPECT_EQ(first.GetData(), secondBuffer);
    EXPECT_EQ(first.GetCurrentChannels(), kLayoutColor | kLayoutUV0);
    EXPECT_EQ(second.GetVertexCount(), 2u);
    EXPECT_EQ(second.GetCurrentChannels(), kLayoutPosition);

    // Afterwards the vertex count is 5 while the data pointer is null, so a count above 0 does not
    // prove that there is a buffer.
    first.Deallocate();
    EXPECT_EQ(first.GetData(), nullptr);
    EXPECT_EQ(first.GetVertexCount(), 5u);
    EXPECT_EQ(first.GetStream(1).channelMask, kLayoutUV0);
}

TEST(VertexDataLayout, DefaultValuesAreOpaqueWhiteColourAndZeroElsewhere)
{
    VertexData data;
    data.Resize(4, kLayoutPosition | kLayoutColor, 0, kDefaultStreamMasks, kDefaultChannelFormats);
    Fill(data, 1);
    // The range runs past the 4 vertices, so vertices 2 and 3 change: colour bytes from 2 x 4 = 8
    // on and position bytes from 2 x 12 = 24 on. An overrun of the colour would show as 0xFF in
    // the slack.
    data.FillDefaultValues(2, 5, kLayoutPosition | kLayoutColor);
    const std::vector<uint8_t> colors = ChannelBytes(data, kShaderChannelColor);
    EXPECT_EQ(std::vector<uint8_t>(colors.begin() + 8, colors.end()), std::vector<uint8_t>(8, 0xFF));
    EXPECT_NE(colors[0], 0xFF) << "vertices before the range are untouched";
    const std::vector<uint8_t> positions = ChannelBytes(data, kShaderChannelVertex);
    EXPECT_EQ(std::vector<uint8_t>(positions.begin() + 24, positions.end()), std::vector<uint8_t>(24, 0));
    EXPECT_TRUE(IsZero(data.GetData() + data.GetDataSize(), 16)) << "the range stops at the vertex count";

    // A float colour is 1.0 in each component, not all bits set (which would read as NaN).
    ChannelFormats formats = kDefaultChannelFormats;
    formats[kShaderChannelColor] = {kChannelFormatFloat, 4};
    VertexData floats;
    floats.Resize(2, kLayoutColor, 0, kDefaultStreamMasks, formats);
    floats.FillDefaultValues(0, 2, kLayoutColor);
    const auto* white = reinterpret_cast<const float*>(floats.GetChannelData(kShaderChannelColor));
    EXPECT_EQ(std::vector<float>(white, white + 8), std::vector<float>(8, 1.0f));
}

TEST(VertexDataLayout, AChannelArrayViewDescribesTheArrayWithoutOwningIt)
{
    float uvs[3][2] = {{1, 2}, {3, 4}, {5, 6}};
    {
        // The inner scope ends the view before the array is read again, so its destructor has run
        // by then.
        VertexData view;
        view.InitFromChannelArray(uvs, 3, kShaderChannelTexCoord1, kChannelFormatFloat, 2);
        EXPECT_EQ(view.GetCurrentChannels(), ChannelBit(kShaderChannelTexCoord1));
        EXPECT_EQ(view.GetStream(0), (StreamInfo{ChannelBit(kShaderChannelTexCoord1), 0, 8}));
        EXPECT_EQ(view.GetVertexSize(), 8u);
        EXPECT_EQ(view.GetDataSize(), 24u);
        EXPECT_EQ(view.GetChannelData(kShaderChannelTexCoord1), reinterpret_cast<uint8_t*>(uvs));
    }
    EXPECT_EQ(uvs[2][1], 6.0f) << "the view's end leaves the array alone";
}

TEST(VertexDataLayout, SwappingEndiannessTurnsFloatAndHalfComponentsOnly)
{
    ChannelFormats formats = kDefaultChannelFormats;
    formats[kShaderChannelTexCoord0] = {kChannelFormatFloat16, 2};
    VertexData data;
    data.Resize(2, kLayoutPosition | kLayoutColor | kLayoutUV0, 0, kDefaultStreamMasks, formats);
    ASSERT_EQ(data.GetStream(0).stride, 20);
    // Starting at 0 makes each byte equal its offset, so the expected bytes read as a permutation:
    // floats reversed in fours, the colour at 12 to 15 unchanged, halves swapped in pairs.
    Fill(data, 0);
    data.SwapEndianness();
    const uint8_t expectedFirstVertex[20] = {3, 2, 1,  0,  7,  6,  5,  4,  11, 10,
                                             9, 8, 12, 13, 14, 15, 17, 16, 19, 18};
    EXPECT_EQ(std::vector<uint8_t>(data.GetData(), data.GetData() + 20),
              std::vector<uint8_t>(expectedFirstVertex, expectedFirstVertex + 20));
    EXPECT_EQ(data.GetData()[20], 23) << "the second vertex too";
}

TEST(VertexDataLayout, FormatsAndStreamMasksReadBackAsLaidOut)
{
    VertexData data;
    data.CreateStreams(2, kLayoutPosition | kLayoutColor | kLayoutUV0, 0, kTwoStreams,
                       kDefaultChannelFormats);
    EXPECT_EQ(data.GetStreamMasks(), (StreamMasks{kLayoutPosition | kLayoutColor, kLayoutUV0, 0, 0}));
    const ChannelFormats formats = data.GetChannelFormats();
    EXPECT_EQ(formats[kShaderChannelColor], (ChannelFormat{kChannelFormatColor, 4}));
    EXPECT_EQ(formats[kShaderChannelNormal].dimension, 0);
}

TEST(ChannelLayoutHelpers, InterleavedMergedAndOffsetsFollowChannelOrder)
{
    ChannelLayout layout = {};
    // Stale values in a channel outside the mask: a build with channels clears them, while a build
    // with an empty mask returns 0 and leaves the layout as it was.
    layout[kShaderChannelTangent] = {1, 2, 3, 4};
    ChannelFormats skybox = kDefaultChannelFormats;
    skybox[kShaderChannelTexCoord0].dimension = 3;
    EXPECT_EQ(BuildInterleavedChannelLayout(kLayoutPosition | kLayoutColor | kLayoutUV0, skybox, layout),
              28u);
    EXPECT_EQ(layout[kShaderChannelColor], (ChannelInfo{0, 12, kChannelFormatColor, 4}));
    EXPECT_EQ(layout[kShaderChannelTexCoord0], (ChannelInfo{0, 16, kChannelFormatFloat, 3}));
    EXPECT_EQ(layout[kShaderChannelTangent], ChannelInfo());

    ChannelLayout untouched = layout;
    EXPECT_EQ(BuildInterleavedChannelLayout(0, skybox, untouched), 0u);
    EXPECT_EQ(untouched, layout);

    ChannelFormats halfNormals = kDefaultChannelFormats;
    halfNormals[kShaderChannelNormal] = {kChannelFormatFloat16, 4};
    // Also offers halves for the position, which the first mask already holds, so the first
    // formats win: 12 bytes of position and 4 x 2 of normal give 20.
    halfNormals[kShaderChannelVertex] = {kChannelFormatFloat16, 4};
    EXPECT_EQ(BuildMergedChannelLayout(kLayoutPosition, kDefaultChannelFormats,
                                       kLayoutPosition | kLayoutNormal, halfNormals, layout),
              20u);
    EXPECT_EQ(layout[kShaderChannelVertex], (ChannelInfo{0, 0, kChannelFormatFloat, 3}));
    EXPECT_EQ(layout[kShaderChannelNormal], (ChannelInfo{0, 12, kChannelFormatFloat16, 4}));

    // 99 marks the entries that are not written, such as the normal's, which is outside the mask.
    uint8_t offsets[kShaderChannelCount] = {99, 99, 99, 99, 99, 99, 99, 99};
    EXPECT_EQ(
        CalculateChannelOffsets(kLayoutPosition | kLayoutColor | kLayoutUV0, kDefaultChannelFormats, offsets),
        24u);
    EXPECT_EQ(offsets[kShaderChannelColor], 12);
    EXPECT_EQ(offsets[kShaderChannelTexCoord0], 16);
    EXPECT_EQ(offsets[kShaderChannelNormal], 99);
    // The offsets may be null when just the size is wanted. All channels together take 12 + 12 + 4
    // + 4 x 8 + 16 = 76.
    EXPECT_EQ(CalculateChannelOffsets(kAllShaderChannels, kDefaultChannelFormats, nullptr), 76u);
}
