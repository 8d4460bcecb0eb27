#pragma once
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/rendering/culling/CullResults.h"

#include <cstddef>

class Camera;
class IntermediateRendererList;
class SceneRendererList;

// Arrays 24 to 34 of the global callbacks: after culling, the visible renderers of renderer type t (array
// 24 + t), their count and the camera.
inline constexpr uint32_t kFirstRendererTypeCallbackArray = 24;
inline GlobalCallbackArray<BaseRenderer* const*, size_t, Camera*> RendererTypeCallbacks(int32_t rendererType)
{
    return {kFirstRendererTypeCallbackArray + static_cast<uint32_t>(rendererType)};
}

// Points the parameters' renderer lists at the scene's static and dynamic ranges, its global intermediate
// renderers and the camera's own (none when null); the extension list stays empty.
void SetCullingRendererLists(SceneCullingParameters& parameters, SceneRendererList& scene,
                             const IntermediateRendererList* cameraRenderers);

// One camera's cull over the parameters in the results, whose visible lists are allocated: the scene culling
// jobs, the visible nodes gathered by one job after them, the lights and shadow casters collected meanwhile
// (when asked), the after-culling and per-type callbacks, "OnWillRenderObject", the visible nodes' transform
// infos and the per-object light lists, whose fence the render loop waits for.
void CullScene(Camera* camera, CullResults& results);
