/*
 * Turns a pass's state values, which are constants or property references, into device state
 * objects and sets them for a draw. GetDeviceStates resolves and clamps the values, creates the
 * blend, depth, raster and stencil objects and stores them in deviceStates under a key.
 * ApplyDeviceStates picks the entry of its key and sets it, adding the stencil reference, which is
 * read at each call. IsBlendSupported checks the first entry's blend description against the
 * device capabilities, so an entry must exist before it can succeed.
 */
#include "Runtime/foundation/math/FloatToInt.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/properties/PropertyLookups.h"
#include "Runtime/shaders/runtime/PassState.h"

#include <algorithm>

namespace Prismatica
{
namespace
{
// The highest value of each device enumeration.
constexpr int32_t kMaxColorMask = 15;
constexpr int32_t kMaxBlendFactor = 10;
// Equals the last value IsAdvancedOperation accepts, so a clamped operation cannot leave the
// ranges tested in IsBlendSupported.
constexpr int32_t kMaxBlendOperation = 35;
constexpr int32_t kMaxComparison = 8;
constexpr int32_t kMaxStencilOperation = 7;
constexpr int32_t kMaxCullMode = 2;
constexpr int32_t kMaxStencilMask = 255;

constexpr int32_t kCullOff = 0;
constexpr int32_t kCullFront = 1;

// Blend factors and operations the capability table names.
constexpr int32_t kFactorDstColor = 2;
constexpr int32_t kFactorSrcColor = 3;
constexpr int32_t kFactorOneMinusDstColor = 4;
constexpr int32_t kFactorOneMinusSrcColor = 6;

// Resolves values against one pair of sheets.
class StateValueReader
{
public:
    StateValueReader(const PropertySheet* material, const GlobalShaderState& global)
        : m_Material(material), m_Global(global)
    {
    }

    float Read(const StateValue& value) const
    {
        // A property of -1 marks a constant from the shader text; any other id is looked up in the
        // material and the global state.
        if (value.property == -1)
            return value.value;
        uint64_t source = 0;
        return LookupFloatProperty(m_Material, m_Global, value.property, source);
    }
    // Truncated, then clamped to [0, maximum].
    int32_t ReadClamped(const StateValue& value, int32_t maximum) const
    {
        // With a maximum of 2, 1.9 gives 1, -3 gives 0 and 7.5 gives 2. A property can hold any
        // number, so the clamp keeps values outside the enumeration away from the device.
        return std::clamp(TruncateFloatToInt(Read(value)), 0, maximum);
    }
    uint8_t ReadByte(const StateValue& value, int32_t maximum) const
    {
        // The cast loses nothing as long as the maximum is at most 255, which holds for the maxima
        // used in this code.
        return static_cast<uint8_t>(ReadClamped(value, maximum));
    }

private:
    const PropertySheet* m_Material;
    // Held by reference, so a reader must not outlive the global state it was made with.
    const GlobalShaderState& m_Global;
};

// A block counts as default only when its four values are constants: comparison 8 and operations
// 0. A value bound to a property never counts, even if the property currently yields the same
// number, because it may differ under another key.
bool IsDefaultBlock(const StencilBlock& block)
{
    const auto isConstant = [](const StateValue& value, float constant)
    { return value.property == -1 && value.value == constant; };
    return isConstant(block.comparison, 8) && isConstant(block.passOperation, 0) &&
           isConstant(block.failOperation, 0) && isConstant(block.depthFailOperation, 0);
}

// Fills the face from a block that is not at its default; answers whether it did.
bool SetStencilFace(const StencilBlock& block, const StateValueReader& reader, StencilFaceDesc& face)
{
    // For a default block the face keeps the values its description was constructed with.
    if (IsDefaultBlock(block))
        return false;
    face.function = reader.ReadByte(block.comparison, kMaxComparison);
    face.passOperation = reader.ReadByte(block.passOperation, kMaxStencilOperation);
    face.failOperation = reader.ReadByte(block.failOperation, kMaxStencilOperation);
    face.depthFailOperation = reader.ReadByte(block.depthFailOperation, kMaxStencilOperation);
    return true;
}

bool IsLogicalOperation(int32_t operation)
{
    return operation >= 5 && operation <= 20;
}

bool IsAdvancedOperation(int32_t operation)
{
    return operation >= 21 && operation <= 35;
}
} // namespace

void PassState::GetDeviceStates(uint32_t key, const PropertySheet* material, const GlobalShaderState& global)
{
    // An entry is never rebuilt for a key that is already present. The key must therefore differ
    // whenever a property value that goes into the descriptions differs, or the pass would draw
    // with old state.
    for (const DeviceStateEntry& entry : deviceStates)
        if (entry.key == key)
            return;
    const StateValueReader reader(material, global);

    BlendStateDesc blendDescription;
    blendDescription.writeMask = reader.ReadClamped(blend[kBlendColorMask], kMaxColorMask);
    blendDescription.sourceColor = reader.ReadByte(blend[kBlendSourceFactor], kMaxBlendFactor);
    blendDescription.destinationColor = reader.ReadByte(blend[kBlendDestinationFactor], kMaxBlendFactor);
    blendDescription.sourceAlpha = reader.ReadByte(blend[kBlendSourceFactorAlpha], kMaxBlendFactor);
    blendDescription.destinationAlpha = reader.ReadByte(blend[kBlendDestinationFactorAlpha], kMaxBlendFactor);
    blendDescription.colorOperation = reader.ReadByte(blend[kBlendOperation], kMaxBlendOperation);
    blendDescription.alphaOperation = reader.ReadByte(blend[kBlendOperationAlpha], kMaxBlendOperation);
    blendDescription.alphaToMask = reader.Read(blend[kBlendAlphaToMask]) != 0 ? 1 : 0;

    DepthStateDesc depthDescription;
    depthDescription.write = reader.Read(depth[kDepthWrite]) != 0 ? 1 : 0;
    depthDescription.function = reader.ReadByte(depth[kDepthComparison], kMaxComparison);

    RasterStateDesc rasterDescription;
    rasterDescription.cullMode = reader.ReadClamped(raster[kRasterCull], kMaxCullMode);
    rasterDescription.depthBias = TruncateFloatToInt(reader.Read(raster[kRasterDepthBias]));
    rasterDescription.slopeDepthBias = reader.Read(raster[kRasterSlopeDepthBias]);

    StencilStateDesc stencilDescription;
    stencilDescription.readMask = reader.ReadByte(stencilReadMask, kMaxStencilMask);
    stencilDescription.writeMask = reader.ReadByte(stencilWriteMask, kMaxStencilMask);
    const StencilBlock* frontBlock = &stencil[kStencilFront];
    const StencilBlock* backBlock = &stencil[kStencilBack];
    // A common block that is not default replaces the block of the face that is drawn, even if
    // that face has a block of its own. Cull mode 0 draws both faces, so both use it; mode 1 culls
    // the front, so the back uses it; mode 2 leaves the front. The cull mode must therefore be
    // resolved before this step.
    if (!IsDefaultBlock(stencil[kStencilCommon]))
    {
        // The common block serves the faces the cull mode leaves to it.
        if (rasterDescription.cullMode == kCullOff)
            frontBlock = backBlock = &stencil[kStencilCommon];
        else if (rasterDescription.cullMode == kCullFront)
            backBlock = &stencil[kStencilCommon];
        else
            frontBlock = &stencil[kStencilCommon];
    }
    // Two separate statements, so the back face is filled in even when the front has already
    // changed; a single || expression would skip it.
    const bool frontChanged = SetStencilFace(*frontBlock, reader, stencilDescription.front);
    const bool backChanged = SetStencilFace(*backBlock, reader, stencilDescription.back);
    // One face that is not default is enough to enable the stencil test. The read and write masks
    // alone do not enable it.
    stencilDescription.enabled = frontChanged || backChanged ? 1 : 0;

    GfxDevice& device = GetGfxDevice();
    DeviceStateEntry entry;
    entry.key = key;
    entry.blend = device.CreateBlendState(blendDescription);
    entry.depth = device.CreateDepthState(depthDescription);
    entry.raster = device.CreateRasterState(rasterDescription);
    entry.stencil = device.CreateStencilState(stencilDescription);
    // Kept beside the device object because IsBlendSupported needs the plain numbers.
    entry.blendDescription = blendDescription;
    deviceStates.push_back(entry);
}

void PassState::ApplyDeviceStates(uint32_t key, const PropertySheet* material,
                                  const GlobalShaderState& global)
{
    if (refersToUnknownProperty)
    {
        // Values of properties the shader does not declare come from the global sheet or the built-in values,
        // which change at any time: the caller's key cannot know them.
        key = ComputeStateKey(statePropertyIds, material, global);
        GetDeviceStates(key, material, global);
    }
    if (deviceStates.empty())
        return;
    // Without an entry for the key, the first one serves, which is also the one IsBlendSupported
    // judged.
    const DeviceStateEntry* chosen = &deviceStates[0];
    for (const DeviceStateEntry& entry : deviceStates)
        if (entry.key == key)
        {
            chosen = &entry;
            break;
        }
    GfxDevice& device = GetGfxDevice();
    device.SetBlendState(chosen->blend);
    device.SetDepthState(chosen->depth);
    device.SetRasterState(chosen->raster);
    // The reference is not part of the cached entry, so a change of its property takes effect
    // without a new stencil state object.
    const int32_t reference = TruncateFloatToInt(StateValueReader(material, global).Read(stencilReference));
    // When pass stencil is not allowed, the pass's stencil state is not set and the device
    // receives only the reference bits.
    if (IsPassStencilAllowed())
        device.SetStencilState(chosen->stencil, reference);
    else
        device.SetGlobalStencilRefBits(reference);
}

bool PassState::IsBlendSupported() const
{
    if (unusable || deviceStates.empty())
        return false;
    const BlendStateDesc& description = deviceStates[0].blendDescription;
    const GfxCaps& caps = GetGfxCaps();
    const int32_t colorOperation = description.colorOperation;
    const int32_t alphaOperation = description.alphaOperation;

    // The source colour as source factor, or the destination colour as destination factor, plain
    // or inverted, needs its own capability.
    const bool colorFactorsSwapped = description.sourceColor == kFactorSrcColor ||
                                     description.sourceColor == kFactorOneMinusSrcColor ||
                                     description.destinationColor == kFactorDstColor ||
                                     description.destinationColor == kFactorOneMinusDstColor;
    if (colorFactorsSwapped && !caps.hasFullBlendFactors)
        return false;
    // Equal factors and operations for colour and alpha need no separate blending: factors 1 and 0
    // with operation 0 on both sides pass on any device.
    const bool separateAlpha = description.sourceAlpha != description.sourceColor ||
                               description.destinationAlpha != description.destinationColor ||
                               alphaOperation != colorOperation;
    if (separateAlpha && !caps.hasSeparateAlphaBlend)
        return false;
    const auto usesOperation = [&](int32_t first, int32_t last)
    {
        return (colorOperation >= first && colorOperation <= last) ||
               (alphaOperation >= first && alphaOperation <= last);
    };
    // The operation numbers fall into ranges with one capability each: 1 to 2, 3 to 4, 5 to 20 and
    // 21 to 35. Operation 0 needs none.
    if (usesOperation(1, 2) && !caps.hasBlendSubtract)
        return false;
    if (usesOperation(3, 4) && !caps.hasBlendMinMax)
        return false;
    if (IsLogicalOperation(colorOperation) && !caps.hasBlendLogicOps)
        return false;
    // Testing the colour operation is enough for this range, since the check below rejects an
    // advanced operation that differs between colour and alpha. Colour 21 with alpha 0 fails
    // there; 21 with 21 passes.
    if (IsAdvancedOperation(colorOperation) && !caps.hasAdvancedBlend)
        return false;
    // An advanced mode blends colour and alpha together: it cannot stand in one of them alone.
    if ((IsAdvancedOperation(colorOperation) || IsAdvancedOperation(alphaOperation)) &&
        colorOperation != alphaOperation)
        return false;
    return true;
}

} // namespace Prismatica
