#pragma once
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/rendering/shadows/ShadowMapSetup.h"

#include <cstdint>

class Camera;
class GfxDevice;
class GlobalShaderStateServices;
class ShadowMapJobHeader;
struct ActiveLight;
struct GfxCaps;
struct QualitySetting;

// Where the receiver constants of a directional light's cascades go in the device's built-in vectors:
// "_LightSplitsNear", "_LightSplitsFar", "oxlen_ShadowSplitSpheres0" to "oxlen_ShadowSplitSpheres3"
// (consecutive), "oxlen_ShadowSplitSqRadii" and "oxlen_ShadowCascadeScales"; the four world-to-shadow
// matrices are the frame matrices from "_World2Shadow" (kBuiltinMatrixWorldToShadow) on.
constexpr int32_t kBuiltinVectorLightSplitsNear = 51;
constexpr int32_t kBuiltinVectorLightSplitsFar = 52;
constexpr int32_t kBuiltinVectorShadowSplitSpheres0 = 53;
constexpr int32_t kBuiltinVectorShadowSplitSqRadii = 57;
constexpr int32_t kBuiltinVectorShadowCascadeScales = 58;

// The name of the screen-space shadow mask and of the shader that collects it.
inline constexpr const char* kScreenspaceShadowMapName = "Screenspace ShadowMap";
inline constexpr const char* kCollectShadowsShaderName = "Hidden/Internal-PrePassCollectShadows";

// What a directional light's receivers read of its cascades, as RenderShadowMap left them in the map's
// header: the four world-to-shadow matrices, the cascade count, the five split distances and the four split
// spheres (centre, radius squared).
struct ShadowReceiverCascades
{
    Matrix4x4f shadowMatrices[4];
    int32_t cascadeCount = 1;
    float splitDistances[5] = {};
    Vector4f splitSpheres[4];
};
// The receiver cascades of a drawn directional shadow map.
ShadowReceiverCascades GetShadowReceiverCascades(const ShadowMapJobHeader& header);

// A directional light's receiver constants: the four world-to-shadow matrices, the near and far split
// distances of the cascades (d0..d3 and d1..d4 of the five), the split spheres and their squared radii, and
// the cascade scales (1, s1, s2, s3), s_i the ratio of cascade 0's world-to-shadow scale along x to cascade
// i's (1e-6 added to both). Answers the keywords with "SHADOWS_SINGLE_CASCADE" set below two cascades and
// cleared otherwise.
ShadowKeywordBits SetShadowReceiverParams(GfxDevice& device, const ShadowReceiverCascades& cascades,
                                          ShadowKeywordBits keywords);

// Sets exactly the shadow keywords of the bits in the global keyword set.
void ApplyShadowKeywords(GlobalShaderStateServices& shaders, ShadowKeywordBits keywords);

// What the collection reads of a directional light's drawn shadow map.
struct ScreenSpaceShadowInputs
{
    Camera* camera = nullptr;
    const ActiveLight* light = nullptr;
    // The shadow map as the collection pass samples it (device texture ID and size); the header is given back
    // (ReleaseShadowMap, the pointer cleared) unless in stereo.
    ShadowMapJobHeader** shadowMap = nullptr;
    int32_t shadowMapTextureID = 0;
    int32_t shadowMapWidth = 0;
    int32_t shadowMapHeight = 0;
    int32_t shadowType = 1;
    // The camera renders both eyes (Camera::IsStereoEnabled): the map stays for the second eye.
    bool stereo = false;
};

// The collection's inputs for the light's map just drawn into `shadowMap`'s target, in stereo when the camera
// renders both eyes.
ScreenSpaceShadowInputs ScreenSpaceShadowInputsFor(Camera& camera, const ActiveLight& light,
                                                   ShadowMapJobHeader*& shadowMap, int32_t textureID,
                                                   int32_t width, int32_t height);

// Resolves the light's shadow map into a temporary screen-sized mask ("Screenspace ShadowMap", format 0, no
// depth, linear) with one full-screen quad of the hidden material of "Hidden/Internal-PrePassCollectShadows":
// cleared to (1, 0, 1, 0), a 0..1 orthographic projection (near -1, far 100), "_ShadowMapTexture" of the
// material the map, the light's command buffers of event 2 before and 3 after; sub-shader 0, or the one
// tagged "ShadowmapFilter" = "PCF_5x5" for soft shadows that are allowed on shader level 30 and more when it
// is not the first. The quad's corners carry the texture coordinate (u, v, 0) and as normal the camera-space
// ray to the far plane at that viewport point (z growing ahead). The keywords are the light's without the
// screen variant or soft shadows while the pass draws, and its screen variant (soft allowed) afterwards; the
// last ones answered in `keywords`. The mask's instance ID, 0 when no temporary texture is given or the
// shaders library is not installed.
int32_t CollectScreenSpaceShadows(const ScreenSpaceShadowInputs& inputs, const QualitySetting& quality,
                                  const GfxCaps& caps, ShadowKeywordBits& keywords);
