#pragma once
#include "Runtime/foundation/memory/MemoryLabels.h"
#include "Runtime/objects/Object.h"

#include <cstdint>

// The lower-resolution blit texture: a texture standing for the display's off-screen render surface, so that
// the present path draws that surface onto the display like any other texture. The textures subsystem makes
// and updates it (installed at its start with ServiceSlot<LowerResBlitTextures>); without it there is none.
class LowerResBlitTextures
{
public:
    // A new texture allocated under the label, registered under a new instance ID, reset and awoken with the
    // mode; null when no instance ID is left.
    virtual Object* CreateLowerResBlitTexture(AwakeFromLoadMode mode, MemoryLabel label) = 0;
    // The texture's data size and texel size (1 / width, 1 / height, the height's negated for the Metal
    // renderer); the device's native texture map files the surface's native texture under its texture ID.
    virtual void UpdateLowerResBlitTexture(Object& texture, int32_t rendererKind, intptr_t nativeTexture,
                                           int32_t width, int32_t height) = 0;

protected:
    ~LowerResBlitTextures() = default;
};

// The present path's step before it draws the off-screen surface: LowerResBlitTextures' update; nothing
// without the service.
void UpdateLowerResBlitTexture(Object& texture, int32_t rendererKind, intptr_t nativeTexture, int32_t width,
                               int32_t height);
