// 2,000 draws a frame of a 24-vertex indexed cube, each with its own world matrix and colour, into a 64 x 64
// render texture so that the CPU path dominates: once through the device (the GLSL program bound once a
// frame with SetShadersThreadable, then per draw SetWorldMatrix, SetShaderProperties and DrawBuffers), once
// through a hand-written GLES loop issuing the same program, the same two uniforms (the MVP product computed
// per draw) and glDrawElements. Then 100 render target switches a frame between two 64 x 64 render textures,
// each followed by one such draw: through SetRenderTargets against a hand-written glBindFramebuffer. Each
// frame ends with glFinish. The sides alternate, three runs each; the report gives each side's median and
// spread per draw (per switch and its draw) and the ratio of the medians against its 1.3x target. Times are
// the submitting thread's CPU time (the benchmark's item rate), which leaves out the rasterizer's own threads
// and the wait at the frame's end; the table above it shows the wall time per frame too.
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/gfx_device/bench/DrawSubmissionCube.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/gfx_device/opengles/GlslGpuProgramGLES.h"
#include "Runtime/testsupport/gfx_device/GlesTestShell.h"
#include "Runtime/testsupport/gfx_device/InterningPropertyNames.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kDrawsPerFrame = 2000;
constexpr int32_t kSwitchesPerFrame = 100;
constexpr int64_t kFrames = 400;
constexpr int32_t kRuns = 3;
constexpr int32_t kTargetSize = 64;
constexpr double kTarget = 1.3;

// Per draw: a small cube somewhere in the target, turned a little, and its colour.
struct DrawInput
{
    Matrix4x4f world;
    float color[4];
};
std::vector<DrawInput> MakeDraws()
{
    std::vector<DrawInput> draws(kDrawsPerFrame);
    for (int32_t index = 0; index < kDrawsPerFrame; ++index)
    {
        DrawInput& draw = draws[static_cast<size_t>(index)];
        const float x = static_cast<float>(index % 50) / 25.0f - 1.0f;
        const float y = static_cast<float>(index / 50) / 20.0f - 1.0f;
        draw.world.SetIdentity();
        draw.world.m_Data[0] = 0.05f;
        draw.world.m_Data[1] = 0.01f;
        draw.world.m_Data[5] = 0.05f;
        draw.world.m_Data[10] = 0.05f;
        draw.world.m_Data[12] = x;
        draw.world.m_Data[13] = y;
        draw.world.m_Data[14] = 0.5f;
        draw.color[0] = static_cast<float>(index % 7) / 7.0f;
        draw.color[1] = static_cast<float>(index % 11) / 11.0f;
        draw.color[2] = static_cast<float>(index % 13) / 13.0f;
        draw.color[3] = 1.0f;
    }
    return draws;
}

// The device on the shell's context, its GLSL program made through CreateGpuProgram, drawing into the first
// of two 64 x 64 RGBA render textures.
class DeviceSetup
{
public:
    DeviceSetup()
    {
        EAGLContext::SetCurrentContext(shell.context.get());
        BuildBuiltinValueNameTables();
        ResetGfxCaps();
        device = CreateGfxDeviceGLES(2);
        SetGfxDevice(device);
        for (RenderSurfaceBase*& target : targets)
            target = device->CreateRenderColorSurface(device->CreateTextureID(), kTargetSize, kTargetSize, 1,
                                                      1, 2, 0, 0);
        device->SetRenderTargets(BindingOfPair(targets[0], nullptr));
        device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
        program = static_cast<GlslGpuProgramGLES*>(device->CreateGpuProgram(kProgramText, bindings));
        view.SetIdentity();
        projection.SetIdentity();
    }
    ~DeviceSetup()
    {
        device->DestroyGpuProgram(program);
        device->SetRenderTargets(
            BindingOfPair(device->GetBackBufferColorSurface(), device->GetBackBufferDepthSurface()));
        for (RenderSurfaceBase*& target : targets)
            device->DestroyRenderSurface(target);
        SetGfxDevice(nullptr);
        OXLEN_DELETE(device, kMemGfxDevice);
        FreeBuiltinValueNameTables();
        EAGLContext::SetCurrentContext(nullptr);
    }

    GlesTestShell shell;
    ScopedService<ShellBridge> installed{&shell};
    InterningPropertyNames names;
    ScopedService<PropertyNameIds> installedNames{&names};
    GfxDeviceGLES* device = nullptr;
    RenderSurfaceBase* targets[2] = {};
    GpuProgramBindings bindings;
    GlslGpuProgramGLES* program = nullptr;
    Matrix4x4f view;
    Matrix4x4f projection;
};

// The cube's buffers and the program's values on the device: a frame binds the program, a draw sets its
// world matrix and colour and draws.
class DeviceScene
{
public:
    explicit DeviceScene(DeviceSetup& setup) : m_Setup(setup), m_Device(*setup.device)
    {
        vertices = m_Device.CreateVertexBuffer();
        m_Device.UpdateVertexBuffer(vertices, 0, 0, cube.positions.size() * sizeof(float),
                                    cube.positions.data());
        indices = m_Device.CreateIndexBuffer();
        m_Device.UpdateIndexBuffer(indices, 0, 0, cube.indices.size() * sizeof(uint16_t),
                                   cube.indices.data());
        ChannelLayout channels = {};
        channels[0] = {0, 0, 0, 3};
        declaration = m_Device.CreateVertexDeclaration(channels);
        stream = {vertices, 3 * sizeof(float)};
        range = {kPrimitiveTriangles, 0, static_cast<int32_t>(cube.indices.size()), 0, 0, 24, 1};
        ProgramParameterLayout& layout = setup.bindings.GetParameters();
        values.assign(static_cast<size_t>(layout.valueSize) + 16, 0);
        programs[kShaderStageVertex] = programs[kShaderStageFragment] = setup.program;
        layouts[kShaderStageVertex] = layouts[kShaderStageFragment] = &layout;
        prepared[kShaderStageVertex] = prepared[kShaderStageFragment] = values.data();
        color = {setup.names.GetPropertyNameId("_Color"), kShaderPropertyVector, 4, 0, 0, 0};
    }
    ~DeviceScene()
    {
        m_Device.DeleteVertexBuffer(vertices);
        m_Device.DeleteIndexBuffer(indices);
    }
    DeviceScene(const DeviceScene&) = delete;
    DeviceScene& operator=(const DeviceScene&) = delete;

    void BeginFrame()
    {
        m_Device.SetViewMatrix(m_Setup.view);
        m_Device.SetProjectionMatrix(m_Setup.projection);
        m_Device.SetShadersThreadable(programs, layouts, prepared);
    }
    void Draw(const DrawInput& draw)
    {
        m_Device.SetWorldMatrix(draw.world);
        m_Device.SetShaderProperties({&color, 1, reinterpret_cast<const uint32_t*>(draw.color)});
        m_Device.DrawBuffers(indices, &stream, 1, &range, 1, declaration, m_Setup.bindings.GetVertexInputs());
    }

private:
    DeviceSetup& m_Setup;
    GfxDeviceGLES& m_Device;
    const Cube cube = MakeCube();
    VertexBuffer* vertices = nullptr;
    IndexBuffer* indices = nullptr;
    VertexDeclaration* declaration = nullptr;
    VertexStream stream = {};
    DrawRange range = {};
    std::vector<uint8_t> values;
    GpuProgram* programs[kShaderStageCount] = {};
    ProgramParameterLayout* layouts[kShaderStageCount] = {};
    const uint8_t* prepared[kShaderStageCount] = {};
    ShaderPropertyEntry color = {};
};

// The same cube, program and values issued straight to GL.
class HandWrittenScene
{
public:
    explicit HandWrittenScene(DeviceSetup& setup) : m_Setup(setup)
    {
        program = setup.program->GLProgram();
        mvpLocation = glGetUniformLocation(program, "glstate_matrix_mvp");
        colorLocation = glGetUniformLocation(program, "_Color");
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.positions.size() * sizeof(float)),
                     cube.positions.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.indices.size() * sizeof(uint16_t)),
                     cube.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
        indexCount = static_cast<GLsizei>(cube.indices.size());
    }
    ~HandWrittenScene() { glDeleteBuffers(2, buffers); }
    HandWrittenScene(const HandWrittenScene&) = delete;
    HandWrittenScene& operator=(const HandWrittenScene&) = delete;

    void BeginFrame()
    {
        glUseProgram(program);
        MultiplyMatrices4x4(&m_Setup.projection, &m_Setup.view, &viewProjection);
    }
    void Draw(const DrawInput& draw)
    {
        Matrix4x4f mvp;
        MultiplyMatrices4x4(&viewProjection, &draw.world, &mvp);
        glUniformMatrix4fv(mvpLocation, 1, GL_FALSE, mvp.m_Data);
        glUniform4fv(colorLocation, 1, draw.color);
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
    }

private:
    DeviceSetup& m_Setup;
    const Cube cube = MakeCube();
    GLuint program = 0;
    GLint mvpLocation = -1;
    GLint colorLocation = -1;
    GLuint buffers[2] = {};
    GLsizei indexCount = 0;
    Matrix4x4f viewProjection;
};

void DeviceDraws(benchmark::State& state)
{
    DeviceSetup setup;
    DeviceScene scene(setup);
    const std::vector<DrawInput> draws = MakeDraws();
    for (auto _ : state)
    {
        scene.BeginFrame();
        for (const DrawInput& draw : draws)
            scene.Draw(draw);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kDrawsPerFrame);
}

void HandWrittenDraws(benchmark::State& state)
{
    DeviceSetup setup;
    GfxDeviceGLES& device = *setup.device;
    device.Framebuffer().Prepare();
    HandWrittenScene scene(setup);
    const std::vector<DrawInput> draws = MakeDraws();
    for (auto _ : state)
    {
        scene.BeginFrame();
        for (const DrawInput& draw : draws)
            scene.Draw(draw);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kDrawsPerFrame);
}

void DeviceSwitches(benchmark::State& state)
{
    DeviceSetup setup;
    DeviceScene scene(setup);
    GfxDeviceGLES& device = *setup.device;
    const RenderTargetBinding bindings[2] = {BindingOfPair(setup.targets[0], nullptr),
                                             BindingOfPair(setup.targets[1], nullptr)};
    const std::vector<DrawInput> draws = MakeDraws();
    for (auto _ : state)
    {
        scene.BeginFrame();
        for (int32_t index = 0; index < kSwitchesPerFrame; ++index)
        {
            device.SetRenderTargets(bindings[index & 1]);
            scene.Draw(draws[static_cast<size_t>(index)]);
        }
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kSwitchesPerFrame);
}

void HandWrittenSwitches(benchmark::State& state)
{
    DeviceSetup setup;
    GfxDeviceGLES& device = *setup.device;
    device.Framebuffer().Prepare();
    HandWrittenScene scene(setup);
    GLuint framebuffers[2] = {};
    glGenFramebuffers(2, framebuffers);
    for (int32_t index = 0; index < 2; ++index)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[index]);
        const auto texture =
            static_cast<GLuint>(device.GetNativeTexturePointer(setup.targets[index]->textureID));
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    }
    const std::vector<DrawInput> draws = MakeDraws();
    for (auto _ : state)
    {
        scene.BeginFrame();
        for (int32_t index = 0; index < kSwitchesPerFrame; ++index)
        {
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[index & 1]);
            scene.Draw(draws[static_cast<size_t>(index)]);
        }
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kSwitchesPerFrame);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(2, framebuffers);
}

std::string RunName(const char* side, int32_t run)
{
    return std::string(side) + "/run:" + std::to_string(run) + "/iterations:" + std::to_string(kFrames);
}

// Median and spread (lowest to highest) of the runs of one side, in nanoseconds per draw.
struct Summary
{
    double median = -1.0;
    double lowest = -1.0;
    double highest = -1.0;
};
Summary Summarise(const bench_ratios::CollectingReporter& reporter, const char* side)
{
    std::vector<double> times;
    for (int32_t run = 1; run <= kRuns; ++run)
        if (const double time = reporter.TimeOf(RunName(side, run)); time > 0)
            times.push_back(time);
    if (times.empty())
        return {};
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

// Prints one comparison: each side's median and spread in nanoseconds per item, and the ratio of the medians.
void Report(const bench_ratios::CollectingReporter& reporter, const char* title, const char* deviceSide,
            const char* handSide)
{
    const Summary device = Summarise(reporter, deviceSide);
    const Summary handWritten = Summarise(reporter, handSide);
    if (device.median <= 0 || handWritten.median <= 0)
        return;
    const double ratio = device.median / handWritten.median;
    std::printf("\n%-24s %12s %24s\n", title, "median", "spread");
    std::printf("%-24s %12.1f %11.1f .. %9.1f\n", "device", device.median, device.lowest, device.highest);
    std::printf("%-24s %12.1f %11.1f .. %9.1f\n", "hand-written", handWritten.median, handWritten.lowest,
                handWritten.highest);
    bench_figures::PrintFigure(
        std::string(title) + ", device / hand-written",
        {ratio, device.lowest / handWritten.highest, device.highest / handWritten.lowest}, "x", kTarget,
        bench_figures::Bound::kAtMost);
}
} // namespace

int main(int argc, char** argv)
{
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    // Registered alternately, so that the sides take turns.
    const std::pair<const char*, void (*)(benchmark::State&)> sides[] = {
        {"DeviceDraws", DeviceDraws},
        {"HandWrittenDraws", HandWrittenDraws},
        {"DeviceSwitches", DeviceSwitches},
        {"HandWrittenSwitches", HandWrittenSwitches},
    };
    for (int32_t run = 1; run <= kRuns; ++run)
        for (const auto& [name, function] : sides)
            benchmark::RegisterBenchmark((std::string(name) + "/run:" + std::to_string(run)).c_str(),
                                         function)
                ->Iterations(kFrames)
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    bench_ratios::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Report(reporter, "ns per draw", "DeviceDraws", "HandWrittenDraws");
    Report(reporter, "ns per switch and draw", "DeviceSwitches", "HandWrittenSwitches");
    benchmark::Shutdown();
    return 0;
}
