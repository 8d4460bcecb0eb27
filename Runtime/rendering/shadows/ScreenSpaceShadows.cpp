/*
 * Prepares what receivers of a directional light's shadows read: cascade constants in the device's
 * built-in values, global shadow keywords, and a screen-sized mask resolved from the shadow map.
 * The cascades are taken out of the map's header by value, so they outlive the header, which the
 * collection may release. The collection does not write the cascade constants itself; its quad
 * draws with whatever the device holds at that moment. Keyword bits pass from call to call as a
 * value and reach shaders only once they are applied to the global state. The returned mask is a
 * temporary render texture that is not released here, so that is left to the caller.
 */
#include "Runtime/rendering/shadows/ScreenSpaceShadows.h"

#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/commands/CommandBufferEvents.h"
#include "Runtime/rendering/commands/RenderingCommandBuffer.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/helpers/OrthoMatrices.h"
#include "Runtime/rendering/services/CameraFrameLightingServices.h"
#include "Runtime/rendering/services/GlobalShaderStateServices.h"
#include "Runtime/rendering/services/MaterialValueServices.h"
#include "Runtime/rendering/services/RenderTargetServices.h"
#include "Runtime/rendering/services/ShaderPassServices.h"
#include "Runtime/rendering/shadows/ShadowBuiltinValues.h"
#include "Runtime/rendering/shadows/ShadowMapJob.h"

#include <cmath>

namespace
{
// Keeps the cascade ratios finite when a matrix's first column is zero: with both columns zero the
// ratio is 1e-6 / 1e-6 = 1.
constexpr float kCascadeScaleEpsilon = 1e-6f;
constexpr int32_t kCollectedMaskFormat = 0;
constexpr int32_t kCollectedMaskReadWrite = 1;
// An index into the caps' render texture format table, used only when choosing keywords.
constexpr int32_t kShadowMapFormatForKeywords = 3;
constexpr int32_t kSoftShadowType = 2;
constexpr int32_t kSoftShadowShaderLevel = 30;
constexpr float kCollectQuadDepth = 0.1f;
constexpr uint32_t kClearColorOnly = 1;

// The length of the first three components of the matrix's first column: its world scale along x.
float ColumnZeroLength(const Matrix4x4f& matrix)
{
    return std::sqrt(matrix.Get(0, 0) * matrix.Get(0, 0) + matrix.Get(1, 0) * matrix.Get(1, 0) +
                     matrix.Get(2, 0) * matrix.Get(2, 0));
}

CommandBufferEventLists* LightCommandBuffers(const ActiveLight& light)
{
    // The result is null without the lighting service, so callers must test it before executing an
    // event.
    CameraFrameLightingServices* lighting = ServiceSlot<CameraFrameLightingServices>::Get();
    return lighting != nullptr ? lighting->FindLightCommandBuffers(light.lightInstanceID) : nullptr;
}

// Fixes the light type to directional and takes the projection and device support from the
// settings. The collection calls it twice, with the screen-space and soft arguments both false for
// its own pass and both true for what is drawn afterwards.
ShadowKeywordBits DirectionalKeywords(ShadowKeywordBits keywords, int32_t shadowType, bool screenSpace,
                                      bool softAllowed, const QualitySetting& quality, const GfxCaps& caps)
{
    return SetShadowKeywords(
        keywords, kLightDirectional, shadowType, screenSpace, softAllowed, quality.shadowProjection,
        caps.renderTextureFormatSupport[kShadowMapFormatForKeywords], caps.hasScreenSpaceShadows);
}

// The collection shader's sub-shader: the "PCF_5x5" filter for soft shadows where it is allowed and is not
// the first sub-shader anyway.
int32_t ChooseCollectSubShader(ShaderPassServices& shaders, Shader& shader, int32_t shadowType,
                               const QualitySetting& quality, const GfxCaps& caps)
{
    if (shadowType != kSoftShadowType || !AreSoftShadowsEnabled(quality) ||
        caps.shaderLevel < kSoftShadowShaderLevel)
        return 0;
    // Tag names and tag values are both interned, so the search compares IDs rather than strings.
    const int32_t filtered = shaders.FindSubShaderByTag(shader, shaders.GetShaderTagID("ShadowmapFilter"),
                                                        shaders.GetShaderTagID("PCF_5x5"));
    // A missing tag (-1) and a match at 0 both end at sub-shader 0; a match at 2 stays 2.
    return filtered > 0 ? filtered : 0;
}

// One quad over the mask: texture coordinate (u, v, 0), the camera-space ray to the far plane as normal.
void DrawCollectQuad(GfxDevice& device, Camera& camera, const VertexInputMap* channels)
{
    const Matrix4x4f& worldToCamera = camera.GetWorldToCameraMatrix();
    const float farPlane = camera.GetFar();
    device.ImmediateBegin(kPrimitiveQuads, channels);
    constexpr float kCorners[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (const auto& corner : kCorners)
    {
        const float u = corner[0];
        const float v = corner[1];
        device.ImmediateTexCoord(0, u, v, 0.0f);
        // The third component is the distance from the camera, so each corner lands on the far
        // plane.
        const Vector3f world = camera.ViewportToWorldPoint(Vector3f(u, v, farPlane));
        const Vector3f ray = worldToCamera.MultiplyPoint3(world);
        // Camera space looks down negative z, so the sign is turned: with a far plane of 1000 the
        // corner's z of -1000 is passed as 1000.
        device.ImmediateNormal(ray.x, ray.y, -ray.z);
        // The corners span 0 to 1, which the orthographic projection maps to the whole mask, and
        // the depth lies inside its -1 to 100 range.
        device.ImmediateVertex(u, v, kCollectQuadDepth);
    }
    device.ImmediateEnd();
}
} // namespace

ShadowReceiverCascades GetShadowReceiverCascades(const ShadowMapJobHeader& header)
{
    ShadowReceiverCascades cascades;
    cascades.cascadeCount = header.plan.splits.count;
    // All four entries are copied whatever the cascade count is; those past the count are simply
    // what the header holds.
    for (int32_t cascade = 0; cascade < 4; ++cascade)
    {
        cascades.shadowMatrices[cascade] = header.directional.shadowMatrices[cascade];
        cascades.splitSpheres[cascade] = header.directional.splitSpheres[cascade];
    }
    for (int32_t split = 0; split < 5; ++split)
        cascades.splitDistances[split] = header.plan.splits.distances[split];
    return cascades;
}

ShadowKeywordBits SetShadowReceiverParams(GfxDevice& device, const ShadowReceiverCascades& cascades,
                                          ShadowKeywordBits keywords)
{
    BuiltinShaderValueBlock& values = device.builtinValues;
    const Matrix4x4f* matrices = cascades.shadowMatrices;
    const float* d = cascades.splitDistances;
    const Vector4f* spheres = cascades.splitSpheres;
    for (int32_t cascade = 0; cascade < 4; ++cascade)
        values.matrices[kBuiltinMatrixWorldToShadow + cascade] = matrices[cascade];
    // Each cascade reads its range from the same component of both vectors: distances 0, 10, 30,
    // 60, 100 give near (0, 10, 30, 60) and far (10, 30, 60, 100), so cascade 1 spans 10 to 30.
    values.vectors[kBuiltinVectorLightSplitsNear] = Vector4f(d[0], d[1], d[2], d[3]);
    values.vectors[kBuiltinVectorLightSplitsFar] = Vector4f(d[1], d[2], d[3], d[4]);
    for (int32_t sphere = 0; sphere < 4; ++sphere)
        values.vectors[kBuiltinVectorShadowSplitSpheres0 + sphere] = spheres[sphere];
    // The spheres' w already holds the squared radius, so it is gathered without squaring.
    values.vectors[kBuiltinVectorShadowSplitSqRadii] =
        Vector4f(spheres[0].w, spheres[1].w, spheres[2].w, spheres[3].w);
    // A cascade that covers twice the width has half the matrix scale: column lengths 0.1 and 0.05
    // give cascade 1 a scale of about 2. Cascade 0 is the reference and stays 1.
    const float first = ColumnZeroLength(matrices[0]) + kCascadeScaleEpsilon;
    float scales[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (int32_t cascade = 1; cascade < 4; ++cascade)
        scales[cascade] = first / (ColumnZeroLength(matrices[cascade]) + kCascadeScaleEpsilon);
    values.vectors[kBuiltinVectorShadowCascadeScales] = Vector4f(scales[0], scales[1], scales[2], scales[3]);
    const ShadowKeywordBits singleCascade = 1u << kShadowsSingleCascade;
    // A count of 0 is treated like 1; the other bits pass through unchanged.
    return cascades.cascadeCount < 2 ? keywords | singleCascade : keywords & ~singleCascade;
}

void ApplyShadowKeywords(GlobalShaderStateServices& shaders, ShadowKeywordBits keywords)
{
    // Clear bits are switched off explicitly, so keywords left by an earlier light do not linger:
    // bits 101 enable the first and third keyword and disable the second.
    for (int32_t keyword = 0; keyword < kShadowKeywordCount; ++keyword)
        shaders.SetGlobalKeyword(kFirstShadowKeyword + keyword, (keywords & (1u << keyword)) != 0);
}

ScreenSpaceShadowInputs ScreenSpaceShadowInputsFor(Camera& camera, const ActiveLight& light,
                                                   ShadowMapJobHeader*& shadowMap, int32_t textureID,
                                                   int32_t width, int32_t height)
{
    ScreenSpaceShadowInputs inputs;
    inputs.camera = &camera;
    inputs.light = &light;
    // Keeps the address of the caller's pointer so that the collection can null it. The inputs own
    // nothing, so that pointer, the camera and the light must outlive them.
    inputs.shadowMap = &shadowMap;
    inputs.shadowMapTextureID = textureID;
    inputs.shadowMapWidth = width;
    inputs.shadowMapHeight = height;
    inputs.shadowType = light.shadowType;
    inputs.stereo = camera.IsStereoEnabled();
    return inputs;
}

int32_t CollectScreenSpaceShadows(const ScreenSpaceShadowInputs& inputs, const QualitySetting& quality,
                                  const GfxCaps& caps, ShadowKeywordBits& keywords)
{
    ShaderPassServices* shaders = ServiceSlot<ShaderPassServices>::Get();
    GlobalShaderStateServices* globals = ServiceSlot<GlobalShaderStateServices>::Get();
    MaterialValueServices* materials = ServiceSlot<MaterialValueServices>::Get();
    // Leaving here changes neither the keywords nor the device.
    if (shaders == nullptr || globals == nullptr || materials == nullptr)
        return 0;
    GfxDevice& device = GetGfxDevice();
    Camera& camera = *inputs.camera;
    const ActiveLight& light = *inputs.light;
    Material* material = shaders->GetHiddenShaderMaterial(kCollectShadowsShaderName);
    // The pass is set up with the global shader state, so its keywords must be applied before
    // that. They also stay in force, and in the caller's variable, when no mask can be had below.
    keywords = DirectionalKeywords(keywords, inputs.shadowType, false, false, quality, caps);
    ApplyShadowKeywords(*globals, keywords);

    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    // Sizes of -1 ask for the current camera's size, so the camera being rendered must be current
    // by now.
    const int32_t mask = textures != nullptr
                             ? textures->GetTemporaryRenderTexture(-1, -1, 0, kCollectedMaskFormat, 0,
                                                                   kCollectedMaskReadWrite, 1)
                             : 0;
    // Also covers a missing render target service, so the pointer can be used from here on.
    if (mask == 0)
        return 0;
    textures->SetTextureName(mask, kScreenspaceShadowMapName);
    textures->SetActiveRenderTexture(mask, 0, -1, 0);
    // The mask has no depth buffer, so only colour is cleared. This colour is what the mask keeps
    // wherever the quad is not drawn.
    device.Clear(kClearColorOnly, ClearColor{1.0f, 0.0f, 1.0f, 0.0f}, 1.0f, 0);
    LoadFullScreenOrthoMatrix(false, device, -1.0f, 100.0f);
    if (material != nullptr)
        materials->SetMaterialDeviceTexture(*material, "_ShadowMapTexture", inputs.shadowMapTextureID, 2,
                                            inputs.shadowMapWidth, inputs.shadowMapHeight);
    CommandBufferEventLists* commands = LightCommandBuffers(light);
    // Runs with the mask bound and cleared but before the pass is set up, so the pass state is set
    // after anything these buffers change.
    if (commands != nullptr)
        commands->Execute(kLightEventBeforeScreenspaceMask);

    Shader* shader = material != nullptr ? shaders->GetMaterialShader(*material) : nullptr;
    if (shader != nullptr)
    {
        const int32_t subShader = ChooseCollectSubShader(*shaders, *shader, inputs.shadowType, quality, caps);
        const ShaderPassServices::PassSetup setup =
            shaders->SetPassWithSubshader(*material, *shader, subShader, 0);
        // Without a usable pass the quad is skipped, yet the cleared mask is still returned and
        // the remaining steps still run.
        if (setup.channels != nullptr)
            DrawCollectQuad(device, camera, setup.channels);
    }
    // Must follow the quad, which samples the map. In stereo the map and the caller's pointer are
    // left alone.
    if (!inputs.stereo && inputs.shadowMap != nullptr)
    {
        ReleaseShadowMap(*inputs.shadowMap, device);
        *inputs.shadowMap = nullptr;
    }
    // Switches to the variant that reads the mask, before the later command buffers run, so they
    // already see these keywords.
    keywords = DirectionalKeywords(keywords, inputs.shadowType, true, true, quality, caps);
    ApplyShadowKeywords(*globals, keywords);
    if (commands != nullptr)
        commands->Execute(kLightEventAfterScreenspaceMask);
    return mask;
}
