#pragma once
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstddef>
#include <cstdint>

class BaseRenderer;
class CommandBufferEventLists;
class Material;
class Shader;
class GfxDevice;
struct RenderSurfaceBase;
struct VertexInputMap;
struct DirectionalShadowResult;

// A shadow map's storage, named "Shadowmap": a 16-bit depth texture (sampled by the receivers) and a colour
// texture of the same size that the caster pass may write depth into; for a point light a colour cube map of
// the map's format (sampled by the receivers: the casters write their distance from the light into it) and a
// 16-bit depth buffer its faces share.
struct ShadowMapTarget
{
    int32_t colorTextureID = 0;
    int32_t depthTextureID = 0;
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    bool cube = false;
};

// Makes both surfaces; false (nothing left behind) when the device cannot.
bool CreateShadowMapTarget(GfxDevice& device, int32_t width, int32_t height, ShadowMapTarget& target);
bool CreateCubeShadowMapTarget(GfxDevice& device, int32_t size, int32_t format, ShadowMapTarget& target);
void DestroyShadowMapTarget(GfxDevice& device, ShadowMapTarget& target);

// One draw of a caster into the shadow map: one submesh of a renderer with the shadow-caster pass of one
// material's sub-shader.
struct ShadowCasterDraw
{
    BaseRenderer* renderer = nullptr;
    Material* material = nullptr;
    Shader* shader = nullptr;
    int32_t subShader = 0;
    Matrix4x4f worldMatrix;
    AABB worldBounds;
    int32_t subset = 0;
    int32_t meshKey = 0;
    // The material's shadow-caster state key.
    uint32_t stateKey = 0;
    // Cast-shadows mode 2: drawn without culling.
    bool twoSided = false;
    // Bit n: drawn into cascade n.
    uint32_t cascadeMask = 1;
};

// The sort key of a caster: low word mesh key << 16 | 14 bits of depth (0..1), high word the state key's low
// 31 bits with bit 31 for two-sided casters; sorted ascending, so that casters batch by pass and mesh.
uint64_t ShadowCasterSortKey(int32_t meshKey, float depth, uint32_t stateKey, bool twoSided);

// Draws the casters with a bit of the cascade, sorted by key, with depth bias (1, 1): a pass is set whenever
// the key's high word changes (the material's shadow-caster pass through the shader seam; the draws are
// skipped while it gives none); two-sided casters draw with culling forced off; renderers of types 5 to 8
// draw with the normal bias of "oxlen_LightShadowBias" at 0. The device's view and world matrices are
// restored afterwards. Answers how many draws it made.
int32_t DrawShadowCasters(GfxDevice& device, int32_t cascade, const ShadowCasterDraw* casters, size_t count);

// The light's side of drawing its map.
struct ShadowMapLightValues
{
    // The direction the light shines in.
    Vector3f direction;
    float bias = 0.05f;
    float normalBias = 0.4f;
    // Soft shadows drawn with a wider normal bias (2.5 times).
    bool widerNormalBias = false;
    // The light's command buffers (null for none): event 0 runs once the map is cleared.
    CommandBufferEventLists* commands = nullptr;
};

// Renders a directional light's map: binds the target, clears to depth 1 (colour white), runs the light's
// commands of event 0 and draws every valid cascade into its atlas cell (with one cascade inside a one-pixel
// border that stays clear), with "_WorldSpaceLightPos0" the light's direction and "oxlen_LightShadowBias"
// (-(bias x P[2][2]), 1, normal bias x the larger texel size, 0) per cascade. The view is set before the
// world matrices. The render target stays bound.
void RenderDirectionalShadowMap(GfxDevice& device, const ShadowMapTarget& target,
                                const DirectionalShadowResult& cascades, const ShadowMapLightValues& light,
                                const ShadowCasterDraw* casters, size_t count);
