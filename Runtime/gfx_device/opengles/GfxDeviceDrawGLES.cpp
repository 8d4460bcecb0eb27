// The OpenGL ES device's buffer draw: vertex attributes from the program's inputs, the declaration's channels
// and the streams, then one GL draw per range.
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/LayoutVertexDeclaration.h"
#include "Runtime/gfx_device/opengles/DrawBufferGLES.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"

#include <algorithm>
#include <bit>

namespace
{
// Normals and tangents are the two channels that SetupVertexAttributes gives default stream 1;
// other channels without mesh data read default stream 0.
constexpr int32_t kChannelNormal = 1;
constexpr int32_t kChannelTangent = 7;
constexpr int32_t kFormatUNorm8 = 2;
constexpr int32_t kFormatUInt32 = 4;

// Attribute kinds of the call layer.
constexpr int32_t kAttributeFloat = 0;
constexpr int32_t kAttributeNormalized = 1;
constexpr int32_t kAttributeInteger = 2;

// This input splits the numbering: inputs below it keep their number as location, those from 4 to
// 11 move down by one, and the input itself never gets a location.
constexpr int32_t kUnnumberedTexcoordInput = 3;

// Null means either no buffer or a buffer without GL data, so callers need one test for both. The
// cast is unchecked: the buffer must be one this device created.
DataBufferGLES* DataOf(VertexBuffer* buffer)
{
    return buffer != nullptr ? static_cast<VertexBufferGLES*>(buffer)->GetDataBuffer() : nullptr;
}
} // namespace

// The declaration comes from the device's cache and belongs to it. The destructor clears that
// cache, so a declaration must not be used after the device is gone.
VertexDeclaration* GfxDeviceGLES::CreateVertexDeclaration(const ChannelLayout& layout)
{
    return m_VertexDeclarations.GetVertexDeclaration(layout);
}

// Walks the program's inputs in ascending order and binds a stream for each one it can serve. An
// input skipped on the way leaves its location out of the bound mask, so the pass at the end
// disables that location instead of leaving an earlier draw's pointer in it.
void GfxDeviceGLES::SetupVertexAttributes(const VertexInputMap& inputs, const ChannelLayout& layout,
                                          const VertexStream* streams, int32_t streamCount,
                                          int32_t baseVertex, int32_t defaultVertexCount)
{
    const int32_t maxAttributes = GetGfxCaps().gles.maxVertexAttribs;
    uint32_t bound = 0;
    // The shift ends the loop once no higher input is set: mask 0b101 visits inputs 0 to 2 and
    // stops at 3.
    for (int32_t input = 0; input < VertexInputMap::kInputCount && (inputs.inputMask >> input) != 0; ++input)
    {
        if ((inputs.inputMask & (1u << input)) == 0)
            continue;
        const int32_t channel = inputs.channels[input];
        if (channel < 0 || channel >= kVertexChannelCount)
            continue;
        const ChannelInfo& info = layout[static_cast<size_t>(channel)];
        // The stream number one past the last marks a channel the mesh lacks. With two streams, 0
        // and 1 are the caller's, 2 is the default stream and 3 or more is skipped, so streams is
        // never indexed out of range.
        const bool defaultStream = info.stream == streamCount;
        if (info.dimension == 0 || info.stream > streamCount || (defaultStream && defaultVertexCount == 0))
            continue;
        const VertexStream stream =
            defaultStream
                ? GetDefaultVertexStream(channel == kChannelNormal || channel == kChannelTangent ? 1 : 0,
                                         defaultVertexCount)
                : streams[info.stream];
        const DataBufferGLES* data = DataOf(stream.buffer);
        if (data == nullptr)
            continue;

        int32_t location = 0;
        int32_t kind = kAttributeFloat;
        if (input == kUnnumberedTexcoordInput)
        {
            PrintToConsole("Warning: unspecified texcoord bound\n");
            continue;
        }
        // Inputs 0 to 2 map straight to locations, 4 to 11 become 3 to 10, and 12 onwards start
        // again at location 0 as normalized attributes. Where two inputs share a location, the
        // later one replaces the earlier.
        if (input < kUnnumberedTexcoordInput)
        {
            location = input;
            kind = input == 1 ? kAttributeNormalized : kAttributeFloat;
        }
        else if (input <= 11)
            location = input - 1;
        else
        {
            location = input - 12;
            kind = kAttributeNormalized;
        }
        // This comes after the location mapping because integer data overrides the normalized kind
        // chosen there.
        if (info.format == kFormatUInt32)
            kind = kAttributeInteger;
        // UNorm8 data is passed as four components whatever the dimension says, so a channel with
        // dimension 1 still yields 4.
        const int32_t components = info.format == kFormatUNorm8 ? 4 : info.dimension;
        if (location >= maxAttributes)
        {
            PrintToConsole("Warning: Exceeds maximum vertex attributes.\n");
            continue;
        }
        // The base vertex is folded into the pointer when the draw call cannot take one: channel
        // offset 12, stride 32 and base vertex 100 give 3212. Otherwise DrawBuffers passes 0 here.
        const uintptr_t offset = info.offset + static_cast<uintptr_t>(baseVertex) * stream.stride;
        m_CallLayer.SetVertexAttribute(location, data->GetName(), kind, components, info.format,
                                       static_cast<int32_t>(stream.stride), offset);
        bound |= 1u << location;
    }
    // Every other location is disabled; location 0 never is here. A filtering call layer knows which
    // locations are enabled: only those are visited, so an unchanged layout costs no walk over the locations.
    const uint32_t locations = maxAttributes >= 32 ? ~0u : (1u << std::max(maxAttributes, 0)) - 1u;
    // With 16 attributes and bound mask 0xB this gives 0xFFF4. If a filtering call layer then
    // reports 0x1F as enabled, 0x14 remains and only locations 2 and 4 are disabled.
    uint32_t stale = locations & ~bound & ~1u;
    if (m_CallLayer.IsFiltering())
        stale &= m_CallLayer.EnabledAttributeMask();
    for (; stale != 0; stale &= stale - 1)
        m_CallLayer.DisableVertexAttribute(std::countr_zero(stale));
}

void GfxDeviceGLES::DrawBuffers(IndexBuffer* indexBuffer, const VertexStream* streams, int32_t streamCount,
                                const DrawRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                                const VertexInputMap& inputs)
{
    // The range count must be checked first because ranges[0] is read below, before the loop.
    if (declaration == nullptr || rangeCount <= 0)
        return;
    DataBufferGLES* indexData =
        indexBuffer != nullptr ? static_cast<IndexBufferGLES*>(indexBuffer)->GetDataBuffer() : nullptr;
    // An index buffer that was never filled has nothing to draw from.
    if (indexBuffer != nullptr && indexData == nullptr)
        return;

    int32_t defaultVertexCount = 0;
    // The default stream is requested once for all ranges, so it is sized by the largest vertex
    // count among them.
    for (int32_t index = 0; index < rangeCount; ++index)
        defaultVertexCount = std::max(defaultVertexCount, ranges[index].vertexCount);
    const bool drawsWithBaseVertex = GetGfxCaps().gles.hasDrawBaseVertex;
    const int32_t baseVertex = ranges[0].baseVertex;
    SetupVertexAttributes(inputs, static_cast<LayoutVertexDeclaration*>(declaration)->layout, streams,
                          streamCount, drawsWithBaseVertex ? 0 : baseVertex, defaultVertexCount);
    // This runs once, after the attributes and before the first range; all ranges share the render
    // target, matrices and constant buffers it sets.
    BeforeDrawCall();

    for (int32_t index = 0; index < rangeCount; ++index)
    {
        const DrawRange& range = ranges[index];
        int32_t count = range.vertexCount;
        if (indexData != nullptr)
        {
            m_CallLayer.BindElementArrayBuffer(indexData->GetName());
            // With an element buffer bound, GL reads the pointer argument as a byte offset into
            // it, hence firstIndexByte and not an index number.
            m_CallLayer.DrawElements(range.topology, static_cast<uintptr_t>(range.firstIndexByte),
                                     range.indexCount, drawsWithBaseVertex ? baseVertex : 0,
                                     range.instanceCount);
            count = range.indexCount;
        }
        else
            m_CallLayer.DrawArrays(range.topology, range.firstVertex, range.vertexCount, range.instanceCount);
        // Primitives are counted from indices in an indexed draw, but the vertex statistic still
        // grows by vertexCount: 36 indices over 24 vertices pass 36 here and add 24 there.
        const int32_t primitives = PrimitiveCountOf(range.topology, count);
        ++frameStats.drawCalls;
        frameStats.primitives += primitives;
        frameStats.primitivesCopy += primitives;
        frameStats.vertices += range.vertexCount;
    }
    // A call is one batch however many ranges it has: three ranges add three draw calls and one
    // batch.
    ++frameStats.batches;

    if (indexData != nullptr)
        indexData->MarkRendered();
    // Every stream with data is marked, including those from which the program read no channel.
    for (int32_t index = 0; index < streamCount; ++index)
        if (DataBufferGLES* data = DataOf(streams[index].buffer))
            data->MarkRendered();
}
