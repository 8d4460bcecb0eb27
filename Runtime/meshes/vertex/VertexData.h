#pragma once
#include "Runtime/meshes/vertex/ShaderChannels.h"

#include <array>
#include <cstdint>

class ReferenceRemapTransfer;

// One of the four streams of a vertex buffer: its channels, where its first vertex starts in the buffer and
// the bytes of one of its vertices.
struct StreamInfo
{
    uint32_t channelMask = 0;
    uint32_t offset = 0;
    uint8_t stride = 0;
    bool operator==(const StreamInfo&) const = default;
};

using StreamLayout = std::array<StreamInfo, 4>;

// The data buffer of vertex data: the size plus 16 bytes, aligned to 32 bytes, zeroed, under the vertex data
// label.
uint8_t* AllocateVertexDataBuffer(uint32_t size);
void FreeVertexDataBuffer(uint8_t* data);

// A mesh's vertices: up to eight channels laid out in up to four streams of one buffer. Every channel outside
// the current mask is all zero; inside a stream the present channels follow each other in channel order;
// the first non-empty stream starts at 0 and every non-empty stream at a multiple of 16.
class VertexData
{
public:
    VertexData() = default;
    // A copy of the source's vertices with the channels of the mask the source has, in the source's streams
    // and formats.
    VertexData(const VertexData& source, uint32_t channelMask);
    ~VertexData();
    VertexData(const VertexData&) = delete;
    VertexData& operator=(const VertexData&) = delete;

    // Lays the channels out again for the vertex count: the channels wanted are those added and those of
    // the current mask not removed; an added channel takes its format from the formats, a kept one keeps its
    // own. The buffer is not touched. Answers the bytes the layout addresses (the data size before it is
    // kept in 32 bits).
    uint64_t CreateStreams(uint32_t vertexCount, uint32_t addChannels, uint32_t removeChannels,
                           const StreamMasks& streamMasks, const ChannelFormats& formats);
    // The same, moving the vertices into the new layout: the buffer is reallocated in place when the
    // layout is unchanged (new bytes zero), else the common channels of the common vertices are copied into
    // a new buffer. A vertex count of 0 frees the buffer.
    void Resize(uint32_t vertexCount, uint32_t addChannels, uint32_t removeChannels,
                const StreamMasks& streamMasks, const ChannelFormats& formats);

    void Swap(VertexData& other);
    // Frees the buffer (a view's array is not freed) and forgets it; the layout stays.
    void Deallocate();
    // Sets the channels of the mask in the vertices of the range to zero, the colour to opaque white in its
    // format (1.0 in each component).
    void FillDefaultValues(uint32_t firstVertex, uint32_t vertexCount, uint32_t channelMask);
    // Makes this a view of an array holding one channel tightly packed, in stream 0; the view does not own
    // the array.
    void InitFromChannelArray(void* data, uint32_t vertexCount, int32_t channel, uint8_t format,
                              uint8_t dimension);
    // Byte-swaps the components of the float and half channels of every vertex.
    void SwapEndianness();

    ChannelFormats GetChannelFormats() const;
    StreamMasks GetStreamMasks() const;

    const ChannelLayout& GetChannels() const { return m_Channels; }
    const ChannelInfo& GetChannel(int32_t channel) const { return m_Channels[static_cast<size_t>(channel)]; }
    const StreamLayout& GetStreams() const { return m_Streams; }
    const StreamInfo& GetStream(int32_t stream) const { return m_Streams[static_cast<size_t>(stream)]; }
    bool HasChannel(int32_t channel) const { return GetChannel(channel).dimension != 0; }
    uint64_t GetVertexSize() const { return m_VertexSize; }
    uint8_t* GetData() { return m_Data; }
    const uint8_t* GetData() const { return m_Data; }
    uint32_t GetCurrentChannels() const { return m_CurrentChannels; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetDataSize() const { return m_DataSize; }
    // The channel's bytes in the first vertex, null without a buffer.
    uint8_t* GetChannelData(int32_t channel);
    const uint8_t* GetChannelData(int32_t channel) const;
    uint32_t GetChannelStride(int32_t channel) const { return GetStream(GetChannel(channel).stream).stride; }

    // The stored form: channel mask, vertex count, the channel records and the bytes of the buffer.
    static const char* GetTypeString() { return "VertexData"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer);
    // Vertex data holds no references.
    void Transfer(ReferenceRemapTransfer&) {}

private:
    // Settles the channel records read in any of the stored counts and lays the streams out from them;
    // false when the records are refused.
    bool SettleReadChannels(const ChannelInfo* records, size_t count);
    // Reads the stored bytes into a new buffer; a byte count below what the layout addresses is refused.
    template <typename TransferFunction> void ReadData(TransferFunction& transfer, uint64_t addressed);
    void Clear();

    ChannelLayout m_Channels = {};
    StreamLayout m_Streams = {};
    uint64_t m_VertexSize = 0;
    uint8_t* m_Data = nullptr;
    uint32_t m_CurrentChannels = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_DataSize = 0;
    // False for a view of an array made by InitFromChannelArray.
    bool m_OwnsData = true;
};
