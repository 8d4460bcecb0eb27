// Frames of 100,000 triangle vertices emitted one at a time: once through the device's immediate mode
// (ImmediateVertex into its mapped buffer, a draw every 768 vertices), once through a hand-written loop that
// writes what it draws, 28-byte vertices (position and colour), into a mapped GL buffer and draws every 768.
// Each frame ends with a flush, as the present does. The first ratio row compares the two. Two more loops
// show where the difference lies: the same loop writing immediate mode's 88-byte vertices, into one buffer
// and into buffers taken in turn as the device's pool hands them out (a batch's buffer is drawn from in its
// frame, so it comes back only after the frames in flight). The last of these does the device's own work (the
// same vertices into the same kind of buffers, the library called directly): immediate mode against it has
// the same target of 1.2x. Against the 28-byte loop the fixed vertex alone costs what the second row shows.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/gfx_device/ImmediateMode.h"
#include "Runtime/gfx_device/opengles/BufferManagerGLES.h"
#include "Runtime/gfx_device/opengles/DataBufferGLES.h"
#include "Runtime/testsupport/gfx_device/BatchGeometryDoubles.h"
#include "Runtime/testsupport/gfx_device/GlesBenchDevice.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int32_t kVerticesPerFrame = 100000;
constexpr int64_t kFrames = 300;

// The position of a frame's vertex: small triangles spread over the target, moving per frame.
void PositionOf(int32_t vertex, int64_t frame, float* position)
{
    position[0] =
        static_cast<float>((vertex * 7) % 97) / 97.0f - 0.5f + static_cast<float>(frame % 5) * 0.01f;
    position[1] = static_cast<float>((vertex * 13) % 89) / 89.0f - 0.5f;
    position[2] = 0.0f;
}

void DeviceImmediateMode(benchmark::State& state)
{
    GlesBenchDevice setup;
    DeviceVertexFormats formats;
    formats.device = setup.device;
    ScopedService<VertexFormats> installed(&formats);
    GfxDeviceGLES& device = *setup.device;
    // The program's inputs: position and colour, as the hand-written loop feeds them.
    VertexInputMap inputs;
    inputs.Set(0, 0);
    inputs.Set(2, 1);
    int64_t frame = 0;
    for (auto _ : state)
    {
        device.ImmediateBegin(kPrimitiveTriangles, &inputs);
        device.ImmediateColor(1.0f, 0.5f, 0.25f, 1.0f);
        float position[3];
        for (int32_t vertex = 0; vertex < kVerticesPerFrame; ++vertex)
        {
            PositionOf(vertex, frame, position);
            device.ImmediateVertex(position[0], position[1], position[2]);
        }
        device.ImmediateEnd();
        BufferManagerGLES::Get().AdvanceFrame();
        glFlush();
        if (++frame == kFrames)
            glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kVerticesPerFrame);
}

// The plain loop's vertex: what the program reads.
struct PlainVertex
{
    float position[3];
    float color[4];
};
static_assert(sizeof(PlainVertex) == 28);

void HandWrittenMappedLoop(benchmark::State& state)
{
    GlesBenchDevice setup;
    constexpr GLsizeiptr kBatchBytes = GLsizeiptr(kImmediateBatchVertices) * GLsizeiptr(sizeof(PlainVertex));
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, kBatchBytes, nullptr, GL_DYNAMIC_DRAW);
    constexpr GLsizei kStride = sizeof(PlainVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(12));
    PlainVertex current = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.25f, 1.0f}};
    int64_t frame = 0;
    for (auto _ : state)
    {
        PlainVertex* write = nullptr;
        int32_t count = 0;
        for (int32_t vertex = 0; vertex < kVerticesPerFrame; ++vertex)
        {
            if (write == nullptr)
                write = static_cast<PlainVertex*>(glMapBufferRange(
                    GL_ARRAY_BUFFER, 0, kBatchBytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
            PositionOf(vertex, frame, current.position);
            *write++ = current;
            if (++count == kImmediateBatchVertices || vertex + 1 == kVerticesPerFrame)
            {
                glUnmapBuffer(GL_ARRAY_BUFFER);
                glDrawArrays(GL_TRIANGLES, 0, count / 3 * 3);
                write = nullptr;
                count = 0;
            }
        }
        glFlush();
        if (++frame == kFrames)
            glFinish();
    }
    glDeleteBuffers(1, &buffer);
    state.SetItemsProcessed(state.iterations() * kVerticesPerFrame);
}

// Immediate mode's vertex, written by the loops that measure what its size costs.
struct FullVertex
{
    float position[3];
    float normal[3];
    float color[4];
    float texCoords[12];
};
static_assert(sizeof(FullVertex) == sizeof(ImmediateModeVertex));

// The hand-written loop with immediate mode's vertices, each batch in the next of `bufferCount` buffers.
void FullVertexLoop(benchmark::State& state, size_t bufferCount)
{
    GlesBenchDevice setup;
    constexpr GLsizeiptr kBatchBytes = GLsizeiptr(kImmediateBatchVertices) * GLsizeiptr(sizeof(FullVertex));
    constexpr GLsizei kStride = sizeof(FullVertex);
    std::vector<GLuint> buffers(bufferCount);
    glGenBuffers(static_cast<GLsizei>(bufferCount), buffers.data());
    for (GLuint buffer : buffers)
    {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, kBatchBytes, nullptr, GL_DYNAMIC_DRAW);
    }
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    FullVertex current = {};
    for (float& component : current.color)
        component = 1.0f;
    current.color[1] = 0.5f;
    current.color[2] = 0.25f;
    size_t next = 0;
    int64_t frame = 0;
    for (auto _ : state)
    {
        FullVertex* write = nullptr;
        int32_t count = 0;
        for (int32_t vertex = 0; vertex < kVerticesPerFrame; ++vertex)
        {
            if (write == nullptr)
            {
                glBindBuffer(GL_ARRAY_BUFFER, buffers[next]);
                next = (next + 1) % bufferCount;
                glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
                glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(24));
                write = static_cast<FullVertex*>(glMapBufferRange(
                    GL_ARRAY_BUFFER, 0, kBatchBytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
            }
            PositionOf(vertex, frame, current.position);
            *write++ = current;
            if (++count == kImmediateBatchVertices || vertex + 1 == kVerticesPerFrame)
            {
                glUnmapBuffer(GL_ARRAY_BUFFER);
                glDrawArrays(GL_TRIANGLES, 0, count / 3 * 3);
                write = nullptr;
                count = 0;
            }
        }
        glFlush();
        if (++frame == kFrames)
            glFinish();
    }
    glDeleteBuffers(static_cast<GLsizei>(bufferCount), buffers.data());
    state.SetItemsProcessed(state.iterations() * kVerticesPerFrame);
}

constexpr size_t kBatchesPerFrame =
    (kVerticesPerFrame + kImmediateBatchVertices - 1) / kImmediateBatchVertices;

void FullVertexOneBuffer(benchmark::State& state)
{
    FullVertexLoop(state, 1);
}

void FullVertexBuffersInTurn(benchmark::State& state)
{
    FullVertexLoop(state, kBatchesPerFrame * (kFramesInFlightGLES + 1));
}

BENCHMARK(DeviceImmediateMode)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandWrittenMappedLoop)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullVertexOneBuffer)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullVertexBuffersInTurn)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    // Immediate mode against the hand-written mapped loop: the target is at most 1.2x. The other rows split
    // the difference: the vertex size, the buffers in turn, and what is left of the device's own, which is
    // held to the same target against the loop doing the same work.
    bench_ratios::RunAndPrintRatios(
        &argc, argv,
        {{"DeviceImmediateMode/iterations:300", "HandWrittenMappedLoop/iterations:300", 1.2},
         {"FullVertexOneBuffer/iterations:300", "HandWrittenMappedLoop/iterations:300", 0.0},
         {"FullVertexBuffersInTurn/iterations:300", "FullVertexOneBuffer/iterations:300", 0.0},
         {"DeviceImmediateMode/iterations:300", "FullVertexBuffersInTurn/iterations:300", 1.2}});
    return 0;
}
