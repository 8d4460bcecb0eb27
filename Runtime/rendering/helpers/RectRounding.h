#pragma once
#include "Runtime/foundation/image/RectInt.h"
#include "Runtime/foundation/math/Rect.h"

class GfxDevice;

// A rectangle in whole pixels: the origin rounded down from the centre of its pixel (floor(x + 0.5)), the far
// edges truncated (trunc(x + width + 0.5)), the size what lies between.
RectInt RoundRectToInt(const Rectf& rect);

// Rounds the rectangle and makes it the device's viewport.
void SetViewportFromRect(GfxDevice& device, const Rectf& rect);
