#pragma once
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"

#include <cstdint>

// Clears the rectangle's pixels of the bound target through the scissor (flags 1 colour, 2 depth, 4 stencil;
// depth to 1 and stencil to 0), adding the time it took to the device's clear-time statistic.
void ClearWithRect(uint32_t flags, const ClearColor& color, const Rectf& rect);
