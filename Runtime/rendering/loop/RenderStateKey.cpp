/*
 * Builds the key of a queue entry and compares two keys, exactly except for the LOD fade, which
 * has tolerances.
 */
#include "Runtime/rendering/loop/RenderStateKey.h"

#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/loop/RenderQueueEntry.h"

#include <cmath>

namespace
{
int32_t SignClass(float fade)
{
    return fade < 0.0f ? -1 : (fade > 0.0f ? 1 : 0);
}
} // namespace

bool LODFadesDiffer(float a, float b)
{
    if (a == b)
        return false;
    // Tested before the sixteenths, because 0 and 0.01 both floor to 0 and would otherwise pass as
    // equal.
    if (SignClass(a) != SignClass(b))
        return true;
    if (a < 0.0f)
        return std::fabs(a - b) > 1e-6f;
    // 0.50 and 0.55 both give 8; 0.57 gives 9.
    return std::floor(16.0f * a) != std::floor(16.0f * b);
}

RenderStateKey RenderStateKey::Build(const RenderQueueEntry& entry)
{
    return RenderStateKey{entry.material, entry.shader, entry.subShader, entry.lightmapIndices,
                          entry.node->lodFade};
}

bool RenderStateKey::Differs(const RenderStateKey& a, const RenderStateKey& b)
{
    return a.material != b.material || a.shader != b.shader || a.stateWord != b.stateWord ||
           a.lightmapWord != b.lightmapWord ||
           (a.lodFade != b.lodFade && LODFadesDiffer(a.lodFade, b.lodFade));
}
