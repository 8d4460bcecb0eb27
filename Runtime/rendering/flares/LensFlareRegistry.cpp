/*
 * Keeps the flare slots, fades each one's visibility per camera and draws the flares as textured
 * quads. A slot is claimed with AddFlare, filled through UpdateFlare and given back with
 * DeleteFlare, while flare layers add and remove cameras. RenderFlares first fades the current
 * camera's visibilities, using viewport tests and raycasts, then hands each visible flare to
 * DrawFlare in camera space. Every camera's visibility list is as long as the slot list, because
 * AddFlare grows them together and AddCamera sizes a new one to match.
 */
#include "Runtime/rendering/flares/LensFlareRegistry.h"

#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/BatchGeometryServices.h"
#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/loop/RaycastInterface.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/rendering/flares/LensFlare.h"
#include "Runtime/rendering/helpers/DeviceMatrixState.h"
#include "Runtime/rendering/helpers/LinearColorBytes.h"
#include "Runtime/rendering/helpers/PositionColorUVLayout.h"
#include "Runtime/rendering/services/GlobalShaderStateServices.h"
#include "Runtime/rendering/services/ShaderPassServices.h"
#include "Runtime/rendering/services/SkyAndFlareLightingServices.h"
#include "Runtime/rendering/services/TextureSamplingServices.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kDirectionalRayLength = 10000.0f;
constexpr float kMinimumDirectionSquared = 1e-5f;
constexpr float kRotatedSpread = 1.4f;
constexpr float kElementScale = 0.01f;
constexpr int32_t kQuadVertices = 4;
constexpr int32_t kPhysicsSettingsTriggers = 0;
constexpr ChannelLayout kFlareLayout = PositionColorUVLayout(2);

LensFlareRegistry* s_Registry = nullptr;

// Without a time manager a frame counts as one second, so at the default fade speed of 3 a flare
// reaches full visibility in one step.
float FrameDeltaTime()
{
    Object* manager = FindManagerInTable(kTimeManagerSlot);
    return manager != nullptr ? static_cast<TimeManager*>(manager)->GetDeltaTime() : 1.0f;
}

// Whether a collider on the layers outside the ignore mask lies between the camera and the flare.
bool IsHidden(const FlareEntry& flare, const Vector3f& cameraPosition)
{
    IRaycast* raycast = GetRaycastInterface();
    if (raycast == nullptr)
        return false;
    Vector3f direction;
    float distance = kDirectionalRayLength;
    // A directional flare stores the way its light travels, so the ray goes the opposite way for a
    // fixed length; any other flare is tested only as far as its own position.
    if (flare.directional)
        direction = -flare.position;
    else
    {
        direction = flare.position - cameraPosition;
        distance = Magnitude(direction);
    }
    const float length = Magnitude(direction);
    if (!(length > 0.0f))
        return false;
    RaycastHit hit;
    // The mask is inverted: layers in ignoreLayers cannot hide the flare, so the default of all
    // bits set leaves no layer to hit.
    return raycast->Raycast(Ray(cameraPosition, direction / length), distance, ~flare.ignoreLayers,
                            kPhysicsSettingsTriggers, hit);
}

ColorRGBA Scaled(const ColorRGBA& color, float scale)
{
    return ColorRGBA(color.r * scale, color.g * scale, color.b * scale, color.a * scale);
}

ColorRGBA32 ElementColor(const LensFlareElement& element, const FlareEntry& flare, float gammaBrightness)
{
    ColorRGBA color = element.color;
    // An element tinted by the light dims with brightness only if it fades; an untinted one dims
    // in either case. Alpha is scaled along with the colour.
    if (element.useLightColor)
    {
        color = ColorRGBA(color.r * flare.color.r, color.g * flare.color.g, color.b * flare.color.b,
                          color.a * flare.color.a);
        if (element.fade)
            color = Scaled(color, gammaBrightness);
    }
    else
        color = Scaled(color, gammaBrightness);
    ColorRGBA32 bytes(color);
    if (GetActiveColorSpace() == kLinearColorSpace)
        bytes = GammaToLinearColorBytes(bytes);
    return bytes;
}

// Half a texel of the flare's texture, worked out once (0 without the texture).
const Vector2f& HalfTexel(LensFlare& flare)
{
    // A negative value marks a size not yet looked up. Storing 0 first means a failed lookup is
    // remembered too and not tried again. A 256 by 128 texture gives 0.5 / 256 = 0.00195 and 0.5 /
    // 128 = 0.00391.
    if (flare.halfTexel.x < 0.0f)
    {
        flare.halfTexel = Vector2f(0.0f, 0.0f);
        int32_t width = 0;
        int32_t height = 0;
        TextureSamplingServices* textures = ServiceSlot<TextureSamplingServices>::Get();
        if (textures != nullptr && textures->FindTextureDeviceSize(flare.textureID, width, height) &&
            width > 0 && height > 0)
            flare.halfTexel = Vector2f(0.5f / static_cast<float>(width), 0.5f / static_cast<float>(height));
    }
    return flare.halfTexel;
}
} // namespace

FlareImageRect GetFlareImageRect(int32_t layout, int32_t imageIndex, const Vector2f& halfTexel)
{
    const float hu = halfTexel.x;
    const float hv = halfTexel.y;
    const int32_t n = imageIndex < 0 ? 0 : imageIndex;
    if (layout >= 2)
    {
        // Layout 2 is a single image, 3 a grid of 2 by 2, 5 a grid of 4 by 4. In layout 5 image 6
        // has c = 2 and r = 1, so before the inset u runs from 0.5 to 0.75 and v from 0.25 to 0.5.
        const int32_t grid = layout - 1;
        const float g = static_cast<float>(grid);
        const auto c = static_cast<float>(n % grid);
        const auto r = static_cast<float>(n / grid);
        return {c / g + hu, (c + 1.0f) / g - hu, r / g + hv, (r + 1.0f) / g - hv};
    }
    if (layout == 1)
    {
        if (n == 0)
            return {0.0f, 1.0f - hu, 0.0f, 0.5f - hv};
        if (n == 1)
            return {0.0f, 0.5f - hu, 0.5f, 0.75f - hv};
        if (n == 2)
            return {0.0f, 0.5f - hu, 0.75f, 1.0f - hv};
        // From image 3 on, small images fill the right half in pairs, odd ones first. Image 6 has
        // r = 1: u from 0.75 to 1 and v from 0.625 to 0.75 before the inset.
        const auto r = static_cast<float>((n - 3) / 2);
        const float vMin = 0.5f + 0.125f * r + hv;
        const float vMax = 0.5f + 0.125f * (r + 1.0f) - hv;
        return n % 2 == 1 ? FlareImageRect{0.5f + hu, 0.75f - hu, vMin, vMax}
                          : FlareImageRect{0.75f + hu, 1.0f - hu, vMin, vMax};
    }
    // Image 0 takes the half with v below 0.5; images 1 to 4 share the other half two by two, so
    // image 4 has c = 1 and r = 1.
    if (n == 0)
        return {hu, 1.0f - hu, hv, 0.5f - hv};
    const auto c = static_cast<float>((n + 1) % 2);
    const auto r = static_cast<float>((n - 1) / 2);
    return {0.5f * c + hu, 0.5f * (c + 1.0f) - hu, 0.5f + 0.25f * r + hv, 0.75f + 0.25f * r - hv};
}

bool IsInsideViewport(const Vector3f& point)
{
    return point.x > 0.0f && point.x < 1.0f && point.y > 0.0f && point.y < 1.0f;
}

// Speed 3 at 0.02 seconds a frame makes a step of 0.06: 17 frames to appear, 34 to vanish. The
// clamps are the ends of the range and not the target, which suits the 0 or 1 that
// UpdateVisibility passes.
float FadeFlareVisibility(float visibility, float target, float step)
{
    if (target > visibility)
        return std::min(visibility + step, 1.0f);
    if (target < visibility)
        return std::max(visibility - 0.5f * step, 0.0f);
    return visibility;
}

LensFlareRegistry& LensFlareRegistry::Get()
{
    if (s_Registry == nullptr)
        s_Registry = OXLEN_NEW(LensFlareRegistry, kMemRenderer);
    return *s_Registry;
}

void LensFlareRegistry::Destroy()
{
    OXLEN_DELETE(s_Registry, kMemRenderer);
    s_Registry = nullptr;
}

int32_t LensFlareRegistry::AddFlare()
{
    // A reused slot gets back only its used mark and zero visibilities; its other fields keep the
    // former flare's values until UpdateFlare writes them.
    for (size_t slot = 0; slot < m_Flares.size(); ++slot)
        if (!m_Flares[slot].used)
        {
            m_Flares[slot].used = true;
            for (auto& [camera, visibilities] : m_CameraVisibilities)
                visibilities[slot] = 0.0f;
            return static_cast<int32_t>(slot);
        }
    // Growing the vector can move the entries, so a pointer from GetFlare must not be held across
    // this call.
    m_Flares.emplace_back();
    for (auto& [camera, visibilities] : m_CameraVisibilities)
        visibilities.push_back(0.0f);
    return static_cast<int32_t>(m_Flares.size() - 1);
}

void LensFlareRegistry::UpdateFlare(int32_t handle, int32_t flareID, const Vector3f& position,
                                    bool directional, const ColorRGBA& color, uint32_t layer,
                                    uint32_t ignoreLayers, float brightness, float fadeSpeed)
{
    if (handle < 0 || static_cast<size_t>(handle) >= m_Flares.size())
        return;
    FlareEntry& flare = m_Flares[static_cast<size_t>(handle)];
    flare.flareID = flareID;
    flare.position = position;
    flare.directional = directional;
    flare.color = color;
    flare.layer = layer;
    flare.ignoreLayers = ignoreLayers;
    flare.brightness = brightness;
    flare.fadeSpeed = fadeSpeed;
}

void LensFlareRegistry::DeleteFlare(int32_t handle)
{
    // The slot stays in place so that the other handles, which are plain indices, keep their
    // meaning; RenderFlares passes over it.
    if (handle >= 0 && static_cast<size_t>(handle) < m_Flares.size())
        m_Flares[static_cast<size_t>(handle)].used = false;
}

const FlareEntry* LensFlareRegistry::GetFlare(int32_t handle) const
{
    return handle >= 0 && static_cast<size_t>(handle) < m_Flares.size()
               ? &m_Flares[static_cast<size_t>(handle)]
               : nullptr;
}

void LensFlareRegistry::AddCamera(Camera& camera)
{
    // Adding a camera a second time starts its fades again from 0. The key is the instance ID, so
    // no camera pointer is kept.
    m_CameraVisibilities[camera.GetInstanceID()].assign(m_Flares.size(), 0.0f);
}

void LensFlareRegistry::RemoveCamera(Camera& camera)
{
    m_CameraVisibilities.erase(camera.GetInstanceID());
}

float LensFlareRegistry::GetVisibility(const Camera& camera, int32_t handle) const
{
    auto found = m_CameraVisibilities.find(camera.GetInstanceID());
    if (found == m_CameraVisibilities.end() || handle < 0 ||
        static_cast<size_t>(handle) >= found->second.size())
        return -1.0f;
    return found->second[static_cast<size_t>(handle)];
}

void LensFlareRegistry::UpdateVisibility(Camera& camera, std::vector<float>& visibilities)
{
    const float deltaTime = FrameDeltaTime();
    const Vector3f cameraPosition = camera.GetPosition();
    for (size_t slot = 0; slot < m_Flares.size() && slot < visibilities.size(); ++slot)
    {
        const FlareEntry& flare = m_Flares[slot];
        Vector3f point;
        if (flare.directional)
            point = camera.WorldToViewportPoint(cameraPosition - flare.position);
        else
        {
            point = camera.WorldToViewportPoint(flare.position);
            // At or beyond the far plane the point is moved to a viewport corner, which
            // IsInsideViewport counts as outside, so the flare fades out.
            if (camera.GetFar() <= point.z)
                point = Vector3f(0.0f, 0.0f, point.z);
        }
        const bool visible = IsInsideViewport(point) && !IsHidden(flare, cameraPosition);
        visibilities[slot] =
            FadeFlareVisibility(visibilities[slot], visible ? 1.0f : 0.0f, flare.fadeSpeed * deltaTime);
    }
}

void LensFlareRegistry::RenderFlares()
{
    ShaderPassServices* shaders = ServiceSlot<ShaderPassServices>::Get();
    GlobalShaderStateServices* globals = ServiceSlot<GlobalShaderStateServices>::Get();
    RenderCameraList* cameras = GetRenderCameraList();
    Camera* camera = cameras != nullptr ? cameras->GetCurrentCamera() : nullptr;
    if (shaders == nullptr || globals == nullptr || camera == nullptr || !IsGfxDeviceCreated())
        return;
    Material* material = shaders->GetHiddenShaderMaterial("Hidden/Internal-Flare");
    if (material == nullptr || shaders->GetMaterialShader(*material) == nullptr)
        return;
    auto found = m_CameraVisibilities.find(camera->GetInstanceID());
    if (found == m_CameraVisibilities.end())
        return;
    std::vector<float>& visibilities = found->second;
    UpdateVisibility(*camera, visibilities);

    GfxDevice& device = GetGfxDevice();
    // Taken before the view matrix is replaced and alive to the end of the function. The vertices
    // are already in camera space, hence the identity view.
    const DeviceMatrixState saved(device);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity);
    SkyAndFlareLightingServices* lighting = ServiceSlot<SkyAndFlareLightingServices>::Get();
    const Matrix4x4f& worldToCamera = camera->GetWorldToCameraMatrix();
    int32_t lastTexture = 0;
    const VertexInputMap* channels = nullptr;
    for (size_t slot = 0; slot < m_Flares.size() && slot < visibilities.size(); ++slot)
    {
        const FlareEntry& entry = m_Flares[slot];
        LensFlare* flare = lighting != nullptr ? lighting->FindLensFlare(entry.flareID) : nullptr;
        if (!entry.used || !(visibilities[slot] > 0.0f) || flare == nullptr || flare->textureID == 0)
            continue;
        // A directional flare has no place of its own, so it is put towards the light at twice the
        // near distance. With near 0.3 and a light straight ahead, whose direction in camera space
        // is (0, 0, 1), the point is (0, 0, -0.6).
        const Vector3f point =
            entry.directional ? worldToCamera.MultiplyVector3(entry.position) * (-2.0f * camera->GetNear())
                              : worldToCamera.MultiplyPoint3(entry.position);
        // The pass is set after the global texture is written, and consecutive flares with one
        // texture share it. Texture 0 was skipped above, so the first flare to get here sets both.
        if (flare->textureID != lastTexture)
        {
            globals->SetGlobalTexture("_FlareTexture", flare->textureID);
            channels = shaders->SetPass(*material, 0);
            lastTexture = flare->textureID;
        }
        if (channels != nullptr)
            DrawFlare(*flare, entry, point, visibilities[slot] * entry.brightness, *channels);
    }
}

void LensFlareRegistry::DrawFlare(LensFlare& flare, const FlareEntry& entry, const Vector3f& point,
                                  float brightness, const VertexInputMap& channels)
{
    if (flare.fogged)
        if (SkyAndFlareLightingServices* lighting = ServiceSlot<SkyAndFlareLightingServices>::Get())
            brightness *= 1.0f - lighting->GetFogFactor(-point.z);
    // Close to the centre the direction would come from dividing by almost 0, so (1, 0) is used
    // there.
    Vector2f direction(1.0f, 0.0f);
    const float squared = point.x * point.x + point.y * point.y;
    if (squared > kMinimumDirectionSquared)
    {
        const float length = std::sqrt(squared);
        direction = Vector2f(point.x / length, point.y / length);
    }
    const float gammaBrightness = LinearToGammaSpace(brightness);

    DynamicVBO* buffer = IsGfxDeviceCreated() ? GetGfxDevice().GetDynamicVBO() : nullptr;
    const auto vertexCount = static_cast<uint32_t>(flare.elements.size() * kQuadVertices);
    DynamicVBOChunk chunk;
    if (buffer == nullptr || vertexCount == 0 ||
        !buffer->GetChunk(sizeof(PositionColorUVVertex), vertexCount, 0, kPrimitiveQuads, chunk))
        return;
    const Vector2f& halfTexel = HalfTexel(flare);
    auto* vertex = static_cast<PositionColorUVVertex*>(chunk.vertices);
    for (const LensFlareElement& element : flare.elements)
    {
        const float cx = (1.0f - element.position) * point.x;
        const float cy = (1.0f - element.position) * point.y;
        // point.z is negative in front of the camera, and so is half: size 5 at z = -10 without
        // zoom gives -0.5, a quad one unit wide. The corner order below relies on that sign.
        // Scaling by depth holds the size on screen steady in a perspective view.
        const float half = element.size * point.z * kElementScale * (element.zoom ? brightness : 1.0f);
        float s = half;
        float r = half;
        if (element.rotate)
        {
            // Turns the quad so that its first corner points from the centre towards the light.
            // The factor 1.4 is close to the square root of 2, the corner distance of an unrotated
            // quad, so the size hardly changes.
            s = direction.x * kRotatedSpread * half;
            r = direction.y * kRotatedSpread * half;
        }
        const ColorRGBA32 color = ElementColor(element, entry, gammaBrightness);
        const FlareImageRect rect = GetFlareImageRect(flare.textureLayout, element.imageIndex, halfTexel);
        *vertex++ = {{cx - s, cy - r, point.z}, color, {rect.uMax, 1.0f - rect.vMin}};
        *vertex++ = {{cx + r, cy - s, point.z}, color, {rect.uMin, 1.0f - rect.vMin}};
        *vertex++ = {{cx + s, cy + r, point.z}, color, {rect.uMin, 1.0f - rect.vMax}};
        *vertex++ = {{cx - r, cy + s, point.z}, color, {rect.uMax, 1.0f - rect.vMax}};
    }
    buffer->ReleaseChunk(chunk, vertexCount, 0);
    VertexFormats* formats = ServiceSlot<VertexFormats>::Get();
    VertexDeclaration* declaration =
        formats != nullptr ? formats->GetVertexDeclaration(kFlareLayout, channels.channelMask) : nullptr;
    buffer->DrawChunk(chunk, channels, declaration, DynamicVBODrawArguments{});
}
