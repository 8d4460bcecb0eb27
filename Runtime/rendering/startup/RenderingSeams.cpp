/*
 * Implements four service interfaces by forwarding their calls to the rendering managers and to a
 * camera's image effect chain. The objects are stateless statics, and the service slots receive
 * plain pointers to them. Apart from the image filters and a few direct forwards, the methods
 * fetch their manager on each call and do nothing when there is none, so they hold no stale
 * pointer after a manager is destroyed.
 */
#include "Runtime/rendering/startup/RenderingSeams.h"

#include "Runtime/Mono/ScriptBehaviourModules.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/platform_ios/CameraService.h"
#include "Runtime/player/services/RenderingServices.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/rendering/lod/LODGroupManager.h"
#include "Runtime/rendering/scene/SceneRendererList.h"

#include <vector>

namespace
{
class PlayerRenderingServices final : public RenderingServices
{
public:
    void SetLODBias(float bias) override
    {
        if (LODGroupManager* manager = GetLODGroupManager())
            manager->SetLODBias(bias);
    }
    void SetMaximumLODLevel(int32_t level) override
    {
        if (LODGroupManager* manager = GetLODGroupManager())
            manager->SetMaximumLODLevel(level);
    }
    // The leading :: is essential here and in the two camera list methods below: without it the
    // name would find the method itself and recurse without end.
    void UpdateAllRenderers() override { ::UpdateAllRenderers(); }
    void BeginRendererSceneFrame() override
    {
        if (SceneRendererList* scene = GetSceneRendererList())
            scene->NotifyInvisibleRenderers();
    }
    void EndRendererSceneFrame() override
    {
        if (SceneRendererList* scene = GetSceneRendererList())
            SceneRendererList::ClearIntermediateRenderers(scene->GetIntermediateRenderers(), 0);
    }
    void RenderCameras() override
    {
        if (RenderCameraList* cameras = GetRenderCameraList())
        {
            // Offscreen cameras go first, so their results are ready for the cameras drawn
            // afterwards.
            cameras->RenderOffscreenCameras();
            cameras->RenderCameras();
        }
    }
    // Without a device nothing is drawn; the cameras' submitted renderers are dropped as after a frame.
    void RenderCamerasOffline() override
    {
        if (RenderCameraList* cameras = GetRenderCameraList())
            cameras->ClearIntermediateRenderers();
    }
    void CreateRenderCameraList() override { ::CreateRenderCameraList(); }
    void DestroyRenderCameraList() override { ::DestroyRenderCameraList(); }
};

class ListedCameras final : public CameraService
{
public:
    void ResetImplicitAspects() override
    {
        if (RenderCameraList* cameras = GetRenderCameraList())
            cameras->ResetImplicitAspects();
    }
};

class RenderObjectBehaviours final : public RenderObjectBehaviourList
{
public:
    void AddToFront(MonoBehaviour& behaviour) override
    {
        if (RenderCameraList* cameras = GetRenderCameraList())
            cameras->AddRenderObjectBehaviour(behaviour);
    }
    void Remove(MonoBehaviour& behaviour) override
    {
        if (RenderCameraList* cameras = GetRenderCameraList())
            cameras->RemoveRenderObjectBehaviour(behaviour);
    }
};

// A camera's image filters are the entries of its render loop context's image effect chain.
class CameraImageEffectLists final : public CameraImageFilters
{
public:
    void AddImageFilter(Component& camera, const ScriptImageFilter& filter) override
    {
        Chain(camera).AddEffect({filter.behaviour, filter.callback, filter.transformsToLDR, filter.opaque});
    }
    void RemoveImageFilter(Component& camera, MonoBehaviour& behaviour) override
    {
        ImageEffectChain& chain = Chain(camera);
        // The callbacks are collected before anything is removed, because removing an effect
        // changes the lists being walked. A behaviour may own several entries: one in the
        // after-opaque list and one in the end list give two callbacks and two removals.
        std::vector<ImageEffectEntry::Callback> callbacks;
        for (const auto* list : {&chain.GetAfterOpaqueEffects(), &chain.GetEndEffects()})
            for (const ImageEffectEntry& entry : *list)
                if (entry.target == &behaviour)
                    callbacks.push_back(entry.callback);
        for (ImageEffectEntry::Callback callback : callbacks)
            chain.RemoveEffect(&behaviour, callback);
    }

private:
    // The cast is unchecked, so the component passed to the image filter methods must really be a
    // Camera. The chain belongs to the camera's render loop context and is returned by reference,
    // so edits act on it directly.
    static ImageEffectChain& Chain(Component& camera)
    {
        return static_cast<Camera&>(camera).GetRenderLoopContext().imageEffects;
    }
};

// Static storage keeps these objects alive for as long as a slot can point at them.
PlayerRenderingServices s_RenderingServices;
CameraImageEffectLists s_ImageFilters;
ListedCameras s_Cameras;
RenderObjectBehaviours s_RenderObjectBehaviours;
} // namespace

void InstallRenderingSeams()
{
    ServiceSlot<RenderingServices>::Install(&s_RenderingServices);
    ServiceSlot<CameraService>::Install(&s_Cameras);
    ServiceSlot<RenderObjectBehaviourList>::Install(&s_RenderObjectBehaviours);
    ServiceSlot<CameraImageFilters>::Install(&s_ImageFilters);
}

// Clears the slots in the reverse order of installation. The service objects themselves remain, so
// the seams can be installed again.
void RemoveRenderingSeams()
{
    ServiceSlot<CameraImageFilters>::Install(nullptr);
    ServiceSlot<RenderObjectBehaviourList>::Install(nullptr);
    ServiceSlot<CameraService>::Install(nullptr);
    ServiceSlot<RenderingServices>::Install(nullptr);
}
