/*
 * Builds render target bindings and passes them to the device. One path makes a plain pair whose
 * action bytes stay 0; the other fills a local binding, drains each surface's pending actions into
 * it and submits it.
 */
#include "Runtime/gfx_device/RenderTargetBinding.h"

#include "Runtime/gfx_device/GfxDevice.h"

#include <algorithm>
#include <cstdint>

RenderTargetBinding BindingOfPair(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    RenderTargetBinding binding;
    binding.colorSurfaces[0] = color;
    binding.colorCount = color != nullptr ? 1 : 0;
    binding.depthSurface = depth;
    return binding;
}

void TakeSurfaceActions(RenderSurfaceBase* surface, uint8_t& load, uint8_t& store)
{
    if (surface == nullptr)
        return;
    load = surface->loadAction;
    store = surface->storeAction;
    // Cleared so that an action counts for one bind: binding the same surface again loads and
    // stores it unless its actions are set anew.
    surface->loadAction = 0;
    surface->storeAction = 0;
}

void BindRenderTargets(GfxDevice& device, int32_t colorCount, RenderSurfaceBase* const* colorSurfaces,
                       RenderSurfaceBase* depthSurface, int32_t mipLevel, int32_t cubeFace, int32_t flags)
{
    RenderTargetBinding binding;
    // Keeps the loop inside the fixed arrays: 10 becomes 8, -1 becomes 0. The caller's array must
    // hold at least that many pointers, though single ones may be null.
    binding.colorCount = std::clamp(colorCount, 0, RenderTargetBinding::kMaxColorSurfaces);
    for (int32_t index = 0; index < binding.colorCount; ++index)
    {
        binding.colorSurfaces[index] = colorSurfaces[index];
        TakeSurfaceActions(colorSurfaces[index], binding.colorLoadActions[index],
                           binding.colorStoreActions[index]);
    }
    binding.depthSurface = depthSurface;
    TakeSurfaceActions(depthSurface, binding.depthLoadAction, binding.depthStoreAction);
    binding.mipLevel = mipLevel;
    binding.cubeFace = cubeFace;
    binding.flags = flags;
    device.SetRenderTargets(binding);
}
