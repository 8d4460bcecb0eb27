#pragma once

#include <cstddef>
#include <cstdint>

class Camera;
class CommandBufferEventLists;
class Material;

// What the cameras' frame asks of the lighting library above rendering: the sky material, the reflection
// probes' and the global illumination's updates and the lights' command buffers; installed by that library
// when it starts (ServiceSlot<CameraFrameLightingServices>).
// Every function is pure; the tests' null base (Runtime/testsupport/rendering/NullRenderingServices.h) gives
// the answers the comments name for a missing library.
class CameraFrameLightingServices
{
public:
    // The render settings' "m_SkyboxMaterial" (null without one).
    virtual Material* GetSkyboxMaterial() = 0;
    // The reflection probes' per-frame update, after the off-screen cameras.
    virtual void UpdateReflectionProbes() = 0;
    // The global illumination runtime's per-camera update, after a camera rendered.
    virtual void UpdateGlobalIlluminationForCamera(Camera&) = 0;
    // A light's command buffer lists (one per light event), which the light owns; null when the instance ID
    // names no light.
    virtual CommandBufferEventLists* FindLightCommandBuffers(int32_t lightInstanceID) = 0;

protected:
    ~CameraFrameLightingServices() = default;
};
