// Decodes arbitrary bytes as PVRTC data. The first five bytes pick the format (valid or not), the image size,
// the pitch (sometimes below the width) and how far the destination falls short of its full size; the rest is
// the source. The source and the destination are exactly their sizes, so the sanitizers see any access past
// them. A refused call must leave the destination untouched; a decoded one must not touch the pixels beyond
// the width.
#include "Runtime/player/pvrtc/PVRTCDecompression.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t kHeaderSize = 5;
    constexpr uint8_t kUntouched = 0xCD;
    if (size < kHeaderSize)
        return 0;
    const uint32_t format = 28 + data[0] % 8;
    const int32_t width = 1 + data[1] % 80;
    const int32_t height = 1 + data[2] % 40;
    const int32_t pitch = (data[3] & 0x80) != 0 ? width - 1 : width + data[3] % 4;
    const size_t fullSize = static_cast<size_t>(height) * static_cast<size_t>(pitch > 0 ? pitch : 0) * 4;
    const size_t shortfall = (data[4] & 0x80) != 0 ? data[4] % 8 : 0;
    const size_t destinationSize = fullSize > shortfall ? fullSize - shortfall : 0;

    const std::vector<uint8_t> source(data + kHeaderSize, data + size);
    std::vector<uint8_t> destination(destinationSize, kUntouched);
    const bool decoded = DecompressPVRTC(format, width, height, source.data(), source.size(), pitch,
                                         destination.data(), destination.size());

    for (size_t index = 0; index < destination.size(); ++index)
    {
        const bool inImage =
            decoded && static_cast<int32_t>((index / 4) % static_cast<size_t>(pitch)) < width;
        if (!inImage && destination[index] != kUntouched)
            std::abort();
    }
    return 0;
}
