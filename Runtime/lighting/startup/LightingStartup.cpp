/*
 * Brings the lighting library up and down. StartLighting resolves the shader names and installs
 * one services object in several slots before InitializeEnlighten runs; StopLighting undoes the
 * services, callbacks and Enlighten steps in reverse order.
 */
#include "Runtime/lighting/startup/LightingStartup.h"

#include "Platform/Enlighten/startup/EnlightenStartup.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/lighting/gi/EnlightenRuntimeManager.h"
#include "Runtime/lighting/services/LightingLibraryServices.h"
#include "Runtime/lighting/settings/LightmapSceneMerging.h"
#include "Runtime/lighting/shadervalues/LightingShaderValues.h"

void StartLighting()
{
    StartEnlighten();
    InitializeLightingShaderNames();
    LightingLibraryInterfaces& services = GetLightingLibraryServices();
    // One object serves all these interfaces; a slot added here needs its matching null in
    // StopLighting, or it would still point at the services after the stop.
    ServiceSlot<LightCullingServices>::Install(&services);
    ServiceSlot<RenderLoopLightingServices>::Install(&services);
    ServiceSlot<CameraFrameLightingServices>::Install(&services);
    ServiceSlot<SkyAndFlareLightingServices>::Install(&services);
    ServiceSlot<DeferredLightingServices>::Install(&services);
    RegisterLightmapSceneCallbacks();
    InitializeEnlighten();
}

void StopLighting()
{
    CleanupEnlighten();
    UnregisterLightmapSceneCallbacks();
    ServiceSlot<DeferredLightingServices>::Install(nullptr);
    ServiceSlot<SkyAndFlareLightingServices>::Install(nullptr);
    ServiceSlot<CameraFrameLightingServices>::Install(nullptr);
    ServiceSlot<RenderLoopLightingServices>::Install(nullptr);
    ServiceSlot<LightCullingServices>::Install(nullptr);
    StopEnlighten();
}
