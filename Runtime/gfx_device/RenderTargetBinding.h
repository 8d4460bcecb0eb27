#pragma once
#include "Runtime/gfx_device/GfxDeviceTypes.h"

#include <cstdint>

// The render targets handed to GfxDevice::SetRenderTargets: up to eight colour surfaces (the first
// colorCount are used, the rest null), a depth surface, and per surface the pending load and store actions
// taken from it (load 2: the contents are not needed; store 1: they are not kept; anything else loads and
// stores). Devices and the threaded stream copy it whole, so its padding is always zero.
struct RenderTargetBinding
{
    static constexpr int32_t kMaxColorSurfaces = 8;

    RenderSurfaceBase* colorSurfaces[kMaxColorSurfaces] = {};
    RenderSurfaceBase* depthSurface = nullptr;
    int32_t colorCount = 0;
    int32_t mipLevel = 0;
    // -1 when the target is not a cube face.
    int32_t cubeFace = -1;
    int32_t flags = 0;
    uint8_t colorLoadActions[kMaxColorSurfaces] = {};
    uint8_t colorStoreActions[kMaxColorSurfaces] = {};
    uint8_t depthLoadAction = 0;
    uint8_t depthStoreAction = 0;
    uint8_t padding[6] = {};
};
static_assert(sizeof(RenderTargetBinding) == 112);

class GfxDevice;

// A binding of one colour surface (none when null) and a depth surface at mip level 0, no cube face, no
// flags, loading and storing both.
RenderTargetBinding BindingOfPair(RenderSurfaceBase* color, RenderSurfaceBase* depth);

// Moves a surface's pending load and store actions into the binding's bytes; the surface's become 0. Nothing
// for a null surface.
void TakeSurfaceActions(RenderSurfaceBase* surface, uint8_t& load, uint8_t& store);

// Binds up to eight colour surfaces (a larger count is cut to eight) and a depth surface as they are, each
// surface's pending actions taken into the binding: no resolve, no list of active render textures, viewport
// and projection left alone.
void BindRenderTargets(GfxDevice& device, int32_t colorCount, RenderSurfaceBase* const* colorSurfaces,
                       RenderSurfaceBase* depthSurface, int32_t mipLevel, int32_t cubeFace, int32_t flags);
