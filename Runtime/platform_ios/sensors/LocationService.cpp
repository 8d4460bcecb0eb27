/*
 * Turns location manager callbacks into two file-wide records and two statuses that the getters
 * hand out by reference or value. Each successful callback overwrites its own record in place, so
 * a caller holding the reference sees later updates. Headings pass through the content orientation
 * first; locations are only narrowed to float.
 */
#include "Runtime/platform_ios/sensors/LocationService.h"

#include "Runtime/platform_ios/sensors/ContentOrientation.h"

#include <cmath>

namespace
{
LocationRecord s_Location;
HeadingRecord s_Heading;
LocationServiceStatus s_LocationStatus = kLocationStopped;
LocationServiceStatus s_HeadingStatus = kLocationStopped;

// Adding 360 first keeps the sum from going negative for headings of 0 and up, since fmod keeps
// the sign of its dividend. A heading of 10 in orientation 4 gives 10 + 360 - 90 = 280.
float TurnHeading(double heading, int32_t orientation)
{
    const double offset = orientation == 2   ? -180.0
                          : orientation == 3 ? -270.0
                          : orientation == 4 ? -90.0
                                             : 0.0;
    return static_cast<float>(std::fmod(heading + 360.0 + offset, 360.0));
}
} // namespace

void LocationServiceDelegate::didUpdateLocations(const CLLocation* locations, int count)
{
    // Even an empty delivery counts as running; only the record is left as it was.
    s_LocationStatus = kLocationRunning;
    if (locations == nullptr || count <= 0)
        return;
    // Core Location orders a batch oldest first, so the last entry is the newest.
    const CLLocation& last = locations[count - 1];
    s_Location = {last.timestamp,
                  static_cast<float>(last.latitude),
                  static_cast<float>(last.longitude),
                  static_cast<float>(last.altitude),
                  static_cast<float>(last.horizontalAccuracy),
                  static_cast<float>(last.verticalAccuracy)};
}

void LocationServiceDelegate::didUpdateHeading(const CLHeading& heading)
{
    s_HeadingStatus = kLocationRunning;
    const int32_t orientation = SensorContentOrientation();
    const SensorVector raw = ReexpressInOrientation(
        {static_cast<float>(heading.x), static_cast<float>(heading.y), static_cast<float>(heading.z)},
        orientation);
    s_Heading.magneticHeading = TurnHeading(heading.magneticHeading, orientation);
    s_Heading.trueHeading = TurnHeading(heading.trueHeading, orientation);
    s_Heading.rawX = raw.x;
    s_Heading.rawY = raw.y;
    s_Heading.rawZ = raw.z;
    s_Heading.timestamp = heading.timestamp;
}

void LocationServiceDelegate::didFailWithError(const char*)
{
    // One failure marks both services, but the last records stay readable.
    s_LocationStatus = kLocationFailed;
    s_HeadingStatus = kLocationFailed;
}

const LocationRecord& GetLastLocation()
{
    return s_Location;
}

const HeadingRecord& GetLastHeading()
{
    return s_Heading;
}

LocationServiceStatus GetLocationStatus()
{
    return s_LocationStatus;
}

LocationServiceStatus GetHeadingStatus()
{
    return s_HeadingStatus;
}
