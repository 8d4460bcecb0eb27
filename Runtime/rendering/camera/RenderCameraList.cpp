/*
 * Keeps cameras in two depth-sorted lists, on-screen and with a target texture, and culls and
 * renders them one after another. Entries are PPtr values resolved to an object at each use,
 * because a camera may go away in the middle of a pass. While a pass walks a list, m_Rendering
 * makes AddCamera and RemoveCamera fill queues instead; the pass then clears the flag and calls
 * ApplyPendingChanges, in that order. Before a surface is destroyed, the same lists are searched
 * for cameras drawing into it. The free functions at the end manage the single list and the halo
 * manager that depends on it.
 */
#include "Runtime/rendering/camera/RenderCameraList.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/halos/HaloManager.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/rendering/services/CameraFrameLightingServices.h"

#include <vector>

namespace
{
RenderCameraList* s_RenderCameraList = nullptr;

bool HasTargetTexture(const Camera& camera)
{
    return camera.GetTargetTextureID() != 0;
}

// Entries compare by instance ID: a destroyed camera's entry still names it.
void RemoveEntries(std::list<PPtr<Camera>>& cameras, int32_t instanceID)
{
    cameras.remove_if([instanceID](const PPtr<Camera>& entry)
                      { return entry.GetInstanceID() == instanceID; });
}
} // namespace

// Adding a listed camera also re-sorts it after a change of depth or target, since it leaves both
// lists before the new place is chosen. With depths 0, 1, 1, 2 listed, a camera of depth 1 goes
// between the last 1 and the 2.
void RenderCameraList::AddCamera(Camera& camera)
{
    const PPtr<Camera> added(&camera);
    if (m_Rendering)
    {
        // The later call wins: an add cancels a removal queued in the same pass. Adding twice
        // queues two entries, which end as one because AddCamera moves a listed camera.
        RemoveEntries(m_CamerasToRemove, added.GetInstanceID());
        m_CamerasToAdd.push_back(added);
        return;
    }
    RemoveEntries(m_CamerasToAdd, added.GetInstanceID());
    RemoveEntries(m_CamerasToRemove, added.GetInstanceID());
    RemoveEntries(m_OnscreenCameras, added.GetInstanceID());
    RemoveEntries(m_OffscreenCameras, added.GetInstanceID());
    std::list<PPtr<Camera>>& cameras = HasTargetTexture(camera) ? m_OffscreenCameras : m_OnscreenCameras;
    auto position = cameras.begin();
    for (; position != cameras.end(); ++position)
    {
        // An entry whose camera is gone has no depth to compare, so the search steps over it.
        const Camera* listed = *position;
        if (listed != nullptr && listed->GetDepth() > camera.GetDepth())
            break;
    }
    cameras.insert(position, added);
}

void RenderCameraList::RemoveCamera(Camera* camera)
{
    const int32_t removed = camera != nullptr ? camera->GetInstanceID() : 0;
    RemoveEntries(m_CamerasToAdd, removed);
    RemoveEntries(m_CamerasToRemove, removed);
    if (m_Rendering)
        m_CamerasToRemove.push_back(PPtr<Camera>(camera));
    else
    {
        RemoveEntries(m_OnscreenCameras, removed);
        RemoveEntries(m_OffscreenCameras, removed);
    }
    // During a pass the lists still hold the removed camera, so the front may be that same camera;
    // ApplyPendingChanges tests again once the entry is out.
    if (m_CurrentCamera.GetInstanceID() == removed)
        m_CurrentCamera = m_OnscreenCameras.empty() ? PPtr<Camera>() : m_OnscreenCameras.front();
}

// The queues are swapped into locals first because AddCamera edits both members while the
// additions are walked. m_Rendering must be false by now, or AddCamera would put every camera back
// into the queue.
void RenderCameraList::ApplyPendingChanges()
{
    std::list<PPtr<Camera>> removals;
    removals.swap(m_CamerasToRemove);
    for (const PPtr<Camera>& entry : removals)
    {
        RemoveEntries(m_OnscreenCameras, entry.GetInstanceID());
        RemoveEntries(m_OffscreenCameras, entry.GetInstanceID());
        if (m_CurrentCamera.GetInstanceID() == entry.GetInstanceID())
            m_CurrentCamera = m_OnscreenCameras.empty() ? PPtr<Camera>() : m_OnscreenCameras.front();
    }
    std::list<PPtr<Camera>> additions;
    additions.swap(m_CamerasToAdd);
    for (const PPtr<Camera>& entry : additions)
        if (Camera* camera = entry)
            AddCamera(*camera);
}

void RenderCameraList::CullAndRender(const PPtr<Camera>& entry)
{
    CullResults results;
    if (Camera* camera = entry)
    {
        m_CurrentCamera = entry;
        // A disabled camera is neither culled nor rendered here, yet it has become the current
        // camera.
        if (camera->GetEnabled())
            camera->StandardCull(results);
        // Resolved and tested again, because culling may have destroyed or disabled the camera.
        camera = entry;
        if (camera != nullptr && camera->GetEnabled())
            camera->Render(results, kRenderSetTargets);
    }
    else
        m_CurrentCamera = PPtr<Camera>();
    // The jobs must end before the local results go out of scope, also when nothing was rendered.
    results.WaitForJobs();
}

void RenderCameraList::RenderOffscreenCameras()
{
    m_Rendering = true;
    for (const PPtr<Camera>& entry : m_OffscreenCameras)
        CullAndRender(entry);
    // Runs before the flag is cleared, so cameras added or removed by the probe update are still
    // queued.
    if (CameraFrameLightingServices* lighting = ServiceSlot<CameraFrameLightingServices>::Get())
        lighting->UpdateReflectionProbes();
    m_Rendering = false;
    ApplyPendingChanges();
}

void RenderCameraList::RenderCameras()
{
    m_Rendering = true;
    SceneRendererList* scene = GetSceneRendererList();
    for (const PPtr<Camera>& entry : m_OnscreenCameras)
    {
        // Only display 0 is active on this platform.
        const Camera* camera = entry;
        // An entry without a camera is not skipped here; CullAndRender then clears the current
        // camera.
        if (camera != nullptr && camera->GetTargetDisplay() != 0)
            continue;
        CullAndRender(entry);
        if (scene != nullptr)
            scene->EndCameraRender();
    }
    m_Rendering = false;
    ApplyPendingChanges();
}

void RenderCameraList::AddRenderObjectBehaviour(MonoBehaviour& behaviour)
{
    // Unlinking first keeps each behaviour listed once. One that still waits in a running walk
    // leaves it and is not called by that walk.
    RemoveRenderObjectBehaviour(behaviour);
    m_RenderObjectBehaviours.push_front(&behaviour);
}

void RenderCameraList::RemoveRenderObjectBehaviour(MonoBehaviour& behaviour)
{
    // During a walk a behaviour may be in either list, so both are searched; a pointer left behind
    // would be called later.
    m_RenderObjectBehaviours.remove(&behaviour);
    m_RenderObjectWalk.remove(&behaviour);
}

// The whole list moves to m_RenderObjectWalk and returns entry by entry at the end, which keeps
// its order. A behaviour added by a call goes to the front of the other list, where this walk does
// not look.
void RenderCameraList::InvokeOnRenderObject()
{
    // Each behaviour goes back to the list before its call, so that the call may unlink it or others.
    m_RenderObjectWalk.splice(m_RenderObjectWalk.end(), m_RenderObjectBehaviours);
    while (!m_RenderObjectWalk.empty())
    {
        MonoBehaviour* behaviour = m_RenderObjectWalk.front();
        m_RenderObjectBehaviours.splice(m_RenderObjectBehaviours.end(), m_RenderObjectWalk,
                                        m_RenderObjectWalk.begin());
        behaviour->RenderObject();
    }
}

Camera* RenderCameraList::GetCurrentCamera() const
{
    return m_CurrentCamera;
}

void RenderCameraList::SetCurrentCamera(Camera* camera)
{
    m_CurrentCamera = PPtr<Camera>(camera);
}

void RenderCameraList::OnRenderSurfaceDestroyed(RenderSurfaceBase* surface)
{
    for (auto entry = m_OffscreenCameras.begin(); entry != m_OffscreenCameras.end();)
    {
        // The iterator moves on before the camera is touched, because SetTargetTexture(0) takes
        // the camera out of this list and would invalidate an iterator still on its entry.
        Camera* camera = *entry++;
        if (camera == nullptr ||
            (camera->GetTargetColorSurface(0) != surface && camera->GetTargetDepthSurface() != surface))
            continue;
        ErrorStringObject("Releasing render texture that is set as Camera.targetTexture!",
                          camera->GetInstanceID());
        camera->SetTargetTexture(0);
    }
}

void RenderCameraList::OnDisplaySurfaceDestroyed(RenderSurfaceBase* surface)
{
    OnRenderSurfaceDestroyed(surface);
    // Taken first: the camera's return to the back buffer moves it within the list.
    std::vector<Camera*> drawing;
    for (const PPtr<Camera>& entry : m_OnscreenCameras)
    {
        Camera* camera = entry;
        if (camera != nullptr && camera->GetTargetTextureID() == 0 &&
            (camera->GetTargetColorSurface(0) == surface || camera->GetTargetDepthSurface() == surface))
            drawing.push_back(camera);
    }
    for (Camera* camera : drawing)
        camera->SetTargetTexture(0);
}

// Cameras with an explicit aspect keep it, and the off-screen list is left alone.
void RenderCameraList::ResetImplicitAspects()
{
    for (const PPtr<Camera>& entry : m_OnscreenCameras)
    {
        Camera* camera = entry;
        if (camera != nullptr && camera->IsAspectImplicit())
            camera->ResetAspect();
    }
}

void RenderCameraList::ClearIntermediateRenderers()
{
    if (SceneRendererList* scene = GetSceneRendererList())
        scene->UpdateDirtyBounds();
    for (const std::list<PPtr<Camera>>* cameras : {&m_OffscreenCameras, &m_OnscreenCameras})
        for (const PPtr<Camera>& entry : *cameras)
            if (Camera* camera = entry)
                SceneRendererList::ClearIntermediateRenderers(camera->GetIntermediateRenderers(), 0);
}

void RenderCameraList::AddRenderable(int32_t queue, Renderable& renderable)
{
    m_Renderables.emplace(queue, &renderable);
}

void RenderCameraList::RemoveRenderable(Renderable& renderable)
{
    // The map is keyed by queue value, so finding a renderable means testing every entry.
    std::erase_if(m_Renderables, [&](const auto& entry) { return entry.second == &renderable; });
}

void UpdateAllRenderers()
{
    Renderer::FlushPendingSceneUpdates(true);
}

RenderCameraList* GetRenderCameraList()
{
    return s_RenderCameraList;
}

// Another call while the list exists does nothing. The halo manager is given the list, so the list
// has to exist first.
void CreateRenderCameraList()
{
    if (s_RenderCameraList == nullptr)
    {
        s_RenderCameraList = OXLEN_NEW(RenderCameraList, kMemRenderer);
        CreateHaloManager(*s_RenderCameraList);
    }
}

void DestroyRenderCameraList()
{
    if (s_RenderCameraList != nullptr)
        DestroyHaloManager(*s_RenderCameraList);
    OXLEN_DELETE(s_RenderCameraList, kMemRenderer);
    s_RenderCameraList = nullptr;
}

void ReleaseCamerasRenderingInto(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    RenderCameraList* cameras = GetRenderCameraList();
    if (cameras == nullptr)
        return;
    // The colour surface goes first: a camera it detaches no longer matches the depth surface.
    if (color != nullptr)
        cameras->OnRenderSurfaceDestroyed(color);
    if (depth != nullptr)
        cameras->OnRenderSurfaceDestroyed(depth);
}

void ReleaseCamerasRenderingIntoDisplay(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    RenderCameraList* cameras = GetRenderCameraList();
    if (cameras == nullptr)
        return;
    if (color != nullptr)
        cameras->OnDisplaySurfaceDestroyed(color);
    if (depth != nullptr)
        cameras->OnDisplaySurfaceDestroyed(depth);
}
