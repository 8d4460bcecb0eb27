/*
 * Creates shadow map surfaces and draws casters into them. RenderDirectionalShadowMap binds and
 * clears the target, then sets view, projection, bias and viewport for each valid cascade and
 * calls DrawShadowCasters. That routine takes its matrices from the device, so its callers must
 * set them first. It filters the casters by cascade bit, sorts them by a packed key and changes
 * the pass only between runs of equal state. Bias and matrices travel through the device's shared
 * state, which is why so much of it is saved and put back.
 */
#include "Runtime/rendering/shadows/ShadowMapDrawing.h"

#include "Runtime/foundation/image/RectInt.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/RenderTargetBinding.h"
#include "Runtime/rendering/commands/CommandBufferEvents.h"
#include "Runtime/rendering/commands/RenderingCommandBuffer.h"
#include "Runtime/rendering/helpers/FrustumPlanes.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"
#include "Runtime/rendering/services/LightAndShadowPassServices.h"
#include "Runtime/rendering/shadows/ShadowBuiltinValues.h"
#include "Runtime/rendering/shadows/ShadowCascades.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int32_t kTexture2D = 2;
constexpr int32_t kTextureCube = 4;
constexpr int32_t kColorFormatARGB32 = 0;
constexpr int32_t kDepthFormat16 = 1;
// The depth surface compares against the reference depth when sampled.
constexpr uint32_t kShadowCompareSurface = 0x8;
constexpr int32_t kCullOff = 0;
constexpr int32_t kNoForcedCull = -1;
// The largest 14-bit value, so a depth of 1 fills the key's depth field exactly.
constexpr float kDepthSteps = 16383.0f;
constexpr float kSoftNormalBiasScale = 2.5f;
constexpr int32_t kFirstUnbiasedRendererType = 5;
constexpr int32_t kLastUnbiasedRendererType = 8;

// Sorting these small pairs leaves the caller's array in place; draw is an index into it.
struct CasterEntry
{
    uint64_t key;
    size_t draw;
};

// Clip-space z over w of a point, used only for ordering. A w of 0 gives depth 0, and the clamp
// keeps the result within the key's 14 bits, so points in front of or beyond the range share the
// end values.
float ProjectedDepth(const Matrix4x4f& viewProjection, const Vector3f& p)
{
    const float z = viewProjection.Get(2, 0) * p.x + viewProjection.Get(2, 1) * p.y +
                    viewProjection.Get(2, 2) * p.z + viewProjection.Get(2, 3);
    const float w = viewProjection.Get(3, 0) * p.x + viewProjection.Get(3, 1) * p.y +
                    viewProjection.Get(3, 2) * p.z + viewProjection.Get(3, 3);
    const float depth = w != 0.0f ? z / w : 0.0f;
    return std::clamp(depth, 0.0f, 1.0f);
}
} // namespace

bool CreateShadowMapTarget(GfxDevice& device, int32_t width, int32_t height, ShadowMapTarget& target)
{
    target.width = width;
    target.height = height;
    target.colorTextureID = device.CreateTextureID();
    target.depthTextureID = device.CreateTextureID();
    target.color = device.CreateRenderColorSurface(target.colorTextureID, width, height, 1, 1, kTexture2D,
                                                   kColorFormatARGB32, 0);
    target.depth = device.CreateRenderDepthSurface(target.depthTextureID, width, height, 1, kTexture2D,
                                                   kDepthFormat16, kShadowCompareSurface);
    // One surface may exist while the other failed, so both go through the common cleanup.
    if (target.color == nullptr || target.depth == nullptr)
    {
        DestroyShadowMapTarget(device, target);
        return false;
    }
    device.SetRenderSurfaceName(target.color, "Shadowmap");
    device.SetRenderSurfaceName(target.depth, "Shadowmap");
    return true;
}

bool CreateCubeShadowMapTarget(GfxDevice& device, int32_t size, int32_t format, ShadowMapTarget& target)
{
    target.width = target.height = size;
    target.cube = true;
    target.colorTextureID = device.CreateTextureID();
    target.depthTextureID = device.CreateTextureID();
    target.color =
        device.CreateRenderColorSurface(target.colorTextureID, size, size, 1, 1, kTextureCube, format, 0);
    // A plain 2D buffer serves every face, so it has to be cleared before each face is drawn. It
    // lacks the compare flag because receivers sample the colour cube instead.
    target.depth =
        device.CreateRenderDepthSurface(target.depthTextureID, size, size, 1, kTexture2D, kDepthFormat16, 0);
    if (target.color == nullptr || target.depth == nullptr)
    {
        DestroyShadowMapTarget(device, target);
        return false;
    }
    device.SetRenderSurfaceName(target.color, "Shadowmap");
    device.SetRenderSurfaceName(target.depth, "Shadowmap");
    return true;
}

void DestroyShadowMapTarget(GfxDevice& device, ShadowMapTarget& target)
{
    device.DestroyRenderSurface(target.color);
    device.DestroyRenderSurface(target.depth);
}

uint64_t ShadowCasterSortKey(int32_t meshKey, float depth, uint32_t stateKey, bool twoSided)
{
    // Mesh key 3 at depth 0.5 gives 8191 steps and a low word of 0x00031FFF. Only the low 16 bits
    // of the mesh key survive the shift, so keys that differ above them sort as one mesh.
    const uint32_t low = (static_cast<uint32_t>(meshKey) << 16) |
                         (static_cast<uint32_t>(static_cast<int32_t>(depth * kDepthSteps)) & 0x3FFFu);
    // State key 5 of a two-sided caster becomes 0x80000005. The top bit puts all two-sided casters
    // after the others, so forced culling changes at most once in a sorted run.
    const uint32_t high = (stateKey & 0x7FFFFFFFu) | (twoSided ? 0x80000000u : 0u);
    return (static_cast<uint64_t>(high) << 32) | low;
}

int32_t DrawShadowCasters(GfxDevice& device, int32_t cascade, const ShadowCasterDraw* casters, size_t count)
{
    LightAndShadowPassServices* shaders = ServiceSlot<LightAndShadowPassServices>::Get();
    // Leaves before any device state is touched, so there is nothing to restore.
    if (shaders == nullptr)
        return 0;
    const Matrix4x4f savedView = device.GetViewMatrix();
    const Matrix4x4f savedWorld = device.GetWorldMatrix();
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(&device.GetProjectionMatrix(), &savedView, &viewProjection);

    std::vector<CasterEntry> entries;
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i)
    {
        const ShadowCasterDraw& draw = casters[i];
        if ((draw.cascadeMask & (1u << static_cast<uint32_t>(cascade))) == 0)
            continue;
        // The depth of the bounds' center stands for the whole caster; within one state and mesh,
        // smaller depths are drawn first.
        const float depth = ProjectedDepth(viewProjection, draw.worldBounds.m_Center);
        entries.push_back({ShadowCasterSortKey(draw.meshKey, depth, draw.stateKey, draw.twoSided), i});
    }
    std::sort(entries.begin(), entries.end(),
              [](const CasterEntry& a, const CasterEntry& b) { return a.key < b.key; });

    int32_t drawn = 0;
    if (!entries.empty())
    {
        device.SetGlobalDepthBias(1.0f, 1.0f);
        bool havePass = false;
        uint32_t passKey = 0;
        const VertexInputMap* inputs = nullptr;
        int32_t cullMode = kNoForcedCull;
        for (const CasterEntry& entry : entries)
        {
            const ShadowCasterDraw& draw = casters[entry.draw];
            const uint32_t highKey = static_cast<uint32_t>(entry.key >> 32);
            // Casters with equal high words share the pass set by the first of them, so materials
            // with the same state key must be able to draw with one another's pass. The flag is
            // needed because 0 is a valid key.
            if (!havePass || highKey != passKey)
            {
                const int32_t wantedCull = draw.twoSided ? kCullOff : kNoForcedCull;
                if (wantedCull != cullMode)
                {
                    device.SetForceCullMode(wantedCull);
                    cullMode = wantedCull;
                }
                inputs = shaders->SetShadowCasterPass(draw.material, draw.shader, draw.subShader).channels;
                havePass = true;
                passKey = highKey;
            }
            // A null map lasts until the next pass change, so the whole run is skipped and not
            // counted in the result.
            if (inputs == nullptr)
                continue;
            device.SetWorldMatrix(draw.worldMatrix);
            // Particles and the other camera-facing renderer types (5 to 8) draw without normal bias.
            const int32_t type = draw.renderer->GetRendererType();
            // A reference into the device's shared values: the change must be in place before
            // Render and undone after it, or later casters of the cascade would lose their normal
            // bias.
            Vector4f& bias = device.builtinValues.vectors[kBuiltinVectorLightShadowBias];
            const float normalBias = bias.z;
            if (type >= kFirstUnbiasedRendererType && type <= kLastUnbiasedRendererType)
                bias.z = 0.0f;
            draw.renderer->Render(draw.subset, *inputs);
            bias.z = normalBias;
            ++drawn;
        }
        // The last run may have been two-sided, so culling and depth bias go back to neutral here.
        device.SetForceCullMode(kNoForcedCull);
        device.SetGlobalDepthBias(0.0f, 0.0f);
    }
    // The view first: setting it resets the world matrix.
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
    return drawn;
}

void RenderDirectionalShadowMap(GfxDevice& device, const ShadowMapTarget& target,
                                const DirectionalShadowResult& cascades, const ShadowMapLightValues& light,
                                const ShadowCasterDraw* casters, size_t count)
{
    Vector4f* vectors = device.builtinValues.vectors;
    // Wireframe would leave holes in the depth map, so it is off while drawing and put back at the
    // end.
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);
    device.SetUserBackfaceMode(false);
    device.SetRenderTargets(BindingOfPair(target.color, target.depth));
    device.SetViewport(RectInt{0, 0, target.width, target.height});
    device.Clear(kClearAll, ClearColor{1.0f, 1.0f, 1.0f, 1.0f}, 1.0f, 0);
    vectors[kBuiltinVectorWorldSpaceLightPos0] =
        Vector4f(light.direction.x, light.direction.y, light.direction.z, 0.0f);
    if (light.commands != nullptr)
        light.commands->Execute(kLightEventBeforeShadowMap);
    const int32_t cascadeCount = cascades.columns * cascades.rows;
    for (int32_t row = 0; row < cascades.rows; ++row)
    {
        for (int32_t column = 0; column < cascades.columns; ++column)
        {
            const int32_t k = row * cascades.columns + column;
            const ShadowCascadeInfo& cascade = cascades.cascades[k];
            // An invalid cascade's cell keeps the cleared depth of 1.
            if (!cascade.valid)
                continue;
            // Both matrices must be on the device before the draw, which reads them back to
            // compute sort depths.
            device.SetViewMatrix(cascade.viewMatrix);
            device.SetProjectionMatrix(cascade.projection);
            UpdateCameraWorldClipPlanes(device);
            // Read back after the set, so the bias uses the device's form of the projection rather
            // than the cascade's own.
            const Matrix4x4f projection = device.GetDeviceProjectionMatrix();
            // A normal bias of 0.4 widened by 2.5 is 1.0; with texels of 0.02 by 0.01 the value
            // stored below is 0.02. Scaling by texel size makes the offset grow with coarser
            // cascades.
            const float normalBias = light.normalBias * (light.widerNormalBias ? kSoftNormalBiasScale : 1.0f);
            vectors[kBuiltinVectorLightShadowBias] =
                Vector4f(-(light.bias * projection.Get(2, 2)), 1.0f,
                         normalBias * std::max(cascade.texelWidth, cascade.texelHeight), 0.0f);
            // In a 2 by 2 atlas with cells of 1024, cascade 3 is at column 1, row 1 and starts at
            // (1024, 1024).
            const int32_t x = column * cascades.cascadeWidth;
            const int32_t y = row * cascades.cascadeHeight;
            // A single 2048 map draws into texels 1 to 2046, so lookups at its edge meet cleared
            // depth.
            if (cascadeCount == 1)
                device.SetViewport(
                    RectInt{x + 1, y + 1, cascades.cascadeWidth - 2, cascades.cascadeHeight - 2});
            else
                device.SetViewport(RectInt{x, y, cascades.cascadeWidth, cascades.cascadeHeight});
            DrawShadowCasters(device, k, casters, count);
        }
    }
    device.SetWireframe(wireframe);
}
