/*
 * Decides whether a light gets a shadow map, with what size, format and cascades, and which shadow
 * keywords go with it. PlanShadowMap fills one plan step by step: cascade splits, base size,
 * format, then the memory fit, which calls back into the size estimate through that same plan.
 * Nothing is kept between calls; device abilities and quality settings come in as arguments.
 */
#include "Runtime/rendering/shadows/ShadowMapSetup.h"

#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/player/settings/QualitySettings.h"

#include <cmath>

namespace
{
constexpr int32_t kFormatShadowMap = 3;
constexpr int32_t kFormatDepth = 1;
// In order of preference: the first supported one wins. BytesPerPixel counts them as 4, 8 and 2
// bytes.
constexpr int32_t kCubeFormats[3] = {14, 12, 15};
constexpr int32_t kMinimumMapSize = 5;

ShadowKeywordBits Bit(ShadowKeyword keyword)
{
    return 1u << static_cast<uint32_t>(keyword);
}

int32_t BytesPerPixel(int32_t format)
{
    switch (format)
    {
    case 12:
        return 8;
    case 15:
    case kFormatShadowMap:
    case kFormatDepth:
        return 2;
    default:
        return 4;
    }
}

// The sign is tested too, since isinf accepts both infinities, and all three axes must agree
// before the box counts as empty.
bool IsEmptyReceiverBox(const MinMaxAABB& box)
{
    return (std::isinf(box.m_Min.x) && box.m_Min.x > 0.0f && std::isinf(box.m_Min.y) && box.m_Min.y > 0.0f &&
            std::isinf(box.m_Min.z) && box.m_Min.z > 0.0f) ||
           (std::isinf(box.m_Max.x) && box.m_Max.x < 0.0f && std::isinf(box.m_Max.y) && box.m_Max.y < 0.0f &&
            std::isinf(box.m_Max.z) && box.m_Max.z < 0.0f);
}

// Reads format and cube from the plan, so both must be set before the fit starts; the size comes
// from the arguments.
int64_t EstimateForFit(int32_t width, int32_t height, void* userData)
{
    const ShadowMapPlan& plan = *static_cast<ShadowMapPlan*>(userData);
    return EstimateShadowMapMemory(width, height, plan.format, plan.cube);
}
} // namespace

bool CanUseShadows(const GfxCaps& caps, const QualitySetting& quality, bool checkDistance)
{
    if (!caps.hasRenderTextures || !caps.hasRenderToCubemap || !caps.hasDepthTextures ||
        !caps.hasShadowSamplers)
        return false;
    if (quality.shadows == 0)
        return false;
    return !checkDistance || quality.shadowDistance > 0.0f;
}

bool AreSoftShadowsEnabled(const QualitySetting& quality)
{
    return quality.shadows > 1 && quality.shadowDistance > 0.0f;
}

ShadowKeywordBits SetShadowKeywords(ShadowKeywordBits keywords, int32_t lightType, int32_t shadowType,
                                    bool screenSpace, bool softAllowed, int32_t shadowProjection,
                                    bool nativeShadowMaps, bool screenSpaceCollection)
{
    keywords &= ~(Bit(kShadowsOff) | Bit(kShadowsSoft) | Bit(kShadowsNative));
    if (shadowType == 2 && softAllowed)
        keywords |= Bit(kShadowsSoft);
    if (lightType == 1 && shadowType != 0 && shadowProjection == 1)
        keywords |= Bit(kShadowsSplitSpheres);
    else
        keywords &= ~(Bit(kShadowsSplitSpheres) | Bit(kShadowsNative) | Bit(kShadowsOff));
    // Drops what an earlier light left, so that the branch taken below alone picks screen, cube or
    // depth. A soft directional light with stable fit, drawn in screen space with the collection,
    // ends with bits 4, 5 and 2: 16 + 32 + 4 = 52.
    keywords &= ~(Bit(kShadowsOff) | Bit(kShadowsDepth) | Bit(kShadowsScreen) | Bit(kShadowsCube) |
                  Bit(kShadowsNative));
    if (screenSpace)
    {
        keywords |= Bit(kShadowsScreen);
        if (nativeShadowMaps && !screenSpaceCollection)
            keywords |= Bit(kShadowsNative);
    }
    else if (lightType == 2)
        keywords |= Bit(kShadowsCube);
    else
    {
        keywords |= Bit(kShadowsDepth);
        if (nativeShadowMaps)
            keywords |= Bit(kShadowsNative);
    }
    return keywords;
}

ShadowKeywordBits SetNoShadowKeywords()
{
    return Bit(kShadowsOff);
}

int64_t EstimateShadowMapMemory(int32_t width, int32_t height, int32_t format, bool cube)
{
    // Widened to 64 bits before multiplying. Formats 3 and 1 add no color bytes, so 4096 x 4096
    // costs 2 bytes a pixel, 32 MiB; a 1024 cube in format 14 costs 6 x 1024 x 1024 x (4 + 2)
    // bytes, 36 MiB.
    const int64_t pixels = int64_t{width} * height * (cube ? 6 : 1);
    const int64_t colorBytes =
        format == kFormatShadowMap || format == kFormatDepth ? 0 : BytesPerPixel(format);
    return pixels * (colorBytes + 2);
}

// A false result can leave the plan partly filled, so use its content only after true.
bool PlanShadowMap(const ShadowMapPlanInputs& in, const QualitySetting& quality, const GfxCaps& caps,
                   ShadowMapPlan& plan)
{
    if (IsEmptyReceiverBox(in.receiverBounds) || in.casterCount == 0)
        return false;
    const int32_t resolution = in.lightResolution == -1 ? quality.shadowResolution : in.lightResolution;
    // Resolution 3 gives shift 0, the full size; resolution 0 gives shift 3, an eighth of it.
    plan.resolutionShift = 3 - resolution;
    const int32_t cascades =
        in.lightType == 1 && !in.orthographicCamera && in.screenSpaceCollection ? quality.shadowCascades : 1;
    plan.splits = CalculateCascadeSplits(cascades, in.nearPlane, in.shadowDistance,
                                         quality.shadowCascade2Split, quality.shadowCascade4Split);

    ShadowMapSizeInputs size;
    size.lightType = in.lightType;
    size.screenWidth = in.screenRect.width;
    size.screenHeight = in.screenRect.height;
    size.cameraPixelWidth = in.cameraPixelWidth;
    size.cameraPixelHeight = in.cameraPixelHeight;
    size.resolutionShift = plan.resolutionShift;
    size.graphicsMemoryMB = static_cast<int32_t>(caps.videoMemoryMB);
    size.maxTextureSize = caps.maxTextureSize;
    size.maxCubeMapSize = caps.maxCubeMapSize;
    plan.width = plan.height = CalculateShadowMapBaseSize(size);

    if (in.lightType == 2)
    {
        if (!caps.hasRenderToCubemap)
            return false;
        plan.format = -1;
        for (int32_t format : kCubeFormats)
            if (caps.renderTextureFormatSupport[format])
            {
                plan.format = format;
                break;
            }
        if (plan.format < 0)
            return false;
        plan.cube = true;
    }
    else
    {
        // Two cascades lie side by side, so half the height keeps each tile square: 4096 x 2048
        // holds two tiles of 2048.
        if (plan.splits.count == 2)
            plan.height /= 2;
        plan.format = caps.renderTextureFormatSupport[kFormatShadowMap] ? kFormatShadowMap : kFormatDepth;
        plan.cube = false;
    }
    FitShadowMapToMemory(size.graphicsMemoryMB, in.usedBytes, &EstimateForFit, &plan, plan.width,
                         plan.height);
    // The fit can stop on a side it has just halved too far, such as 8 to 4; this test turns that
    // plan down.
    return plan.width >= kMinimumMapSize && plan.height >= kMinimumMapSize;
}
