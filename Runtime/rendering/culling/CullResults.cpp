#include "Runtime/rendering/culling/CullResults.h"

#include "Runtime/foundation/jobs/JobScheduling.h"
#include "Runtime/foundation/memory/MemoryManager.h"

CullResults::CullResults() = default;

CullResults::~CullResults()
{
    WaitForJobs();
    WaitForJobGroup(cullingFence);
    WaitForJobGroup(builderFence);
    for (ShadowCasterCullResult* shadowed : shadowedLights)
        OXLEN_DELETE(shadowed, kMemTempAlloc);
}

void CullResults::AllocateVisibleLists()
{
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
