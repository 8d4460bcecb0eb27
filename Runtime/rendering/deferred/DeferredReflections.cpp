/*
 * Builds the screen's reflections in a buffer of their own and then merges them into the lighting
 * buffer. The default reflection goes down first as an opaque layer, and the sorted probes are
 * blended over it, so a later probe covers an earlier one. The draws share built-in vectors, the
 * blend factors and "_LightAsQuad", which are therefore written before the SetPass of the draw
 * that needs them. The frame's lighting buffer must already be set, because the merge binds it as
 * the target.
 */
#include "Runtime/rendering/deferred/DeferredReflections.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/gfx_device/PropertyNameIds.h"
#include "Runtime/gfx_device/RenderStateDescriptions.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/commands/CommandBufferEvents.h"
#include "Runtime/rendering/deferred/DeferredDepthTextures.h"
#include "Runtime/rendering/deferred/DeferredFrame.h"
#include "Runtime/rendering/deferred/LegacyDeferredStencil.h"
#include "Runtime/rendering/deferred/LightVolumes.h"
#include "Runtime/rendering/helpers/DeviceMatrixState.h"
#include "Runtime/rendering/loop/BuiltinValueIndices.h"
#include "Runtime/rendering/loop/RenderLoopContext.h"
#include "Runtime/rendering/loop/RenderLoopShaders.h"
#include "Runtime/rendering/services/DeferredLightingServices.h"
#include "Runtime/rendering/services/DeferredShaderServices.h"
#include "Runtime/rendering/services/MeshesAndSpritesServices.h"
#include "Runtime/rendering/services/RenderTargetServices.h"
#include "Runtime/rendering/services/TextureSamplingServices.h"
#include "Runtime/serialization/resources/BuiltinResources.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr int32_t kHalfFloatFormat = 2;
constexpr int32_t kDefaultColorFormat = 0;
constexpr int32_t kTextureCube = 4;
// Places full-screen quads slightly beyond the near plane so that they are not clipped: a near
// distance of 0.3 gives a quad at 0.3003. The near crossing test uses the same factor, so a box
// that reaches the quad's depth counts as crossing.
constexpr float kQuadDepthOverNear = 1.001f;
constexpr float kFarPlaneMargin = 0.999f;
// Keeps the blend distance handed to the shader above zero for a probe that has none.
constexpr float kMinimumBlendDistance = 0.001f;
// Blend factors of a probe over what is there: source alpha, one minus source alpha.
constexpr float kBlendSourceAlpha = 5.0f;
constexpr float kBlendOneMinusSourceAlpha = 10.0f;
// The built-in vectors of the first probe follow its decode values: box maximum, box minimum, position.
constexpr int32_t kSpecCube0BoxMax = kBuiltinVectorSpecCube0HDR + 1;
constexpr int32_t kSpecCube0BoxMin = kBuiltinVectorSpecCube0HDR + 2;
constexpr int32_t kSpecCube0Position = kBuiltinVectorSpecCube0HDR + 3;
constexpr int32_t kSpecCube1Position = kBuiltinVectorSpecCube1HDR + 3;

void SetFloat(GlobalShaderStateServices& globals, const char* name, float value)
{
    globals.SetGlobalFloatByName(PropertyNameIdOf(name), value);
}

void SetBlend(GlobalShaderStateServices& globals, float source, float destination)
{
    SetFloat(globals, "_SrcBlend", source);
    SetFloat(globals, "_DstBlend", destination);
}

struct ProbeValues
{
    int32_t cube = 0;
    Vector4f decode;
    Vector4f boxMin;
    Vector4f boxMax;
    Vector4f position;
    Vector4f blend;
};

// Each call overwrites the same slots, so it has to come directly before the pass and draw of the
// probe it describes.
void SetProbeValues(GlobalShaderStateServices& globals, GfxDevice& device, const ProbeValues& values)
{
    globals.SetBuiltinTexture(kBuiltinTextureSpecCube0, values.cube, kTextureCube);
    Vector4f* vectors = device.builtinValues.vectors;
    vectors[kBuiltinVectorSpecCube0HDR] = values.decode;
    vectors[kSpecCube0BoxMin] = values.boxMin;
    vectors[kSpecCube0BoxMax] = values.boxMax;
    vectors[kSpecCube0Position] = values.position;
    // One probe is drawn at a time, so the second probe's position slot is free to carry the blend
    // distance in w.
    vectors[kSpecCube1Position] = values.blend;
}

void DrawFullScreenQuad(DeferredFrame& frame, const VertexInputMap& channels)
{
    DrawLightQuad(frame.context, channels, 0.0f, 1.0f, 0.0f, 1.0f,
                  kQuadDepthOverNear * frame.context.camera->GetProjectionNear());
}

int32_t MakeReflectionBuffer(DeferredFrame& frame)
{
    const GfxCaps& caps = GetGfxCaps();
    // A high-dynamic-range camera on a device without half-float targets falls through to the
    // packed format, and from there to the default one. Other cameras never get half-float.
    const int32_t format = frame.hdr && caps.renderTextureFormatSupport[kHalfFloatFormat] ? kHalfFloatFormat
                           : caps.renderTextureFormatSupport[kDeferredPackedFormat] ? kDeferredPackedFormat
                                                                                    : kDefaultColorFormat;
    // No depth buffer is requested because the buffer is bound together with the camera's depth
    // surface.
    const int32_t buffer =
        GetDeferredTexture(frame.context, kBuiltinSlotDeferredReflections, "Deferred Reflections",
                           kDeferredNoDepthBuffer, format, kDeferredReadWriteDefault);
    if (buffer == 0)
        WarningString(Format("Failed to create RenderTexture with format %d", format).c_str());
    return buffer;
}

// Draws one probe's box into the reflection buffer: a full-screen quad when the box crosses both planes,
// else the cube mesh, its pixels marked first in stencil bit 4 when the box lies between the planes.
void DrawProbe(DeferredFrame& frame, const RenderLoopShaders& shaders, Material& material, Mesh* cube,
               const DeferredReflectionProbe& probe)
{
    GfxDevice& device = GetGfxDevice();
    Camera& camera = *frame.context.camera;
    const float blend = probe.blendDistance;
    // The drawn volume is the probe's box grown by the blend distance on each side, so the fade
    // zone outside the box gets pixels too. The box limits sent to the shader below stay ungrown.
    const Vector3f reach = probe.extents + Vector3f(blend, blend, blend);
    // The plane tests use the sphere around the grown box, so they can report a crossing the box
    // itself does not make. Extents (1.5, 0.5, 1.5) with blend 0.5 reach (2, 1, 2), radius 3. At
    // depth 3 with planes 0.3 and 1000, 0.3003 >= 0 crosses near and 999 <= 6 fails, so the cube
    // is drawn through the near-plane branch.
    const float radius = Magnitude(reach);
    // View space looks down negative z, so the sign is flipped to get a positive distance in front
    // of the camera.
    const float depth = -frame.context.worldToCamera.MultiplyPoint3(probe.center).z;
    const bool crossesNear = kQuadDepthOverNear * camera.GetProjectionNear() >= depth - radius;
    const bool crossesFar = kFarPlaneMargin * camera.GetProjectionFar() <= depth + radius;
    const bool asQuad = crossesNear && crossesFar;

    ProbeValues values;
    values.cube = probe.cubeTextureID;
    values.decode = probe.decode;
    const Vector3f minimum = probe.center - probe.extents;
    const Vector3f maximum = probe.center + probe.extents;
    values.boxMin = Vector4f(minimum.x, minimum.y, minimum.z, 1.0f);
    values.boxMax = Vector4f(maximum.x, maximum.y, maximum.z, 1.0f);
    // The w component carries the box projection switch, 1 or 0.
    values.position =
        Vector4f(probe.position.x, probe.position.y, probe.position.z, probe.boxProjection ? 1.0f : 0.0f);
    values.blend = Vector4f(0.0f, 0.0f, 0.0f, std::max(blend, kMinimumBlendDistance));
    SetProbeValues(*shaders.globals, device, values);
    SetFloat(*shaders.globals, "_LightAsQuad", asQuad ? 1.0f : 0.0f);

    Matrix4x4f box;
    box.SetTranslation(probe.center);
    // Reach is a half size, so the scale is twice that: a reach of 2 makes the box 4 wide.
    box.ApplyScale(reach * 2.0f);
    MeshesAndSpritesServices* meshes = ServiceSlot<MeshesAndSpritesServices>::Get();
    // Must be constructed before the box's world matrix is set, to capture the matrices in force
    // until then; it lives until the function returns, past the draws.
    const DeviceMatrixState savedMatrices(device);
    device.SetWorldMatrix(box);
    const bool marked = !crossesNear && !crossesFar;
    // Pre-pass for a box lying wholly between the planes: the cube is drawn once to mark the
    // pixels that the stencil test below accepts.
    if (marked && cube != nullptr && meshes != nullptr)
    {
        const VertexInputMap* channels = SetupLightVolumeStencil(shaders, 0, kDeferredStencilAlways);
        // The cube mesh has a single sub-mesh.
        if (channels != nullptr)
            meshes->DrawMeshSubset(*channels, *cube, 0);
        // A default blend description replaces the state of the marking pass before the visible
        // draw.
        BlendStateDesc colorWrites;
        device.SetBlendState(device.CreateBlendState(colorWrites));
    }
    // Set after the pre-pass, which has its own pass and vertex channels; the stencil, raster and
    // depth overrides follow it so that the pass does not replace them.
    const VertexInputMap* channels = shaders.passes->SetPass(material, 0);
    if (channels == nullptr)
        return;
    // A marked box shades pixels that carry both bits. All three operations write zero, but the
    // write mask is the volume bit alone, so the mark is used up for the next probe while the
    // other bits stay. An unmarked box tests just the first bit and keeps the stencil as it is.
    if (marked)
        device.SetStencilState(CreateDeferredStencilState(device,
                                                          kDeferredStencilAlways | kDeferredStencilVolume,
                                                          kDeferredStencilVolume, kStencilCompareEqual,
                                                          kStencilZero, kStencilZero, kStencilZero),
                               static_cast<int32_t>(kDeferredStencilAlways | kDeferredStencilVolume));
    else
        device.SetStencilState(CreateDeferredStencilState(device, kDeferredStencilAlways, 0xFF,
                                                          kStencilCompareEqual, kStencilKeep, kStencilKeep,
                                                          kStencilKeep),
                               static_cast<int32_t>(kDeferredStencilAlways));
    if (asQuad)
    {
        DrawFullScreenQuad(frame, *channels);
        return;
    }
    // With the camera possibly inside the box, its front faces may be clipped away. The back faces
    // are drawn instead, where they lie behind the stored depth. A box crossing just the far plane
    // skips this and keeps the pass's culling and depth states.
    if (crossesNear)
    {
        RasterStateDesc raster;
        raster.cullMode = kCullFront;
        device.SetRasterState(device.CreateRasterState(raster));
        device.SetDepthState(device.CreateDepthState(DepthStateDesc{0, kDepthGreater}));
    }
    if (cube != nullptr && meshes != nullptr)
        meshes->DrawMeshSubset(*channels, *cube, 0);
}

// The reflection buffer added into the lighting buffer (multiplied into the low-dynamic-range one, which
// holds 2 ^ -light), with the reflection shader's second pass.
void CombineDeferredReflections(DeferredFrame& frame, const RenderLoopShaders& shaders, Material& material,
                                int32_t reflections)
{
    Shader* shader = shaders.passes->GetMaterialShader(material);
    // Pass index 1 is used below, so a shader with fewer than two passes leaves the lighting
    // buffer untouched.
    if (shader == nullptr ||
        shaders.passes->GetPassCount(*shader, shaders.passes->GetActiveSubShader(*shader)) < 2)
        return;
    GlobalShaderStateServices& globals = *shaders.globals;
    // Multiplying encoded values adds the light they stand for: light 1 is stored as 0.5, and a
    // source of 0.25 turns it into 0.125, which is light 3. High dynamic range stores light
    // directly, hence one and one.
    SetBlend(globals, frame.hdr ? kBlendOne : kBlendDestinationColor, frame.hdr ? kBlendOne : kBlendZero);
    globals.SetGlobalTexture("_CameraReflectionsTexture", reflections);
    SetFloat(globals, "_LightAsQuad", 1.0f);
    // Keeps colour as well as depth, since the light already in the buffer has to survive. It also
    // takes the reflection buffer off the target before the draw samples it.
    BindWithCameraDepth(frame.context, frame.lightBuffer, kDeferredBindKeepDepthAndColor);
    if (const VertexInputMap* channels = shaders.passes->SetPass(material, 1))
        DrawFullScreenQuad(frame, *channels);
}
} // namespace

bool ReflectionProbeLess(const DeferredReflectionProbe& a, const DeferredReflectionProbe& b)
{
    if (a.importance != b.importance)
        return a.importance < b.importance;
    // Extents (2, 2, 2) give 12 and (1, 1, 1) give 3, so the bigger box is drawn first and the
    // smaller one stays visible on top of it.
    return SqrMagnitude(a.extents) > SqrMagnitude(b.extents);
}

void RenderDeferredReflections(DeferredFrame& frame)
{
    // The services are used without a check here; the render loop returns early when they are not
    // installed.
    const RenderLoopShaders shaders;
    DeferredShaderServices* deferredShaders = ServiceSlot<DeferredShaderServices>::Get();
    Material* material =
        deferredShaders != nullptr ? deferredShaders->GetDeferredReflectionsMaterial() : nullptr;
    if (material == nullptr)
    {
        WarningString("Failed to create deferred reflections materials");
        return;
    }
    const int32_t reflections = MakeReflectionBuffer(frame);
    if (reflections == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    BindWithCameraDepth(frame.context, reflections, kDeferredBindKeepDepth);
    // Clears colour alone: the bound depth surface is the camera's, and the probes still test
    // against its depth and stencil.
    device.Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
    ExecuteCameraCommandBuffers(frame.context.camera, kCameraEventBeforeReflections);

    GlobalShaderStateServices& globals = *shaders.globals;
    // Without the cube mesh, probes that cross both planes are still drawn as quads and the others
    // are skipped.
    Object* cubeObject = GetBuiltinResources().GetResource(ClassID::Mesh, "Cube.fbx");
    MeshesAndSpritesServices* meshes = ServiceSlot<MeshesAndSpritesServices>::Get();
    Mesh* cube =
        cubeObject != nullptr && meshes != nullptr ? meshes->FindMesh(cubeObject->GetInstanceID()) : nullptr;
    const StencilState* disabledStencil = device.CreateStencilState(StencilStateDesc{});

    DeferredLightingServices* lighting = ServiceSlot<DeferredLightingServices>::Get();
    const float infinity = std::numeric_limits<float>::infinity();
    ProbeValues defaults;
    defaults.decode = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
    // When the service is absent, cube 0 and the plain decode values above remain in use.
    if (lighting != nullptr)
        lighting->GetDefaultReflection(defaults.cube, defaults.decode);
    // An infinite box contains every point, so the default reflection has no edge.
    defaults.boxMin = Vector4f(-infinity, -infinity, -infinity, 1.0f);
    defaults.boxMax = Vector4f(infinity, infinity, infinity, 1.0f);
    defaults.blend = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
    SetProbeValues(globals, device, defaults);
    SetFloat(globals, "_LightAsQuad", 1.0f);
    // One and zero replace the target's content, giving the probes an opaque base to blend over.
    SetBlend(globals, kBlendOne, kBlendZero);
    if (const VertexInputMap* channels = shaders.passes->SetPass(*material, 0))
    {
        // Depth always passes and the stencil test is off, so the quad reaches the whole screen,
        // pixels without geometry included.
        device.SetDepthState(device.CreateDepthState(DepthStateDesc{0, kDepthAlways}));
        device.SetStencilState(disabledStencil, 0);
        DrawFullScreenQuad(frame, *channels);
    }

    dynamic_array<DeferredReflectionProbe> probes(kMemTempAlloc);
    if (lighting != nullptr)
        lighting->GetActiveReflectionProbes(probes);
    // Stable, so probes with equal importance and size keep the order the service returned them
    // in, and their overlap does not depend on the sort.
    std::stable_sort(probes.begin(), probes.end(), ReflectionProbeLess);
    // Set once for the whole loop: DrawProbe changes other globals but not the blend factors.
    SetBlend(globals, kBlendSourceAlpha, kBlendOneMinusSourceAlpha);
    for (const DeferredReflectionProbe& probe : probes)
        DrawProbe(frame, shaders, *material, cube, probe);

    // Drops the last probe's stencil test, which would otherwise restrict the command buffers and
    // the merge.
    device.SetStencilState(disabledStencil, 0);
    // Runs before the merge, while the reflection buffer is still the target.
    ExecuteCameraCommandBuffers(frame.context.camera, kCameraEventAfterReflections);
    CombineDeferredReflections(frame, shaders, *material, reflections);
}
