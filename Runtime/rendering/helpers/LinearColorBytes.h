#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/ColorSpace.h"

// A byte colour's red, green and blue taken from gamma to linear space through the sRGB curve and packed
// again; alpha unchanged. The flares and halos write their vertex colours so in linear colour space.
inline ColorRGBA32 GammaToLinearColorBytes(ColorRGBA32 color)
{
    auto linear = [](uint8_t channel) { return GammaToLinearSpace(static_cast<float>(channel) / 255.0f); };
    ColorRGBA32 result(ColorRGBA(linear(color.r), linear(color.g), linear(color.b), 1.0f));
    result.a = color.a;
    return result;
}
