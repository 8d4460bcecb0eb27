#pragma once
#include "Runtime/gfx_device/GfxDeviceTypes.h"

#include <cstdint>

struct GlobalShaderState;

// Clears colour (flag 1), depth (2) and stencil (4) of the bound target inside the current viewport: a device
// clear when the viewport is exactly the whole target, otherwise the quad clear, which drops the depth and
// stencil values.
void ClearViewport(uint32_t clearFlags, const ClearColor& color, float depth, int32_t stencil,
                   const GlobalShaderState& global);

// Clears the current viewport by drawing a quad in the clear colour with pass (flags & 7) of the built-in
// clear shader (GetClearShader, asked again while it is missing), on the far plane of a 0..1 orthographic
// projection (near -1, far 100), wireframe off; a pass writing depth leaves the far depth. Nothing without a
// clear shader or when its active sub-shader has not exactly eight passes.
void ClearWithQuad(uint32_t clearFlags, const ClearColor& color, const GlobalShaderState& global);
