#pragma once
#include "Runtime/platform_ios/sensors/ContentOrientation.h"

class CMMotionManager;

// The device's motion as the engine reads it, each value in the content orientation.
struct SensorQuaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

struct MotionRecords
{
    SensorVector gyroRotationRate;
    SensorVector deviceMotionRotationRate;
    SensorVector gravity;
    SensorVector userAcceleration;
    SensorQuaternion attitude;
};

const MotionRecords& GetMotionRecords();

// Before the application starts: the gyroscope and device motion stay off in this configuration.
void RegisterShellFeatures();
bool IsGyroscopeFeatureEnabled();
// Makes the motion manager and its queue on first use; only that first start subscribes to the
// accelerometer (when it exists and the given frequency, the player settings' accelerometer frequency, is at
// least 1: every 1 / frequency seconds), whose samples go to the touch intake's acceleration events in the
// content orientation.
void StartMotionSensors(float accelerometerFrequency);
void StopMotionSensors();
// Reads the gyroscope and device motion into the records (zeros and the identity attitude without them).
void UpdateMotionSensors();
// The motion manager while one exists (tests deliver samples through it).
CMMotionManager* GetMotionManager();
// Waits until every accelerometer sample delivered so far has been handled (tests).
void FlushMotionSamples();
