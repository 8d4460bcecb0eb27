// What a camera puts on the device before it draws: the render path it really uses, high dynamic range,
// its target, viewport and matrices, and the built-in shader values that describe it.
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/math/MatrixInversion.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"
#include "Runtime/player/settings/PlayerSettings.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/commands/CommandBufferEvents.h"
#include "Runtime/rendering/helpers/FrustumPlanes.h"
#include "Runtime/rendering/helpers/RectRounding.h"
#include "Runtime/rendering/loop/BuiltinValueIndices.h"
#include "Runtime/rendering/services/BlitServices.h"
#include "Runtime/rendering/services/CameraFrameLightingServices.h"
#include "Runtime/rendering/services/GlobalShaderStateServices.h"
#include "Runtime/rendering/services/RenderTargetServices.h"
#include "Runtime/rendering/sky/Skybox.h"
#include "Runtime/rendering/sky/SkyboxRendering.h"

namespace
{
// Prepares the device for one camera's drawing: SetupRender sets the keywords, picks a target,
// binds it with a viewport if asked, then uploads matrices and shader values. The resolved
// rendering path feeds the choices of high dynamic range, sample count and image effect
// temporaries. m_CurrentTargetTexture carries the target between steps: ChooseCurrentTarget
// proposes an id, SetupRender zeroes it if the texture cannot be created, SetActiveTargets
// replaces it when falling back to the camera's own surfaces, and GetCurrentTargetRect sizes the
// viewport from the result. Those steps must therefore keep their order.
constexpr int32_t kVertexLitPath = 0;
constexpr int32_t kForwardPath = 1;
constexpr int32_t kLegacyDeferredPath = 2;
constexpr int32_t kDeferredShadingPath = 3;

bool IsDeferredPath(int32_t path)
{
    return path == kLegacyDeferredPath || path == kDeferredShadingPath;
}

int32_t QualityAntiAliasing()
{
    const QualitySettings* quality = FindQualitySettings();
    return quality != nullptr ? quality->GetCurrent().antiAliasing : 0;
}

// A true result also proves that the service exists, which SetupRender relies on when it uses the
// service pointer after this test.
bool RenderTexturesEnabled()
{
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    return textures != nullptr && textures->AreRenderTexturesEnabled();
}

bool DeviceHasMultisampleTargets()
{
    return IsGfxDeviceCreated() && GetGfxCaps().hasMultisampleRenderTargets;
}

// Null without a device, so callers test their own surface for null before comparing; otherwise
// two nulls would pass for the back buffer.
RenderSurfaceBase* BackBufferColorSurface()
{
    return IsGfxDeviceCreated() ? GetGfxDevice().GetBackBufferColorSurface() : nullptr;
}

Vector4f ToVector4(const Vector3f& v, float w)
{
    return Vector4f(v.x, v.y, v.z, w);
}
} // namespace

// Resolves -1 to the player setting, or to forward without settings. Vertex lit and forward pass
// unchecked; a deferred path must meet the device and projection conditions or it becomes forward.
// An orthographic camera asking for 3 gets 1, as does a path number outside 0 to 3.
int32_t Camera::GetRenderingPath()
{
    int32_t path = m_RenderingPath;
    if (path == -1)
    {
        const PlayerSettings* settings = FindPlayerSettings();
        path = settings != nullptr ? settings->GetRenderingPath() : kForwardPath;
    }
    if (path == kVertexLitPath || path == kForwardPath)
        return path;
    const GfxCaps& caps = GetGfxCaps();
    const bool capable = (path == kLegacyDeferredPath && caps.hasLegacyDeferred) ||
                         (path == kDeferredShadingPath && caps.hasDeferred);
    if (capable && !m_Orthographic && RenderTexturesEnabled() && HasNonObliqueProjection())
        return path;
    return kForwardPath;
}

bool Camera::CalculateUsingHDR()
{
    if (!m_HDR || !IsGfxDeviceCreated())
        return false;
    const int32_t format = GetGfxDevice().GetDefaultHDRRenderTextureFormat();
    const GfxCaps& caps = GetGfxCaps();
    // The range test comes first because the format is then used as an index into the support
    // table.
    if (format < 0 || format >= kRenderTextureFormatCount || !caps.renderTextureFormatSupport[format])
        return false;
    const int32_t path = GetRenderingPath();
    // Any nonzero setting rules out high dynamic range on the non-deferred paths. A setting of 1
    // counts here, though NeedsImageEffectTemps and ReadsBackBuffer treat multisampling as
    // starting at 2.
    if (QualityAntiAliasing() != 0 && !IsDeferredPath(path))
        return false;
    // Deferred shading also needs the device's deferred render loop; no device here offers the path.
    return path != kDeferredShadingPath || caps.hasDeferredRenderLoop;
}

// The order of the tests sets the priority: a deferred path needs temporaries regardless of
// antialiasing, while on other paths multisampling wins over after-opaque effects. Forward with a
// setting of 4 on a capable device gives false even if such effects exist.
bool Camera::NeedsImageEffectTemps()
{
    if (IsDeferredPath(GetRenderingPath()))
        return true;
    if (QualityAntiAliasing() > 1 && DeviceHasMultisampleTargets())
        return false;
    return m_RenderLoopContext.imageEffects.HasAfterOpaqueEffects();
}

// Takes the sample count from the camera's target texture, not from the quality setting. One
// sample is the answer when there is no texture, it cannot be found, the device lacks multisampled
// targets or the path is deferred.
int32_t Camera::GetTargetAntiAliasing()
{
    RenderTextureTarget target;
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    if (m_TargetTexture.GetInstanceID() == 0 || textures == nullptr ||
        !textures->FindRenderTexture(m_TargetTexture.GetInstanceID(), target))
        return 1;
    if (!DeviceHasMultisampleTargets() || IsDeferredPath(GetRenderingPath()))
        return 1;
    return target.antiAliasing;
}

// True makes ChooseCurrentTarget bypass the image effect chain, so drawing goes straight to the
// camera's own surfaces. That takes no needed temporaries, no target texture and a first colour
// surface that is the back buffer; then either multisampling or clear flags other than 1 and 2
// decide.
bool Camera::ReadsBackBuffer(bool needTemps) const
{
    if (needTemps || m_TargetTexture.GetInstanceID() != 0)
        return false;
    RenderSurfaceBase* color = m_TargetColorSurfaces[0];
    if (color == nullptr || color != BackBufferColorSurface())
        return false;
    if (QualityAntiAliasing() >= 2 && DeviceHasMultisampleTargets())
        return true;
    return m_ClearFlags != 1 && m_ClearFlags != 2;
}

CameraRenderMatrices Camera::GetRenderMatrices()
{
    CameraRenderMatrices matrices;
    matrices.worldToCamera = GetWorldToCameraMatrix();
    matrices.projection = GetProjectionMatrix();
    matrices.position = GetPosition();
    matrices.fieldOfView = m_FieldOfView;
    matrices.aspect = m_Aspect;
    return matrices;
}

// Keywords and the target choice are updated even without a device. Without kRenderSetTargets the
// bound target and viewport are left alone, but the matrices and shader values are still uploaded.
void Camera::SetupRender(const CameraRenderMatrices& matrices, uint32_t flags)
{
    GlobalShaderStateServices* shaders = ServiceSlot<GlobalShaderStateServices>::Get();
    if (shaders != nullptr)
    {
        shaders->SetGlobalKeyword(GetHDRKeyword(), CalculateUsingHDR());
        shaders->SetGlobalKeyword(GetGammaColorSpaceKeyword(), GetActiveColorSpace() != kLinearColorSpace);
    }
    m_CurrentTargetTexture = ChooseCurrentTarget(flags);
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    if ((flags & kRenderSetTargets) != 0)
    {
        if (m_TargetDisplay != 0 && m_TargetDisplay < static_cast<uint32_t>(GetDisplayCount()))
            device.SetTargetDisplay(static_cast<int32_t>(m_TargetDisplay));
        if (m_CurrentTargetTexture != 0)
        {
            RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
            // Zero sends SetActiveTargets to the camera's own surfaces instead of a texture that
            // could not be created.
            if (!RenderTexturesEnabled() || !textures->CreateRenderTexture(m_CurrentTargetTexture))
                m_CurrentTargetTexture = 0;
        }
        // Binding comes before the viewport because it may change m_CurrentTargetTexture, which
        // GetCurrentTargetRect reads.
        const bool backBuffer = SetActiveTargets();
        if (m_TargetDisplay == 0)
            device.SetViewport(RoundRectToInt(backBuffer ? GetPixelRect() : GetCurrentTargetRect()));
    }
    device.SetProjectionMatrix(matrices.projection);
    device.SetViewMatrix(matrices.worldToCamera);
    SetCameraShaderParams(matrices);
}

int32_t Camera::ChooseCurrentTarget(uint32_t flags)
{
    ImageEffectChain& chain = m_RenderLoopContext.imageEffects;
    const bool needTemps = NeedsImageEffectTemps();
    // Preparation has to precede the queries below, which ask the chain for its textures. Without
    // the flag the chain is used as it stands.
    if ((flags & kRenderPrepareImageEffects) != 0)
        chain.PrepareTemporaries(needTemps, CalculateUsingHDR(), GetTargetAntiAliasing());
    int32_t current = 0;
    if (!ReadsBackBuffer(needTemps))
    {
        if ((flags & kRenderToLastImageEffectDestination) != 0)
        {
            current = chain.GetLastDestination();
        }
        else
        {
            current = chain.GetFirstTemporary();
            // With these clear flags the camera draws over what its target texture already holds,
            // so that picture is copied into the temporary first; otherwise drawing would start
            // without it.
            const bool keepsTargetPicture = m_ClearFlags == 3 || m_ClearFlags == 4;
            BlitServices* shaders = ServiceSlot<BlitServices>::Get();
            if (current != 0 && m_TargetTexture.GetInstanceID() != 0 && keepsTargetPicture &&
                shaders != nullptr)
                shaders->BlitCopy(m_TargetTexture.GetInstanceID(), current);
        }
    }
    return current != 0 ? current : m_TargetTexture.GetInstanceID();
}

// Binds the chosen texture if it can be found, otherwise the camera's own surfaces, and returns
// whether the first colour surface is the back buffer.
bool Camera::SetActiveTargets()
{
    constexpr uint32_t kKeepViewport = 1;
    RenderTextureTarget target;
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    RenderSurfaceBase* firstColor = nullptr;
    if (m_CurrentTargetTexture != 0 && textures != nullptr &&
        textures->FindRenderTexture(m_CurrentTargetTexture, target))
    {
        firstColor = target.colorSurface;
        SetActiveRenderTargets(1, &target.colorSurface, target.depthSurface, &m_CurrentTargetTexture, 0, -1,
                               kKeepViewport);
    }
    else
    {
        // Keeps the recorded id in step with what is really bound.
        m_CurrentTargetTexture = m_TargetColorTextures[0];
        firstColor = m_TargetColorSurfaces[0];
        // Without render textures at most one colour surface is bound: a count of 4 becomes 1, and
        // 0 stays 0.
        const int32_t count = RenderTexturesEnabled() ? m_TargetColorCount : std::min(m_TargetColorCount, 1);
        SetActiveRenderTargets(count, m_TargetColorSurfaces.data(), m_TargetDepthSurface,
                               m_TargetColorTextures.data(), 0, -1, kKeepViewport);
    }
    return firstColor != nullptr && firstColor == BackBufferColorSurface();
}

// Position, view, projection and aspect come from the passed matrices, but near, far, pixel
// rectangle and orthographic size are read from the camera, so both must describe the same view
// when this runs.
void Camera::SetCameraShaderParams(const CameraRenderMatrices& matrices)
{
    GlobalShaderStateServices* shaders = ServiceSlot<GlobalShaderStateServices>::Get();
    if (shaders != nullptr)
        shaders->SetShaderTimeValues(-1.0f);
    GfxDevice& device = GetGfxDevice();
    BuiltinShaderValueBlock& values = device.builtinValues;
    values.vectors[kBuiltinVectorWorldSpaceCameraPos] = ToVector4(matrices.position, 0.0f);

    // The camera looks along minus z, so negating z makes depth in front positive: a point at z =
    // -5 ends at 5. The camera-to-world matrix is inverted from this flipped matrix, which keeps
    // the pair consistent.
    Matrix4x4f flipZ;
    flipZ.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    Matrix4x4f worldToCamera;
    MultiplyMatrices4x4(&flipZ, &matrices.worldToCamera, &worldToCamera);
    values.matrices[kBuiltinMatrixWorldToCamera] = worldToCamera;
    InvertMatrixAffine(worldToCamera, values.matrices[kBuiltinMatrixCameraToWorld]);

    if (shaders != nullptr)
    {
        Matrix4x4f rotation = worldToCamera;
        // Column 3 holds the translation; clearing it in this copy leaves the reflection dependent
        // on orientation alone, and the stored matrix is unaffected.
        rotation.Get(0, 3) = rotation.Get(1, 3) = rotation.Get(2, 3) = 0.0f;
        Matrix4x4f flipY;
        flipY.SetScale(Vector3f(1.0f, -1.0f, 1.0f));
        Matrix4x4f reflection;
        MultiplyMatrices4x4(&rotation, &flipY, &reflection);
        shaders->SetGlobalMatrix("_Reflection", reflection);
    }
    UpdateCameraWorldClipPlanes(device);

    const float nearPlane = GetProjectionNear();
    const float farPlane = GetProjectionFar();
    const float inverseFar = farPlane != 0.0f ? 1.0f / farPlane : 1.0f;
    values.vectors[kBuiltinVectorProjectionParams] =
        Vector4f(device.invertProjection ? -1.0f : 1.0f, nearPlane, farPlane, inverseFar);

    const Rectf pixels = GetPixelRect();
    values.vectors[kBuiltinVectorScreenParams] =
        Vector4f(pixels.width, pixels.height, 1.0f + 1.0f / pixels.width, 1.0f + 1.0f / pixels.height);

    // With near 0.5 and far 1000 the ratio is 2000 and the vector is (-1999, 2000, -1.999, 2). For
    // a depth d, 1 / (x * d + y) then gives 0.0005, which is near / far, at 0 and 1 at 1. The zero
    // tests avoid dividing by a zero plane distance.
    const float ratio = nearPlane != 0.0f ? farPlane / nearPlane : farPlane;
    const float oneMinusRatio = 1.0f - ratio;
    values.vectors[kBuiltinVectorZBufferParams] =
        farPlane != 0.0f ? Vector4f(oneMinusRatio, ratio, oneMinusRatio / farPlane, ratio / farPlane)
                         : Vector4f(oneMinusRatio, ratio, oneMinusRatio, ratio);

    const Matrix4x4f& projection = matrices.projection;
    // A last row of (0, 0, 0, 1) leaves w at 1, so there is no perspective divide. Testing the
    // matrix rather than m_Orthographic also classifies a custom projection by what it does.
    const bool orthographicProjection = projection.Get(3, 0) == 0.0f && projection.Get(3, 1) == 0.0f &&
                                        projection.Get(3, 2) == 0.0f && projection.Get(3, 3) == 1.0f;
    values.vectors[kBuiltinVectorOrthoParams] = Vector4f(
        m_OrthographicSize * matrices.aspect, m_OrthographicSize, 0.0f, orthographicProjection ? 1.0f : 0.0f);
    values.matrices[kBuiltinMatrixCameraProjection] = projection;
    // A perspective matrix has a different last row, so the affine inverse used for the view would
    // not do here.
    InvertMatrixGeneral(projection, values.matrices[kBuiltinMatrixCameraInvProjection]);
}

// Gives the full size of a texture that stands in for the camera's own target, so a 1024 by 512
// temporary yields (0, 0, 1024, 512). Otherwise the camera's pixel rectangle applies.
Rectf Camera::GetCurrentTargetRect() const
{
    RenderTextureTarget target;
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    if (m_CurrentTargetTexture == 0 || m_CurrentTargetTexture == m_TargetTexture.GetInstanceID() ||
        textures == nullptr || !textures->FindRenderTexture(m_CurrentTargetTexture, target))
        return GetPixelRect();
    return Rectf(0.0f, 0.0f, static_cast<float>(target.width), static_cast<float>(target.height));
}

// An enabled Skybox component with a material wins; a disabled or empty one falls through to the
// lighting service. The result may be null, which RenderSkybox checks.
Material* Camera::GetSkyboxMaterial() const
{
    auto* sky = GetGameObject() != nullptr
                    ? static_cast<Skybox*>(GetGameObject()->FindComponentDerived(ClassID::Skybox))
                    : nullptr;
    if (sky != nullptr && sky->GetEnabled())
        if (Material* material = sky->GetMaterial())
            return material;
    CameraFrameLightingServices* lighting = ServiceSlot<CameraFrameLightingServices>::Get();
    return lighting != nullptr ? lighting->GetSkyboxMaterial() : nullptr;
}

// The command buffers on both sides of the sky run only when a sky is drawn, so they are skipped
// for other clear flags or a missing material.
void Camera::RenderSkybox()
{
    constexpr uint32_t kClearToSky = 1;
    if (m_ClearFlags != kClearToSky)
        return;
    Material* material = GetSkyboxMaterial();
    if (material == nullptr)
        return;
    m_CommandBuffers.Execute(kCameraEventBeforeSkybox);
    ::RenderSkybox(material, *this);
    m_CommandBuffers.Execute(kCameraEventAfterSkybox);
}
