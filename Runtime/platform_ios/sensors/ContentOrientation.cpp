/*
 * Reads the interface orientation from the shared screen state and turns sensor vectors about the
 * z axis by a half or quarter turn.
 */
#include "Runtime/platform_ios/sensors/ContentOrientation.h"

#include "Runtime/platform_ios/IPhoneScreenState.h"

int32_t SensorContentOrientation()
{
    return GetIPhoneScreenState().currentOrientation;
}

SensorVector ReexpressInOrientation(SensorVector v, int32_t orientation)
{
    switch (orientation)
    {
    case 2:
        return {-v.x, -v.y, v.z};
    // For example (1, 2, 3) becomes (-2, 1, 3).
    case 3:
        return {-v.y, v.x, v.z};
    case 4:
        return {v.y, -v.x, v.z};
    default:
        return v;
    }
}
