/*
 * Tracks the live cull results in one list, so that a renderer leaving the scene can be struck out
 * of each, and settles a result's jobs before its lists are freed. WaitForJobs leaves out the
 * culling and builder fences, which the destructor waits for itself.
 */
#include "Runtime/rendering/culling/CullResults.h"

#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>
#include <vector>

namespace
{
// The cull results that exist, made and destroyed on the main thread.
std::vector<CullResults*>& LiveCullResults()
{
    static std::vector<CullResults*> live;
    return live;
}
} // namespace

CullResults::CullResults()
{
    LiveCullResults().push_back(this);
}

CullResults::~CullResults()
{
    std::erase(LiveCullResults(), this);
    WaitForJobs();
    WaitForJobGroup(cullingFence);
    WaitForJobGroup(builderFence);
    for (ShadowCasterCullResult* shadowed : shadowedLights)
        OXLEN_DELETE(shadowed, kMemTempAlloc);
}

void ForgetVisibleRenderer(const BaseRenderer& renderer)
{
    for (CullResults* results : LiveCullResults())
    {
        // The builder job appends to visibleNodes, so it must be done before the list is walked.
        // Nodes are then cleared, not erased, because the object light offsets match them by
        // index.
        WaitForJobGroup(results->builderFence);
        for (VisibleNode& node : results->visibleNodes)
            if (node.renderer == &renderer)
                node.renderer = nullptr;
    }
}

void CullResults::AllocateVisibleLists()
{
    // The renderer lists in parameters must be set first; each index list gets room for the case
    // where every renderer is visible.
    for (int32_t list = 0; list < kRendererListCount; ++list)
        cullingOutput.visible[list].Allocate(static_cast<int32_t>(parameters.renderers[list].count));
}

void CullResults::WaitForJobs()
{
    WaitForJobGroup(occlusionFence);
    WaitForJobGroup(lightListFence);
    WaitForJobGroup(shadowJobFence);
    for (ShadowCasterCullResult* shadowed : shadowedLights)
        WaitForJobGroup(shadowed->casterFence);
}
