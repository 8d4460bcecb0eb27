// One camera's frame: culling the scene into cull results, rendering them with the messages and callbacks
// scripts hook into, the standalone render with the device state saved around it, and the clean-up.
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/behaviours/Behaviour.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/rendering/commands/CommandBufferEvents.h"
#include "Runtime/rendering/culling/CullScene.h"
#include "Runtime/rendering/effects/RenderImageEffects.h"
#include "Runtime/rendering/flares/FlareLayer.h"
#include "Runtime/rendering/flares/LensFlareRegistry.h"
#include "Runtime/rendering/helpers/FrustumPlanes.h"
#include "Runtime/rendering/loop/RenderLoop.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/rendering/services/CameraFrameLightingServices.h"
#include "Runtime/rendering/services/GUILayerRendering.h"
#include "Runtime/rendering/services/RenderTargetServices.h"
#include "Runtime/rendering/services/ShaderPassServices.h"
#include "Runtime/rendering/shadows/ShadowMapCache.h"

#include <cmath>

namespace
{
// Limits below which a value counts as degenerate. The first two make IsValidToRender refuse the
// camera; the other two keep a division away from zero.
constexpr float kMinimumViewportSize = 1e-5f;
constexpr float kMinimumViewAngleOrSize = 1e-6f;
constexpr float kMinimumTimeStep = 1e-5f;
constexpr float kMinimumAxisLength = 1e-5f;

// Calls one of the camera callbacks of the script API ("Camera.FireOnPreCull" and the like) with the camera,
// when the scripts are loaded and have it.
void FireScriptCameraCallback(ScriptingMethod CommonScriptingClasses::*callback, Camera& camera)
{
    MonoManager* scripts = GetMonoManagerIfExists();
    if (scripts == nullptr)
        return;
    // The member pointer picks which cached callback to run, so one function serves pre-cull,
    // pre-render and post-render.
    ScriptingMethod method = scripts->GetCommonClasses().*callback;
    if (method == nullptr)
        return;
    ScriptingObject* wrapper = GetScriptingWrapperForInstanceID(camera.GetInstanceID());
    if (wrapper == nullptr)
        return;
    void* arguments[] = {wrapper};
    ScriptingObject* exception = nullptr;
    // The callback is static, so the instance is null and the camera's wrapper is its one
    // argument. An exception is logged and the frame goes on.
    ScriptingMethodInvoke(method, nullptr, arguments, &exception);
    if (exception != nullptr)
        LogScriptingException(exception, camera.GetInstanceID(), nullptr);
}

// The lights' flares, for a camera whose game object has an enabled flare layer.
void RenderFlaresOfLayer(const Camera& camera)
{
    const GameObject* gameObject = camera.GetGameObject();
    const auto* layer =
        gameObject != nullptr
            ? static_cast<const FlareLayer*>(gameObject->FindComponentDerived(ClassID::FlareLayer))
            : nullptr;
    if (layer != nullptr && layer->GetEnabled())
        LensFlareRegistry::Get().RenderFlares();
}

// A callback may destroy the camera: only a camera that still resolves goes on.
bool IsGone(const PPtr<Camera>& camera)
{
    // The pointer resolves through the instance ID and gives null once the camera is destroyed,
    // while a raw pointer or this would dangle.
    return static_cast<Camera*>(camera) == nullptr;
}

void SendCameraMessage(Camera& camera, const EngineMessage& message)
{
    MessageData none;
    camera.SendMessage(message, none);
}

float InverseFrameTimeStep()
{
    Object* manager = FindManagerInTable(kTimeManagerSlot);
    if (manager == nullptr)
        return 1.0f;
    const float step = static_cast<TimeManager*>(manager)->GetDeltaTime();
    // A step of 0.02 gives 50. A step near zero, as when time stands still, gives 1, so the
    // velocity in Render becomes the plain displacement instead of infinity.
    return step > kMinimumTimeStep ? 1.0f / step : 1.0f;
}

// The camera's GUI layer draws its elements when the camera's game object has one that is enabled.
void RenderGUILayer(Camera& camera)
{
    GUILayerRenderer* renderer = ServiceSlot<GUILayerRenderer>::Get();
    GameObject* gameObject = camera.GetGameObject();
    if (renderer == nullptr || gameObject == nullptr)
        return;
    auto* layer = static_cast<Behaviour*>(gameObject->FindComponentDerived(ClassID::GUILayer));
    if (layer != nullptr && layer->GetEnabled())
        renderer(*layer);
}

// The camera's forward axis in the world (zero when the transform gives none).
Vector3f ForwardAxis(Camera& camera)
{
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    // The camera looks along its negative z axis. The axis is normalised because an explicit view
    // matrix may carry scale, and one too short to normalise gives zero.
    const Vector3f axis = -cameraToWorld.GetAxisZ();
    const float length = Magnitude(axis);
    return length < kMinimumAxisLength ? Vector3f() : axis / length;
}
} // namespace

// Gates culling, rendering and the depth textures, so a camera with no usable view stops before
// any of them does work.
bool Camera::IsValidToRender() const
{
    const Rectf& viewport = m_NormalizedViewPortRect;
    if (viewport.width <= kMinimumViewportSize || viewport.height <= kMinimumViewportSize)
        return false;
    // The rectangle is in fractions of the target and must overlap the unit square. With x -0.5
    // and width 0.5 it ends exactly at 0 and is refused.
    if (viewport.x >= 1.0f || viewport.x + viewport.width <= 0.0f || viewport.y >= 1.0f ||
        viewport.y + viewport.height <= 0.0f)
        return false;
    if (m_FarClip <= m_NearClip)
        return false;
    // An orthographic camera may have a near clip of zero or less, since nothing is divided by
    // depth; a perspective one may not. The absolute value lets negative sizes and angles through.
    if (m_Orthographic)
        return std::fabs(m_OrthographicSize) >= kMinimumViewAngleOrSize;
    return m_NearClip > 0.0f && std::fabs(m_FieldOfView) >= kMinimumViewAngleOrSize;
}

void Camera::StandardCull(CullResults& results)
{
    CullingRequest request;
    request.camera = this;
    // Without kCullEvenWhenInactive, a disabled or inactive camera still gets its pre-cull
    // callbacks, but Cull stops after them.
    request.flags = kCullLights | (m_OcclusionCulling ? kCullWithOcclusion : 0u);
    Cull(request, results);
}

void Camera::CullCustom(Shader* replacementShader, const char* replacementTag, CullResults& results)
{
    CullingRequest request;
    request.camera = this;
    request.replacementShader = replacementShader;
    // A null or empty tag leaves the request's default tag in place, as does an absent shader
    // service.
    if (replacementTag != nullptr && replacementTag[0] != '\0')
        if (ShaderPassServices* shaders = ServiceSlot<ShaderPassServices>::Get())
            request.replacementTag = shaders->GetShaderTagID(replacementTag);
    // This path serves StandaloneRender, an explicit request that has to work for a disabled
    // camera too.
    request.flags = kCullEvenWhenInactive | kCullLights | (m_OcclusionCulling ? kCullWithOcclusion : 0u);
    Cull(request, results);
}

// Runs the pre-cull callbacks, fills the parameters from the camera as the callbacks left it, then
// culls lights and scene. The results are marked valid only at the very end, and Render refuses
// results that are not, so after an early return with fresh results nothing is drawn.
void Camera::Cull(const CullingRequest& request, CullResults& results)
{
    if (m_IsCulling)
    {
        ErrorStringObject("Recursive culling with the same camera is not possible.", GetInstanceID());
        return;
    }
    if (!IsValidToRender())
        return;
    // The culling mark covers the pre-cull callbacks too: a script that culls or renders this camera from
    // them is refused instead of recursing without end.
    m_IsCulling = true;
    // Taken before the first script runs, while the camera certainly exists. After each callback
    // it is tested before any member is touched.
    const PPtr<Camera> self(this);
    SendCameraMessage(*this, Messages::OnPreCull);
    // The culling mark is not reset on this way out, because the object that held it no longer
    // exists.
    if (IsGone(self))
        return;
    FireScriptCameraCallback(&CommonScriptingClasses::cameraFireOnPreCull, *this);
    if (IsGone(self))
        return;
    GameObject* gameObject = GetGameObject();
    // Read after the callbacks, since a script may switch the camera on or off in them.
    const bool activeAndEnabled = gameObject != nullptr && gameObject->IsActiveInHierarchy() && GetEnabled();
    if (!activeAndEnabled && (request.flags & kCullEvenWhenInactive) == 0)
    {
        m_IsCulling = false;
        return;
    }

    const int32_t renderPath = GetRenderingPath();
    SceneCullingParameters& parameters = results.parameters;
    results.cullingOutput.useOcclusion = false;
    FillCullingParameters(parameters);
    parameters.cullLights = (request.flags & kCullLights) != 0;
    parameters.isForwardPath = renderPath == 1;
    parameters.renderPath = renderPath;

    // Pending renderer changes and dirty bounds are brought up to date before the lists are handed
    // over. Otherwise objects moved in the pre-cull callbacks would be culled at their old places.
    Renderer::FlushPendingSceneUpdates(false);
    SceneRendererList* scene = GetSceneRendererList();
    if (scene != nullptr)
    {
        scene->UpdateDirtyBounds();
        // The camera's intermediate renderers are culled together with the scene's own.
        SetCullingRendererLists(parameters, *scene, &m_IntermediateRenderers);
    }
    results.AllocateVisibleLists();
    // Reads parameters.position, so it has to follow FillCullingParameters.
    FillLODData(parameters);
    // The camera's own replacement shader joins with replacement rendering; a request's shader wins.
    results.replacement = ShaderReplacement{request.replacementShader, request.replacementTag};
    if (parameters.cullLights)
    {
        // Only light culling needs shadow data; the flag records that it was set up.
        SetupShadowCullData(ShadowCullViewOf(*this), this, request.replacementShader, request.replacementTag,
                            parameters, results.shadowCullData);
        results.hasShadowCullData = true;
    }
    CullScene(this, results);
    // From here on Render accepts these results.
    results.valid = true;
    m_IsCulling = false;
}

void Camera::FillCullingParameters(SceneCullingParameters& parameters)
{
    const Matrix4x4f& worldToClip = GetWorldToClipMatrix();
    parameters.worldToClipMatrix = worldToClip;
    parameters.position = GetPosition();
    parameters.forward = ForwardAxis(*this);
    parameters.nearClip = m_NearClip;
    parameters.farClip = m_FarClip;
    Plane planes[kFrustumPlaneCount];
    ExtractFrustumPlanes(worldToClip, planes);
    // The far plane's distance is the far clip plus the camera's own offset along the view
    // direction. Subtracting the far clip leaves that offset, which the planar layer distances
    // below start from.
    float cameraPlaneDistance = planes[kFrustumPlaneFar].distance - m_FarClip;
    // With the view taken from the transform, near and far are built directly from position and
    // clip distances instead of the matrix product. At z 10 looking along positive z, with near 1
    // and far 100, the plane distances are -11 and 110 and the offset is 10.
    if (m_ImplicitWorldToCamera)
    {
        const Vector3f forward = ForwardAxis(*this);
        const Vector3f& position = parameters.position;
        planes[kFrustumPlaneNear] = Plane(forward, -Dot(forward, position + forward * m_NearClip));
        planes[kFrustumPlaneFar] = Plane(-forward, Dot(forward, position + forward * m_FarClip));
        cameraPlaneDistance = Dot(forward, position);
    }
    parameters.SetCullingPlanes(planes, kFrustumPlaneCount);
    parameters.cullingMask = m_CullingMask.m_Bits;
    // Spherical distances are measured from the camera's position, so they are copied without an
    // offset, and a zero is passed on as zero.
    if (m_LayerCullSpherical)
    {
        std::copy(m_LayerCullDistances.begin(), m_LayerCullDistances.end(), parameters.layerCullDistances);
        parameters.cullDistanceMode = kCullDistanceSpherical;
        return;
    }
    parameters.cullDistanceMode = kCullDistancePlanar;
    // Planar distances become distances for a far plane. With an offset of 10 and a far clip of
    // 100, a layer set to 50 gets 60, and a layer left at 0 gets 110, the same as the far plane
    // itself.
    for (int32_t layer = 0; layer < kLayerCount; ++layer)
    {
        const float distance = m_LayerCullDistances[layer];
        parameters.layerCullDistances[layer] =
            cameraPlaneDistance + (distance == 0.0f ? m_FarClip : distance);
    }
}

void Camera::FillLODData(SceneCullingParameters& parameters)
{
    // Cleared first, so that without a LOD manager the parameters do not keep a pointer from an
    // earlier cull.
    parameters.lodData = nullptr;
    parameters.lodDataCount = 0;
    LODGroupManager* manager = GetLODGroupManager();
    if (manager == nullptr)
        return;
    manager->PrepareCulling(*this, m_LODSystems, false);
    LODCameraParameters lodCamera;
    lodCamera.orthographic = m_Orthographic;
    lodCamera.position = parameters.position;
    lodCamera.fieldOfView = m_FieldOfView;
    lodCamera.orthographicSize = m_OrthographicSize;
    Object* timeManager = FindManagerInTable(kTimeManagerSlot);
    const float timeStep =
        timeManager != nullptr ? static_cast<TimeManager*>(timeManager)->GetDeltaTime() : 0.0f;
    // Entries match m_LODSystems by index, and a null system is skipped without shifting those
    // after it.
    m_LODData.resize(m_LODSystems.size(), CameraLODData{});
    for (size_t system = 0; system < m_LODSystems.size(); ++system)
        if (m_LODSystems[system] != nullptr)
            m_LODData[system] = m_LODSystems[system]->GetCameraLODData(lodCamera, this, timeStep);
    manager->RemoveIdleCameras();
    // Taken after the resize, which may move the storage. The parameters only borrow this array
    // from the camera, so the next cull of the same camera can invalidate the pointer.
    parameters.lodData = m_LODData.data();
    parameters.lodDataCount = m_LODData.size();
}

// Draws culled results in a fixed order: pre-render callbacks, depth textures, scene, flares,
// render-object callbacks, image effects, GUI layer, last command buffers and clean-up. Scripts
// can run in several of these steps, so the camera is checked again before its members are used.
void Camera::Render(CullResults& results, uint32_t flags, const CameraRenderMatrices* matrices)
{
    if (!IsValidToRender() || !results.valid)
        return;
    // A script may ask for this camera again from inside its own frame. A second pass would
    // overwrite the target, matrices and temporaries that the first still uses.
    if (m_IsRendering)
    {
        WarningStringObject(
            "Attempting to render from a camera that is currently rendering. Create a copy of the "
            "camera (Camera.CopyFrom) if you wish to do this.",
            GetInstanceID());
        return;
    }
    const PPtr<Camera> self(this);
    // Without a device the callbacks still run, but nothing is drawn.
    GfxDevice* device = IsGfxDeviceCreated() ? &GetGfxDevice() : nullptr;
    if (device != nullptr && !device->IsInsideFrame())
        device->BeginFrame();
    m_IsRendering = true;

    const Vector3f position = GetPosition();
    // Displacement times the inverse step: moving 0.1 units in 0.02 seconds gives 5 units per
    // second. The last position must be updated after this, or the difference would be zero.
    m_Velocity = (position - m_LastPosition) * InverseFrameTimeStep();
    m_LastPosition = position;
    if (RenderCameraList* cameras = GetRenderCameraList())
        cameras->SetCurrentCamera(this);
    GetGlobalCallbacks().Run(kBeforeCameraRenderCallbacks, *this);
    // A frame drawn with replacement shaders sends no pre-render messages, and DoRender likewise
    // leaves out the post-render ones.
    if ((flags & kRenderReplacement) == 0)
    {
        SendCameraMessage(*this, Messages::OnPreRender);
        if (!IsGone(self))
            FireScriptCameraCallback(&CommonScriptingClasses::cameraFireOnPreRender, *this);
        if (IsGone(self))
            return;
    }
    if (device != nullptr)
    {
        // Must come before SetupRender, because the depth passes set their own target and
        // matrices, and the scene samples the textures they make.
        UpdateDepthTextures(results);
        SetupRender(matrices != nullptr ? *matrices : GetRenderMatrices(),
                    flags | kRenderPrepareImageEffects);
        DoRender(results, nullptr, flags);
    }
    if (IsGone(self))
        return;
    // A standalone render does the closing steps even for a disabled camera. In a normal frame
    // they are left out if a script disabled the camera meanwhile.
    const bool afterRenderSteps = (flags & kRenderStandalone) != 0 || GetEnabled();
    // Flares and render-object callbacks draw with their own shaders, which would not fit a frame
    // drawn with a replacement.
    if (afterRenderSteps && results.replacement.shader == nullptr)
    {
        RenderFlaresOfLayer(*this);
        if (RenderCameraList* cameras = GetRenderCameraList())
            cameras->InvokeOnRenderObject();
    }
    if (IsGone(self))
        return;
    if (afterRenderSteps && device != nullptr)
        RenderImageEffects(m_RenderLoopContext, m_TargetTexture.GetInstanceID(), false);
    if (IsGone(self))
        return;
    // The current target goes back to the camera's own before the GUI layer and the last command
    // buffers run.
    m_CurrentTargetTexture = m_TargetTexture.GetInstanceID();
    m_IsRendering = false;
    if (afterRenderSteps && (flags & kRenderReplacement) == 0)
        RenderGUILayer(*this);
    if (afterRenderSteps)
        m_CommandBuffers.Execute(kCameraEventAfterEverything);
    // Jobs may still be reading the intermediate renderers, so they have to finish before those
    // are cleared.
    results.WaitForJobs();
    if ((flags & kRenderKeepIntermediateRenderers) == 0)
        SceneRendererList::ClearIntermediateRenderers(m_IntermediateRenderers, 0);
    CleanupAfterRender(&results);
}

// Draws the scene through the given function or, without one, through the render loop with the
// path stored at culling time. Using the stored path keeps culling and drawing in agreement even
// if the camera's path setting changes between them.
void Camera::DoRender(CullResults& results, CustomRenderFunction customRender, uint32_t flags)
{
    if (!IsValidToRender())
        return;
    const PPtr<Camera> self(this);
    if (customRender != nullptr)
        customRender(*this, m_RenderLoopContext, results, flags);
    else
        DoRenderLoop(m_RenderLoopContext, results.parameters.renderPath, results);
    if ((flags & kRenderReplacement) == 0 && !IsGone(self))
    {
        SendCameraMessage(*this, Messages::OnPostRender);
        if (!IsGone(self))
            FireScriptCameraCallback(&CommonScriptingClasses::cameraFireOnPostRender, *this);
    }
    if (IsGone(self))
        return;
    // The same rule as for the closing steps in Render: a disabled camera updates its lighting
    // only in a standalone render.
    if ((flags & kRenderStandalone) != 0 || GetEnabled())
        if (CameraFrameLightingServices* lighting = ServiceSlot<CameraFrameLightingServices>::Get())
            lighting->UpdateGlobalIlluminationForCamera(*this);
    // Later draws start with normal winding, whatever the loop left set.
    if (IsGfxDeviceCreated())
        GetGfxDevice().SetInvertFrontFace(false);
    if (ShaderPassServices* shaders = ServiceSlot<ShaderPassServices>::Get())
        shaders->ProcessQueuedShaders();
}

// Renders the camera on request, outside the regular camera list: it brings renderers and canvases
// up to date, culls, draws, and puts the device state back unless told to keep it. It may run
// inside a frame that is already open.
void Camera::StandaloneRender(uint32_t flags, Shader* replacementShader, const char* replacementTag)
{
    UpdateAllRenderers();
    GetModuleHooks().Call(kHookCanvasWillRender);
    GetModuleHooks().Call(kHookAfterCanvasWillRender);
    GetGlobalCallbacks().Run(kBeforeStandaloneCameraRenderCallbacks, *this);
    const PPtr<Camera> self(this);
    // Without a device there is no state to save, so that case is handled like a request to keep
    // the state.
    const bool keepDeviceState = (flags & kRenderKeepDeviceState) != 0 || !IsGfxDeviceCreated();
    DeviceStateSnapshot saved;
    if (!keepDeviceState)
        saved = SaveDeviceState();
    if (RenderCameraList* cameras = GetRenderCameraList())
        cameras->SetCurrentCamera(this);
    // An aspect that was not set by hand is worked out again before culling, because the
    // projection and the culling planes depend on it.
    if (m_ImplicitAspect)
        ResetAspect();

    bool frameBegunHere = false;
    {
        // The block ends the life of the results before the frame is closed.
        CullResults results;
        CullCustom(replacementShader, replacementTag, results);
        if (IsGfxDeviceCreated() && !GetGfxDevice().IsInsideFrame())
        {
            GfxDevice& device = GetGfxDevice();
            device.BeginFrame();
            // Only a frame begun here is ended here; one that was already open belongs to the
            // caller, and closing it would cut off the caller's remaining draws.
            frameBegunHere = true;
            if (!device.IsValidState())
            {
                // Culling may have started jobs that use the results, which are about to be
                // destroyed by the return.
                results.WaitForJobs();
                device.EndFrame();
                return;
            }
        }
        // The replacement flag leaves out the pre-render and post-render messages and the GUI
        // layer. The standalone flag is set either way.
        if (!IsGone(self))
            Render(results, flags | (replacementShader != nullptr ? kRenderStandalone | kRenderReplacement
                                                                  : kRenderStandalone));
        if (!keepDeviceState)
            RestoreDeviceState(saved);
        results.WaitForJobs();
    }
    if (frameBegunHere)
        GetGfxDevice().EndFrame();
}

DeviceStateSnapshot Camera::SaveDeviceState() const
{
    DeviceStateSnapshot state;
    GfxDevice& device = GetGfxDevice();
    state.viewport = device.GetViewport();
    if (RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get())
        state.activeRenderTextureID = textures->GetActiveRenderTextureID();
    state.sRGBWrite = device.GetSRGBWrite();
    // Kept as an instance ID and not a pointer, since the render may destroy that camera;
    // RestoreDeviceState then resolves the ID to null.
    if (RenderCameraList* cameras = GetRenderCameraList())
        state.currentCameraID = PPtr<Camera>(cameras->GetCurrentCamera()).GetInstanceID();
    state.world = device.GetWorldMatrix();
    state.view = device.GetViewMatrix();
    state.projection = device.GetProjectionMatrix();
    return state;
}

void Camera::RestoreDeviceState(const DeviceStateSnapshot& state)
{
    Camera* saved = DereferencePPtr<Camera>(state.currentCameraID);
    if (RenderCameraList* cameras = GetRenderCameraList())
        cameras->SetCurrentCamera(saved);
    // Comes before the saved values are written back, because this setup changes device state
    // itself. In the reverse order it would overwrite them.
    if (saved != nullptr)
        saved->SetupRenderDefault(0);
    GfxDevice& device = GetGfxDevice();
    if (RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get())
        textures->SetActiveRenderTexture(state.activeRenderTextureID, 0, -1, 0);
    device.SetSRGBWrite(state.sRGBWrite);
    // Follows the render target, so that a viewport change made by binding the target does not
    // last.
    device.SetViewport(state.viewport);
    device.SetProjectionMatrix(state.projection);
    device.SetViewMatrix(state.view);
    device.SetWorldMatrix(state.world);
    // The clip planes depend on the camera's matrices, so they are updated once those are back.
    UpdateCameraWorldClipPlanes(device);
}

// Returns what the frame borrowed: temporaries of the shadowed lights' command buffers, cached
// shadow maps, built-in textures, depth textures and the camera's own temporaries. With null
// results only the lights' part is left out.
void Camera::CleanupAfterRender(CullResults* results)
{
    CameraFrameLightingServices* lighting = ServiceSlot<CameraFrameLightingServices>::Get();
    if (results != nullptr && lighting != nullptr)
    {
        const dynamic_array<ActiveLight>& lights = results->activeLights.lights;
        for (const ShadowCasterCullResult* shadowed : results->shadowedLights)
        {
            // The cast turns a negative index into a huge one, so the range check below skips -1
            // as well as indices past the end.
            const size_t index = static_cast<size_t>(shadowed->activeLightIndex);
            if (index >= lights.size())
                continue;
            if (CommandBufferEventLists* lists =
                    lighting->FindLightCommandBuffers(lights[index].lightInstanceID))
                lists->ReleaseTemporaries();
        }
    }
    // With stereo on, the cached shadow maps are kept after this render.
    if (!IsStereoEnabled())
        ShadowMapCache::Clear(*m_ShadowMapCache);
    m_RenderLoopContext.ReleaseBuiltinTextures();
    // Has to wait until the last command buffers have run, since those may still sample the depth
    // textures.
    ReleaseDepthTextures();
    m_CommandBuffers.ReleaseTemporaries();
}
