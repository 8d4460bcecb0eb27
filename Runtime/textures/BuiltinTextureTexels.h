#pragma once
#include <cstdint>

// The texel contents of the built-in textures. A texel function writes the texel (x, y) of a width x height
// image at the address: four bytes red, green, blue, alpha for RGBA32, one byte for Alpha8, a 16-bit value
// for Alpha16. A volume's texel (x, y, z) is the texel (x, z x height + y) of its slices stacked vertically.
using BuiltinTexelFunction = void (*)(uint8_t* texel, int32_t x, int32_t y, int32_t width, int32_t height);

namespace BuiltinTexels
{
// The xorshift-128 generator of the random rotation, in the state the engine's random generator derives from
// seed 0.
struct RotationGenerator
{
    uint32_t x = 0;
    uint32_t y = 1;
    uint32_t z = 0x6C078966u;
    uint32_t w = 0x714ACB3Fu;

    // One step; answers the new w.
    uint32_t Next();
};

// The red, green, blue and alpha bytes of the rotation texel of one generator value (red equals alpha).
void RotationTexel(uint32_t value, uint8_t* texel);
// Starts the random rotation's generator again; the rotation texels take one step each, in creation order.
void ResetRotationGenerator();

void NormalMap(uint8_t* texel, int32_t x, int32_t y, int32_t width, int32_t height);
void White(uint8_t* texel, int32_t x, int32_t y, int32_t width, int32_t height);
void Black(uint8_t* texel, int32_t x, int32_t y, int32_t width, int32_t height);
void RandomRotation(uint8_t* texel, int32_t x, int32_t y, int32_t width, int32_t height);
void Red(uint8_t* texel, int32_t x, int32_t y, int32_t width, int32_t height);
void Grey(uint8_t* texel, int32_t x, int32_t y, int32_t width, int32_t height);
void GrayscaleRamp(uint8_t* texel, int32_t x, int32_t y, int32_t width, int32_t height);
void Halo(uint8_t* texel, int32_t x, int32_t y, int32_t width, int32_t height);
// Light attenuation along x (u = x / 1024); 8-bit and 16-bit forms.
void Attenuation8(uint8_t* texel, int32_t x, int32_t y, int32_t width, int32_t height);
void Attenuation16(uint8_t* texel, int32_t x, int32_t y, int32_t width, int32_t height);
// 128 in every channel.
void DefaultGrey(uint8_t* texel, int32_t x, int32_t y, int32_t width, int32_t height);
// The 16 dither layers of 4 x 4 texels stacked vertically: the 2D mask (4 x 64), and the volume's 16 slices.
void DitherMask(uint8_t* texel, int32_t x, int32_t y, int32_t width, int32_t height);
// The specular lookup over (N.H, roughness); 8-bit and 16-bit forms.
void Specular8(uint8_t* texel, int32_t x, int32_t y, int32_t width, int32_t height);
void Specular16(uint8_t* texel, int32_t x, int32_t y, int32_t width, int32_t height);
} // namespace BuiltinTexels
