/*
 * Turns the device's shader, property, texture and matrix state into encoded Metal draws.
 * SetShadersThreadable lays out a constant block for the stages in m_Ring, and SetShaderProperties
 * and BeforeDrawCall write into that block, so shaders have to be set before the properties and
 * draws that use them. DrawBuffers picks the pipeline, calls BeforeDrawCall, sends the state that
 * changed and encodes a draw for each range. Once bound for a draw, a block is left alone and its
 * values move to the next one, because the GPU reads the memory later than the CPU writes it.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/MatrixInversion.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/gfx_device/SubProgramObjects.h"
#include "Runtime/gfx_device/metal/BufferMetal.h"
#include "Runtime/gfx_device/metal/GfxDeviceMetal.h"
#include "Runtime/gfx_device/metal/GpuProgramMetal.h"

#include <cstring>

namespace
{
constexpr size_t kBlockAlignment = 64;
// Buffer index 0 holds the constants and 1 to 4 the vertex streams, so the default attribute takes
// the next one.
constexpr uint32_t kDefaultAttributeBufferIndex = 5;

// Indices into the layout's builtinMatrices.params; BeforeDrawCall writes the matrix of a slot
// when its location is not negative.
enum BuiltinMatrixSlot : int32_t
{
    kSlotMVP = 0,
    kSlotModelView = 1,
    kSlotTransposeModelView = 2,
    kSlotInverseTransposeModelView = 3,
    kSlotObjectToWorld = 4,
    kSlotWorldToObject = 5,
};

// Kinds without a case of their own draw as triangle lists.
MTLPrimitiveType PrimitiveTypeOf(PrimitiveKind kind)
{
    switch (kind)
    {
    case kPrimitiveTriangleStrip:
        return MTLPrimitiveTypeTriangleStrip;
    case kPrimitiveLines:
        return MTLPrimitiveTypeLine;
    case kPrimitiveLineStrip:
        return MTLPrimitiveTypeLineStrip;
    case kPrimitivePoints:
        return MTLPrimitiveTypePoint;
    default:
        return MTLPrimitiveTypeTriangle;
    }
}

void WriteMatrix(uint8_t* block, int32_t location, const Matrix4x4f& matrix)
{
    // The location is a byte offset, and memcpy puts the 64 bytes there whatever its alignment.
    float values[16];
    for (int index = 0; index < 16; ++index)
        values[index] = matrix[index];
    std::memcpy(block + location, values, sizeof(values));
}
} // namespace

GfxDeviceMetal* GfxDeviceMetal::ConstructLabelled(MTLDevice* device)
{
    return OXLEN_NEW(GfxDeviceMetal, kMemGfxDevice, device);
}

GpuProgram* GfxDeviceMetal::CreateMetalGpuProgram(const char* text, GpuProgramBindings&)
{
    return OXLEN_NEW(GpuProgramMetal, kMemShader, *m_Device, text);
}

void GfxDeviceMetal::SetGpuProgramName(GpuProgram* program, const char* name)
{
    // The implementation value guards the cast: a program of another kind is left unnamed.
    if (program != nullptr && name != nullptr &&
        program->implementationValue == GpuProgramMetal::kImplementationValue)
        static_cast<GpuProgramMetal*>(program)->SetLabel(name);
}

bool GfxDeviceMetal::IsShaderActive(int32_t stage) const
{
    return stage >= 0 && stage < kShaderStageCount && m_Programs[stage] != nullptr;
}

void GfxDeviceMetal::DestroySubProgram(Prismatica::SubProgram* program)
{
    DestroySubProgramWithObject(program);
}

void GfxDeviceMetal::SetShadersMainThread(GpuProgram* const*, ProgramParameterLayout* const*)
{
    ErrorString("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead");
}

// Null until the ring has taken its first buffer. The pointer holds until the cursor, the stage
// offsets or the buffer change, so callers ask for it again after AdvanceRingForBlock.
uint8_t* GfxDeviceMetal::StageBlock(int32_t stage) const
{
    uint8_t* contents = m_Ring.Contents();
    return contents != nullptr ? contents + m_Ring.cursor + m_Ring.stageOffsets[stage] : nullptr;
}

void GfxDeviceMetal::AdvanceRingForBlock()
{
    // A block has to lie in one buffer. With the cursor at 524,160 a block of 256 bytes would end
    // at 524,416, past 524,288, so the ring moves on; a block ending exactly at the limit stays.
    if (m_Ring.Contents() == nullptr || m_Ring.cursor + m_Ring.blockSize > ConstantRingMetal::kBufferBytes)
        m_Ring.Advance(*m_Device, FrameCounter(), LastCompletedFrame());
}

void GfxDeviceMetal::SetShadersThreadable(GpuProgram* const* programs,
                                          ProgramParameterLayout* const* parameters,
                                          const uint8_t* const* values)
{
    EnsurePass();
    // Steps over the block of the shaders set before, which needs their size, so it comes before
    // blockSize is reset.
    m_Ring.cursor += m_Ring.blockSize;
    m_Ring.blockSize = 0;
    std::fill(std::begin(m_Ring.stageOffsets), std::end(m_Ring.stageOffsets), 0);
    for (int32_t stage = kShaderStageVertex; stage < kShaderStageCount; ++stage)
    {
        m_Programs[stage] = programs[stage];
        m_Layouts[stage] = parameters[stage];
        if (programs[stage] != nullptr && parameters[stage] != nullptr &&
            !parameters[stage]->constantBuffers.empty())
        {
            // Stage blocks are packed in stage order from the first constant buffer of each: a
            // vertex block of 224 bytes and a fragment block of 48 get offsets 0 and 224, and the
            // total of 272 is rounded up to 320 below.
            m_Ring.stageOffsets[stage] = m_Ring.blockSize;
            m_Ring.blockSize += static_cast<size_t>(parameters[stage]->constantBuffers[0].size);
        }
    }
    m_Ring.blockSize = (m_Ring.blockSize + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment;
    AdvanceRingForBlock();
    // The values are written in a second pass, as the stage addresses are known only after the
    // total size has settled which buffer is used.
    for (int32_t stage = kShaderStageVertex; stage < kShaderStageCount; ++stage)
    {
        GpuProgram* program = programs[stage];
        if (program == nullptr || parameters[stage] == nullptr ||
            program->implementationValue != GpuProgramMetal::kImplementationValue || values == nullptr ||
            values[stage] == nullptr)
            continue;
        static_cast<GpuProgramMetal*>(program)->ApplyGpuProgram(*this, *parameters[stage], values[stage],
                                                                StageBlock(stage));
    }
}

// Writes into the current block, from where the next draw reads the values; BeforeDrawCall then
// carries them on to later draws.
void GfxDeviceMetal::SetShaderProperties(const ShaderPropertyList& properties)
{
    for (int32_t stage = kShaderStageVertex; stage < kShaderStageCount; ++stage)
    {
        ProgramParameterLayout* layout = m_Layouts[stage];
        if (m_Programs[stage] == nullptr || layout == nullptr)
            continue;
        for (int32_t index = 0; index < properties.count; ++index)
        {
            const ShaderPropertyEntry& entry = properties.entries[index];
            const uint32_t* value = properties.values + entry.valueIndex;
            // For a texture, the first value word is its ID and no constant is written.
            if (entry.textureDimension != 0)
            {
                const ProgramTextureParam* param =
                    layout->FindTextureParam(entry.nameId, entry.textureDimension);
                if (param == nullptr)
                    continue;
                ProgramTextureBinding binding;
                binding.textureUnit = param->textureUnit;
                binding.samplerIndex = param->samplerIndex;
                binding.textureID = static_cast<int32_t>(value[0]);
                SetTextures(stage, 1, &binding);
                continue;
            }
            int32_t constantBuffer = -1;
            const ProgramValueParam* param = layout->FindValueParam(entry.nameId, constantBuffer);
            uint8_t* block = StageBlock(stage);
            if (param == nullptr || block == nullptr)
                continue;
            uint8_t* destination = block + param->location;
            if (entry.type == kShaderPropertyMatrix)
            {
                float matrix[16];
                std::memcpy(matrix, value, sizeof(matrix));
                WriteConvertedValues(
                    destination, matrix, 16,
                    param->valueType == kMetalValueFloat ? kMetalValueFloat : kMetalValueHalf, false);
                continue;
            }
            // An entry with a component count other than 4 supplies one float: 0.5 becomes (0.5,
            // 0, 0, 0) before conversion to the parameter's type.
            float vector[4] = {};
            std::memcpy(vector, value, entry.componentCount == 4 ? sizeof(vector) : sizeof(float));
            WriteConvertedValues(destination, vector, param->columnCount, param->valueType, false);
        }
    }
}

void GfxDeviceMetal::SetTextures(int32_t stage, int32_t count, const ProgramTextureBinding* textures)
{
    for (int32_t index = 0; index < count; ++index)
        BindTexture(stage, textures[index]);
}

void GfxDeviceMetal::BindTexture(int32_t stage, const ProgramTextureBinding& binding)
{
    if (stage < 0 || stage >= kShaderStageCount || binding.textureUnit < 0 || binding.textureUnit >= 32)
        return;
    MTLTexture* texture = TextureOf(binding.textureID);
    if (texture == nullptr)
        return;
    // Recorded even without an encoder, so DrawBuffers can bind it later when m_TexturesDirty is
    // set.
    m_BoundTextures[stage][binding.textureUnit] = binding.textureID;
    if (m_Encoder == nullptr)
        return;
    MTLSamplerState* sampler = SamplerOf(binding.textureID);
    const auto unit = static_cast<uint32_t>(binding.textureUnit);
    // A negative sampler index falls back to slot 0.
    const auto slot = static_cast<uint32_t>(std::max(binding.samplerIndex, 0));
    if (stage == kShaderStageVertex)
    {
        m_Encoder->SetVertexTexture(texture, unit);
        m_Encoder->SetVertexSamplerState(sampler, slot);
    }
    else
    {
        m_Encoder->SetFragmentTexture(texture, unit);
        m_Encoder->SetFragmentSamplerState(sampler, slot);
    }
}

void GfxDeviceMetal::BeforeDrawCall()
{
    const Matrix4x4f& worldView = GetWorldViewMatrix();
    EnsurePass();
    if (m_Encoder == nullptr)
        return;
    // Gives the ring a buffer if it has none yet, as StageBlock below needs memory to point into.
    AdvanceRingForBlock();
    for (int32_t stage = kShaderStageVertex; stage < kShaderStageCount; ++stage)
    {
        ProgramParameterLayout* layout = m_Layouts[stage];
        if (m_Programs[stage] == nullptr || layout == nullptr)
            continue;
        builtinMatrixParamsByStage[stage] = &layout->builtinMatrices;
        uint8_t* block = StageBlock(stage);
        const BuiltinMatrixParam* slots = layout->builtinMatrices.params;
        const auto write = [&](int32_t slot, const Matrix4x4f& matrix)
        {
            if (slots[slot].location >= 0)
                WriteMatrix(block, slots[slot].location, matrix);
        };
        Matrix4x4f mvp;
        MultiplyMatrices4x4(&m_ProjectionMatrix, &worldView, &mvp);
        write(kSlotMVP, mvp);
        write(kSlotModelView, worldView);
        // worldView refers to a const matrix, so a copy is transposed.
        Matrix4x4f transposed = worldView;
        write(kSlotTransposeModelView, transposed.Transpose());
        Matrix4x4f inverse;
        InvertMatrixAffine(worldView, inverse);
        write(kSlotInverseTransposeModelView, inverse.Transpose());
        write(kSlotObjectToWorld, m_WorldMatrix);
        Matrix4x4f worldInverse;
        InvertMatrixAffine(m_WorldMatrix, worldInverse);
        write(kSlotWorldToObject, worldInverse);
        // The stage finds its block by offset into the shared buffer, so moving the cursor below
        // does not affect this draw.
        const size_t offset = m_Ring.cursor + m_Ring.stageOffsets[stage];
        if (stage == kShaderStageVertex)
            m_Encoder->SetVertexBuffer(m_Ring.Current(), offset, 0);
        else
            m_Encoder->SetFragmentBuffer(m_Ring.Current(), offset, 0);
    }
    if (m_Ring.blockSize == 0)
        return;
    // The next draw starts with this draw's values.
    const uint8_t* block = m_Ring.Contents() + m_Ring.cursor;
    // The values are held aside while the cursor moves and the buffer may change, then written at
    // the new place. With a block of 320 bytes at cursor 0, this draw reads from offset 0 and the
    // next block starts at 320.
    std::vector<uint8_t> copy(block, block + m_Ring.blockSize);
    m_Ring.cursor += m_Ring.blockSize;
    if (m_Ring.cursor + m_Ring.blockSize > ConstantRingMetal::kBufferBytes)
        m_Ring.Advance(*m_Device, FrameCounter(), LastCompletedFrame());
    std::memcpy(m_Ring.Contents() + m_Ring.cursor, copy.data(), copy.size());
}

void GfxDeviceMetal::DrawBuffers(IndexBuffer* indexBuffer, const VertexStream* streams, int32_t streamCount,
                                 const DrawRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                                 const VertexInputMap& inputs)
{
    if (declaration == nullptr)
        return;
    // The pipeline is looked up before BeforeDrawCall, so a draw without one uses up no constant
    // block.
    MetalPipelineKey key;
    FillPipelineKey(key, streams, streamCount, declaration, inputs);
    // A draw whose pipeline could not be made encodes nothing.
    MTLRenderPipelineState* pipeline = PipelineFor(key);
    if (pipeline == nullptr)
        return;
    // This can open the encoder that the state below is sent to, so it runs first.
    BeforeDrawCall();
    if (m_Encoder == nullptr)
        return;
    if (pipeline != m_LastPipeline)
    {
        m_Encoder->SetRenderPipelineState(pipeline);
        m_LastPipeline = pipeline;
    }
    if (m_DepthStencilDirty)
    {
        m_DepthStencilDirty = false;
        m_LastDepthStencil = DepthStencilFor(m_DepthState, m_StencilState);
        m_Encoder->SetDepthStencilState(m_LastDepthStencil);
        // A negative stencil reference is sent as 0.
        m_Encoder->SetStencilReferenceValue(static_cast<uint32_t>(std::max(m_StencilReference, 0)));
    }
    ApplyRasterState();
    if (m_TexturesDirty)
    {
        // Binds the recorded textures again; -1 marks a unit without one.
        for (int32_t stage = 0; stage < kShaderStageCount; ++stage)
            for (int32_t unit = 0; unit < 32; ++unit)
                if (m_BoundTextures[stage][unit] != -1)
                    BindTexture(stage, ProgramTextureBinding{unit, unit, m_BoundTextures[stage][unit]});
        m_TexturesDirty = false;
    }
    const auto* metalIndices = static_cast<IndexBufferMetal*>(indexBuffer);
    int32_t previousBaseVertex = 0;
    for (int32_t index = 0; index < rangeCount; ++index)
    {
        const DrawRange& range = ranges[index];
        // The base vertex is applied by moving the stream offsets, since the draw calls here take
        // none: stride 32 and base vertex 100 bind at byte 3,200. Consecutive ranges with the same
        // base vertex keep the bindings.
        if (index == 0 || range.baseVertex != previousBaseVertex)
        {
            for (int32_t stream = 0; stream < std::min(streamCount, 4); ++stream)
            {
                const auto* buffer = static_cast<VertexBufferMetal*>(streams[stream].buffer);
                MTLBuffer* metal = buffer != nullptr ? buffer->Current() : nullptr;
                const int64_t offset = static_cast<int64_t>(streams[stream].stride) * range.baseVertex;
                VertexBinding& cached = m_VertexBindings[stream];
                // The cache spares binding calls for streams whose buffer and offset are as
                // before.
                if (cached.buffer == metal && cached.offset == offset)
                    continue;
                cached = {metal, offset};
                m_Encoder->SetVertexBuffer(metal, static_cast<size_t>(offset),
                                           static_cast<uint32_t>(stream) + 1);
            }
            if (key.needsDefaultAttribute != 0)
                m_Encoder->SetVertexBuffer(m_DefaultAttribute, 0, kDefaultAttributeBufferIndex);
            previousBaseVertex = range.baseVertex;
        }
        const MTLPrimitiveType type = PrimitiveTypeOf(range.topology);
        int32_t count = range.vertexCount;
        if (metalIndices != nullptr)
        {
            // Indexed draws count primitives from their indices; firstIndexByte is already a byte
            // offset into the 16-bit indices.
            count = range.indexCount;
            m_Encoder->DrawIndexedPrimitives(type, static_cast<uint32_t>(range.indexCount),
                                             MTLIndexTypeUInt16, metalIndices->Current(),
                                             static_cast<size_t>(range.firstIndexByte));
        }
        else
            m_Encoder->DrawPrimitives(type, static_cast<uint32_t>(range.firstVertex),
                                      static_cast<uint32_t>(range.vertexCount));
        const int32_t primitives = PrimitiveCountOf(range.topology, count);
        ++frameStats.drawCalls;
        frameStats.primitives += primitives;
        frameStats.primitivesCopy += primitives;
        frameStats.vertices += range.vertexCount;
    }
    // One call is one batch however many ranges it has: three ranges add 3 draw calls and 1 batch.
    ++frameStats.batches;
}
