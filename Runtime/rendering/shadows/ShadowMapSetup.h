#pragma once
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/rendering/shadows/ShadowProjections.h"

#include <cstdint>

struct GfxCaps;
struct QualitySetting;

// Whether shadows can be drawn at all: the device renders to textures and cube maps and samples depth, the
// quality level has shadows and, with the distance check, a shadow distance above 0.
bool CanUseShadows(const GfxCaps& caps, const QualitySetting& quality, bool checkDistance);
// Soft shadows: the quality level's shadows above 1 and a shadow distance above 0.
bool AreSoftShadowsEnabled(const QualitySetting& quality);

// The eight shadow keywords, by their order in the built-in keyword registry (index kFirstShadowKeyword + n).
enum ShadowKeyword : int32_t
{
    kShadowsOff,
    kShadowsDepth,
    kShadowsScreen,
    kShadowsCube,
    kShadowsSoft,
    kShadowsSplitSpheres,
    kShadowsNative,
    kShadowsSingleCascade,
    kShadowKeywordCount
};
inline constexpr int32_t kFirstShadowKeyword = 5;

// The shadow keywords' states; bit n is keyword n.
using ShadowKeywordBits = uint32_t;

// The keywords for drawing a light: soft for shadow type 2 when allowed; split spheres for a shadowed
// directional light with stable fit; then screen (native without the collection), cube for point lights,
// else depth (native with shadow map render textures). The single-cascade keyword is kept as it was.
ShadowKeywordBits SetShadowKeywords(ShadowKeywordBits keywords, int32_t lightType, int32_t shadowType,
                                    bool screenSpace, bool softAllowed, int32_t shadowProjection,
                                    bool nativeShadowMaps, bool screenSpaceCollection);
// All eight cleared and "SHADOWS_OFF" set.
ShadowKeywordBits SetNoShadowKeywords();

// What a light's shadow map is made from.
struct ShadowMapPlanInputs
{
    int32_t lightType = 1;
    // The light's shadow resolution, -1 for the quality level's.
    int32_t lightResolution = -1;
    Rectf screenRect{0.0f, 0.0f, 1.0f, 1.0f};
    float cameraPixelWidth = 0.0f;
    float cameraPixelHeight = 0.0f;
    bool orthographicCamera = false;
    float nearPlane = 0.3f;
    float shadowDistance = 0.0f;
    MinMaxAABB receiverBounds;
    int32_t casterCount = 0;
    // The device supports the screen-space shadow collection.
    bool screenSpaceCollection = false;
    // Bytes the device counts for render textures and textures.
    int64_t usedBytes = 0;
};

// A shadow map's size, format and cascades.
struct ShadowMapPlan
{
    int32_t width = 0;
    int32_t height = 0;
    bool cube = false;
    int32_t format = 3;
    int32_t resolutionShift = 0;
    ShadowCascadeSplits splits;
};

// The bytes of a shadow map's render texture with its 16-bit depth buffer (six faces for a cube).
int64_t EstimateShadowMapMemory(int32_t width, int32_t height, int32_t format, bool cube);

// Chooses the map: none (false) for empty receivers, no casters, a point light the device cannot render to a
// cube for, or a size below 5 pixels once fitted to the memory budget.
bool PlanShadowMap(const ShadowMapPlanInputs& inputs, const QualitySetting& quality, const GfxCaps& caps,
                   ShadowMapPlan& plan);
