/*
 * Builds orthographic projections and loads them into the device, for drawing in a rectangle's own
 * units or over 0..1. Both routes correct for devices whose pixel centres need a half-texel shift:
 * one edits the finished matrix, the other moves the bounds before the matrix is built. The
 * direction in y depends on the render target bound at the time of the call, so the target has to
 * be bound first.
 */
#include "Runtime/rendering/helpers/OrthoMatrices.h"

#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"

namespace
{
constexpr float kPixelNear = -1.0f;
constexpr float kPixelFar = 100.0f;

// The sign of the half-texel shift in y: up while a render texture is bound, down on the back buffer, turned
// once more for a flipped projection.
float HalfTexelSignY(const GfxDevice& device, bool flipY)
{
    const float sign = device.activeRenderTextures[0] != nullptr ? 1.0f : -1.0f;
    return flipY ? -sign : sign;
}

Matrix4x4f Identity()
{
    Matrix4x4f matrix;
    matrix.SetIdentity();
    return matrix;
}
} // namespace

void MakeOrthoFromRect(const Rectf& rect, Matrix4x4f& out)
{
    out.SetOrthographic(rect.x, rect.x + rect.width, rect.y, rect.y + rect.height, kPixelNear, kPixelFar);
}

void ApplyHalfTexelOffset(const GfxDevice& device, bool flipY, Matrix4x4f& matrix)
{
    if (!GetGfxCaps().needsHalfTexelOffset)
        return;
    // A rectangle 200 wide has m00 = 0.01, so x moves by -0.005 in clip space, which is half of
    // one rectangle unit.
    matrix.Get(0, 3) -= 0.5f * matrix.Get(0, 0);
    matrix.Get(1, 3) -= HalfTexelSignY(device, flipY) * 0.5f * matrix.Get(1, 1);
}

void SetupPixelProjection(const Rectf& rect, GfxDevice& device, bool setIdentityView, bool flipY)
{
    Matrix4x4f projection;
    MakeOrthoFromRect(rect, projection);
    ApplyHalfTexelOffset(device, flipY, projection);
    device.SetProjectionMatrix(projection);
    // Without this the view matrix already on the device stays in effect.
    if (setIdentityView)
        device.SetViewMatrix(Identity());
}

void LoadFullScreenOrthoMatrix(bool noOffset, GfxDevice& device, float nearPlane, float farPlane)
{
    float dx = 0.0f;
    float dy = 0.0f;
    if (GetGfxCaps().needsHalfTexelOffset && !noOffset)
    {
        const RectInt viewport = device.GetViewport();
        // An empty viewport gets no shift instead of a division by zero.
        dx = viewport.width != 0 ? 0.5f / static_cast<float>(viewport.width) : 0.0f;
        dy = viewport.height != 0 ? HalfTexelSignY(device, false) * 0.5f / static_cast<float>(viewport.height)
                                  : 0.0f;
    }
    Matrix4x4f projection;
    // Raising both bounds moves the picture the negative way, as the subtraction in
    // ApplyHalfTexelOffset does: a viewport 200 wide gives dx = 0.0025 and bounds 0.0025 to
    // 1.0025.
    projection.SetOrthographic(dx, dx + 1.0f, dy, dy + 1.0f, nearPlane, farPlane);
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(Identity());
}
