/*
 * Picks the four decode constants by testing the usage mode in a fixed order, with plain colour as
 * the last resort. The intensity variant folds the factor into the multiplier for the modes it
 * handles itself and hands the remaining ones to the plain function, which returns them unscaled.
 */
#include "Runtime/textures/TextureDecodeValues.h"

#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/textures/TextureUsageMode.h"

#include <bit>

namespace
{
// 5 raised to 2.2: the multiplier range of alpha-encoded colour in linear space.
constexpr float kLinearRGBMRange = std::bit_cast<float>(0x4209F915u);
constexpr float kNoExponent = std::bit_cast<float>(0x3C23D70Au); // 0.01

bool IsDoubledColor(int32_t mode)
{
    return mode == kTexUsageLightmapDoubleLDR || mode == kTexUsageDoubleLDR;
}

bool IsAlphaMultiplied(int32_t mode)
{
    return mode == kTexUsageLightmapRGBM || mode == kTexUsageRGBMEncoded;
}
} // namespace

Vector4f GetTextureDecodeValues(int32_t usageMode, bool linear)
{
    if (IsDoubledColor(usageMode))
        return {2.0f, kNoExponent, 0.0f, 0.0f};
    if (IsAlphaMultiplied(usageMode))
        return linear ? Vector4f(kLinearRGBMRange, 2.2f, 0.0f, 0.0f) : Vector4f(5.0f, 1.0f, 0.0f, 0.0f);
    if (usageMode == kTexUsageNormalmapPlain)
        return {2.0f, kNoExponent, -1.0f, 0.0f};
    return {1.0f, kNoExponent, 0.0f, 0.0f};
}

Vector4f GetTextureDecodeValuesWithIntensity(int32_t usageMode, bool linear, float intensity)
{
    // Plain colour needs its own case here, because the fallback at the end would drop the
    // intensity.
    if (usageMode == kTexUsageNone)
        return {linear ? GammaToLinearSpace(intensity) : intensity, kNoExponent, 0.0f, 0.0f};
    if (IsDoubledColor(usageMode))
        return {2.0f * intensity, kNoExponent, 0.0f, 0.0f};
    // In linear space the intensity is converted before it scales the range, which is already
    // linear. Otherwise an intensity of 2 gives 5 * 2 = 10 with exponent 1.
    if (IsAlphaMultiplied(usageMode))
        return linear ? Vector4f(GammaToLinearSpace(intensity) * kLinearRGBMRange, 2.2f, 0.0f, 0.0f)
                      : Vector4f(5.0f * intensity, 1.0f, 0.0f, 0.0f);
    return GetTextureDecodeValues(usageMode, linear);
}
