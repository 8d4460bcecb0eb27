#include "Runtime/textures/TextureDeviceSize.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/gfx_device/GfxCaps.h"

#include <bit>

namespace
{
int32_t NextPowerOfTwo(int32_t value)
{
    return static_cast<int32_t>(std::bit_ceil(static_cast<uint32_t>(value < 1 ? 1 : value)));
}

// A device that samples PVRTC, whose data exists only in power-of-two sizes, takes compressed textures only
// at power-of-two sizes unless its non-power-of-two support is full.
bool CompressedNeedsPowerOfTwo(int32_t format)
{
    const GfxCaps& caps = GetGfxCaps();
    return caps.npotSupport < 2 && caps.textureFormatSupport[kTexFormatPVRTC_RGB2] &&
           IsCompressedTextureFormat(format);
}
} // namespace

int32_t GetDeviceSize(int32_t size, bool hasMipMap, int32_t format)
{
    const int32_t alignment = GetTextureSizeAlignment(format);
    int32_t aligned = (size + alignment - 1) / alignment * alignment;
    if (CompressedNeedsPowerOfTwo(format))
        aligned = NextPowerOfTwo(aligned);
    const int32_t npot = GetGfxCaps().npotSupport;
    if (npot == 2 || (npot > 0 && !hasMipMap))
        return aligned;
    return NextPowerOfTwo(aligned);
}

bool CanUseNPOTSize(int32_t format, bool hasMipMap)
{
    const int32_t npot = GetGfxCaps().npotSupport;
    if (npot == 0 || CompressedNeedsPowerOfTwo(format))
        return false;
    return hasMipMap ? npot == 2 : npot > 0;
}
