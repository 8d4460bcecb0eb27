/*
 * Fits the rect transform of a root canvas to the screen or to its camera's pixel rect.
 * UpdateCanvasRectTransform sets size, scale and, for overlays, position and rotation, and then
 * passes the call on to the nested canvases. WorldHeightPerPixel supplies the scale for a camera
 * canvas, and AlignWithCamera places that canvas in front of its camera. Transform writes made
 * without notification are gathered as change bits, which the caller has to send.
 */
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/objects/transform/TransformMath.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/text/canvas/Canvas.h"

#include <cmath>

namespace
{
constexpr float kCanvasPi = 3.1415927f;

// Whether the ancestor is the transform itself or one of the transforms above it.
bool IsSameOrAncestorOf(const Transform& ancestor, const Transform* transform)
{
    // A null transform gives false, since the loop does not start.
    for (; transform != nullptr; transform = transform->GetParent())
        if (transform == &ancestor)
            return true;
    return false;
}

Transform* CanvasCameraTransform(const Camera& camera)
{
    GameObject* gameObject = camera.GetGameObject();
    return gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
}
} // namespace

float Canvas::WorldHeightPerPixel(const Camera& camera, float height) const
{
    // Guards the divisions below; a camera without pixel height gets a factor of 1.
    if (height == 0.0f || std::isnan(height))
        return 1.0f;
    // The plane distance plays no part here: an orthographic size of 5 over 1000 pixels gives 10 /
    // 1000 = 0.01 units per pixel.
    if (camera.GetOrthographic())
        return 2.0f * camera.GetOrthographicSize() / height;
    // Half the field of view in radians. At 60 degrees, plane distance 100 and 1000 pixels, the
    // visible height is 2 * 100 * tan(30 degrees), about 115.47, which gives about 0.115 units per
    // pixel.
    const float halfAngle = camera.GetFieldOfView() * 0.5f / 360.0f * 2.0f * kCanvasPi;
    const double product =
        2.0 * static_cast<double>(m_PlaneDistance) * static_cast<double>(std::tan(halfAngle));
    return static_cast<float>(product / static_cast<double>(height));
}

void Canvas::UpdateCanvasRectTransform(bool alignWithCamera)
{
    RectTransform* rectTransform = GetRectTransform();
    // A canvas with a parent canvas, or one in world mode, keeps its own rect and just passes the
    // call on.
    const bool drives =
        m_ParentCanvas == nullptr && (m_RenderMode == static_cast<int32_t>(RenderMode::Overlay) ||
                                      m_RenderMode == static_cast<int32_t>(RenderMode::Camera));
    if (drives && rectTransform != nullptr)
    {
        // With both anchors on the same point the size delta is the rect's full size, which the
        // computation below depends on.
        rectTransform->SetAnchorMin(Vector2f(0.0f, 0.0f));
        rectTransform->SetAnchorMax(Vector2f(0.0f, 0.0f));
        rectTransform->SetPivot(Vector2f(0.5f, 0.5f));

        const RenderMode mode = GetRenderMode();
        float width = 0.0f;
        float height = 0.0f;
        float scale = m_ScaleFactor;
        Camera* camera = GetWorldCamera();
        if (mode == RenderMode::Overlay)
        {
            if (const ScreenManager* screen = GetScreenManager())
            {
                width = static_cast<float>(screen->GetWidth());
                height = static_cast<float>(screen->GetHeight());
            }
        }
        else if (camera != nullptr)
        {
            const Rectf pixels = camera->GetPixelRect();
            width = pixels.width;
            height = pixels.height;
            scale = WorldHeightPerPixel(*camera, height) * m_ScaleFactor;
        }

        // The size is divided by the scale factor and the local scale multiplied by it, so the
        // covered area stays the same: 1920 by 1080 at factor 2 becomes 960 by 540 scaled by 2.
        const Vector2f sizeDelta(width / m_ScaleFactor, height / m_ScaleFactor);
        // Writing the size only when it differs avoids a layout notification on each frame.
        if (!(sizeDelta == rectTransform->GetSizeDelta()))
            rectTransform->SetSizeDelta(sizeDelta);

        // The rect transform's own setters send the position moves of its layout at once; what is set
        // without notification below goes out as one change afterwards.
        uint32_t changes = 0;
        // The pivot is the centre, so half the screen size puts the lower left corner at the
        // anchor.
        if (mode == RenderMode::Overlay)
            rectTransform->SetAnchoredPosition(Vector2f(width * 0.5f, height * 0.5f));
        const Vector3f localScale(scale, scale, scale);
        if (!(localScale == rectTransform->GetLocalScale()))
        {
            rectTransform->SetLocalScaleDeferred(localScale);
            changes |= kScaleChanged;
        }
        if (mode == RenderMode::Overlay)
        {
            if (!(rectTransform->GetRotation() == Quaternionf::Identity()))
            {
                rectTransform->SetRotationWithoutNotification(Quaternionf::Identity());
                changes |= kRotationChanged;
            }
        }
        else if (alignWithCamera)
            changes |= AlignWithCamera();
        // Scale, rotation and camera alignment go out as one message, after all of them are in
        // place.
        if (changes != 0)
            rectTransform->SendTransformChanged(changes);
    }

    for (size_t i = 0; i < m_NestedCanvases.size(); ++i)
        m_NestedCanvases[i]->UpdateCanvasRectTransform(true);
}

uint32_t Canvas::AlignWithCamera()
{
    if (m_ParentCanvas != nullptr || GetRenderMode() != RenderMode::Camera)
        return 0;
    Transform* transform = GetTransform();
    Camera* camera = GetWorldCamera();
    Transform* cameraTransform = camera != nullptr ? CanvasCameraTransform(*camera) : nullptr;
    // With the camera on or below the canvas, moving the canvas would move the camera too, and the
    // target would run ahead on each call.
    if (transform == nullptr || cameraTransform == nullptr || IsSameOrAncestorOf(*transform, cameraTransform))
        return 0;

    uint32_t changes = 0;
    const Quaternionf cameraRotation = cameraTransform->GetRotation();
    // The point m_PlaneDistance along the camera's forward axis: an unrotated camera at z -10 with
    // distance 100 puts the canvas at z 90.
    const Vector3f target = cameraTransform->GetPosition() +
                            RotateVectorByQuat(cameraRotation, Vector3f(0.0f, 0.0f, m_PlaneDistance));
    if (!(target == transform->GetPosition()))
    {
        transform->SetPositionWithoutNotification(target);
        changes |= kPositionChanged;
    }
    if (!(cameraRotation == transform->GetRotation()))
    {
        transform->SetRotationWithoutNotification(cameraRotation);
        changes |= kRotationChanged;
    }
    // Nothing has been sent yet; 0 means that the canvas was already in place or is not aligned at
    // all.
    return changes;
}
