#pragma once
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/shaders/properties/FastPropertyName.h"

#include <cstdint>

class Texture;

// The shader values the lighting library sets: the device's built-in vectors (by their index in the
// device's table) and the global textures' names, looked up once when the library starts (after the shaders
// library has made the name tables), and the built-in keywords it sets and clears by index.
enum LightingBuiltinVector : int32_t
{
    kLightModelAmbient,
    kAmbientSky,
    kAmbientEquator,
    kAmbientGround,
    kFogStart,
    kFogEnd,
    kFogDensity,
    kFogColor,
    kFogParams,
    kLightingBuiltinVectorCount
};

enum LightingKeyword : int32_t
{
    kKeywordFogLinear = 20,
    kKeywordFogExp = 21,
    kKeywordFogExp2 = 22,
};

struct LightingShaderNames
{
    int32_t vectors[kLightingBuiltinVectorCount];
    FastPropertyName lightTextureB0;
    FastPropertyName haloFalloff;
};

// Looks the names up; -1 for a vector the device's table lacks.
void InitializeLightingShaderNames();
const LightingShaderNames& GetLightingShaderNames();

// Writes a built-in vector on the current device; nothing without a device or for an unknown name.
void SetLightingVector(LightingBuiltinVector vector, const Vector4f& value);
// Sets or clears a keyword of the global keyword set; nothing while the shaders are not started.
void SetLightingKeyword(int32_t keyword, bool enabled);
// Puts a texture (null: none) into the global sheet under the name; nothing before the lighting start.
void SetLightingGlobalTexture(FastPropertyName name, const Texture* texture);
