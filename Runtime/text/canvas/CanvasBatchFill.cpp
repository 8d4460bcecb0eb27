/*
 * Turns the sorted elements of a build into draw commands, batches and fill commands, then writes
 * their geometry into the mapped buffers. BuildBatches walks the elements once and leaves a fill
 * command for each, whose place in the shared buffers follows from running vertex and index
 * totals. FillCanvasBuffers later walks those commands in the same order and counts the totals
 * again, so the two walks must count alike or the batch ranges would point at the wrong geometry.
 * Both work on one CanvasBatchJob, which the last of them to run frees.
 */
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/meshes/mesh/SharedMeshData.h"
#include "Runtime/shaders/blocks/MaterialPropertyBlock.h"
#include "Runtime/text/canvas/CanvasBatchData.h"
#include "Runtime/text/canvas/CanvasBatchJobs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// A batch holds fewer vertices than 16-bit indices can reach.
constexpr uint32_t kMaxBatchVertices = 65536;
constexpr float kNormalisationThreshold = 0.000001f;

// One walk over the sorted elements. BuildBatches initialises the fields by position, so their
// order matters.
struct BatchBuilder
{
    CanvasBatchJob& job;
    CanvasBatchData& data;
    size_t next = 0;
    // Totals over the whole canvas, not one batch; they give the next batch its base vertex and
    // first index byte. After one quad of 4 vertices and 6 indices, those are 4 and 12.
    uint32_t vertices = 0;
    uint32_t indices = 0;
    MinMaxAABB bounds;

    // Has no bounds check: the array holds one entry per element, and each element appends exactly
    // one. The memory starts uninitialised, so the caller must set every field.
    VertexFillCommand& AppendFill() { return job.fills[job.fillCount++]; }

    // The texture, the sample addition of alpha textures and the clip rectangle as (x, y, x + w, y + h),
    // written also with clipping off.
    void SetBatchProperties(MaterialPropertyBlock& properties, const RenderElement& first) const
    {
        // The block may come from an earlier build, so each property is written even when its
        // value is zero.
        properties.SetTexture(FastPropertyName{job.properties.mainTexture}, 2,
                              static_cast<uint32_t>(first.texture));
        properties.SetVector(FastPropertyName{job.properties.sampleAdd},
                             first.alphaTexture != 0 ? Vector4f(1, 1, 1, 0) : Vector4f(0, 0, 0, 0));
        properties.SetFloat(FastPropertyName{job.properties.useClipRect}, first.clipping != 0 ? 1.0f : 0.0f);
        // A rectangle at (10, 20) of size 100 by 50 becomes (10, 20, 110, 70).
        const Vector4f& clip = first.clipRect;
        properties.SetVector(FastPropertyName{job.properties.clipRect},
                             Vector4f(clip.x, clip.y, clip.x + clip.z, clip.y + clip.w));
    }

    // Merges elements from next on until one is nested, differs in state or would overfill the
    // batch. Each is compared with the first, not with its neighbour, so small clip rectangle
    // differences cannot add up along the run.
    void BuildBatch()
    {
        const RenderElement& first = job.sorted[next];
        CanvasBatchData::Batch& batch = data.NextBatch();
        if (job.properties.mainTexture != -1)
            SetBatchProperties(*batch.properties, first);
        DrawRange range;
        range.topology = kPrimitiveTriangles;
        range.firstIndexByte = static_cast<int32_t>(indices * 2);
        range.baseVertex = static_cast<int32_t>(vertices);
        range.firstVertex = 0;
        // Counts this batch alone. At 40000, an element of 25535 vertices still joins and makes
        // 65535; one of 25536 would reach the limit and starts the next batch.
        uint32_t batchVertices = 0;
        const float alphaScale = static_cast<float>(job.canvasAlphaByte) / 255.0f;
        for (; next < job.elementCount; ++next)
        {
            const RenderElement& element = job.sorted[next];
            // The first element skips both tests, so each call uses up at least one element and
            // the calling loops end.
            const bool isFirst = &element == &first;
            if (!isFirst && (element.nested != 0 || !SharesBatchState(first, element)))
                break;
            // The first element always fits: a mesh holds fewer vertices than a batch.
            if (!isFirst && batchVertices + element.subMesh.vertexCount >= kMaxBatchVertices)
                break;
            VertexFillCommand& fill = AppendFill();
            fill.meshData = element.meshData;
            fill.firstVertex = element.subMesh.firstVertex;
            fill.vertexCount = element.subMesh.vertexCount;
            fill.firstIndexByte = element.subMesh.firstByte;
            fill.indexCount = element.subMesh.indexCount;
            fill.matrix = element.matrix;
            fill.colorMultiplier[0] = element.color.r;
            fill.colorMultiplier[1] = element.color.g;
            fill.colorMultiplier[2] = element.color.b;
            // Canvas, element and group alpha fold into one factor: 128/255 times 0.5 times 1 is
            // about 0.25.
            fill.colorMultiplier[3] = alphaScale * element.color.a * element.groupAlpha;
            fill.batchFirstVertex = range.baseVertex;
            fill.active = true;
            batchVertices += element.subMesh.vertexCount;
            vertices += element.subMesh.vertexCount;
            indices += element.subMesh.indexCount;
            bounds.Encapsulate(element.canvasBounds.m_Min);
            bounds.Encapsulate(element.canvasBounds.m_Max);
        }
        // Counts are the totals less the batch's start: from base vertex 4 and byte 12 to totals
        // of 12 and 18 gives 8 vertices and 12 indices.
        range.vertexCount = static_cast<int32_t>(vertices) - range.baseVertex;
        range.indexCount = static_cast<int32_t>(indices) - range.firstIndexByte / 2;
        // The reference is still valid, as nothing since NextBatch has asked for another record.
        batch.range = range;
    }

    void BuildDrawCommand()
    {
        const RenderElement& first = job.sorted[next];
        CanvasBatchData::DrawCommand command;
        if (first.nested != 0)
        {
            command.kind = CanvasBatchData::kDrawNestedCanvas;
            VertexFillCommand& fill = AppendFill();
            // Clears the whole uninitialised entry, so meshData is null. The inactive entry only
            // keeps the one-per-element count; FillCanvasBuffers skips it.
            fill = VertexFillCommand{};
            fill.active = false;
            ++next;
            data.EditDrawCommands().push_back(command);
            return;
        }
        command.kind = CanvasBatchData::kDrawBatches;
        command.material = first.material;
        command.firstBatch = data.GetUsedBatchCount();
        // Batches of one command share the material but may differ in texture or clipping.
        // Elements of material 7 with textures 1, 1, 2, followed by material 9, give a command of
        // two batches, then another command.
        while (next < job.elementCount &&
               (&job.sorted[next] == &first ||
                (job.sorted[next].nested == 0 && job.sorted[next].material == first.material)))
            BuildBatch();
        command.batchCount = data.GetUsedBatchCount() - command.firstBatch;
        data.EditDrawCommands().push_back(command);
    }
};

float ChannelToLinear(float value, bool linear)
{
    return linear ? GammaToLinearSpace(value) : value;
}

uint8_t ToByte(float value)
{
    // The clamp keeps the cast in range, and 0.5 rounds to nearest: 0.5 gives 128, while 1 gives
    // 255.5, cut to 255.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A float channel of the mesh data, or none when the mesh lacks it in float form.
struct FloatChannel
{
    const uint8_t* data = nullptr;
    uint32_t stride = 0;
    uint32_t dimension = 0;

    FloatChannel(const VertexData& vertices, int32_t channel, uint32_t firstVertex)
    {
        const ChannelInfo& info = vertices.GetChannel(channel);
        if (info.dimension == 0 || info.format != kChannelFormatFloat || vertices.GetData() == nullptr)
            return;
        stride = vertices.GetChannelStride(channel);
        // Starts at the command's first vertex, so Read takes indices relative to it. A null
        // pointer tells callers to keep their defaults.
        data = vertices.GetChannelData(channel) + static_cast<size_t>(firstVertex) * stride;
        dimension = info.dimension;
    }
    // The first n components of the vertex, the rest of `out` as it was.
    void Read(uint32_t vertex, float* out, uint32_t n) const
    {
        // Copies no more than the mesh has: a three-component tangent leaves the caller's w in
        // place. The caller must have checked data for null.
        std::memcpy(out, data + static_cast<size_t>(vertex) * stride, std::min(n, dimension) * sizeof(float));
    }
};

struct WrittenVertex
{
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv0[2];
    float uv1[2];
    float tangent[4];
};
// 12 + 12 + 4 + 8 + 8 + 16 bytes make 60. The member order must also match the vertex declaration,
// which a size check cannot catch.
static_assert(sizeof(WrittenVertex) == CanvasBatchData::kVertexStride);

void FillVertices(const VertexFillCommand& command, bool linear, WrittenVertex* out)
{
    const VertexData& vertices = command.meshData->m_VertexData;
    const Matrix4x4f& m = command.matrix;
    // The first column's length serves as the scale of the whole matrix and is divided out of
    // normals and tangents. With a uniform scale of 2, (0, 0, -1) becomes (0, 0, -2) and, times
    // 0.5, (0, 0, -1) again. A near-zero column keeps the factor at 1 rather than dividing by it.
    const float columnLength =
        std::sqrt(m.Get(0, 0) * m.Get(0, 0) + m.Get(1, 0) * m.Get(1, 0) + m.Get(2, 0) * m.Get(2, 0));
    const float scale = columnLength > kNormalisationThreshold ? 1.0f / columnLength : 1.0f;
    auto normalMatrix = [&](const float* v, float* result)
    {
        for (int row = 0; row < 3; ++row)
            result[row] = (m.Get(row, 0) * v[0] + m.Get(row, 1) * v[1] + m.Get(row, 2) * v[2]) * scale;
    };
    const FloatChannel positions(vertices, kShaderChannelVertex, command.firstVertex);
    const FloatChannel normals(vertices, kShaderChannelNormal, command.firstVertex);
    const FloatChannel uv0(vertices, kShaderChannelTexCoord0, command.firstVertex);
    const FloatChannel uv1(vertices, kShaderChannelTexCoord1, command.firstVertex);
    const FloatChannel tangents(vertices, kShaderChannelTangent, command.firstVertex);
    const ChannelInfo& colorInfo = vertices.GetChannel(kShaderChannelColor);
    const bool hasColors =
        colorInfo.dimension == 4 && colorInfo.format == kChannelFormatColor && vertices.GetData() != nullptr;
    // Unlike a FloatChannel's data, this points at the mesh's first vertex, so the lookup below
    // adds firstVertex itself.
    const uint8_t* colors = hasColors ? vertices.GetChannelData(kShaderChannelColor) : nullptr;
    const uint32_t colorStride = hasColors ? vertices.GetChannelStride(kShaderChannelColor) : 0;
    // Colours as floats when the mesh keeps them so.
    const FloatChannel floatColors(vertices, kShaderChannelColor, command.firstVertex);
    for (uint32_t i = 0; i < command.vertexCount; ++i)
    {
        WrittenVertex& vertex = out[i];
        float p[3] = {0.0f, 0.0f, 0.0f};
        if (positions.data != nullptr)
            positions.Read(i, p, 3);
        const Vector3f world = m.MultiplyPoint3(Vector3f(p[0], p[1], p[2]));
        vertex.position[0] = world.x;
        vertex.position[1] = world.y;
        vertex.position[2] = world.z;
        float n[3] = {0.0f, 0.0f, -1.0f};
        if (normals.data != nullptr)
            normals.Read(i, n, 3);
        normalMatrix(n, vertex.normal);
        float t[4] = {1.0f, 0.0f, 0.0f, -1.0f};
        if (tangents.data != nullptr)
            tangents.Read(i, t, 4);
        normalMatrix(t, vertex.tangent);
        // The w component is no part of the direction, so it passes through untransformed.
        vertex.tangent[3] = t[3];
        // Zeroed first because the output is mapped memory and Read leaves components the mesh
        // lacks untouched.
        vertex.uv0[0] = vertex.uv0[1] = vertex.uv1[0] = vertex.uv1[1] = 0.0f;
        if (uv0.data != nullptr)
            uv0.Read(i, vertex.uv0, 2);
        if (uv1.data != nullptr)
            uv1.Read(i, vertex.uv1, 2);
        float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        if (colors != nullptr)
            for (int k = 0; k < 4; ++k)
                c[k] = colors[static_cast<size_t>(command.firstVertex + i) * colorStride + k] / 255.0f;
        else if (floatColors.data != nullptr)
            floatColors.Read(i, c, 4);
        // Only the vertex colour is converted, before the multiply; the multiplier is used as it
        // comes, and alpha is never converted.
        for (int k = 0; k < 3; ++k)
            vertex.color[k] = ToByte(ChannelToLinear(c[k], linear) * command.colorMultiplier[k]);
        vertex.color[3] = ToByte(c[3] * command.colorMultiplier[3]);
    }
}

// Indices relative to the batch's first vertex; one outside the command's vertices becomes its first
// vertex, a degenerate triangle, so that a draw never reads another element's vertices or past the buffer.
void FillIndices(const VertexFillCommand& command, uint32_t vertexPosition, uint16_t* out)
{
    const auto* source =
        reinterpret_cast<const uint16_t*>(command.meshData->m_IndexBuffer.data() + command.firstIndexByte);
    // The element's place within its batch. With the batch at vertex 100 and the element at 104,
    // the offset is 4; if the command's firstVertex is 20, index 22 is written as 2 + 4 = 6, to
    // which the draw adds the base vertex 100.
    const uint32_t offset = vertexPosition - static_cast<uint32_t>(command.batchFirstVertex);
    for (uint32_t i = 0; i < command.indexCount; ++i)
    {
        uint16_t index;
        // A byte copy, so the read does not depend on how firstIndexByte is aligned.
        std::memcpy(&index, source + i, sizeof(index));
        const bool inside = index >= command.firstVertex && index < command.firstVertex + command.vertexCount;
        const uint32_t relative = inside ? index - command.firstVertex : 0;
        out[i] = static_cast<uint16_t>(relative + offset);
    }
}
} // namespace

void BuildBatches(void* data)
{
    auto* job = static_cast<CanvasBatchJob*>(data);
    // Asks for at least one entry, so that a build with no surviving elements does not request
    // zero bytes.
    job->fills = static_cast<VertexFillCommand*>(
        OXLEN_MALLOC(kMemTempJobAlloc, std::max<size_t>(job->elementCount, 1) * sizeof(VertexFillCommand)));
    BatchBuilder builder{*job, *job->owner, 0, 0, 0, MinMaxAABB()};
    while (builder.next < job->elementCount)
        builder.BuildDrawCommand();
    // Has to precede the destroy below, since it reaches the owner through the job.
    job->owner->SetBounds(builder.bounds);
    if (!job->hasFill)
        DestroyCanvasBatchJob(job);
}

void FillCanvasBuffers(void* data)
{
    auto* request = static_cast<CanvasFillRequest*>(data);
    CanvasBatchJob* job = request->job;
    const AsyncJobOutput& mapped = request->mapped;
    // A buffer that was not mapped has room for 0, so commands with geometry are skipped while the
    // job is still freed. 12000 bytes make room for 200 vertices.
    const auto vertexRoom = static_cast<uint32_t>(mapped.vertices != nullptr ? mapped.vertexBytes : 0) /
                            CanvasBatchData::kVertexStride;
    const auto indexRoom = static_cast<uint32_t>(mapped.indices != nullptr ? mapped.indexBytes : 0) / 2;
    auto* vertices = static_cast<WrittenVertex*>(mapped.vertices);
    auto* indices = static_cast<uint16_t*>(mapped.indices);
    uint32_t v = 0;
    uint32_t n = 0;
    for (size_t i = 0; i < job->fillCount; ++i)
    {
        const VertexFillCommand& command = job->fills[i];
        if (!command.active)
            continue;
        // Totals below what the elements hold leave the rest unwritten rather than write past the buffers.
        if (v + command.vertexCount <= vertexRoom && n + command.indexCount <= indexRoom)
        {
            FillVertices(command, job->linearColorSpace, vertices + v);
            FillIndices(command, v, indices + n);
        }
        // Advances past skipped commands too, so that later ones still land where BuildBatch
        // placed their batch.
        v += command.vertexCount;
        n += command.indexCount;
    }
    // The request outlives the job and is used again by the next fill, so it must not keep a
    // pointer to freed memory.
    request->job = nullptr;
    DestroyCanvasBatchJob(job);
}
