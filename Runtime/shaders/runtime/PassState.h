#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/gfx_device/RenderStateDescriptions.h"
#include "Runtime/shaders/prismatica/ParserState.h"
#include "Runtime/shaders/prismatica/StateValue.h"
#include "Runtime/shaders/properties/ShaderKeywordSet.h"

#include <cstdint>

class Shader;
struct GlobalShaderState;
struct VertexInputMap;

namespace Prismatica
{
class Pass;
class PassPropertyUses;
class Program;
class PropertySheet;
class SubProgram;

// The blend values of a pass state, in their order.
enum BlendValueIndex : int32_t
{
    kBlendSourceFactor = 0,
    kBlendDestinationFactor = 1,
    kBlendSourceFactorAlpha = 2,
    kBlendDestinationFactorAlpha = 3,
    kBlendOperation = 4,
    kBlendOperationAlpha = 5,
    kBlendColorMask = 6,
    kBlendAlphaToMask = 7,
    kBlendValueCount = 8,
};

enum DepthValueIndex : int32_t
{
    kDepthWrite = 0,
    kDepthComparison = 1,
    kDepthValueCount = 2,
};

enum RasterValueIndex : int32_t
{
    kRasterCull = 0,
    kRasterDepthBias = 1,
    kRasterSlopeDepthBias = 2,
    kRasterValueCount = 3,
};

// The stencil blocks of a pass state, in their order.
enum StencilBlockIndex : int32_t
{
    kStencilCommon = 0,
    kStencilFront = 1,
    kStencilBack = 2,
    kStencilBlockCount = 3,
};

// One stencil block: the comparison (8 always) and the pass, fail and depth-fail operations (0 keep).
struct StencilBlock
{
    StateValue comparison = MakeStateValue(8);
    StateValue passOperation = MakeStateValue(0);
    StateValue failOperation = MakeStateValue(0);
    StateValue depthFailOperation = MakeStateValue(0);
};

// The device's state objects for one combination of the values the render state reads from properties, with
// the blend description they were made from.
struct DeviceStateEntry
{
    uint32_t key;
    const BlendState* blend;
    const DepthState* depth;
    const RasterState* raster;
    const StencilState* stencil;
    BlendStateDesc blendDescription;
};

// The stage programs and the render state of a normal pass. Each render state value is a constant or a
// property's value read when the device states are made.
class PassState
{
public:
    // Index of the vertex and fragment programs among the stage programs (0 is unused).
    static constexpr int32_t kStageCount = 6;
    static constexpr int32_t kVertexStage = 1;
    static constexpr int32_t kFragmentStage = 2;

    PassState() = default;
    // Releases each stage program once. The device keeps the state objects named in the cache.
    ~PassState();
    PassState(const PassState&) = delete;
    PassState& operator=(const PassState&) = delete;

    // Notes the properties the render state reads (built-in ids excluded), whether one of them is not a float
    // property of the shader's default sheet, and adds them to the shader's list.
    void CollectStateProperties(const PropertySheet& defaults,
                                dynamic_array<int32_t>& shaderStatePropertyIds);

    // The hash of the listed properties' current float values; 0 for an empty list. The material sheet may be
    // null.
    static uint32_t ComputeStateKey(const dynamic_array<int32_t>& propertyIds, const PropertySheet* material,
                                    const GlobalShaderState& global);

    // Makes sure the cache holds the device's state objects for the key, made from the current values.
    void GetDeviceStates(uint32_t key, const PropertySheet* material, const GlobalShaderState& global);

    // Sets the blend, depth, raster and stencil state of the key's entry (the first entry when the key has
    // none) on the device. A state that reads properties unknown to the shader computes its key here.
    void ApplyDeviceStates(uint32_t key, const PropertySheet* material, const GlobalShaderState& global);

    // Whether the device supports the blending of the first entry; false for an unusable state.
    bool IsBlendSupported() const;

    // Puts the stage program in its slot with a reference of its own and takes over its excluded keyword
    // sets; a program without variants makes the state unusable. Null does nothing.
    void SetProgram(int32_t stage, Program* program);
    // Removes the failed keyword sets' variants from every stage program; a program left without variants
    // makes the state unusable.
    void FinishPrograms();
    // The variant of each stage for the global keywords, excluding variants the device rejects. False when
    // no usable combination was found: `chosen` then holds the error shader's programs and the shader is
    // queued for a recheck (after rejections) or for the switch to the error shader.
    bool SelectVariants(Shader* shader, SubProgram* (&chosen)[kStageCount], const GlobalShaderState& global);
    // Selects the variants, binds them with their current parameter values and applies the render state;
    // answers the vertex variant's channel assignments (null without one).
    const VertexInputMap* ApplyNormalPass(uint32_t key, const PropertySheet* material,
                                          const GlobalShaderState& global, Shader* shader);

    dynamic_array<DeviceStateEntry> deviceStates = dynamic_array<DeviceStateEntry>(kMemShader);
    StateValue stencilReference = MakeStateValue(0);
    // Each holds a reference.
    Program* programs[kStageCount] = {};
    dynamic_array<ShaderKeywordSet> failedKeywordSets = dynamic_array<ShaderKeywordSet>(kMemShader);
    bool unusable = false;
    dynamic_array<int32_t> statePropertyIds = dynamic_array<int32_t>(kMemShader);
    bool refersToUnknownProperty = false;
    StateValue blend[kBlendValueCount] = {MakeStateValue(0), MakeStateValue(0), MakeStateValue(0),
                                          MakeStateValue(0), MakeStateValue(0), MakeStateValue(0),
                                          MakeStateValue(0), MakeStateValue(0)};
    StateValue depth[kDepthValueCount] = {MakeStateValue(0), MakeStateValue(0)};
    StateValue raster[kRasterValueCount] = {MakeStateValue(0), MakeStateValue(0), MakeStateValue(0)};
    StateValue stencilReadMask = MakeStateValue(255);
    StateValue stencilWriteMask = MakeStateValue(255);
    StencilBlock stencil[kStencilBlockCount];
    int32_t programID = -1;
};

// Copies the parsed render state into the pass state and makes its first device states (key 0, from the
// global sheet and the built-in values). A shadow caster's constant Offset 1, 1 becomes 0, 0; the stencil
// reference's property joins the pass's used properties.
void ConvertPassState(PassState& state, const ParserRenderState& parsed, const ParserTags& passTags,
                      PassPropertyUses& usedProperties);

// The hash of the pass, the keyword set and the current parameter values of the variants its stage programs
// select for the keywords.
uint32_t ComputeVariantHash(const Pass& pass, const ShaderKeywordSet& keywords, const PropertySheet* material,
                            const GlobalShaderState& global);

// The pass stencil switch: on by default; the rendering pipeline turns it off while it uses the stencil
// buffer itself, and passes then only hand their stencil reference to the device as global bits.
void SetPassStencilAllowed(bool allowed);
bool IsPassStencilAllowed();

} // namespace Prismatica
