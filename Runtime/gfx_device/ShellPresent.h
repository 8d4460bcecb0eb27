#pragma once
#include "Runtime/gfx_device/GfxDeviceStats.h"

// Hands the frame's statistics to the app shell's present call, which presents the main display.
void PresentFrameToShell(const GfxDeviceStats& stats);
