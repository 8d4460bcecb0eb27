#pragma once
#include "Platform/Foundation/OperationQueue.h"

#include <functional>
#include <mutex>
#include <optional>

struct CMAcceleration
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct CMRotationRate
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct CMQuaternion
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;
};

struct CMAccelerometerData
{
    CMAcceleration acceleration;
    double timestamp = 0.0;
};

struct CMGyroData
{
    CMRotationRate rotationRate;
};

struct CMDeviceMotion
{
    CMQuaternion attitude;
    CMRotationRate rotationRate;
    CMAcceleration userAcceleration;
    CMAcceleration gravity;
};

// The motion sensors. A desktop has no accelerometer, gyroscope or device motion: nothing is available and
// no sample ever arrives from the machine. Tests declare hardware (DeclareHardware) and deliver samples,
// which reach running updates only: accelerometer samples through the handler on its operation queue, gyro
// and device-motion readings as the latest data.
class CMMotionManager
{
public:
    using AccelerometerHandler = std::function<void(const CMAccelerometerData&)>;

    // What every motion manager made afterwards finds available (none by default).
    static void DeclareHardware(bool accelerometer, bool gyroscope, bool deviceMotion);

    CMMotionManager();
    ~CMMotionManager();

    bool IsAccelerometerAvailable() const { return m_Accelerometer; }
    bool IsGyroAvailable() const { return m_Gyroscope; }
    bool IsDeviceMotionAvailable() const { return m_DeviceMotion; }

    void StartAccelerometerUpdatesToQueue(OperationQueue* queue, AccelerometerHandler handler);
    void StopAccelerometerUpdates();
    void SetAccelerometerUpdateInterval(double seconds) { m_AccelerometerInterval = seconds; }
    double AccelerometerUpdateInterval() const { return m_AccelerometerInterval; }
    bool IsAccelerometerActive() const;

    void StartGyroUpdates();
    void StopGyroUpdates();
    void SetGyroUpdateInterval(double seconds) { m_GyroInterval = seconds; }
    bool IsGyroActive() const { return m_GyroActive; }
    void StartDeviceMotionUpdates();
    void StopDeviceMotionUpdates();
    void SetDeviceMotionUpdateInterval(double seconds) { m_DeviceMotionInterval = seconds; }
    bool IsDeviceMotionActive() const { return m_DeviceMotionActive; }

    // The latest readings of running updates (none before the first or while stopped).
    std::optional<CMGyroData> GyroData() const { return m_GyroData; }
    std::optional<CMDeviceMotion> DeviceMotion() const { return m_DeviceMotionData; }

    // The sensors' side (tests): a sample or reading arrives.
    void DeliverAccelerometerData(const CMAccelerometerData& data);
    void DeliverGyroData(const CMGyroData& data);
    void DeliverDeviceMotion(const CMDeviceMotion& motion);

private:
    bool m_Accelerometer;
    bool m_Gyroscope;
    bool m_DeviceMotion;
    mutable std::mutex m_Mutex;
    OperationQueue* m_AccelerometerQueue = nullptr;
    AccelerometerHandler m_AccelerometerHandler;
    double m_AccelerometerInterval = 0.0;
    double m_GyroInterval = 0.0;
    double m_DeviceMotionInterval = 0.0;
    bool m_GyroActive = false;
    bool m_DeviceMotionActive = false;
    std::optional<CMGyroData> m_GyroData;
    std::optional<CMDeviceMotion> m_DeviceMotionData;
};
