#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"

// The cameras as the screen state and the device initialisation ask for them; installed by the rendering
// library's start (ServiceSlot<CameraService>).
class CameraService
{
public:
    virtual ~CameraService() = default;

    // Every on-screen camera with an automatic aspect recomputes it (the screen size changed).
    virtual void ResetImplicitAspects() = 0;
};
