#pragma once

// A fix of the device's position: seconds since 1970-01-01, degrees, metres.
struct CLLocation
{
    double timestamp = 0.0;
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0;
    double horizontalAccuracy = 0.0;
    double verticalAccuracy = 0.0;
};

// A compass reading: headings in degrees, the raw magnetic field, seconds since 1970-01-01.
struct CLHeading
{
    double magneticHeading = 0.0;
    double trueHeading = 0.0;
    double headingAccuracy = 0.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

// Told of new fixes and readings. A desktop has no location or compass hardware: nothing here ever calls a
// delegate; tests call it with the fixes and readings they make.
class CLLocationManagerDelegate
{
public:
    virtual ~CLLocationManagerDelegate() = default;
    // The fixes in time order, the latest last (never empty).
    virtual void didUpdateLocations(const CLLocation* locations, int count) = 0;
    virtual void didUpdateHeading(const CLHeading& heading) = 0;
    virtual bool shouldDisplayHeadingCalibration() = 0;
    virtual void didFailWithError(const char* description) = 0;
};

// Where fixes would come from. No location service runs on a desktop (LocationServicesEnabled is false):
// the manager keeps its delegate and settings and never delivers anything.
class CLLocationManager
{
public:
    static bool LocationServicesEnabled();

    CLLocationManagerDelegate* Delegate() const { return m_Delegate; }
    void SetDelegate(CLLocationManagerDelegate* delegate) { m_Delegate = delegate; }
    double DesiredAccuracy() const { return m_DesiredAccuracy; }
    void SetDesiredAccuracy(double metres) { m_DesiredAccuracy = metres; }
    double DistanceFilter() const { return m_DistanceFilter; }
    void SetDistanceFilter(double metres) { m_DistanceFilter = metres; }

private:
    CLLocationManagerDelegate* m_Delegate = nullptr;
    double m_DesiredAccuracy = 1000.0;
    double m_DistanceFilter = 500.0;
};
