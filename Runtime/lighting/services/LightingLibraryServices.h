#pragma once
#include "Runtime/rendering/services/CameraFrameLightingServices.h"
#include "Runtime/rendering/services/DeferredLightingServices.h"
#include "Runtime/rendering/services/LightCullingServices.h"
#include "Runtime/rendering/services/RenderLoopLightingServices.h"
#include "Runtime/rendering/services/SkyAndFlareLightingServices.h"

// The rendering pipeline's views of the lighting library, one object serving the five interfaces, whose slots
// StartLighting fills: the lights and their culling, selection and set-up, the render settings' values, the
// lightmap settings, the light probe conditions and the probe-lit test, and the deferred loops' light reads.
// The flare asset (no flare asset class exists) and the reflection probes still answer as without the
// library.
class LightingLibraryInterfaces : public LightCullingServices,
                                  public RenderLoopLightingServices,
                                  public CameraFrameLightingServices,
                                  public SkyAndFlareLightingServices,
                                  public DeferredLightingServices
{
protected:
    ~LightingLibraryInterfaces() = default;
};

LightingLibraryInterfaces& GetLightingLibraryServices();
