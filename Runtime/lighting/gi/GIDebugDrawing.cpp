/*
 * Draws the GI inspection aids with immediate-mode geometry and three lazily made materials. Each
 * Setup function fetches its material, fills in the properties and sets pass 0, handing back the
 * vertex inputs that the following draw needs; a null material means that this draw is skipped.
 * DrawGITextureDebugView layers a frame, the texture and the chart wireframe, moving the viewport
 * between them, and then restores the device. The bounds box instead keeps the current view and
 * projection and replaces only the world matrix.
 */
#include "Runtime/lighting/gi/GIDebugDrawing.h"

#include "Runtime/foundation/image/RectInt.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/lighting/gi/GIMetaPass.h"
#include "Runtime/lighting/gi/GITextureReadBack.h"
#include "Runtime/lighting/settings/EnlightenSceneMapping.h"
#include "Runtime/lighting/settings/LightmapSettings.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/textures/Texture.h"

#include <algorithm>

namespace
{
constexpr uint32_t kDebugMaterialHideFlags = 61;
// Shared by the chart overlay and the bounds box, so a change recolours both.
constexpr ColorRGBA kChartColour{125.0f / 255.0f, 176.0f / 255.0f, 250.0f / 255.0f, 95.0f / 255.0f};
constexpr ColorRGBA kScaledFrameColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr ColorRGBA kNativeFrameColour{242.0f / 255.0f, 184.0f / 255.0f, 68.0f / 255.0f, 1.0f};
// Scale 1 and offset 0 on both axes, which leaves texture coordinates as they are.
constexpr Vector4f kWholeTexture{1.0f, 1.0f, 0.0f, 0.0f};
constexpr float kBoundsGrowth = 1.01f;

// The values index both the shader names and the kept materials, so a new kind goes before the
// count with its shader name at the same position.
enum DebugMaterialKind
{
    kTextureView,
    kChartOverlay,
    kFlatColour,
    kDebugMaterialCount,
};
constexpr const char* kDebugShaderNames[kDebugMaterialCount] = {
    "Hidden/GIDebug/TextureUV", "Hidden/GIDebug/UV1sAsPositions", "Unlit/Color"};
// By instance ID: a material destroyed with the objects is made again.
PPtr<Material> g_DebugMaterials[kDebugMaterialCount];

Material* GetDebugMaterial(DebugMaterialKind kind)
{
    if (Material* kept = g_DebugMaterials[kind])
        return kept;
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader(kDebugShaderNames[kind]) : nullptr;
    Material* made = shader != nullptr ? Material::CreateMaterial(shader, kDebugMaterialHideFlags) : nullptr;
    // A failed attempt stores null, which the test at the top treats like a destroyed material, so
    // a later call searches again.
    g_DebugMaterials[kind] = made;
    return made;
}

// Pass 0 set up; null (and no material) when it has no pass for the device.
Material* SetPassZero(Material& material, const VertexInputMap** channels)
{
    const Shader* shader = material.GetShader();
    const int32_t subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
    const VertexInputMap* set = material.SetPass(0, *GetGlobalShaderState(), subShader);
    // Written even when the pass failed, so the caller's variable then holds null and not the
    // inputs of an earlier material.
    if (channels != nullptr)
        *channels = set;
    return set != nullptr ? &material : nullptr;
}

// Covers the whole current viewport, provided that the matrices map 0 to 1 on both axes onto it,
// as DrawGITextureDebugView arranges. The viewport alone then decides the place and size, and each
// corner serves as both position and texture coordinate.
void DrawUnitQuad(GfxDevice& device, const VertexInputMap* channels)
{
    device.ImmediateBegin(kPrimitiveQuads, channels);
    const float corners[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (const auto& corner : corners)
    {
        device.ImmediateTexCoordAll(corner[0], corner[1], 0.0f);
        device.ImmediateVertex(corner[0], corner[1], 0.0f);
    }
    device.ImmediateEnd();
}
} // namespace

Material* SetupGITextureDebugMaterial(const Texture* texture, int32_t type, const Vector4f& scaleOffset,
                                      const VertexInputMap** channels)
{
    Material* material = GetDebugMaterial(kTextureView);
    if (material == nullptr)
        return nullptr;
    // These values stay for types that match none of the branches below. Emission, irradiance and
    // type 5 replace the first number, and only emission and irradiance can switch on the
    // conversion, and then only in gamma colour space.
    Vector4f decode(-1.0f, 1.0f, 0.0f, 0.0f);
    float convert = 0.0f;
    const bool gamma = GetActiveColorSpace() == kGammaColorSpace;
    if (type == kGITextureEmission)
    {
        decode = Vector4f(97.0f, 1.0f, 0.0f, 0.0f);
        convert = gamma ? 1.0f : 0.0f;
    }
    else if (type == kGITextureIrradiance)
    {
        decode = Vector4f(5.0f, 1.0f, 0.0f, 0.0f);
        convert = gamma ? 1.0f : 0.0f;
    }
    else if (type == 5)
        decode = Vector4f(5.0f, 1.0f, 0.0f, 0.0f);
    material->SetTexture(GetFastPropertyID("_MainTex"), texture);
    material->SetFloat(GetFastPropertyID("_StaticUV1"), type == 5 || type == 6 ? 1.0f : 0.0f);
    // The four decode numbers merely travel as a colour property; they are not a colour.
    material->SetColor(GetFastPropertyID("_Decode_HDR"), ColorRGBA(decode.x, decode.y, decode.z, decode.w));
    material->SetFloat(GetFastPropertyID("_ConvertToLinearSpace"), convert);
    // The override and the properties go in before the pass is set, because setting the pass is
    // what puts them to use for the draw.
    SetLightmapSTOverride(scaleOffset);
    return SetPassZero(*material, channels);
}

Material* SetupColorDebugMaterial(const ColorRGBA& colour, const VertexInputMap** channels)
{
    Material* material = GetDebugMaterial(kFlatColour);
    if (material == nullptr)
        return nullptr;
    material->SetColor(GetFastPropertyID("_Color"), colour);
    return SetPassZero(*material, channels);
}

Material* SetupUV1sAsPositionsMaterial(const ColorRGBA& colour, const Vector4f& scaleOffset,
                                       int32_t chartMode, const VertexInputMap** channels)
{
    // Tested before the material is fetched, so asking for no charts creates nothing and leaves
    // the device's pass alone.
    if (chartMode == kGIChartsNone)
        return nullptr;
    Material* material = GetDebugMaterial(kChartOverlay);
    if (material == nullptr)
        return nullptr;
    material->SetColor(GetFastPropertyID("_Color"), colour);
    material->SetFloat(GetFastPropertyID("_StaticUV1"), chartMode == kGIChartsBaked ? 1.0f : 0.0f);
    SetLightmapSTOverride(scaleOffset);
    return SetPassZero(*material, channels);
}

void GetGITextureDebugViewSize(int32_t textureWidth, int32_t textureHeight, int32_t screenWidth,
                               int32_t screenHeight, float scale, int32_t& width, int32_t& height)
{
    // Besides choosing the native size, this keeps zero texture dimensions out of the two
    // divisions by the aspect below.
    if (scale <= 0.0f || textureWidth <= 0 || textureHeight <= 0)
    {
        width = textureWidth;
        height = textureHeight;
        return;
    }
    // With a 1920 x 1080 screen and scale 1 the limits are 1910 and 1070; the halves are cut off
    // by the conversion to integers. At scale 0.5 the width limit is 1910.5 x 0.5 = 955.25, so
    // 955.
    const int32_t fitWidth = static_cast<int32_t>((float(screenWidth) - 10.0f + 0.5f) * scale);
    const int32_t fitHeight = static_cast<int32_t>((float(screenHeight) - 10.0f + 0.5f) * scale);
    const float aspect = float(textureHeight) / float(textureWidth);
    // The height is settled first and the width derived from it, which keeps the shape whichever
    // side limits. Under the limits 1910 x 1070, a 512 x 256 texture has aspect 0.5 and becomes
    // 1910 x 955, while a square one is capped at height 1070 and becomes 1070 x 1070.
    height = std::min(static_cast<int32_t>(float(fitWidth) * aspect), fitHeight);
    width = static_cast<int32_t>(float(height) / aspect);
}

void DrawGITextureDebugView(const Texture* texture, int32_t chartMode, Renderer* renderer, int32_t type,
                            float scale)
{
    if (texture == nullptr || !IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    // The state is saved before the first change, and no return lies between here and the restore
    // at the end, so every path that alters the device puts it back.
    const RectInt viewport = device.GetViewport();
    const Matrix4x4f savedView = device.GetViewMatrix();
    const Matrix4x4f world = device.GetWorldMatrix();
    const Matrix4x4f projection = device.GetProjectionMatrix();

    const ScreenManager* screen = GetScreenManager();
    int32_t width = 0, height = 0;
    // Without a screen manager the size is fitted to the current viewport instead.
    GetGITextureDebugViewSize(texture->GetDataWidth(), texture->GetDataHeight(),
                              screen != nullptr ? screen->GetWidth() : viewport.width,
                              screen != nullptr ? screen->GetHeight() : viewport.height, scale, width,
                              height);
    // Maps the unit square onto the whole viewport, as DrawUnitQuad expects.
    Matrix4x4f ortho;
    ortho.SetOrthographic(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetProjectionMatrix(ortho);
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);

    const VertexInputMap* channels = nullptr;
    Material* frame =
        SetupColorDebugMaterial(scale > 0.0f ? kScaledFrameColour : kNativeFrameColour, &channels);
    if (frame != nullptr)
    {
        // Starts one pixel before the texture and is two pixels larger each way, so a border one
        // pixel wide remains visible on every side once the texture is drawn over it.
        device.SetViewport(RectInt{4, 4, width + 2, height + 2});
        DrawUnitQuad(device, channels);
    }
    Material* textureView = SetupGITextureDebugMaterial(texture, type, kWholeTexture, &channels);
    if (textureView != nullptr)
    {
        device.SetViewport(RectInt{5, 5, width, height});
        DrawUnitQuad(device, channels);
    }
    // Runs while the texture's viewport and the unit projection are still set; that is what makes
    // charts placed by their texture coordinates land on the matching texels. At native size, with
    // a scale of 0 or less, no charts are drawn.
    if (frame != nullptr && textureView != nullptr && renderer != nullptr && scale > 0.0f &&
        IsDerivedFrom(renderer->GetClassID(), MeshRenderer::kClassID))
        DrawRendererChartsWireframe(chartMode, *renderer);

    device.SetViewport(viewport);
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(world);
    device.SetProjectionMatrix(projection);
}

void DrawRendererChartsWireframe(int32_t chartMode, Renderer& renderer)
{
    // Stays in use when the realtime lookup finds no entry for the renderer, and for a baked chart
    // of a renderer with a static batch mesh.
    Vector4f scaleOffset = kWholeTexture;
    if (chartMode == kGIChartsRealtime)
    {
        const LightmapSettings* settings = GetLightmapSettings();
        const EnlightenRendererInformation* information =
            settings != nullptr ? settings->GetEnlightenSceneMapping().FindRenderer(renderer.GetInstanceID())
                                : nullptr;
        if (information != nullptr)
            scaleOffset = GetRealtimeLightmapST(&renderer, *information);
    }
    else if (chartMode == kGIChartsBaked && renderer.GetStaticBatchMeshID() == 0)
        scaleOffset = renderer.GetLightmapST();
    const VertexInputMap* channels = nullptr;
    // A non-null material implies non-null channels, since SetPassZero answers null without them;
    // the dereference in the loop relies on this.
    if (SetupUV1sAsPositionsMaterial(kChartColour, scaleOffset, chartMode, &channels) == nullptr ||
        !IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    device.SetWireframe(true);
    // The pass set up once above serves all slots: the renderer's own materials are not applied,
    // and the slots only select which subsets are drawn.
    for (int32_t slot = 0; slot < renderer.GetMaterialCount(); ++slot)
        renderer.Render(renderer.GetSubsetIndex(slot), *channels);
    device.SetWireframe(false);
}

void DrawGIBoundsWireframe(const AABB& bounds)
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f world = device.GetWorldMatrix();
    Matrix4x4f identity;
    identity.SetIdentity();
    // The corners are already in world space, so the object transform left on the device must not
    // apply to them.
    device.SetWorldMatrix(identity);
    const VertexInputMap* channels = nullptr;
    if (SetupColorDebugMaterial(kChartColour, &channels) != nullptr)
    {
        // The growth applies to the extent, not the centre, so the box grows evenly about its
        // middle: an extent of 2 reaches 2.02 to each side.
        const Vector3f low = bounds.m_Center - bounds.m_Extent * kBoundsGrowth;
        const Vector3f high = bounds.m_Center + bounds.m_Extent * kBoundsGrowth;
        // The bottom face's corners, then the top face's, in the same order around.
        const Vector3f corners[8] = {{low.x, low.y, low.z},    {high.x, low.y, low.z},
                                     {high.x, low.y, high.z},  {low.x, low.y, high.z},
                                     {low.x, high.y, low.z},   {high.x, high.y, low.z},
                                     {high.x, high.y, high.z}, {low.x, high.y, high.z}};
        device.ImmediateBegin(kPrimitiveLines, channels);
        const auto line = [&](int32_t a, int32_t b)
        {
            device.ImmediateVertex(corners[a].x, corners[a].y, corners[a].z);
            device.ImmediateVertex(corners[b].x, corners[b].y, corners[b].z);
        };
        // Joins each corner to the next and wraps at the end: 0-1, 1-2, 2-3, 3-0. The second loop
        // does the same for the top face with 4 added.
        for (int32_t k = 0; k < 4; ++k)
            line(k, (k + 1) % 4);
        for (int32_t k = 0; k < 4; ++k)
            line(4 + k, 4 + (k + 1) % 4);
        // Corner k and corner k + 4 differ only in height, so these four lines are the upright
        // edges. This depends on both faces being listed in the same order.
        for (int32_t k = 0; k < 4; ++k)
            line(k, 4 + k);
        device.ImmediateEnd();
    }
    // Outside the block, so the matrix is restored even when the material was not available.
    device.SetWorldMatrix(world);
}

void ForgetGIDebugMaterials()
{
    // Clears only the references and destroys nothing; the next request for a kind finds null and
    // makes its material anew.
    for (PPtr<Material>& material : g_DebugMaterials)
        material.SetInstanceID(0);
}
