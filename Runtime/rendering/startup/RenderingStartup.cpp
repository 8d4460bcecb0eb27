/*
 * Brings the rendering managers up and takes them down in a fixed order. The services that reach
 * them are installed last and removed first, so callers never get a service while its managers are
 * half built or half destroyed.
 */
#include "Runtime/rendering/startup/RenderingStartup.h"

#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/rendering/flares/LensFlareRegistry.h"
#include "Runtime/rendering/lod/LODGroupManager.h"
#include "Runtime/rendering/particles/LegacyParticlesModule.h"
#include "Runtime/rendering/renderer/CanvasBatchIntermediateRenderer.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/rendering/sky/SkyboxGeometry.h"
#include "Runtime/rendering/startup/RenderingSeams.h"

void StartRendering()
{
    RegisterLegacyParticlesModule();
    CreateLODGroupManager(nullptr);
    CreateCanvasBatchIntermediateRendererPool(nullptr);
    CreateSceneRendererList(nullptr);
    CreateRenderCameraList();
    InstallRenderingSeams();
}

void StopRendering()
{
    RemoveRenderingSeams();
    DestroyRenderCameraList();
    DestroySceneRendererList(nullptr);
    DestroyCanvasBatchIntermediateRendererPool(nullptr);
    DestroyLODGroupManager(nullptr);
    // No matching start step: these buffers are made on first draw. They are deleted only if the
    // graphics device still exists at this point.
    ReleaseSkyboxBuffers();
    LensFlareRegistry::Destroy();
    UnregisterLegacyParticlesModule();
}
