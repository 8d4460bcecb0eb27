#include "Runtime/lighting/startup/LightingStartup.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/lighting/services/LightingLibraryServices.h"
#include "Runtime/lighting/shadervalues/LightingShaderValues.h"

void StartLighting()
{
    InitializeLightingShaderNames();
    ServiceSlot<LightingServices>::Install(&GetLightingLibraryServices());
}

void StopLighting()
{
    ServiceSlot<LightingServices>::Install(nullptr);
}
