/*
 * Takes a snapshot of the culling camera and derives from it the planes, distances and fade sphere
 * that the shadow code works with. ShadowCullViewOf reads the camera and the current quality
 * level; SetupShadowCullData works from that view alone and keeps the camera only as a pointer. It
 * settles the culling matrix first, since clipToWorld and the side planes come from it, then
 * rebuilds the near and far planes from the eye and the view direction. GetShadowFadeSphere needs
 * data that SetupShadowCullData has filled.
 */
#include "Runtime/rendering/shadows/ShadowCullData.h"

#include "Runtime/foundation/math/Frustum.h"
#include "Runtime/foundation/math/MatrixInversion.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/shadows/ShadowProjections.h"

#include <algorithm>

namespace
{
// A far corner farther than this share of its edge's length from where the eye's ray through the near corner
// meets the far plane means the volume is not a plain perspective volume seen from the eye.
constexpr float kFrustumEdgeTolerance = 0.01f;

// Scales each near corner about the eye by far over near and compares it with its far corner;
// corners 0 to 3 are near, 4 to 7 far. Both sides of the test are squared, so the limit is a tenth
// of the edge's length. With clips 0.3 and 1000, an orthographic corner 5 units off the axis lands
// about 16,667 units off it instead of 5, and the test fails.
bool IsPerspectiveSeenFromEye(const Matrix4x4f& clipToWorld, const Vector3f& eye, float nearClip,
                              float farClip)
{
    Vector3f corners[8];
    GetFrustumCorners(clipToWorld, corners);
    const float scale = farClip / nearClip;
    for (int edge = 0; edge < 4; ++edge)
    {
        const Vector3f& nearCorner = corners[edge];
        const Vector3f& farCorner = corners[edge + 4];
        const Vector3f projected = eye + (nearCorner - eye) * scale;
        if (SqrMagnitude(projected - farCorner) >
            kFrustumEdgeTolerance * SqrMagnitude(farCorner - nearCorner))
            return false;
    }
    return true;
}
} // namespace

ShadowCullView ShadowCullViewOf(Camera& camera)
{
    ShadowCullView view;
    view.worldToClip = camera.GetWorldToClipMatrix();
    view.projection = camera.CalculateProjection(camera.GetNear(), camera.GetFar());
    view.standardWorldToClip = view.projection;
    view.standardWorldToClip *= camera.GetWorldToCameraMatrix();
    view.cameraToWorld = camera.GetCameraToWorldMatrix();
    view.eye = camera.GetPosition();
    view.nearClip = camera.GetNear();
    view.farClip = camera.GetFar();
    // Without quality settings the distance is 0 and stable fit is off, which also makes the
    // shadow distance derived from this view 0.
    const QualitySettings* quality = FindQualitySettings();
    view.qualityShadowDistance = quality != nullptr ? quality->GetCurrent().shadowDistance : 0.0f;
    view.stableFit = quality != nullptr && quality->GetCurrent().shadowProjection == 1;
    const Rectf pixels = camera.GetPixelRect();
    view.pixelWidth = pixels.width;
    view.pixelHeight = pixels.height;
    view.orthographic = camera.GetOrthographic();
    view.fieldOfView = camera.GetFieldOfView();
    std::copy(camera.GetLayerCullDistances().begin(), camera.GetLayerCullDistances().end(),
              view.layerCullDistances);
    view.layerCullSpherical = camera.GetLayerCullSpherical();
    return view;
}

void SetupShadowCullData(const ShadowCullView& view, const Camera* camera, const Shader* replacementShader,
                         int32_t replacementTag, const SceneCullingParameters& parameters,
                         ShadowCullData& out)
{
    out.camera = camera;
    out.eye = view.eye;
    // The camera looks down its negative Z axis. An axis too short to normalize gives a zero
    // direction instead of a division by almost nothing.
    const Vector3f forward = -view.cameraToWorld.GetAxisZ();
    out.viewDirection = Magnitude(forward) > 1e-5f ? Normalize(forward) : Vector3f(0.0f, 0.0f, 0.0f);
    out.nearPlane = view.nearClip;
    out.farPlane = view.farClip;
    out.shadowDistance = std::min(view.farClip, view.qualityShadowDistance);
    out.shadowDistanceOverFar = out.shadowDistance / view.farClip;
    out.pixelWidth = view.pixelWidth;
    out.pixelHeight = view.pixelHeight;
    out.orthographic = view.orthographic;
    out.fieldOfView = view.fieldOfView;
    out.worldToClip = view.worldToClip;
    out.projection = view.projection;
    out.cameraToWorld = view.cameraToWorld;

    out.cullingWorldToClip = view.worldToClip;
    InvertMatrixGeneral(out.cullingWorldToClip, out.clipToWorld);
    // Only the culling matrix is swapped; out.worldToClip keeps the camera's own. The inverse is
    // taken again so that clipToWorld matches the planes extracted next.
    if (!IsPerspectiveSeenFromEye(out.clipToWorld, view.eye, view.nearClip, view.farClip))
    {
        out.cullingWorldToClip = view.standardWorldToClip;
        InvertMatrixGeneral(out.cullingWorldToClip, out.clipToWorld);
    }

    ExtractFrustumPlanes(out.cullingWorldToClip, out.planesShadowDistance);
    const Vector3f& direction = out.viewDirection;
    out.viewPlaneOffset = Dot(direction, view.eye);
    // Inside is the side of non-negative distance. With a view offset of 10, near clip 0.3 and
    // shadow distance 50, the two distances are -10.3 and 60, so points from 10.3 to 60 along the
    // view direction pass.
    out.planesShadowDistance[kFrustumPlaneNear] = Plane(direction, -(out.viewPlaneOffset + view.nearClip));
    out.planesShadowDistance[kFrustumPlaneFar] = Plane(-direction, out.viewPlaneOffset + out.shadowDistance);
    // Copied only once near and far are replaced: the sets share five planes and differ in the far
    // distance alone.
    std::copy(out.planesShadowDistance, out.planesShadowDistance + kFrustumPlaneCount, out.planesFarClip);
    out.planesFarClip[kFrustumPlaneFar].distance = out.viewPlaneOffset + view.farClip;

    out.stableSphereCenter = Vector3f(0.0f, 0.0f, 0.0f);
    // Without stable fit the radius is so large that a test against the sphere rejects nothing;
    // its square, 1e30, still fits a float.
    out.stableSphereRadius = 1e15f;
    out.stableFit = view.stableFit;
    if (view.stableFit)
        CalculateStableShadowSphere(view.orthographic, view.fieldOfView, view.cameraToWorld,
                                    out.shadowDistance, out.stableSphereCenter, out.stableSphereRadius);
    out.stableSphereRadiusSquared = out.stableSphereRadius * out.stableSphereRadius;

    std::copy(view.layerCullDistances, view.layerCullDistances + SceneCullingParameters::kLayerCount,
              out.layerCullDistances);
    out.layerCullSpherical = view.layerCullSpherical;
    // Kept by pointer, so the parameters must outlive this data.
    out.parameters = &parameters;
    out.replacementShader = replacementShader;
    out.replacementTag = replacementTag;
}

bool GetShadowFadeSphere(const ShadowCullData& cullData, Vector4f& sphere, float& shadowDistance,
                         float& fadeRadius)
{
    // This stays the camera's shadow distance under stable fit too; only the center and the fade
    // radius change.
    shadowDistance = cullData.shadowDistance;
    fadeRadius = cullData.shadowDistance;
    Vector3f center = cullData.eye;
    if (cullData.stableFit)
    {
        center = cullData.stableSphereCenter;
        fadeRadius = cullData.stableSphereRadius;
    }
    sphere = Vector4f(center.x, center.y, center.z, cullData.stableFit ? 1.0f : 0.0f);
    return cullData.stableFit;
}
