#include "Runtime/text/canvas/RectTransformUtility.h"

#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/MatrixInversion.h"
#include "Runtime/foundation/math/RayIntersection.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/text/canvas/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
// The corners of the local rectangle in world space: minimum, top left, maximum, bottom right.
void WorldCorners(RectTransform& rectTransform, Vector3f corners[4])
{
    const Rectf& rect = rectTransform.GetRect();
    const Vector3f local[4] = {{rect.x, rect.y, 0.0f},
                               {rect.x, rect.y + rect.height, 0.0f},
                               {rect.x + rect.width, rect.y + rect.height, 0.0f},
                               {rect.x + rect.width, rect.y, 0.0f}};
    const Matrix4x4f toWorld = rectTransform.GetLocalToWorldMatrix();
    for (int i = 0; i < 4; ++i)
        corners[i] = toWorld.MultiplyPoint3(local[i]);
}

// Even-odd crossing over the polygon's edges in x and y.
bool InsideByCrossings(const Vector3f corners[4], const Vector2f& point)
{
    bool inside = false;
    for (int i = 0, previous = 3; i < 4; previous = i++)
    {
        const Vector3f& a = corners[i];
        const Vector3f& b = corners[previous];
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// The distance in x and y from the point to the segment. Away from the ends it is measured across the
// segment's line, so that a point on an edge parallel to an axis gives exactly 0.
float DistanceToSegment(const Vector2f& point, const Vector3f& a, const Vector3f& b)
{
    const float edgeX = b.x - a.x;
    const float edgeY = b.y - a.y;
    const float toPointX = point.x - a.x;
    const float toPointY = point.y - a.y;
    const float lengthSquared = edgeX * edgeX + edgeY * edgeY;
    const float along = edgeX * toPointX + edgeY * toPointY;
    if (lengthSquared == 0.0f || along <= 0.0f)
        return std::hypot(toPointX, toPointY);
    if (along >= lengthSquared)
        return std::hypot(point.x - b.x, point.y - b.y);
    return std::fabs(edgeX * toPointY - edgeY * toPointX) / std::sqrt(lengthSquared);
}

bool OnAnEdge(const Vector3f corners[4], const Vector2f& point)
{
    float nearest = DistanceToSegment(point, corners[1], corners[0]);
    for (int i = 1; i < 4; ++i)
        nearest = std::min(nearest, DistanceToSegment(point, corners[(i + 1) % 4], corners[i]));
    return nearest == 0.0f;
}

// The point (x, y, z, 1) through the matrix, divided by w; the origin when w is within 1e-7 of 0.
Vector3f MultiplyProjective(const Matrix4x4f& m, const Vector3f& p)
{
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3);
    if (std::fabs(w) <= 1e-7f)
        return Vector3f(0.0f, 0.0f, 0.0f);
    return m.MultiplyPoint3(p) / w;
}

// What snapping an element's points to its canvas's pixels needs: the root scale, the canvas rectangle's
// origin, element space to canvas space and back, and the ancestors' rounding offset.
struct PixelGrid
{
    float scale;
    float originX;
    float originY;
    Matrix4x4f toCanvas;
    Matrix4x4f fromCanvas;
    Vector3f ancestorOffset;

    // x' = (cx + floor(s x - cx + 0.5)) / s, and the same in y.
    Vector3f Snap(const Vector3f& p) const
    {
        return Vector3f((originX + std::floor(scale * p.x - originX + 0.5f)) / scale,
                        (originY + std::floor(scale * p.y - originY + 0.5f)) / scale, p.z);
    }
    // An element-space point moved by the offset, snapped in canvas space and carried back.
    Vector3f Adjust(float x, float y) const
    {
        const Vector3f moved(x + ancestorOffset.x, y + ancestorOffset.y, ancestorOffset.z);
        return MultiplyProjective(fromCanvas, Snap(MultiplyProjective(toCanvas, moved)));
    }
};

// The sum, over the ancestors from the element's parent up to the canvas's transform (not included), of
// floor(d + 0.4999) - d for each local position axis d in pixels, back in canvas units.
Vector3f AncestorRoundingOffset(const Transform& element, const Transform* canvasTransform, float scale)
{
    float sumX = 0.0f;
    float sumY = 0.0f;
    for (const Transform* ancestor = element.GetParent(); ancestor != nullptr && ancestor != canvasTransform;
         ancestor = ancestor->GetParent())
    {
        const float d = ancestor->GetLocalPosition().x * scale;
        const float e = ancestor->GetLocalPosition().y * scale;
        sumX += std::floor(d + 0.4999f) - d;
        sumY += std::floor(e + 0.4999f) - e;
    }
    return Vector3f(sumX / scale, sumY / scale, 0.0f);
}

// None where the points stay as they are: a world-space canvas, a root scale of 0, a canvas without a rect
// transform, or canvas space that cannot be carried back.
std::optional<PixelGrid> PixelGridOf(Transform& element, Canvas& canvas)
{
    if (canvas.GetRenderMode() == RenderMode::World)
        return std::nullopt;
    const float scale = canvas.GetScaleFactor();
    RectTransform* canvasTransform = canvas.GetRectTransform();
    if (scale == 0.0f || canvasTransform == nullptr)
        return std::nullopt;
    PixelGrid grid{};
    grid.scale = scale;
    const Rectf& canvasRect = canvasTransform->GetRect();
    grid.originX = canvasRect.x;
    grid.originY = canvasRect.y;
    grid.toCanvas = canvasTransform->GetWorldToLocalMatrix();
    grid.toCanvas *= element.GetLocalToWorldMatrix();
    if (!InvertMatrixGeneral(grid.toCanvas, grid.fromCanvas))
        return std::nullopt;
    grid.ancestorOffset = AncestorRoundingOffset(element, canvasTransform, scale);
    return grid;
}
} // namespace

namespace RectTransformUtility
{
bool RectangleContainsScreenPoint(RectTransform* rectTransform, const Vector2f& screenPoint, Camera* camera)
{
    if (rectTransform == nullptr)
        return false;
    Vector3f corners[4];
    WorldCorners(*rectTransform, corners);
    if (camera == nullptr)
        return InsideByCrossings(corners, screenPoint) || OnAnEdge(corners, screenPoint);
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    float distance = 0.0f;
    return IntersectRayTriangle(ray, corners[0], corners[1], corners[2], distance) ||
           IntersectRayTriangle(ray, corners[0], corners[2], corners[3], distance);
}

Vector2f PixelAdjustPoint(const Vector2f& point, Transform* element, Canvas* canvas)
{
    if (element == nullptr || canvas == nullptr)
        return point;
    const std::optional<PixelGrid> grid = PixelGridOf(*element, *canvas);
    if (!grid)
        return point;
    const Vector3f adjusted = grid->Adjust(point.x, point.y);
    return Vector2f(adjusted.x, adjusted.y);
}

Rectf PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas)
{
    if (rectTransform == nullptr)
        return Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    const Rectf rect = rectTransform->GetRect();
    if (canvas == nullptr)
        return rect;
    const std::optional<PixelGrid> grid = PixelGridOf(*rectTransform, *canvas);
    if (!grid)
        return rect;
    const Vector3f left = grid->Adjust(rect.x, rect.y + rect.height / 2.0f);
    const Vector3f bottom = grid->Adjust(rect.x + rect.width / 2.0f, rect.y);
    const Vector3f right = grid->Adjust(rect.x + rect.width, rect.y + rect.height / 2.0f);
    const Vector3f top = grid->Adjust(rect.x + rect.width / 2.0f, rect.y + rect.height);
    return Rectf(left.x, bottom.y, right.x - left.x, top.y - bottom.y);
}
} // namespace RectTransformUtility
