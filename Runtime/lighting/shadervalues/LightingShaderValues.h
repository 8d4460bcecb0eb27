#pragma once
#include "Runtime/foundation/math/Matrix4x4.h"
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
    // The lights' values: the per-pixel light, the base pass's four vertex lights, and the first of the
    // eight consecutive vectors of each vertex-lit array (SetLightingVector's offset picks the light).
    kLightColor,
    kWorldSpaceLightPosition,
    kFourLightPositionX,
    kFourLightPositionY,
    kFourLightPositionZ,
    kFourLightAttenuation,
    kVertexLightColors,
    kVertexLightPositions,
    kVertexLightSpotDirections,
    kVertexLightAttenuations,
    kVertexLightParams,
    kLightingBuiltinVectorCount
};

enum LightingKeyword : int32_t
{
    kKeywordSpot = 0,
    kKeywordDirectional = 1,
    kKeywordDirectionalCookie = 2,
    kKeywordPoint = 3,
    kKeywordPointCookie = 4,
    // The five light keywords are 0 to 4.
    kLightKeywordCount = 5,
    kKeywordFogLinear = 20,
    kKeywordFogExp = 21,
    kKeywordFogExp2 = 22,
    kKeywordVertexLightOn = 24,
};

enum LightingBuiltinMatrix : int32_t
{
    kLightMatrix,
    kViewMatrix,
    kLightingBuiltinMatrixCount
};

struct LightingShaderNames
{
    int32_t vectors[kLightingBuiltinVectorCount];
    int32_t matrices[kLightingBuiltinMatrixCount];
    FastPropertyName lightTexture0;
    FastPropertyName lightTextureB0;
    FastPropertyName haloFalloff;
};

// Looks the names up; -1 for a vector the device's table lacks.
void InitializeLightingShaderNames();
const LightingShaderNames& GetLightingShaderNames();

// Writes a built-in vector (the one `offset` places after it in the device's table) on the current device;
// nothing without a device or for an unknown name.
void SetLightingVector(LightingBuiltinVector vector, const Vector4f& value, int32_t offset = 0);
// Writes or reads a built-in matrix of the current device; nothing (the identity) without one.
void SetLightingMatrix(LightingBuiltinMatrix matrix, const Matrix4x4f& value);
Matrix4x4f GetLightingMatrix(LightingBuiltinMatrix matrix);
// Sets or clears a keyword of the global keyword set; nothing while the shaders are not started.
void SetLightingKeyword(int32_t keyword, bool enabled);
// Puts a texture (null: none) into the global sheet under the name; nothing before the lighting start.
void SetLightingGlobalTexture(FastPropertyName name, const Texture* texture);
