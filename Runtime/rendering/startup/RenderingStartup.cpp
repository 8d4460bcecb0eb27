#include "Runtime/rendering/startup/RenderingStartup.h"

#include "Runtime/rendering/lod/LODGroupManager.h"
#include "Runtime/rendering/scene/SceneRendererList.h"

void StartRendering()
{
    CreateLODGroupManager(nullptr);
    CreateSceneRendererList(nullptr);
}

void StopRendering()
{
    DestroySceneRendererList(nullptr);
    DestroyLODGroupManager(nullptr);
}
