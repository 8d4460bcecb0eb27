/*
 * Owns the motion manager and its sample queue, and feeds the engine two ways. Accelerometer
 * samples are pushed through the queue into acceleration events, while the gyroscope and device
 * motion are polled by UpdateMotionSensors into the shared records. Start creates what is missing,
 * Stop destroys it, and the records keep their last values until the next update.
 */
#include "Runtime/platform_ios/sensors/MotionSensors.h"

#include "Platform/CoreMotion/MotionManager.h"
#include "Runtime/platform_ios/input/TouchInput.h"

#include <memory>

namespace
{
struct MotionState
{
    std::unique_ptr<OperationQueue> queue;
    std::unique_ptr<CMMotionManager> manager;
    bool gyroscopeEnabled = true;
    float updateInterval = 0.0f;
    MotionRecords records;
};

// The state is built on first call, so RegisterShellFeatures can clear the gyroscope flag before
// anything has started.
MotionState& Motion()
{
    static MotionState s_State;
    return s_State;
}

// Turns the attitude with the interface: the correction of each content orientation.
constexpr SensorQuaternion kAttitudeCorrection[5] = {
    {0.0f, 0.0f, 0.0f, 1.0f},
    {0.0f, 0.0f, 0.0f, 1.0f},
    {0.0f, 0.0f, 1.0f, 0.0f},
    {0.0f, 0.0f, 0.70710677f, -0.70710677f},
    {0.0f, 0.0f, -0.70710677f, -0.70710677f},
};

// Hamilton product q * c; the order matters because quaternion products do not commute. With the
// identity as q the result is c itself.
SensorQuaternion Multiply(const SensorQuaternion& q, const SensorQuaternion& c)
{
    return {q.w * c.x + q.x * c.w + q.y * c.z - q.z * c.y, q.w * c.y + q.y * c.w + q.z * c.x - q.x * c.z,
            q.w * c.z + q.z * c.w + q.x * c.y - q.y * c.x, q.w * c.w - q.x * c.x - q.y * c.y - q.z * c.z};
}

template <typename Triple> SensorVector Vector(const Triple& value)
{
    return {static_cast<float>(value.x), static_cast<float>(value.y), static_cast<float>(value.z)};
}

void HandleAccelerometerSample(const CMAccelerometerData& sample)
{
    const SensorVector a = ReexpressInOrientation(Vector(sample.acceleration), SensorContentOrientation());
    AddAccelerationEvent(a.x, a.y, a.z, sample.timestamp);
}
} // namespace

const MotionRecords& GetMotionRecords()
{
    return Motion().records;
}

void RegisterShellFeatures()
{
    Motion().gyroscopeEnabled = false;
}

bool IsGyroscopeFeatureEnabled()
{
    return Motion().gyroscopeEnabled;
}

// A repeated call while the manager exists starts the gyroscope and device motion again but leaves
// the accelerometer subscription alone. After a stop, the next call counts as a first start again.
void StartMotionSensors(float accelerometerFrequency)
{
    MotionState& s = Motion();
    if (!s.queue)
        s.queue = std::make_unique<OperationQueue>();
    const bool created = !s.manager;
    if (created)
        s.manager = std::make_unique<CMMotionManager>();
    CMMotionManager& manager = *s.manager;

    if (s.gyroscopeEnabled)
    {
        if (manager.IsGyroAvailable())
        {
            manager.StartGyroUpdates();
            manager.SetGyroUpdateInterval(s.updateInterval);
        }
        if (manager.IsDeviceMotionAvailable())
        {
            manager.StartDeviceMotionUpdates();
            manager.SetDeviceMotionUpdateInterval(s.updateInterval);
        }
    }

    // A frequency of 60 gives an interval of 1/60 second; 0.5 leaves the accelerometer off.
    if (created && manager.IsAccelerometerAvailable() && accelerometerFrequency >= 1.0f)
    {
        manager.StartAccelerometerUpdatesToQueue(s.queue.get(), &HandleAccelerometerSample);
        manager.SetAccelerometerUpdateInterval(1.0 / accelerometerFrequency);
    }
}

void StopMotionSensors()
{
    MotionState& s = Motion();
    if (s.manager)
    {
        s.manager->StopGyroUpdates();
        s.manager->StopDeviceMotionUpdates();
        s.manager->StopAccelerometerUpdates();
        // The manager goes before the queue because it was handed a raw pointer to that queue.
        s.manager.reset();
    }
    s.queue.reset();
}

// Locals start at their defaults, and both readings are optional, so a missing manager or sample
// overwrites old values instead of leaving them in the records.
void UpdateMotionSensors()
{
    MotionState& s = Motion();
    SensorVector gyro;
    SensorVector rotation;
    SensorVector user;
    SensorVector gravity;
    SensorQuaternion attitude;
    if (s.manager)
    {
        if (const std::optional<CMGyroData> data = s.manager->GyroData())
            gyro = Vector(data->rotationRate);
        if (const std::optional<CMDeviceMotion> motion = s.manager->DeviceMotion())
        {
            attitude = {static_cast<float>(motion->attitude.x), static_cast<float>(motion->attitude.y),
                        static_cast<float>(motion->attitude.z), static_cast<float>(motion->attitude.w)};
            rotation = Vector(motion->rotationRate);
            user = Vector(motion->userAcceleration);
            gravity = Vector(motion->gravity);
        }
    }

    const int32_t orientation = SensorContentOrientation();
    MotionRecords& records = s.records;
    records.gyroRotationRate = ReexpressInOrientation(gyro, orientation);
    records.deviceMotionRotationRate = ReexpressInOrientation(rotation, orientation);
    records.userAcceleration = ReexpressInOrientation(user, orientation);
    records.gravity = ReexpressInOrientation(gravity, orientation);
    // The range check also keeps the table index in bounds; other orientations leave the attitude
    // unchanged.
    records.attitude = orientation >= 2 && orientation <= 4
                           ? Multiply(attitude, kAttitudeCorrection[orientation])
                           : attitude;
}

CMMotionManager* GetMotionManager()
{
    return Motion().manager.get();
}

void FlushMotionSamples()
{
    // Without a queue there is nothing to wait for.
    if (Motion().queue)
        Motion().queue->WaitUntilAllOperationsAreFinished();
}
