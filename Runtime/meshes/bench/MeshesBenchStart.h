#pragma once
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/opengles/BufferManagerGLES.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/testsupport/gfx_device/GlesBenchDevice.h"
#include "Runtime/testsupport/gfx_device/GlesBenchFrames.h"

#include <cstdint>

// The bench device made current, the meshes library and the object model started with the classes the
// registration adds, all stopped again in reverse order.
class MeshesBenchStart
{
public:
    MeshesBenchStart(GlesBenchDevice& setup, ClassRegistrationCallback registerClasses)
    {
        SetGfxDevice(setup.device);
        StartMeshes();
        StartObjectModel(registerClasses);
        PostInitializeAllClasses();
    }
    ~MeshesBenchStart()
    {
        StopObjectModel();
        StopMeshes();
        SetGfxDevice(nullptr);
    }
    MeshesBenchStart(const MeshesBenchStart&) = delete;
    MeshesBenchStart& operator=(const MeshesBenchStart&) = delete;
};

// Ends a frame drawn as one list as the present ends it: the dynamic vertex buffer's chunks given back and
// the buffer manager's frame advanced, then the benchmark's frame end.
inline void EndListFrame(GlesBenchDevice& setup, bool toFrameEnd, int64_t& frame, int64_t frames)
{
    setup.device->EndDynamicVBOFrame();
    BufferManagerGLES::Get().AdvanceFrame();
    EndBenchFrame(toFrameEnd, frame, frames);
}
