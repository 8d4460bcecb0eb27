/*
 * Keeps a list of halos and draws them for the current camera as one triangle strip of squares
 * facing it. RenderRenderable skips halos that are too near or on layers the camera does not draw,
 * fades the colour of the rest by depth and writes their vertices in camera space, which is why it
 * sets an identity view matrix before drawing. CreateHaloManager makes the single manager and
 * registers it with the cameras' render queue; DestroyHaloManager takes it out again.
 */
#include "Runtime/rendering/halos/HaloManager.h"

#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/BatchGeometryServices.h"
#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/helpers/DeviceMatrixState.h"
#include "Runtime/rendering/helpers/LinearColorBytes.h"
#include "Runtime/rendering/helpers/PositionColorUVLayout.h"
#include "Runtime/rendering/services/ShaderPassServices.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kCentreLift = 0.333f;
constexpr ChannelLayout kHaloLayout = PositionColorUVLayout(2);

HaloManager* s_HaloManager = nullptr;

// The halo's colour seen from camera depth z: whole from twice its size away, fading to nothing at its size.
ColorRGBA32 FadedHaloColor(ColorRGBA32 color, float z, float size)
{
    if (z > -2.0f * size)
    {
        // k runs from 0 at z = -size up to 255 near z = -2 * size. With size 2 and z = -3, k is
        // 128 and a channel of 200 becomes (129 * 200) >> 8 = 100. The added 1 lets k = 255 leave
        // a channel unchanged.
        const auto k = static_cast<int32_t>(std::floor(-255.0f * (z / size + 1.0f) + 0.5f));
        auto fade = [k](uint8_t channel) { return static_cast<uint8_t>(((k + 1) * channel) >> 8); };
        color = ColorRGBA32(fade(color.r), fade(color.g), fade(color.b), fade(color.a));
    }
    if (GetActiveColorSpace() == kLinearColorSpace)
        color = GammaToLinearColorBytes(color);
    return color;
}
} // namespace

int32_t HaloManager::AddHalo()
{
    Halo halo;
    // Handles start at 1 and rise along the list, so the last plus one is free. With 1, 2 and 3 in
    // the list, deleting 2 makes the next handle 4, but deleting 3 hands out 3 again.
    halo.handle = m_Halos.empty() ? 1 : m_Halos.back().handle + 1;
    m_Halos.push_back(halo);
    return halo.handle;
}

void HaloManager::DeleteHalo(int32_t handle)
{
    // An unknown handle changes nothing. Removal closes the gap, so a pointer from GetHalo must
    // not be used after the list changes.
    std::erase_if(m_Halos, [handle](const Halo& halo) { return halo.handle == handle; });
}

Halo* HaloManager::GetHalo(int32_t handle)
{
    auto found = std::find_if(m_Halos.begin(), m_Halos.end(),
                              [handle](const Halo& halo) { return halo.handle == handle; });
    return found != m_Halos.end() ? &*found : nullptr;
}

void HaloManager::RenderRenderable(const CullResults& results)
{
    ShaderPassServices* shaders = ServiceSlot<ShaderPassServices>::Get();
    if (m_Halos.empty() || results.replacement.shader != nullptr || shaders == nullptr ||
        !IsGfxDeviceCreated())
        return;
    Material* material = shaders->GetHiddenShaderMaterial("Hidden/Internal-Halo");
    RenderCameraList* cameras = GetRenderCameraList();
    Camera* camera = cameras != nullptr ? cameras->GetCurrentCamera() : nullptr;
    if (material == nullptr || camera == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    DynamicVBO* buffer = device.GetDynamicVBO();
    // Room is reserved for the worst case. Only the first kMaxDrawnHalos of the list are looked
    // at, even if some of them are then skipped.
    const size_t count = std::min(m_Halos.size(), kMaxDrawnHalos);
    DynamicVBOChunk chunk;
    if (buffer == nullptr ||
        !buffer->GetChunk(sizeof(PositionColorUVVertex), static_cast<uint32_t>(count * kStripVertices), 0,
                          kPrimitiveTriangleStrip, chunk))
        return;

    const Matrix4x4f& worldToCamera = camera->GetWorldToCameraMatrix();
    const uint32_t cullingMask = camera->GetCullingMask();
    auto* vertex = static_cast<PositionColorUVVertex*>(chunk.vertices);
    uint32_t drawn = 0;
    for (size_t index = 0; index < count; ++index)
    {
        const Halo& halo = m_Halos[index];
        const Vector3f p = worldToCamera.MultiplyPoint3(halo.position);
        const float s = halo.size;
        // Drops a halo whose centre is behind the camera or less than its size ahead; this also
        // keeps k in FadedHaloColor from going negative.
        if (!(p.z <= -s) || (cullingMask & halo.layers) == 0)
            continue;
        const ColorRGBA32 color = FadedHaloColor(halo.color, p.z, s);
        // A larger z is nearer the camera, so the centre is raised towards the viewer, by 0.999
        // for size 3, and the square becomes a low pyramid.
        const PositionColorUVVertex centre = {{p.x, p.y, p.z + s * kCentreLift}, color, {0.5f, 0.5f}};
        auto rim = [&](float dx, float dy, float u, float v) {
            return PositionColorUVVertex{{p.x + dx, p.y + dy, p.z}, color, {u, v}};
        };
        // Eight triangles fan round the centre: in a strip, rim, centre and next rim form a real
        // triangle, while centre, rim, centre has no area. The first rim point comes back at the
        // end to close the square. The doubled centres at both ends leave the triangles linking
        // two halos empty, so all halos fit one strip.
        const PositionColorUVVertex strip[kStripVertices] = {centre,
                                                             centre,
                                                             rim(-s, 0, 0, 0.5f),
                                                             centre,
                                                             rim(-s, -s, 0, 0),
                                                             centre,
                                                             rim(0, -s, 0.5f, 0),
                                                             centre,
                                                             rim(s, -s, 1, 0),
                                                             centre,
                                                             rim(s, 0, 1, 0.5f),
                                                             centre,
                                                             rim(s, s, 1, 1),
                                                             centre,
                                                             rim(0, s, 0.5f, 1),
                                                             centre,
                                                             rim(-s, s, 0, 1),
                                                             centre,
                                                             rim(-s, 0, 0, 0.5f),
                                                             centre,
                                                             centre};
        vertex = std::copy(std::begin(strip), std::end(strip), vertex);
        ++drawn;
    }
    // Skipped halos wrote nothing, so the chunk is released with the count of vertices written and
    // not the count reserved.
    buffer->ReleaseChunk(chunk, drawn * kStripVertices, 0);

    const DeviceMatrixState saved(device);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity);
    const VertexInputMap* channels = shaders->SetPass(*material, 0);
    if (channels == nullptr)
        return;
    VertexFormats* formats = ServiceSlot<VertexFormats>::Get();
    VertexDeclaration* declaration =
        formats != nullptr ? formats->GetVertexDeclaration(kHaloLayout, channels->channelMask) : nullptr;
    buffer->DrawChunk(chunk, *channels, declaration, DynamicVBODrawArguments{});
}

HaloManager* GetHaloManager()
{
    return s_HaloManager;
}

void CreateHaloManager(RenderCameraList& cameras)
{
    if (s_HaloManager != nullptr)
        return;
    s_HaloManager = OXLEN_NEW(HaloManager, kMemRenderer);
    cameras.AddRenderable(HaloManager::kRenderQueue, *s_HaloManager);
}

void DestroyHaloManager(RenderCameraList& cameras)
{
    if (s_HaloManager == nullptr)
        return;
    // Unregisters before the delete, so that the camera list is not left with a pointer to freed
    // memory.
    cameras.RemoveRenderable(*s_HaloManager);
    OXLEN_DELETE(s_HaloManager, kMemRenderer);
    s_HaloManager = nullptr;
}
