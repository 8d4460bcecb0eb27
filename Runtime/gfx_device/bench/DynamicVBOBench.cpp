// Frames of 1,000 chunks of four quads (16 vertices of position and byte colour) on the OpenGL ES device:
// once through its generic dynamic vertex buffer (GetChunk, the vertices written, ReleaseChunk turning the
// quads into triangle indices, DrawChunk), once by hand through the same device calls the buffer makes (the
// next vertex and index buffer of two lists, re-specified at the size a chunk needs when it differs, mapped,
// written, unmapped, one draw), and as a raw GLES loop doing the same work with GL calls alone (a GL vertex
// and index buffer per chunk, each mapped with invalidation and written, the attributes pointed, one
// glDrawElements). Each frame ends the buffer's frame and flushes, as the player's frame does. The ratio rows
// compare the generic buffer with both.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/gfx_device/opengles/BufferManagerGLES.h"
#include "Runtime/testsupport/gfx_device/GlesBenchDevice.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
constexpr int32_t kChunks = 1000;
constexpr uint32_t kQuadVertices = 16;
constexpr uint32_t kTriangleIndices = 24;
constexpr int64_t kFrames = 200;

struct QuadVertex
{
    float position[3];
    uint8_t color[4];
};
constexpr uint32_t kStride = sizeof(QuadVertex);

// The vertices of a chunk: four small quads in a row, placed by the chunk's number.
void WriteQuads(QuadVertex* vertices, int32_t chunk)
{
    const float x = static_cast<float>(chunk % 40) / 20.0f - 1.0f;
    const float y = static_cast<float>(chunk / 40) / 12.5f - 1.0f;
    const float corners[4][2] = {{0, 0}, {0.01f, 0}, {0.01f, 0.01f}, {0, 0.01f}};
    for (uint32_t vertex = 0; vertex < kQuadVertices; ++vertex)
    {
        const uint32_t quad = vertex / 4;
        vertices[vertex] = {{x + corners[vertex % 4][0] + 0.012f * static_cast<float>(quad),
                             y + corners[vertex % 4][1], 0.0f},
                            {255, static_cast<uint8_t>(chunk), 0, 255}};
    }
}

struct Pipeline
{
    explicit Pipeline(GfxDeviceGLES& device)
    {
        ChannelLayout layout = {};
        layout[0] = {0, 0, 0, 3};
        layout[2] = {0, 12, 2, 4};
        declaration = device.CreateVertexDeclaration(layout);
        inputs.Set(0, 0);
        inputs.Set(2, 1);
    }
    VertexDeclaration* declaration = nullptr;
    VertexInputMap inputs;
};

void GenericBufferChunks(benchmark::State& state)
{
    GlesBenchDevice setup;
    GfxDeviceGLES& device = *setup.device;
    const Pipeline pipeline(device);
    DynamicVBO& buffer = *device.GetDynamicVBO();
    int64_t frame = 0;
    for (auto _ : state)
    {
        for (int32_t chunk = 0; chunk < kChunks; ++chunk)
        {
            DynamicVBOChunk handle;
            if (!buffer.GetChunk(kStride, kQuadVertices, 0, kPrimitiveQuads, handle))
                continue;
            WriteQuads(static_cast<QuadVertex*>(handle.vertices), chunk);
            buffer.ReleaseChunk(handle, kQuadVertices, 0);
            buffer.DrawChunk(handle, pipeline.inputs, pipeline.declaration, {});
        }
        device.EndDynamicVBOFrame();
        BufferManagerGLES::Get().AdvanceFrame();
        glFlush();
        if (++frame == kFrames)
            glFinish();
    }
}

void HandIssuedChunks(benchmark::State& state)
{
    GlesBenchDevice setup;
    GfxDeviceGLES& device = *setup.device;
    const Pipeline pipeline(device);
    std::vector<VertexBuffer*> vertexBuffers;
    std::vector<IndexBuffer*> indexBuffers;
    int64_t frame = 0;
    for (auto _ : state)
    {
        for (int32_t chunk = 0; chunk < kChunks; ++chunk)
        {
            if (static_cast<size_t>(chunk) == vertexBuffers.size())
            {
                vertexBuffers.push_back(device.CreateVertexBuffer());
                indexBuffers.push_back(device.CreateIndexBuffer());
            }
            VertexBuffer* vertices = vertexBuffers[static_cast<size_t>(chunk)];
            IndexBuffer* indices = indexBuffers[static_cast<size_t>(chunk)];
            constexpr size_t kVertexBytes = kQuadVertices * kStride;
            constexpr size_t kIndexBytes = kTriangleIndices * sizeof(uint16_t);
            if (vertices->size != kVertexBytes)
                device.UpdateVertexBuffer(vertices, 1, 0, kVertexBytes, nullptr);
            WriteQuads(static_cast<QuadVertex*>(device.BeginVertexBufferWrite(vertices, 0, kVertexBytes)),
                       chunk);
            device.EndVertexBufferWrite(vertices, kVertexBytes);
            if (indices->size != kIndexBytes)
                device.UpdateIndexBuffer(indices, 1, 0, kIndexBytes, nullptr);
            auto* out = static_cast<uint16_t*>(device.BeginIndexBufferWrite(indices, 0, kIndexBytes));
            for (uint16_t quad = 0; quad < 4; ++quad)
            {
                const uint16_t a = static_cast<uint16_t>(4 * quad);
                const uint16_t triangles[6] = {a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 2),
                                               a, static_cast<uint16_t>(a + 2), static_cast<uint16_t>(a + 3)};
                std::memcpy(out + 6 * quad, triangles, sizeof(triangles));
            }
            device.EndIndexBufferWrite(indices, kIndexBytes);
            const VertexStream stream = {vertices, kStride};
            DrawRange range;
            range.indexCount = kTriangleIndices;
            range.vertexCount = kQuadVertices;
            range.instanceCount = 1;
            device.DrawBuffers(indices, &stream, 1, &range, 1, pipeline.declaration, pipeline.inputs);
        }
        BufferManagerGLES::Get().AdvanceFrame();
        glFlush();
        if (++frame == kFrames)
            glFinish();
    }
    for (VertexBuffer* vertices : vertexBuffers)
        device.DeleteVertexBuffer(vertices);
    for (IndexBuffer* indices : indexBuffers)
        device.DeleteIndexBuffer(indices);
}

void RawGlesChunks(benchmark::State& state)
{
    GlesBenchDevice setup;
    constexpr GLsizeiptr kVertexBytes = kQuadVertices * kStride;
    constexpr GLsizeiptr kIndexBytes = kTriangleIndices * sizeof(uint16_t);
    std::vector<GLuint> vertexBuffers(kChunks, 0);
    std::vector<GLuint> indexBuffers(kChunks, 0);
    glGenBuffers(kChunks, vertexBuffers.data());
    glGenBuffers(kChunks, indexBuffers.data());
    for (int32_t chunk = 0; chunk < kChunks; ++chunk)
    {
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffers[static_cast<size_t>(chunk)]);
        glBufferData(GL_ARRAY_BUFFER, kVertexBytes, nullptr, GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffers[static_cast<size_t>(chunk)]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, kIndexBytes, nullptr, GL_DYNAMIC_DRAW);
    }
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    constexpr GLbitfield kWrite = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT;
    int64_t frame = 0;
    for (auto _ : state)
    {
        for (int32_t chunk = 0; chunk < kChunks; ++chunk)
        {
            glBindBuffer(GL_ARRAY_BUFFER, vertexBuffers[static_cast<size_t>(chunk)]);
            WriteQuads(static_cast<QuadVertex*>(glMapBufferRange(GL_ARRAY_BUFFER, 0, kVertexBytes, kWrite)),
                       chunk);
            glUnmapBuffer(GL_ARRAY_BUFFER);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffers[static_cast<size_t>(chunk)]);
            auto* out =
                static_cast<uint16_t*>(glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, 0, kIndexBytes, kWrite));
            for (uint16_t quad = 0; quad < 4; ++quad)
            {
                const uint16_t a = static_cast<uint16_t>(4 * quad);
                const uint16_t triangles[6] = {a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 2),
                                               a, static_cast<uint16_t>(a + 2), static_cast<uint16_t>(a + 3)};
                std::memcpy(out + 6 * quad, triangles, sizeof(triangles));
            }
            glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
            glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                                  reinterpret_cast<const void*>(12));
            glDrawElements(GL_TRIANGLES, kTriangleIndices, GL_UNSIGNED_SHORT, nullptr);
        }
        glFlush();
        if (++frame == kFrames)
            glFinish();
    }
    glDeleteBuffers(kChunks, vertexBuffers.data());
    glDeleteBuffers(kChunks, indexBuffers.data());
}

BENCHMARK(GenericBufferChunks)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(HandIssuedChunks)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(RawGlesChunks)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    // The generic buffer against the same device calls issued by hand and against raw GLES: the target is at
    // most 1.2x.
    bench_ratios::RunAndPrintRatios(
        &argc, argv,
        {{"GenericBufferChunks/iterations:200", "HandIssuedChunks/iterations:200", 1.2},
         {"GenericBufferChunks/iterations:200", "RawGlesChunks/iterations:200", 1.2}});
    return 0;
}
