// The stored form of vertex data, for every transfer kind: "m_CurrentChannels", "m_VertexCount", the channel
// records "m_Channels" and the bytes of the buffer "m_DataSize". The streams are not stored: a reader lays
// them out again from the channels.
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/meshes/vertex/ChannelInfoSerialize.h"
#include "Runtime/meshes/vertex/VertexData.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/StreamWriteTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeReadTransfer.h"

#include <algorithm>
#include <cstdint>

namespace
{
// The older record set: position, normal, colour, texture coordinates 0 and 1, tangent.
constexpr size_t kOlderRecordCount = 6;
// Before records were stored the tangent had bit 5.
constexpr uint32_t kOldestKeptChannels = 0x1F;
constexpr uint32_t kOldestTangentBit = 0x20;

constexpr uint8_t kMaxStoredDimension = 4;
constexpr uint8_t kStreamCount = 4;

// A present channel within the data model; an absent one is cleared whatever its fields hold.
bool IsValidRecord(const ChannelInfo& record)
{
    return record.dimension == 0 || (record.dimension <= kMaxStoredDimension &&
                                     record.format < kChannelFormatCount && record.stream < kStreamCount);
}

void ReportRefusedData()
{
    ErrorString("Vertex data refused: its channel records or its byte count do not fit its layout");
}
} // namespace

bool VertexData::SettleReadChannels(const ChannelInfo* records, size_t count)
{
    m_Channels = {};
    if (count == m_Channels.size())
        std::copy(records, records + count, m_Channels.begin());
    else if (count == kOlderRecordCount)
    {
        std::copy(records, records + kShaderChannelTexCoord2, m_Channels.begin());
        m_Channels[kShaderChannelTangent] = records[kOlderRecordCount - 1];
        ChannelInfo& color = m_Channels[kShaderChannelColor];
        if (color.format == kChannelFormatColor)
            color.dimension = 4;
    }
    else if (count == 0)
        m_CurrentChannels =
            (m_CurrentChannels & kOldestKeptChannels) |
            ((m_CurrentChannels & kOldestTangentBit) != 0 ? ChannelBit(kShaderChannelTangent) : 0);
    else
    {
        ErrorString("Unknown shader channel count");
        m_CurrentChannels = 0;
    }
    // Checked as settled: the older set's fix-up makes a colour record stored absent present with its fields.
    return std::all_of(m_Channels.begin(), m_Channels.end(), IsValidRecord);
}

template <typename TransferFunction> void VertexData::ReadData(TransferFunction& transfer, uint64_t addressed)
{
    int32_t size = 0;
    transfer.TransferTypelessSize(size, "m_DataSize");
    Deallocate();
    if (size < 0 || static_cast<uint64_t>(size) < addressed)
    {
        ReportRefusedData();
        Clear();
        transfer.TransferTypelessBytes(size, nullptr);
        return;
    }
    m_DataSize = static_cast<uint32_t>(size);
    if (size == 0)
        return;
    m_Data = AllocateVertexDataBuffer(m_DataSize);
    transfer.TransferTypelessBytes(size, m_Data);
    if (transfer.IsByteSwapped())
        SwapEndianness();
}

template <typename TransferFunction> void VertexData::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_CurrentChannels, "m_CurrentChannels");
    transfer.Transfer(m_VertexCount, "m_VertexCount");
    dynamic_array<ChannelInfo> records(kMemTempAlloc);
    if constexpr (!TransferFunction::IsReading())
    {
        records.assign(m_Channels.begin(), m_Channels.end());
        transfer.Transfer(records, "m_Channels");
        int32_t size = m_Data != nullptr ? static_cast<int32_t>(m_DataSize) : 0;
        transfer.TransferTypelessSize(size, "m_DataSize");
        transfer.TransferTypelessBytes(size, m_Data);
    }
    else
    {
        transfer.Transfer(records, "m_Channels");
        if (!SettleReadChannels(records.data(), records.size()))
        {
            // Stored records beyond the data model would address past the buffer: refused, bytes skipped.
            Clear();
            ReadData(transfer, UINT64_MAX);
            return;
        }
        // The stored offsets are never trusted: the layout comes from the channels' streams and formats.
        StreamMasks streamMasks = {};
        uint32_t present = 0;
        for (int32_t channel = 0; channel < kShaderChannelCount; ++channel)
        {
            if (!HasChannel(channel))
                continue;
            streamMasks[GetChannel(channel).stream] |= ChannelBit(channel);
            present |= ChannelBit(channel);
        }
        const uint32_t vertexCount = m_VertexCount;
        const uint64_t addressed =
            present != 0 ? CreateStreams(vertexCount, present, ~present, streamMasks, GetChannelFormats())
                         : CreateStreams(vertexCount, m_CurrentChannels, ~m_CurrentChannels,
                                         kDefaultStreamMasks, kDefaultChannelFormats);
        ReadData(transfer, addressed);
    }
}

template void VertexData::Transfer(StreamWriteTransfer&);
template void VertexData::Transfer(StreamReadTransfer&);
template void VertexData::Transfer(SwappedStreamReadTransfer&);
template void VertexData::Transfer(TypeTreeBuildTransfer&);
template void VertexData::Transfer(TypeTreeReadTransfer&);
