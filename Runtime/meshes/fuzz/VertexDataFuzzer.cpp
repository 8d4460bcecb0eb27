// Arbitrary bytes read as stored vertex data with the plain and the swapped read; the first byte picks the
// block size. Whatever a read accepts must lie inside its buffer: every present channel of every vertex is
// checked against the data size, then a copy into a new layout, the default values and a byte swap touch it
// all. Damaged data must give a refusal or an empty layout, never a fault, and a read that did not run out of
// bytes stays inside them, its final alignment included.
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/meshes/vertex/VertexData.h"
#include "Runtime/testsupport/FuzzSupport.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
const size_t kBlockSizes[] = {4, 16, 256, 7168};

void CheckInsideBuffer(const VertexData& data)
{
    if (data.GetVertexCount() == 0)
        return;
    for (int32_t channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if (!data.HasChannel(channel))
            continue;
        FuzzCheck(data.GetData() != nullptr);
        const ChannelInfo& info = data.GetChannel(channel);
        const uint64_t last =
            data.GetStream(info.stream).offset + info.offset +
            static_cast<uint64_t>(data.GetVertexCount() - 1) * data.GetChannelStride(channel) +
            GetChannelSize(info);
        FuzzCheck(last <= data.GetDataSize());
    }
}

template <typename ReadTransfer> void ReadAndUse(const std::vector<uint8_t>& bytes, size_t blockSize)
{
    BlockedBytes blocks(bytes, blockSize);
    MemoryCacherReadBlocks cacher = blocks.Cacher();
    ReadTransfer transfer(kNoTransferOptions, kMemTempAlloc);
    CacheCursorReader& reader = transfer.GetCachedReader();
    reader.Init(&cacher, 0, bytes.size());
    VertexData read;
    read.Transfer(transfer);
    // A reader that ran out of bytes yields zeros from then on; one that did not stays inside the range: the
    // alignment after the stored bytes fails the reader where the end lacks its padding.
    FuzzCheck(reader.HasFailed() || reader.End() <= bytes.size());
    CheckInsideBuffer(read);
    VertexData copy(read, kAllShaderChannels);
    CheckInsideBuffer(copy);
    read.FillDefaultValues(0, read.GetVertexCount(), kAllShaderChannels);
    read.SwapEndianness();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (InstallQuietConsole(), true);
    (void)quiet;
    if (size == 0)
        return 0;
    const size_t blockSize = kBlockSizes[data[0] % (sizeof(kBlockSizes) / sizeof(kBlockSizes[0]))];
    const std::vector<uint8_t> bytes(data + 1, data + size);
    ReadAndUse<StreamReadTransfer>(bytes, blockSize);
    ReadAndUse<SwappedStreamReadTransfer>(bytes, blockSize);
    return 0;
}
