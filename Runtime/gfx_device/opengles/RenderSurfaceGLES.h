#pragma once
#include "Runtime/gfx_device/GfxDeviceTypes.h"

#include <cstdint>

// Flags of a render surface as the OpenGL ES device reads them.
constexpr uint32_t kSurfaceHasMipLevels = 0x2;
constexpr uint32_t kSurfaceSRGB = 0x4;
constexpr uint32_t kSurfaceShadowCompare = 0x8;
// No storage: never attached, never cleared, never written.
constexpr uint32_t kSurfacePlaceholder = 0x40;
constexpr uint32_t kSurfaceGenerateMipLevels = 0x80;
// Storage asked of the platform's surface provider (none here: the device allocates it).
constexpr uint32_t kSurfacePlatformStorage = 0x400;

// The store action byte: the contents may be discarded when the surface stops being a target.
constexpr uint8_t kStoreActionDiscard = 1;

// The OpenGL ES form of a render surface: a GL renderbuffer, or a texture filed under the surface's texture
// id. Placeholders have neither.
struct RenderSurfaceGLES : RenderSurfaceBase
{
    uint32_t renderbuffer = 0;
    uint32_t internalFormat = 0;
    int32_t dimension = 2;
};
static_assert(sizeof(RenderSurfaceGLES) == 40);

inline bool IsPlaceholderSurface(const RenderSurfaceBase* surface)
{
    return surface != nullptr && (surface->flags & kSurfacePlaceholder) != 0;
}
