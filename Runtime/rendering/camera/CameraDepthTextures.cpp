// The camera's depth textures: which of the depth and depth-normals textures a frame needs, their drawing
// before the scene, and their return to the temporary pool after it.
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/commands/CommandBufferEvents.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/loop/DepthPass.h"
#include "Runtime/rendering/loop/LoopLights.h"
#include "Runtime/rendering/loop/ReplacementShader.h"
#include "Runtime/rendering/services/BlitServices.h"
#include "Runtime/rendering/services/GlobalShaderStateServices.h"
#include "Runtime/rendering/services/RenderTargetServices.h"
#include "Runtime/rendering/services/ShaderPassServices.h"
#include "Runtime/rendering/services/TextureSamplingServices.h"
#include "Runtime/rendering/shadows/ShadowMapSetup.h"

namespace
{
constexpr int32_t kDepthTextureBit = 1;
constexpr int32_t kDepthNormalsTextureBit = 2;
constexpr int32_t kDepthRenderTextureFormat = 1;
constexpr int32_t kColorRenderTextureFormat = 0;
// Depth buffer formats of a temporary: 1 16-bit, 2 24-bit.
constexpr int32_t kDepthBuffer16 = 1;
constexpr int32_t kDepthBuffer24 = 2;
constexpr int32_t kLinearReadWrite = 1;
constexpr uint32_t kClearEverything = 7;
constexpr int32_t kPointFilter = 0;
constexpr const char* kDepthNormalsShaderName = "Hidden/Camera-DepthNormalTexture";

bool TakesDepthFromDeferredBuffers(int32_t path)
{
    return path == 2 || path == 3;
}

bool IsOpenGLESRenderer(int32_t kind)
{
    return kind == kRendererOpenGLES2 || kind == kRendererOpenGLES3 || kind == kRendererOpenGLESAny;
}

// A main directional light that casts shadows leads the results' active lights.
bool HasShadowedMainDirectionalLight(const CullResults& results)
{
    const ActiveLights& active = results.activeLights;
    // The main light is read from index 0, so the flag counts only together with a non-empty list.
    if (!active.hasMainLight || active.lights.empty())
        return false;
    const ActiveLight& main = active.lights[0];
    return main.lightType == kLightDirectional && main.shadowType != 0;
}

// The screen-space shadows of a shadowed main directional light need the depth texture, unless a replacement
// shader that lights nothing draws the frame.
bool WantsScreenSpaceShadows(const CullResults& results, ShaderPassServices* passes)
{
    Shader* replacement = results.replacement.shader;
    // Without the pass service a replacement shader is taken to light nothing, so it asks for no
    // shadows.
    if (replacement != nullptr && (passes == nullptr || !HasLightingPasses(*passes, *replacement)))
        return false;
    return HasShadowedMainDirectionalLight(results);
}

void SetSoftParticles(GlobalShaderStateServices* globals, bool enabled)
{
    // A negative keyword index is skipped here and does not reach the global state.
    if (globals != nullptr && Camera::GetSoftParticlesKeyword() >= 0)
        globals->SetGlobalKeyword(Camera::GetSoftParticlesKeyword(), enabled);
}
} // namespace

// Returns null when the shader service is absent, the shader is not found or it is not supported.
// RenderDepthNormalsTexture then stops before it takes a texture.
Shader* GetDepthNormalsShader()
{
    ShaderPassServices* shaders = ServiceSlot<ShaderPassServices>::Get();
    Shader* shader = shaders != nullptr ? shaders->FindShader(kDepthNormalsShaderName) : nullptr;
    return shader != nullptr && shaders->IsShaderSupported(*shader) ? shader : nullptr;
}

// Starts from the camera's own mode bits, adds or removes bits for the rendering path and for
// shadows, then draws what is left. Render calls it before its own SetupRender, because each pass
// here binds its own target and matrices.
void Camera::UpdateDepthTextures(CullResults& results)
{
    GlobalShaderStateServices* globals = ServiceSlot<GlobalShaderStateServices>::Get();
    // The keyword is global and may still be on from another camera. Switching it off first means
    // that the early returns below leave soft particles off, unless the deferred path has turned
    // them on.
    SetSoftParticles(globals, false);
    const QualitySettings* qualitySettings = FindQualitySettings();
    const QualitySetting* quality = qualitySettings != nullptr ? &qualitySettings->GetCurrent() : nullptr;
    const bool noSoftParticles = m_Orthographic || quality == nullptr || !quality->softParticles;
    const int32_t path = GetRenderingPath();
    const bool deferred = TakesDepthFromDeferredBuffers(path);
    // On the deferred paths the keyword does not depend on a texture drawn here, since the depth
    // bit may be removed below.
    if (deferred && !noSoftParticles)
        SetSoftParticles(globals, true);

    const GfxCaps& caps = GetGfxCaps();
    int32_t wanted = m_DepthTextureMode;
    if (deferred && !caps.hasDepthTextures)
        wanted |= kDepthTextureBit;
    // On the other paths screen-space shadows add the depth bit even when the camera's mode did
    // not ask for it. The test of quality must stay ahead of CanUseShadows, which is given the
    // dereferenced pointer.
    if (!deferred && caps.hasScreenSpaceShadows &&
        WantsScreenSpaceShadows(results, ServiceSlot<ShaderPassServices>::Get()) && quality != nullptr &&
        CanUseShadows(caps, *quality, true) && HasNonObliqueProjection())
        wanted |= kDepthTextureBit;
    // Deferred paths draw no depth-normals texture here, and a depth texture only when the device
    // lacks depth textures. Mode 2 with support becomes 0 and the function returns; without
    // support it becomes 3 above and 1 here, so the depth texture is drawn.
    if (deferred)
    {
        if (caps.hasDepthTextures)
            wanted &= ~kDepthTextureBit;
        wanted &= ~kDepthNormalsTextureBit;
    }

    // The depth format is required for both textures: without it a camera that wants only
    // depth-normals gets nothing either.
    if (wanted == 0 || !caps.renderTextureFormatSupport[kDepthRenderTextureFormat] || !IsValidToRender())
        return;
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    if (textures == nullptr || !textures->AreRenderTexturesEnabled())
        return;
    // On the non-deferred paths soft particles come on only when the depth bit is set and render
    // textures are available, since the particles compare themselves with that depth.
    if ((wanted & kDepthTextureBit) != 0 && !noSoftParticles)
        SetSoftParticles(globals, true);
    if ((wanted & kDepthTextureBit) != 0)
        RenderDepthTexture(results);
    if ((wanted & kDepthNormalsTextureBit) != 0)
        RenderDepthNormalsTexture(results);
    // The passes above leave their own texture active, so on the OpenGL ES renderers the camera's
    // target is bound again straight away.
    if (IsGfxDeviceCreated() && IsOpenGLESRenderer(GetGfxDevice().rendererKind))
        textures->SetActiveRenderTexture(m_CurrentTargetTexture, 0, -1, 0);
}

// Draws the visible nodes' depth into a temporary texture and publishes it to shaders, between the
// two command buffer events. The texture stays held in m_DepthTexture until ReleaseDepthTextures
// returns it, so the scene can sample it.
void Camera::RenderDepthTexture(CullResults& results)
{
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    if (textures == nullptr || !IsGfxDeviceCreated())
        return;
    // A texture still held goes back to the pool first; overwriting its ID would lose the only
    // handle this camera has to it.
    if (m_DepthTexture != 0)
        textures->ReleaseTemporaryRenderTexture(m_DepthTexture);
    m_DepthTexture = textures->GetTemporaryRenderTexture(-1, -1, kDepthBuffer24, kDepthRenderTextureFormat, 0,
                                                         kLinearReadWrite, 1);
    if (m_DepthTexture == 0)
        return;
    textures->SetTextureName(m_DepthTexture, "Camera DepthTexture");
    // Point filtering returns stored depths; blending across an edge would give a depth that
    // belongs to no surface.
    if (TextureSamplingServices* sampling = ServiceSlot<TextureSamplingServices>::Get())
        sampling->SetFilterMode(m_DepthTexture, kPointFilter);
    textures->SetActiveRenderTexture(m_DepthTexture, 0, -1, 0);
    GfxDevice& device = GetGfxDevice();
    // Depth 1 is the far end, so pixels that no object covers read as farthest away.
    device.Clear(kClearEverything, ClearColor{1.0f, 1.0f, 1.0f, 1.0f}, 1.0f, 0);
    SetupRender(GetRenderMatrices(), 0);

    m_CommandBuffers.Execute(kCameraEventBeforeDepthTexture);
    RenderDepthPass(results.visibleNodes, results.replacement, false, GetWorldToCameraMatrix());
    // Resets the winding, so that an inversion left by the pass does not reach later draws.
    device.SetInvertFrontFace(false);
    // Published before the after-event buffers run, so they can already sample the texture by
    // name.
    if (GlobalShaderStateServices* globals = ServiceSlot<GlobalShaderStateServices>::Get())
        globals->SetGlobalTexture("_CameraDepthTexture", m_DepthTexture);
    m_CommandBuffers.Execute(kCameraEventAfterDepthTexture);
}

// Follows the same steps as RenderDepthTexture, but draws with a replacement shader into a colour
// format. Everything it depends on is checked before the old texture is released, so a failed
// check leaves m_DepthNormalsTexture as it was.
void Camera::RenderDepthNormalsTexture(CullResults& results)
{
    Shader* shader = GetDepthNormalsShader();
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    BlitServices* blits = ServiceSlot<BlitServices>::Get();
    GlobalShaderStateServices* globals = ServiceSlot<GlobalShaderStateServices>::Get();
    if (shader == nullptr || textures == nullptr || blits == nullptr || globals == nullptr ||
        !IsGfxDeviceCreated())
        return;
    if (m_DepthNormalsTexture != 0)
        textures->ReleaseTemporaryRenderTexture(m_DepthNormalsTexture);
    // The 16-bit depth buffer serves the pass's own depth test; shaders later read the colour
    // part.
    m_DepthNormalsTexture = textures->GetTemporaryRenderTexture(
        -1, -1, kDepthBuffer16, kColorRenderTextureFormat, 0, kLinearReadWrite, 1);
    if (m_DepthNormalsTexture == 0)
        return;
    textures->SetTextureName(m_DepthNormalsTexture, "Camera DepthNormalsTexture");
    if (TextureSamplingServices* sampling = ServiceSlot<TextureSamplingServices>::Get())
        sampling->SetFilterMode(m_DepthNormalsTexture, kPointFilter);
    textures->SetActiveRenderTexture(m_DepthNormalsTexture, 0, -1, 0);
    blits->ClearCurrentTarget(kClearEverything, ColorRGBA(0.5f, 0.5f, 1.0f, 1.0f), 1.0f, 0);
    SetupRender(GetRenderMatrices(), 0);

    m_CommandBuffers.Execute(kCameraEventBeforeDepthNormalsTexture);
    // The RenderType tag matches each object's own shader to a subshader of the replacement.
    RenderWithReplacement(results.visibleNodes, *shader, "RenderType", GetWorldToCameraMatrix());
    GetGfxDevice().SetInvertFrontFace(false);
    globals->SetGlobalTexture("_CameraDepthNormalsTexture", m_DepthNormalsTexture);
    m_CommandBuffers.Execute(kCameraEventAfterDepthNormalsTexture);
}

void Camera::ReleaseDepthTextures()
{
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    // Iterating over addresses lets the loop zero the members themselves. An ID is zeroed even
    // when the service is gone, so a second call finds nothing to release.
    for (int32_t* texture : {&m_DepthTexture, &m_DepthNormalsTexture})
    {
        if (*texture != 0 && textures != nullptr)
            textures->ReleaseTemporaryRenderTexture(*texture);
        *texture = 0;
    }
}
