#include "Runtime/lighting/startup/LightingStartup.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/lighting/services/LightingLibraryServices.h"
#include "Runtime/lighting/settings/LightmapSceneMerging.h"
#include "Runtime/lighting/shadervalues/LightingShaderValues.h"

void StartLighting()
{
    InitializeLightingShaderNames();
    ServiceSlot<LightingServices>::Install(&GetLightingLibraryServices());
    RegisterLightmapSceneCallbacks();
}

void StopLighting()
{
    UnregisterLightmapSceneCallbacks();
    ServiceSlot<LightingServices>::Install(nullptr);
}
