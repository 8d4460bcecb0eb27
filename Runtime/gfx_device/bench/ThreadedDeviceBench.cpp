// The draw submission frame (2,000 draws of a 24-vertex indexed cube into a 64 x 64 render texture, each with
// its own world matrix and colour, the GLSL program bound once a frame with SetShadersThreadable), ended by a
// read-back of the target: once through a threaded device client whose worker thread runs the OpenGL ES
// device, once through the same OpenGL ES device directly on this thread (the client lends it the context).
// The sides alternate round by round in one process, over the same objects. Two figures, threaded / direct:
// this thread's CPU time per draw (the submission loop, without the read-back), target at most 0.5x; and the
// wall time of the whole frame until its read-back returns, target at most 1.2x.
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "Runtime/foundation/image/ImageView.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GpuProgram.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/gfx_device/RenderTargetBinding.h"
#include "Runtime/gfx_device/bench/DrawSubmissionCube.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/gfx_device/threaded/GfxDeviceClient.h"
#include "Runtime/gfx_device/threaded/GfxDeviceWorker.h"
#include "Runtime/gfx_device/threaded/ThreadedProxies.h"
#include "Runtime/testsupport/gfx_device/GlesTestShell.h"
#include "Runtime/testsupport/gfx_device/InterningPropertyNames.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace
{
constexpr int32_t kDrawsPerFrame = 2000;
constexpr int32_t kFramesPerRound = 20;
constexpr int32_t kRounds = 7;
constexpr int32_t kTargetSize = 64;
constexpr double kDrawTarget = 0.5;
constexpr double kFrameTarget = 1.2;

double ThreadSeconds()
{
    timespec now = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The objects of the frame as one side names them: the client's proxies, or the real objects behind them.
struct SceneObjects
{
    VertexBuffer* vertices = nullptr;
    IndexBuffer* indices = nullptr;
    VertexDeclaration* declaration = nullptr;
    RenderSurfaceBase* target = nullptr;
    const RasterState* raster = nullptr;
};

// The OpenGL ES device under a threaded client; the frame's objects made through the client.
class BenchSetup
{
public:
    BenchSetup()
    {
        EAGLContext::SetCurrentContext(shell.context.get());
        BuildBuiltinValueNameTables();
        ResetGfxCaps();
        real = CreateGfxDeviceGLES(2);
        client = OXLEN_NEW(GfxDeviceClient, kMemGfxDevice, true, true);
        client->GetWorker()->StartWithDevice(real, true);
        AdoptRealGfxDevice(*client, *real);
        SetGfxDevice(client);

        const Cube cube = MakeCube();
        const std::vector<float>& positions = cube.positions;
        const std::vector<uint16_t>& cubeIndices = cube.indices;
        indexCount = static_cast<int32_t>(cubeIndices.size());
        proxies.vertices = client->CreateVertexBuffer();
        client->UpdateVertexBuffer(proxies.vertices, 0, 0, positions.size() * sizeof(float),
                                   positions.data());
        proxies.indices = client->CreateIndexBuffer();
        client->UpdateIndexBuffer(proxies.indices, 0, 0, cubeIndices.size() * sizeof(uint16_t),
                                  cubeIndices.data());
        ChannelLayout channels = {};
        channels[0] = {0, 0, 0, 3};
        proxies.declaration = client->CreateVertexDeclaration(channels);
        proxies.target = client->CreateRenderColorSurface(client->CreateTextureID(), kTargetSize, kTargetSize,
                                                          1, 1, 2, 0, 0);
        proxies.raster = client->CreateRasterState(RasterStateDesc{0, 0, 0.0f});
        program = client->CreateGpuProgram(kProgramText, bindings);
        client->FinishRendering();
        direct.vertices = RealBufferOf(proxies.vertices);
        direct.indices = RealBufferOf(proxies.indices);
        direct.declaration = RealDeclarationOf(proxies.declaration);
        direct.target = RealSurfaceOf(proxies.target);
        direct.raster = reinterpret_cast<const ClientRasterState*>(proxies.raster)->real;
    }
    ~BenchSetup()
    {
        client->DestroyGpuProgram(program);
        client->SetRenderTargets(
            BindingOfPair(client->GetBackBufferColorSurface(), client->GetBackBufferDepthSurface()));
        client->DestroyRenderSurface(proxies.target);
        client->DeleteVertexBuffer(proxies.vertices);
        client->DeleteIndexBuffer(proxies.indices);
        SetGfxDevice(nullptr);
        OXLEN_DELETE(client, kMemGfxDevice);
        FreeBuiltinValueNameTables();
        EAGLContext::SetCurrentContext(nullptr);
    }

    GlesTestShell shell;
    ScopedService<ShellBridge> installed{&shell};
    InterningPropertyNames names;
    ScopedService<PropertyNameIds> installedNames{&names};
    GfxDeviceGLES* real = nullptr;
    GfxDeviceClient* client = nullptr;
    GpuProgramBindings bindings;
    GpuProgram* program = nullptr;
    int32_t indexCount = 0;
    SceneObjects proxies;
    SceneObjects direct;
};

// One frame's figures: this thread's CPU seconds of the submission, and the wall seconds until the read-back.
struct FrameFigures
{
    double submitSeconds = 0.0;
    double frameSeconds = 0.0;
};

FrameFigures RunFrame(BenchSetup& setup, GfxDevice& device, const SceneObjects& objects)
{
    ProgramParameterLayout& layout = setup.bindings.GetParameters();
    std::vector<uint8_t> values(static_cast<size_t>(layout.valueSize) + 16, 0);
    GpuProgram* programs[kShaderStageCount] = {};
    ProgramParameterLayout* layouts[kShaderStageCount] = {};
    const uint8_t* prepared[kShaderStageCount] = {};
    programs[kShaderStageVertex] = programs[kShaderStageFragment] = setup.program;
    layouts[kShaderStageVertex] = layouts[kShaderStageFragment] = &layout;
    prepared[kShaderStageVertex] = prepared[kShaderStageFragment] = values.data();
    const ShaderPropertyEntry color = {
        setup.names.GetPropertyNameId("_Color"), kShaderPropertyVector, 4, 0, 0, 0};
    const VertexStream stream = {objects.vertices, 3 * sizeof(float)};
    const DrawRange range = {kPrimitiveTriangles, 0, setup.indexCount, 0, 0, 24, 1};
    Matrix4x4f identity;
    identity.SetIdentity();

    const double wallStart = WallSeconds();
    const double cpuStart = ThreadSeconds();
    device.SetRenderTargets(BindingOfPair(objects.target, nullptr));
    device.SetRasterState(objects.raster);
    device.Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    device.SetViewMatrix(identity);
    device.SetProjectionMatrix(identity);
    static_cast<GfxThreadableDevice&>(device).SetShadersThreadable(programs, layouts, prepared);
    for (int32_t index = 0; index < kDrawsPerFrame; ++index)
    {
        Matrix4x4f world = identity;
        world.m_Data[0] = world.m_Data[5] = world.m_Data[10] = 0.05f;
        world.m_Data[12] = static_cast<float>(index % 50) / 25.0f - 1.0f;
        world.m_Data[13] = static_cast<float>(index / 50) / 20.0f - 1.0f;
        const float rgba[4] = {static_cast<float>(index % 7) / 7.0f, static_cast<float>(index % 11) / 11.0f,
                               static_cast<float>(index % 13) / 13.0f, 1.0f};
        device.SetWorldMatrix(world);
        device.SetShaderProperties({&color, 1, reinterpret_cast<const uint32_t*>(rgba)});
        device.DrawBuffers(objects.indices, &stream, 1, &range, 1, objects.declaration,
                           setup.bindings.GetVertexInputs());
    }
    FrameFigures figures;
    figures.submitSeconds = ThreadSeconds() - cpuStart;
    std::vector<uint8_t> pixels(kTargetSize * kTargetSize * 4);
    ImageView image;
    image.Init(kTargetSize, kTargetSize, kTargetSize * 4, 4, pixels.data());
    device.ReadbackImage(image, 0, 0, kTargetSize, kTargetSize, 0, 0);
    figures.frameSeconds = WallSeconds() - wallStart;
    return figures;
}

// A round of frames of one side: the median frame's figures, per draw for the submission.
FrameFigures RunRound(BenchSetup& setup, bool threaded)
{
    if (!threaded)
        setup.client->BindContextToThread();
    GfxDevice& device =
        threaded ? static_cast<GfxDevice&>(*setup.client) : static_cast<GfxDevice&>(*setup.real);
    const SceneObjects& objects = threaded ? setup.proxies : setup.direct;
    std::vector<double> submits;
    std::vector<double> frames;
    for (int32_t frame = 0; frame < kFramesPerRound; ++frame)
    {
        const FrameFigures figures = RunFrame(setup, device, objects);
        submits.push_back(figures.submitSeconds / kDrawsPerFrame);
        frames.push_back(figures.frameSeconds);
    }
    if (!threaded)
        setup.client->UnbindContextFromThread();
    return {bench_figures::SpreadOf(submits).median, bench_figures::SpreadOf(frames).median};
}
} // namespace

int main()
{
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    BenchSetup setup;
    std::vector<double> submit[2];
    std::vector<double> frame[2];
    bench_figures::Alternate(kRounds, {[&]
                                       {
                                           const FrameFigures round = RunRound(setup, true);
                                           submit[1].push_back(round.submitSeconds);
                                           frame[1].push_back(round.frameSeconds);
                                           return round.frameSeconds;
                                       },
                                       [&]
                                       {
                                           const FrameFigures round = RunRound(setup, false);
                                           submit[0].push_back(round.submitSeconds);
                                           frame[0].push_back(round.frameSeconds);
                                           return round.frameSeconds;
                                       }});
    // The untimed first call of each side is left out.
    for (auto* lists : {submit, frame})
        for (int32_t side = 0; side < 2; ++side)
            lists[side].erase(lists[side].begin());
    for (int32_t side = 0; side < 2; ++side)
    {
        const bench_figures::Spread draws = bench_figures::SpreadOf(submit[side]);
        const bench_figures::Spread frames = bench_figures::SpreadOf(frame[side]);
        std::printf("%-9s CPU per draw %.0f ns [%.0f-%.0f], frame %.2f ms [%.2f-%.2f]\n",
                    side == 1 ? "threaded" : "direct", draws.median * 1e9, draws.lowest * 1e9,
                    draws.highest * 1e9, frames.median * 1e3, frames.lowest * 1e3, frames.highest * 1e3);
    }
    bench_figures::PrintRatioOfMedians("main-thread CPU per draw, threaded / direct", submit[1], submit[0],
                                       kDrawTarget);
    bench_figures::PrintRatioOfMedians("frame until its read-back, threaded / direct", frame[1], frame[0],
                                       kFrameTarget);
    return 0;
}
