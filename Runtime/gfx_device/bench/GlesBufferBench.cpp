// 10,000 frames, each rewriting a 64 KiB dynamic vertex buffer, drawing from it and flushing: once through
// the device's BeginVertexBufferWrite/EndVertexBufferWrite (pooled orphaning, the pool ticked per frame) and
// DrawBuffers, once through a hand-written glBufferData orphaning loop that draws the same. The ratio row
// compares the two.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/gfx_device/opengles/BufferManagerGLES.h"
#include "Runtime/testsupport/gfx_device/GlesBenchDevice.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
constexpr size_t kBufferBytes = 64 * 1024;
constexpr uint32_t kStride = 16;
constexpr int64_t kFrames = 10000;

// Vertex positions of one frame: points spread over the target, changing per frame.
void FillVertices(void* destination, int64_t frame)
{
    auto* values = static_cast<float*>(destination);
    const float shift = static_cast<float>(frame % 7) * 0.01f;
    for (size_t index = 0; index < kBufferBytes / sizeof(float); index += 4)
    {
        values[index] = static_cast<float>(index % 97) / 97.0f - 0.5f + shift;
        values[index + 1] = static_cast<float>(index % 89) / 89.0f - 0.5f;
        values[index + 2] = 0.0f;
        values[index + 3] = 1.0f;
    }
}

constexpr DrawRange kPoints = {kPrimitivePoints, 0, 0, 0, 0, 3, 1};

void DeviceDynamicBuffer(benchmark::State& state)
{
    GlesBenchDevice setup;
    GfxDeviceGLES& device = *setup.device;
    VertexBuffer* buffer = device.CreateVertexBuffer();
    device.UpdateVertexBuffer(buffer, 1, 0, kBufferBytes, nullptr);
    ChannelLayout layout = {};
    layout[0] = {0, 0, 0, 4};
    VertexInputMap inputs;
    inputs.Set(0, 0);
    VertexDeclaration* declaration = device.CreateVertexDeclaration(layout);
    const VertexStream stream = {buffer, kStride};
    int64_t frame = 0;
    for (auto _ : state)
    {
        void* vertices = device.BeginVertexBufferWrite(buffer, 0, kBufferBytes);
        FillVertices(vertices, frame);
        device.EndVertexBufferWrite(buffer, kBufferBytes);
        device.DrawBuffers(nullptr, &stream, 1, &kPoints, 1, declaration, inputs);
        BufferManagerGLES::Get().AdvanceFrame();
        // The frame ends: its commands go to GL, as the present does.
        glFlush();
        if (++frame == kFrames)
            glFinish();
    }
    device.DeleteVertexBuffer(buffer);
}

void HandWrittenOrphaning(benchmark::State& state)
{
    GlesBenchDevice setup;
    std::vector<uint8_t> vertices(kBufferBytes);
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, kStride, nullptr);
    int64_t frame = 0;
    for (auto _ : state)
    {
        FillVertices(vertices.data(), frame);
        glBufferData(GL_ARRAY_BUFFER, kBufferBytes, vertices.data(), GL_DYNAMIC_DRAW);
        glDrawArrays(GL_POINTS, 0, 3);
        // The frame ends: its commands go to GL, as the present does.
        glFlush();
        if (++frame == kFrames)
            glFinish();
    }
    glDeleteBuffers(1, &buffer);
}

BENCHMARK(DeviceDynamicBuffer)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandWrittenOrphaning)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    // The device's pooled orphaning against the driver's: the target is at most 1.2x.
    bench_ratios::RunAndPrintRatios(
        &argc, argv,
        {{"DeviceDynamicBuffer/iterations:10000", "HandWrittenOrphaning/iterations:10000", 1.2}});
    return 0;
}
