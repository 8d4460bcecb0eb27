// The camera's pixel rectangle and its conversions between world, screen and viewport coordinates.
#include "Runtime/rendering/camera/Camera.h"

#include "Runtime/foundation/math/MatrixInversion.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/rendering/helpers/RectRounding.h"
#include "Runtime/rendering/helpers/ScreenProjection.h"
#include "Runtime/rendering/services/RenderTargetServices.h"

#include <algorithm>
#include <cmath>

namespace
{
// How far beyond the near plane ScreenPointToRay takes its second point.
constexpr float kRayLength = 1000.0f;
// ViewportToCameraPlane divides by w, so a w of this magnitude or less counts as zero.
constexpr float kMinimumCameraPlaneW = 1e-7f;

// Row r of the matrix applied to the four-component point.
float RowDot(const Matrix4x4f& m, int row, const float (&point)[4])
{
    return m.Get(row, 0) * point[0] + m.Get(row, 1) * point[1] + m.Get(row, 2) * point[2] +
           m.Get(row, 3) * point[3];
}
} // namespace

// The size comes from the first source that answers: the target texture if the service still finds
// it, then a first colour surface that is not a back buffer, then the screen. With none of them
// width and height stay 0 and the result is empty.
Rectf Camera::GetPixelRect() const
{
    float width = 0.0f;
    float height = 0.0f;
    RenderTextureTarget target;
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    const RenderSurfaceBase* firstColor = m_TargetColorSurfaces[0];
    if (m_TargetTexture.GetInstanceID() != 0 && textures != nullptr &&
        textures->FindRenderTexture(m_TargetTexture.GetInstanceID(), target))
    {
        width = static_cast<float>(target.width);
        height = static_cast<float>(target.height);
    }
    else if (firstColor != nullptr && firstColor->backBuffer == 0)
    {
        width = static_cast<float>(firstColor->width);
        height = static_cast<float>(firstColor->height);
    }
    else if (const ScreenManager* screen = GetScreenManager())
    {
        width = static_cast<float>(screen->GetWidth());
        height = static_cast<float>(screen->GetHeight());
    }
    const Rectf& viewport = m_NormalizedViewPortRect;
    const float x = viewport.x * width;
    const float y = viewport.y * height;
    // The rectangle is cut to the target while its far edge stays put. With a width of 800, a
    // viewport x of -0.25 and a viewport width of 0.5, x is -200 and the right edge 200, so the
    // result starts at 0 and is 200 wide, not 400. The outer max turns a viewport wholly outside
    // into size 0.
    const float clippedX = std::max(x, 0.0f);
    const float clippedY = std::max(y, 0.0f);
    return Rectf(clippedX, clippedY, std::max(0.0f, std::min(x + viewport.width * width, width) - clippedX),
                 std::max(0.0f, std::min(y + viewport.height * height, height) - clippedY));
}

RectInt Camera::GetPixelRectRounded() const
{
    return RoundRectToInt(GetPixelRect());
}

bool Camera::WorldToScreenPoint(const Vector3f& point, Vector3f& screen)
{
    return ProjectPointToScreen(point, GetCameraToWorldMatrix(), GetWorldToClipMatrix(),
                                GetPixelRectRounded(), screen);
}

// The z of the screen point is a distance in front of the camera, not a depth from 0 to 1:
// GetFarViewWidth passes m_FarClip there.
Vector3f Camera::ScreenToWorldPoint(const Vector3f& screen)
{
    Matrix4x4f clipToWorld;
    InvertMatrixGeneral(GetWorldToClipMatrix(), clipToWorld);
    Vector3f world;
    UnprojectScreenPoint(screen, GetCameraToWorldMatrix(), clipToWorld, GetPixelRectRounded(), world);
    return world;
}

Ray Camera::ScreenPointToRay(const Vector2f& screen)
{
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    Matrix4x4f clipToWorld;
    InvertMatrixGeneral(GetWorldToClipMatrix(), clipToWorld);
    const RectInt viewport = GetPixelRectRounded();
    // Returned when either unprojection fails: from the camera's position along the world's +Z,
    // whatever way the camera faces.
    const Ray fallback(GetPosition(), Vector3f(0.0f, 0.0f, 1.0f));

    Vector3f nearPoint;
    if (!UnprojectScreenPoint(Vector3f(screen.x, screen.y, m_NearClip), cameraToWorld, clipToWorld, viewport,
                              nearPoint))
        return fallback;
    // Orthographic rays are parallel, so the direction is the camera's viewing axis, its negated
    // Z, and no second point is needed.
    if (m_Orthographic)
        return Ray(nearPoint, Normalize(-cameraToWorld.GetAxisZ()));
    Vector3f farPoint;
    // The perspective direction is the difference of two points under the same pixel. With a near
    // clip of 0.3 the second lies at distance 1000.3, independent of the far clip.
    if (!UnprojectScreenPoint(Vector3f(screen.x, screen.y, m_NearClip + kRayLength), cameraToWorld,
                              clipToWorld, viewport, farPoint))
        return fallback;
    return Ray(nearPoint, Normalize(farPoint - nearPoint));
}

Vector3f Camera::WorldToViewportPoint(const Vector3f& point)
{
    Vector3f screen;
    WorldToScreenPoint(point, screen);
    return ScreenToViewportPoint(screen);
}

// The inverse of the mapping in ViewportToWorldPoint, with z passed through: for a rectangle at x
// 100 that is 400 wide, screen x 300 gives 0.5. Both divisions need a rectangle that is not empty.
Vector3f Camera::ScreenToViewportPoint(const Vector3f& screen) const
{
    const Rectf rect = GetPixelRect();
    return Vector3f((screen.x - rect.x) / rect.width, (screen.y - rect.y) / rect.height, screen.z);
}

Vector3f Camera::ViewportToWorldPoint(const Vector3f& viewport)
{
    const Rectf rect = GetPixelRect();
    return ScreenToWorldPoint(
        Vector3f(rect.x + viewport.x * rect.width, rect.y + viewport.y * rect.height, viewport.z));
}

Vector2f Camera::ViewportToCameraPlane(const Vector3f& viewport)
{
    Matrix4x4f inverseProjection;
    InvertMatrixGeneral(GetProjectionMatrix(), inverseProjection);
    // Viewport 0 to 1 becomes -1 to 1 in x and y, so the centre 0.5 maps to 0; a z equal to the
    // near clip maps to -1.
    const float ndc[4] = {2.0f * viewport.x - 1.0f, 2.0f * viewport.y - 1.0f,
                          2.0f * (viewport.z - m_NearClip) / m_FarClip - 1.0f, 1.0f};
    const float w = RowDot(inverseProjection, 3, ndc);
    if (std::fabs(w) <= kMinimumCameraPlaneW)
        return Vector2f();
    return Vector2f(RowDot(inverseProjection, 0, ndc) / w, RowDot(inverseProjection, 1, ndc) / w);
}

// Unprojects the two corners that share rect.y at the far clip distance and measures the world
// distance between them.
float Camera::GetFarViewWidth()
{
    const Rectf rect = GetPixelRect();
    const Vector3f left = ScreenToWorldPoint(Vector3f(rect.x, rect.y, m_FarClip));
    const Vector3f right = ScreenToWorldPoint(Vector3f(rect.x + rect.width, rect.y, m_FarClip));
    return Magnitude(left - right);
}

Rectf GetRenderRectangle(const Camera* camera)
{
    if (camera != nullptr)
        return camera->GetPixelRect();
    const ScreenManager* screen = GetScreenManager();
    if (screen == nullptr)
        return Rectf();
    return Rectf(0.0f, 0.0f, static_cast<float>(screen->GetWidth()), static_cast<float>(screen->GetHeight()));
}
