// A display list of 50 state, shader and draw commands (the GLSL program set twice, each time with its
// colour from the property sheet: four patched values; 48 raster state, depth state and cube draw commands)
// recorded once on a threaded device client and called 1,000 times a round, alternately with two sheets of
// different colours, against writing the same 50 commands through the client each time (the shaders' values
// prepared from the same sheets). The sides alternate round by round in one process over the same objects;
// the figure is this thread's CPU time per call (per 50 commands), list / written, target at most 0.5x. Each
// round ends with a read-back that waits for the worker, outside the timing.
#include "Runtime/foundation/bench/BenchmarkFigures.h"
#include "Runtime/foundation/image/ImageView.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/gfx_device/bench/ThreadedBenchSetup.h"
#include "Runtime/testsupport/gfx_device/SmallPropertySheet.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
constexpr int32_t kCallsPerRound = 1000;
constexpr int32_t kRounds = 9;
constexpr int32_t kDrawGroupsAfterFirstShaders = 12;
constexpr int32_t kDrawGroupsAfterSecondShaders = 4;
constexpr double kTarget = 0.5;

SmallPropertySheet SheetOf(int32_t nameId, float red, float green)
{
    SmallPropertySheet sheet;
    const float color[4] = {red, green, 0.0f, 1.0f};
    sheet.Put(ShaderPropertyKind::kVector, nameId, color, sizeof(color));
    return sheet;
}

// The 50 commands: the program with the sheet's colour, 12 groups of raster state, depth state and a draw,
// the program again, 4 more groups.
class ListCommands
{
public:
    explicit ListCommands(BenchSetup& setup) : m_Setup(setup), m_Client(*setup.client)
    {
        programs[kShaderStageVertex] = programs[kShaderStageFragment] = setup.program;
        layouts[kShaderStageVertex] = layouts[kShaderStageFragment] = &setup.bindings.GetParameters();
        depthStates[0] = m_Client.CreateDepthState(DepthStateDesc{1, 4});
        depthStates[1] = m_Client.CreateDepthState(DepthStateDesc{0, 8});
        rasterStates[0] = setup.proxies.raster;
        rasterStates[1] = m_Client.CreateRasterState(RasterStateDesc{0, 1, 0.0f});
        stream = {setup.proxies.vertices, 3 * sizeof(float)};
        range = {kPrimitiveTriangles, 0, setup.indexCount, 0, 0, 24, 1};
    }

    void Write(const ShaderPropertySheetView& sheet)
    {
        WriteShadersAndDraws(sheet, kDrawGroupsAfterFirstShaders);
        WriteShadersAndDraws(sheet, kDrawGroupsAfterSecondShaders);
    }

private:
    void WriteShadersAndDraws(const ShaderPropertySheetView& sheet, int32_t groups)
    {
        m_Client.SetShadersPreparing(programs, layouts, {&sheet, nullptr, &m_Client.builtinValues});
        for (int32_t group = 0; group < groups; ++group)
        {
            m_Client.SetRasterState(rasterStates[group % 2]);
            m_Client.SetDepthState(depthStates[group % 2]);
            m_Client.DrawBuffers(m_Setup.proxies.indices, &stream, 1, &range, 1, m_Setup.proxies.declaration,
                                 m_Setup.bindings.GetVertexInputs());
        }
    }

    BenchSetup& m_Setup;
    GfxDeviceClient& m_Client;
    GpuProgram* programs[kShaderStageCount] = {};
    ProgramParameterLayout* layouts[kShaderStageCount] = {};
    const DepthState* depthStates[2] = {};
    const RasterState* rasterStates[2] = {};
    VertexStream stream = {};
    DrawRange range = {};
};

// Waits until the worker has drawn everything written so far.
void ReadBack(BenchSetup& setup)
{
    std::vector<uint8_t> pixels(kThreadedBenchTargetSize * kThreadedBenchTargetSize * 4);
    ImageView image;
    image.Init(kThreadedBenchTargetSize, kThreadedBenchTargetSize, kThreadedBenchTargetSize * 4, 4,
               pixels.data());
    setup.client->ReadbackImage(image, 0, 0, kThreadedBenchTargetSize, kThreadedBenchTargetSize, 0, 0);
}

// One round of one side: this thread's CPU seconds per call.
template <typename Call> double RunRound(BenchSetup& setup, Call call)
{
    const double start = ThreadSeconds();
    for (int32_t index = 0; index < kCallsPerRound; ++index)
        call(index);
    const double seconds = ThreadSeconds() - start;
    ReadBack(setup);
    return seconds / kCallsPerRound;
}
} // namespace

int main()
{
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    BenchSetup setup;
    GfxDeviceClient& client = *setup.client;
    const int32_t color = setup.names.GetPropertyNameId("_Color");
    const SmallPropertySheet sheets[2] = {SheetOf(color, 1.0f, 0.0f), SheetOf(color, 0.0f, 1.0f)};
    client.SetRenderTargets(BindingOfPair(setup.proxies.target, nullptr));
    Matrix4x4f identity;
    identity.SetIdentity();
    client.SetViewMatrix(identity);
    client.SetProjectionMatrix(identity);
    ListCommands commands(setup);

    client.BeginRecording();
    commands.Write(sheets[0]);
    GfxDisplayList* list = nullptr;
    if (!client.EndRecording(list, &sheets[0]) || list == nullptr)
    {
        std::printf("the display list was not recorded\n");
        return 1;
    }
    std::vector<double> perCall[2];
    bench_figures::Alternate(
        kRounds, {[&]
                  {
                      const double seconds =
                          RunRound(setup, [&](int32_t index) { list->Call(&sheets[index % 2]); });
                      perCall[1].push_back(seconds);
                      return seconds;
                  },
                  [&]
                  {
                      const double seconds =
                          RunRound(setup, [&](int32_t index) { commands.Write(sheets[index % 2]); });
                      perCall[0].push_back(seconds);
                      return seconds;
                  }});
    // The untimed first round of each side is left out.
    for (std::vector<double>& side : perCall)
        side.erase(side.begin());
    for (int32_t side = 0; side < 2; ++side)
    {
        const bench_figures::Spread spread = bench_figures::SpreadOf(perCall[side]);
        std::printf("%-8s CPU per call of 50 commands %.0f ns [%.0f-%.0f]\n", side == 1 ? "list" : "written",
                    spread.median * 1e9, spread.lowest * 1e9, spread.highest * 1e9);
    }
    bench_figures::PrintRatioOfMedians("main-thread CPU per call, list / written commands", perCall[1],
                                       perCall[0], kTarget);
    client.FinishRendering();
    list->Release();
    return 0;
}
