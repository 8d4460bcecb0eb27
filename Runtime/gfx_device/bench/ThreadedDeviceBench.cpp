// The draw submission frame (2,000 draws of a 24-vertex indexed cube into a 64 x 64 render texture, each with
// its own world matrix and colour, the GLSL program bound once a frame with SetShadersThreadable), ended by a
// read-back of the target: once through a threaded device client whose worker thread runs the OpenGL ES
// device, once through the same OpenGL ES device directly on this thread (the client lends it the context).
// The sides alternate round by round in one process, over the same objects. Two figures, threaded / direct:
// this thread's CPU time per draw (the submission loop, without the read-back), target at most 0.5x; and the
// wall time of the whole frame until its read-back returns, target at most 1.2x.
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "Runtime/foundation/image/ImageView.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/gfx_device/ShaderPropertyList.h"
#include "Runtime/gfx_device/bench/ThreadedBenchSetup.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
constexpr int32_t kDrawsPerFrame = 2000;
constexpr int32_t kFramesPerRound = 20;
constexpr int32_t kRounds = 7;
constexpr int32_t kTargetSize = kThreadedBenchTargetSize;
constexpr double kDrawTarget = 0.5;
constexpr double kFrameTarget = 1.2;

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
