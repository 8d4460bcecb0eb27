/*
 * Holds the pointer to the one active device state, for code that is not handed a device. The
 * pointer is stored without ownership, and while it is null, marking the state dirty or switching
 * programs does nothing.
 */
#include "Runtime/gfx_device/opengles/DeviceStateGLES.h"

#include "Runtime/gfx_device/opengles/CallLayerGLES.h"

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

void UseProgramCached(uint32_t program, bool tessellation, int32_t patchVertices)
{
    if (s_ActiveState == nullptr || s_ActiveState->callLayer == nullptr)
        return;
    CallLayerGLES& callLayer = *s_ActiveState->callLayer;
    if (callLayer.CurrentProgram() != program)
        callLayer.UseProgram(program, tessellation);
    // Sent even when the program was already current, since the caller may pass another count.
    if (tessellation)
        callLayer.SetPatchVertices(patchVertices);
    s_ActiveState->dirtyBits |= kDirtyAll;
}
