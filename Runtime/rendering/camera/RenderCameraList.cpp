#include "Runtime/rendering/camera/RenderCameraList.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/scene/SceneRendererList.h"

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

void RenderCameraList::AddCamera(Camera& camera)
{
    const PPtr<Camera> added(&camera);
    RemoveEntries(m_OnscreenCameras, added.GetInstanceID());
    RemoveEntries(m_OffscreenCameras, added.GetInstanceID());
    std::list<PPtr<Camera>>& cameras = HasTargetTexture(camera) ? m_OffscreenCameras : m_OnscreenCameras;
    auto position = cameras.begin();
    for (; position != cameras.end(); ++position)
    {
        const Camera* listed = *position;
        if (listed != nullptr && listed->GetDepth() > camera.GetDepth())
            break;
    }
    cameras.insert(position, added);
}

void RenderCameraList::RemoveCamera(Camera* camera)
{
    const int32_t removed = camera != nullptr ? camera->GetInstanceID() : 0;
    RemoveEntries(m_OnscreenCameras, removed);
    RemoveEntries(m_OffscreenCameras, removed);
    if (m_CurrentCamera.GetInstanceID() == removed)
        m_CurrentCamera = m_OnscreenCameras.empty() ? PPtr<Camera>() : m_OnscreenCameras.front();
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
        Camera* camera = *entry++;
        if (camera == nullptr ||
            (camera->GetTargetColorSurface(0) != surface && camera->GetTargetDepthSurface() != surface))
            continue;
        ErrorStringObject("Releasing render texture that is set as Camera.targetTexture!",
                          camera->GetInstanceID());
        camera->SetTargetTexture(0);
    }
}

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
    std::erase_if(m_Renderables, [&](const auto& entry) { return entry.second == &renderable; });
}

RenderCameraList* GetRenderCameraList()
{
    return s_RenderCameraList;
}

void CreateRenderCameraList()
{
    if (s_RenderCameraList == nullptr)
        s_RenderCameraList = OXLEN_NEW(RenderCameraList, kMemRenderer);
}

void DestroyRenderCameraList()
{
    OXLEN_DELETE(s_RenderCameraList, kMemRenderer);
    s_RenderCameraList = nullptr;
}
