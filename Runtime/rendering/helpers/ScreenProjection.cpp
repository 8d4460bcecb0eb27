/*
 * Converts points from world space to viewport pixels and back. Depth on the screen side is the
 * distance along the camera's viewing direction, not the clip depth, so both directions take the
 * camera frame besides the clip matrix. With matrices that are inverses of each other, a projected
 * point can be fed back to unproject it.
 */
#include "Runtime/rendering/helpers/ScreenProjection.h"

#include <cmath>

namespace
{
constexpr float kMinimumClipW = 1e-7f;
constexpr float kMinimumDistance = 1e-6f;
// The clip depth an unprojected screen point is taken at.
constexpr float kUnprojectClipDepth = 0.95f;

// Row r of the matrix applied to (x, y, z, 1).
float RowDot(const Matrix4x4f& m, int row, const Vector3f& p)
{
    return m.Get(row, 0) * p.x + m.Get(row, 1) * p.y + m.Get(row, 2) * p.z + m.Get(row, 3);
}
} // namespace

bool ProjectPointToScreen(const Vector3f& point, const Matrix4x4f& cameraToWorld,
                          const Matrix4x4f& worldToClip, const RectInt& viewport, Vector3f& out)
{
    const float w = RowDot(worldToClip, 3, point);
    // The divisions below need a w away from zero; a negative w passes, so points behind a
    // perspective camera still get a position.
    if (std::fabs(w) <= kMinimumClipW)
    {
        out = Vector3f();
        return false;
    }
    const float clipX = RowDot(worldToClip, 0, point) / w;
    const float clipY = RowDot(worldToClip, 1, point) / w;
    // Maps clip -1..1 onto the viewport: clip x 0.5 in a viewport at 0 and 800 wide gives 1.5 *
    // 800 * 0.5 = 600.
    out.x = static_cast<float>(viewport.x) + (clipX + 1.0f) * static_cast<float>(viewport.width) * 0.5f;
    out.y = static_cast<float>(viewport.y) + (clipY + 1.0f) * static_cast<float>(viewport.height) * 0.5f;
    out.z = -Dot(point - cameraToWorld.GetPosition(), cameraToWorld.GetAxisZ());
    return true;
}

bool UnprojectScreenPoint(const Vector3f& screen, const Matrix4x4f& cameraToWorld,
                          const Matrix4x4f& clipToWorld, const RectInt& viewport, Vector3f& out)
{
    // Cleared first so that each early return below leaves zeros.
    out = Vector3f();
    const Vector3f clip(
        (screen.x - static_cast<float>(viewport.x)) * 2.0f / static_cast<float>(viewport.width) - 1.0f,
        (screen.y - static_cast<float>(viewport.y)) * 2.0f / static_cast<float>(viewport.height) - 1.0f,
        kUnprojectClipDepth);
    const float w = RowDot(clipToWorld, 3, clip);
    if (std::fabs(w) <= kMinimumClipW)
        return false;
    const Vector3f p(RowDot(clipToWorld, 0, clip) / w, RowDot(clipToWorld, 1, clip) / w,
                     RowDot(clipToWorld, 2, clip) / w);
    const Vector3f position = cameraToWorld.GetPosition();
    const Vector3f zAxis = cameraToWorld.GetAxisZ();
    // The distance of the helper point p, which lies under the pixel at a fixed clip depth; the
    // requested distance is reached from it below.
    const float d = -Dot(p - position, zAxis);
    if (std::fabs(d) < kMinimumDistance)
        return false;
    // A last row of (0, 0, 0, 1) keeps w at 1 for every clip point, so the viewing rays are
    // parallel.
    const bool orthographic = clipToWorld.Get(3, 0) == 0.0f && clipToWorld.Get(3, 1) == 0.0f &&
                              clipToWorld.Get(3, 2) == 0.0f && clipToWorld.Get(3, 3) == 1.0f;
    // With d = 7 and a requested 3, the parallel case moves p by 4 along the z axis, towards the
    // camera, which counts on a unit-length axis; the perspective case scales the ray from the
    // camera by 3/7.
    if (orthographic)
        out = p + zAxis * (d - screen.z);
    else
        out = position + (p - position) * (screen.z / d);
    return true;
}
