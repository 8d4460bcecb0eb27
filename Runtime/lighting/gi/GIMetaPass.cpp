/*
 * Draws renderers into texture space with their materials' Meta passes and turns the result into
 * the albedo or emission bytes of a GI system. RenderGIAlbedo and RenderGIEmission share one path:
 * RenderMetaPassImage sets up target, matrices and readback, RenderObjectsWithMetaPass sets the
 * shader globals and walks the objects, and the post-process writes the destination. The shader
 * globals and the lightmap scale-offsets are device-wide state, so they are set before the draws
 * that depend on them. Objects are named by instance ID and looked up again on each draw, and
 * those that do not resolve are skipped.
 */
#include "Runtime/lighting/gi/GIMetaPass.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/lighting/gi/GIAlbedoPostProcess.h"
#include "Runtime/lighting/gi/GIFrameScope.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/settings/LightmapSettings.h"
#include "Runtime/meshes/drawing/MeshDrawing.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/rendering/helpers/DeviceMatrixState.h"
#include "Runtime/rendering/loop/BuiltinValueIndices.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/runtime/LightModes.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/SubShader.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TempRenderTexturePool.h"
#include "Runtime/textures/image/PixelImage.h"

#include <utility>

namespace
{
constexpr float kMaxMetaOutputValue = 0.97f;
constexpr uint32_t kRealtimeEmissiveFlag = 1;
constexpr uint32_t kBakedEmissiveFlag = 2;
constexpr uint32_t kEmissiveBlackFlag = 4;

// Does nothing when there is no global shader state.
void SetGlobalVector(const char* name, const Vector4f& value)
{
    if (GlobalShaderState* state = GetGlobalShaderState())
        state->sheet.SetVector(FastPropertyName{GetFastPropertyID(name)}, value);
}

void SetGlobalFloat(const char* name, float value)
{
    if (GlobalShaderState* state = GetGlobalShaderState())
        state->sheet.SetFloat(FastPropertyName{GetFastPropertyID(name)}, value);
}

// The shader gets the reciprocal, so a boost of 4 is passed as 0.25. Missing settings or a boost
// of 0 give 1, which avoids a division by zero.
float OneOverAlbedoBoost()
{
    const LightmapSettings* settings = GetLightmapSettings();
    const float boost = settings != nullptr ? settings->GetGISettings().m_AlbedoBoost : 1.0f;
    return boost != 0.0f ? 1.0f / boost : 1.0f;
}

// Whether the pair is drawn in the render mode under the flags.
bool DrawsInMode(const Material& material, int32_t flags, int32_t renderMode)
{
    // Albedo mode draws every material. In emission mode either kind of emission is enough: with
    // flags 2 (realtime) a material whose lightmap flags are 1 is drawn, while one with 2 (baked
    // only) or 5 (realtime but black) is not.
    if (renderMode != kMetaPassRenderEmission)
        return true;
    return ((flags & kMetaPassRealtimeEmission) != 0 && IsRealtimeEmissiveMaterial(material)) ||
           ((flags & kMetaPassBakedEmission) != 0 && IsBakedEmissiveMaterial(material));
}

// The pairs vector is scratch space owned by the caller and cleared here, so its memory is reused
// from one renderer to the next.
void DrawRendererWithMetaPass(MeshRenderer& renderer, const MetaPassObject& object, int32_t flags,
                              int32_t renderMode, Material* defaultMaterial, int32_t defaultPass,
                              std::vector<std::pair<Material*, int32_t>>& pairs)
{
    pairs.clear();
    for (int32_t slot = 0; slot < renderer.GetMaterialCount(); ++slot)
    {
        PPtr<Material> material;
        material.SetInstanceID(renderer.GetMaterialID(slot));
        // A slot whose material does not resolve keeps a null entry, so its sub-mesh is still
        // drawn, with the default material.
        pairs.emplace_back(static_cast<Material*>(material), renderer.GetSubsetIndex(slot));
    }
    Mesh* mesh = renderer.GetCachedMesh();
    if (mesh == nullptr || pairs.empty())
        return;
    // The scale-offset places this renderer in the system's texture, so it has to be set before
    // its first draw; all its sub-meshes share it.
    SetLightmapSTOverride(object.scaleOffset);
    const Mesh* additionalStreams = renderer.GetAdditionalVertexStreams();
    for (const auto& [slotMaterial, subMesh] : pairs)
    {
        // Material and pass are replaced together, because a pass index means something only for
        // the shader it was found in.
        Material* material = defaultMaterial;
        int32_t pass = defaultPass;
        if (slotMaterial != nullptr)
            if (const int32_t own = FindMetaPass(*slotMaterial); own >= 0)
            {
                material = slotMaterial;
                pass = own;
            }
        // Reached when neither the slot's material nor the default one has a Meta pass. Only this
        // sub-mesh is dropped; the loop goes on with the others.
        if (material == nullptr || pass < 0)
        {
            PrintToConsole(
                "GI: material does not have Meta pass, and could not find default material. Object "
                "will not be affecting GI.\n");
            continue;
        }
        // The test looks at the material that will be drawn, so a slot that fell back is judged by
        // the default material's emissive flags.
        if (!DrawsInMode(*material, flags, renderMode))
            continue;
        const Shader* shader = material->GetShader();
        // FindMetaPass searched the active sub-shader, so the pass index must be used with that
        // same sub-shader.
        const int32_t subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
        // A null result means the pass could not be set, and the sub-mesh is then not drawn.
        if (const VertexInputMap* channels = material->SetPass(pass, *GetGlobalShaderState(), subShader))
            DrawMeshSubset(*channels, *mesh, subMesh, additionalStreams);
    }
}

bool RenderAndPostProcess(int32_t renderMode, int32_t width, int32_t height,
                          const std::vector<MetaPassObject>& objects, uint8_t* destination,
                          int32_t downsampleCount, int32_t dilationPasses, int32_t flags, bool postProcess,
                          const int32_t* chartMap)
{
    PixelImage image(width, height, kTexFormatRGBA32);
    if (!RenderMetaPassImage(renderMode, width, height, objects, flags, image))
        return false;
    // The post-process gets bare bytes without a format, so it depends on the RGBA order that
    // RenderMetaPassImage leaves behind. When rendering fails this call is not reached and the
    // destination stays untouched.
    return PostProcessAlbedoImage(image.GetImageData(), width, height, destination, downsampleCount,
                                  dilationPasses, postProcess, chartMap);
}
} // namespace

bool IsRealtimeEmissiveMaterial(const Material& material)
{
    const uint32_t flags = material.GetLightmapFlags();
    // The black bit overrides the emissive one: flags 1 and 3 answer true, 5 answers false.
    return (flags & kRealtimeEmissiveFlag) != 0 && (flags & kEmissiveBlackFlag) == 0;
}

bool IsBakedEmissiveMaterial(const Material& material)
{
    const uint32_t flags = material.GetLightmapFlags();
    return (flags & kBakedEmissiveFlag) != 0 && (flags & kEmissiveBlackFlag) == 0;
}

MeshRenderer* GetMeshRendererByInstanceID(int32_t instanceID)
{
    // The registration test comes before the dereference, so an ID that is not loaded ends here
    // instead of starting a load.
    if (instanceID == 0 || !IsInstanceIDRegistered(instanceID))
        return nullptr;
    Object* object = DereferencePPtr(instanceID);
    // The class ID is compared for equality, so an object of a derived class is refused as well;
    // the cast relies on this test.
    return object != nullptr && object->GetClassID() == MeshRenderer::kClassID
               ? static_cast<MeshRenderer*>(object)
               : nullptr;
}

Light* GetLightByInstanceID(int32_t instanceID)
{
    if (instanceID == 0 || !IsInstanceIDRegistered(instanceID))
        return nullptr;
    Object* object = DereferencePPtr(instanceID);
    return object != nullptr && object->GetClassID() == Light::kClassID ? static_cast<Light*>(object)
                                                                        : nullptr;
}

int32_t FindMetaPass(const Material& material)
{
    const Shader* shader = material.GetShader();
    const Prismatica::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || runtime->subShaders.empty())
        return -1;
    const Prismatica::SubShader& subShader = runtime->GetActiveSubShader();
    // Searching from the end makes the highest index win when several passes have the Meta light
    // mode. Empty pass entries are stepped over.
    for (int32_t pass = subShader.PassCount() - 1; pass >= 0; --pass)
        if (const Prismatica::Pass* candidate = subShader.GetPass(pass))
            if (candidate->lightMode == Prismatica::kLightModeMeta)
                return pass;
    return -1;
}

void SetLightmapSTOverride(const Vector4f& scaleOffset)
{
    if (!IsGfxDeviceCreated())
        return;
    Vector4f* vectors = GetGfxDevice().builtinValues.vectors;
    // Both entries get the same value, so a Meta pass finds the placement whether it reads the
    // static or the dynamic lightmap scale-offset.
    vectors[kBuiltinVectorLightmapST] = scaleOffset;
    vectors[kBuiltinVectorDynamicLightmapST] = scaleOffset;
}

void RenderObjectsWithMetaPass(int32_t flags, const std::vector<MetaPassObject>& objects, int32_t renderMode)
{
    // Looked up once for the whole call; -1 stands for no usable default and is what the draw
    // function tests for.
    Material* defaultMaterial = GetDefaultStandardMaterial();
    const int32_t defaultPass = defaultMaterial != nullptr ? FindMetaPass(*defaultMaterial) : -1;
    // Exactly one of the first two components is 1: x for baked vertex control, y otherwise.
    SetGlobalVector("oxlen_MetaVertexControl", (flags & kMetaPassVertexControlBaked) != 0
                                                   ? Vector4f(1.0f, 0.0f, 0.0f, 0.0f)
                                                   : Vector4f(0.0f, 1.0f, 0.0f, 0.0f));
    // Albedo mode turns the albedo output on even without its flag, while emission depends on the
    // flags alone. Flags 2 give (1, 1, 0, 0) in albedo mode and (0, 1, 0, 0) in emission mode.
    const float albedo = (flags & kMetaPassAlbedo) != 0 || renderMode == kMetaPassRenderAlbedo ? 1.0f : 0.0f;
    const float emission = (flags & (kMetaPassRealtimeEmission | kMetaPassBakedEmission)) != 0 ? 1.0f : 0.0f;
    SetGlobalVector("oxlen_MetaFragmentControl", Vector4f(albedo, emission, 0.0f, 0.0f));
    SetGlobalFloat("oxlen_OneOverOutputBoost", OneOverAlbedoBoost());
    SetGlobalFloat("oxlen_MaxOutputValue", kMaxMetaOutputValue);
    SetGlobalFloat("oxlen_UseLinearSpace", GetActiveColorSpace() == kLinearColorSpace ? 1.0f : 0.0f);

    std::vector<std::pair<Material*, int32_t>> pairs;
    for (const MetaPassObject& object : objects)
        if (MeshRenderer* renderer = GetMeshRendererByInstanceID(object.instanceID))
            DrawRendererWithMetaPass(*renderer, object, flags, renderMode, defaultMaterial, defaultPass,
                                     pairs);
}

bool RenderMetaPassImage(int32_t renderMode, int32_t width, int32_t height,
                         const std::vector<MetaPassObject>& objects, int32_t flags, PixelImage& image)
{
    // Sizing comes before the device check, so the image has its new size and format even when the
    // function answers false. The format must agree with the view used for the readback below.
    image.SetImageSize(width, height, kTexFormatARGB32, true);
    if (!IsGfxDeviceCreated())
        return false;
    GfxDevice& device = GetGfxDevice();
    // Lives until the function returns, so clearing, drawing and readback all fall inside one
    // device frame.
    const GIFrameScope frame(device);
    TempRenderTexturePool& pool = GetTempRenderTexturePool();
    // Emission is rendered to a target marked linear, so its values are stored without an sRGB
    // conversion; albedo takes the pool's default.
    const int32_t readWrite =
        renderMode == kMetaPassRenderEmission ? kTempReadWriteLinear : kTempReadWriteDefault;
    RenderTexture* target = pool.GetTemporary(width, height, 0, 0, 0, readWrite, 1);
    if (target == nullptr)
        return false;
    RenderTexture::SetActive(target, 0, -1, 0);
    // Texels that no draw reaches keep zero in all four channels, alpha included.
    device.Clear(kClearAll, ClearColor{0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
    bool read = false;
    {
        // The inner block bounds the life of the saved matrices, so it ends before the target goes
        // back to the pool.
        const DeviceMatrixState savedMatrices(device);
        Matrix4x4f projection;
        // With identity view and world matrices, a coordinate in 0..1 maps straight onto the
        // target: x = 0.5 lands in the middle, at pixel 128 of a 256 wide texture.
        projection.SetOrthographic(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
        Matrix4x4f identity;
        identity.SetIdentity();
        device.SetProjectionMatrix(projection);
        device.SetViewMatrix(identity);
        device.SetWorldMatrix(identity);
        RenderObjectsWithMetaPass(flags, objects, renderMode);
        const bool wireframe = device.GetWireframe();
        // Filled triangles cover only texels whose centre they contain, so thin ones can miss
        // texels altogether. Drawing the edges as lines also fills texels along the chart borders.
        // The device's earlier wireframe setting is put back afterwards.
        device.SetWireframe(true);
        RenderObjectsWithMetaPass(flags, objects, renderMode);
        device.SetWireframe(wireframe);
        // The view wraps the image's own memory and row size, so the readback writes straight into
        // the image. It must run while the target is still active and not yet released.
        ImageView view;
        view.Init(width, height, image.GetRowBytes(), uint32_t(kTexFormatARGB32), image.GetImageData());
        read = device.ReadbackImage(view, 0, 0, width, height, 0, 0);
    }
    pool.ReleaseTemporary(target);
    // ARGB to RGBA in place: the layout the post-process and the kit read.
    for (int32_t y = 0; y < height; ++y)
    {
        uint8_t* pixel = image.GetRowPtr(y);
        for (int32_t x = 0; x < width; ++x, pixel += 4)
        {
            // Alpha is saved first because the shift overwrites it: bytes 255, 10, 20, 30 become
            // 10, 20, 30, 255. The image's format still says ARGB32 afterwards, so later users
            // must go by the bytes.
            const uint8_t alpha = pixel[0];
            pixel[0] = pixel[1];
            pixel[1] = pixel[2];
            pixel[2] = pixel[3];
            pixel[3] = alpha;
        }
    }
    RenderTexture::SetActive(nullptr, 0, -1, 0);
    return read;
}

bool RenderGIAlbedo(int32_t width, int32_t height, const std::vector<MetaPassObject>& objects,
                    uint8_t* destination, int32_t downsampleCount, int32_t dilationPasses, int32_t flags,
                    bool postProcess, const int32_t* chartMap)
{
    if (!IsGfxDeviceCreated() || GetGfxDevice().rendererKind == kRendererNull)
    {
        ErrorString("Error: Global Illumination requires a graphics device to render albedo.");
        return false;
    }
    return RenderAndPostProcess(kMetaPassRenderAlbedo, width, height, objects, destination, downsampleCount,
                                dilationPasses, flags, postProcess, chartMap);
}

bool RenderGIEmission(int32_t width, int32_t height, const std::vector<MetaPassObject>& objects,
                      uint8_t* destination, int32_t downsampleCount, int32_t dilationPasses, int32_t flags,
                      bool postProcess, const int32_t* chartMap)
{
    // Without a device the false comes from RenderMetaPassImage, and no error is reported.
    return RenderAndPostProcess(kMetaPassRenderEmission, width, height, objects, destination, downsampleCount,
                                dilationPasses, flags, postProcess, chartMap);
}
