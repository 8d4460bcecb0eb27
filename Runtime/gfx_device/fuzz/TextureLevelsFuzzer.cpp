// Runs arbitrary upload requests through the texture level walk. The first 16 bytes pick the format, the face
// count and stride, the size, the level count and how much data there is; the rest is the data. Whenever the
// walk says the data fits, every level image it hands out is read whole (the address sanitizer stops a read
// past the data), and its offset and size must lie inside its face.
#include "Runtime/gfx_device/opengles/TextureLevelWalkGLES.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
int32_t Signed16(const uint8_t* bytes)
{
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t kHeaderSize = 16;
    if (size < kHeaderSize)
        return 0;
    TextureLevelRequest request = {};
    request.format = data[0] % 64;
    request.faceCount = data[1] % 2 == 0 ? 1 : 6;
    request.faceStride = static_cast<size_t>(data[2] | (data[3] << 8));
    request.width = Signed16(data + 4) * (data[14] & 1 ? 4 : 1);
    request.height = Signed16(data + 6) * (data[14] & 2 ? 4 : 1);
    request.depth = Signed16(data + 8) % 64;
    request.levelCount = Signed16(data + 10);
    // The data is the rest of the input, copied so that its end is the end of an allocation.
    const std::vector<uint8_t> pixels(data + kHeaderSize, data + size);
    request.dataSize = pixels.size();

    const TextureLevelWalk walk(request);
    if (!walk.Fits())
        return 0;
    const int32_t faces = request.faceCount;
    for (int32_t face = 0; face < faces; ++face)
    {
        for (int32_t level = 0; level < request.levelCount; ++level)
        {
            const TextureLevelImage image = walk.Image(face, level);
            if (image.size == 0)
                continue;
            const size_t faceStart = faces > 1 ? static_cast<size_t>(face) * request.faceStride : 0;
            if (image.offset < faceStart || image.offset - faceStart + image.size > walk.AvailableBytes())
                std::abort();
            std::vector<uint8_t> copy(image.size);
            std::memcpy(copy.data(), pixels.data() + image.offset, image.size);
        }
    }
    return 0;
}
