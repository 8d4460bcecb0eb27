#pragma once
#include "Platform/Substance/SubstanceKit.h"

#include <cstdint>

class ProceduralMaterial;

// What procedural materials ask of the Substance system: a generation (or, for a package, the lowering of its
// budget), a link, a place among the animated materials, the end of a handle's use, the wait until the system
// is idle, and the load counter that new materials take. Without a system (GetSubstanceSystem null) every
// request does nothing, nothing waits and the counter reads 0.
void QueueSubstanceGeneration(ProceduralMaterial& material, bool forPackage);
void QueueSubstanceLink(ProceduralMaterial& material);
void AddSubstanceAnimatedMaterial(ProceduralMaterial& material);
void RemoveSubstanceHandleUser(SubstanceKit::Handle* handle, int32_t materialID);
void WaitForSubstanceCompletion();
int32_t GetSubstanceLoadCounter();
