#include "Runtime/rendering/deferred/LegacyDeferredStencil.h"

#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/RenderStateDescriptions.h"

const StencilState* CreateDeferredStencilState(GfxDevice& device, uint8_t readMask, uint8_t writeMask,
                                               uint8_t compare, uint8_t pass, uint8_t fail, uint8_t depthFail)
{
    StencilStateDesc description;
    description.enabled = 1;
    description.readMask = readMask;
    description.writeMask = writeMask;
    description.front = StencilFaceDesc{compare, pass, fail, depthFail};
    description.back = description.front;
    return device.CreateStencilState(description);
}

uint32_t BasePassStencilReference(bool lightmappedOrProbeLit, bool withinShadowDistance, int32_t layerBit)
{
    uint32_t reference =
        kDeferredStencilAlways | (lightmappedOrProbeLit ? 0u : kDeferredStencilUnlightmapped);
    if (!withinShadowDistance)
        reference |= kDeferredStencilBeyondShadows;
    if (layerBit >= 0)
        reference |= 1u << layerBit;
    return reference;
}
