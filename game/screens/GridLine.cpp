/*
 * Lays points along a straight line, one grid step at a time on the longer axis, rounding the
 * offset on the other axis to whole steps.
 */
#include "game/screens/GridLine.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/math/Mathf.h"

#include <cmath>

namespace Morrowcart
{
namespace api = OxlenEngine;

float SnapToGridStep(float value, float gridStep)
{
    return gridStep * api::Mathf::Round(value / gridStep);
}

void AddGridLinePoints(ScriptingList<api::Vector2>& points, api::Vector2 start, api::Vector2 end,
                       float gridStep)
{
    const float dx = std::fabs(end.x - start.x);
    const float dy = std::fabs(end.y - start.y);
    const bool xMajor = dx > dy;
    const float length = xMajor ? dx : dy;
    const float stepX = start.x < end.x ? 1.0f : -1.0f;
    const float stepY = start.y < end.y ? 1.0f : -1.0f;
    const float slope = api::Mathf::Tan(xMajor ? api::Mathf::Atan2(dy, dx) : api::Mathf::Atan2(dx, dy));
    // The step must be above zero for the loop to end. From (0, 0) to (3, 1) with step 1, it adds
    // (0, 0), (1, 0), (2, 1) and (3, 1).
    for (float s = 0.0f; s <= length; s += gridStep)
    {
        if (xMajor)
            points.Add({start.x + stepX * s, start.y + SnapToGridStep(slope * stepY * s, gridStep)});
        else
            points.Add({start.x + SnapToGridStep(slope * stepX * s, gridStep), start.y + stepY * s});
    }
}
} // namespace Morrowcart
