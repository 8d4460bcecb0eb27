/*
 * Translates the engine's integer format numbers into Metal pixel formats through two constant
 * tables, and maps pixel formats back for readback. Render texture formats index the first table
 * directly, so the order of its rows carries meaning. Texture formats are searched for in the
 * second table, which also names the format the bytes have to be converted to before upload. A
 * number without a match gives MTLPixelFormatInvalid instead of an error, so a caller has to test
 * for that value. The functions keep no state.
 */
#include "Runtime/gfx_device/metal/PixelFormatsMetal.h"

namespace
{
// Both columns hold the same value where asking for sRGB changes nothing, as for RGBA16Float, so
// the lookup needs no special case.
struct ColorFormatRow
{
    MTLPixelFormat linear;
    MTLPixelFormat srgb;
};

// By render texture format 0 to 20.
constexpr ColorFormatRow kColorFormats[] = {
    {MTLPixelFormatBGRA8Unorm, MTLPixelFormatBGRA8Unorm_sRGB},
    {MTLPixelFormatInvalid, MTLPixelFormatInvalid},
    {MTLPixelFormatRGBA16Float, MTLPixelFormatRGBA16Float},
    {MTLPixelFormatInvalid, MTLPixelFormatInvalid},
    {MTLPixelFormatB5G6R5Unorm, MTLPixelFormatB5G6R5Unorm},
    {MTLPixelFormatABGR4Unorm, MTLPixelFormatABGR4Unorm},
    {MTLPixelFormatA1BGR5Unorm, MTLPixelFormatA1BGR5Unorm},
    {MTLPixelFormatRGBA8Unorm, MTLPixelFormatRGBA8Unorm_sRGB},
    {MTLPixelFormatRGB10A2Unorm, MTLPixelFormatRGB10A2Unorm},
    {MTLPixelFormatRG11B10Float, MTLPixelFormatRG11B10Float},
    {MTLPixelFormatInvalid, MTLPixelFormatInvalid},
    {MTLPixelFormatRGBA32Float, MTLPixelFormatRGBA32Float},
    {MTLPixelFormatRG32Float, MTLPixelFormatRG32Float},
    {MTLPixelFormatRG16Float, MTLPixelFormatRG16Float},
    {MTLPixelFormatR32Float, MTLPixelFormatR32Float},
    {MTLPixelFormatR16Float, MTLPixelFormatR16Float},
    {MTLPixelFormatR8Unorm, MTLPixelFormatR8Unorm_sRGB},
    {MTLPixelFormatRGBA32Uint, MTLPixelFormatRGBA32Uint},
    {MTLPixelFormatRG32Uint, MTLPixelFormatRG32Uint},
    {MTLPixelFormatR32Uint, MTLPixelFormatR32Uint},
    {MTLPixelFormatBGRA8Unorm, MTLPixelFormatBGRA8Unorm_sRGB},
};
// Taken from the table, so a row added at the end widens the accepted range by itself. A row
// inserted further up would shift the number of every format after it.
constexpr int32_t kColorFormatCount = static_cast<int32_t>(sizeof(kColorFormats) / sizeof(kColorFormats[0]));

// The texture format is a search key here, not an index, so the rows may stand in any order and
// the numbers may have gaps, as between 20 and 30.
struct UploadRow
{
    int32_t textureFormat;
    int32_t uploadFormat;
    MTLPixelFormat linear;
    MTLPixelFormat srgb;
};

// An upload format of 0 stands for the texture format itself.
constexpr UploadRow kUploadFormats[] = {
    {1, 1, MTLPixelFormatA8Unorm, MTLPixelFormatA8Unorm},
    {2, 13, MTLPixelFormatABGR4Unorm, MTLPixelFormatABGR4Unorm},
    {13, 13, MTLPixelFormatABGR4Unorm, MTLPixelFormatABGR4Unorm},
    {3, 4, MTLPixelFormatRGBA8Unorm, MTLPixelFormatRGBA8Unorm_sRGB},
    {5, 4, MTLPixelFormatRGBA8Unorm, MTLPixelFormatRGBA8Unorm_sRGB},
    {8, 4, MTLPixelFormatRGBA8Unorm, MTLPixelFormatRGBA8Unorm_sRGB},
    {4, 4, MTLPixelFormatRGBA8Unorm, MTLPixelFormatRGBA8Unorm_sRGB},
    {6, 0, MTLPixelFormatRGBA32Float, MTLPixelFormatRGBA32Float},
    {20, 0, MTLPixelFormatRGBA32Float, MTLPixelFormatRGBA32Float},
    {7, 7, MTLPixelFormatB5G6R5Unorm, MTLPixelFormatB5G6R5Unorm},
    {9, 9, MTLPixelFormatR16Unorm, MTLPixelFormatR16Unorm},
    {14, 14, MTLPixelFormatBGRA8Unorm, MTLPixelFormatBGRA8Unorm_sRGB},
    {15, 15, MTLPixelFormatR16Float, MTLPixelFormatR16Float},
    {16, 16, MTLPixelFormatRG16Float, MTLPixelFormatRG16Float},
    {17, 17, MTLPixelFormatRGBA16Float, MTLPixelFormatRGBA16Float},
    {18, 18, MTLPixelFormatR32Float, MTLPixelFormatR32Float},
    {19, 19, MTLPixelFormatRG32Float, MTLPixelFormatRG32Float},
    {30, 30, MTLPixelFormatPVRTC_RGB_2BPP, MTLPixelFormatPVRTC_RGB_2BPP_sRGB},
    {31, 31, MTLPixelFormatPVRTC_RGBA_2BPP, MTLPixelFormatPVRTC_RGBA_2BPP_sRGB},
    {32, 32, MTLPixelFormatPVRTC_RGB_4BPP, MTLPixelFormatPVRTC_RGB_4BPP_sRGB},
    {33, 33, MTLPixelFormatPVRTC_RGBA_4BPP, MTLPixelFormatPVRTC_RGBA_4BPP_sRGB},
    {41, 41, MTLPixelFormatEAC_R11Unorm, MTLPixelFormatEAC_R11Unorm},
    {42, 42, MTLPixelFormatEAC_R11Snorm, MTLPixelFormatEAC_R11Snorm},
    {43, 43, MTLPixelFormatEAC_RG11Unorm, MTLPixelFormatEAC_RG11Unorm},
    {44, 44, MTLPixelFormatEAC_RG11Snorm, MTLPixelFormatEAC_RG11Snorm},
    {45, 45, MTLPixelFormatETC2_RGB8, MTLPixelFormatETC2_RGB8_sRGB},
    {46, 46, MTLPixelFormatETC2_RGB8A1, MTLPixelFormatETC2_RGB8A1_sRGB},
    {47, 47, MTLPixelFormatEAC_RGBA8, MTLPixelFormatEAC_RGBA8_sRGB},
};
} // namespace

MTLPixelFormat ColorPixelFormatMetal(int32_t renderTextureFormat, bool srgb)
{
    // With 21 rows, -1 and 21 are both refused here, before they could index outside the table.
    if (renderTextureFormat < 0 || renderTextureFormat >= kColorFormatCount)
        return MTLPixelFormatInvalid;
    const ColorFormatRow& row = kColorFormats[renderTextureFormat];
    return srgb ? row.srgb : row.linear;
}

MTLPixelFormat DepthPixelFormatMetal(int32_t depthFormat)
{
    // Any number but 0 gives the same depth format; this function says nothing about stencil.
    return depthFormat == 0 ? MTLPixelFormatInvalid : MTLPixelFormatDepth32Float;
}

UploadFormatMetal UploadFormatOfMetal(int32_t textureFormat, bool srgb)
{
    // Format 3 comes back as upload format 4 with an RGBA8 pixel format, so its bytes need
    // converting. Format 6 has 0 in its row and comes back as 6, unconverted.
    for (const UploadRow& row : kUploadFormats)
        if (row.textureFormat == textureFormat)
            return {row.uploadFormat == 0 ? textureFormat : row.uploadFormat, srgb ? row.srgb : row.linear};
    // An unlisted format keeps its own number, so only the Invalid pixel format shows that there
    // is no match.
    return {textureFormat, MTLPixelFormatInvalid};
}

int32_t ReadbackTextureFormatMetal(MTLPixelFormat format)
{
    switch (format)
    {
    case MTLPixelFormatRGBA8Unorm:
    // The sRGB variant differs in how values are read, not in byte layout, so both share one
    // answer.
    case MTLPixelFormatRGBA8Unorm_sRGB:
        return 4;
    case MTLPixelFormatRGBA16Float:
        return 17;
    case MTLPixelFormatRGBA32Float:
        return 20;
    // Takes both BGRA8 variants and also every format not named above.
    default:
        return 14;
    }
}
