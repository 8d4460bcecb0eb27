/*
 * Clears the current target rectangle with the camera's background colour; the camera's clear mode
 * picks colour with depth and stencil, depth and stencil alone, or nothing.
 */
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/helpers/ClearWithRect.h"

namespace
{
constexpr uint32_t kClearDepthStencil = kClearDepth | kClearStencil;

uint32_t ClearFlagsOf(uint32_t cameraFlags)
{
    switch (cameraFlags)
    {
    case 3:
        return kClearDepthStencil;
    case 4:
        return 0;
    default:
        return kClearAll;
    }
}
} // namespace

void Camera::ClearTarget(bool colorOnly)
{
    uint32_t flags = ClearFlagsOf(m_ClearFlags);
    if (colorOnly)
        flags &= kClearColor;
    // Mode 4 ends here without touching the target.
    if (flags == 0)
        return;
    ClearColor color{m_BackGroundColor.r, m_BackGroundColor.g, m_BackGroundColor.b, m_BackGroundColor.a};
    if (GetActiveColorSpace() == kLinearColorSpace)
    {
        // The background colour is kept as gamma values, so linear rendering converts it; alpha is
        // no intensity and stays unchanged.
        color.r = GammaToLinearSpace(color.r);
        color.g = GammaToLinearSpace(color.g);
        color.b = GammaToLinearSpace(color.b);
    }
    ClearWithRect(flags, color, GetCurrentTargetRect());
}
