#pragma once
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/rendering/shadows/ShadowProjections.h"

#include <cstdint>

struct ShadowCullData;

// One cascade of a directional light's shadow map: where its light camera sits and looks, what it holds.
struct ShadowCascadeInfo
{
    bool valid = false;
    // Light-to-world: the light's axes and the light camera's position.
    Matrix4x4f lightMatrix;
    Matrix4x4f viewMatrix;
    Matrix4x4f projection;
    Matrix4x4f viewProjection;
    // World to the cascade's shadow map texture space.
    Matrix4x4f shadowMatrix;
    Vector3f sphereCenter;
    float sphereRadius = 0.0f;
    // The world size of one texel along the light's x and y.
    float texelWidth = 0.0f;
    float texelHeight = 0.0f;
    float splitNear = 0.0f;
    float splitFar = 0.0f;
    float projectionNear = 0.0f;
    float projectionFar = 0.0f;
};

// What a directional light's cascades are fitted from.
struct DirectionalShadowInputs
{
    const ShadowCullData* cullData = nullptr;
    // The light's rotation as axes; it shines along z.
    Vector3f lightX{1.0f, 0.0f, 0.0f};
    Vector3f lightY{0.0f, 1.0f, 0.0f};
    Vector3f lightZ{0.0f, 0.0f, 1.0f};
    MinMaxAABB casterBounds;
    MinMaxAABB receiverBounds;
    ShadowCascadeSplits splits;
    int32_t mapWidth = 0;
    int32_t mapHeight = 0;
    // The quality level's "shadowProjection": 0 close fit, 1 stable fit.
    int32_t projection = 0;
    float nearPlaneOffset = 0.0f;
    // The camera's projection for its near and far planes and its camera-to-world matrix (stable fit).
    Matrix4x4f cameraProjection;
    Matrix4x4f cameraToWorld;
};

// The cascades, the atlas layout and, per slot, the world to atlas texture space matrix and the split sphere
// (center, radius squared).
struct DirectionalShadowResult
{
    ShadowCascadeInfo cascades[kMaxShadowCascades];
    Matrix4x4f shadowMatrices[kMaxShadowCascades];
    Vector4f splitSpheres[kMaxShadowCascades];
    int32_t columns = 1;
    int32_t rows = 1;
    int32_t cascadeWidth = 0;
    int32_t cascadeHeight = 0;
    int32_t cascadesProcessed = 0;
};

// Fits every cascade of a directional light: an orthographic view along the light that holds the casters and
// the cascade's slice of the view (close fit: the slice clipped by the receivers; stable fit: the sphere
// around it), snapped to whole texels; then the atlas matrices, where a slot of an invalid cascade copies the
// lowest valid one (slot 3 when none is valid).
void CalculateDirectionalShadowCascades(const DirectionalShadowInputs& inputs, DirectionalShadowResult& out);
