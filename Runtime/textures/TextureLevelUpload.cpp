/*
 * Decides which mip level a 2D upload starts from and passes the device the data from there on. It
 * first works out how many levels the master limit may drop, walks past them while tracking the
 * byte offset, then drops more until the edges fit the device.
 */
#include "Runtime/textures/TextureLevelUpload.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/textures/Texture.h"

#include <algorithm>

namespace
{
constexpr int32_t kSmallestSkippedToLevel = 7;
} // namespace

void UploadTexture2DLevels(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t width,
                           int32_t height, int32_t mipCount, int32_t format, uint32_t uploadFlags,
                           int32_t colorSpace, int32_t masterLimit)
{
    if (!IsGfxDeviceCreated())
        return;
    // At least the last level is kept. For 64x64 with 7 levels and a limit of 4, level 4 has edge
    // 4 and level 3 has edge 8, so 3 levels are skipped.
    int32_t skip = std::min(masterLimit, mipCount - 1);
    while (skip > 0 &&
           !((width >> skip) > kSmallestSkippedToLevel && (height >> skip) > kSmallestSkippedToLevel))
        --skip;
    size_t offset = 0;
    int32_t base = 0;
    const auto skipLevel = [&]()
    {
        // The size must be added before the edges are halved, as it belongs to the level being
        // left.
        offset += static_cast<size_t>(CalculateImageSize(width, height, format));
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        ++base;
    };
    while (base < skip)
        skipLevel();
    const int32_t maxSize = GetGfxCaps().maxTextureSize;
    while (base < mipCount - 1 && (width > maxSize || height > maxSize))
        skipLevel();
    GfxDevice& device = GetGfxDevice();
    // Still too large here means that the last level has been reached.
    if (width > maxSize || height > maxSize)
    {
        static const uint8_t kPlaceholder[4] = {255, 128, 128, 255};
        device.UploadTexture2D(textureID, kTexDim2D, kPlaceholder, sizeof(kPlaceholder), 1, 1,
                               kTexFormatARGB32, 1, uploadFlags, colorSpace);
        return;
    }
    // Clamped so that the unsigned subtraction below cannot wrap when the data is shorter than the
    // skipped levels.
    const size_t start = std::min(offset, dataSize);
    device.UploadTexture2D(textureID, kTexDim2D, data + start, dataSize - start, width, height, format,
                           mipCount - base, uploadFlags, colorSpace);
}
