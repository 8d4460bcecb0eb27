#pragma once
#include "Runtime/foundation/image/RectInt.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>

class Camera;
class Shader;

// Bits of CullingRequest::flags.
enum CullingRequestFlags : uint32_t
{
    // Cull even when the camera is not active and enabled.
    kCullEvenWhenInactive = 1,
    // Use the scene's occlusion data (the renderer scene never has any).
    kCullWithOcclusion = 2,
    // Collect lights and shadow casters.
    kCullLights = 4,
};

// What a caller hands to Camera::Cull: the camera, a replacement shader overriding the camera's own (null
// for none) with its tag ID (-1 none), CullingRequestFlags and the pass-through members, which every caller
// leaves empty.
struct CullingRequest
{
    Camera* camera = nullptr;
    Shader* replacementShader = nullptr;
    int32_t replacementTag = -1;
    uint32_t flags = 0;
    void* passThrough = nullptr;
    int32_t passThroughCount = 0;
};

// Bits of the render flags passed down Camera::Render, Camera::SetupRender and Camera::DoRender.
enum CameraRenderFlags : uint32_t
{
    // Render even when the camera is disabled; the after-render steps run for a disabled camera too.
    kRenderStandalone = 1,
    // SetupRender binds the camera's target and sets the viewport.
    kRenderSetTargets = 2,
    // SetupRender prepares the image effect temporaries.
    kRenderPrepareImageEffects = 4,
    // StandaloneRender does not save and restore the device state.
    kRenderKeepDeviceState = 8,
    // SetupRender draws into the image effect chain's last destination.
    kRenderToLastImageEffectDestination = 16,
    // A replacement-shader render: no "OnPreRender"/"OnPostRender", no script callbacks of them, no GUI
    // layer.
    kRenderReplacement = 32,
    // The camera's intermediate renderers are kept after the render.
    kRenderKeepIntermediateRenderers = 64,
};

// The matrices a camera renders with (Camera::GetRenderMatrices): world-to-camera, projection, position,
// field of view and aspect.
struct CameraRenderMatrices
{
    Matrix4x4f worldToCamera;
    Matrix4x4f projection;
    Vector3f position;
    float fieldOfView = 60.0f;
    float aspect = 1.0f;
};

// The device state a standalone render saves and restores: viewport, current camera, active render texture
// (instance IDs, 0 none), sRGB writing and the world, view and projection matrices.
struct DeviceStateSnapshot
{
    RectInt viewport = {};
    int32_t currentCameraID = 0;
    int32_t activeRenderTextureID = 0;
    bool sRGBWrite = false;
    Matrix4x4f world;
    Matrix4x4f view;
    Matrix4x4f projection;
};
