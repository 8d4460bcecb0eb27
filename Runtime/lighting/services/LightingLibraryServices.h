#pragma once
#include "Runtime/rendering/services/LightingServices.h"

// The rendering pipeline's view of the lighting library (ServiceSlot<LightingServices>), installed by
// StartLighting. Real so far: the light count, the sky material, the sun, the ambient values and probe, the
// fog factor and the lights' command buffer lists. The others answer as without the library until their
// code lands: no culled lights, no probes, no lightmaps, empty light blocks, no flare asset (no flare asset
// class exists), no reflection probe.
LightingServices& GetLightingLibraryServices();
