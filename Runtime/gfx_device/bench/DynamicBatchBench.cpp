// Frames of 200 meshes of 24 vertices (position, normal, byte colour, one texture coordinate) each moved to
// its place: once merged through the device's dynamic batching (BeginDynamicBatching, DynamicBatchMesh per
// mesh, EndDynamicBatching) into a chunk of a dynamic vertex buffer over device buffers, once by the same
// vertex writer called straight into one mapped GL buffer, the indices re-based by hand, and one draw. Each
// frame ends with a flush, as the present does. The ratio row compares the two.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/gfx_device/opengles/BufferManagerGLES.h"
#include "Runtime/testsupport/gfx_device/BatchGeometryDoubles.h"
#include "Runtime/testsupport/gfx_device/GlesBenchDevice.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int32_t kMeshes = 200;
constexpr int32_t kMeshVertices = 24;
constexpr int32_t kMeshIndices = 36;
constexpr int64_t kFrames = 3000;
constexpr uint32_t kChannels = 0x0F;

struct MeshVertex
{
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
};
constexpr uint32_t kStride = sizeof(MeshVertex);

// A cube of half-size 0.02: four vertices a face, two triangles a face.
struct CubeMesh
{
    CubeMesh()
    {
        const int axes[6][3] = {{0, 1, 2}, {0, 1, 2}, {1, 2, 0}, {1, 2, 0}, {2, 0, 1}, {2, 0, 1}};
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int face = 0; face < 6; ++face)
        {
            const float side = face % 2 == 0 ? -1.0f : 1.0f;
            for (int corner = 0; corner < 4; ++corner)
            {
                MeshVertex& vertex = vertices[face * 4 + corner];
                vertex = {};
                vertex.position[axes[face][0]] = corners[corner][0] * 0.02f;
                vertex.position[axes[face][1]] = corners[corner][1] * 0.02f;
                vertex.position[axes[face][2]] = side * 0.02f;
                vertex.normal[axes[face][2]] = side;
                vertex.color[0] = static_cast<uint8_t>(40 * face);
                vertex.color[3] = 255;
                vertex.uv[0] = corners[corner][0];
                vertex.uv[1] = corners[corner][1];
            }
            const uint16_t first = static_cast<uint16_t>(face * 4);
            const uint16_t face_indices[6] = {
                first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2),
                first, static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3)};
            std::copy(face_indices, face_indices + 6, indices + face * 6);
        }
        view.data = reinterpret_cast<const uint8_t*>(vertices);
        view.streamStrides[0] = kStride;
        view.channels[0] = {0, 0, 0, 3};
        view.channels[1] = {0, 12, 0, 3};
        view.channels[2] = {0, 24, 2, 4};
        view.channels[3] = {0, 28, 0, 2};
    }

    MeshVertex vertices[kMeshVertices];
    uint16_t indices[kMeshIndices];
    MeshVertexView view;
};

// Where each mesh of a frame goes: a grid over the target, moving per frame.
std::vector<Matrix4x4f> PlacesOf(int64_t frame)
{
    std::vector<Matrix4x4f> places(kMeshes);
    for (int32_t mesh = 0; mesh < kMeshes; ++mesh)
    {
        places[mesh].SetIdentity();
        places[mesh].Get(0, 3) =
            static_cast<float>(mesh % 20) / 10.0f - 0.95f + static_cast<float>(frame % 3) * 0.01f;
        places[mesh].Get(1, 3) = static_cast<float>(mesh / 20) / 5.0f - 0.9f;
    }
    return places;
}

void DeviceDynamicBatching(benchmark::State& state)
{
    PlainMeshBatchWriter writer;
    ScopedService<MeshBatchWriter> installedWriter(&writer);
    GlesBenchDevice setup;
    GfxDeviceGLES& device = *setup.device;
    const CubeMesh cube;
    ChannelLayout layout = {};
    layout[0] = {0, 0, 0, 3};
    layout[1] = {0, 12, 0, 3};
    layout[2] = {0, 24, 2, 4};
    layout[3] = {0, 28, 0, 2};
    VertexDeclaration* declaration = device.CreateVertexDeclaration(layout);
    VertexInputMap inputs;
    inputs.Set(0, 0);
    inputs.Set(2, 1);
    int64_t frame = 0;
    for (auto _ : state)
    {
        const std::vector<Matrix4x4f> places = PlacesOf(frame);
        device.BeginDynamicBatching(inputs, kChannels, kStride, declaration, kMeshes * kMeshVertices,
                                    kMeshes * kMeshIndices, kPrimitiveTriangles);
        for (const Matrix4x4f& place : places)
            device.DynamicBatchMesh(place, cube.view, 0, kMeshVertices, cube.indices, kMeshIndices, 0);
        device.EndDynamicBatching(0);
        // The frame's end gives the dynamic vertex buffer's chunks back, as the player loop does.
        device.EndDynamicVBOFrame();
        BufferManagerGLES::Get().AdvanceFrame();
        glFlush();
        if (++frame == kFrames)
            glFinish();
    }
}

void HandWrittenBatch(benchmark::State& state)
{
    PlainMeshBatchWriter plainWriter;
    ScopedService<MeshBatchWriter> installedWriter(&plainWriter);
    // The writer the device's batch calls, reached the same way.
    MeshBatchWriter& writer = *ServiceSlot<MeshBatchWriter>::Get();
    GlesBenchDevice setup;
    const CubeMesh cube;
    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    constexpr GLsizeiptr kVertexBytes = kMeshes * kMeshVertices * kStride;
    constexpr GLsizeiptr kIndexBytes = kMeshes * kMeshIndices * sizeof(uint16_t);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, kVertexBytes, nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, kIndexBytes, nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, reinterpret_cast<const void*>(24));
    int64_t frame = 0;
    for (auto _ : state)
    {
        const std::vector<Matrix4x4f> places = PlacesOf(frame);
        auto* vertices = static_cast<uint8_t*>(glMapBufferRange(
            GL_ARRAY_BUFFER, 0, kVertexBytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        auto* indices = static_cast<uint16_t*>(glMapBufferRange(
            GL_ELEMENT_ARRAY_BUFFER, 0, kIndexBytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        for (int32_t mesh = 0; mesh < kMeshes; ++mesh)
        {
            const auto* source = reinterpret_cast<const uint8_t*>(cube.vertices);
            writer.TransformVerticesForBatch(vertices + static_cast<size_t>(mesh) * kMeshVertices * kStride,
                                             places[mesh], kMeshVertices, source, 12, -1, kStride,
                                             source + 24, 12, kStride, 0);
            for (int32_t index = 0; index < kMeshIndices; ++index)
                *indices++ = static_cast<uint16_t>(cube.indices[index] + mesh * kMeshVertices);
        }
        glUnmapBuffer(GL_ARRAY_BUFFER);
        glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
        glDrawElements(GL_TRIANGLES, kMeshes * kMeshIndices, GL_UNSIGNED_SHORT, nullptr);
        glFlush();
        if (++frame == kFrames)
            glFinish();
    }
    glDeleteBuffers(2, buffers);
}

BENCHMARK(DeviceDynamicBatching)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandWrittenBatch)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    // Dynamic batching against the writer called straight into one buffer: the target is at most 1.2x.
    bench_ratios::RunAndPrintRatios(
        &argc, argv, {{"DeviceDynamicBatching/iterations:3000", "HandWrittenBatch/iterations:3000", 1.2}});
    return 0;
}
