#pragma once
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Plane.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/rendering/culling/CullingParameters.h"
#include "Runtime/rendering/helpers/FrustumPlanes.h"

#include <cstdint>

class Camera;
class Shader;

// What the shadow code needs of the camera that culls: its matrices, clip distances, the quality level's
// shadow distance, pixel size and layer cull distances. Filled from a Camera by ShadowCullViewOf.
struct ShadowCullView
{
    Matrix4x4f worldToClip;
    // The camera's standard projection for its near and far clip planes times its world-to-camera matrix:
    // the volume culled when the camera's own is not seen from the eye.
    Matrix4x4f standardWorldToClip;
    // The camera's standard projection for its near and far clip planes alone.
    Matrix4x4f projection;
    Matrix4x4f cameraToWorld;
    Vector3f eye;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float qualityShadowDistance = 0.0f;
    float pixelWidth = 0.0f;
    float pixelHeight = 0.0f;
    bool orthographic = false;
    float fieldOfView = 60.0f;
    float layerCullDistances[SceneCullingParameters::kLayerCount] = {};
    bool layerCullSpherical = false;
    // The stable-fit sphere (center, radius) when the quality level's projection is stable fit.
    bool stableFit = false;
};

// One camera culling pass as the shadow code sees it (see SetupShadowCullData).
struct ShadowCullData
{
    const Camera* camera = nullptr;
    Matrix4x4f clipToWorld;
    Matrix4x4f cullingWorldToClip;
    Matrix4x4f worldToClip;
    Matrix4x4f projection;
    Matrix4x4f cameraToWorld;
    Vector3f eye;
    Vector3f viewDirection;
    float pixelWidth = 0.0f;
    float pixelHeight = 0.0f;
    float layerCullDistances[SceneCullingParameters::kLayerCount] = {};
    bool layerCullSpherical = false;
    float viewPlaneOffset = 0.0f;
    // Far plane at the camera's far clip distance.
    Plane planesFarClip[kFrustumPlaneCount];
    // Far plane at the shadow distance.
    Plane planesShadowDistance[kFrustumPlaneCount];
    Vector3f stableSphereCenter;
    float stableSphereRadius = 1e15f;
    float stableSphereRadiusSquared = 1e30f;
    bool stableFit = false;
    float shadowDistance = 0.0f;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;
    float shadowDistanceOverFar = 0.0f;
    bool orthographic = false;
    float fieldOfView = 60.0f;
    const SceneCullingParameters* parameters = nullptr;
    const Shader* replacementShader = nullptr;
    int32_t replacementTag = -1;
};

// The view facts of a camera and the current quality level.
ShadowCullView ShadowCullViewOf(Camera& camera);

// Fills the shadow cull data of one culling pass: the view direction, the shadow distance (the smaller of the
// far clip and the quality level's), the culling volume (the standard projection's when the camera's volume
// is not a plain perspective volume seen from the eye), both plane sets and the stable sphere.
void SetupShadowCullData(const ShadowCullView& view, const Camera* camera, const Shader* replacementShader,
                         int32_t replacementTag, const SceneCullingParameters& parameters,
                         ShadowCullData& out);

// The receivers' fade sphere ("oxlen_ShadowFadeCenterAndType"): the camera position with the shadow distance
// as fade radius, or the stable sphere with its radius under stable fit (then the fourth component is 1).
// Answers whether the stable sphere was taken.
bool GetShadowFadeSphere(const ShadowCullData& cullData, Vector4f& sphere, float& shadowDistance,
                         float& fadeRadius);
