/*
 * Runs one generation over a snapshot and collects its results by texture.
 * GenerateSubstanceOutputs tries the cache first; otherwise it pushes input values, selects
 * outputs, pushes hints, selects again and runs the kit. The set outputUIDs carries the package
 * ids of wanted outputs between these steps, while the kit is addressed by linked ids.
 * ReceiveComputedOutput uses the outputs in flight to turn a linked id back into a texture.
 */
#include "Runtime/shaders/procedural/SubstanceGeneration.h"

#include "Runtime/shaders/procedural/ProceduralMaterialData.h"
#include "Runtime/shaders/procedural/SubstanceLinkedData.h"
#include "Runtime/shaders/procedural/SubstanceMemory.h"

#include <vector>

namespace
{
void Post(const SubstanceGenerationPass& pass, const char* message, int32_t materialID, int code)
{
    if (pass.postError != nullptr)
        pass.postError(message, materialID, uint32_t(code));
}
} // namespace

void SelectSubstanceOutputs(ProceduralMaterialData& snapshot, SubstanceGenerationPass& pass,
                            int32_t passIndex, uint8_t& computeFlag, std::set<uint32_t>& outputUIDs,
                            const std::set<uint32_t>& cachedUIDs)
{
    if (passIndex == 0)
    {
        // Pass 0 also wants outputs whose texture has no device pixels yet, even if no input
        // changed.
        for (const SubstanceOutputRecord& record : snapshot.outputs)
        {
            if (record.textureID != 0 && !record.hasDevicePixels)
            {
                outputUIDs.insert(record.GetPackageUID());
                computeFlag = 1;
            }
        }
    }
    // Rebuilt in each pass, so what pass 1 selects replaces the selection of pass 0.
    pass.outputsInFlight.clear();
    std::vector<uint32_t> toCompute;
    for (const SubstanceOutputRecord& record : snapshot.outputs)
    {
        const uint32_t packageUID = record.GetPackageUID();
        if (record.textureID == 0 || outputUIDs.count(packageUID) == 0 || cachedUIDs.count(packageUID) != 0)
            continue;
        // Keyed by linked id because the kit reports a computed output under that id, while the
        // wanted and cached sets hold package ids.
        pass.outputsInFlight[record.GetLinkedUID()] = record;
        toCompute.push_back(record.GetLinkedUID());
    }
    if (toCompute.empty())
    {
        // Clearing the set carries the decision into pass 1: PushHints may set computeFlag again,
        // but with no ids left the second selection resets it. A readable material is run even so.
        outputUIDs.clear();
        computeFlag = 0;
        return;
    }
    const uint32_t flags = passIndex == 0 ? kSubstancePushOutputs : kSubstancePushOutputsHint;
    const int code = SubstanceKit::PushOutputs(snapshot.linkedData->handle, flags, toCompute.data(),
                                               uint32_t(toCompute.size()), 0);
    if (code != 0)
        Post(pass, "Failed to apply substance texture outputs", snapshot.materialID, code);
}

bool GenerateSubstanceOutputs(ProceduralMaterialData& snapshot, SubstanceGenerationPass& pass)
{
    if (snapshot.HasFlag(kSubstanceBroken))
        return true;
    std::set<uint32_t> cachedUIDs;
    if (pass.cache != nullptr &&
        LoadSubstanceOutputsFromCache(snapshot, *pass.cache, cachedUIDs, pass.computedOutputs))
    {
        // The kit has not seen these values. An input with kInputChanged keeps that flag, so
        // PushValues still sends it in a later generation.
        for (SubstanceInput& input : snapshot.m_Inputs)
            input.flags &= ~kInputNeedsApply;
        return true;
    }
    // An unlinked snapshot has no handle to compute with.
    if (snapshot.linkedData == nullptr || snapshot.linkedData->handle == nullptr)
        return false;
    if (pass.useMemoryBudget != nullptr)
        pass.useMemoryBudget(*snapshot.linkedData);
    std::set<uint32_t> outputUIDs;
    uint8_t computeFlag = 0;
    // This order is needed. Pass 0 fills outputUIDs from the inputs before the first selection,
    // and pass 1 clears the change flags that pass 0 reads; swapped, changed values would not be
    // pushed.
    ApplyInputs(snapshot, 0, computeFlag, outputUIDs, pass.postError);
    const bool readable = snapshot.HasFlag(kSubstanceIsReadable);
    if (readable)
    {
        for (const SubstanceOutputRecord& record : snapshot.outputs)
            outputUIDs.insert(record.GetPackageUID());
    }
    SelectSubstanceOutputs(snapshot, pass, 0, computeFlag, outputUIDs, cachedUIDs);
    ApplyInputs(snapshot, 1, computeFlag, outputUIDs, pass.postError);
    SelectSubstanceOutputs(snapshot, pass, 1, computeFlag, outputUIDs, cachedUIDs);
    SubstanceKit::Handle* handle = snapshot.linkedData->handle;
    // EndComputation is called on this way out too, as inputs and outputs may already have been
    // pushed to the handle.
    if (!readable && computeFlag == 0)
    {
        SubstanceKit::EndComputation(handle);
        return false;
    }
    const int code = SubstanceKit::Run(handle, 0);
    if (code != 0)
        Post(pass, "Failed to start substance computation", snapshot.materialID, code);
    SubstanceKit::EndComputation(handle);
    if (pass.cache != nullptr)
        SaveSubstanceOutputsToCache(snapshot, *pass.cache, cachedUIDs, pass.computedOutputs);
    return true;
}

void ReceiveComputedOutput(SubstanceGenerationPass& pass, const SubstanceKit::ComputedOutput& output)
{
    auto* pixels = static_cast<uint8_t*>(output.pixels);
    const auto inFlight = pass.outputsInFlight.find(output.outputId);
    if (inFlight == pass.outputsInFlight.end())
    {
        // The pixels are handed over with the call, so an output nobody waits for must be freed
        // here.
        FreeSubstanceBuffer(pixels);
        return;
    }
    const SubstanceOutputResult result = {
        pixels, output.width, output.height, output.formatCode, output.channelOrder, output.mipCount};
    // try_emplace leaves an existing entry alone. If texture 40 already holds buffer A and B
    // arrives, A is freed and B stored, so the map owns one buffer per texture.
    auto [entry, added] = pass.computedOutputs.try_emplace(inFlight->second.textureID, result);
    if (!added)
    {
        FreeSubstanceBuffer(entry->second.pixels);
        entry->second = result;
    }
}
