/*
 * Holds a camera's stored view settings and its draw target, and keeps derived state in step with
 * them. Setters write a field and raise dirty flags, leaving the matrices to be recomputed when
 * next asked for. The aspect either follows the pixel rectangle or stays as set explicitly, and a
 * flag records which; viewport, target and load changes recompute it while that flag is on.
 * Changing the target of a camera that is in the camera list also removes it from the list and
 * adds it again.
 */
#include "Runtime/rendering/camera/Camera.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/FieldRenaming.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/rendering/lod/LODGroupManager.h"
#include "Runtime/rendering/services/GlobalShaderStateServices.h"
#include "Runtime/rendering/services/RenderTargetServices.h"
#include "Runtime/rendering/shadows/ShadowMapCache.h"
#include "Runtime/serialization/transfer/ImmediatePtrTransfer.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <algorithm>

namespace
{
constexpr uint32_t kDefaultClearFlags = 1;
constexpr ColorRGBA kDefaultBackgroundColor(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f);
constexpr Rectf kFullViewport(0.0f, 0.0f, 1.0f, 1.0f);
constexpr float kDefaultNear = 0.3f;
constexpr float kDefaultFar = 1000.0f;
constexpr float kDefaultFieldOfView = 60.0f;
constexpr float kDefaultOrthographicSize = 5.0f;
constexpr int32_t kRenderingPathFromPlayerSettings = -1;
constexpr int32_t kLastRenderingPath = 3;
constexpr int32_t kBothEyes = 3;
constexpr float kMinimumNear = 0.01f;
constexpr float kMinimumClipRange = 0.01f;

// Shared by all cameras and filled once by the class initialiser; -1 means no keyword index was
// obtained.
int32_t s_SoftParticlesKeyword = -1;
int32_t s_HDRKeyword = -1;
int32_t s_GammaColorSpaceKeyword = -1;

void InitializeCameraClass()
{
    RegisterMessageCallback(Camera::kClassID, Messages::OnTransformChanged, &Camera::OnTransformChanged,
                            kMessageParameterInt);
    // Data saved under the old field name still loads, because Transfer asks for "orthographic".
    DeclareFieldRenaming(Camera::kClassName, "is ortho graphic", "orthographic");
    if (GlobalShaderStateServices* shaders = ServiceSlot<GlobalShaderStateServices>::Get())
    {
        s_SoftParticlesKeyword = shaders->GetOrCreateShaderKeyword("SOFTPARTICLES_ON");
        s_HDRKeyword = shaders->GetOrCreateShaderKeyword("OXLEN_HDR_ON");
        s_GammaColorSpaceKeyword = shaders->GetOrCreateShaderKeyword("OXLEN_COLORSPACE_GAMMA");
    }
}

// The device's back-buffer surfaces; none without a device.
RenderSurfaceBase* BackBufferColor()
{
    return IsGfxDeviceCreated() ? GetGfxDevice().GetBackBufferColorSurface() : nullptr;
}

RenderSurfaceBase* BackBufferDepth()
{
    return IsGfxDeviceCreated() ? GetGfxDevice().GetBackBufferDepthSurface() : nullptr;
}
} // namespace

Camera::Camera(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    // Set here because Reset leaves the culling mask alone; all 32 layers start visible.
    m_CullingMask.m_Bits = 0xFFFFFFFFu;
    // Slot 0 and the initial colour count of 1 describe a camera drawing to the screen, matching
    // the target texture ID of 0. Both surfaces are null when no device exists yet.
    m_TargetColorSurfaces[0] = BackBufferColor();
    m_TargetDepthSurface = BackBufferDepth();
    m_ShadowMapCache = ShadowMapCache::Create();
    // Gives the first values to settings declared without an initialiser, such as the clear flags
    // and clip planes, so it must run before anything reads them.
    Reset();
}

Camera::~Camera()
{
    // The cache owns its maps, device targets that no pool takes back: a camera gone during its render,
    // before the render emptied the cache, gives back the maps still held.
    ShadowMapCache::Clear(*m_ShadowMapCache);
    ShadowMapCache::Destroy(m_ShadowMapCache);
}

void Camera::Reset()
{
    Super::Reset();
    m_ClearFlags = kDefaultClearFlags;
    m_BackGroundColor = kDefaultBackgroundColor;
    m_NormalizedViewPortRect = kFullViewport;
    m_Depth = 0.0f;
    m_NearClip = kDefaultNear;
    m_FarClip = kDefaultFar;
    m_FieldOfView = kDefaultFieldOfView;
    m_OrthographicSize = kDefaultOrthographicSize;
    m_Orthographic = false;
    m_RenderingPath = kRenderingPathFromPlayerSettings;
    m_TargetDisplay = 0;
    m_TargetEye = kBothEyes;
    m_HDR = false;
    // A placeholder that leaves the implicit flag as it was; an implicit aspect gets its real
    // value from the next ResetAspect.
    m_Aspect = 1.0f;
    m_OpaqueSortMode = 0;
    m_TransparencySortMode = 0;
    MarkAllMatricesDirty();
}

void Camera::CheckConsistency()
{
    Super::CheckConsistency();
    m_RenderingPath = std::clamp(m_RenderingPath, kRenderingPathFromPlayerSettings, kLastRenderingPath);
    // Eye values other than 1 and 2 collapse to 3, so a stored 0 or 7 means both eyes.
    if (m_TargetEye != 1 && m_TargetEye != 2)
        m_TargetEye = kBothEyes;
    // Orthographic cameras are exempt, so their near plane may be zero or negative.
    if (!m_Orthographic && m_NearClip < kMinimumNear)
        m_NearClip = kMinimumNear;
    // Runs after the near clamp because it builds on the corrected value. A perspective camera
    // with near 0.001 and far 0.005 ends with near 0.01 and far 0.02.
    if (m_FarClip < m_NearClip + kMinimumClipRange)
        m_FarClip = m_NearClip + kMinimumClipRange;
}

void Camera::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    RenderCameraList* cameras = GetRenderCameraList();
    // With bit 0 of the mode clear, a camera already in the list is taken out and added again, so
    // the list receives it with the values just loaded.
    if ((static_cast<uint32_t>(mode) & 1u) == 0 && IsAddedToManager() && cameras != nullptr)
    {
        cameras->RemoveCamera(this);
        cameras->AddCamera(*this);
    }
    MarkAllMatricesDirty();
    // The aspect is not part of the stored form, so an implicit one must be derived again from the
    // loaded viewport and target. An explicit aspect is kept.
    if (m_ImplicitAspect)
        ResetAspect();
}

void Camera::CleanupBeforeDestroy()
{
    const int32_t targetTexture = m_TargetTexture.GetInstanceID();
    RenderTextureTarget target;
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    // The lookup serves as an existence test: an ID that no longer resolves is not released, and
    // the surfaces it fills in are unused.
    if (targetTexture != 0 && textures != nullptr && textures->FindRenderTexture(targetTexture, target))
        textures->ReleaseRenderTexture(targetTexture);
    if (LODGroupManager* lod = GetLODGroupManager())
        lod->RemoveCamera(this);
    m_CommandBuffers.ClearAll();
    Super::CleanupBeforeDestroy();
}

void Camera::AddToManager()
{
    if (RenderCameraList* cameras = GetRenderCameraList())
        cameras->AddCamera(*this);
    if (m_ImplicitAspect)
        ResetAspect();
    // Taken afresh on every add, so movement made while the camera was out of the list leaves no
    // trace in the velocity.
    m_LastPosition = GetPosition();
    m_Velocity = Vector3f();
    // A display count below 1 (no shell) disables every camera, as a display the platform lacks does.
    if (m_TargetDisplay >= static_cast<uint32_t>(GetDisplayCount()))
        SetEnabled(false);
}

void Camera::RemoveFromManager()
{
    if (RenderCameraList* cameras = GetRenderCameraList())
        cameras->RemoveCamera(this);
}

// The order of calls and the name strings form the stored layout, so changing either affects
// existing data. Align follows each run of bools: once after "orthographic", and once after the
// pair "m_HDR" and "m_OcclusionCulling".
template <typename TransferFunction> void Camera::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_ClearFlags, "m_ClearFlags");
    transfer.Transfer(m_BackGroundColor, "m_BackGroundColor");
    transfer.Transfer(m_NormalizedViewPortRect, "m_NormalizedViewPortRect");
    transfer.Transfer(m_NearClip, "near clip plane");
    transfer.Transfer(m_FarClip, "far clip plane");
    transfer.Transfer(m_FieldOfView, "field of view");
    transfer.Transfer(m_Orthographic, "orthographic");
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "orthographic size");
    transfer.Transfer(m_Depth, "m_Depth");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_TargetTexture, "m_TargetTexture");
    transfer.Transfer(m_TargetDisplay, "m_TargetDisplay");
    transfer.Transfer(m_TargetEye, "m_TargetEye");
    transfer.Transfer(m_HDR, "m_HDR");
    transfer.Transfer(m_OcclusionCulling, "m_OcclusionCulling");
    transfer.Align();
    transfer.Transfer(m_StereoConvergence, "m_StereoConvergence");
    transfer.Transfer(m_StereoSeparation, "m_StereoSeparation");
    transfer.Transfer(m_StereoMirrorMode, "m_StereoMirrorMode");
}

OXLEN_DEFINE_TRANSFER(Camera)

void Camera::SetAspect(float aspect)
{
    m_Aspect = aspect;
    m_ImplicitAspect = false;
    MarkProjectionDirty();
}

void Camera::ResetAspect()
{
    const Rectf rect = GetPixelRect();
    // A 1920 by 1080 rectangle gives about 1.78; a zero height gives 1 instead of a division by
    // zero.
    m_Aspect = rect.height != 0.0f ? rect.width / rect.height : 1.0f;
    // Callers that merely refresh the aspect test this flag first, since calling here
    // unconditionally would discard an explicit aspect.
    m_ImplicitAspect = true;
    MarkProjectionDirty();
}

void Camera::SetFieldOfView(float degrees)
{
    m_FieldOfView = degrees;
    MarkProjectionDirty();
}

void Camera::SetNear(float distance)
{
    // Stored as given; the near and far limits are applied in CheckConsistency, not in the
    // setters.
    m_NearClip = distance;
    MarkProjectionDirty();
}

void Camera::SetFar(float distance)
{
    m_FarClip = distance;
    MarkProjectionDirty();
}

void Camera::SetOrthographicSize(float size)
{
    m_OrthographicSize = size;
    MarkProjectionDirty();
}

void Camera::SetOrthographic(bool orthographic)
{
    m_Orthographic = orthographic;
    MarkProjectionDirty();
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    m_NormalizedViewPortRect = rect;
    // Must follow the store, because ResetAspect reads the pixel rectangle, which depends on the
    // viewport.
    if (m_ImplicitAspect)
        ResetAspect();
}

int32_t Camera::GetBuiltinTexture(int32_t slot) const
{
    constexpr int32_t kCurrentTargetSlot = 2;
    return slot == kCurrentTargetSlot ? m_CurrentTargetTexture : m_RenderLoopContext.GetBuiltinTexture(slot);
}

void Camera::SetTargetTexture(int32_t renderTextureID)
{
    RenderTextureTarget target;
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    if (renderTextureID == 0 || textures == nullptr || !textures->FindRenderTexture(renderTextureID, target))
    {
        target.colorSurface = BackBufferColor();
        target.depthSurface = BackBufferDepth();
    }
    // The single surface and the by-value ID parameter are passed as arrays of one element, valid
    // for the duration of the call.
    SetTargetBuffers(renderTextureID, 1, &target.colorSurface, target.depthSurface, &renderTextureID);
}

void Camera::SetTargetBuffers(int32_t renderTextureID, int32_t count, RenderSurfaceBase* const* colorSurfaces,
                              RenderSurfaceBase* depthSurface, const int32_t* colorTextureIDs)
{
    // Bounds the loops over the fixed slot arrays: a count of 10 becomes 8, a negative one 0.
    count = std::clamp(count, 0, kColorTargetSlots);
    if (renderTextureID == m_TargetTexture.GetInstanceID())
    {
        const bool sameSurfaces =
            count == m_TargetColorCount && depthSurface == m_TargetDepthSurface &&
            std::equal(colorSurfaces, colorSurfaces + count, m_TargetColorSurfaces.begin());
        // For the same non-zero texture the call ends here without looking at the surfaces. With
        // ID 0 the surfaces decide, since different buffers can be set under that same ID.
        if (renderTextureID != 0 || sameSurfaces)
            return;
    }
    RenderCameraList* cameras = GetRenderCameraList();
    // This and the current-camera test must be read before the fields are overwritten and the list
    // is touched. The slot 0 texture counts too, because colour textures can be bound while the
    // stored ID is 0.
    const bool drewToBackBuffer = m_TargetTexture.GetInstanceID() == 0 && m_TargetColorTextures[0] == 0;
    const bool wasCurrent = cameras != nullptr && cameras->GetCurrentCamera() == this;
    m_TargetTexture.SetInstanceID(renderTextureID);
    for (int32_t slot = 0; slot < kColorTargetSlots; ++slot)
    {
        // Slots past the count are cleared, so nothing from a larger earlier set remains.
        m_TargetColorSurfaces[slot] = slot < count ? colorSurfaces[slot] : nullptr;
        m_TargetColorTextures[slot] = slot < count ? colorTextureIDs[slot] : 0;
    }
    m_TargetColorCount = count;
    m_TargetDepthSurface = depthSurface;
    // Done before the early return below, so a camera outside the list also gets the aspect of its
    // new target.
    if (m_ImplicitAspect)
        ResetAspect();
    if (cameras == nullptr || !IsAddedToManager())
        return;
    // The camera moves between the on-screen and off-screen lists; a current camera that draws into a texture
    // now stays current, which the removal may have changed.
    cameras->RemoveCamera(this);
    cameras->AddCamera(*this);
    // Requires a texture target both before and after: a current camera going from texture 12 to
    // 15 is made current again, one going from the screen to 15 is not.
    if (wasCurrent && !drewToBackBuffer && (renderTextureID != 0 || m_TargetColorTextures[0] != 0))
        cameras->SetCurrentCamera(this);
}

int32_t Camera::GetSoftParticlesKeyword()
{
    return s_SoftParticlesKeyword;
}

int32_t Camera::GetHDRKeyword()
{
    return s_HDRKeyword;
}

int32_t Camera::GetGammaColorSpaceKeyword()
{
    return s_GammaColorSpaceKeyword;
}

void Camera::OnTransformChanged(Component* component, int32_t, MessageData&)
{
    // The cast relies on the handler being registered under the Camera class ID.
    Camera& camera = static_cast<Camera&>(*component);
    // The projection does not depend on the transform, so its cached matrix stays valid.
    camera.m_DirtyWorldToCamera = true;
    camera.m_DirtyWorldToClip = true;
}

void Camera::MarkProjectionDirty()
{
    m_DirtyProjection = true;
    // World-to-clip combines the projection with world-to-camera, so it goes stale whenever either
    // changes.
    m_DirtyWorldToClip = true;
}

void Camera::MarkAllMatricesDirty()
{
    m_DirtyWorldToCamera = true;
    m_DirtyProjection = true;
    m_DirtyWorldToClip = true;
}

void RegisterCameraClass()
{
    RegisterClassOf<Camera>(&InitializeCameraClass);
}
