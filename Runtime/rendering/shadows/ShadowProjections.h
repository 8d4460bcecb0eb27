#pragma once
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/math/Vector4.h"

#include <cstdint>

// The plain math of shadow projections: the stable-fit sphere, the receivers' fade data, the cascade split
// distances, the shadow map's size and its fit into graphics memory.

inline constexpr int32_t kMaxShadowCascades = 4;

// The share f of the shadow distance that the stable sphere's center lies ahead of the camera.
float GetStableShadowSphereFraction(bool orthographic, float fieldOfView);
// The stable-fit sphere: center = camera position + forward x f x distance, radius (1 - f) x distance.
void CalculateStableShadowSphere(bool orthographic, float fieldOfView, const Matrix4x4f& cameraToWorld,
                                 float shadowDistance, Vector3f& center, float& radius);

// The receivers' "_LightShadowData": (1 - strength, far / distance, 1 / (0.2 distance),
// -(fadeRadius - 0.2 distance) / (0.2 distance)); without a fade radius (1 - strength, +inf, 0, 1).
Vector4f CalculateLightShadowData(float strength, float cameraFar, float shadowDistance, float fadeRadius);

// Cascade split distances (near, inner splits, far end, then each unused slot 1.01 x the one before) and
// their fractions of the way from near to far.
struct ShadowCascadeSplits
{
    int32_t count = 1;
    float distances[kMaxShadowCascades + 1] = {};
    float fractions[kMaxShadowCascades + 1] = {};
};
// cascades: the quality level's count (for a directional light seen by a perspective camera; 1 otherwise).
ShadowCascadeSplits CalculateCascadeSplits(int32_t cascades, float nearPlane, float shadowDistance,
                                           float split2, const Vector3f& split4);

// The atlas of a directional light's cascades: 4 → 2 × 2, 2 → 2 × 1, else 1 × 1.
void GetCascadeAtlasLayout(int32_t cascades, int32_t& columns, int32_t& rows);

// The smallest power of two at least n (0 stays 0).
int32_t NextPowerOfTwo(int32_t n);

// The facts a shadow map's size is chosen from.
struct ShadowMapSizeInputs
{
    int32_t lightType = 1;
    // The light's share of the view (spot and point lights), viewport units.
    float screenWidth = 1.0f;
    float screenHeight = 1.0f;
    float cameraPixelWidth = 0.0f;
    float cameraPixelHeight = 0.0f;
    // 3 minus the light's shadow resolution.
    int32_t resolutionShift = 0;
    int32_t graphicsMemoryMB = 0;
    int32_t maxTextureSize = 4096;
    int32_t maxCubeMapSize = 2048;
};
// The square base size of a light's shadow map before the memory budget.
int32_t CalculateShadowMapBaseSize(const ShadowMapSizeInputs& inputs);

// Halves width and height until the estimate (bytes, from the size) fits the budget of 0.3 × (memory − used)
// kilobytes, or until a side gets too small to halve further.
using ShadowMapMemoryEstimate = int64_t (*)(int32_t width, int32_t height, void* userData);
void FitShadowMapToMemory(int32_t graphicsMemoryMB, int64_t usedBytes, ShadowMapMemoryEstimate estimate,
                          void* userData, int32_t& width, int32_t& height);

// The clip distances of a point light's cube faces: min(0.01 × range, 0.01) and 1.01 × range.
float PointLightShadowNear(float range);
float PointLightShadowFar(float range);

// The view basis of cube face 0..5 (x, y, z axes; the face looks along minus z).
void GetCubeFaceBasis(int32_t face, Vector3f& x, Vector3f& y, Vector3f& z);

// Clip space (-1..1) to texture space (0..1).
Matrix4x4f ShadowTextureBiasMatrix();
