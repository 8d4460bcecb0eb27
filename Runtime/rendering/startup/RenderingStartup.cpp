#include "Runtime/rendering/startup/RenderingStartup.h"

#include "Runtime/rendering/lod/LODGroupManager.h"

void StartRendering()
{
    CreateLODGroupManager(nullptr);
}

void StopRendering()
{
    DestroyLODGroupManager(nullptr);
}
