/*
 * Answers size and category questions about render texture and depth formats from small constant
 * tables and direct comparisons.
 */
#include "Runtime/foundation/image/RenderTextureFormat.h"

#include <array>

namespace
{
// Indexed by format number, so the order must follow the enum: entry 11, ARGBFloat, is 16 bytes.
// Missing trailing entries would silently read as 0.
constexpr std::array<int32_t, kRTFormatLast + 1> kFormatBytes = {4,  4, 8, 4, 2, 2, 2,  4, 4, 8, 8,
                                                                 16, 8, 4, 4, 2, 1, 16, 8, 4, 4, 4};
constexpr std::array<int32_t, 3> kDepthBytes = {0, 2, 4};
} // namespace

int32_t GetRenderTextureFormatBytes(int32_t format)
{
    // The range test must come first, because operator[] on the array does not check its index.
    return format >= 0 && format <= kRTFormatLast ? kFormatBytes[format] : 0;
}

int32_t GetDepthBufferFormatBytes(int32_t depthFormat)
{
    return depthFormat >= 0 && depthFormat <= kDepthFormat24 ? kDepthBytes[depthFormat] : 0;
}

bool IsDepthRenderTextureFormat(int32_t format)
{
    return format == kRTFormatDepth || format == kRTFormatShadowMap;
}

bool IsHalfOrDepthRenderTextureFormat(int32_t format)
{
    return format == kRTFormatARGBHalf || format == kRTFormatRGHalf || format == kRTFormatRHalf ||
           IsDepthRenderTextureFormat(format);
}

bool IsFloatRenderTextureFormat(int32_t format)
{
    return format == kRTFormatARGBFloat || format == kRTFormatRGFloat || format == kRTFormatRFloat;
}
