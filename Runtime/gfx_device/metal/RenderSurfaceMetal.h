#pragma once
#include "Runtime/gfx_device/GfxDeviceTypes.h"

class MTLTexture;

// A render surface of the Metal device: the shared description, then its textures (each holding one
// reference). Flag 0x40 marks a surface without a texture of its own.
struct RenderSurfaceMetal : RenderSurfaceBase
{
    MTLTexture* texture = nullptr;
    // Colour: the single-sample texture a multisampled surface resolves into; depth: the stencil texture.
    MTLTexture* secondTexture = nullptr;
};

// Surface flags the Metal device reads.
constexpr uint32_t kMetalSurfaceMipMapped = 0x02;
constexpr uint32_t kMetalSurfaceSRGB = 0x04;
constexpr uint32_t kMetalSurfaceNoTexture = 0x40;
constexpr uint32_t kMetalSurfaceAutoMips = 0x80;
