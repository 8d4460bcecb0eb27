/*
 * Lets sensor samples through only where the hardware was declared and updates are running. Each
 * manager copies the shared hardware flags when it is constructed, so a later declaration does not
 * change it. Accelerometer samples go to the caller's queue under a mutex, while gyro and
 * device-motion readings are stored as the latest value without that lock.
 */
#include "Platform/CoreMotion/MotionManager.h"

namespace
{
struct Hardware
{
    bool accelerometer = false;
    bool gyroscope = false;
    bool deviceMotion = false;
};
Hardware s_Hardware;
} // namespace

void CMMotionManager::DeclareHardware(bool accelerometer, bool gyroscope, bool deviceMotion)
{
    s_Hardware = {accelerometer, gyroscope, deviceMotion};
}

CMMotionManager::CMMotionManager()
    : m_Accelerometer(s_Hardware.accelerometer), m_Gyroscope(s_Hardware.gyroscope),
      m_DeviceMotion(s_Hardware.deviceMotion)
{
}

CMMotionManager::~CMMotionManager()
{
    StopAccelerometerUpdates();
}

void CMMotionManager::StartAccelerometerUpdatesToQueue(OperationQueue* queue, AccelerometerHandler handler)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A refused start changes nothing: updates already running keep their queue and handler.
    if (!m_Accelerometer || queue == nullptr)
        return;
    m_AccelerometerQueue = queue;
    m_AccelerometerHandler = std::move(handler);
}

void CMMotionManager::StopAccelerometerUpdates()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The null queue is what marks accelerometer updates as stopped.
    m_AccelerometerQueue = nullptr;
    m_AccelerometerHandler = nullptr;
}

bool CMMotionManager::IsAccelerometerActive() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_AccelerometerQueue != nullptr;
}

void CMMotionManager::StartGyroUpdates()
{
    m_GyroActive = m_Gyroscope;
}

void CMMotionManager::StopGyroUpdates()
{
    m_GyroActive = false;
    m_GyroData.reset();
}

void CMMotionManager::StartDeviceMotionUpdates()
{
    m_DeviceMotionActive = m_DeviceMotion;
}

void CMMotionManager::StopDeviceMotionUpdates()
{
    m_DeviceMotionActive = false;
    m_DeviceMotionData.reset();
}

void CMMotionManager::DeliverAccelerometerData(const CMAccelerometerData& data)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_AccelerometerQueue == nullptr)
        return;
    // The operation holds its own copies of handler and sample, so stopping updates does not
    // withdraw one already queued.
    m_AccelerometerQueue->AddOperation([handler = m_AccelerometerHandler, data] { handler(data); });
}

void CMMotionManager::DeliverGyroData(const CMGyroData& data)
{
    if (m_GyroActive)
        m_GyroData = data;
}

void CMMotionManager::DeliverDeviceMotion(const CMDeviceMotion& motion)
{
    if (m_DeviceMotionActive)
        m_DeviceMotionData = motion;
}
