#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstdint>

class Light;
struct ActiveLight;

// The active light record of a directional light: casts shadows and visible, everywhere (bounds of infinite
// extent, the whole screen), fade 1, with its bake kind, mask, cookie, render mode and brightness.
ActiveLight MakeDirectionalActiveLight(const Light& light);

// The light list's directional lights renderable for the camera's culling mask, in list order.
void CollectDirectionalActiveLights(uint32_t cullingMask, dynamic_array<ActiveLight>& lights);
