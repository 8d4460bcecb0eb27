#pragma once
#include "Runtime/foundation/math/Vector4.h"

#include <cstdint>

class BaseRenderer;
class DrawBatcher;

// The lightmap scale-offsets last given to "oxlen_LightmapST" and "oxlen_DynamicLightmapST": set for a
// lightmapped renderer outside a static batch, back to the defaults (1, 1, 0, 0) otherwise. A change flushes
// the batcher's held-back draws first, then goes into the device's built-in values and the batcher's
// per-draw values.
class LightmapSTCache
{
public:
    // At the defaults, as the device's values are taken to be.
    explicit LightmapSTCache(DrawBatcher& batcher) : m_Batcher(batcher) {}

    void Set(const BaseRenderer& renderer, int32_t staticBatchMeshID);

private:
    void Write(const Vector4f& staticST, const Vector4f& realtimeST);

    DrawBatcher& m_Batcher;
    Vector4f m_StaticST{1.0f, 1.0f, 0.0f, 0.0f};
    Vector4f m_RealtimeST{1.0f, 1.0f, 0.0f, 0.0f};
    bool m_Default = true;
};
