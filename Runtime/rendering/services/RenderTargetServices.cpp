/*
 * Routes a render target change to the installed RenderTargetServices, or binds the surfaces
 * directly on the graphics device while none is installed.
 */
#include "Runtime/rendering/services/RenderTargetServices.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/RenderTargetBinding.h"

void SetActiveRenderTargets(int32_t count, RenderSurfaceBase* const* colorSurfaces,
                            RenderSurfaceBase* depthSurface, const int32_t* textureIDs, int32_t mipLevel,
                            int32_t cubeFace, uint32_t flags)
{
    // The direct path uses neither textureIDs nor flags, so both take effect only through the
    // service; with no service and no device created, the call does nothing.
    if (RenderTargetServices* targets = ServiceSlot<RenderTargetServices>::Get())
        targets->SetActiveRenderTargets(count, colorSurfaces, depthSurface, textureIDs, mipLevel, cubeFace,
                                        flags);
    else if (IsGfxDeviceCreated())
        BindRenderTargets(GetGfxDevice(), count, colorSurfaces, depthSurface, mipLevel, cubeFace, 0);
}
