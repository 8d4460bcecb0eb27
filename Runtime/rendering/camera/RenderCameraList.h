#pragma once
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>
#include <list>
#include <map>

class Camera;
class MonoBehaviour;
struct CullResults;
struct RenderSurfaceBase;

// A custom drawer the render loops call when their walk over the render queue passes its queue value.
class Renderable
{
public:
    virtual void RenderRenderable(const CullResults& results) = 0;

protected:
    ~Renderable() = default;
};

// The process's registry of the cameras drawn every frame, by instance ID so that a destroyed camera is
// skipped: on-screen cameras and cameras with a target texture each in ascending depth (equal depths in the
// order added), the current camera, the renderables by render queue value (equal values in the order
// registered) and the script behaviours with OnRenderObject. While it renders, additions and removals are
// queued and applied when the pass ends, removals first.
class RenderCameraList
{
public:
    using Renderables = std::multimap<int32_t, Renderable*>;

    // Inserts the camera into its list before the first live camera of strictly greater depth; a camera
    // already listed is moved.
    void AddCamera(Camera& camera);
    // Takes the camera out of both lists; a current camera that goes becomes the first on-screen one.
    void RemoveCamera(Camera* camera);
    // The queued removals, then the queued additions.
    void ApplyPendingChanges();
    bool IsRendering() const { return m_Rendering; }

    // Culls and renders every camera with a target texture, then lets the reflection probes update.
    void RenderOffscreenCameras();
    // Culls and renders every on-screen camera aimed at display 0.
    void RenderCameras();

    // The script behaviours whose OnRenderObject runs after each camera's scene, newest first.
    void AddRenderObjectBehaviour(MonoBehaviour& behaviour);
    void RemoveRenderObjectBehaviour(MonoBehaviour& behaviour);
    // Calls every listed behaviour once; behaviours the calls add or remove neither break the walk nor are
    // called twice.
    void InvokeOnRenderObject();

    // The current camera's object; null when none is set or it no longer exists.
    Camera* GetCurrentCamera() const;
    void SetCurrentCamera(Camera* camera);

    // Detaches the cameras with a target texture whose first colour or depth surface is the surface about to
    // be destroyed: "Releasing render texture that is set as Camera.targetTexture!" and the back buffer
    // again.
    void OnRenderSurfaceDestroyed(RenderSurfaceBase* surface);
    // Before a display's surface goes: the cameras with a target texture as above, then every camera without
    // one whose first colour or depth surface is the surface draws into the back buffer again (unreported:
    // no render texture is involved).
    void OnDisplaySurfaceDestroyed(RenderSurfaceBase* surface);
    // The aspect of every on-screen camera whose aspect is implicit, from its pixel rectangle again.
    void ResetImplicitAspects();
    // Drops every camera's own submitted renderers, after the scene's dirty bounds were brought up to date.
    void ClearIntermediateRenderers();

    void AddRenderable(int32_t queue, Renderable& renderable);
    // Every registration of the renderable, whatever its queue value.
    void RemoveRenderable(Renderable& renderable);
    const Renderables& GetRenderables() const { return m_Renderables; }

    const std::list<PPtr<Camera>>& GetOnscreenCameras() const { return m_OnscreenCameras; }
    const std::list<PPtr<Camera>>& GetOffscreenCameras() const { return m_OffscreenCameras; }

private:
    // Culls and renders one listed camera (the current camera becomes it, or none when it is gone).
    void CullAndRender(const PPtr<Camera>& entry);

    PPtr<Camera> m_CurrentCamera;
    std::list<PPtr<Camera>> m_CamerasToAdd;
    std::list<PPtr<Camera>> m_CamerasToRemove;
    std::list<MonoBehaviour*> m_RenderObjectBehaviours;
    // The behaviours an InvokeOnRenderObject walk has yet to call.
    std::list<MonoBehaviour*> m_RenderObjectWalk;
    bool m_Rendering = false;
    std::list<PPtr<Camera>> m_OnscreenCameras;
    std::list<PPtr<Camera>> m_OffscreenCameras;
    Renderables m_Renderables;
};

// Brings every renderer's scene data up to date before culling: the pending scene updates with the deferred
// ones.
void UpdateAllRenderers();

// The process's list from StartRendering to StopRendering; null outside. The halo manager is made right after
// the list and freed right before it.
RenderCameraList* GetRenderCameraList();
void CreateRenderCameraList();
void DestroyRenderCameraList();

// Before the surfaces of a render texture or a display go away: every camera of the list drawing into the
// colour surface, then into the depth surface, stops targeting its texture (each reported). Nothing without
// the list; a null surface is skipped.
void ReleaseCamerasRenderingInto(RenderSurfaceBase* color, RenderSurfaceBase* depth);
// The same before a display's surfaces go (OnDisplaySurfaceDestroyed), so that a camera given the display's
// buffers keeps no surface that is gone.
void ReleaseCamerasRenderingIntoDisplay(RenderSurfaceBase* color, RenderSurfaceBase* depth);
