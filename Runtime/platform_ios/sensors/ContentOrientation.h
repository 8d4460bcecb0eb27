#pragma once
#include <cstdint>

// The interface's content orientation the sensors follow: the engine view's orientation as last reported to
// the screen state (1 portrait, 2 upside down, 3 and 4 landscape; 0 none yet).
int32_t SensorContentOrientation();

struct SensorVector
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    bool operator==(const SensorVector&) const = default;
};

// The vector with x to the right and y up as the user holds the device: 2 gives (-x, -y, z), 3 (-y, x, z),
// 4 (y, -x, z); other orientations keep it.
SensorVector ReexpressInOrientation(SensorVector v, int32_t orientation);
