#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstddef>
#include <cstdint>

class ShaderPassServices;
class Shader;
struct ActiveLight;
struct CullResults;
struct RenderQueueEntry;

// The light list of a render queue entry's node in the cull results: the entries from first to first + count
// of `objectLightEntries`; none when the results carry no lists.
struct ObjectLightRange
{
    size_t first = 0;
    size_t count = 0;
};
ObjectLightRange GetObjectLightRange(const CullResults& results, const RenderQueueEntry& entry);

// The base pass's lights without the lighting library: no main light ("_LightColor0" 0) and no vertex light
// ("VERTEXLIGHT_ON" off).
void SetNoBasePassLights();

// The passes the loops draw by light mode.
enum PassLightMode : int32_t
{
    kLightModeAlways = 0,
    kLightModeVertex = 1,
    kLightModeVertexLM = 2,
    kLightModeVertexLMRGBM = 3,
    kLightModeForwardBase = 4,
    kLightModeForwardAdd = 5,
    kLightModePrePassBase = 6,
    kLightModePrePassFinal = 7,
    kLightModeDeferred = 10,
};

// Whether a pass of any sub-shader of the shader lights objects: a "VERTEX", "FORWARDBASE", "FORWARDADD",
// "PREPASSBASE" or "PREPASSFINAL" pass.
bool HasLightingPasses(ShaderPassServices& shaders, Shader& shader);

// Whether a pass is drawn for an object: every option it requires is on, and its light mode serves the
// object (lightmapped or not, RGBM lightmaps or not; with a vertex-lit sub-shader only the vertex-lit
// modes; "FORWARDADD" only with an additive light).
bool PassMatchesForward(uint32_t qualityOptions, uint32_t requiredOptions, int32_t lightMode,
                        bool lightmapped, bool useRGBM, bool vertexLitSubShader, bool hasAdditiveLights);
bool PassMatchesVertexLit(uint32_t qualityOptions, uint32_t requiredOptions, int32_t lightMode,
                          bool lightmapped, bool useRGBM);
