/*
 * Draws a camera's sky and sets the lights its shader sees. The main entry replaces the world and
 * projection matrices, fills in the lighting values and then picks one of two shapes from the
 * shader's passes: a cube with one pass per face, or a sphere drawn once for each suitable pass.
 * Both shapes end in the same helper, which sets the pass and issues the draw with a buffer from
 * the sky geometry. Services are looked up at each call, and a missing one ends the drawing
 * quietly. The matrices must be set before either shape is drawn.
 */
#include "Runtime/rendering/sky/SkyboxRendering.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/BatchGeometryServices.h"
#include "Runtime/gfx_device/GfxBuffer.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/PropertyNameIds.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/helpers/DeviceMatrixState.h"
#include "Runtime/rendering/helpers/PositionColorUVLayout.h"
#include "Runtime/rendering/loop/BuiltinValueIndices.h"
#include "Runtime/rendering/loop/LoopLights.h"
#include "Runtime/rendering/loop/PerDrawProperties.h"
#include "Runtime/rendering/services/RenderLoopLightingServices.h"
#include "Runtime/rendering/services/ShaderPassServices.h"
#include "Runtime/rendering/services/SkyAndFlareLightingServices.h"
#include "Runtime/rendering/sky/SkyboxGeometry.h"

#include <bit>

namespace
{
constexpr float kSkyNearScale = 0.01f;
constexpr float kSkyScale = 10.0f;
// Projection elements that move the far plane to infinity; -0.999999 is kept by its exact bits.
constexpr uint32_t kInfiniteFarDepthBits = 0xBF7FFFEFu;
constexpr float kInfiniteFarOffset = -1.999999f;
constexpr int32_t kSkyboxFacePasses = 6;
constexpr int32_t kSphericalHarmonicsVectors = 7;

constexpr ChannelLayout kFaceLayout = PositionColorUVLayout(2);
constexpr ChannelLayout kSphereLayout = PositionColorUVLayout(3);

// Passes of other light modes are skipped on the sphere.
bool IsSphereLightMode(int32_t lightMode)
{
    return lightMode == kLightModeAlways || lightMode == kLightModeVertex ||
           lightMode == kLightModeForwardBase;
}

// Sets the pass up and draws the vertices of the buffer as a triangle list.
void DrawSkyPass(Material& material, Shader& shader, int32_t subShader, int32_t pass, VertexBuffer* buffer,
                 uint32_t stride, const ChannelLayout& layout, int32_t firstVertex, int32_t vertexCount)
{
    // Dereferenced without a check: both callers have already found a shader through this service.
    ShaderPassServices& shaders = *ServiceSlot<ShaderPassServices>::Get();
    const ShaderPassServices::PassSetup setup =
        shaders.SetPassWithSubshader(material, shader, subShader, pass);
    // The pass has been set by now even if nothing is drawn. A null buffer means the geometry
    // could not be created.
    if (setup.channels == nullptr || buffer == nullptr)
        return;
    VertexFormats* formats = ServiceSlot<VertexFormats>::Get();
    VertexDeclaration* declaration =
        formats != nullptr ? formats->GetVertexDeclaration(layout, setup.channels->channelMask) : nullptr;
    const VertexStream stream = {buffer, stride};
    DrawRange range;
    range.topology = kPrimitiveTriangles;
    range.firstVertex = firstVertex;
    range.vertexCount = vertexCount;
    range.instanceCount = 1;
    GetGfxDevice().DrawBuffers(nullptr, &stream, 1, &range, 1, declaration, *setup.channels);
}
} // namespace

void RenderSkybox(Material* material, Camera& camera)
{
    ShaderPassServices* shaders = ServiceSlot<ShaderPassServices>::Get();
    if (material == nullptr || shaders == nullptr || !IsGfxDeviceCreated())
        return;
    Shader* shader = shaders->GetMaterialShader(*material);
    if (shader == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    // Must stay ahead of the matrix setters below, or it would see the sky's matrices instead of
    // the caller's.
    const DeviceMatrixState saved(device);

    // The stereo form (a cube reaching 0.99 x far from each eye) is not built: no camera renders in stereo.
    const float nearPlane = kSkyNearScale * camera.GetNear();
    // With near 0.3 and far 1000 the sky gets a near plane of 0.003 and a scale of 10000. The
    // shape thus reaches beyond the camera's far plane, which is why the projection below must not
    // clip at it.
    const float scale = kSkyScale * camera.GetFar();
    Matrix4x4f projection;
    // An orthographic camera has no perspective projection to start from. It begins with identity,
    // and the elements written below still give it a perspective divide.
    if (camera.GetOrthographic())
        projection.SetIdentity();
    else
        projection = camera.GetSkyboxProjection(nearPlane);
    // For a perspective camera, a point at distance d with near plane n gets the depth (0.999999 d
    // - 1.999999 n) / d. That is -1 at d = n and approaches 0.999999 as d grows, so it stays just
    // short of the far limit of 1 however large the sky is.
    projection[10] = std::bit_cast<float>(kInfiniteFarDepthBits);
    projection[11] = -1.0f;
    projection[14] = kInfiniteFarOffset * nearPlane;
    Matrix4x4f world;
    world.SetScale(Vector3f(scale, scale, scale));
    const Vector3f position = camera.GetPosition();
    // The translation goes in after the scale, so it is not scaled itself. Following the camera's
    // position keeps the sky from shifting as the camera moves.
    world[12] = position.x;
    world[13] = position.y;
    world[14] = position.z;
    device.SetWorldMatrix(world);
    device.SetProjectionMatrix(projection);

    SetupSkyboxLighting(device);
    // Exactly six passes are required because the face number doubles as the pass number. A shader
    // with five or seven passes, or with any lighting pass, gets the sphere.
    if (!HasLightingPasses(*shaders, *shader) &&
        shaders->GetPassCount(*shader, shaders->GetActiveSubShader(*shader)) == kSkyboxFacePasses)
        for (int32_t face = 0; face < kSkyboxFaceCount; ++face)
            DrawSkyboxFace(*material, face);
    else
        DrawSkyboxSphere(*material);
}

// The face must be 0 to 5 and the sub-shader must have a pass of that number; neither is checked
// here. Face 5 draws vertices 30 to 35 of the shared buffer.
void DrawSkyboxFace(Material& material, int32_t face)
{
    ShaderPassServices* shaders = ServiceSlot<ShaderPassServices>::Get();
    Shader* shader = shaders != nullptr ? shaders->GetMaterialShader(material) : nullptr;
    if (shader == nullptr)
        return;
    const int32_t subShader = shaders->GetActiveSubShader(*shader);
    if (shaders->IsGrabPass(*shader, subShader, face))
        return;
    DrawSkyPass(material, *shader, subShader, face, GetSkyboxFaceBuffer(), sizeof(SkyboxFaceVertex),
                kFaceLayout, kSkyboxFaceVertexCount * face, kSkyboxFaceVertexCount);
}

void DrawSkyboxSphere(Material& material)
{
    ShaderPassServices* shaders = ServiceSlot<ShaderPassServices>::Get();
    Shader* shader = shaders != nullptr ? shaders->GetMaterialShader(material) : nullptr;
    if (shader == nullptr)
        return;
    const int32_t subShader = shaders->GetActiveSubShader(*shader);
    const int32_t passes = shaders->GetPassCount(*shader, subShader);
    for (int32_t pass = 0; pass < passes; ++pass)
        if (IsSphereLightMode(shaders->GetPassLightMode(*shader, subShader, pass)) &&
            !shaders->IsGrabPass(*shader, subShader, pass))
        {
            // Fetched in its own statement because the vertex count is 0 until the buffer exists,
            // and C++ does not fix the order in which arguments are evaluated.
            VertexBuffer* buffer = GetSkyboxSphereBuffer();
            DrawSkyPass(material, *shader, subShader, pass, buffer, sizeof(SkyboxSphereVertex), kSphereLayout,
                        0, GetSkyboxSphereVertexCount());
        }
}

void SetupSkyboxLighting(GfxDevice& device)
{
    SkyAndFlareLightingServices* lighting = ServiceSlot<SkyAndFlareLightingServices>::Get();
    ColorRGBA sunColor;
    Vector3f sunForward;
    // The null test comes first, so a true result also proves that the service exists; the probe
    // query below relies on that.
    const bool hasSun = lighting != nullptr && lighting->GetSunLight(sunColor, sunForward);
    Vector4f* vectors = device.builtinValues.vectors;
    vectors[kBuiltinVectorLightColor0] = hasSun && !lighting->IsRenderingReflectionProbe()
                                             ? Vector4f(sunColor.r, sunColor.g, sunColor.b, sunColor.a)
                                             : Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    // While a reflection probe renders, only the colour turns black; the direction is still the
    // sun's. The fourth component is 0 because this is a direction, not a position.
    vectors[kBuiltinVectorWorldSpaceLightPos0] =
        hasSun ? Vector4f(sunForward.x, sunForward.y, sunForward.z, 0.0f) : Vector4f(0.0f, 0.0f, -1.0f, 0.0f);
    if (RenderLoopLightingServices* lights = ServiceSlot<RenderLoopLightingServices>::Get())
        lights->SetVertexLights(0, nullptr);
    PerDrawProperties harmonics;
    for (int32_t vector = 0; vector < kSphericalHarmonicsVectors; ++vector)
    {
        // Each zero goes to two places, the device's built-in values and the per-draw properties.
        // The property name is the built-in base combined with the same index, so both refer to
        // the same vector.
        const int32_t index = kBuiltinVectorSHAr + vector;
        vectors[index] = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
        harmonics.AddVector(static_cast<int32_t>(kBuiltinPropertyNameIdBase | static_cast<uint32_t>(index)),
                            vectors[index]);
    }
    harmonics.Send(device);
}
