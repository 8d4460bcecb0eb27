/*
 * Reports the colour space in force by asking the installed ColorSpaceSources anew on every call,
 * and converts single components between gamma and linear space.
 */
#include "Runtime/foundation/math/ColorSpace.h"

#include "Runtime/foundation/utility/ServiceSlot.h"

#include <cmath>

ColorSpace GetActiveColorSpace()
{
    const ColorSpaceSources* sources = ServiceSlot<const ColorSpaceSources>::Get();
    if (sources == nullptr || !sources->PlayerSettingsExist())
        return kUninitializedColorSpace;
    if (!sources->GraphicsSupportsSRGB())
        return kGammaColorSpace;
    return static_cast<ColorSpace>(sources->GetPlayerSettingsColorSpace());
}

float GammaToLinearSpace(float value)
{
    // Negative input stays on this straight part: -1.292 gives -0.1. LinearToGammaSpace returns 0
    // for it instead.
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    return std::pow(value, 2.2f);
}

float LinearToGammaSpace(float value)
{
    if (value <= 0.0f)
        return 0.0f;
    if (value <= 0.0031308f)
        return 12.92f * value;
    if (value < 1.0f)
        return 1.055f * std::pow(value, 0.41666f) - 0.055f;
    return std::pow(value, 0.45454547f);
}
