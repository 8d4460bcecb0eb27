/*
 * Turns a parsed render state into the form a pass keeps, where a value is either a constant or a
 * property id to look up later. ConvertPassState fills that state and then has its first device
 * states made under key 0. CollectStateProperties lists the ids on which those states depend, and
 * ComputeStateKey hashes the current values of such a list, so that states can be cached per
 * combination of values. The stencil switch at the end is one process-wide flag.
 */
#include "Runtime/shaders/runtime/PassState.h"

#include "Runtime/foundation/hash/MurmurHash2.h"
#include "Runtime/shaders/prismatica/ShaderTagRegistry.h"
#include "Runtime/shaders/programs/Program.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/properties/PropertyLookups.h"
#include "Runtime/shaders/properties/PropertySheet.h"
#include "Runtime/shaders/runtime/HashScratchBuffer.h"
#include "Runtime/shaders/runtime/PassPropertyUses.h"

#include <algorithm>

namespace Prismatica
{
namespace
{
constexpr uint32_t kStateKeySeed = 0x9747b28c;

bool s_PassStencilAllowed = true;

bool IsConstant(const StateValue& value, float constant)
{
    // A property id of -1 marks a constant; a property that merely happens to hold the number does
    // not match.
    return value.property == -1 && value.value == constant;
}

// Built-in ids are left out here, so neither the used properties nor the collected id lists
// receive them from this code.
bool NamesOrdinaryProperty(const StateValue& value)
{
    return value.property != -1 && !FastPropertyName{value.property}.IsBuiltin();
}

bool IsShadowCaster(const ParserTags& tags)
{
    const auto lightMode = tags.find(kTagLightMode);
    return lightMode != tags.end() && lightMode->second == kTagShadowCaster;
}

void AddAbsent(dynamic_array<int32_t>& ids, int32_t id)
{
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}
} // namespace

PassState::~PassState()
{
    for (Program* program : programs)
        if (program != nullptr)
            program->Release();
}

void ConvertPassState(PassState& state, const ParserRenderState& parsed, const ParserTags& passTags,
                      PassPropertyUses& usedProperties)
{
    state.raster[kRasterCull] = parsed.cull;
    state.raster[kRasterDepthBias] = parsed.offsetUnits;
    state.raster[kRasterSlopeDepthBias] = parsed.offsetFactor;
    // Shadow casters get their depth offset from the shadow set-up; a pass asking for the usual 1, 1 gets
    // none.
    if (IsConstant(parsed.offsetUnits, 1) && IsConstant(parsed.offsetFactor, 1) && IsShadowCaster(passTags))
    {
        // This has to follow the copies above, which it overwrites. An offset of 1, 1 read from
        // properties stays, since only constants match.
        state.raster[kRasterDepthBias] = MakeStateValue(0);
        state.raster[kRasterSlopeDepthBias] = MakeStateValue(0);
    }

    state.blend[kBlendSourceFactor] = parsed.srcBlend;
    state.blend[kBlendDestinationFactor] = parsed.dstBlend;
    state.blend[kBlendSourceFactorAlpha] = parsed.srcBlendAlpha;
    state.blend[kBlendDestinationFactorAlpha] = parsed.dstBlendAlpha;
    state.blend[kBlendOperation] = parsed.blendOp;
    state.blend[kBlendOperationAlpha] = parsed.blendOpAlpha;
    state.blend[kBlendColorMask] = parsed.colorMask;
    state.blend[kBlendAlphaToMask] = parsed.alphaToMask;

    state.depth[kDepthComparison] = parsed.zTest;
    state.depth[kDepthWrite] = parsed.zWrite;

    state.stencilReference = parsed.stencilRef;
    // The stencil reference is recorded here with a size of 4 bytes. CollectStateProperties does
    // not visit it, so a change of its value alone leaves a key hashed from the collected ids as
    // it is.
    if (NamesOrdinaryProperty(parsed.stencilRef))
        usedProperties.RecordPropertyUse(parsed.stencilRef.property, 4);

    state.stencilReadMask = parsed.stencilReadMask;
    state.stencilWriteMask = parsed.stencilWriteMask;
    state.stencil[kStencilCommon] = {parsed.stencilComp, parsed.stencilPass, parsed.stencilFail,
                                     parsed.stencilZFail};
    state.stencil[kStencilFront] = {parsed.stencilCompFront, parsed.stencilPassFront, parsed.stencilFailFront,
                                    parsed.stencilZFailFront};
    state.stencil[kStencilBack] = {parsed.stencilCompBack, parsed.stencilPassBack, parsed.stencilFailBack,
                                   parsed.stencilZFailBack};

    state.programID = parsed.gpuProgramID;

    // Comes last because the device states are made from the values copied above; null stands for
    // no material sheet.
    state.GetDeviceStates(0, nullptr, *GetGlobalShaderState());
}

void PassState::CollectStateProperties(const PropertySheet& defaults,
                                       dynamic_array<int32_t>& shaderStatePropertyIds)
{
    // Both results start afresh, as a pass shared by several sub-shaders can be visited more than
    // once.
    statePropertyIds.clear();
    refersToUnknownProperty = false;
    // Ids are kept in order of first visit and ComputeStateKey hashes values in list order, so
    // reordering these entries can change the keys.
    const StateValue* visited[] = {
        &blend[kBlendSourceFactor],
        &blend[kBlendDestinationFactor],
        &blend[kBlendSourceFactorAlpha],
        &blend[kBlendDestinationFactorAlpha],
        &blend[kBlendColorMask],
        &blend[kBlendAlphaToMask],
        &blend[kBlendOperation],
        &blend[kBlendOperationAlpha],
        &depth[kDepthWrite],
        &depth[kDepthComparison],
        &raster[kRasterCull],
        &raster[kRasterDepthBias],
        &raster[kRasterSlopeDepthBias],
        &stencilReadMask,
        &stencilWriteMask,
    };
    const auto visit = [&](const StateValue& value)
    {
        if (!NamesOrdinaryProperty(value))
            return;
        AddAbsent(statePropertyIds, value.property);
        if (defaults.FindFloat(FastPropertyName{value.property}) < 0)
            refersToUnknownProperty = true;
    };
    for (const StateValue* value : visited)
        visit(*value);
    for (const StencilBlock& block : stencil)
    {
        visit(block.comparison);
        visit(block.passOperation);
        visit(block.failOperation);
        visit(block.depthFailOperation);
    }
    // Merging keeps earlier ids in place: a shader list of 5, 7 and a pass list of 7, 9 give 5, 7,
    // 9.
    for (int32_t id : statePropertyIds)
        AddAbsent(shaderStatePropertyIds, id);
}

uint32_t PassState::ComputeStateKey(const dynamic_array<int32_t>& propertyIds, const PropertySheet* material,
                                    const GlobalShaderState& global)
{
    // The 0 matches the key under which ConvertPassState makes the first states, so a state
    // without properties needs no second entry.
    if (propertyIds.empty())
        return 0;
    const size_t size = propertyIds.size() * sizeof(float);
    HashScratchBuffer buffer(size);
    float* values = reinterpret_cast<float*>(buffer.Data());
    uint64_t source = 0;
    // Values sit in list order without their ids; three ids give 12 bytes. `source` only receives
    // the lookup's extra result and does not enter the hash.
    for (size_t i = 0; i < propertyIds.size(); ++i)
        values[i] = LookupFloatProperty(material, global, propertyIds[i], source);
    return MurmurHash2Standard(values, size, kStateKeySeed);
}

void SetPassStencilAllowed(bool allowed)
{
    s_PassStencilAllowed = allowed;
}

bool IsPassStencilAllowed()
{
    return s_PassStencilAllowed;
}

} // namespace Prismatica
