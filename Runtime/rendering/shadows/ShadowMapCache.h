#pragma once
#include "Runtime/foundation/containers/LabelledAllocator.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/rendering/shadows/ShadowMapDrawing.h"

#include <cstdint>
#include <functional>
#include <map>

// One light's shadows as a camera render computed them: the map (its device target, which the cache owns
// once the data is inserted), the world-to-shadow matrices of its cascades (the first alone for a spot
// light), the cascades' split distances and their count.
class ShadowMapJobHeader;

struct CachedShadowData
{
    ShadowMapTarget shadowMap;
    Matrix4x4f shadowMatrices[4];
    float splitDistances[5] = {};
    int32_t cascadeCount = 1;
};

// The shadow data of the lights a camera shadowed during its current render, by the light's instance ID, so
// that one light's map is drawn once per camera render however many passes need it. Made with the camera
// and emptied after its render (a camera rendering for two eyes keeps it for the other eye).
class ShadowMapCache
{
public:
    static ShadowMapCache* Create();
    // Frees the cache without destroying the maps its entries hold; null is accepted.
    static void Destroy(ShadowMapCache* cache);

    // The light's data; null when the light has none (a light instance ID of 0 is looked up as any other).
    static const CachedShadowData* Find(const ShadowMapCache& cache, int32_t lightInstanceID);
    // Adds a copy of the data under the light, which takes over its map; a light already present keeps its
    // first data (and the caller its map).
    static bool Insert(ShadowMapCache& cache, int32_t lightInstanceID, const CachedShadowData& data);
    // Destroys every entry's map that has surfaces (on the current device), then empties the cache.
    static void Clear(ShadowMapCache& cache);

    size_t Size() const { return m_Entries.size(); }

private:
    using Entries = std::map<int32_t, CachedShadowData, std::less<int32_t>,
                             StaticLabelAllocator<std::pair<const int32_t, CachedShadowData>, kMemShadow>>;
    Entries m_Entries;
};

// The data to cache of a drawn shadow map: its target, cascade count and split distances, and the four
// cascade matrices of a directional light or the one matrix of a spot light.
CachedShadowData MakeCachedShadowData(const ShadowMapJobHeader& header);
