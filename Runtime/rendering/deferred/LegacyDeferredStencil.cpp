/*
 * Turns an object's lighting traits and a light's excluded layers into stencil states and
 * references. The base pass and the volume pre-pass share one eight-bit layout: the pre-pass
 * writes bit 4 alone, so marking a volume leaves the object bits as they were.
 * SetupLightVolumeStencil only sets state; its caller draws the volume with the channels it
 * returns.
 */
#include "Runtime/rendering/deferred/LegacyDeferredStencil.h"

#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/RenderStateDescriptions.h"
#include "Runtime/rendering/loop/RenderLoopShaders.h"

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

// A negative layerBit means the layer owns no bit and adds nothing. An object with neither
// lightmap nor probes, beyond the shadow distance, with layer bit 3 gets 0x80 | 0x40 | 0x20 | 0x08
// = 0xE8.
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

const VertexInputMap* SetupLightVolumeStencil(const RenderLoopShaders& shaders, uint32_t compareBits,
                                              uint32_t referenceHigh)
{
    GfxDevice& device = GetGfxDevice();
    Material* defaultMaterial = shaders.materials->GetDefaultMaterial();
    const VertexInputMap* channels =
        defaultMaterial != nullptr ? shaders.passes->SetPass(*defaultMaterial, 0) : nullptr;
    if (channels == nullptr)
        return nullptr;
    // Set after SetPass, so these states hold even where the pass brings its own.
    BlendStateDesc noColor;
    noColor.writeMask = 0;
    device.SetBlendState(device.CreateBlendState(noColor));
    RasterStateDesc noCulling;
    noCulling.cullMode = kCullOff;
    device.SetRasterState(device.CreateRasterState(noCulling));
    device.SetDepthState(device.CreateDepthState(DepthStateDesc{0, kDepthLessEqual}));
    // Geometry inside a closed volume fails the depth test against the back face only, so bit 4
    // flips once and stays set; geometry in front of the volume fails against both faces and flips
    // it back. This needs culling off and bit 4 clear beforehand.
    device.SetStencilState(
        CreateDeferredStencilState(device, 0xFF, kDeferredStencilVolume,
                                   compareBits != 0 ? kStencilCompareNotEqual : kStencilCompareAlways,
                                   kStencilKeep, kStencilKeep, kStencilInvert),
        static_cast<int32_t>(compareBits | referenceHigh));
    return channels;
}
