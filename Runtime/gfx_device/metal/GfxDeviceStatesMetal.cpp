/*
 * Turns the engine's blend, depth, stencil and raster descriptions into Metal state objects and
 * encoder calls. Descriptions are first stored in byte-keyed caches whose entry addresses serve as
 * the state handles. The setters only record the current handle or value, and those for raster,
 * depth and stencil state also raise a dirty flag instead of touching the encoder. FillPipelineKey
 * then gathers programs, blend, vertex layout and target formats into a key, and PipelineFor looks
 * it up or builds the pipeline. DepthStencilFor does the same for depth and stencil, while
 * ApplyRasterState writes the pending raster values to the open encoder.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/gfx_device/metal/GfxDeviceMetal.h"
#include "Runtime/gfx_device/metal/GpuProgramMetal.h"
#include "Runtime/gfx_device/metal/VertexDeclarationMetal.h"

#include <cstdio>
#include <cstring>

namespace
{
// Indexed by the factor numbers in BlendStateDesc, so the order is part of the format.
// PipelineFor's identity test relies on 0 being Zero and 1 being One.
constexpr MTLBlendFactor kBlendFactors[] = {
    MTLBlendFactorZero,
    MTLBlendFactorOne,
    MTLBlendFactorDestinationColor,
    MTLBlendFactorSourceColor,
    MTLBlendFactorOneMinusDestinationColor,
    MTLBlendFactorSourceAlpha,
    MTLBlendFactorOneMinusSourceColor,
    MTLBlendFactorDestinationAlpha,
    MTLBlendFactorOneMinusDestinationAlpha,
    MTLBlendFactorSourceAlphaSaturated,
    MTLBlendFactorOneMinusSourceAlpha,
};

// Indexed by the function numbers of the depth and stencil descriptions. Both 0 and 8 compare as
// Always, but DepthStencilFor also reads 0 on a stencil face as that face having no stencil.
constexpr MTLCompareFunction kCompareFunctions[] = {
    MTLCompareFunctionAlways,   MTLCompareFunctionNever,        MTLCompareFunctionLess,
    MTLCompareFunctionEqual,    MTLCompareFunctionLessEqual,    MTLCompareFunctionGreater,
    MTLCompareFunctionNotEqual, MTLCompareFunctionGreaterEqual, MTLCompareFunctionAlways,
};

// Indexed by the operation numbers of a stencil face; 0 and 8 both keep the stored value.
constexpr MTLStencilOperation kStencilOperations[] = {
    MTLStencilOperationKeep,           MTLStencilOperationZero,           MTLStencilOperationReplace,
    MTLStencilOperationIncrementClamp, MTLStencilOperationDecrementClamp, MTLStencilOperationInvert,
    MTLStencilOperationIncrementWrap,  MTLStencilOperationDecrementWrap,  MTLStencilOperationKeep,
};

// Numbers past the end of the table give the fallback instead of reading outside it: blend factor
// 11 is already out of range, since the last entry is 10. The result is returned by value, so a
// temporary passed as fallback is fine.
template <typename Table> auto Lookup(const Table& table, uint32_t index, decltype(table[0]) fallback)
{
    return index < std::size(table) ? table[index] : fallback;
}

// Number 0 and unknown numbers mean Add, so compare operations through this function and not by
// their raw numbers.
MTLBlendOperation BlendOperationOf(uint8_t operation)
{
    switch (operation)
    {
    case 1:
        return MTLBlendOperationSubtract;
    case 2:
        return MTLBlendOperationReverseSubtract;
    case 3:
        return MTLBlendOperationMin;
    case 4:
        return MTLBlendOperationMax;
    default:
        return MTLBlendOperationAdd;
    }
}

// The attribute format of a channel: format 0 float, 1 half, 2 colour, 3 byte, by component count.
MTLVertexFormat VertexFormatOf(uint8_t format, uint8_t components)
{
    switch (format)
    {
    case 0:
        // Relies on Metal numbering the one to four component float formats consecutively: 3
        // components give Float + 2, which is Float3.
        return components >= 1 && components <= 4
                   ? static_cast<MTLVertexFormat>(MTLVertexFormatFloat + (components - 1))
                   : MTLVertexFormatInvalid;
    case 1:
        // The run starts at two components, so a single half is Invalid here; 3 components give
        // Half2 + 1, which is Half3.
        return components >= 2 && components <= 4
                   ? static_cast<MTLVertexFormat>(MTLVertexFormatHalf2 + (components - 2))
                   : MTLVertexFormatInvalid;
    case 2:
        // The component count is ignored: a colour is four bytes, read by the shader as values
        // from 0 to 1.
        return MTLVertexFormatUChar4Normalized;
    case 3:
        return components >= 2 && components <= 4
                   ? static_cast<MTLVertexFormat>(MTLVertexFormatUChar2 + (components - 2))
                   : MTLVertexFormatInvalid;
    default:
        return MTLVertexFormatInvalid;
    }
}

// The default attribute (1, 1, 1, 1): four floats at offset 0 of buffer index 5.
constexpr ChannelInfo kDefaultAttributeChannel{4, 0, 0, 4};
// Must equal the default channel's stream plus one, because PipelineFor binds stream n at buffer
// index n + 1: stream 4 gives index 5.
constexpr uint32_t kDefaultAttributeBufferIndex = 5;
// Inputs from here on become Metal vertex attributes counted from 0, so input 12 is attribute 0
// and input 15 is attribute 3.
constexpr int32_t kFirstGenericInput = 12;

// Returns the stored copy of a description, adding it on first sight. A std::map never moves its
// entries, so the address stays valid while others are added, and equal bytes give the same
// pointer. The setters and the pipeline and depth-stencil keys depend on that, so an entry must
// not be erased or changed while they hold its address.
template <typename Map, typename Description>
const Description* Cached(Map& map, const Description& description)
{
    typename Map::key_type key;
    // The whole object is compared as raw bytes, padding included; descriptions that differ only
    // in padding bytes get separate entries.
    std::memcpy(key.data(), &description, sizeof(Description));
    return &map.try_emplace(key, description).first->second;
}

// Builds one face's descriptor. The two masks belong to the whole stencil state, so front and back
// receive the same ones.
MTLStencilDescriptor StencilFaceOf(const StencilStateDesc& stencil, const StencilFaceDesc& face)
{
    MTLStencilDescriptor descriptor;
    descriptor.stencilCompareFunction = Lookup(kCompareFunctions, face.function, MTLCompareFunctionAlways);
    descriptor.stencilFailureOperation =
        Lookup(kStencilOperations, face.failOperation, MTLStencilOperationKeep);
    descriptor.depthFailureOperation =
        Lookup(kStencilOperations, face.depthFailOperation, MTLStencilOperationKeep);
    descriptor.depthStencilPassOperation =
        Lookup(kStencilOperations, face.passOperation, MTLStencilOperationKeep);
    descriptor.readMask = stencil.readMask;
    descriptor.writeMask = stencil.writeMask;
    return descriptor;
}
} // namespace

// The four description caches hand out their stored copies as the state objects.
const BlendState* GfxDeviceMetal::CreateBlendState(const BlendStateDesc& description)
{
    return reinterpret_cast<const BlendState*>(Cached(m_BlendStates, description));
}

const DepthState* GfxDeviceMetal::CreateDepthState(const DepthStateDesc& description)
{
    return reinterpret_cast<const DepthState*>(Cached(m_DepthStates, description));
}

const StencilState* GfxDeviceMetal::CreateStencilState(const StencilStateDesc& description)
{
    return reinterpret_cast<const StencilState*>(Cached(m_StencilStates, description));
}

const RasterState* GfxDeviceMetal::CreateRasterState(const RasterStateDesc& description)
{
    return reinterpret_cast<const RasterState*>(Cached(m_RasterStates, description));
}

void GfxDeviceMetal::SetBlendState(const BlendState* state)
{
    // No dirty flag is needed: blending is part of the pipeline in Metal, and FillPipelineKey
    // picks this pointer up for the next key.
    m_BlendState = reinterpret_cast<const BlendStateDesc*>(state);
}

void GfxDeviceMetal::SetRasterState(const RasterState* state)
{
    const auto* description = reinterpret_cast<const RasterStateDesc*>(state);
    // Null keeps the raster state set before, unlike the depth and stencil setters, which accept
    // null as no state.
    if (description == nullptr || description == m_RasterState)
        return;
    m_RasterState = description;
    m_RasterDirty = true;
}

void GfxDeviceMetal::SetDepthState(const DepthState* state)
{
    const auto* description = reinterpret_cast<const DepthStateDesc*>(state);
    // Comparing addresses is enough, because equal descriptions share one cache entry.
    if (description == m_DepthState)
        return;
    m_DepthState = description;
    m_DepthStencilDirty = true;
}

void GfxDeviceMetal::SetStencilState(const StencilState* state, int32_t reference)
{
    const auto* description = reinterpret_cast<const StencilStateDesc*>(state);
    // A new reference alone must raise the flag too. It is not part of the depth-stencil key, so
    // draws that differ only in reference share one Metal state object.
    if (description == m_StencilState && reference == m_StencilReference)
        return;
    m_StencilState = description;
    m_StencilReference = reference;
    m_DepthStencilDirty = true;
}

void GfxDeviceMetal::SetGlobalDepthBias(float bias, float slopeBias)
{
    GfxDevice::SetGlobalDepthBias(bias, slopeBias);
    // Raised without comparing; ApplyRasterState adds these device-wide values to the bias of the
    // raster state.
    m_RasterDirty = true;
}

void GfxDeviceMetal::SetUserBackfaceMode(bool enabled)
{
    if (enabled == userBackfaceMode)
        return;
    userBackfaceMode = enabled;
    m_RasterDirty = true;
}

void GfxDeviceMetal::SetForceCullMode(int32_t cullMode)
{
    if (cullMode == forcedCullMode)
        return;
    forcedCullMode = cullMode;
    m_RasterDirty = true;
}

void GfxDeviceMetal::SetWireframe(bool wireframe)
{
    if (wireframe == m_Wireframe)
        return;
    m_Wireframe = wireframe;
    m_RasterDirty = true;
}

void GfxDeviceMetal::SetInvertFrontFace(bool invert)
{
    if (invert == m_InvertFrontFace)
        return;
    m_InvertFrontFace = invert;
    m_RasterDirty = true;
}

void GfxDeviceMetal::FillPipelineKey(MetalPipelineKey& key, const VertexStream* streams, int32_t streamCount,
                                     VertexDeclaration* declaration, const VertexInputMap& inputs) const
{
    // Fields not set below stay zero. Zero is Metal's invalid pixel format, so it stands for an
    // attachment that is absent, and it also means that no default attribute is needed.
    std::memset(static_cast<void*>(&key), 0, sizeof(key));
    key.vertexProgram = m_Programs[kShaderStageVertex];
    key.fragmentProgram = m_Programs[kShaderStageFragment];
    key.declaration = declaration;
    key.blend = m_BlendState;
    std::memcpy(&key.inputs, &inputs, sizeof(VertexInputMap));
    for (int32_t stream = 0; stream < std::min(streamCount, 4); ++stream)
        key.strides[stream] = static_cast<uint8_t>(std::min<uint32_t>(streams[stream].stride, 255));
    const int32_t colorCount = std::clamp(m_Targets.colorCount, 0, RenderTargetBinding::kMaxColorSurfaces);
    for (int32_t index = 0; index < colorCount; ++index)
    {
        const auto* surface = static_cast<const RenderSurfaceMetal*>(m_Targets.colorSurfaces[index]);
        // A surface without a texture leaves its format at zero, and PipelineFor then sets up no
        // blending for that slot.
        if (surface != nullptr && (surface->flags & kMetalSurfaceNoTexture) == 0 &&
            surface->texture != nullptr)
            key.colorFormats[index] = surface->texture->PixelFormat();
    }
    const auto* depth = static_cast<const RenderSurfaceMetal*>(m_Targets.depthSurface);
    if (depth != nullptr && (depth->flags & kMetalSurfaceNoTexture) == 0)
    {
        if (depth->texture != nullptr)
            key.depthFormat = depth->texture->PixelFormat();
        // The stencil plane lives in the depth surface's second texture, so depth without stencil
        // leaves stencilFormat and stencilPresent at zero.
        if (depth->secondTexture != nullptr)
            key.stencilFormat = depth->secondTexture->PixelFormat();
        key.stencilPresent = key.stencilFormat != 0 ? 1 : 0;
    }
    const RenderSurfaceBase* color = m_Targets.colorSurfaces[0];
    key.sampleCount = color != nullptr ? color->samples : 1;
    key.depthWrite = m_DepthState != nullptr ? m_DepthState->write : 0;
    const auto* layout = static_cast<const VertexDeclarationMetal*>(declaration);
    for (int32_t input = kFirstGenericInput; input < VertexInputMap::kInputCount; ++input)
    {
        // Skips inputs the vertex program does not read; input 12, for example, is bit 4096 of the
        // mask.
        if ((inputs.inputMask & (1u << input)) == 0)
            continue;
        const int8_t channel = inputs.channels[input];
        // The program reads an input the mesh does not supply. This test must match the one in
        // PipelineFor that chooses the default channel, or the flag and the built vertex layout
        // would disagree.
        if (channel < 0 || layout == nullptr || layout->layout[static_cast<size_t>(channel)].dimension == 0)
            key.needsDefaultAttribute = 1;
    }
}

MTLRenderPipelineState* GfxDeviceMetal::PipelineFor(const MetalPipelineKey& key)
{
    // A hit may be null, which records a failed creation; the error is therefore logged once for a
    // key and not at each draw.
    const auto found = m_Pipelines.find(key);
    if (found != m_Pipelines.end())
        return found->second;
    MTLRenderPipelineDescriptor descriptor;
    descriptor.depthAttachmentPixelFormat = static_cast<MTLPixelFormat>(key.depthFormat);
    descriptor.stencilAttachmentPixelFormat = static_cast<MTLPixelFormat>(key.stencilFormat);
    descriptor.sampleCount = static_cast<uint32_t>(key.sampleCount);
    // The count comes from the active targets and not from the key, so call this while the targets
    // the key was filled from are still set.
    const int32_t colorCount = std::clamp(m_Targets.colorCount, 0, RenderTargetBinding::kMaxColorSurfaces);
    for (int32_t index = 0; index < colorCount; ++index)
    {
        MTLRenderPipelineColorAttachmentDescriptor& attachment = descriptor.colorAttachments[index];
        attachment.pixelFormat = static_cast<MTLPixelFormat>(key.colorFormats[index]);
        const BlendStateDesc* blend = key.blend;
        if (blend == nullptr || attachment.pixelFormat == MTLPixelFormatInvalid)
            continue;
        // Source times one plus destination times zero is just the source, so such a state needs
        // no blending.
        const bool identity = blend->sourceColor == 1 && blend->sourceAlpha == 1 &&
                              blend->destinationColor == 0 && blend->destinationAlpha == 0 &&
                              BlendOperationOf(blend->colorOperation) == MTLBlendOperationAdd &&
                              BlendOperationOf(blend->alphaOperation) == MTLBlendOperationAdd;
        // With a partial write mask even an identity blend continues, because the mask is set
        // further down this same path. Blending One and Zero with Add leaves the written channels
        // equal to the source.
        if (identity && blend->writeMask == kColorWriteAll)
            continue;
        attachment.blendingEnabled = true;
        attachment.rgbBlendOperation = BlendOperationOf(blend->colorOperation);
        attachment.alphaBlendOperation = BlendOperationOf(blend->alphaOperation);
        attachment.sourceRGBBlendFactor = Lookup(kBlendFactors, blend->sourceColor, MTLBlendFactorOne);
        attachment.destinationRGBBlendFactor =
            Lookup(kBlendFactors, blend->destinationColor, MTLBlendFactorZero);
        attachment.sourceAlphaBlendFactor = Lookup(kBlendFactors, blend->sourceAlpha, MTLBlendFactorOne);
        attachment.destinationAlphaBlendFactor =
            Lookup(kBlendFactors, blend->destinationAlpha, MTLBlendFactorZero);
        attachment.writeMask = static_cast<uint32_t>(blend->writeMask);
    }
    const auto* vertex = static_cast<const GpuProgramMetal*>(key.vertexProgram);
    const auto* fragment = static_cast<const GpuProgramMetal*>(key.fragmentProgram);
    descriptor.vertexFunction = vertex != nullptr ? vertex->Function() : nullptr;
    descriptor.fragmentFunction = fragment != nullptr ? fragment->Function() : nullptr;
    if (fragment != nullptr)
        descriptor.label = fragment->Label();

    const auto* layout = static_cast<const VertexDeclarationMetal*>(key.declaration);
    bool streamUsed[4] = {};
    bool defaultUsed = false;
    descriptor.hasVertexDescriptor = true;
    for (int32_t input = kFirstGenericInput; input < VertexInputMap::kInputCount; ++input)
    {
        if ((key.inputs.inputMask & (1u << input)) == 0)
            continue;
        const int8_t channel = key.inputs.channels[input];
        // Starts from the constant attribute and replaces it only when the declaration has the
        // channel, so every input the program reads gets a valid source.
        ChannelInfo info = kDefaultAttributeChannel;
        if (channel >= 0 && layout != nullptr && layout->layout[static_cast<size_t>(channel)].dimension != 0)
            info = layout->layout[static_cast<size_t>(channel)];
        MTLVertexAttributeDescriptor& attribute =
            descriptor.vertexDescriptor.attributes[input - kFirstGenericInput];
        attribute.format = VertexFormatOf(info.format, info.dimension);
        attribute.offset = info.offset;
        // Vertex streams start at buffer index 1, leaving index 0 out of the vertex layout. Stream
        // 0 goes to index 1 and stream 3 to index 4.
        attribute.bufferIndex = static_cast<uint32_t>(info.stream) + 1;
        // Only the default channel is expected to carry stream 4, which has no entry in strides
        // and gets its own layout below.
        if (info.stream < 4)
            streamUsed[info.stream] = true;
        else
            defaultUsed = true;
    }
    // Streams that no attribute reads get no layout, even when the mesh supplies them. The others
    // advance by their stride once per vertex.
    for (int stream = 0; stream < 4; ++stream)
        if (streamUsed[stream] && key.strides[stream] != 0)
            descriptor.vertexDescriptor.layouts[stream + 1] = {key.strides[stream],
                                                               MTLVertexStepFunctionPerVertex, 1};
    // Four floats make the stride of 16. The constant step function feeds the same value to every
    // vertex, and Metal requires a step rate of 0 with it.
    if (defaultUsed)
        descriptor.vertexDescriptor.layouts[kDefaultAttributeBufferIndex] = {
            16, MTLVertexStepFunctionConstant, 0};

    NSError error;
    MTLRenderPipelineState* pipeline = m_Device->NewRenderPipelineStateWithDescriptor(descriptor, &error);
    if (pipeline == nullptr)
    {
        // Longer texts are cut to fit the buffer, terminator included.
        char message[1024];
        std::snprintf(message, sizeof(message), "Metal: Error creating pipeline state: %s\n%s",
                      error.localizedDescription.c_str(), error.localizedFailureReason.c_str());
        ErrorString(message);
    }
    m_Pipelines.emplace(key, pipeline);
    return pipeline;
}

MTLDepthStencilState* GfxDeviceMetal::DepthStencilFor(const DepthStateDesc* depth,
                                                      const StencilStateDesc* stencil)
{
    MetalDepthStencilKey key;
    std::memset(static_cast<void*>(&key), 0, sizeof(key));
    key.depth = depth;
    key.stencil = stencil;
    // The projection's direction is part of the key because it can swap the stencil faces below;
    // the same two descriptions can thus have two state objects.
    key.invertProjection = invertProjection ? 1 : 0;
    const auto found = m_DepthStencilStates.find(key);
    if (found != m_DepthStencilStates.end())
        return found->second;
    MTLDepthStencilDescriptor descriptor;
    if (stencil != nullptr)
    {
        // Function 0 switches the face's stencil off; a face that should pass every time but still
        // run its operations needs function 8.
        descriptor.hasFrontFaceStencil = stencil->front.function != 0;
        descriptor.frontFaceStencil = StencilFaceOf(*stencil, stencil->front);
        descriptor.hasBackFaceStencil = stencil->back.function != 0;
        descriptor.backFaceStencil = StencilFaceOf(*stencil, stencil->back);
        // Older systems take the faces the other way round under an inverted projection.
        if (!MTLSystemIsAtLeast8_1() && invertProjection)
        {
            // The presence flags move together with the descriptors, so a stencil set only for the
            // front becomes one set only for the back.
            std::swap(descriptor.hasFrontFaceStencil, descriptor.hasBackFaceStencil);
            std::swap(descriptor.frontFaceStencil, descriptor.backFaceStencil);
        }
    }
    // Without a depth description the descriptor keeps its default compare function and depth
    // write setting.
    if (depth != nullptr)
    {
        descriptor.depthCompareFunction =
            Lookup(kCompareFunctions, depth->function, MTLCompareFunctionAlways);
        descriptor.depthWriteEnabled = depth->write != 0;
    }
    // The number is the cache size before this entry is added, so the first state is labelled
    // DepthState_#0.
    descriptor.label = "DepthState_#" + std::to_string(m_DepthStencilStates.size());
    MTLDepthStencilState* state = m_Device->NewDepthStencilStateWithDescriptor(descriptor);
    m_DepthStencilStates.emplace(key, state);
    return state;
}

void GfxDeviceMetal::ApplyRasterState()
{
    // When the raster state or the encoder is missing, the flag stays raised and the values are
    // applied by a later call. A new Metal encoder starts with default state, so the flag has to
    // be raised again for each new pass.
    if (!m_RasterDirty || m_RasterState == nullptr || m_Encoder == nullptr)
        return;
    m_RasterDirty = false;
    // A forced mode of -1 means none is forced; other values override the raster state, including
    // 0, which turns culling off.
    const int32_t cull = forcedCullMode != -1 ? forcedCullMode : m_RasterState->cullMode;
    m_Encoder->SetCullMode(cull == 1 ? MTLCullModeFront : cull == 2 ? MTLCullModeBack : MTLCullModeNone);
    // Flipping any one of the three flags reverses the winding while culling is on. With all three
    // false the inner comparison is true, which differs from invertProjection, so front faces are
    // clockwise; inverting only the projection makes them counter-clockwise. With culling off the
    // winding is clockwise whatever the flags say. Code that changes invertProjection must
    // therefore raise m_RasterDirty as well.
    const bool counterClockwise = cull != 0 && ((m_InvertFrontFace == userBackfaceMode) == invertProjection);
    m_Encoder->SetFrontFacingWinding(counterClockwise ? MTLWindingCounterClockwise : MTLWindingClockwise);
    // Both biases add up: a state bias of 2 with a global bias of 0.5 gives 2.5. The final 0 means
    // the bias is not clamped.
    m_Encoder->SetDepthBias(static_cast<float>(m_RasterState->depthBias) + depthBias,
                            m_RasterState->slopeDepthBias + slopeDepthBias, 0.0f);
    m_Encoder->SetTriangleFillMode(m_Wireframe ? MTLTriangleFillModeLines : MTLTriangleFillModeFill);
}
