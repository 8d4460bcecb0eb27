#pragma once
#include "Runtime/rendering/services/LightingServices.h"

// The rendering pipeline's view of the lighting library (ServiceSlot<LightingServices>), installed by
// StartLighting: the lights and their culling, selection and set-up, the render settings' values, the
// lightmap settings, the light probe conditions and the probe-lit test. The flare asset (no flare asset class
// exists) and the reflection probes still answer as without the library.
LightingServices& GetLightingLibraryServices();
