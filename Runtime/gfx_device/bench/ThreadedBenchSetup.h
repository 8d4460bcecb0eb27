/*
 * Builds one scene that two devices can draw: the constructor creates it through the client,
 * waits, then looks up the real object behind each proxy, so both sides work on the same GL
 * objects. A frame takes a device with its matching SceneObjects, while the program, its bindings
 * and the index count serve either side. Setup runs from GL context to device to worker to scene,
 * and teardown goes back through the client.
 */
#pragma once
// What the threaded device benchmarks share: the OpenGL ES device under a threaded client, the draw
// submission frame's objects made through the client (and the real objects behind them), and the clocks.
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GpuProgram.h"
#include "Runtime/gfx_device/RenderTargetBinding.h"
#include "Runtime/gfx_device/bench/DrawSubmissionCube.h"
#include "Runtime/gfx_device/opengles/GfxDeviceGLES.h"
#include "Runtime/gfx_device/threaded/GfxDeviceClient.h"
#include "Runtime/gfx_device/threaded/GfxDeviceWorker.h"
#include "Runtime/gfx_device/threaded/ThreadedProxies.h"
#include "Runtime/testsupport/gfx_device/GlesTestShell.h"
#include "Runtime/testsupport/gfx_device/InterningPropertyNames.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <vector>

// Edge in pixels. The read-back takes its size from this too: 64 x 64 x 4 bytes is 16,384.
constexpr int32_t kThreadedBenchTargetSize = 64;

// Counts only the calling thread's CPU time, so the worker's work and time spent blocked stay out.
// Use differences: 2 s and 500,000,000 ns read as 2.5.
inline double ThreadSeconds()
{
    timespec now = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Includes time spent waiting for the worker. The clock's epoch is arbitrary, so only differences
// mean anything.
inline double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The objects of the frame as one side names them: the client's proxies, or the real objects behind them.
struct SceneObjects
{
    // Plain pointers that free nothing. A set must go to the device of its own side.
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
        // Sizes are in bytes: 24 vertices of three floats make 24 * 3 * 4 = 288.
        client->UpdateVertexBuffer(proxies.vertices, 0, 0, positions.size() * sizeof(float),
                                   positions.data());
        proxies.indices = client->CreateIndexBuffer();
        client->UpdateIndexBuffer(proxies.indices, 0, 0, cubeIndices.size() * sizeof(uint16_t),
                                  cubeIndices.data());
        ChannelLayout channels = {};
        channels[0] = {0, 0, 0, 3};
        proxies.declaration = client->CreateVertexDeclaration(channels);
        proxies.target = client->CreateRenderColorSurface(client->CreateTextureID(), kThreadedBenchTargetSize,
                                                          kThreadedBenchTargetSize, 1, 1, 2, 0, 0);
        proxies.raster = client->CreateRasterState(RasterStateDesc{0, 0, 0.0f});
        program = client->CreateGpuProgram(kProgramText, bindings);
        // The worker carries out the creations, so the real objects are looked up only after this.
        client->FinishRendering();
        direct.vertices = RealBufferOf(proxies.vertices);
        direct.indices = RealBufferOf(proxies.indices);
        direct.declaration = RealDeclarationOf(proxies.declaration);
        direct.target = RealSurfaceOf(proxies.target);
        // The cast holds only for a raster state that came from the client.
        direct.raster = reinterpret_cast<const ClientRasterState*>(proxies.raster)->real;
    }
    ~BenchSetup()
    {
        client->DestroyGpuProgram(program);
        // A frame leaves the target bound, so the back buffer replaces it before the surface is
        // destroyed.
        client->SetRenderTargets(
            BindingOfPair(client->GetBackBufferColorSurface(), client->GetBackBufferDepthSurface()));
        client->DestroyRenderSurface(proxies.target);
        client->DeleteVertexBuffer(proxies.vertices);
        client->DeleteIndexBuffer(proxies.indices);
        // Cleared first, so that the global never points to a deleted client.
        SetGfxDevice(nullptr);
        OXLEN_DELETE(client, kMemGfxDevice);
        FreeBuiltinValueNameTables();
        EAGLContext::SetCurrentContext(nullptr);
    }

    // Declaration order matters: each service follows the object it points to, so it is
    // uninstalled before that object goes.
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
    // For use on this thread only between the client's BindContextToThread and
    // UnbindContextFromThread.
    SceneObjects direct;
};
