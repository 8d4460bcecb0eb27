#pragma once
#include "Platform/Substance/SubstanceKit.h"
#include "Runtime/shaders/procedural/SubstanceInputPush.h"
#include "Runtime/shaders/procedural/SubstanceOutputCache.h"
#include "Runtime/shaders/procedural/SubstanceOutputRecord.h"

#include <cstdint>
#include <map>
#include <set>

class DownloadCache;
struct ProceduralMaterialData;
struct SubstanceLinkedData;

// What one generation pass works with on the processing thread: the outputs asked of the kit by linked id,
// the results by texture ID (from the cache and the kit), the output cache (none: no cache is used), where
// failures are posted and the hand-over of the memory budget to the linked package about to compute.
struct SubstanceGenerationPass
{
    std::map<uint32_t, SubstanceOutputRecord> outputsInFlight;
    SubstanceComputedOutputs computedOutputs;
    DownloadCache* cache = nullptr;
    SubstanceErrorPost postError = nullptr;
    void (*useMemoryBudget)(SubstanceLinkedData& linkedData) = nullptr;
};

// One generation pass over the snapshot: outputs found in the cache are taken from it, the changed inputs'
// values and hints are pushed, and the outputs they alter, those whose textures have no pixels and, for a
// readable material, all of them are computed and written to the cache. True when results are to be handed
// on (a broken snapshot hands on none), false when nothing was computed.
bool GenerateSubstanceOutputs(ProceduralMaterialData& snapshot, SubstanceGenerationPass& pass);

// Pass 0 or 1 of the output selection: the outputs to compute that were not read from the cache become the
// outputs in flight and are pushed to the kit (flags 2 in pass 0, 0x802 in pass 1). With none to push the
// pass has nothing to compute.
void SelectSubstanceOutputs(ProceduralMaterialData& snapshot, SubstanceGenerationPass& pass,
                            int32_t passIndex, uint8_t& computeFlag, std::set<uint32_t>& outputUIDs,
                            const std::set<uint32_t>& cachedUIDs);

// A computed output of the kit: kept under the texture of its output in flight (a result held for that
// texture is freed); the pixels of an output not in flight are freed.
void ReceiveComputedOutput(SubstanceGenerationPass& pass, const SubstanceKit::ComputedOutput& output);
