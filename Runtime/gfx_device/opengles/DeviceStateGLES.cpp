#include "Runtime/gfx_device/opengles/DeviceStateGLES.h"

namespace
{
DeviceStateGLES* s_ActiveState = nullptr;
} // namespace

DeviceStateGLES::DeviceStateGLES()
{
    worldMatrix.SetIdentity();
    projectionMatrix.SetIdentity();
    worldViewMatrix.SetIdentity();
}

DeviceStateGLES* GetActiveDeviceStateGLES()
{
    return s_ActiveState;
}

void SetActiveDeviceStateGLES(DeviceStateGLES* state)
{
    s_ActiveState = state;
}

void MarkActiveDeviceStateDirty()
{
    if (s_ActiveState != nullptr)
        s_ActiveState->dirtyBits |= kDirtyAll;
}
