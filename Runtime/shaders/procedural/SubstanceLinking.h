#pragma once
#include "Platform/Substance/SubstanceKit.h"

#include <cstdint>
#include <vector>

struct ProceduralMaterialData;

// Links the packages of the snapshots waiting for a link in one linker run: each snapshot comes out linked
// (holding the run's shared SubstanceLinkedData, newlyLinked set), broken, or untouched (already broken, or
// loading behaviour 3). Handles are made under the kit context. Failures are reported as they happen.
void PackSubstances(const std::vector<ProceduralMaterialData*>& queue,
                    SubstanceKit::EngineContext* kitContext);
// Adds one shuffled output per output record of the snapshot; 0 or the kit's code.
int ShuffleOutputs(SubstanceKit::Linker* linker, ProceduralMaterialData& snapshot);
// The linker's report of a renumbered output (kind 0) or input (kind 1) id, applied to the snapshot being
// linked.
void OnLinkerUIDChanged(uint32_t kind, uint32_t oldUID, uint32_t newUID);
