#pragma once
#include "Platform/CoreLocation/LocationManager.h"

#include <cstdint>

enum LocationServiceStatus : int32_t
{
    kLocationStopped = 0,
    kLocationRunning = 2,
    kLocationFailed = 3,
};

struct LocationRecord
{
    double timestamp = 0.0;
    float latitude = 0.0f;
    float longitude = 0.0f;
    float altitude = 0.0f;
    float horizontalAccuracy = 0.0f;
    float verticalAccuracy = 0.0f;
};

struct HeadingRecord
{
    float magneticHeading = 0.0f;
    float trueHeading = 0.0f;
    float headingAccuracy = 0.0f;
    float rawX = 0.0f;
    float rawY = 0.0f;
    float rawZ = 0.0f;
    double timestamp = 0.0;
};

// The location manager's delegate: fixes and headings become the engine's records, headings and the raw
// field turned with the content orientation. Nothing starts location updates on this platform.
class LocationServiceDelegate : public CLLocationManagerDelegate
{
public:
    void didUpdateLocations(const CLLocation* locations, int count) override;
    void didUpdateHeading(const CLHeading& heading) override;
    bool shouldDisplayHeadingCalibration() override { return false; }
    void didFailWithError(const char* description) override;
};

const LocationRecord& GetLastLocation();
const HeadingRecord& GetLastHeading();
LocationServiceStatus GetLocationStatus();
LocationServiceStatus GetHeadingStatus();
