#pragma once
#include "script_api/math/Vector2.h"

template <typename Element> struct ScriptingList;

namespace Morrowcart
{
// The nearest multiple of the grid step, halves going to the even multiple.
float SnapToGridStep(float value, float gridStep);

// The grid points of the line from start to end (both on the grid), the start included and the end when the
// steps reach it: one per grid step along the longer side (y when the sides are equal), the shorter side's
// offset snapped to the grid, so that the line steps like a pixel line.
void AddGridLinePoints(ScriptingList<OxlenEngine::Vector2>& points, OxlenEngine::Vector2 start,
                       OxlenEngine::Vector2 end, float gridStep);
} // namespace Morrowcart
