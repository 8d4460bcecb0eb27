#include "Runtime/rendering/startup/RenderingStartup.h"

#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/rendering/lod/LODGroupManager.h"
#include "Runtime/rendering/renderer/CanvasBatchIntermediateRenderer.h"
#include "Runtime/rendering/scene/SceneRendererList.h"

void StartRendering()
{
    CreateLODGroupManager(nullptr);
    CreateCanvasBatchIntermediateRendererPool(nullptr);
    CreateSceneRendererList(nullptr);
    CreateRenderCameraList();
}

void StopRendering()
{
    DestroyRenderCameraList();
    DestroySceneRendererList(nullptr);
    DestroyCanvasBatchIntermediateRendererPool(nullptr);
    DestroyLODGroupManager(nullptr);
}
