#include "Runtime/rendering/startup/RenderingStartup.h"

#include "Runtime/rendering/lod/LODGroupManager.h"
#include "Runtime/rendering/renderer/CanvasBatchIntermediateRenderer.h"
#include "Runtime/rendering/scene/SceneRendererList.h"

void StartRendering()
{
    CreateLODGroupManager(nullptr);
    CreateCanvasBatchIntermediateRendererPool(nullptr);
    CreateSceneRendererList(nullptr);
}

void StopRendering()
{
    DestroySceneRendererList(nullptr);
    DestroyCanvasBatchIntermediateRendererPool(nullptr);
    DestroyLODGroupManager(nullptr);
}
