#pragma once
#include "Runtime/gfx_device/opengles/FramebufferGLES.h"

#include <cstdint>
#include <map>
#include <memory>

class CallLayerGLES;
class GfxDeviceGLES;

// What the device keeps per GL context: objects that contexts do not share, its render targets and its
// vertex array object (0 when vertex array objects are not in use).
struct ContextDataGLES
{
    ContextDataGLES(GfxDeviceGLES& device, CallLayerGLES& callLayer) : framebuffer(device, callLayer) {}

    FramebufferGLES framebuffer;
    uint32_t vertexArray = 0;
};

// The key of the first context the device was initialised on.
inline void* const kMasterContextKey = reinterpret_cast<void*>(1);

// The device's records by GL context key, with the current and the master record.
class ContextMapGLES
{
public:
    explicit ContextMapGLES(GfxDeviceGLES& device) : m_Device(device) {}

    // Makes the key's record current (creating it on first sight), then resets the GL state for it.
    void SelectContext(CallLayerGLES& callLayer, void* key);
    // Releases every record's GL objects, framebuffers included (after a lost context); afterwards no record
    // is current.
    void ReleaseContextResources(CallLayerGLES& callLayer);
    // Deletes every record's GL objects and forgets the records (device destruction).
    void Destroy(CallLayerGLES& callLayer);

    ContextDataGLES* Current() const { return m_Current; }
    void* CurrentKey() const { return m_CurrentKey; }
    size_t Size() const { return m_Records.size(); }

private:
    GfxDeviceGLES& m_Device;
    std::map<void*, std::unique_ptr<ContextDataGLES>> m_Records;
    void* m_CurrentKey = nullptr;
    ContextDataGLES* m_Current = nullptr;
    void* m_MasterKey = nullptr;
    ContextDataGLES* m_Master = nullptr;
};
