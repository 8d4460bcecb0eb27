/*
 * Computes the built-in textures one texel at a time, each function writing through the pointer it
 * is given. Most results depend only on the texel's position or are constant. RandomRotation is
 * the exception: it advances a generator shared by the whole file, so its output depends on how
 * many calls came since the last reset.
 */
#include "Runtime/textures/BuiltinTextureTexels.h"

#include "Runtime/foundation/math/ColorSpace.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace BuiltinTexels
{
namespace
{
RotationGenerator s_Rotation;

void SetBytes(uint8_t* texel, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    texel[0] = r;
    texel[1] = g;
    texel[2] = b;
    texel[3] = a;
}

// The value must already lie in 0 to 1, as nothing clamps it here. Adding 0.5 rounds to nearest,
// so 0.5 becomes 32768. The copy through memcpy puts no alignment demand on the texel address.
void Store16(uint8_t* texel, float value)
{
    const auto stored = static_cast<uint16_t>(value * 65535.0f + 0.5f);
    std::memcpy(texel, &stored, sizeof(stored));
}

void Store8(uint8_t* texel, float value)
{
    *texel = static_cast<uint8_t>(value * 255.0f + 0.5f);
}

// Unlike the Store functions this clamps, so a sine or cosine that rounds slightly past its range
// cannot overflow the byte.
uint8_t Quantize(float value)
{
    if (value < 0.0f)
        return 0;
    if (value > 1.0f)
        return 255;
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

// The attenuation fades linearly to 0 from u = 0.64 (the float just above it decides the start) to 1.
float AttenuationAt(int32_t x)
{
    // The fade starts between x = 655 and x = 656. At x = 512 the plain curve gives 1 / 13.5,
    // stored as 19 in 8 bits; at x = 768 the fade multiplies 1 / 19.75 by about 0.69, stored as 9.
    const float u = static_cast<float>(x) / 1024.0f;
    const float attenuation = 1.0f / (1.0f + 25.0f * u);
    if (u < 0.64000005f)
        return attenuation;
    if (u <= 1.0f)
        return attenuation * (1.0f - (u - 0.64f) / 0.36f);
    return 0.0f;
}

// 255 and 63.5 are the width - 1 and the height - 0.5 of the 256 x 64 lookup.
float SpecularAt(int32_t x, int32_t y)
{
    const float nh = std::pow(static_cast<float>(x) / 255.0f, 0.25f);
    const float roughness = static_cast<float>(y) / 63.5f;
    // For rows 0 to 63 the logarithm's argument stays between 0.03 and 1, so the root is finite
    // and negative; squaring it below removes the sign.
    const float root = 10.0f / std::log2((1.0f - roughness) * 0.968f + 0.03f);
    const float power = root * root * 0.25f;
    float value = (power + 2.0f) / 6.2831855f * std::pow(nh, power) / 445.72195f;
    // Smooth rows exceed 1 by far near x = 255, so the clamp must come before the gamma
    // conversion.
    value = LinearToGammaSpace(std::clamp(value, 0.0f, 1.0f));
    // In the last column the four smoothest rows would all saturate. This scales them by roughness
    // instead: 0 at y = 0, about 0.31 at y = 1 and 0.94 at y = 3.
    if (x == 255 && roughness <= 0.05f)
        value *= roughness / 0.05f;
    return value;
}

constexpr uint8_t kDitherOrder[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};
} // namespace

uint32_t RotationGenerator::Next()
{
    // t must be taken from the old x before the words shift down. From the starting state x is 0,
    // so t is 0 and the first result is w ^ (w >> 19) = 0x714AC516.
    uint32_t t = x ^ (x << 11);
    t ^= t >> 8;
    x = y;
    y = z;
    z = w;
    w = t ^ w ^ (w >> 19);
    return w;
}

void RotationTexel(uint32_t value, uint8_t* texel)
{
    // The low 23 bits choose a fraction of a full turn. Cosine, negated sine, sine and cosine are
    // then moved from -1..1 to 0..1, so angle 0 gives 255, 128, 128, 255.
    const float angle = static_cast<float>(value & 0x7FFFFFu) * 1.1920930e-7f * 6.2831855f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const uint8_t redAlpha = Quantize(0.5f * c + 0.5f);
    SetBytes(texel, redAlpha, Quantize(0.5f - 0.5f * s), Quantize(0.5f * s + 0.5f), redAlpha);
}

void ResetRotationGenerator()
{
    s_Rotation = RotationGenerator();
}

void NormalMap(uint8_t* texel, int32_t, int32_t, int32_t, int32_t)
{
    SetBytes(texel, 127, 127, 255, 127);
}

void White(uint8_t* texel, int32_t, int32_t, int32_t, int32_t)
{
    SetBytes(texel, 255, 255, 255, 255);
}

void Black(uint8_t* texel, int32_t, int32_t, int32_t, int32_t)
{
    SetBytes(texel, 0, 0, 0, 0);
}

void RandomRotation(uint8_t* texel, int32_t, int32_t, int32_t, int32_t)
{
    // The position is ignored, so filling texels in another order gives another image.
    RotationTexel(s_Rotation.Next(), texel);
}

void Red(uint8_t* texel, int32_t, int32_t, int32_t, int32_t)
{
    SetBytes(texel, 255, 0, 0, 0);
}

// One below DefaultGrey's 128, so the two are not interchangeable.
void Grey(uint8_t* texel, int32_t, int32_t, int32_t, int32_t)
{
    SetBytes(texel, 127, 127, 127, 127);
}

void GrayscaleRamp(uint8_t* texel, int32_t x, int32_t, int32_t, int32_t)
{
    // The cast keeps the low eight bits, so the ramp starts again at 0 from x = 256.
    const auto value = static_cast<uint8_t>(x);
    SetBytes(texel, value, value, value, value);
}

void Halo(uint8_t* texel, int32_t x, int32_t y, int32_t width, int32_t)
{
    // The height is ignored and the width's half serves both axes, so the image is taken to be
    // square. The 0.5 below measures from texel centres, and the fall-off follows the squared
    // distance.
    const int32_t radius = width >> 1;
    const float dx = (static_cast<float>(x - radius) + 0.5f) / static_cast<float>(radius);
    const float dy = (static_cast<float>(y - radius) + 0.5f) / static_cast<float>(radius);
    const float distance = dx * dx + dy * dy;
    *texel = distance > 1.0f ? 0 : static_cast<uint8_t>((1.0f - distance) * 255.0f + 0.5f);
}

void Attenuation8(uint8_t* texel, int32_t x, int32_t, int32_t, int32_t)
{
    Store8(texel, AttenuationAt(x));
}

void Attenuation16(uint8_t* texel, int32_t x, int32_t, int32_t, int32_t)
{
    Store16(texel, AttenuationAt(x));
}

void DefaultGrey(uint8_t* texel, int32_t, int32_t, int32_t, int32_t)
{
    SetBytes(texel, 128, 128, 128, 128);
}

void DitherMask(uint8_t* texel, int32_t x, int32_t y, int32_t, int32_t)
{
    // x must be 0 to 3 and y 0 to 63 to stay inside the table. Layer 0 lights nothing, layer 7
    // seven texels, layer 8 nine and layer 15 all sixteen.
    const int32_t layer = y / 4;
    const uint8_t order = kDitherOrder[(y % 4) * 4 + x];
    // Layers 0-7 light the texels ordered below the layer, layers 8-15 those ordered at or above 15 - layer.
    const bool lit = layer < 8 ? order < layer : order >= 15 - layer;
    *texel = lit ? 255 : 0;
}

void Specular8(uint8_t* texel, int32_t x, int32_t y, int32_t, int32_t)
{
    Store8(texel, SpecularAt(x, y));
}

void Specular16(uint8_t* texel, int32_t x, int32_t y, int32_t, int32_t)
{
    Store16(texel, SpecularAt(x, y));
}
} // namespace BuiltinTexels
