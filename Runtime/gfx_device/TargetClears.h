#pragma once
#include "Runtime/gfx_device/GfxDeviceTypes.h"

#include <cstdint>

// The textures subsystem's clear of the bound target by drawing a full-target quad with the engine's clear
// shader (seam: that subsystem installs it, ServiceSlot<TargetClears>). A device that cannot clear a target
// in the middle of a pass (Metal) clears through it; without one that clear is skipped.
class TargetClears
{
public:
    virtual ~TargetClears() = default;
    virtual void ClearByDrawing(uint32_t clearFlags, const ClearColor& color, float depth,
                                int32_t stencil) = 0;
};
