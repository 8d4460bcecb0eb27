// Immediate mode of the device's base: the batch of at most 768 vertices written straight into mapped buffer
// memory (the device's own vertex buffer, or a chunk of the dynamic vertex buffer), and the two built-in
// shapes.
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/ImmediateMode.h"

#include <cstring>

namespace
{
// Bytes from one vertex to the next in batch memory. The copies, the chunk request, the stream and
// the written byte count all use it, so they agree only while the batch holds whole
// ImmediateModeVertex records.
constexpr uint32_t kImmediateStride = sizeof(ImmediateModeVertex);

// Corner signs of the cube's faces -z, +z, -x, +x, -y, +y, each counter-clockwise seen from outside.
constexpr float kCubeCorners[24][3] = {
    {1, -1, -1},  {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1},  {-1, -1, 1}, {1, -1, 1},  {1, 1, 1},  {-1, 1, 1},
    {-1, 1, -1},  {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1},  {1, -1, -1}, {1, 1, -1},  {1, 1, 1},  {1, -1, 1},
    {-1, -1, -1}, {1, -1, -1},  {1, -1, 1},  {-1, -1, 1}, {1, 1, -1},  {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}};

// The dodecahedron around the unit sphere: its corners' directions and its faces' corners in drawing order.
constexpr float kDodecahedronRadius = 1.258408f;
// Directions of length about 1, which DrawImmediateShape scales by kDodecahedronRadius times the
// size. That puts the faces, not the corners, at the given size: the first face has z = 0.795 *
// 1.258408, or about 1.0.
constexpr float kDodecahedronCorners[20][3] = {
    {0.607f, 0.0f, 0.795f},      {0.188f, 0.577f, 0.795f},   {-0.491f, 0.357f, 0.795f},
    {-0.491f, -0.357f, 0.795f},  {0.188f, -0.577f, 0.795f},  {0.982f, 0.0f, 0.188f},
    {0.795f, 0.577f, -0.188f},   {0.304f, 0.934f, 0.188f},   {-0.304f, 0.934f, -0.188f},
    {-0.795f, 0.577f, 0.188f},   {-0.982f, 0.0f, -0.188f},   {-0.795f, -0.577f, 0.188f},
    {-0.304f, -0.934f, -0.188f}, {0.304f, -0.934f, 0.188f},  {0.795f, -0.577f, -0.188f},
    {0.491f, 0.357f, -0.795f},   {-0.188f, 0.577f, -0.795f}, {-0.607f, 0.0f, -0.795f},
    {-0.188f, -0.577f, -0.795f}, {0.491f, -0.357f, -0.795f}};
// Each row goes round one pentagon, so a fan from its first entry covers the face. Reordering a
// row changes the winding or breaks the fan.
constexpr int kDodecahedronFaces[12][5] = {{0, 1, 2, 3, 4},      {0, 5, 6, 7, 1},    {1, 7, 8, 9, 2},
                                           {2, 9, 10, 11, 3},    {3, 11, 12, 13, 4}, {4, 13, 14, 5, 0},
                                           {15, 16, 8, 7, 6},    {16, 17, 10, 9, 8}, {17, 18, 12, 11, 10},
                                           {18, 19, 14, 13, 12}, {19, 15, 6, 5, 14}, {15, 19, 18, 17, 16}};
} // namespace

// Chooses the input numbers once for the owner's lifetime. Channels 0 to 2 take the first three
// entries, and the four texture units take channels 3 to 6 with consecutive inputs: without
// genericInputs, channel 3 gets 4 and channel 6 gets 7.
ImmediateModeState::ImmediateModeState(GfxDevice& owner, bool genericInputs, bool dynamicBuffer)
    : device(&owner), useDynamicBuffer(dynamicBuffer)
{
    // Inputs of position, normal, colour and the first texture coordinate set.
    const int32_t inputs[4] = {genericInputs ? 12 : 0, genericInputs ? 13 : 2, genericInputs ? 14 : 1,
                               genericInputs ? 15 : 4};
    defaultInputs.Clear();
    for (int32_t channel = 0; channel < 3; ++channel)
        defaultInputs.Set(channel, inputs[channel]);
    for (int32_t unit = 0; unit < 4; ++unit)
        defaultInputs.Set(3 + unit, inputs[3] + unit);
    currentInputs = defaultInputs;
    ResetCurrentVertex();
}

// Makes the attributes a vertex has when the caller sets none: opaque white, everything else zero.
void ImmediateModeState::ResetCurrentVertex()
{
    current = {};
    for (float& component : current.color)
        component = 1.0f;
}

// Starts a batch; a non-null writePosition means one is open, and a second begin is then ignored,
// keeping the first one's primitive and inputs. When no memory can be had the batch stays closed,
// and the following vertices and the end do nothing.
void GfxDevice::ImmediateBegin(PrimitiveKind kind, const VertexInputMap* inputs)
{
    ImmediateModeState& state = *immediate;
    if (state.writePosition != nullptr)
        return;
    // The device's own buffer is made on first use at the size of a full batch and kept for later
    // batches. A failed creation is tried again at the next begin.
    if (!state.useDynamicBuffer && state.vertexBuffer == nullptr)
    {
        state.vertexBuffer = CreateVertexBuffer();
        if (state.vertexBuffer != nullptr)
            UpdateVertexBuffer(state.vertexBuffer, 1, 0, kImmediateBatchBytes, nullptr);
    }
    state.currentInputs = inputs != nullptr ? *inputs : state.defaultInputs;
    // Must be set before the batch opens, because the dynamic buffer's chunk request passes the
    // primitive on.
    state.primitive = kind;
    OpenImmediateBatch();
    // Attributes set before the begin are lost here, so callers set normal, colour and texture
    // coordinates after it.
    state.ResetCurrentVertex();
}

// Gets memory for a full batch, both at the begin and when ImmediateVertex has filled the previous
// one. It leaves vertexCount alone: DrawImmediateBatch has already set it to zero.
void GfxDevice::OpenImmediateBatch()
{
    ImmediateModeState& state = *immediate;
    // Cleared first, so a failed request leaves the batch closed instead of pointing into memory
    // already given back.
    state.writePosition = nullptr;
    if (state.useDynamicBuffer)
    {
        // The final count is not known yet, so a whole batch is requested; ReleaseChunk later
        // reports how many vertices were written.
        DynamicVBO* buffer = GetDynamicVBO();
        if (buffer != nullptr &&
            buffer->GetChunk(kImmediateStride, kImmediateBatchVertices, 0, state.primitive, state.chunk))
            state.writePosition = static_cast<uint8_t*>(state.chunk.vertices);
    }
    else if (state.vertexBuffer != nullptr)
        state.writePosition =
            static_cast<uint8_t*>(BeginVertexBufferWrite(state.vertexBuffer, 0, kImmediateBatchBytes));
}

// Completes the current vertex with a position and appends it. The other attributes keep their
// values from vertex to vertex until they are set again.
void GfxDevice::ImmediateVertex(float x, float y, float z)
{
    ImmediateModeState& state = *immediate;
    if (state.writePosition == nullptr)
        return;
    state.current.position[0] = x;
    state.current.position[1] = y;
    state.current.position[2] = z;
    std::memcpy(state.writePosition, &state.current, kImmediateStride);
    state.writePosition += kImmediateStride;
    ++state.vertexCount;
    const bool strip = state.primitive == kPrimitiveTriangleStrip;
    // Keeps the 767th vertex, the last but one of a full batch. With the 768th, still in current,
    // the strip can go on without reading mapped memory back.
    if (state.vertexCount == kImmediateBatchVertices - 1 && strip)
        state.saved = state.current;
    if (state.vertexCount < kImmediateBatchVertices)
        return;
    // A full batch is drawn and a new one opened at once. 768 divides by 2, 3 and 4, so lists of
    // lines, triangles and quads are never cut inside a primitive. If the new batch gets no
    // memory, further vertices are dropped.
    DrawImmediateBatch();
    OpenImmediateBatch();
    // A strip goes on from its last two vertices.
    if (strip && state.writePosition != nullptr)
    {
        // Vertices 766 and 767, counted from zero, become 0 and 1 of the new batch. As 766 is
        // even, the triangles keep their alternating winding, and 766 new vertices fill the batch
        // again.
        std::memcpy(state.writePosition, &state.saved, kImmediateStride);
        std::memcpy(state.writePosition + kImmediateStride, &state.current, kImmediateStride);
        state.writePosition += 2 * kImmediateStride;
        state.vertexCount = 2;
    }
}

// Only changes the current vertex; vertices already appended keep the normal they were copied
// with.
void GfxDevice::ImmediateNormal(float x, float y, float z)
{
    float* normal = immediate->current.normal;
    normal[0] = x;
    normal[1] = y;
    normal[2] = z;
}

void GfxDevice::ImmediateColor(float r, float g, float b, float a)
{
    float* color = immediate->current.color;
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
}

void GfxDevice::ImmediateTexCoordAll(float x, float y, float z)
{
    for (int32_t unit = 0; unit < 4; ++unit)
        ImmediateTexCoord(unit, x, y, z);
}

void GfxDevice::ImmediateTexCoord(int32_t unit, float x, float y, float z)
{
    // There are four coordinate sets; another unit would write outside the array.
    if (unit < 0 || unit > 3)
        return;
    float* texCoord = immediate->current.texCoords[unit];
    texCoord[0] = x;
    texCoord[1] = y;
    texCoord[2] = z;
}

// Draws what the last batch holds and closes it; without an open batch it does nothing.
void GfxDevice::ImmediateEnd()
{
    if (immediate->writePosition != nullptr)
        DrawImmediateBatch();
}

// Gives the memory back, draws if the count makes at least one primitive, and closes the batch.
// The release happens even with nothing to draw, as after a begin followed directly by an end,
// because the memory was taken when the batch opened.
void GfxDevice::DrawImmediateBatch()
{
    ImmediateModeState& state = *immediate;
    const int32_t count = state.vertexCount;
    const bool drawn = PrimitiveCountOf(state.primitive, count) > 0;
    VertexFormats* formats = ServiceSlot<VertexFormats>::Get();
    // The device's own declaration: behind a threaded client this is the real device, not the global one.
    const uint32_t mask = state.currentInputs.channelMask;
    VertexDeclaration* declaration = nullptr;
    if (formats != nullptr)
        declaration = IsGfxDeviceCreated() && this == &GetRealGfxDevice()
                          ? formats->GetRealVertexDeclaration(state.vertexFormat, mask)
                          : formats->GetVertexDeclaration(state.vertexFormat, mask);
    if (state.useDynamicBuffer)
    {
        DynamicVBO* buffer = GetDynamicVBO();
        buffer->ReleaseChunk(state.chunk, static_cast<uint32_t>(count), 0);
        if (drawn)
            buffer->DrawChunk(state.chunk, state.currentInputs, declaration, DynamicVBODrawArguments{});
    }
    else
    {
        EndVertexBufferWrite(state.vertexBuffer, static_cast<size_t>(count) * kImmediateStride);
        if (drawn)
        {
            const VertexStream stream = {state.vertexBuffer, kImmediateStride};
            DrawRange range;
            range.topology = state.primitive;
            range.vertexCount = count;
            range.instanceCount = 1;
            IndexBuffer* indices = nullptr;
            if (state.primitive == kPrimitiveQuads && !GetGfxCaps().hasNativeQuads)
            {
                // The index buffer is made at the first quad batch that needs it and then reused.
                if (state.quadIndexBuffer == nullptr)
                    if (QuadIndexBuffers* quads = ServiceSlot<QuadIndexBuffers>::Get())
                        state.quadIndexBuffer = quads->CreateQuadIndexBuffer(*this);
                indices = state.quadIndexBuffer;
                range.topology = kPrimitiveTriangles;
                // Six indices for every four vertices; the integer division drops an incomplete
                // quad. 24 vertices give 36 indices, and 10 give 12.
                range.indexCount = count / 4 * 6;
            }
            // Quads drawn as triangles need the quad index buffer.
            if (range.topology == state.primitive || indices != nullptr)
                DrawBuffers(indices, &stream, 1, &range, 1, declaration, state.currentInputs);
        }
    }
    // Marks the batch closed, which lets the next ImmediateBegin through.
    state.writePosition = nullptr;
    state.vertexCount = 0;
}

// Draws a cube (0) or a dodecahedron (1) around the given centre with the default inputs. Size is
// the distance from the centre to the faces, so the cube's edges are twice as long.
void GfxDevice::DrawImmediateShape(int32_t shape, float x, float y, float z, float size)
{
    if (shape != 0 && shape != 1)
    {
        ErrorString("Unknown ImmediateShape");
        return;
    }
    ImmediateBegin(shape == 0 ? kPrimitiveQuads : kPrimitiveTriangles, nullptr);
    ImmediateNormal(0.0f, 0.0f, 0.0f);
    if (shape == 0)
    {
        for (const auto& corner : kCubeCorners)
            ImmediateVertex(x + corner[0] * size, y + corner[1] * size, z + corner[2] * size);
    }
    else
    {
        const float radius = kDodecahedronRadius * size;
        // Each pentagon becomes the triangles 0-1-2, 0-2-3 and 0-3-4 of its row: 12 faces give 108
        // vertices, which fit in one batch.
        for (const auto& face : kDodecahedronFaces)
            for (int fan = 1; fan <= 3; ++fan)
                for (const int corner : {face[0], face[fan], face[fan + 1]})
                {
                    const float* direction = kDodecahedronCorners[corner];
                    ImmediateVertex(x + direction[0] * radius, y + direction[1] * radius,
                                    z + direction[2] * radius);
                }
    }
    ImmediateEnd();
}
