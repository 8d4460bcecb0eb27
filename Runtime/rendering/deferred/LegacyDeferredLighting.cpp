/*
 * Accumulates the frame's lights into one light buffer, which the final object pass reads later.
 * RenderLightBuffer picks the light material, saves the camera matrices and sends each light
 * record, the main light last, through RenderDeferredLightPrepass. That function creates the
 * buffer when the first light needs it, prepares cookie and shadows, may mark the light's volume
 * in the stencil buffer, and then draws the light's shape in one or two passes. Shadow maps are
 * drawn between lights on the same device, so the matrices and the stencil state are set again
 * before the light itself is drawn.
 */
#include "Runtime/foundation/math/MatrixInversion.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/gfx_device/PropertyNameIds.h"
#include "Runtime/gfx_device/RenderStateDescriptions.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/commands/CommandBufferEvents.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/deferred/DeferredDepthTextures.h"
#include "Runtime/rendering/deferred/DeferredFrame.h"
#include "Runtime/rendering/deferred/LegacyDeferredStencil.h"
#include "Runtime/rendering/deferred/LightVolumes.h"
#include "Runtime/rendering/helpers/DeviceMatrixState.h"
#include "Runtime/rendering/helpers/FrustumPlanes.h"
#include "Runtime/rendering/helpers/WireframeGuard.h"
#include "Runtime/rendering/loop/RenderLoopContext.h"
#include "Runtime/rendering/loop/RenderLoopShaders.h"
#include "Runtime/rendering/services/DeferredLightingServices.h"
#include "Runtime/rendering/services/DeferredShaderServices.h"
#include "Runtime/rendering/services/MaterialValueServices.h"
#include "Runtime/rendering/services/RenderTargetServices.h"
#include "Runtime/rendering/services/TextureSamplingServices.h"
#include "Runtime/rendering/shadows/ScreenSpaceShadows.h"
#include "Runtime/rendering/shadows/ShadowBuiltinValues.h"
#include "Runtime/rendering/shadows/ShadowMapCache.h"
#include "Runtime/rendering/shadows/ShadowMapJob.h"
#include "Runtime/rendering/shadows/ShadowMapSetup.h"

#include <cmath>

namespace
{
constexpr int32_t kBuiltinMatrixLightMatrix0 = 14;
// The shadow map render texture format, whose support makes the maps native.
constexpr int32_t kDeferredShadowMapFormat = 3;
constexpr int32_t kFakeLightBufferSize = 16;
constexpr float kCookieMipBias = -8.0f;
// A light's cookie size before it is set.
constexpr float kDefaultCookieSize = 10.0f;
constexpr int32_t kFlatTextureDimension = 2;
constexpr int32_t kCubeTextureDimension = 4;
// The stencil bits of a mode-1 (baked-only) light: always and "neither lightmapped nor probe-lit".
constexpr uint8_t kBakedOnlyReadMask = 0xC0;
// Unlike the mask above it leaves out bit 0x40, so for modes 0 and 2 this mask does not make the
// test depend on that bit. The light's excluded layer bits are added to either mask later.
constexpr uint8_t kRealtimeReadMask = 0x80;
constexpr uint32_t kVolumeReferenceHigh = 0xC0;

void SetGlobalFloat(GlobalShaderStateServices& globals, const char* name, float value)
{
    globals.SetGlobalFloatByName(PropertyNameIdOf(name), value);
}

// Binds a texture by its device handle and size, which two lookups in the sampling service supply.
// If a service is absent or a lookup fails, nothing is set and the material keeps what it had
// under that name.
void SetMaterialTexture(MaterialValueServices* values, Material& material, const char* name,
                        int32_t textureID, int32_t dimension)
{
    TextureSamplingServices* sampling = ServiceSlot<TextureSamplingServices>::Get();
    int32_t deviceTexture = 0;
    int32_t width = 0;
    int32_t height = 0;
    if (values == nullptr || sampling == nullptr || !sampling->FindTexture(textureID, deviceTexture, width) ||
        !sampling->FindTextureDeviceSize(textureID, width, height))
        return;
    values->SetMaterialDeviceTexture(material, name, deviceTexture, dimension, width, height);
}

// The light's cookie, else the render settings' default spot cookie (looked up once it is first needed).
int32_t SetLightCookie(const ActiveLight& light, Material& material, MaterialValueServices* values)
{
    // Kept across lights and frames. A lookup that yields 0 is not final: the next light without a
    // cookie asks again.
    static int32_t s_DefaultSpotCookie = 0;
    DeferredLightingServices* lighting = ServiceSlot<DeferredLightingServices>::Get();
    if (lighting == nullptr)
        return 0;
    int32_t cookie = lighting->GetLightCookie(light.lightInstanceID);
    if (cookie == 0)
    {
        if (s_DefaultSpotCookie == 0)
            s_DefaultSpotCookie = lighting->GetDefaultSpotCookie();
        cookie = s_DefaultSpotCookie;
    }
    // A point light's cookie is bound as a cube, every other type's as a flat texture. With no
    // cookie at all the material is left alone and 0 tells the caller to skip the mip bias as
    // well.
    if (cookie != 0)
        SetMaterialTexture(values, material, "_LightTexture0", cookie,
                           light.lightType == kLightPoint ? kCubeTextureDimension : kFlatTextureDimension);
    return cookie;
}

// Which lights of the light buffer a light passes over: 0 real time, 1 baked only, 2 both (an area light
// too).
int32_t LightPassMode(const ActiveLight& light)
{
    // Tested before the bake kind, so an area light gets mode 2 whatever its bake settings say.
    if (light.lightType == kLightArea)
        return 2;
    if (light.bakeKind != 0)
        return light.lightmappingMode == kLightmappingBakedOnly ? 1 : 2;
    return 0;
}

// What the lights of one frame share. It holds references to locals of RenderLightBuffer, among
// them the saved matrices, so it must not outlive the block that builds it.
struct LightPassSetup
{
    const DeferredFrame& frame;
    const RenderLoopShaders& shaders;
    Material& lightMaterial;
    // Set before a shadow map is drawn, so that the stencil test left by the previous light cannot
    // cut into the map.
    const StencilState* disabledStencil;
    const Matrix4x4f& savedView;
    const Matrix4x4f& savedProjection;
    // 0 turns shadows off, 1 reduces every shadowed light to shadow type 1, and other values leave
    // the light its own type.
    int32_t qualityShadows;
};

// Writes four offsets of half a texel, one towards each diagonal, in the map's texture
// coordinates. For a 2048 x 1024 map h is 0.5 / 2048 = 0.000244 and v is 0.5 / 1024 = 0.000488, so
// the first offset is (-0.000244, -0.000488). A size of 0 would make the offsets infinite.
void SetShadowReceiverOffsets(GfxDevice& device, int32_t width, int32_t height)
{
    const float h = 0.5f / static_cast<float>(width);
    const float v = 0.5f / static_cast<float>(height);
    Vector4f* vectors = device.builtinValues.vectors;
    vectors[kBuiltinVectorShadowOffsets0] = Vector4f(-h, -v, 0.0f, 0.0f);
    vectors[kBuiltinVectorShadowOffsets0 + 1] = Vector4f(h, -v, 0.0f, 0.0f);
    vectors[kBuiltinVectorShadowOffsets0 + 2] = Vector4f(-h, v, 0.0f, 0.0f);
    vectors[kBuiltinVectorShadowOffsets0 + 3] = Vector4f(h, v, 0.0f, 0.0f);
}

// A directional light's drawn map resolved into the screen-space mask, where the device collects shadows:
// the light's passes then sample the mask ("SHADOWS_SCREEN") and the map is given back. The mask's instance
// ID, 0 when nothing was collected.
int32_t CollectDirectionalShadows(const LightPassSetup& setup, DeferredLightRecord& record,
                                  const QualitySetting& quality, const ShadowMapTarget& map)
{
    const GfxCaps& caps = GetGfxCaps();
    // The receiver parameters are written before the device check, so they are in place even when
    // the answer is 0 and the caller goes on to sample the map directly. The record must have a
    // shadow set-up, since it is dereferenced here.
    ShadowKeywordBits keywords = SetShadowReceiverParams(
        GetGfxDevice(), GetShadowReceiverCascades(*record.shadowSetup), SetNoShadowKeywords());
    if (!caps.hasScreenSpaceShadows)
        return 0;
    const ScreenSpaceShadowInputs inputs =
        ScreenSpaceShadowInputsFor(*setup.frame.context.camera, *record.light, record.shadowSetup,
                                   map.depthTextureID, map.width, map.height);
    const int32_t mask = CollectScreenSpaceShadows(inputs, quality, caps, keywords);
    ApplyShadowKeywords(*setup.shaders.globals, keywords);
    return mask;
}

// The light's shadows for its passes: the cached map, or its set-up's map drawn now (and cached when a
// fallback object receives shadows, since the forward loop will read it again), or for a directional light
// on a device that collects shadows the screen-space mask of the map drawn now (`outMask`, given back by the
// caller after the light). Answers whether the light has shadows.
bool SetupLightShadows(DeferredFrame& frame, const LightPassSetup& setup, DeferredLightRecord& record,
                       int32_t& outMask)
{
    GfxDevice& device = GetGfxDevice();
    const ActiveLight& light = *record.light;
    const QualitySettings* settings = FindQualitySettings();
    const QualitySetting* quality = settings != nullptr ? &settings->GetCurrent() : nullptr;
    // A light needs either a set-up to draw a map from or a map that is already cached. On false
    // the caller switches the shadow keywords off, which also undoes those applied below when a
    // later step fails.
    if (setup.qualityShadows == 0 || quality == nullptr ||
        (record.shadowSetup == nullptr && record.cachedShadow == nullptr))
        return false;
    const GfxCaps& caps = GetGfxCaps();
    // With quality 1 a light of shadow type 2 is treated as type 1, while type 0 stays 0. With
    // quality 2 the type 2 light keeps its type.
    const int32_t shadowType = setup.qualityShadows == 1 && light.shadowType != 0 ? 1 : light.shadowType;
    ApplyShadowKeywords(*setup.shaders.globals,
                        SetShadowKeywords(SetNoShadowKeywords(), light.lightType, shadowType, false, true,
                                          quality->shadowProjection,
                                          caps.renderTextureFormatSupport[kDeferredShadowMapFormat],
                                          caps.hasScreenSpaceShadows));
    device.SetViewMatrix(frame.context.worldToCamera);
    device.SetStencilState(setup.disabledStencil, 0);
    ShadowMapTarget map;
    Matrix4x4f worldToShadow;
    // A cached map wins over the set-up, so no map is drawn twice. If there is none and drawing
    // fails, the map keeps its default values and the texture check below decides.
    if (record.cachedShadow != nullptr)
    {
        map = record.cachedShadow->shadowMap;
        worldToShadow = record.cachedShadow->shadowMatrices[0];
    }
    else if (RenderShadowMap(*record.shadowSetup, device, AreSoftShadowsEnabled(*quality)))
    {
        map = record.shadowSetup->target;
        worldToShadow = light.lightType == kLightDirectional
                            ? record.shadowSetup->directional.shadowMatrices[0]
                            : record.shadowSetup->spotShadowMatrix;
    }
    // A cube map is sampled through its colour texture, a flat map through its depth texture.
    const int32_t texture = map.cube ? map.colorTextureID : map.depthTextureID;
    if (texture == 0)
        return false;
    Vector4f* vectors = device.builtinValues.vectors;
    // The value is the light that remains in full shadow: a strength of 0.8 stores 0.2. The pass
    // loop later writes the whole vector again with the same x.
    vectors[kBuiltinVectorLightShadowData].x = 1.0f - light.shadowStrength;
    device.builtinValues.matrices[kBuiltinMatrixWorldToShadow] = worldToShadow;
    MaterialValueServices* values = ServiceSlot<MaterialValueServices>::Get();
    // Only a map drawn just now is collected, because collecting reads the cascades from the
    // set-up. A directional light with a cached map goes on to sample that map itself.
    if (light.lightType == kLightDirectional && record.shadowSetup != nullptr &&
        record.cachedShadow == nullptr)
        outMask = CollectDirectionalShadows(setup, record, *quality, map);
    if (outMask != 0)
    {
        SetMaterialTexture(values, setup.lightMaterial, "_ShadowMapTexture", outMask, kFlatTextureDimension);
        // Drawing and collecting the shadows used other targets, so the light buffer is bound
        // again with the camera's depth kept. This path returns before the caching step, so a map
        // resolved into a mask is not put into the cache.
        BindWithCameraDepth(frame.context, frame.lightBuffer, kDeferredBindKeepDepth);
        return true;
    }
    // The w here is the inverse range, 0.1 for a range of 10, whereas "_LightPos" carries the
    // inverse square, 0.01 for the same light.
    if (light.lightType == kLightPoint)
        vectors[kBuiltinVectorLightPositionRange] =
            Vector4f(light.position.x, light.position.y, light.position.z, 1.0f / light.range);
    SetShadowReceiverOffsets(device, map.width, map.height);
    if (values != nullptr)
        values->SetMaterialDeviceTexture(setup.lightMaterial, "_ShadowMapTexture", texture,
                                         map.cube ? kCubeTextureDimension : kFlatTextureDimension, map.width,
                                         map.height);
    // A map is worth keeping only if a fallback object will read it. A directional light's map is
    // not kept on a device without screen-space shadows.
    const bool keep = frame.fallbackReceivesShadows &&
                      !(light.lightType == kLightDirectional && !caps.hasScreenSpaceShadows);
    // Ownership moves with a successful insertion: the set-up forgets its target, so that the
    // cache alone holds the map. If the insertion fails, the set-up still holds it. A map that
    // came from the cache is not inserted again.
    if (record.shadowSetup != nullptr && record.cachedShadow == nullptr && keep &&
        ShadowMapCache::Insert(frame.context.camera->GetShadowMapCache(), light.lightInstanceID,
                               MakeCachedShadowData(*record.shadowSetup)))
        record.shadowSetup->target = ShadowMapTarget{};
    BindWithCameraDepth(frame.context, frame.lightBuffer, kDeferredBindKeepDepth);
    return true;
}

// A directional light's "_LightMatrix0": translation (0.5, 0.5, 0) x scale (1 / cookie size, 1 / cookie size,
// 0) x world-to-light.
Matrix4x4f DirectionalLightMatrix(const ActiveLight& light, float cookieSize)
{
    // Centres the cookie on the light's axis. With a cookie size of 10, a point at x = 5 in light
    // space gives 5 / 10 + 0.5 = 1, and x = -5 gives 0, so one cookie spans ten units. The zero
    // scale drops the depth along the light. The cookie size must not be 0.
    Matrix4x4f matrix;
    matrix.SetTranslation(Vector3f(0.5f, 0.5f, 0.0f));
    matrix.ApplyScale(Vector3f(1.0f / cookieSize, 1.0f / cookieSize, 0.0f));
    matrix *= light.worldToLocal;
    return matrix;
}

// Draws the light's shape once to mark stencil pixels, so that the light's own pass can be limited
// to them. Without vertex channels nothing is drawn. Afterwards the blend state goes back to the
// default description, ready for the light pass that follows.
void MarkLightVolume(DeferredFrame& frame, const LightPassSetup& setup, const ActiveLight& light,
                     const Matrix4x4f& lightFrame, uint32_t excludedBits)
{
    const VertexInputMap* channels =
        SetupLightVolumeStencil(setup.shaders, excludedBits, kVolumeReferenceHigh);
    if (channels == nullptr)
        return;
    DrawLightShape(frame.context, light, light.position, lightFrame, false, *channels);
    GfxDevice& device = GetGfxDevice();
    device.SetBlendState(device.CreateBlendState(BlendStateDesc{}));
}

// Handles one light from set-up to draw. After the cookie's mip bias has been changed there is no
// early return, which is what guarantees that the bias is put back and the shadow mask released at
// the end. A record without a light, such as an empty main light, is skipped before anything is
// touched.
void RenderDeferredLightPrepass(DeferredFrame& frame, const LightPassSetup& setup,
                                DeferredLightRecord& record)
{
    if (record.light == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    const ActiveLight& light = *record.light;
    GlobalShaderStateServices& globals = *setup.shaders.globals;
    DeferredLightingServices* lighting = ServiceSlot<DeferredLightingServices>::Get();
    DeferredShaderServices* deferredShaders = ServiceSlot<DeferredShaderServices>::Get();
    MaterialValueServices* values = ServiceSlot<MaterialValueServices>::Get();
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    const int32_t mode = LightPassMode(light);

    // The buffer is created by the first light that gets here, so a frame without lights creates
    // none and RenderLightBuffer substitutes a small one. With a shading material the frame's
    // existing buffer is used instead.
    if (frame.lightBuffer == 0 && frame.shadingMaterial == nullptr && textures != nullptr)
    {
        frame.lightBuffer = GetDeferredTexture(
            frame.context, kBuiltinSlotLightBuffer, "Light Buffer", kDeferredNoDepthBuffer,
            frame.hdr ? kDeferredDefaultHDRFormat : kDeferredDefaultFormat, kDeferredReadWriteDefault);
        if (frame.lightBuffer == 0)
            return;
        BindWithCameraDepth(frame.context, frame.lightBuffer, kDeferredBindKeepDepth);
        // The clear value stands for no light. The high-dynamic-range buffer is summed, so it
        // starts at 0. The low one holds 2 ^ -light and is multiplied, so it starts at 2 ^ 0 = 1:
        // lights of 1 and 2 give 0.5 * 0.25 = 0.125, which is 2 ^ -3.
        const float clear = frame.hdr ? 0.0f : 1.0f;
        device.Clear(kClearColor, ClearColor{clear, clear, clear, clear}, 1.0f, 0);
    }

    if (lighting != nullptr)
        lighting->SetLightTypeKeyword(light.lightInstanceID);
    Matrix4x4f& lightMatrix = device.builtinValues.matrices[kBuiltinMatrixLightMatrix0];
    if (light.lightType == kLightPoint)
        lightMatrix = light.worldToLocal;
    else if (light.lightType == kLightSpot)
        lightMatrix = SpotLightMatrix(light);
    else if (light.lightType == kLightDirectional)
        lightMatrix = DirectionalLightMatrix(light, lighting != nullptr
                                                        ? lighting->GetLightCookieSize(light.lightInstanceID)
                                                        : kDefaultCookieSize);

    // The texture's own bias is read before it is overridden, because the bias belongs to the
    // texture and other users of the same cookie would otherwise inherit the strongly negative
    // one, which favours the most detailed mip levels.
    const int32_t cookie = SetLightCookie(light, setup.lightMaterial, values);
    const float cookieBias =
        cookie != 0 && deferredShaders != nullptr ? deferredShaders->GetTextureMipMapBias(cookie) : 0.0f;
    if (cookie != 0 && deferredShaders != nullptr)
        deferredShaders->SetTextureMipMapBias(cookie, kCookieMipBias);

    const bool volume = light.lightType == kLightPoint || light.lightType == kLightSpot;
    // A volume that crosses both clip planes has neither its near nor its far side fully on
    // screen, so it is drawn as a quad, as a directional light is, which has no volume.
    const bool asQuad = light.lightType == kLightDirectional || (light.crossesNear && light.crossesFar);
    SetGlobalFloat(globals, "_LightAsQuad", asQuad ? 1.0f : 0.0f);
    Matrix4x4f lightFrame;
    InvertMatrixAffine(light.worldToLocal, lightFrame);
    // The third column of the light-to-world matrix is the light's z axis in world space, which is
    // the direction it shines.
    const Vector3f forward(lightFrame.Get(0, 2), lightFrame.Get(1, 2), lightFrame.Get(2, 2));
    globals.SetGlobalVector("_LightPos", Vector4f(light.position.x, light.position.y, light.position.z,
                                                  1.0f / (light.range * light.range)));
    globals.SetGlobalVector("_LightDir", Vector4f(forward.x, forward.y, forward.z, 0.0f));
    globals.SetGlobalVector("_LightColor", Vector4f(light.finalColor.r, light.finalColor.g,
                                                    light.finalColor.b, light.finalColor.a));
    if (lighting != nullptr)
        if (const int32_t attenuation = lighting->GetAttenuationTexture())
            SetMaterialTexture(values, setup.lightMaterial, "_LightTextureB0", attenuation,
                               kFlatTextureDimension);

    int32_t shadowMask = 0;
    // Shadows come before the matrices below, since drawing a map changes the device's view and
    // projection. When the light has no shadows, the keywords must be cleared here, or those of
    // the previous light would still be active.
    if (!SetupLightShadows(frame, setup, record, shadowMask))
        ApplyShadowKeywords(globals, SetNoShadowKeywords());
    // Brings back the camera's matrices saved by RenderLightBuffer. The clip planes are updated
    // after both are set, so that they match the restored camera.
    device.SetProjectionMatrix(setup.savedProjection);
    device.SetViewMatrix(setup.savedView);
    UpdateCameraWorldClipPlanes(device);
    device.SetInvertFrontFace(false);

    const uint32_t excludedBits = GetLightExcludedStencilBits(light, frame.layers);
    // Marking needs a shape that lies wholly between the clip planes, and it is limited to mode 0.
    // That mode has a single pass, which matters because the pass erases the marks as it draws.
    const bool marked = mode == 0 && volume && !light.crossesNear && !light.crossesFar;
    if (marked)
        MarkLightVolume(frame, setup, light, lightFrame, excludedBits);

    const uint32_t bases[2] = {mode == 0 ? 0u : 64u, 0u};
    const int32_t passCount = mode == 2 ? 2 : 1;
    const Vector4f& fade = frame.lightmapFade;
    for (int32_t pass = 0; pass < passCount; ++pass)
    {
        const bool second = pass == 1;
        Vector4f* vectors = device.builtinValues.vectors;
        // The two vectors split the fade's z and w between them. The first pass puts them into the
        // shadow data and zeros here, and the second pass does the reverse. A light with one pass
        // gets the first arrangement.
        vectors[kBuiltinVectorLightmapFade] =
            Vector4f(fade.x, fade.y, second ? fade.z : 0.0f, second ? fade.w : 0.0f);
        vectors[kBuiltinVectorLightShadowData] =
            Vector4f(1.0f - light.shadowStrength, fade.y, second ? 0.0f : fade.z, second ? 0.0f : fade.w);
        // The built-in light material has one pass per buffer encoding, 0 for low range and 1 for
        // high. A shading material has its pass 0 used for both, and the blend factors make the
        // difference.
        int32_t lightPass = frame.hdr ? 1 : 0;
        if (frame.shadingMaterial != nullptr)
        {
            // Added to the high-dynamic-range buffer; multiplied into the low one, which holds 2 ^ -light.
            lightPass = 0;
            SetGlobalFloat(globals, "_SrcBlend", frame.hdr ? kBlendOne : kBlendDestinationColor);
            SetGlobalFloat(globals, "_DstBlend", frame.hdr ? kBlendOne : kBlendZero);
        }
        // The blend globals are set before this call and the stencil, raster and depth states
        // after it, so that the latter are the ones in force for the draw. A pass without channels
        // is skipped, and the other pass may still run.
        const VertexInputMap* channels = setup.shaders.passes->SetPass(setup.lightMaterial, lightPass);
        if (channels == nullptr)
            continue;
        uint8_t readMask =
            static_cast<uint8_t>((mode == 1 ? kBakedOnlyReadMask : kRealtimeReadMask) | excludedBits);
        uint32_t reference = bases[pass] + kDeferredStencilAlways;
        const StencilState* stencil;
        if (marked)
        {
            // The volume bit joins both mask and reference, so only pixels marked by
            // MarkLightVolume pass. All three outcomes write zero, and the write mask confines
            // that to the volume bit, so the marks vanish while the layer bits survive and the
            // next light starts clean.
            readMask |= kDeferredStencilVolume;
            reference |= kDeferredStencilVolume;
            stencil =
                CreateDeferredStencilState(device, readMask, kDeferredStencilVolume, kStencilCompareEqual,
                                           kStencilZero, kStencilZero, kStencilZero);
        }
        else
            stencil = CreateDeferredStencilState(device, readMask, 0xFF, kStencilCompareEqual, kStencilKeep,
                                                 kStencilKeep, kStencilKeep);
        device.SetStencilState(stencil, static_cast<int32_t>(reference));
        // With the camera's near plane inside the volume its front faces are clipped away. The
        // back faces are drawn instead, with a greater depth test, which lights surfaces lying in
        // front of the far side. Otherwise the front faces are drawn and light surfaces lying
        // behind them.
        const bool inside = volume && light.crossesNear && !light.crossesFar;
        RasterStateDesc raster;
        raster.cullMode = inside ? kCullFront : kCullBack;
        device.SetRasterState(device.CreateRasterState(raster));
        device.SetDepthState(
            device.CreateDepthState(DepthStateDesc{0, inside ? kDepthGreater : kDepthLessEqual}));
        DrawLightShape(frame.context, light, light.position, lightFrame, asQuad, *channels);
    }
    if (cookie != 0 && deferredShaders != nullptr)
        deferredShaders->SetTextureMipMapBias(cookie, cookieBias);
    // The mask is given back only now because every pass above samples it.
    if (shadowMask != 0 && textures != nullptr)
        textures->ReleaseTemporaryRenderTexture(shadowMask);
}

// Stands in for the light buffer when no light created one. It is cleared to the same no-light
// value as the real buffer, so later readers need no special case, and a tiny size is enough for a
// uniform colour. If no texture can be had, the frame's light buffer stays 0.
void MakeFakeLightBuffer(DeferredFrame& frame)
{
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    if (textures == nullptr)
        return;
    const int32_t fake = textures->GetTemporaryRenderTexture(kFakeLightBufferSize, kFakeLightBufferSize,
                                                             kDeferredNoDepthBuffer, kDeferredDefaultFormat,
                                                             0, kDeferredReadWriteDefault, 1);
    if (fake == 0)
        return;
    textures->SetTextureName(fake, "Fake Light Buffer");
    textures->SetActiveRenderTexture(fake, 0, -1, 0);
    const float clear = frame.hdr ? 0.0f : 1.0f;
    GetGfxDevice().Clear(kClearColor, ClearColor{clear, clear, clear, clear}, 1.0f, 0);
    frame.context.SetBuiltinTexture(kBuiltinSlotLightBuffer, fake);
    frame.lightBuffer = fake;
}
} // namespace

Matrix4x4f SpotLightMatrix(const ActiveLight& light)
{
    // The projection takes the cotangent of half the spot angle: 90 degrees gives 1 / tan(45) = 1,
    // and 60 degrees gives 1 / tan(30) = 1.732, so a narrower cone magnifies more.
    constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
    Matrix4x4f matrix;
    matrix.SetTranslation(Vector3f(0.5f, 0.5f, 0.0f));
    Matrix4x4f projection;
    projection.SetPerspectiveCotan(1.0f / std::tan(light.spotAngle * 0.5f * kDegreesToRadians), 0.0f,
                                   light.range);
    // The translation stands to the left of the projection, so it is multiplied by w and becomes
    // an offset of one half after the divide. Together with the scale by one half this puts the
    // cone's axis at the centre of the cookie. The order of these products must stay as it is.
    matrix *= projection;
    matrix.ApplyScale(Vector3f(-0.5f, -0.5f, 1.0f));
    matrix *= light.worldToLocal;
    return matrix;
}

void RenderLightBuffer(DeferredFrame& frame)
{
    const RenderLoopShaders shaders;
    const QualitySettings* settings = FindQualitySettings();
    // Without quality settings the level is 0, so no light casts a shadow.
    const int32_t qualityShadows = settings != nullptr ? settings->GetCurrent().shadows : 0;
    DeferredShaderServices* deferredShaders = ServiceSlot<DeferredShaderServices>::Get();
    Material* lightMaterial = frame.shadingMaterial;
    if (lightMaterial == nullptr && deferredShaders != nullptr)
        lightMaterial = deferredShaders->GetLegacyDeferredLightMaterial();
    // Without a material nothing below runs: no light, no substitute buffer and neither of the two
    // lighting command buffer events.
    if (lightMaterial == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    LoadLightVolumeMeshes();
    if (GetGfxCaps().hasDepthTextures && frame.depthTexture != 0)
        shaders.globals->SetGlobalTexture("_CameraDepthTexture", frame.depthTexture);
    shaders.globals->SetGlobalTexture("_CameraNormalsTexture", frame.normalsSpecular);
    {
        // The block bounds the lifetime of the guards, so wireframe and matrix state are handed
        // back before the substitute buffer is made and the after-lighting commands run.
        WireframeGuard wireframe(device);
        device.SetWireframe(false);
        device.SetInvertFrontFace(false);
        const StencilState* disabledStencil = device.CreateStencilState(StencilStateDesc{});
        DeviceMatrixState savedMatrices(device);
        // Copies, not references to device state, because each light may overwrite the device's
        // matrices while drawing its shadow map and then needs these again.
        const Matrix4x4f savedView = device.GetViewMatrix();
        const Matrix4x4f savedProjection = device.GetProjectionMatrix();
        Matrix4x4f identity;
        device.SetWorldMatrix(identity.SetIdentity());
        ExecuteCameraCommandBuffers(frame.context.camera, kCameraEventBeforeLighting);
        // An existing buffer is bound once here. Without a shading material the first light
        // creates the buffer and binds it itself.
        if (frame.shadingMaterial != nullptr)
            BindWithCameraDepth(frame.context, frame.lightBuffer, kDeferredBindKeepDepth);
        const LightPassSetup setup{frame,     shaders,         *lightMaterial, disabledStencil,
                                   savedView, savedProjection, qualityShadows};
        for (DeferredLightRecord& record : frame.lights.lights)
            RenderDeferredLightPrepass(frame, setup, record);
        RenderDeferredLightPrepass(frame, setup, frame.lights.mainLight);
        // Leaves no trace of the last light: its shadow keywords, its per-pass fade values and its
        // stencil test would otherwise carry over into the final object pass.
        ApplyShadowKeywords(*shaders.globals, SetNoShadowKeywords());
        device.builtinValues.vectors[kBuiltinVectorLightmapFade] =
            Vector4f(frame.lightmapFade.x, frame.lightmapFade.y, 1.0f, 1.0f);
        device.SetStencilState(disabledStencil, 0);
    }
    if (frame.lightBuffer == 0 && frame.shadingMaterial == nullptr)
        MakeFakeLightBuffer(frame);
    ExecuteCameraCommandBuffers(frame.context.camera, kCameraEventAfterLighting);
}
