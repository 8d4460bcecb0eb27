/*
 * Decodes a PVRTC level for the CPU by checking the format and sizes, deriving both buffer sizes
 * and handing the work to DecompressPVRTC, with the destination width as its pitch.
 */
#include "Runtime/player/pvrtc/TextureImageDecompression.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/player/pvrtc/PVRTCDecompression.h"

bool DecompressTextureImage(int32_t format, int32_t width, int32_t height, const uint8_t* source,
                            int32_t destinationWidth, int32_t destinationHeight, uint8_t* destination)
{
    if (format < kTexFormatPVRTC_RGB2 || format > kTexFormatPVRTC_RGBA4)
        return false;
    if (width <= 0 || height <= 0 || destinationWidth < width || destinationHeight < height)
        return false;
    // No source length is passed in, so the caller's data must be at least this long.
    const auto sourceSize = static_cast<size_t>(GetImageSizeInBytes(width, height, format));
    // Four bytes per pixel: a 16 x 8 destination gives 512.
    const size_t destinationSize =
        static_cast<size_t>(destinationWidth) * static_cast<size_t>(destinationHeight) * 4;
    return DecompressPVRTC(static_cast<uint32_t>(format), width, height, source, sourceSize, destinationWidth,
                           destination, destinationSize);
}
