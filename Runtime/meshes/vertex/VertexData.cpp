/*
 * Lays out and owns one buffer of mesh vertices, split into up to four interleaved streams.
 * CreateStreams computes the layout alone; the copying constructor and Resize call it first and
 * only then allocate and move vertices, so in between the records describe a buffer that does not
 * exist yet. The other methods reach a channel at buffer plus stream offset plus channel offset
 * and step by the stream's stride. The ownership flag goes with the buffer pointer, since a view
 * must not free its array.
 */
#include "Runtime/meshes/vertex/VertexData.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/meshes/vertex/CopyChannels.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
constexpr uint32_t kBufferSlack = 16;
constexpr size_t kBufferAlignment = 32;
constexpr uint32_t kStreamAlignment = 16;

// Writes 1.0 as one component of the format: colour bytes 0xFF, signed bytes 127.
void WriteOne(uint8_t format, uint8_t* component)
{
    switch (format)
    {
    case kChannelFormatFloat:
    {
        const float one = 1.0f;
        std::memcpy(component, &one, sizeof(one));
        break;
    }
    case kChannelFormatFloat16:
    {
        const uint16_t one = 0x3C00;
        std::memcpy(component, &one, sizeof(one));
        break;
    }
    case kChannelFormatColor:
        *component = 0xFF;
        break;
    default:
        *component = 0x7F;
        break;
    }
}

// Reverses each component on its own, so their order stays: a float 3 has bytes 0-3, 4-7 and 8-11
// reversed separately.
template <size_t Bytes> void SwapComponents(uint8_t* component, uint32_t count)
{
    for (uint32_t index = 0; index < count; ++index, component += Bytes)
        std::reverse(component, component + Bytes);
}
} // namespace

uint8_t* AllocateVertexDataBuffer(uint32_t size)
{
    // Widened before the addition so that, with a 64-bit size_t, a size near the 32-bit limit does
    // not wrap. A size of 0 still asks for 16 bytes.
    const size_t bytes = static_cast<size_t>(size) + kBufferSlack;
    auto* data = static_cast<uint8_t*>(OXLEN_MALLOC_ALIGNED(kMemVertexData, bytes, kBufferAlignment));
    std::memset(data, 0, bytes);
    return data;
}

void FreeVertexDataBuffer(uint8_t* data)
{
    if (data != nullptr)
        OXLEN_FREE(kMemVertexData, data);
}

VertexData::VertexData(const VertexData& source, uint32_t channelMask)
{
    // This object starts without channels, so a channel the source lacks drops out because no
    // source stream names it. Stream numbers stay but offsets close up: if only stream 1's
    // channels are kept, stream 1 starts at 0.
    CreateStreams(source.m_VertexCount, channelMask, 0, source.GetStreamMasks(), source.GetChannelFormats());
    m_Data = AllocateVertexDataBuffer(m_DataSize);
    if (source.m_Data == nullptr)
        return;
    // The whole buffer is copied only when the layout is the source's: two layouts of one size may still
    // place their streams differently.
    if (m_Channels == source.m_Channels && m_Streams == source.m_Streams)
        std::memcpy(m_Data, source.m_Data, m_DataSize);
    else
        CopyChannels(m_VertexCount, m_CurrentChannels, source, *this);
}

VertexData::~VertexData()
{
    Deallocate();
}

uint64_t VertexData::CreateStreams(uint32_t vertexCount, uint32_t addChannels, uint32_t removeChannels,
                                   const StreamMasks& streamMasks, const ChannelFormats& formats)
{
    const uint32_t oldChannels = m_CurrentChannels;
    // Rebuilt below from the streams, so a wanted channel that no stream mask names ends up
    // absent.
    m_CurrentChannels = 0;
    m_VertexCount = vertexCount;
    m_VertexSize = 0;
    const uint32_t wanted = addChannels | (oldChannels & ~removeChannels);
    uint64_t offset = 0;
    for (size_t stream = 0; stream < m_Streams.size(); ++stream)
    {
        StreamInfo& info = m_Streams[stream];
        info = StreamInfo();
        info.channelMask = streamMasks[stream] & wanted;
        if (info.channelMask == 0)
            continue;
        m_CurrentChannels |= info.channelMask;
        uint32_t stride = 0;
        for (int32_t channel = 0; channel < kShaderChannelCount; ++channel)
        {
            if ((info.channelMask & ChannelBit(channel)) == 0)
                continue;
            ChannelInfo& record = m_Channels[static_cast<size_t>(channel)];
            record.stream = static_cast<uint8_t>(stream);
            record.offset = static_cast<uint8_t>(stride);
            // A kept channel's record still holds its old format and dimension here, so only its
            // stream and offset change.
            if ((addChannels & ChannelBit(channel)) != 0)
            {
                record.format = formats[static_cast<size_t>(channel)].format;
                record.dimension = formats[static_cast<size_t>(channel)].dimension;
            }
            stride += GetChannelSize(record);
        }
        // Position and normal as float 3 and a four-byte colour take offsets 0, 12 and 24, stride
        // 28. Three vertices then end at 84, and the next non-empty stream starts at 96.
        offset = (offset + kStreamAlignment - 1) / kStreamAlignment * kStreamAlignment;
        info.offset = static_cast<uint32_t>(offset);
        info.stride = static_cast<uint8_t>(stride);
        m_VertexSize += stride;
        offset += static_cast<uint64_t>(vertexCount) * stride;
    }
    // HasChannel goes by the dimension, so a dropped channel would still be reported if its record
    // were not cleared.
    for (int32_t channel = 0; channel < kShaderChannelCount; ++channel)
        if ((m_CurrentChannels & ChannelBit(channel)) == 0)
            m_Channels[static_cast<size_t>(channel)] = ChannelInfo();
    m_DataSize = static_cast<uint32_t>(offset);
    return offset;
}

void VertexData::Resize(uint32_t vertexCount, uint32_t addChannels, uint32_t removeChannels,
                        const StreamMasks& streamMasks, const ChannelFormats& formats)
{
    // Saved first because CreateStreams overwrites the layout that is needed to find the vertices
    // in the old buffer.
    const ChannelLayout oldChannels = m_Channels;
    const StreamLayout oldStreams = m_Streams;
    const uint32_t oldMask = m_CurrentChannels;
    const uint32_t oldVertexCount = m_VertexCount;
    const uint32_t oldDataSize = m_DataSize;
    CreateStreams(vertexCount, addChannels, removeChannels, streamMasks, formats);

    if (vertexCount == 0)
    {
        Deallocate();
        return;
    }
    // Stream offsets count in the comparison. A single stream starts at 0 and can grow in place,
    // but with two streams of stride 12, going from 4 to 5 vertices moves the second from 48 to 64
    // and needs the copy below. A view's array is not this object's to reallocate.
    if (m_Data != nullptr && m_OwnsData && m_Channels == oldChannels && m_Streams == oldStreams)
    {
        const size_t bytes = static_cast<size_t>(m_DataSize) + kBufferSlack;
        m_Data =
            static_cast<uint8_t*>(OXLEN_REALLOC_ALIGNED(kMemVertexData, m_Data, bytes, kBufferAlignment));
        // What lies past the old data (new vertices and the slack) reads as zero.
        const size_t kept = std::min(oldDataSize, m_DataSize);
        // Growing stride 12 from 10 to 12 vertices clears bytes 120 to 159; shrinking back clears
        // only the slack, 120 to 135.
        std::memset(m_Data + kept, 0, bytes - kept);
        return;
    }

    // Takes over the old buffer with its layout and ownership, so its destructor frees an owned
    // buffer after the copy and leaves a view's array alone.
    VertexData old;
    old.m_Channels = oldChannels;
    old.m_Streams = oldStreams;
    old.m_CurrentChannels = oldMask;
    old.m_VertexCount = oldVertexCount;
    old.m_DataSize = oldDataSize;
    old.m_Data = std::exchange(m_Data, AllocateVertexDataBuffer(m_DataSize));
    old.m_OwnsData = std::exchange(m_OwnsData, true);
    if (old.m_Data != nullptr)
        CopyChannels(std::min(vertexCount, oldVertexCount), m_CurrentChannels & oldMask, old, *this);
}

// Ownership must move with the pointer, or the wrong object would free a view's array. A new
// member has to be exchanged here too.
void VertexData::Swap(VertexData& other)
{
    std::swap(m_Channels, other.m_Channels);
    std::swap(m_Streams, other.m_Streams);
    std::swap(m_VertexSize, other.m_VertexSize);
    std::swap(m_Data, other.m_Data);
    std::swap(m_CurrentChannels, other.m_CurrentChannels);
    std::swap(m_VertexCount, other.m_VertexCount);
    std::swap(m_DataSize, other.m_DataSize);
    std::swap(m_OwnsData, other.m_OwnsData);
}

void VertexData::Deallocate()
{
    if (m_OwnsData)
        FreeVertexDataBuffer(m_Data);
    // With the pointer null a second call frees nothing, and resetting the flag lets the next
    // allocated buffer be freed.
    m_Data = nullptr;
    m_OwnsData = true;
}

void VertexData::FillDefaultValues(uint32_t firstVertex, uint32_t vertexCount, uint32_t channelMask)
{
    if (m_Data == nullptr || firstVertex >= m_VertexCount)
        return;
    // Subtracting instead of adding avoids overflow, so a vertexCount of UINT32_MAX fills to the
    // end.
    const uint32_t count = std::min(vertexCount, m_VertexCount - firstVertex);
    for (int32_t channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((channelMask & ChannelBit(channel)) == 0 || !HasChannel(channel))
            continue;
        const ChannelInfo& info = GetChannel(channel);
        // One vertex's value: zero, or for the colour opaque white in the channel's format (all bits set
        // would be NaN in a float colour).
        uint8_t value[16] = {};
        if (channel == kShaderChannelColor)
        {
            const uint32_t componentSize = GetVertexFormatSize(info.format);
            for (uint32_t component = 0; component < info.dimension; ++component)
                WriteOne(info.format, value + component * componentSize);
        }
        const uint32_t size = GetChannelSize(info);
        const uint32_t stride = GetChannelStride(channel);
        uint8_t* vertex = GetChannelData(channel) + static_cast<size_t>(firstVertex) * stride;
        for (uint32_t index = 0; index < count; ++index, vertex += stride)
            std::memcpy(vertex, value, size);
    }
}

void VertexData::InitFromChannelArray(void* data, uint32_t vertexCount, int32_t channel, uint8_t format,
                                      uint8_t dimension)
{
    // Must run before m_OwnsData is set to false below: it frees a buffer owned so far and turns
    // the flag back to true.
    Deallocate();
    m_Channels = {};
    m_Streams = {};
    const uint32_t stride = dimension * GetVertexFormatSize(format);
    m_Channels[static_cast<size_t>(channel)] = {0, 0, format, dimension};
    m_Streams[0] = {ChannelBit(channel), 0, static_cast<uint8_t>(stride)};
    m_CurrentChannels = ChannelBit(channel);
    m_VertexSize = stride;
    m_VertexCount = vertexCount;
    m_DataSize = vertexCount * stride;
    m_Data = static_cast<uint8_t*>(data);
    m_OwnsData = false;
}

// Finds the components through the current layout, so the streams must be laid out and the buffer
// filled before the call; a second call undoes the first. Colour and byte components are single
// bytes and need no swap.
void VertexData::SwapEndianness()
{
    if (m_Data == nullptr)
        return;
    for (int32_t channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const ChannelInfo& info = GetChannel(channel);
        if (info.dimension == 0 ||
            (info.format != kChannelFormatFloat && info.format != kChannelFormatFloat16))
            continue;
        const uint32_t stride = GetChannelStride(channel);
        uint8_t* vertex = GetChannelData(channel);
        for (uint32_t index = 0; index < m_VertexCount; ++index, vertex += stride)
        {
            if (info.format == kChannelFormatFloat)
                SwapComponents<4>(vertex, info.dimension);
            else
                SwapComponents<2>(vertex, info.dimension);
        }
    }
}

ChannelFormats VertexData::GetChannelFormats() const
{
    ChannelFormats formats;
    for (size_t channel = 0; channel < formats.size(); ++channel)
        formats[channel] = {m_Channels[channel].format, m_Channels[channel].dimension};
    return formats;
}

StreamMasks VertexData::GetStreamMasks() const
{
    StreamMasks masks;
    for (size_t stream = 0; stream < masks.size(); ++stream)
        masks[stream] = m_Streams[stream].channelMask;
    return masks;
}

// An absent channel has an all-zero record, so with a buffer the answer is then its start, not
// null; test HasChannel first.
uint8_t* VertexData::GetChannelData(int32_t channel)
{
    if (m_Data == nullptr)
        return nullptr;
    const ChannelInfo& info = GetChannel(channel);
    return m_Data + GetStream(info.stream).offset + info.offset;
}

const uint8_t* VertexData::GetChannelData(int32_t channel) const
{
    return const_cast<VertexData*>(this)->GetChannelData(channel);
}

// Unlike Deallocate this also drops the layout and the vertex count, so data refused on reading
// leaves no channels without a buffer behind them.
void VertexData::Clear()
{
    Deallocate();
    m_Channels = {};
    m_Streams = {};
    m_VertexSize = 0;
    m_CurrentChannels = 0;
    m_VertexCount = 0;
    m_DataSize = 0;
}
