/*
 * Scope guards that copy the device's matrices when made and write them back when destroyed, so
 * drawing code in between can set its own and leave by any path.
 */
#include "Runtime/rendering/helpers/DeviceMatrixState.h"

#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/rendering/helpers/FrustumPlanes.h"

DeviceMatrixState::DeviceMatrixState(GfxDevice& device)
    : m_Device(device), m_World(device.GetWorldMatrix()), m_View(device.GetViewMatrix()),
      m_Projection(device.GetProjectionMatrix())
{
}

DeviceMatrixState::~DeviceMatrixState()
{
    m_Device.SetProjectionMatrix(m_Projection);
    m_Device.SetViewMatrix(m_View);
    m_Device.SetWorldMatrix(m_World);
    // The clip planes are computed from the device's current projection and view, so this comes
    // after both are back.
    UpdateCameraWorldClipPlanes(m_Device);
}

DeviceViewProjectionState::DeviceViewProjectionState(GfxDevice& device)
    : m_Device(device), m_View(device.GetViewMatrix()), m_Projection(device.GetProjectionMatrix())
{
}

DeviceViewProjectionState::~DeviceViewProjectionState()
{
    m_Device.SetProjectionMatrix(m_Projection);
    m_Device.SetViewMatrix(m_View);
    UpdateCameraWorldClipPlanes(m_Device);
}
