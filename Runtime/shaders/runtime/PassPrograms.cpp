/*
 * Chooses a program variant for each stage of a pass and hands the choice to the device. While a
 * shader is set up, SetProgram fills the stages and gathers the keyword sets they exclude, then
 * FinishPrograms removes those sets from all stages. At draw time ApplyNormalPass calls
 * SelectVariants, which shares the failedKeywordSets list and falls back to the error shader's
 * variants, then passes programs and parameter values to the device and applies the device states
 * last.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GpuProgram.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/programs/Program.h"
#include "Runtime/shaders/programs/SubProgram.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/properties/PropertySheet.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/PassState.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/SubShader.h"
#include "Runtime/shaders/runtime/VariantFailures.h"

#include <algorithm>

namespace Prismatica
{
namespace
{
// A selection gives up at the tenth rejected variant.
constexpr int32_t kMaximumRejections = 10;
// The kind of a GPU program whose text holds both the vertex and the fragment stage.
constexpr int32_t kCombinedProgramKind = 6;

// Keeps the list free of duplicates, since the same failed set can come from several stages and
// again at each rejection.
void AppendAbsent(dynamic_array<ShaderKeywordSet>& sets, const dynamic_array<ShaderKeywordSet>& added)
{
    for (const ShaderKeywordSet& set : added)
        if (std::find(sets.begin(), sets.end(), set) == sets.end())
            sets.push_back(set);
}

// The first variant of each stage program of the error shader's active sub-shader's first pass.
void ChooseErrorShaderPrograms(SubProgram* (&chosen)[PassState::kStageCount])
{
    // Cleared first, so every early return below leaves all stages null, which callers must
    // accept.
    std::fill(std::begin(chosen), std::end(chosen), nullptr);
    const RuntimeShader* errorShader = GetErrorRuntimeShader();
    if (errorShader == nullptr || errorShader->subShaders.empty())
        return;
    const SubShader& active = errorShader->GetActiveSubShader();
    if (active.PassCount() == 0)
        return;
    const PassState& state = active.GetPass(0)->state;
    for (int32_t stage = 0; stage < PassState::kStageCount; ++stage)
    {
        const Program* program = state.programs[stage];
        if (program == nullptr || program->SubPrograms().empty())
            continue;
        chosen[stage] = program->SubPrograms()[0];
        // The caller reads gpuProgram straight after the choice, so it has to be requested here.
        chosen[stage]->EnsureGpuProgram();
    }
}
} // namespace

void PassState::SetProgram(int32_t stage, Program* program)
{
    if (program == nullptr || stage < 0 || stage >= kStageCount)
        return;
    // A program without variants marks the whole pass unusable and leaves the stage as it was,
    // without taking a reference.
    if (!program->HasSubPrograms())
    {
        unusable = true;
        return;
    }
    AppendAbsent(failedKeywordSets, program->ExcludedKeywordSets());
    // Taken before the old program is released, so that setting the same program again cannot
    // destroy it in between.
    program->AddReference();
    if (programs[stage] != nullptr)
        programs[stage]->Release();
    programs[stage] = program;
    program->UpdateUsesShadowKeywords();
}

// Runs after the stages are set, because a keyword set that failed in one stage must go from the
// others too. A stage left without variants makes the pass unusable.
void PassState::FinishPrograms()
{
    if (failedKeywordSets.empty())
        return;
    for (Program* program : programs)
    {
        if (program == nullptr)
            continue;
        program->RemoveVariants(failedKeywordSets);
        if (!program->HasSubPrograms())
            unusable = true;
    }
}

bool PassState::SelectVariants(Shader* shader, SubProgram* (&chosen)[kStageCount],
                               const GlobalShaderState& global)
{
    const ShaderKeywordSet& keywords = global.keywords;
    std::fill(std::begin(chosen), std::end(chosen), nullptr);
    int32_t rejections = 0;
    int32_t stage = 0;
    while (stage < kStageCount)
    {
        Program* program = programs[stage];
        if (program == nullptr)
        {
            ++stage;
            continue;
        }
        ShaderKeywordSet used;
        int32_t status = kVariantFound;
        SubProgram* subProgram = program->FindSubProgram(keywords, used, status);
        // Any status other than a rejection is final for this stage, and the search moves on.
        if (status != kVariantRejected)
        {
            chosen[stage++] = subProgram;
            continue;
        }
        // Both the requested keywords and the set the variant really used are excluded in every
        // stage, so that no stage keeps a variant whose counterpart was rejected.
        for (Program* other : programs)
        {
            if (other == nullptr)
                continue;
            other->ExcludeKeywords(keywords);
            other->ExcludeKeywords(used);
        }
        // Choices made for earlier stages are dropped too: a rejection in the fragment stage
        // restarts at stage 0, so that all stages are chosen from the reduced variants.
        std::fill(std::begin(chosen), std::end(chosen), nullptr);
        // The failed sets leave every stage now, before anything is chosen again: a stage's cached answer
        // may be a variant they remove, which must not stay chosen.
        for (const Program* other : programs)
            if (other != nullptr)
                AppendAbsent(failedKeywordSets, other->ExcludedKeywordSets());
        FinishPrograms();
        ++rejections;
        // Up to the ninth rejection the search starts over. From the tenth on the stage only moves
        // forward, which guarantees that the loop ends.
        if (rejections < kMaximumRejections)
            stage = 0;
        else
            ++stage;
    }

    const SubProgram* fragment = chosen[kFragmentStage];
    // A combined program carries the vertex stage in its own text, so finding one in the fragment
    // stage with no vertex variant chosen counts as a failure.
    const bool combinedWithoutVertex = chosen[kVertexStage] == nullptr && fragment != nullptr &&
                                       fragment->gpuProgram != nullptr &&
                                       fragment->gpuProgram->programKind == kCombinedProgramKind;
    // An unusable pass fails here only if a variant was rejected during this call.
    const bool failed =
        rejections >= kMaximumRejections || (rejections > 0 && unusable) || combinedWithoutVertex;
    if (!failed)
        return true;
    ChooseErrorShaderPrograms(chosen);
    (rejections > 0 ? ShadersToRecheck() : ShadersToSwitchToError())
        .push_back(shader != nullptr ? shader->GetInstanceID() : 0);
    return false;
}

const VertexInputMap* PassState::ApplyNormalPass(uint32_t key, const PropertySheet* material,
                                                 const GlobalShaderState& global, Shader* shader)
{
    SubProgram* chosen[kStageCount];
    // The answer is not needed: on failure chosen already holds the error shader's variants, or
    // nulls if it has none.
    SelectVariants(shader, chosen, global);

    GpuProgram* gpuPrograms[kStageCount] = {};
    ProgramParameterLayout* parameters[kStageCount] = {};
    for (int32_t stage = 0; stage < kStageCount; ++stage)
    {
        if (chosen[stage] == nullptr)
            continue;
        gpuPrograms[stage] = chosen[stage]->gpuProgram;
        parameters[stage] = chosen[stage]->parameters;
    }
    GfxDevice& device = GetGfxDevice();
    if (device.isThreadable)
    {
        ShaderPropertySources sources;
        sources.material = material;
        sources.global = &global.sheet;
        sources.builtins = &device.builtinValues;
        uint8_t* values[kStageCount] = {};
        for (int32_t stage = 0; stage < kStageCount; ++stage)
        {
            if (parameters[stage] == nullptr)
                continue;
            parameters[stage]->Finalise();
            // Read after Finalise. At least 16 bytes are allocated, so a layout without values
            // still gets a buffer.
            const size_t size = static_cast<size_t>(parameters[stage]->valueSize);
            values[stage] =
                static_cast<uint8_t*>(OXLEN_MALLOC_ALIGNED(kMemTempAlloc, std::max<size_t>(size, 16), 16));
            bool missing = false;
            parameters[stage]->PrepareValues(sources, values[stage], values[stage], nullptr, missing);
        }
        static_cast<GfxThreadableDevice&>(device).SetShadersThreadable(gpuPrograms, parameters, values);
        // The buffers are freed as soon as the call returns, so the device must be done with them
        // by then.
        for (uint8_t* buffer : values)
            if (buffer != nullptr)
                OXLEN_FREE(kMemTempAlloc, buffer);
    }
    else
    {
        device.SetShadersMainThread(gpuPrograms, parameters);
    }

    ApplyDeviceStates(key, material, global);
    // Points into the chosen variant, so it is valid only as long as that variant lives.
    return chosen[kVertexStage] != nullptr ? &chosen[kVertexStage]->channels : nullptr;
}

} // namespace Prismatica
