#pragma once
#include "script_api/cameras/Camera.h"
#include "script_api/math/Vector2.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/support/KitObjects.h"

namespace SpriteUI
{
// The live camera a reference names: null for null, a destroyed camera or a component of another class. The
// kit's camera fields hold components, and a reference without a live camera has no pixels, casts the zero
// ray and places nothing.
inline OxlenEngine::Camera* CameraOf(OxlenEngine::Component* camera)
{
    return ExistingAs<OxlenEngine::Camera>(camera);
}

// The camera's width and height in pixels; (0, 0) without a live camera.
inline OxlenEngine::Vector2 PixelSizeOf(OxlenEngine::Component* camera)
{
    OxlenEngine::Camera* live = CameraOf(camera);
    if (live == nullptr)
        return {0.0f, 0.0f};
    return {static_cast<float>(live->get_pixelWidth()), static_cast<float>(live->get_pixelHeight())};
}

// The ray from the camera through the screen point in pixels; the zero ray without a live camera.
inline OxlenEngine::Ray RayThrough(OxlenEngine::Component* camera, OxlenEngine::Vector3 screenPoint)
{
    OxlenEngine::Camera* live = CameraOf(camera);
    return live != nullptr ? live->ScreenPointToRay(screenPoint) : OxlenEngine::Ray{};
}

// The world size of one screen pixel of the camera at the point's depth along the camera's forward axis; 0
// without a live camera.
inline float PixelWorldSizeAt(OxlenEngine::Component* camera, OxlenEngine::Vector3 point)
{
    OxlenEngine::Camera* live = CameraOf(camera);
    if (live == nullptr)
        return 0.0f;
    OxlenEngine::Transform* cameraTransform = live->get_transform();
    const float depth = OxlenEngine::Vector3::Dot(
        OxlenEngine::Vector3::op_Subtraction(point, cameraTransform->get_position()),
        cameraTransform->get_forward());
    return OxlenEngine::Vector3::Distance(live->ScreenToWorldPoint({0.0f, 1.0f, depth}),
                                          live->ScreenToWorldPoint({0.0f, 0.0f, depth}));
}
} // namespace SpriteUI
