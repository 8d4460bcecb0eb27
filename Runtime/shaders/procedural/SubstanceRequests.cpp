#include "Runtime/shaders/procedural/SubstanceRequests.h"

void QueueSubstanceGeneration(ProceduralMaterial&, bool) {}

void QueueSubstanceLink(ProceduralMaterial&) {}

void AddSubstanceAnimatedMaterial(ProceduralMaterial&) {}

void RemoveSubstanceHandleUser(SubstanceKit::Handle*, int32_t) {}

void WaitForSubstanceCompletion() {}

int32_t GetSubstanceLoadCounter()
{
    return 0;
}
